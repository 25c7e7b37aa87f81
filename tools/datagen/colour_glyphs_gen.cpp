// colorfnt.1-6 and colorfnt.9-14: the coloured pictures of the easiest
// level, glyphs 25..105, each a 25x25 image of its shape in colour N on the
// grey face, with a dark shadow so that light colours read on grey too.
#include <cstdio>
#include <string>

#include "datagen/compose.h"
#include "datagen/datagen.h"
#include "datagen/glyph_source.h"
#include "datagen/shape_table.h"
#include "platform/graph.h"

namespace {

constexpr int PictureSizePx = 25;  // a coloured glyph is 25x25
constexpr int ColourFiles[] = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14};

}  // namespace

bool GenerateColourGlyphs(const DataGenContext& context) {
  std::vector<ShapeRow> shapes;
  if (!LoadGlyphSources(context) || !ReadShapeTable(context, shapes) || !PrepareScreen()) {
    return false;
  }
  std::vector<Bitmap> masks;
  for (const ShapeRow& row : shapes) {
    Bitmap mask;
    if (!RenderShape(row, mask)) {
      std::fprintf(stderr,
                   "glyfall_datagen: no font has U+%04X (glyph %d); install fonts-noto-cjk\n",
                   static_cast<unsigned>(row.codePoint), row.glyph);
      return false;
    }
    masks.push_back(mask);
  }
  for (int colour : ColourFiles) {
    std::vector<uint8_t> file;
    for (const Bitmap& mask : masks) {
      SetFillStyle(Face);
      Bar(0, 0, PictureSizePx - 1, PictureSizePx - 1);
      DrawBitmap(1, 1, mask, Dark);
      DrawBitmap(0, 0, mask, colour);
      const auto image = CaptureImage(0, 0, PictureSizePx - 1, PictureSizePx - 1);
      file.insert(file.end(), image.begin(), image.end());
    }
    if (!WriteOutputFile(context, "colorfnt." + std::to_string(colour), file)) return false;
  }
  ClearDevice();
  return true;
}
