// The generators' one-bit pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A one-bit picture, row by row from the top; 1 = ink.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> ink;

  Bitmap() = default;
  Bitmap(int widthPx, int heightPx)
      : width(widthPx), height(heightPx), ink(static_cast<std::size_t>(widthPx * heightPx), 0) {}
  bool At(int x, int y) const {  // false outside
    return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x] != 0;
  }
  void Set(int x, int y, bool on = true) {
    if (x >= 0 && y >= 0 && x < width && y < height) ink[y * width + x] = on ? 1 : 0;
  }
  int InkCount() const;
};
