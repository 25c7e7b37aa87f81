// Lines, rectangles, bars and single pixels.
#include <algorithm>
#include <cstdlib>

#include "platform/graphics/graph_core.h"

using namespace graph_core;

namespace {

inline void Plot(int x, int y, uint8_t colour, int mode) {
  if (static_cast<unsigned>(x) >= ScreenWidth || static_cast<unsigned>(y) >= ScreenHeight) return;
  uint8_t& pixel = Row(y)[x];
  pixel = mode == XorPut ? static_cast<uint8_t>(pixel ^ colour) : colour;
}

// One pixel wide Bresenham line, both ends included. The line always runs
// from the end with the smaller major coordinate, so (a, b) and (b, a) give
// the same pixels and an XOR line drawn back erases itself.
void ThinLine(int x1, int y1, int x2, int y2, uint8_t colour, int mode) {
  if (y1 == y2) {
    if (x1 > x2) std::swap(x1, x2);
    Span(y1, x1, x2, colour, mode);
    return;
  }
  if (x1 == x2) {
    if (y1 > y2) std::swap(y1, y2);
    if (static_cast<unsigned>(x1) >= ScreenWidth) return;
    for (int y = std::max(y1, 0); y <= std::min(y2, ScreenHeight - 1); ++y) {
      Plot(x1, y, colour, mode);
    }
    return;
  }
  // 64-bit error terms: no overflow whatever the coordinates.
  const int64_t dx = std::abs(int64_t{x2} - x1);
  const int64_t dy = std::abs(int64_t{y2} - y1);
  if (dx >= dy) {
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const int stepY = y2 > y1 ? 1 : -1;
    int64_t error = 2 * dy - dx;
    for (int x = x1, y = y1; x <= x2; ++x) {
      Plot(x, y, colour, mode);
      if (error > 0) {
        y += stepY;
        error -= 2 * dx;
      }
      error += 2 * dy;
    }
  } else {
    if (y1 > y2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const int stepX = x2 > x1 ? 1 : -1;
    int64_t error = 2 * dx - dy;
    for (int y = y1, x = x1; y <= y2; ++y) {
      Plot(x, y, colour, mode);
      if (error > 0) {
        x += stepX;
        error -= 2 * dy;
      }
      error += 2 * dx;
    }
  }
}

}  // namespace

// A thick line is three thin lines side by side, offset across the major
// axis (up and down for a flat line, left and right for a steep one); the
// three never share a pixel, so XOR works on them as on a thin line.
void Line(int x1, int y1, int x2, int y2) {
  const uint8_t colour = static_cast<uint8_t>(State.colour);
  const int mode = State.writeMode;
  if (State.thicknessPx != 3) {
    ThinLine(x1, y1, x2, y2, colour, mode);
    Changed();
    return;
  }
  const bool flat = std::abs(int64_t{x2} - x1) >= std::abs(int64_t{y2} - y1);
  for (int offset = -1; offset <= 1; ++offset) {
    if (flat) {
      ThinLine(x1, y1 + offset, x2, y2 + offset, colour, mode);
    } else {
      ThinLine(x1 + offset, y1, x2 + offset, y2, colour, mode);
    }
  }
  Changed();
}

// The outline of the rectangle; every pixel of it is drawn once, so an XOR
// rectangle has whole corners and drawn twice leaves no trace.
void Rectangle(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const uint8_t colour = static_cast<uint8_t>(State.colour);
  const int mode = State.writeMode;
  const int half = State.thicknessPx == 3 ? 1 : 0;
  for (int y = std::max(y1 - half, 0); y <= std::min(y2 + half, ScreenHeight - 1); ++y) {
    const bool onEdgeRow = std::abs(y - y1) <= half || std::abs(y - y2) <= half;
    const bool besideSides = y >= y1 && y <= y2;
    if (onEdgeRow) {
      // The top or bottom band, widened by the sides where they meet it.
      const int left = besideSides ? x1 - half : x1;
      const int right = besideSides ? x2 + half : x2;
      Span(y, left, right, colour, mode);
    } else if (x2 - x1 <= 2 * half) {
      Span(y, x1 - half, x2 + half, colour, mode);  // the two sides overlap
    } else {
      Span(y, x1 - half, x1 + half, colour, mode);
      Span(y, x2 - half, x2 + half, colour, mode);
    }
  }
  Changed();
}

void Bar(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const uint8_t colour = static_cast<uint8_t>(State.fillColour);
  for (int y = std::max(y1, 0); y <= std::min(y2, ScreenHeight - 1); ++y) {
    Span(y, x1, x2, colour, CopyPut);
  }
  Changed();
}

void PutPixel(int x, int y, int colour) {
  Plot(x, y, static_cast<uint8_t>(colour & 15), CopyPut);
  Changed();
}

int GetPixel(int x, int y) {
  if (static_cast<unsigned>(x) >= ScreenWidth || static_cast<unsigned>(y) >= ScreenHeight) return 0;
  return Row(y)[x];
}
