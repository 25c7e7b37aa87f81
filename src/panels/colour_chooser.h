// The CHANGE COLOURS menu and its two pickers.
#pragma once

#include <cstdint>

// [1..10]: the EGA colour codes the background may show, in the order the
// arrows step through them; the settings reader accepts no others.
constexpr int BackgroundColourCount = 10;
inline constexpr int16_t BackgroundColours[BackgroundColourCount + 1] = {0,  2,  3,  7,  10, 11,
                                                                         14, 15, 39, 46, 47};

void ChooseColours();
void PickTextColour();
void PickBackgroundColour();

// For the TEXT COLOUR picker: swatch c (1-6, 9-14, 15 RANDOM) is chosen
// when forced, or when the pointer is on it and it is not already chosen.
struct SwatchRectangle {
  int x1, y1, x2, y2;
};
void TrySwatch(bool force, int c);
void SelectSwatch(int c, const SwatchRectangle& rectangle);

// Outline arrows of the BACKGROUND COLOUR picker.
void DrawLeftArrow(int x, int y);
void DrawRightArrow(int x, int y);
