// Palette entries pointing at display colour registers.
#include <gtest/gtest.h>

#include "platform/graph.h"
#include "platform/graphics/driver_file.h"

namespace {

// Follows a colour through two tables: a pixel value picks one of 16 entries, the entry names one
// of 64 registers, and the register holds red, green and blue levels. Tests change one table and
// read the result through EntryRgb888 or the getters. The fixture starts graphics again first,
// because both tables are global.
class GraphPalette : public ::testing::Test {
 protected:
  void SetUp() override { InitGraphWithResources(DefaultDriverResources("")); }
};

TEST_F(GraphPalette, DefaultEntriesAreTheEgaColours) {
  // In a code, bits 0 to 2 give blue, green and red at two thirds, and bits 3 to 5 add one third.
  // Code 20 is red at two thirds plus green at one third: brown, 0xAA5500.
  const int codes[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int entry = 0; entry < 16; ++entry) EXPECT_EQ(GetPaletteEntry(entry), codes[entry]);
  struct Case {
    int entry;
    uint32_t rgb;
  };
  const Case colours[] = {{0, 0x000000}, {1, 0x0000AA}, {6, 0xAA5500},  {7, 0xAAAAAA},
                          {8, 0x555555}, {9, 0x5555FF}, {14, 0xFFFF55}, {15, 0xFFFFFF}};
  for (const Case& c : colours) EXPECT_EQ(EntryRgb888(c.entry), c.rgb) << c.entry;
}

TEST_F(GraphPalette, RegistersStartAsEgaColourCodes) {
  struct Case {
    int code;
    uint8_t red, green, blue;
  };
  // Levels run from 0 to 63, with 42 for a low bit and 21 for a high one: code 9 has both blue
  // bits, 42 + 21 = 63.
  const Case cases[] = {{0, 0, 0, 0},     {4, 42, 0, 0},   {32, 21, 0, 0},   {20, 42, 21, 0},
                        {56, 21, 21, 21}, {7, 42, 42, 42}, {63, 63, 63, 63}, {9, 0, 0, 63}};
  for (const Case& c : cases) {
    const RegisterColour colour = GetRegisterColour(c.code);
    EXPECT_EQ(colour.red, c.red) << c.code;
    EXPECT_EQ(colour.green, c.green) << c.code;
    EXPECT_EQ(colour.blue, c.blue) << c.code;
  }
}

TEST_F(GraphPalette, SetPaletteRepointsAnEntry) {
  SetPalette(0, 8);
  SetPalette(8, 0);
  EXPECT_EQ(GetPaletteEntry(0), 8);
  EXPECT_EQ(GetPaletteEntry(8), 0);
  EXPECT_EQ(EntryRgb888(8), 0x000000u);
  EXPECT_EQ(EntryRgb888(0), 0x000055u);  // code 8: blue at one third
}

TEST_F(GraphPalette, SetRgbPaletteChangesEveryEntryPointingAtTheRegister) {
  SetPalette(9, 8);
  SetPalette(3, 8);
  SetRGBPalette(8, 63, 1, 1);
  // Six-bit levels are stretched to eight bits: 63 gives 0xFF and 1 gives 0x04.
  EXPECT_EQ(EntryRgb888(9), 0xFF0404u);
  EXPECT_EQ(EntryRgb888(3), 0xFF0404u);
  EXPECT_EQ(EntryRgb888(4), 0xAA0000u);  // code 4 untouched
  // Defaults repoint the entries but keep the register as it was set.
  GraphDefaults();
  EXPECT_EQ(GetPaletteEntry(9), 57);
  EXPECT_EQ(GetRegisterColour(8).red, 63);
}

TEST_F(GraphPalette, SetAllPaletteFromCountAndCodes) {
  // Byte 0 is the count, so entry n takes byte n + 1.
  const uint8_t palette[17] = {16, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 0xFF};
  SetAllPalette(palette);
  for (int entry = 0; entry < 15; ++entry) EXPECT_EQ(GetPaletteEntry(entry), palette[1 + entry]);
  EXPECT_EQ(GetPaletteEntry(15), 63);  // 0xFF keeps the entry as it was
}

TEST_F(GraphPalette, OutOfRangeValuesChangeNothing) {
  SetPalette(16, 5);
  SetPalette(-1, 5);
  SetPalette(2, 64);
  SetRGBPalette(64, 1, 2, 3);
  EXPECT_EQ(GetPaletteEntry(2), 2);
  // Reading outside the tables answers 0.
  EXPECT_EQ(GetPaletteEntry(16), 0);
  EXPECT_EQ(GetRegisterColour(64).red, 0);
}

}  // namespace
