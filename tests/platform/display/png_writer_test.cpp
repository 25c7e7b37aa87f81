// The PNG writer: a valid file whose stored image data reads back.
#include "platform/display/png_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/crc32.h"
#include "platform/graph.h"
#include "platform/graphics/driver_file.h"

namespace {

uint32_t BigEndian(const std::vector<uint8_t>& b, size_t at) {
  // The first byte is widened before its shift because, promoted to a plain int, a value of 0x80
  // or more would reach the sign bit.
  return static_cast<uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

// The raw scanlines from a PNG made of stored deflate blocks.
std::vector<uint8_t> StoredScanlines(const std::vector<uint8_t>& png) {
  std::vector<uint8_t> zlib;
  // Chunks start after the 8-byte signature. Each has 12 bytes besides its data: length, type and
  // CRC, 4 each.
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = BigEndian(png, at);
    const std::string type(png.begin() + at + 4, png.begin() + at + 8);
    // The CRC covers the type and the data but not the length field, hence length + 4 bytes from
    // the type on.
    EXPECT_EQ(Crc32(png.data() + at + 4, length + 4), BigEndian(png, at + 8 + length)) << type;
    if (type == "IDAT")
      zlib.insert(zlib.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
    at += 12 + length;
  }
  std::vector<uint8_t> raw;
  // Skips the 2-byte zlib header; the checksum after the last block is not looked at.
  size_t at = 2;
  for (bool last = false; !last && at + 5 <= zlib.size();) {
    last = zlib[at] & 1;
    const size_t length = zlib[at + 1] | zlib[at + 2] << 8;
    // A stored block gives its length twice, low byte first, the second time with its bits
    // inverted.
    EXPECT_EQ(length ^ 0xFFFF, static_cast<size_t>(zlib[at + 3] | zlib[at + 4] << 8));
    raw.insert(raw.end(), zlib.begin() + at + 5, zlib.begin() + at + 5 + length);
    at += 5 + length;
  }
  return raw;
}

TEST(GraphPng, CrcOfAKnownString) {
  const std::string text = "123456789";
  EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0xCBF43926u);
}

TEST(GraphPng, EncodesPixelsInStoredBlocks) {
  const std::vector<uint32_t> rgb = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
  const std::vector<uint8_t> png = EncodePng(3, 2, rgb);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  // Width and height open the first chunk's data: 8 bytes of signature, then 8 of length and type,
  // put them at 16 and 20.
  EXPECT_EQ(BigEndian(png, 16), 3u);
  EXPECT_EQ(BigEndian(png, 20), 2u);
  // Each row is a 0 filter byte and three RGB triples, 10 bytes in all.
  const std::vector<uint8_t> expected = {0, 255,  0,    0,    0,   255, 0,   0, 0, 255,
                                         0, 0x12, 0x34, 0x56, 255, 255, 255, 0, 0, 0};
  EXPECT_EQ(StoredScanlines(png), expected);
  EXPECT_TRUE(EncodePng(3, 3, rgb).empty());  // too few pixels
}

TEST(GraphPng, ScreenThroughThePaletteSpansSeveralBlocks) {
  InitGraphWithResources(DefaultDriverResources(""));
  SetFillStyle(14);
  Bar(0, 0, 0, 0);
  // Set after the drawing, so the pixel still holds 14 and only its look-up changes.
  SetPalette(14, 4);
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("glyfall_screen_" + std::to_string(::getpid()) + ".png"))
                               .string();
  ASSERT_TRUE(WriteScreenPng(path));
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> png{std::istreambuf_iterator<char>(file), {}};
  std::remove(path.c_str());
  const std::vector<uint8_t> raw = StoredScanlines(png);
  // That is 922,080 bytes; a stored block holds at most 65,535, so at least 15 are needed.
  ASSERT_EQ(raw.size(), 480u * (1 + 640 * 3));
  EXPECT_EQ(raw[1], 0xAA);  // entry 14 now shows code 4, red at two thirds
  EXPECT_EQ(raw[2], 0);
  EXPECT_EQ(raw[4], 0);  // the next pixel: colour 0, black
}

}  // namespace
