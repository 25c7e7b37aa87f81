// Full-screen run-length encoded pictures (".pic"): a 127-byte header with
// the 16-colour palette, then for each of the 480 rows the four plane rows,
// each encoded on its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

// Opens name + ".pic", sets the 16 palette entries from its header and
// decodes the picture onto the screen, top row first. With hideColour9,
// entry 9 then points at register 0 (black) until the caller changes it.
// A missing file, or one too short for its header, changes nothing.
void LoadPicture(std::string_view name, bool hideColour9);

// The header is a 128-byte PCX header without its first byte.
constexpr int PictureHeaderBytes = 127;
constexpr int PicturePaletteOffset = 15;       // 16 red, green, blue triplets
constexpr int PictureRowCountOffset = 65;      // signed 16-bit bytes per plane row
constexpr int PictureWidthPx = 640;            // always the whole screen
constexpr int PictureRows = 480;               // and its whole height
constexpr int PicturePlanes = 4;               // plane p carries bit p of the colour
constexpr int PictureShownRowBytes = 80;       // 640 pixels, 8 to a byte
constexpr int PictureBlockBytes = 32768;       // the stream is read in blocks this big
constexpr uint8_t PictureRunMark = 0xC0;       // bytes above it are runs
constexpr uint8_t PictureRunCountMask = 0x3F;  // a run's low six bits: 1..63

struct PictureHeader {
  std::array<std::array<uint8_t, 3>, 16> colours{};  // red, green, blue 0-255
  int16_t bytesPerPlaneRow = 0;
};

// False when fewer than 127 bytes are given.
bool ParsePictureHeader(std::span<const uint8_t> bytes, PictureHeader& header);

// The 6-bit EGA colour code of a colour: the top two bits of each component
// (bit 7 two thirds, bit 6 one third of its gun).
uint8_t EgaCodeOf(uint8_t red, uint8_t green, uint8_t blue);

// The stream, read a block at a time: `readBlock` fills up to `capacity`
// bytes and says how many it gave (0 at the end). A byte asked for past the
// end of the stream is 0.
using PictureBlockReader = std::function<size_t(uint8_t* buffer, size_t capacity)>;
struct PictureStream {
  PictureBlockReader readBlock;
  std::array<uint8_t, PictureBlockBytes>* buffer = nullptr;
  uint64_t blockStart = 0;  // stream position of the block's first byte
  size_t blockLength = 0;   // bytes of the current block
  uint64_t position = 0;    // stream bytes taken so far
  bool ended = false;       // a block came back short: nothing more to read
};
uint8_t NextStreamByte(PictureStream& stream);

// Where each decoded plane row goes: `count` bytes (0..80) of plane `plane`
// of row `row`; the rest of that plane row stays as it was.
using PlaneRowWriter = std::function<void(int row, int plane, const uint8_t* bytes, int count)>;

// Decodes the 480 x 4 plane rows of a picture whose plane rows are encoded
// in `bytesPerPlaneRow` bytes each. A run that reaches past the end of a
// plane row is cut there; bytes past the 80th are read and dropped.
void DecodePicture(PictureStream& stream, int bytesPerPlaneRow, const PlaneRowWriter& write);
// The same over a stream held in memory (bytes 127 onwards of a file).
void DecodePictureBytes(std::span<const uint8_t> stream, int bytesPerPlaneRow,
                        const PlaneRowWriter& write);
