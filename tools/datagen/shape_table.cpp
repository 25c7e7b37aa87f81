#include "datagen/shape_table.h"

#include <cstdio>

namespace {

constexpr int FirstShapeGlyph = 25;
constexpr int LastShapeGlyph = 105;
constexpr int PictureSizePx = 25;
constexpr int InkBoxPx = 20;        // the shape fills at most 20x20 ...
constexpr int InkOffsetPx = 2;      // ... from (2, 2), the shadow one pixel further
constexpr double MaxStretch = 1.5;  // flat parts may grow a little taller
constexpr double MaxGrowth = 1.8;   // a small part grows at most this much

// Rows that are drawn in a box of their own, so that two shapes that are
// the same character still look different.
struct BoxOverride {
  int glyph;
  int widthPx, heightPx;
  bool keepAspect;
};
constexpr BoxOverride Overrides[] = {
    {44, 12, 12, true},  // the short slant h
    {54, 9, 20, false},  // the long, nearly upright stroke l: tall and narrow
};

}  // namespace

bool ReadShapeTable(const DataGenContext& context, std::vector<ShapeRow>& rows) {
  const auto bytes = ReadSourceFile(context, "shapes.tsv");
  const std::string text(bytes.begin(), bytes.end());
  rows.clear();
  size_t start = text.find('\n');
  while (start != std::string::npos && start + 1 < text.size()) {
    const size_t end = text.find('\n', start + 1);
    const std::string line =
        text.substr(start + 1, end == std::string::npos ? end : end - start - 1);
    start = end;
    if (line.empty()) continue;
    ShapeRow row;
    unsigned codePoint = 0;
    if (std::sscanf(line.c_str(), "%d\t%c\t%*s\tU+%x", &row.glyph, &row.code, &codePoint) != 3 ||
        row.glyph != FirstShapeGlyph + static_cast<int>(rows.size())) {
      std::fprintf(stderr, "glyfall_datagen: shapes.tsv: bad line %zu\n", rows.size() + 2);
      return false;
    }
    row.codePoint = codePoint;
    rows.push_back(row);
  }
  if (rows.size() != LastShapeGlyph - FirstShapeGlyph + 1) {
    std::fprintf(stderr, "glyfall_datagen: shapes.tsv has %zu rows\n", rows.size());
    return false;
  }
  return true;
}

bool RenderShape(const ShapeRow& row, Bitmap& mask) {
  int widthPx = InkBoxPx, heightPx = InkBoxPx;
  bool keepAspect = true;
  for (const BoxOverride& o : Overrides) {
    if (o.glyph == row.glyph) {
      widthPx = o.widthPx;
      heightPx = o.heightPx;
      keepAspect = o.keepAspect;
    }
  }
  FitOptions options;
  options.maxStretch = keepAspect ? MaxStretch : 1e9;
  options.maxGrowth = MaxGrowth;
  options.minStrokePx = 2;
  Bitmap ink;
  if (!RenderCodePointFitted(row.codePoint, widthPx, heightPx, options, ink)) return false;
  mask = Bitmap(PictureSizePx, PictureSizePx);
  const int left = InkOffsetPx + (InkBoxPx - widthPx) / 2;
  const int top = InkOffsetPx + (InkBoxPx - heightPx) / 2;
  for (int y = 0; y < ink.height; ++y) {
    for (int x = 0; x < ink.width; ++x) {
      if (ink.At(x, y)) mask.Set(left + x, top + y);
    }
  }
  return true;
}
