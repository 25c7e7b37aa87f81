// SCORE and CLEAR in seven-segment digits.
#pragma once

#include <cstdint>

void ShowScore(int mode);  // 0 first draw, 1 update
void DrawDigit(int x, int y, int colour, int digit);
void DrawSegments(int x, int y, int colour, const int16_t segments[7]);
