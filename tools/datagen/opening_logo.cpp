// The makers' logo, "kvt.pic": the game's own glyph for "word" as a
// bevelled mark in a dark frame, over GLYFALL WORKS. Its faces and the
// word PRESENTS are colour 9, which the opening
// keeps black and then fades in and out in red; the grey edges show from
// the start, so the mark first appears as an empty outline.
#include <cstdint>
#include <vector>

#include "datagen/glyph_source.h"
#include "datagen/opening_art.h"
#include "datagen/opening_pictures.h"
#include "platform/graph.h"

namespace opening_art {

namespace {

using namespace logo;

constexpr int LetterTopY = 118;  // the mark is 138 tall
constexpr int DepthPx = 9;       // how far the mark stands out
constexpr int MarkGlyph = 364;   // the character for "word", as on the About box
constexpr int MarkPixelPx = 6;   // each pixel of the 24x24 glyph drawn 6 px square
constexpr int MarkX = (640 - 23 * MarkPixelPx) / 2;  // centred (ink fits 23x23)

// The makers' mark: the game's own glyph, one square polygon a pixel.
std::vector<std::vector<Point>> MarkParts() {
  std::vector<std::vector<Point>> parts;
  const Bitmap& glyph = SourceGlyph24(MarkGlyph);
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      if (!glyph.At(x, y)) continue;
      const double left = x * MarkPixelPx, top = y * MarkPixelPx;
      parts.push_back({{left, top},
                       {left + MarkPixelPx, top},
                       {left + MarkPixelPx, top + MarkPixelPx},
                       {left, top + MarkPixelPx}});
    }
  }
  return parts;
}

void DrawLetters() {
  // The sides first: the face pushed back step by step, dark grey, with a
  // lighter rim where the last step ends.
  const auto parts = MarkParts();
  for (int d = DepthPx; d >= 1; --d) {
    for (const auto& part : parts) {
      FillPolygon(part, d == DepthPx ? Grey : DarkGrey, MarkX + d, LetterTopY + d);
    }
  }
  for (const auto& part : parts) FillPolygon(part, Glow, MarkX, LetterTopY);
  // The faces' edge in grey, so their shape shows while colour 9 is dark:
  // every face pixel next to one that is not a face.
  constexpr int Left = 100, Right = 550, Bottom = LetterTopY + 24 * MarkPixelPx + DepthPx;
  std::vector<uint8_t> edge;
  for (int y = LetterTopY; y <= Bottom; ++y) {
    for (int x = Left; x <= Right; ++x) {
      const bool face = GetPixel(x, y) == Glow;
      edge.push_back(face && (GetPixel(x - 1, y) != Glow || GetPixel(x + 1, y) != Glow ||
                              GetPixel(x, y - 1) != Glow || GetPixel(x, y + 1) != Glow));
    }
  }
  size_t i = 0;
  for (int y = LetterTopY; y <= Bottom; ++y) {
    for (int x = Left; x <= Right; ++x) {
      if (edge[i++]) PutPixel(x, y, Grey);
    }
  }
}

void DrawFrame() {
  SetColor(DarkGrey);
  Rectangle(64, 72, 575, 407);
  SetColor(Grey);
  Rectangle(68, 76, 571, 403);
  // Corner studs.
  for (const auto& [x, y] : {std::pair{68, 76}, {571, 76}, {68, 403}, {571, 403}}) {
    FillEllipse(x + 0.5, y + 0.5, 4, 4, Grey);
    FillEllipse(x + 0.5, y + 0.5, 2, 2, White);
  }
}

}  // namespace

void DrawLogoPicture() {
  ClearDevice();
  DrawFrame();
  DrawLetters();
  // The rule under the letters, the maker's line and the glowing word.
  SetFillStyle(DarkGrey);
  Bar(112, 292, 536, 293);
  SetFillStyle(Glow);
  Bar(112, 290, 536, 291);
  LettersCentred(306, "GLYFALL WORKS", Grey, 3);
  SetFillStyle(Glow);
  Bar(112, 340, 536, 341);
  SetFillStyle(DarkGrey);
  Bar(112, 342, 536, 343);
  LettersCentred(364, "PRESENTS", Glow, 2, 4);
}

PictureColours LogoColours() {
  // The standard EGA colours at their 0, 85, 170, 255 levels.
  PictureColours colours = {{{0x00, 0x00, 0x00},
                             {0x00, 0x00, 0xAA},
                             {0x00, 0xAA, 0x00},
                             {0x00, 0xAA, 0xAA},
                             {0xAA, 0x00, 0x00},
                             {0xAA, 0x00, 0xAA},
                             {0xAA, 0x55, 0x00},
                             {0xAA, 0xAA, 0xAA},
                             {0x55, 0x55, 0x55},
                             {0xFF, 0x55, 0x55},  // colour 9: the glow, red when lit
                             {0x55, 0xFF, 0x55},
                             {0x55, 0xFF, 0xFF},
                             {0xFF, 0x55, 0x55},
                             {0xFF, 0x55, 0xFF},
                             {0xFF, 0xFF, 0x55},
                             {0xFF, 0xFF, 0xFF}}};
  return colours;
}

}  // namespace opening_art
