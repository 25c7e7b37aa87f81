#include "datagen/shape_table.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int FirstShapeGlyph = 25;
constexpr int LastShapeGlyph = 105;
constexpr int PictureSizePx = 25;
constexpr int InkBoxPx = 20;        // the shape fills at most 20x20 ...
constexpr int InkOffsetPx = 2;      // ... from (2, 2), the shadow one pixel further
constexpr double MaxStretch = 1.5;  // flat parts may grow a little taller
constexpr double MaxGrowth = 1.8;   // a small part grows at most this much

// Rows drawn unlike the rest, so that every two pictures can be told apart
// at play size: in a box of their own, from the serif face, or with the
// lowest bar cut shorter.
struct ShapeOverride {
  int glyph;
  int widthPx, heightPx;
  bool keepAspect;
  bool serif;              // the serif face draws the stroke that tells it apart
  int shortenLowestBarPx;  // cut from both ends of the lowest bar
};
constexpr ShapeOverride Overrides[] = {
    {42, 20, 20, true, false, 2},  // 士: the lower bar clearly the short one, unlike 土 (43)
    {44, 12, 12, true, false, 0},  // the short slant h
    {54, 9, 20, false, false, 0},  // the long, nearly upright stroke l: tall and narrow
    {105, 20, 20, true, true, 0},  // 𠂆: the first stroke a clear slant, not 厂's bar (57)
};

// The lowest bar: the rows at the bottom of the ink at least half as wide
// as the box. Their ink is cut back by cutPx at both ends.
void ShortenLowestBar(Bitmap& ink, int cutPx) {
  int bottom = ink.height - 1;
  auto rowSpan = [&](int y, int& x0, int& x1) {
    x0 = ink.width, x1 = -1;
    for (int x = 0; x < ink.width; ++x) {
      if (ink.At(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x);
    }
    return x1 - x0 + 1;
  };
  int x0 = 0, x1 = 0;
  while (bottom >= 0 && rowSpan(bottom, x0, x1) <= 0) --bottom;
  for (int y = bottom; y >= 0 && rowSpan(y, x0, x1) * 2 >= ink.width; --y) {
    for (int i = 0; i < cutPx; ++i) {
      ink.Set(x0 + i, y, false);
      ink.Set(x1 - i, y, false);
    }
  }
}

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
  ShapeOverride shape{row.glyph, InkBoxPx, InkBoxPx, true, false, 0};
  for (const ShapeOverride& o : Overrides) {
    if (o.glyph == row.glyph) shape = o;
  }
  const int widthPx = shape.widthPx, heightPx = shape.heightPx;
  FitOptions options;
  options.maxStretch = shape.keepAspect ? MaxStretch : 1e9;
  options.maxGrowth = MaxGrowth;
  options.minStrokePx = 2;
  options.serifFirst = shape.serif;
  Bitmap ink;
  if (!RenderCodePointFitted(row.codePoint, widthPx, heightPx, options, ink)) return false;
  if (shape.shortenLowestBarPx > 0) ShortenLowestBar(ink, shape.shortenLowestBarPx);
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
