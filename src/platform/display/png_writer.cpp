// PNG files without compression: the image data goes into stored deflate
// blocks, which every reader accepts.
#include "platform/display/png_writer.h"

#include <array>
#include <fstream>

#include "platform/files/crc32.h"
#include "platform/graph.h"

namespace {

// Larger data has to be split, because a stored block gives its length in 16 bits.
constexpr size_t MaxStoredBlock = 65535;  // a stored deflate block's largest length

void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone while the CRC covers type and data, so `start` is taken after
// the length is written. `type` must hold at least four characters; empty data gives length 0 and
// a CRC of the type only.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, Crc32(out.data() + start, out.size() - start));
}

// Both sums stay below 65521 and so fit 16 bits each, which keeps the halves apart when joined.
// The single byte 1 gives a = 2, b = 2 and 0x00020002; empty data gives 1.
uint32_t Adler32(const std::vector<uint8_t>& data) {
  uint32_t a = 1, b = 0;
  for (const uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint32_t>& rgb) {
  // The signs are tested first, as a negative size would turn into a huge size_t. Surplus pixels
  // are ignored; the empty result is what WritePng takes as failure.
  if (width <= 0 || height <= 0 ||
      rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
    return {};
  }
  // Scanlines: filter byte 0, then R, G, B of each pixel.
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = rgb[static_cast<size_t>(y) * width + x];
      raw.push_back(static_cast<uint8_t>(pixel >> 16));
      raw.push_back(static_cast<uint8_t>(pixel >> 8));
      raw.push_back(static_cast<uint8_t>(pixel));
    }
  }
  std::vector<uint8_t> zlib = {0x78, 0x01};
  // A 640x480 picture makes 480 * 1921 = 922080 raw bytes: fourteen full blocks and a last one of
  // 4590.
  for (size_t at = 0; at < raw.size() || at == 0; at += MaxStoredBlock) {
    const size_t length = std::min(MaxStoredBlock, raw.size() - at);
    const bool last = at + length >= raw.size();
    zlib.push_back(last ? 1 : 0);
    // The length and then its complement, low byte first: 4590 = 0x11EE is written EE 11 11 EE.
    zlib.push_back(static_cast<uint8_t>(length));
    zlib.push_back(static_cast<uint8_t>(length >> 8));
    zlib.push_back(static_cast<uint8_t>(~length));
    zlib.push_back(static_cast<uint8_t>(~length >> 8));
    zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    if (last) break;
  }
  // The checksum runs over the raw scanlines, not over the block headers between them.
  PutBigEndian(zlib, Adler32(raw));

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", zlib);
  PutChunk(png, "IEND", {});
  return png;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb) {
  const std::vector<uint8_t> png = EncodePng(width, height, rgb);
  // Returning before the stream opens leaves an existing file untouched, since opening truncates
  // it.
  if (png.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(file);
}

bool WriteScreenPng(const std::string& path) {
  std::array<uint32_t, PaletteEntries> colours{};
  for (int entry = 0; entry < PaletteEntries; ++entry) colours[entry] = EntryRgb888(entry);
  const uint8_t* frame = FrameBuffer();
  std::vector<uint32_t> rgb(static_cast<size_t>(ScreenWidth) * ScreenHeight);
  // The mask keeps the index within the sixteen colours looked up above.
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = colours[frame[i] & 15];
  return WritePng(path, ScreenWidth, ScreenHeight, rgb);
}
