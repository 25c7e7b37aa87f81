// Image buffers: save a screen area, put it back by copy or XOR, and the
// plane row writes of the picture loader.
//
// Layout: word width-1, word height-1 (little endian); per row the four
// plane slices of ceil(width/8) bytes, plane 0 first, bit 7 = leftmost
// pixel; then 2 bytes.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/graph_core.h"

using namespace graph_core;

namespace {

constexpr int HeaderBytes = 4;
constexpr int TrailerBytes = 2;
constexpr uint32_t LargestImage = 65535;        // one 64 KB segment
constexpr int PlaneRowBytes = ScreenWidth / 8;  // 80 bytes of one plane row

// Byte b of a plane spread over 8 pixels, one byte each (low bit set where
// b has a bit; the leftmost pixel from bit 7 in the lowest byte).
constexpr std::array<uint64_t, 256> MakeSpread() {
  std::array<uint64_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    uint64_t spread = 0;
    for (int pixel = 0; pixel < 8; ++pixel) {
      if (b & (0x80 >> pixel)) spread |= uint64_t{1} << (8 * pixel);
    }
    table[b] = spread;
  }
  return table;
}
constexpr std::array<uint64_t, 256> Spread = MakeSpread();

// Eight pixels move as one word; the first pixel is the lowest byte.
static_assert(std::endian::native == std::endian::little);

inline uint64_t Load8(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
inline void Store8(uint8_t* p, uint64_t v) { std::memcpy(p, &v, 8); }

// The low bit of each of 8 pixel bytes packed into one byte, the first
// pixel into bit 7: the multiplication moves byte i's bit to bit 63 - i
// without any two terms meeting.
constexpr uint64_t LowBits = 0x0101010101010101;
inline uint8_t Gather(uint64_t lowBits) {
  return static_cast<uint8_t>((lowBits * 0x8040201008040201) >> 56);
}

inline int BytesPerSlice(int width) { return (width + 7) / 8; }

inline int Word(const uint8_t* p) { return p[0] | (p[1] << 8); }

}  // namespace

uint32_t ImageSize(int x1, int y1, int x2, int y2) {
  const uint64_t width = static_cast<uint64_t>(std::abs(int64_t{x2} - x1)) + 1;
  const uint64_t height = static_cast<uint64_t>(std::abs(int64_t{y2} - y1)) + 1;
  const uint64_t size = (width + 7) / 8 * 4 * height + HeaderBytes + TrailerBytes;
  return size > LargestImage ? 0 : static_cast<uint32_t>(size);
}

// Pixels outside the screen read as 0. An area too large for an image
// (ImageSize 0) is not saved at all, so no buffer sized by ImageSize is
// ever overrun.
void GetImage(int x1, int y1, int x2, int y2, uint8_t* buffer) {
  if (buffer == nullptr || ImageSize(x1, y1, x2, y2) == 0) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int width = x2 - x1 + 1;
  const int height = y2 - y1 + 1;
  const int slice = BytesPerSlice(width);
  buffer[0] = static_cast<uint8_t>(width - 1);
  buffer[1] = static_cast<uint8_t>((width - 1) >> 8);
  buffer[2] = static_cast<uint8_t>(height - 1);
  buffer[3] = static_cast<uint8_t>((height - 1) >> 8);
  uint8_t* out = buffer + HeaderBytes;
  for (int row = 0; row < height; ++row, out += 4 * slice) {
    std::memset(out, 0, static_cast<size_t>(4 * slice));
    const int y = y1 + row;
    if (y < 0 || y >= ScreenHeight) continue;
    const uint8_t* screenRow = Row(y);
    for (int byte = 0; byte < slice; ++byte) {
      const int x0 = x1 + 8 * byte;
      const int count = std::min(8, width - 8 * byte);
      uint64_t pixels = 0;
      if (count == 8 && x0 >= 0 && x0 + 8 <= ScreenWidth) {
        pixels = Load8(screenRow + x0);
      } else {
        for (int i = 0; i < count; ++i) {
          const int x = x0 + i;
          if (x >= 0 && x < ScreenWidth) pixels |= static_cast<uint64_t>(screenRow[x]) << (8 * i);
        }
      }
      for (int plane = 0; plane < 4; ++plane) {
        out[plane * slice + byte] = Gather((pixels >> plane) & LowBits);
      }
    }
  }
  out[0] = 0;
  out[1] = 0;
}

// Nothing is drawn when the buffer is shorter than its header promises, when
// the image would start left of or above the screen, or when its right edge
// would pass x = 639; rows below y = 479 are cut off.
void PutImage(int x, int y, const uint8_t* buffer, size_t bufferSize, int mode) {
  if (buffer == nullptr || bufferSize < HeaderBytes) return;
  const int width = Word(buffer) + 1;
  const int height = Word(buffer + 2) + 1;
  const int slice = BytesPerSlice(width);
  const size_t needed = static_cast<size_t>(slice) * 4 * height + HeaderBytes + TrailerBytes;
  if (bufferSize < needed) return;
  if (x < 0 || y < 0 || x + width - 1 > ScreenWidth - 1) return;
  const int rows = std::min(height, ScreenHeight - y);
  const uint8_t* in = buffer + HeaderBytes;
  const bool xorMode = mode == XorPut;
  for (int row = 0; row < rows; ++row, in += 4 * slice) {
    uint8_t* pixels = Row(y + row) + x;
    for (int byte = 0; byte < slice; ++byte, pixels += 8) {
      const uint64_t value = Spread[in[byte]] | Spread[in[slice + byte]] << 1 |
                             Spread[in[2 * slice + byte]] << 2 | Spread[in[3 * slice + byte]] << 3;
      const int count = std::min(8, width - 8 * byte);
      if (count == 8) {
        Store8(pixels, xorMode ? Load8(pixels) ^ value : value);
      } else {
        for (int i = 0; i < count; ++i) {
          const uint8_t v = static_cast<uint8_t>(value >> (8 * i)) & 15;
          pixels[i] = xorMode ? static_cast<uint8_t>(pixels[i] ^ v) : v;
        }
      }
    }
  }
  Changed();
}

void WritePlaneRow(int y, int plane, const uint8_t* bytes, int count) {
  if (bytes == nullptr || y < 0 || y >= ScreenHeight || plane < 0 || plane > 3) return;
  uint8_t* pixels = Row(y);
  const uint64_t keep = ~(Spread[0xFF] << plane);
  const int n = std::min(count, PlaneRowBytes);
  for (int i = 0; i < n; ++i, pixels += 8) {
    Store8(pixels, (Load8(pixels) & keep) | Spread[bytes[i]] << plane);
  }
  Changed();
}
