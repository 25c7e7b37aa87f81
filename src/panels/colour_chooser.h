// The CHANGE COLOURS menu and its two pickers.
#pragma once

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
