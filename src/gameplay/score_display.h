// SCORE and CLEAR in seven-segment digits.
#pragma once

#include <array>
#include <cstdint>

#include "core/screen_layout.h"

// SCORE and CLEAR; with the frames and labels too on the first draw.
void ShowScore(Redraw redraw);
void DrawDigit(int x, int y, int colour, int digit);
void DrawSegments(int x, int y, int colour, const int16_t segments[7]);
// The five digits a counter shows, left to right: zeros in front, and only
// the lowest five digits of a larger value. A non-digit character gives -1.
std::array<int, 5> CounterDigits(int32_t value);
