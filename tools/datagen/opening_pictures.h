// The opening's pictures: the maker's logo ("kvt.pic"), the title picture
// ("backgd.pic") and the plane that flies across it ("plane.blk",
// "plane2.blk"). Each is drawn on the screen with the game's operations.
#pragma once

#include "assets/picture_encoder.h"

namespace opening_art {

// The title picture's colours. The plane is drawn over the title picture,
// so it uses these too; entry 7 is the dark grey the opening shows there.
namespace title {
constexpr int Black = 0, Navy = 1, Green = 2, DarkGreen = 3, Red = 4, Sky = 5, Brown = 6,
              DarkGrey = 7, LightGrey = 8, LightBlue = 9, LightGreen = 10, PaleSky = 11,
              LightRed = 12, Orange = 13, Yellow = 14, White = 15;
}
PictureColours TitleColours();

// The logo's colours: standard EGA, with colour 9 the one the opening
// fades in and out in red (hidden until then).
namespace logo {
constexpr int Black = 0, Grey = 7, DarkGrey = 8, Glow = 9, White = 15;
}
PictureColours LogoColours();

// The plane, 451x117, flying to the right, its top-left at (x, y), on the
// sky colour of the band it flies through. Its 5 leftmost columns are
// plain sky, so the trail it leaves while gliding does not show.
constexpr int PlaneWidthPx = 451;
constexpr int PlaneHeightPx = 117;
void DrawPlane(int x, int y);

// The whole 640x480 pictures.
void DrawLogoPicture();
void DrawTitlePicture(const DataGenContext& context);

// The band of the title picture the plane flies through (y 240..356).
constexpr int FlightTopY = 240;
constexpr int FlightBottomY = 356;

}  // namespace opening_art
