// Writes ".pic" pictures exactly as LoadPicture reads them (the data
// generator makes "kvt.pic" and "backgd.pic" with it). Header only, so the
// generator can use it without linking the game.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "assets/picture_loader.h"

using PictureColours = std::array<std::array<uint8_t, 3>, 16>;  // red, green, blue 0-255

// The 127-byte header: a PCX header (version 5, run-length coding, 1 bit a
// pixel, 4 planes of 80 bytes, 640x480 at 75 dpi) without its first byte.
inline std::array<uint8_t, PictureHeaderBytes> EncodePictureHeader(const PictureColours& colours,
                                                                   int bytesPerPlaneRow) {
  std::array<uint8_t, PictureHeaderBytes> header{};
  auto put16 = [&header](int at, int value) {
    header[at] = static_cast<uint8_t>(value & 0xFF);
    header[at + 1] = static_cast<uint8_t>(value >> 8 & 0xFF);
  };
  header[0] = 5;  // version
  header[1] = 1;  // run-length coding
  header[2] = 1;  // bits per pixel in a plane
  put16(3, 0);
  put16(5, 0);
  put16(7, PictureWidthPx - 1);
  put16(9, PictureRows - 1);
  put16(11, 75);
  put16(13, 75);
  for (int i = 0; i < 16; ++i) {
    for (int gun = 0; gun < 3; ++gun) header[PicturePaletteOffset + 3 * i + gun] = colours[i][gun];
  }
  header[63] = PicturePlanes;
  put16(PictureRowCountOffset, bytesPerPlaneRow);
  put16(67, 1);  // colour palette
  return header;
}

// One plane row: runs of up to 63 equal bytes; a lone byte of 192 or less
// stands for itself, anything above 192 always goes as a run (of 1 or more).
inline void EncodePlaneRow(std::span<const uint8_t> row, std::vector<uint8_t>& out) {
  size_t i = 0;
  while (i < row.size()) {
    const uint8_t value = row[i];
    size_t run = 1;
    while (i + run < row.size() && row[i + run] == value && run < PictureRunCountMask) ++run;
    if (run == 1 && value <= PictureRunMark) {
      out.push_back(value);
    } else {
      out.push_back(static_cast<uint8_t>(PictureRunMark | run));
      out.push_back(value);
    }
    i += run;
  }
}

// A whole picture from 640x480 palette indexes (row by row, bit p of each
// index into plane p).
inline std::vector<uint8_t> EncodePicture(std::span<const uint8_t> pixels,
                                          const PictureColours& colours) {
  const auto header = EncodePictureHeader(colours, PictureShownRowBytes);
  std::vector<uint8_t> out(header.begin(), header.end());
  std::array<uint8_t, PictureShownRowBytes> plane{};
  for (int y = 0; y < PictureRows; ++y) {
    for (int p = 0; p < PicturePlanes; ++p) {
      for (int i = 0; i < PictureShownRowBytes; ++i) {
        uint8_t bits = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const size_t at =
              static_cast<size_t>(y) * PictureWidthPx + static_cast<size_t>(8 * i + bit);
          if (at < pixels.size() && (pixels[at] >> p & 1))
            bits |= static_cast<uint8_t>(0x80 >> bit);
        }
        plane[i] = bits;
      }
      EncodePlaneRow(plane, out);
    }
  }
  return out;
}
