#include "platform/display/text_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
decltype(DriverResources::font) SolidFont() {
  decltype(DriverResources::font) font{};
  for (auto& glyph : font) glyph.fill(0xFF);
  font[0].fill(0);  // the space stays blank
  return font;
}
}  // namespace

TEST(TextScreen, LinesGoDownLongOnesRunOnAndAFullScreenScrolls) {
  TextScreen screen;
  WriteTextLine(screen, "Initializing ... please wait");
  WriteTextLine(screen, std::string(85, 'x'));
  EXPECT_EQ(screen.rows[0], "Initializing ... please wait");
  EXPECT_EQ(screen.rows[1], std::string(80, 'x'));
  EXPECT_EQ(screen.rows[2], "xxxxx");
  EXPECT_EQ(screen.cursorRow, 3);
  for (int i = 0; i < TextRows; ++i) WriteTextLine(screen, "line " + std::to_string(i));
  // 63 rows written: the first four scrolled off, the last row is free again.
  EXPECT_EQ(screen.rows[0], "line 1");
  EXPECT_EQ(screen.rows[TextRows - 2], "line 59");
  EXPECT_EQ(screen.rows[TextRows - 1], "");
  EXPECT_EQ(screen.cursorRow, TextRows - 1);
  EXPECT_EQ(screen.lastLine, "line 59");
}

TEST(TextScreen, DrawsEachCharacterInItsCellGreyOnBlack) {
  TextScreen screen;
  WriteTextLine(screen, "A B\x7f");
  WriteTextLine(screen, "");
  WriteTextLine(screen, "C");
  std::vector<uint8_t> pixels(ScreenWidth * ScreenHeight, 99);
  DrawTextScreen(screen, SolidFont(), pixels.data());
  const auto at = [&](int x, int y) { return pixels[y * ScreenWidth + x]; };
  EXPECT_EQ(at(0, 0), TextInkIndex);  // A
  EXPECT_EQ(at(7, 7), TextInkIndex);
  EXPECT_EQ(at(8, 0), TextPaperIndex);   // space
  EXPECT_EQ(at(16, 4), TextInkIndex);    // B
  EXPECT_EQ(at(24, 4), TextPaperIndex);  // 127 is no character of the font
  EXPECT_EQ(at(3, 12), TextPaperIndex);  // the empty line
  EXPECT_EQ(at(3, 19), TextInkIndex);    // C on the third row
  EXPECT_EQ(at(639, 479), TextPaperIndex);
}
