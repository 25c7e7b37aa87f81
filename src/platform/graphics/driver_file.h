// "egavga.bgi", the display driver file of the graphics library: the
// display's built-in resources (the 8x8 font, the default palette and the
// pointer shape), loaded and checked by InitGraph.
//
// File layout (little endian):
//   8 bytes  magic "GLYFDRV" + 0x1A
//   2 bytes  format version (1)
//   1 byte   first character (32), 1 byte character count (95),
//   1 byte   glyph height (8), then count * height rows, bit 7 = leftmost
//   16 bytes default palette codes (0-63)
//   1 byte   pointer width (16), 1 byte height (1-32), 1 byte hot x, 1 byte hot y,
//            then per row a mask word and an image word, bit 15 = leftmost
//   4 bytes  CRC-32 of everything before it
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr const char* DriverFileName = "egavga.bgi";
constexpr int DriverFirstChar = 32;
constexpr int DriverCharCount = 95;  // the printable ASCII characters 32-126
constexpr int PointerWidth = 16;
constexpr int MaxPointerHeight = 32;

struct DriverResources {
  std::array<std::array<uint8_t, 8>, DriverCharCount> font{};  // bit 7 = leftmost
  std::array<uint8_t, 16> defaultPalette{};
  // The pointer: a pixel is drawn where its mask bit is set, white where the
  // image bit is set too, else black. Bit 15 = leftmost column.
  int pointerHeight = 0;
  int hotX = 0, hotY = 0;
  std::array<uint16_t, MaxPointerHeight> pointerMask{};
  std::array<uint16_t, MaxPointerHeight> pointerImage{};
};

// The font source: ';' comment lines and blank lines are skipped; each
// character is a line "[XX]" (its code in hex, anything may follow) and then
// 8 rows of 8 characters, '#' ink and '.' paper. All 95 characters must be
// there exactly once.
bool ParseFontSource(std::string_view text, DriverResources& resources);

// The font from its source, the standard EGA palette and our arrow pointer.
// The font stays blank when the source does not parse.
DriverResources DefaultDriverResources(std::string_view fontSourceText);

std::vector<uint8_t> EncodeDriverFile(const DriverResources& resources);
// False (and `resources` untouched) for a file of wrong magic, version or
// length, a bad checksum or values out of range.
bool DecodeDriverFile(const std::vector<uint8_t>& bytes, DriverResources& resources);

// Starts the graphics as InitGraph does, from resources already in memory
// (the data generator draws without a driver file).
void InitGraphWithResources(const DriverResources& resources);
// What the last InitGraph loaded (the back end draws the pointer from it).
const DriverResources& LoadedDriverResources();
