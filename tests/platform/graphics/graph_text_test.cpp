// The built-in 8x8 text, drawn with the font of the driver source.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/graph.h"
#include "platform/graphics/driver_file.h"

namespace {

// Draws strings and compares the screen with the font rows themselves, so the drawing tests follow
// the font's shapes instead of fixed pictures. The fixture parses the font text once per test,
// starts graphics with the result and keeps its own copy as the reference. The parser is also run
// directly on the good text and on damaged copies. If the font file cannot be opened the text is
// empty, which the parser refuses.
std::string FontSource() {
  const auto path =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
      "data" / "driver" / "font8x8.txt";
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class GraphText : public ::testing::Test {
 protected:
  void SetUp() override {
    resources_ = DefaultDriverResources(FontSource());
    InitGraphWithResources(resources_);
  }
  // Ink pixels of the glyph of c drawn at (x, y), compared with the font rows.
  bool GlyphDrawnAt(char c, int x, int y, int colour) const {
    // Valid for codes 32 to 126 only, the range the font covers.
    const auto& rows = resources_.font[static_cast<unsigned char>(c) - 32];
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        // Bit 7 is the left column. Blank pixels are not compared here, so the tests count ink
        // separately to find extra pixels.
        const bool ink = rows[row] & (0x80 >> column);
        if (ink && GetPixel(x + column, y + row) != colour) return false;
      }
    }
    return true;
  }
  DriverResources resources_;
};

TEST_F(GraphText, SourceFontParsesWithCapitalsSevenHighAndAGapColumn) {
  DriverResources parsed;
  ASSERT_TRUE(ParseFontSource(FontSource(), parsed));
  for (char c = 'A'; c <= 'Z'; ++c) {
    const auto& rows = parsed.font[c - 32];
    for (int row = 0; row < 7; ++row) EXPECT_NE(rows[row], 0) << c << " row " << row;
    EXPECT_EQ(rows[7], 0) << c;
  }
  for (int c = 32; c <= 126; ++c) {
    // Bit 0 is the right column. Cells follow each other every 8 pixels with no added space, so
    // this blank column keeps the letters apart.
    for (int row = 0; row < 8; ++row) EXPECT_EQ(parsed.font[c - 32][row] & 1, 0) << c;
  }
  EXPECT_EQ(parsed.font[0], (std::array<uint8_t, 8>{}));  // space is blank
}

TEST_F(GraphText, OutTextSetsInkPixelsOnlyInTheCurrentColour) {
  SetFillStyle(7);
  Bar(250, 190, 400, 220);
  SetColor(8);
  // If text obeyed XOR, ink over the grey bar would be 7 ^ 8 = 15 and fail the check for 7 or 8.
  SetWriteMode(XorPut);  // text ignores it
  OutTextXY(258, 202, "READY TO START !!");
  const std::string text = "READY TO START !!";
  int ink = 0, paper = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    EXPECT_TRUE(GlyphDrawnAt(text[i], 258 + 8 * static_cast<int>(i), 202, 8)) << text[i];
  }
  for (int y = 190; y <= 220; ++y) {
    for (int x = 250; x <= 400; ++x) {
      const int p = GetPixel(x, y);
      ink += p == 8;
      paper += p == 7;
      EXPECT_TRUE(p == 7 || p == 8) << x << "," << y;
    }
  }
  EXPECT_GT(ink, 100);
  // Every pixel of the bar, 151 columns by 31 rows, is either ink or untouched background.
  EXPECT_EQ(ink + paper, 151 * 31);
  EXPECT_EQ(GetPixel(258 + 8 * 17, 202), 7);  // nothing past the last cell
}

TEST_F(GraphText, TextWidthIsEightPerCharacter) {
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_EQ(TextWidth("SCORE :"), 56);
  SetUserCharSize(1, 2, 3, 5);  // accepted; cells stay 8x8
  SetTextStyle();
  EXPECT_EQ(TextWidth("CLEAR :"), 56);
  SetColor(1);
  OutTextXY(487, 46, "S");
  EXPECT_TRUE(GlyphDrawnAt('S', 487, 46, 1));
  int ink = 0;
  for (int y = 40; y < 60; ++y) {
    // The window is wider than the cell at columns 487 to 494 and rows 46 to 53, so ink outside
    // the cell is counted as well.
    for (int x = 480; x < 500; ++x) ink += GetPixel(x, y) == 1;
  }
  int expected = 0;
  // The set bits of the eight rows are the ink pixels the glyph should have.
  for (uint8_t row : resources_.font['S' - 32]) expected += std::popcount(row);
  EXPECT_EQ(ink, expected);
}

TEST_F(GraphText, TextIsClippedAtTheScreenEdges) {
  SetColor(14);
  // Only the upper left 4x4 pixels of the first W are on the screen; the second starts at column
  // 644, fully outside.
  OutTextXY(636, 476, "WW");
  OutTextXY(-4, -4, "MM");
  EXPECT_EQ(GetPixel(636, 476), 14);  // W's top-left pixel
  EXPECT_EQ(GetPixel(2, 2), 14);      // M at (-4, -4): its pixel (6, 6)
}

TEST_F(GraphText, BrokenFontSourcesAreRefused) {
  const std::string good = FontSource();
  DriverResources parsed;
  struct Case {
    const char* what;
    std::string text;
  };
  // Cuts the text at the header of the last glyph, code 7E; the parser wants all 95.
  std::string missingLast = good.substr(0, good.find("[7E]"));
  std::string badRow = good;
  badRow[badRow.find("[41]") + 7] = 'x';
  // A second 'A' and a code past 7E are refused even though the complete font comes before them.
  const Case cases[] = {{"empty", ""},
                        {"missing ~", missingLast},
                        {"bad row", badRow},
                        {"A twice", good + "[41]\n........\n........\n........\n........\n"
                                           "........\n........\n........\n........\n"},
                        {"short glyph", good.substr(0, good.size() - 20)},
                        {"out of range", good + "[7F]\n"}};
  for (const Case& c : cases) EXPECT_FALSE(ParseFontSource(c.text, parsed)) << c.what;
}

}  // namespace
