// Glyph pictures for the report. The files are read through the game's
// own readers (opened in the working directory by the caller).
#include "glyph_art.h"

#include <cstdio>
#include <map>

#include "assets/glyph_files.h"
#include "platform/graph.h"

namespace {

constexpr int FaceColour = 7;
constexpr int Glyph24Side = 24, Glyph15Width = 16, Glyph15Height = 15;
constexpr int PictureSide = 25;
constexpr int ImageHeaderBytes = 4;
// 25 pixels round up to 4 bytes; the last 7 bits of a slice are padding.
constexpr int PictureSliceBytes = (PictureSide + 7) / 8;

// One bit a pixel, the leftmost in the top bit, rows padded to whole bytes. Pixels without ink
// stay -1, so the face shows through.
std::optional<PixelArt> FromBitmap(const uint8_t* bitmap, int width, int height, int colour) {
  PixelArt art{width, height, std::vector<int>(static_cast<size_t>(width * height), -1)};
  const int rowBytes = (width + 7) / 8;
  bool ink = false;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (bitmap[y * rowBytes + x / 8] & (0x80 >> (x % 8))) {
        art.pixels[static_cast<size_t>(y * width + x)] = colour;
        ink = true;
      }
    }
  }
  // A blank bitmap counts as no glyph, so a buffer left at its zeros yields no picture.
  if (!ink) return std::nullopt;
  return art;
}

// An image buffer of the graphics library: per row four plane slices,
// plane k carrying bit k of each pixel's colour.
PixelArt FromPicture(const uint8_t* image) {
  PixelArt art{PictureSide, PictureSide, std::vector<int>(PictureSide * PictureSide, 0)};
  for (int y = 0; y < PictureSide; ++y) {
    // A row takes 4 slices of 4 bytes, so row 2 starts at byte 4 + 32 = 36.
    const uint8_t* row = image + ImageHeaderBytes + y * 4 * PictureSliceBytes;
    for (int x = 0; x < PictureSide; ++x) {
      int colour = 0;
      for (int plane = 0; plane < 4; ++plane) {
        // Pixel 9 is mask 0x40 of byte 1 in every slice; set in planes 0 and 2 it gives colour 1 +
        // 4 = 5.
        if (row[plane * PictureSliceBytes + x / 8] & (0x80 >> (x % 8))) colour |= 1 << plane;
      }
      art.pixels[static_cast<size_t>(y * PictureSide + x)] = colour;
    }
  }
  return art;
}

}  // namespace

std::string PaletteColour(int entry) {
  // Exactly "#", six digits and the terminator; the mask below keeps the number to six digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", EntryRgb888(entry) & 0xffffff);
  return text;
}

std::optional<PixelArt> GlyphArt(GlyphId glyph, int colour) {
  // A coloured picture brings its own colours, so `colour` is ignored here.
  if (glyph.picture) {
    uint8_t image[ColourGlyphBytes] = {};
    if (!ReadColourGlyph(glyph.number, image)) return std::nullopt;
    return FromPicture(image);
  }
  uint8_t bitmap[Glyph24Bytes] = {};
  ReadGlyph24(bitmap, glyph.number);
  return FromBitmap(bitmap, Glyph24Side, Glyph24Side, colour);
}

std::optional<PixelArt> KeyGlyphArt(char letter, int colour) {
  // The range check keeps the KeyGlyphs index within 0..25.
  if (letter < 'a' || letter > 'z') return std::nullopt;
  uint8_t bitmap[Glyph15Bytes] = {};
  ReadGlyph15(bitmap, KeyGlyphs[letter - 'a']);
  return FromBitmap(bitmap, Glyph15Width, Glyph15Height, colour);
}

std::string ArtSvg(const PixelArt& art, int scale, const std::string& label) {
  // One path per colour, a rectangle per run of pixels in a row.
  std::map<int, std::string> paths;
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width;) {
      const int colour = art.pixels[static_cast<size_t>(y * art.width + x)];
      int run = 1;
      while (x + run < art.width &&
             art.pixels[static_cast<size_t>(y * art.width + x + run)] == colour) {
        ++run;
      }
      if (colour >= 0) {
        // Pixels 3..7 of row 2 become "M3 2h5v1h-5z": right along the top, down one, back and
        // closed. Runs of -1 are skipped, and the map keeps the paths in colour order.
        std::string& d = paths[colour];
        d += 'M';
        d += std::to_string(x);
        d += ' ';
        d += std::to_string(y);
        d += 'h';
        d += std::to_string(run);
        d += "v1h-";
        d += std::to_string(run);
        d += 'z';
      }
      x += run;
    }
  }
  const std::string w = std::to_string(art.width), h = std::to_string(art.height);
  // The viewBox counts glyph pixels, so `scale` changes just the outer width and height and the
  // path coordinates stay whole numbers.
  std::string svg = "<svg class=\"glyph\" role=\"img\" aria-label=\"" + label + "\" width=\"" +
                    std::to_string(art.width * scale) + "\" height=\"" +
                    std::to_string(art.height * scale) + "\" viewBox=\"0 0 " + w + " " + h +
                    "\" shape-rendering=\"crispEdges\"><rect width=\"" + w + "\" height=\"" + h +
                    "\" fill=\"" + PaletteColour(FaceColour) + "\"/>";
  for (const auto& [colour, d] : paths) {
    svg += "<path fill=\"" + PaletteColour(colour) + "\" d=\"" + d + "\"/>";
  }
  return svg + "</svg>";
}
