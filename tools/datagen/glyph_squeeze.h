// Squeezes a 24x24 glyph into 23x23 at the top left, so that drawn at
// (2, 23) in a 27x27 block its ink keeps one grey pixel off every edge.
#pragma once

#include "datagen/bitmap.h"

// One row and then one column fewer, losing as little of the glyph as it
// can; the result is still 24x24 with the last row and column empty.
Bitmap SqueezeTo23(const Bitmap& glyph24);
