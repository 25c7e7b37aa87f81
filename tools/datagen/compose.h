// Drawing helpers in the look of the game screen, for the generators that
// compose pictures: grey faces with two-tone edges, blue title bars with a
// white caption, the close box, text in the 8x8 font and the game's glyphs.
// Everything draws on the 640x480 screen with the game's own operations.
#pragma once

#include <string_view>

#include "datagen/glyph_source.h"

// The game's colours (palette indexes; entry 8 shows black once the game
// has started, entry 0 shows the chosen background colour).
constexpr int Dark = 8;
constexpr int Face = 7;
constexpr int Light = 15;
constexpr int TitleBlue = 1;

// Starts the graphics screen once (the driver generator must have run);
// later calls just clear the screen to colour 0 and reset the styles.
bool PrepareScreen();

// The game's edge: style 1 dark on top and left (sunken), style 2 light on
// top and left (raised); copy mode, every frame pixel drawn once.
void DrawEdge(int style, int x1, int y1, int x2, int y2);
// A grey face with a raised edge.
void DrawRaisedFace(int x1, int y1, int x2, int y2);
// A panel set into the face: filled with fillColour, sunken edge round it.
void DrawSunkenPanel(int x1, int y1, int x2, int y2, int fillColour);
// The title bar of a box whose face spans x1..x2 with its top at y, as in
// the game's message boxes: blue bar (x1 + 6, y + 5)-(x2 - 6, y + 23) in a
// sunken frame, caption in white from (x1 + 9, y + 11).
void DrawTitleBar(int x1, int y, int x2, std::string_view caption);
// The close box (x, y)-(x + 13, y + 12): raised grey, a thick dark X.
void DrawCloseBox(int x, int y);
// A whole box: raised face, title bar and (if wanted) the close box at
// (x2 - 22, y1 + 8), where the game's boxes have it.
void DrawWindow(int x1, int y1, int x2, int y2, std::string_view caption, bool closeBox);

// Text in the 8x8 font (8 px a character), top-left at (x, y).
void DrawText(int x, int y, std::string_view text, int colour);
// Text centred between x1 and x2 (inclusive).
void DrawTextCentred(int x1, int x2, int y, std::string_view text, int colour);
// The 8x8 font drawn with every pixel as a scale x scale square.
void DrawTextScaled(int x, int y, std::string_view text, int colour, int scale);
int TextWidthScaled(std::string_view text, int scale);

// Glyph n of "font.24" / "font.15" with its top-left at (x, y).
void DrawGlyph24At(int x, int y, int n, int colour);
void DrawGlyph15At(int x, int y, int n, int colour);
// A falling block as the game builds it: a 27x27 raised grey face at
// (x, y) with glyph n at (x + 2, y + 2).
void DrawGlyphBlock(int x, int y, int n, int colour);
// Glyph n of "font.24" with every pixel a scale x scale square.
void DrawGlyph24Scaled(int x, int y, int n, int colour, int scale);
// A raised grey face whose edge is `thicknessPx` rings deep.
void DrawThickRaisedFace(int x1, int y1, int x2, int y2, int thicknessPx);
