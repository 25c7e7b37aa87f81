// Reading and drawing glyphs, codes and coloured pictures, on good files
// and on short or damaged ones.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "assets/glyph_files.h"
#include "data_files_test_support.h"
#include "platform/graph.h"

namespace {

// Each test gets its own scenario folder and fresh graphics. The folder is a member, so it is made
// before SetUp and outlives TearDown, which closes the glyph files while the folder is still
// there. File names in the tests are relative and rely on that folder being the working directory.
class GlyphFilesReading : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(InitGraph()); }
  void TearDown() override {
    CloseGlyphFiles();
    CloseGraph();
  }
  // Cuts a generated file short in the scenario folder.
  void Truncate(const std::string& name, size_t bytes) {
    WriteWholeFile(name, GeneratedFile(name).substr(0, bytes));
  }
  ScenarioDir dir;
};

bool Empty(const uint8_t* bytes, int count) {
  for (int i = 0; i < count; ++i) {
    if (bytes[i]) return false;
  }
  return true;
}

// The cuts leave glyphs 0 to 9 whole in font.24 (750 bytes at 72 each), 0 to 2 in font.15 (90
// bytes at 30 each) and codes 0 to 4 in ans.dat (32 bytes at 6 each).
TEST_F(GlyphFilesReading, RecordsPastTheEndOrCutShortGiveEmptyGlyphsAndCodes) {
  Truncate("font.24", 72 * 10 + 30);  // glyph 10 only partly there
  Truncate("font.15", 30 * 3);
  Truncate("ans.dat", 6 * 5 + 2);
  OpenGlyphFiles();
  uint8_t glyph24[Glyph24Bytes], glyph15[Glyph15Bytes];
  // The buffer starts full of set bits, so zeros found later must have been written by the read
  // itself and are not left over.
  std::memset(glyph24, 0xFF, sizeof glyph24);
  ReadGlyph24(glyph24, 9);
  EXPECT_FALSE(Empty(glyph24, Glyph24Bytes));
  // In turn: the glyph cut in half, the next one, the first number past even a complete file, one
  // far beyond, and a negative one.
  for (int n : {10, 11, 5401, 100000, -1}) {
    std::memset(glyph24, 0xFF, sizeof glyph24);
    std::memset(glyph15, 0xFF, sizeof glyph15);
    ReadGlyph24(glyph24, n);
    ReadGlyph15(glyph15, n);
    EXPECT_TRUE(Empty(glyph24, Glyph24Bytes)) << n;
    EXPECT_TRUE(Empty(glyph15, Glyph15Bytes)) << n;
  }
  EXPECT_FALSE(ReadGlyphCode(4).View().empty());
  EXPECT_TRUE(ReadGlyphCode(5).View().empty());
  EXPECT_TRUE(ReadGlyphCode(-3).View().empty());
}

TEST_F(GlyphFilesReading, MissingFilesGiveEmptyResults) {
  std::remove("font.24");
  std::remove("font.15");
  std::remove("ans.dat");
  std::remove("colorfnt.10");
  OpenGlyphFiles();
  uint8_t glyph24[Glyph24Bytes];
  std::memset(glyph24, 0xFF, sizeof glyph24);
  ReadGlyph24(glyph24, 0);
  EXPECT_TRUE(Empty(glyph24, Glyph24Bytes));
  EXPECT_TRUE(ReadGlyphCode(0).View().empty());
  uint8_t image[ColourGlyphBytes];
  // 25 is the lowest glyph number with a coloured picture, so this fails for want of the file, not
  // for a number out of range.
  EXPECT_FALSE(ReadColourGlyph(25, image));
  // reading before the files are opened at all
  CloseGlyphFiles();
  EXPECT_TRUE(ReadGlyphCode(0).View().empty());
}

// A record is a length byte and five letters, used or not. The literals are split after \x09 and
// \x05 because a to e are hex digits and would be taken into the escape. The explicit size 6 is
// needed for the last record, whose leading zero byte would otherwise end the string at once.
TEST_F(GlyphFilesReading, CodeRecordsAreReadUpToTheirLength) {
  // length 1 with stray letters after it; a length over five; length 5
  const std::string records = std::string("\x01kxyzw", 6) +
                              std::string(
                                  "\x09"
                                  "abcde",
                                  6) +
                              std::string(
                                  "\x05"
                                  "abcde",
                                  6) +
                              std::string(
                                  "\x00"
                                  "qqqqq",
                                  6);
  WriteWholeFile("ans.dat", records);
  OpenGlyphFiles();
  EXPECT_EQ(ReadGlyphCode(0).View(), "k");
  // A length of 9 cannot fit in five letters, so the code comes back empty rather than cut to five
  // or read on into the next record.
  EXPECT_TRUE(ReadGlyphCode(1).View().empty());
  EXPECT_EQ(ReadGlyphCode(2).View(), "abcde");
  EXPECT_TRUE(ReadGlyphCode(3).View().empty());
}

TEST_F(GlyphFilesReading, ColourPicturesComeFromTheFileOfTheirColour) {
  OpenGlyphFiles();  // colorfnt.10 first
  const std::string file10 = GeneratedFile("colorfnt.10"), file4 = GeneratedFile("colorfnt.4");
  uint8_t image[ColourGlyphBytes];
  // Glyph numbers 25 to 105 stand for records 0 to 80 of the open colour file, so 105 reads from
  // byte 80 * 406, and 24 and 106 fall just outside.
  ASSERT_TRUE(ReadColourGlyph(25, image));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(image), 406), file10.substr(0, 406));
  ASSERT_TRUE(ReadColourGlyph(105, image));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(image), 406), file10.substr(80 * 406, 406));
  EXPECT_FALSE(ReadColourGlyph(24, image));
  EXPECT_FALSE(ReadColourGlyph(106, image));
  OpenColourGlyphFile(4);
  ASSERT_TRUE(ReadColourGlyph(30, image));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(image), 406), file4.substr(5 * 406, 406));
  // Opening a colour without a file also gives up the one open before: glyph 30, readable a moment
  // ago from colour 4, now fails.
  OpenColourGlyphFile(7);  // no such file: nothing to read
  EXPECT_FALSE(ReadColourGlyph(30, image));
}

TEST_F(GlyphFilesReading, DamagedColourFilesGiveNoPicture) {
  std::string file = GeneratedFile("colorfnt.10");
  // Byte 406 is the first byte of record 1, the low byte of its width - 1.
  file[406] = 100;  // record 1 claims to be 101 pixels wide
  WriteWholeFile("colorfnt.10", file.substr(0, 406 * 3 + 100));  // record 3 cut short
  OpenGlyphFiles();
  uint8_t image[ColourGlyphBytes];
  EXPECT_TRUE(ReadColourGlyph(25, image));
  EXPECT_FALSE(ReadColourGlyph(26, image));
  // Damage stays within its record: 27 is record 2, still whole, though the one before it is bad.
  // 28 is cut short, and 29 starts past the end of the file.
  EXPECT_TRUE(ReadColourGlyph(27, image));
  EXPECT_FALSE(ReadColourGlyph(28, image));
  EXPECT_FALSE(ReadColourGlyph(29, image));
}

// Clear bits leave the screen alone, so a glyph drawn over another keeps
// the first one's ink wherever the second has none.
TEST_F(GlyphFilesReading, DrawingAGlyphOverAnotherKeepsTheFirstInk) {
  // A 24-dot row takes 3 bytes, the highest bit leftmost. So 0x40 in byte 3 * 5 + 1 is pixel 8 + 1
  // = 9 of row 5, which lands on (19, 25) when drawn at (10, 20).
  uint8_t bar[Glyph24Bytes] = {}, dot[Glyph24Bytes] = {};
  bar[0] = 0x80;           // row 0, pixel 0
  bar[3 * 23 + 2] = 0x01;  // row 23, pixel 23
  dot[3 * 5 + 1] = 0x40;   // row 5, pixel 9
  // A background of colour 7 tells pixels left alone from pixels painted 0.
  SetFillStyle(7);
  Bar(0, 0, 60, 60);
  DrawGlyph24(10, 20, bar, 4);
  DrawGlyph24(10, 20, dot, 2);
  EXPECT_EQ(GetPixel(10, 20), 4);
  EXPECT_EQ(GetPixel(33, 43), 4);
  EXPECT_EQ(GetPixel(19, 25), 2);
  EXPECT_EQ(GetPixel(11, 20), 7);
  // The small glyph has 2 bytes to a row, so its last bit is pixel 15 of row 14 and lands on (40 +
  // 15, 30 + 14).
  uint8_t key[Glyph15Bytes] = {};
  key[2 * 14 + 1] = 0x01;  // row 14, pixel 15
  key[0] = 0x80;
  DrawGlyph15(40, 30, key, 9);
  EXPECT_EQ(GetPixel(40, 30), 9);
  EXPECT_EQ(GetPixel(55, 44), 9);
  EXPECT_EQ(GetPixel(41, 30), 7);
}

// INT32_MIN is the case to keep: its magnitude is one more than INT32_MAX, so simply negating it
// in 32 bits would overflow.
TEST(IntToText, DigitsWithAMinusSignAndNoPadding) {
  const std::pair<int32_t, const char*> cases[] = {{0, "0"},
                                                   {7, "7"},
                                                   {10, "10"},
                                                   {-5, "-5"},
                                                   {123456, "123456"},
                                                   {INT32_MAX, "2147483647"},
                                                   {INT32_MIN, "-2147483648"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(IntToText(n), text);
}

}  // namespace
