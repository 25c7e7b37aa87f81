// Drawing helpers for the opening's pictures: filled shapes, dithered
// blends and large lettering, all drawn with the game's own operations on
// the 640x480 screen.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/picture_encoder.h"
#include "datagen/datagen.h"

namespace opening_art {

using Point = std::pair<double, double>;

// Starts the graphics with the game's font if nothing has started them yet.
void StartGraphics(const DataGenContext& context);

// Filled polygon (even-odd rule, pixel centres inside), offset by (dx, dy).
void FillPolygon(const std::vector<Point>& points, int colour, double dx = 0, double dy = 0);
// Its outline, one pixel wide.
void OutlinePolygon(const std::vector<Point>& points, int colour, double dx = 0, double dy = 0);
void FillEllipse(double cx, double cy, double rx, double ry, int colour);
// A band of width `widthPx` along a line, round-ended.
void ThickLine(double x1, double y1, double x2, double y2, double widthPx, int colour);

// Rows y1..y2 blend from colour `from` at the top to `to` at the bottom
// with an ordered 4x4 dither.
void DitherBlend(int x1, int y1, int x2, int y2, int from, int to);
// Every other pixel (a checkerboard) of the rectangle in `colour`.
void Checker(int x1, int y1, int x2, int y2, int colour);

// The 8x8 font with every pixel as a scale x scale square; `spacingPx`
// extra between letters. Gives the width drawn.
int LetterWidth(std::string_view text, int scale, int spacingPx = 0);
void Letters(int x, int y, std::string_view text, int colour, int scale, int spacingPx = 0);
// Centred on x = 320.
void LettersCentred(int y, std::string_view text, int colour, int scale, int spacingPx = 0);

// The screen area through a picture's own palette, as a PNG for review.
bool WriteReviewPng(const std::string& path, int x1, int y1, int x2, int y2,
                    const PictureColours& colours);

}  // namespace opening_art
