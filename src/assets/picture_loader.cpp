/*
 * Turns a ".pic" file into palette entries and screen rows. LoadPicture reads the header, sets the
 * palette, then hands the still-open file to DecodePicture, which pulls bytes through
 * NextStreamByte and passes finished plane rows to a writer callback. Input and output are both
 * callbacks, so DecodePictureBytes can run the same decoder over memory. The file's pictures share
 * one static block buffer, so two LoadPicture calls must not overlap.
 */
#include "assets/picture_loader.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/files/regular_files.h"
#include "platform/graph.h"

namespace {

// The loader reads every picture through this one buffer.
std::array<uint8_t, PictureBlockBytes> StreamBuffer;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Every byte from here on would be a 0 from past the end: a block came back
// short, so the file has ended, and its bytes are used up.
bool StreamExhausted(const PictureStream& stream) {
  return stream.ended && stream.position >= stream.blockStart + stream.blockLength;
}

}  // namespace

bool ParsePictureHeader(std::span<const uint8_t> bytes, PictureHeader& header) {
  if (bytes.size() < PictureHeaderBytes) return false;
  for (int i = 0; i < 16; ++i) {
    for (int gun = 0; gun < 3; ++gun)
      header.colours[i][gun] = bytes[PicturePaletteOffset + 3 * i + gun];
  }
  // Low byte first and signed: 0x50, 0x00 gives 80, while 0xFF, 0xFF gives -1, for which
  // DecodePicture reads and writes nothing.
  header.bytesPerPlaneRow =
      static_cast<int16_t>(bytes[PictureRowCountOffset] | bytes[PictureRowCountOffset + 1] << 8);
  return true;
}

// Example: (170, 85, 0) has red bit 7 set, giving 4, and green bit 6 set, giving 16, so the code
// is 20.
uint8_t EgaCodeOf(uint8_t red, uint8_t green, uint8_t blue) {
  // Bits 2/1/0 are the two-thirds guns, bits 5/4/3 the one-third guns.
  return static_cast<uint8_t>((red >> 7 & 1) << 2 | (red >> 6 & 1) << 5 | (green >> 7 & 1) << 1 |
                              (green >> 6 & 1) << 4 | (blue >> 7 & 1) | (blue >> 6 & 1) << 3);
}

uint8_t NextStreamByte(PictureStream& stream) {
  // Tested before the refill, so a position landing on a block multiple after the end does not
  // call the reader again.
  if (StreamExhausted(stream)) {
    ++stream.position;
    return 0;
  }
  // A stream of exactly 32768 bytes ends only here: the next request gets an empty block, which
  // sets ended and yields 0.
  if (stream.position % PictureBlockBytes == 0) {
    stream.blockStart = stream.position;
    const size_t got =
        stream.readBlock ? stream.readBlock(stream.buffer->data(), PictureBlockBytes) : 0;
    stream.blockLength = std::min<size_t>(got, PictureBlockBytes);
    if (stream.blockLength < PictureBlockBytes) stream.ended = true;
  }
  const uint64_t offset = stream.position - stream.blockStart;
  ++stream.position;
  return offset < stream.blockLength ? (*stream.buffer)[offset] : 0;
}

void DecodePicture(PictureStream& stream, int bytesPerPlaneRow, const PlaneRowWriter& write) {
  std::array<uint8_t, PictureShownRowBytes> row{};
  const int shown = std::clamp(bytesPerPlaneRow, 0, PictureShownRowBytes);
  for (int y = 0; y < PictureRows; ++y) {
    for (int plane = 0; plane < PicturePlanes; ++plane) {
      int i = 0;
      while (i < bytesPerPlaneRow) {
        // Past the end every byte is a single 0: finish the row at once
        // rather than one byte at a time (a junk header may ask for 32767).
        if (StreamExhausted(stream)) {
          std::fill(row.begin() + std::min(i, shown), row.begin() + shown, 0);
          // Counts the skipped zeros as taken, so position matches a byte-by-byte read.
          stream.position += static_cast<uint64_t>(bytesPerPlaneRow - i);
          break;
        }
        const uint8_t b = NextStreamByte(stream);
        int count = 1;
        uint8_t value = b;
        // 0xC5, 0xFF gives five bytes of 0xFF; 0xC0 itself is a plain 192.
        if (b > PictureRunMark) {
          count = b & PictureRunCountMask;
          value = NextStreamByte(stream);
        }
        // What is left of count at the row's end is dropped, so no run carries into the next
        // plane.
        for (; count > 0 && i < bytesPerPlaneRow; --count, ++i) {
          if (i < PictureShownRowBytes) row[i] = value;
        }
      }
      if (shown > 0) write(y, plane, row.data(), shown);
    }
  }
}

void DecodePictureBytes(std::span<const uint8_t> stream, int bytesPerPlaneRow,
                        const PlaneRowWriter& write) {
  size_t taken = 0;
  // A buffer of its own keeps this call off StreamBuffer.
  auto buffer = std::make_unique<std::array<uint8_t, PictureBlockBytes>>();
  PictureStream source{[&](uint8_t* into, size_t capacity) {
                         const size_t n = std::min(capacity, stream.size() - taken);
                         std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(taken), n, into);
                         taken += n;
                         return n;
                       },
                       buffer.get()};
  DecodePicture(source, bytesPerPlaneRow, write);
}

void LoadPicture(std::string_view name, bool hideColour9) {
  const std::string path = std::string(name) + ".pic";
  FileHandle file(OpenRegularStream(path));
  if (!file) return;
  std::array<uint8_t, PictureHeaderBytes> headerBytes{};
  PictureHeader header;
  // Returning here, before any palette call, leaves the screen untouched.
  if (std::fread(headerBytes.data(), 1, headerBytes.size(), file.get()) != headerBytes.size() ||
      !ParsePictureHeader(headerBytes, header)) {
    return;
  }

  std::array<uint8_t, 1 + PaletteEntries> countAndCodes{PaletteEntries};
  for (int i = 0; i < PaletteEntries; ++i) {
    countAndCodes[1 + i] =
        EgaCodeOf(header.colours[i][0], header.colours[i][1], header.colours[i][2]);
  }
  SetAllPalette(countAndCodes.data());
  // Must follow SetAllPalette, which would overwrite entry 9, and precede decoding, so colour 9
  // pixels never show in their own colour.
  if (hideColour9) SetPalette(9, 0);

  std::FILE* raw = file.get();
  PictureStream stream{
      [raw](uint8_t* into, size_t capacity) { return std::fread(into, 1, capacity, raw); },
      &StreamBuffer};
  DecodePicture(stream, header.bytesPerPlaneRow,
                [](int row, int plane, const uint8_t* bytes, int count) {
                  WritePlaneRow(row, plane, bytes, count);
                });
}
