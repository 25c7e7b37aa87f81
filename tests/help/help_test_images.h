// Reading image files the way the graphics library lays them out, for
// comparing help images with each other and with the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DecodedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // palette indexes, row by row
  int At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// False for a buffer shorter than its header promises.
inline bool DecodeImage(const std::string& bytes, DecodedImage& image) {
  if (bytes.size() < 6) return false;
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  image.width = (byte(0) | byte(1) << 8) + 1;
  image.height = (byte(2) | byte(3) << 8) + 1;
  const size_t rowBytes = (static_cast<size_t>(image.width) + 7) / 8;
  if (bytes.size() < 4 + rowBytes * 4 * image.height + 2) return false;
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  for (int y = 0; y < image.height; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      const size_t start = 4 + (static_cast<size_t>(y) * 4 + plane) * rowBytes;
      for (int x = 0; x < image.width; ++x) {
        if (byte(start + x / 8) & (0x80 >> (x % 8))) {
          image.pixels[static_cast<size_t>(y) * image.width + x] |= 1 << plane;
        }
      }
    }
  }
  return true;
}
