/*
 * Counts ink by matching exactly 1, the value Set stores.
 */
#include "datagen/bitmap.h"

#include <algorithm>

int Bitmap::InkCount() const { return static_cast<int>(std::count(ink.begin(), ink.end(), 1)); }
