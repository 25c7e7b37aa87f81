#include "platform/display/picture_scaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graph.h"

void ScaleRowsUp(const uint8_t* frame, const uint32_t* palette, int scale, int y0, int y1,
                 uint32_t* target, int targetPitchPixels) {
  for (int y = y0; y < y1; ++y) {
    const uint8_t* from = frame + y * ScreenWidth;
    uint32_t* first = target + static_cast<ptrdiff_t>(y) * scale * targetPitchPixels;
    uint32_t* to = first;
    for (int x = 0; x < ScreenWidth; ++x) {
      const uint32_t pixel = 0xFF000000u | palette[from[x] & 15];
      for (int k = 0; k < scale; ++k) *to++ = pixel;
    }
    for (int k = 1; k < scale; ++k) {
      std::memcpy(first + k * targetPitchPixels, first, sizeof(uint32_t) * ScreenWidth * scale);
    }
  }
}

namespace {
// How much of source pixel i (of n) lies under target pixel t (of m), in units
// where a source pixel is m long and a target pixel n long.
int Overlap(int i, int t, int n, int m) {
  const int start = std::max(i * m, t * n);
  const int end = std::min((i + 1) * m, (t + 1) * n);
  return std::max(0, end - start);
}

struct Cover {
  int first = 0, last = 0;  // source pixels first .. last
};

std::vector<Cover> Covers(int n, int m) {
  std::vector<Cover> covers(m);
  for (int t = 0; t < m; ++t) {
    covers[t].first = t * n / m;
    covers[t].last = std::min(n - 1, ((t + 1) * n - 1) / m);
  }
  return covers;
}
}  // namespace

void ScaleDownAreaAveraged(const uint8_t* frame, const uint32_t* palette, int w, int h,
                           uint32_t* target, int targetPitchPixels) {
  w = std::clamp(w, 1, ScreenWidth);
  h = std::clamp(h, 1, ScreenHeight);
  const std::vector<Cover> columns = Covers(ScreenWidth, w);
  const std::vector<Cover> rows = Covers(ScreenHeight, h);
  // Three colour sums per target pixel of the row, each source pixel weighted
  // by the area it shares with the target pixel (the weights add up to 640 x 480).
  std::vector<uint64_t> sums(static_cast<size_t>(w) * 3);
  const uint64_t total = static_cast<uint64_t>(ScreenWidth) * ScreenHeight;
  for (int ty = 0; ty < h; ++ty) {
    std::fill(sums.begin(), sums.end(), 0);
    for (int sy = rows[ty].first; sy <= rows[ty].last; ++sy) {
      const int wy = Overlap(sy, ty, ScreenHeight, h);
      if (wy == 0) continue;
      const uint8_t* from = frame + sy * ScreenWidth;
      for (int tx = 0; tx < w; ++tx) {
        uint32_t r = 0, g = 0, b = 0;
        for (int sx = columns[tx].first; sx <= columns[tx].last; ++sx) {
          const uint32_t wx = static_cast<uint32_t>(Overlap(sx, tx, ScreenWidth, w));
          const uint32_t rgb = palette[from[sx] & 15];
          r += wx * ((rgb >> 16) & 0xFF);
          g += wx * ((rgb >> 8) & 0xFF);
          b += wx * (rgb & 0xFF);
        }
        sums[tx * 3] += static_cast<uint64_t>(wy) * r;
        sums[tx * 3 + 1] += static_cast<uint64_t>(wy) * g;
        sums[tx * 3 + 2] += static_cast<uint64_t>(wy) * b;
      }
    }
    uint32_t* to = target + static_cast<ptrdiff_t>(ty) * targetPitchPixels;
    for (int tx = 0; tx < w; ++tx) {
      const auto channel = [&](int c) {
        return static_cast<uint32_t>((sums[tx * 3 + c] + total / 2) / total);
      };
      to[tx] = 0xFF000000u | (channel(0) << 16) | (channel(1) << 8) | channel(2);
    }
  }
}
