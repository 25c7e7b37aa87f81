// The generated data agree with the game's tables and with the looks the
// game draws over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <set>
#include <string>
#include <vector>

#include "assets/glyph_files.h"
#include "data_files_test_support.h"
#include "platform/graph.h"

namespace {

class DataFilesContent : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitGraph());
    OpenGlyphFiles();
  }
  void TearDown() override {
    CloseGlyphFiles();
    CloseGraph();
  }
  ScenarioDir dir;
};

bool HasInk(const uint8_t* bitmap, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    if (bitmap[i]) return true;
  }
  return false;
}

void DrawImageFile(const std::string& name, int x, int y) {
  const std::string image = GeneratedFile(name);
  PutImage(x, y, reinterpret_cast<const uint8_t*>(image.data()), image.size(), CopyPut);
}

std::vector<uint8_t> Pixels(int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> pixels;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) pixels.push_back(static_cast<uint8_t>(GetPixel(x, y)));
  }
  return pixels;
}

// The game's edge drawing in copy mode: style 1 sunken, style 2 raised.
void Edge(int style, int x1, int y1, int x2, int y2) {
  SetWriteMode(CopyPut);
  SetLineStyle(1);
  SetColor(style == 1 ? 8 : 15);
  Line(x1, y1, x1, y2);
  Line(x1 + 1, y1, x2 - 1, y1);
  SetColor(style == 1 ? 15 : 8);
  Line(x2, y2, x2, y1);
  Line(x2 - 1, y2, x1 + 1, y2);
}

TEST_F(DataFilesContent, SingleKeyGlyphsAreCodedByTheirOwnLetter) {
  const char letters[] = "abcdefghijklmnopqrstuvwy";
  for (int i = 1; i <= 24; ++i) {
    EXPECT_EQ(ReadGlyphCode(SingleKeyGlyphs[i]).View(), std::string(1, letters[i - 1]))
        << "entry " << i;
  }
}

TEST_F(DataFilesContent, EveryTableGlyphIsInsideBothFontsAndHasInk) {
  std::vector<int> numbers(std::begin(KeyGlyphs), std::end(KeyGlyphs));
  numbers.insert(numbers.end(), SingleKeyGlyphs + 1, SingleKeyGlyphs + 25);
  numbers.insert(numbers.end(), PanelGlyphs + 1, PanelGlyphs + 25);
  numbers.insert(numbers.end(), LabelGlyphs + 1, LabelGlyphs + 8);
  for (int n : numbers) {
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 5401);
    uint8_t glyph24[Glyph24Bytes], glyph15[Glyph15Bytes];
    ReadGlyph24(glyph24, n);
    ReadGlyph15(glyph15, n);
    EXPECT_TRUE(HasInk(glyph24, Glyph24Bytes)) << n;
    EXPECT_TRUE(HasInk(glyph15, Glyph15Bytes)) << n;
    EXPECT_FALSE(ReadGlyphCode(n).View().empty()) << n;
  }
}

TEST_F(DataFilesContent, ColourGlyphCodesAgreeWithTheShapeTable) {
  const auto rows = SourceTable("shapes.tsv");
  ASSERT_EQ(rows.size(), 81u);
  for (const auto& row : rows) {
    const int glyph = std::stoi(row[0]);
    ASSERT_GE(glyph, FirstColourGlyph);
    ASSERT_LE(glyph, LastColourGlyph);
    EXPECT_EQ(std::string(1, ColourGlyphCodes[glyph]), row[1]) << "glyph " << glyph;
  }
}

TEST_F(DataFilesContent, CodeFileHoldsTheCodesOfTheGlyphTable) {
  const auto rows = SourceTable("glyphs.tsv");
  ASSERT_EQ(rows.size(), 5401u);
  for (const auto& row : rows) {
    const int n = std::stoi(row[0]);
    ASSERT_EQ(ReadGlyphCode(n).View(), row[3]) << "glyph " << n;
  }
}

TEST_F(DataFilesContent, GlyphZeroIsTheFirstRecordOfEachFont) {
  const std::string font24 = GeneratedFile("font.24"), font15 = GeneratedFile("font.15");
  uint8_t glyph24[Glyph24Bytes], glyph15[Glyph15Bytes];
  ReadGlyph24(glyph24, 0);
  ReadGlyph15(glyph15, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(glyph24), Glyph24Bytes), font24.substr(0, 72));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(glyph15), Glyph15Bytes), font15.substr(0, 30));
  EXPECT_TRUE(HasInk(glyph24, Glyph24Bytes));
  EXPECT_EQ(ReadGlyphCode(0).View(), "m");  // the key glyph of m
  ReadGlyph24(glyph24, 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(glyph24), Glyph24Bytes), font24.substr(72, 72));
}

// Every 24x24 glyph keeps its last row and column clear, so that on a
// block its ink keeps off the dark edge; every key glyph its last column.
TEST_F(DataFilesContent, GlyphInkKeepsOffTheCellEdges) {
  const std::string font24 = GeneratedFile("font.24"), font15 = GeneratedFile("font.15");
  for (int n = 0; n < 5401; ++n) {
    const auto* g24 = reinterpret_cast<const uint8_t*>(font24.data()) + n * 72;
    const auto* g15 = reinterpret_cast<const uint8_t*>(font15.data()) + n * 30;
    ASSERT_TRUE(HasInk(g24, 72)) << n;
    ASSERT_TRUE(HasInk(g15, 30)) << n;
    for (int row = 0; row < 24; ++row) ASSERT_EQ(g24[row * 3 + 2] & 1, 0) << n;
    ASSERT_EQ(g24[69] | g24[70] | g24[71], 0) << n;
    for (int row = 0; row < 15; ++row) ASSERT_EQ(g15[row * 2 + 1] & 1, 0) << n;
  }
}

// Each coloured picture shows its shape in its file's colour on the grey
// face, with a dark shadow; no two of a file's 81 pictures are the same.
TEST_F(DataFilesContent, ColouredPicturesHaveInkAndAllDiffer) {
  for (int colour : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}) {
    OpenColourGlyphFile(colour);
    std::set<std::string> seen;
    for (int glyph = FirstColourGlyph; glyph <= LastColourGlyph; ++glyph) {
      uint8_t image[ColourGlyphBytes];
      ASSERT_TRUE(ReadColourGlyph(glyph, image)) << colour << " " << glyph;
      PutImage(0, 0, image, sizeof image, CopyPut);
      const auto pixels = Pixels(0, 0, 24, 24);
      int ink = 0, shadow = 0, other = 0;
      for (uint8_t p : pixels) {
        ink += p == colour;
        shadow += p == 8;
        other += p != colour && p != 8 && p != 7;
      }
      EXPECT_GE(ink, 12) << "colorfnt." << colour << " glyph " << glyph;
      EXPECT_GT(shadow, 0) << "colorfnt." << colour << " glyph " << glyph;
      EXPECT_EQ(other, 0) << "colorfnt." << colour << " glyph " << glyph;
      EXPECT_TRUE(seen.insert(std::string(pixels.begin(), pixels.end())).second)
          << "colorfnt." << colour << " glyph " << glyph;
    }
  }
}

// A coloured picture's ink (its file's colour) as rows of bits, bit x + 2 for
// column x, so that a shift of up to two pixels keeps every bit.
using InkRows = std::array<uint32_t, 25>;

InkRows PictureInk(int colour, int glyph) {
  uint8_t image[ColourGlyphBytes];
  InkRows rows{};
  if (!ReadColourGlyph(glyph, image)) return rows;
  PutImage(0, 0, image, sizeof image, CopyPut);
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      if (GetPixel(x, y) == colour) rows[y] |= 1u << (x + 2);
    }
  }
  return rows;
}

// Pixels where two pictures' ink differs, with the second moved by up to
// two pixels each way to where it matches the first best: what is left is
// a difference of shape, not of placing.
int DifferingInkPx(const InkRows& a, const InkRows& b) {
  int best = 25 * 25;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      int differing = 0;
      for (int y = -2; y < 27; ++y) {
        const uint32_t rowA = y >= 0 && y < 25 ? a[y] : 0;
        const int yb = y - dy;
        uint32_t rowB = yb >= 0 && yb < 25 ? b[yb] : 0;
        rowB = dx >= 0 ? rowB << dx : rowB >> -dx;
        differing += std::popcount(rowA ^ rowB);
      }
      best = std::min(best, differing);
    }
  }
  return best;
}

// Every two of the 81 coloured shapes differ visibly at play size. The
// strokes are 2-3 px thick, so 30 px is a stroke of about 10 px: half the
// picture's width, which a player sees at a glance.
TEST_F(DataFilesContent, NoTwoColouredShapesLookAlike) {
  constexpr int NearTwinPx = 30;
  constexpr int Colour = 10;  // every file draws the same ink, each in its colour
  OpenColourGlyphFile(Colour);
  std::vector<InkRows> ink;
  for (int glyph = FirstColourGlyph; glyph <= LastColourGlyph; ++glyph) {
    ink.push_back(PictureInk(Colour, glyph));
  }
  int closestPx = 25 * 25, closestA = 0, closestB = 0;
  for (size_t i = 0; i < ink.size(); ++i) {
    for (size_t j = i + 1; j < ink.size(); ++j) {
      const int differing = DifferingInkPx(ink[i], ink[j]);
      EXPECT_GE(differing, NearTwinPx)
          << "glyphs " << FirstColourGlyph + i << " and " << FirstColourGlyph + j << " look alike";
      if (differing < closestPx) {
        closestPx = differing;
        closestA = FirstColourGlyph + static_cast<int>(i);
        closestB = FirstColourGlyph + static_cast<int>(j);
      }
    }
  }
  RecordProperty("closest_pair", std::to_string(closestA) + "/" + std::to_string(closestB) + ": " +
                                     std::to_string(closestPx) + " px");
}

// The title bar's icons look exactly as the icon presses redraw them, so
// a press leaves no trace.
TEST_F(DataFilesContent, TitleBarIconsMatchTheirPressedAndReleasedLooks) {
  SetFillStyle(1);
  Bar(0, 0, 639, 20);
  DrawImageFile("titlebar.blk", 0, 0);
  const auto before = Pixels(0, 0, 639, 20);
  // the exit icon's up look
  SetFillStyle(7);
  Bar(619, 0, 639, 20);
  Edge(2, 619, 0, 639, 20);
  SetColor(8);
  SetLineStyle(3);
  Line(625, 6, 633, 14);
  Line(633, 6, 625, 14);
  SetLineStyle(1);
  // the About icon's up look: the picture back on a fresh raised face
  std::vector<uint8_t> picture(ImageSize(600, 3, 616, 17));
  GetImage(600, 3, 616, 17, picture.data());
  Bar(598, 0, 618, 20);
  PutImage(600, 3, picture.data(), picture.size(), CopyPut);
  Edge(2, 598, 0, 618, 20);
  EXPECT_EQ(Pixels(0, 0, 639, 20), before);
  // the icons are there: grey faces at both ends, blue between
  EXPECT_EQ(GetPixel(10, 1), 7);
  EXPECT_EQ(GetPixel(608, 1), 7);
  EXPECT_EQ(GetPixel(300, 1), 1);
  int aboutInk = 0;
  for (uint8_t p : Pixels(600, 3, 616, 17)) aboutInk += p != 7;
  EXPECT_GT(aboutInk, 20);
}

TEST_F(DataFilesContent, AboutBoxLeavesRoomForItsButtonAndPictures) {
  DrawImageFile("about.blk", 198, 180);
  // the close box: raised, a dark X in the middle
  EXPECT_EQ(GetPixel(440, 188), 15);
  EXPECT_EQ(GetPixel(453, 200), 8);
  EXPECT_EQ(GetPixel(446, 194), 8);
  // the OK button the program draws sits on plain face
  for (uint8_t p : Pixels(360, 330, 437, 354)) ASSERT_EQ(p, 7);
  // a first picture in the wiped area
  int picture = 0;
  for (uint8_t p : Pixels(348, 222, 457, 329)) picture += p != 7;
  EXPECT_GT(picture, 1000);
  // the logo and the authors' card cover only face colour outside that area
  for (const auto& [name, x] : {std::pair{"kvt.blk", 346}, std::pair{"author.blk", 348}}) {
    SetFillStyle(5);
    Bar(340, 215, 465, 335);
    DrawImageFile(name, x, 221);
    for (int y = 221; y <= 329; ++y) {
      for (int px = x; px <= 457; ++px) {
        if (y < 222 || px < 348) {
          ASSERT_EQ(GetPixel(px, y), 7) << name << " " << px << "," << y;
        }
      }
    }
    EXPECT_EQ(GetPixel(458, 300), 5) << name;  // nothing right of the area
    EXPECT_EQ(GetPixel(400, 330), 5) << name;  // nor below it
  }
}

}  // namespace
