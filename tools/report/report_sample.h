// A made-up record of many days of practice, for the benchmark and for
// looking at the report: the player gets faster and makes fewer slips day by
// day, and a handful of glyphs keep costing them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "record/record_format.h"

// About `bytes` long (whole games); `codeOf` gives each glyph's code.
std::string SampleRecord(size_t bytes, uint32_t seed,
                         const std::function<std::string(GlyphId)>& codeOf);
