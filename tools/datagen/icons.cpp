// The desktop icons: one of the game's own falling blocks — a grey face
// with a raised edge and a glyph — at 32, 48, 64 and 128 pixels for the
// installer, and at 192 and 512 for the web page's app manifest (the sizes
// browsers ask of an installable page), written into the icon folder when
// one is named; not for the game.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "datagen/compose.h"
#include "datagen/datagen.h"
#include "platform/display/png_writer.h"
#include "platform/graph.h"

namespace {

constexpr int IconGlyph = 364;       // the character for "word", code jnd
constexpr int IconGlyphColour = 12;  // light red, one of the block colours
constexpr int DesignPx = 32;         // the icon is drawn once at 32x32
constexpr int IconSizesPx[] = {32, 48, 64, 128, 192, 512};

bool ReadGlyph(const DataGenContext& context, int glyph, uint8_t bitmap[72]) {
  std::ifstream font(std::filesystem::path(context.outputDir) / "font.24", std::ios::binary);
  font.seekg(static_cast<std::streamoff>(glyph) * 72);
  font.read(reinterpret_cast<char*>(bitmap), 72);
  return static_cast<bool>(font);
}

// A 30x30 block with a 2-pixel bevel and the glyph in its middle.
void DrawIconBlock(const uint8_t glyph[72]) {
  SetWriteMode(CopyPut);
  SetFillStyle(0);
  Bar(0, 0, DesignPx - 1, DesignPx - 1);
  SetFillStyle(7);
  Bar(1, 1, 30, 30);
  for (int ring = 0; ring < 2; ++ring) DrawEdge(2, 1 + ring, 1 + ring, 30 - ring, 30 - ring);
  for (int row = 0; row < 24; ++row) {
    for (int x = 0; x < 24; ++x) {
      if (glyph[row * 3 + x / 8] & (0x80 >> (x % 8))) PutPixel(4 + x, 4 + row, IconGlyphColour);
    }
  }
}

}  // namespace

bool GenerateIcons(const DataGenContext& context) {
  if (context.iconDir.empty()) return true;
  uint8_t glyph[72] = {};
  // Without the glyph font (it is generated first) the block stays plain.
  if (!ReadGlyph(context, IconGlyph, glyph)) std::fill(std::begin(glyph), std::end(glyph), 0);
  DrawIconBlock(glyph);
  const std::filesystem::path iconDir = context.iconDir;
  std::filesystem::create_directories(iconDir);
  for (int sizePx : IconSizesPx) {
    std::vector<uint32_t> rgb(static_cast<size_t>(sizePx) * sizePx);
    for (int y = 0; y < sizePx; ++y) {
      for (int x = 0; x < sizePx; ++x) {
        rgb[static_cast<size_t>(y) * sizePx + x] =
            EntryRgb888(GetPixel(x * DesignPx / sizePx, y * DesignPx / sizePx));
      }
    }
    const auto path = iconDir / ("glyfall-" + std::to_string(sizePx) + ".png");
    if (!WritePng(path.string(), sizePx, sizePx, rgb)) return false;
  }
  ClearDevice();
  return true;
}
