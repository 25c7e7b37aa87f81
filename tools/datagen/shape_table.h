// The shapes of the easiest level (data/shapes.tsv): per coloured glyph
// 25..105 the character whose shape it shows and its one-letter code.
#pragma once

#include <string>
#include <vector>

#include "datagen/datagen.h"
#include "datagen/glyph_source.h"

struct ShapeRow {
  int glyph = 0;
  char code = 0;
  char32_t codePoint = 0;
};

// All 81 rows in glyph order; false (with a message) when the table is bad.
bool ReadShapeTable(const DataGenContext& context, std::vector<ShapeRow>& rows);
// The shape's ink, placed in a 25x25 picture (a column and a row left free
// at the right and bottom for the shadow).
bool RenderShape(const ShapeRow& row, Bitmap& mask);
