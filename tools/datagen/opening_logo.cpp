// The maker's logo, "kvt.pic": three bevelled letters K V T in a dark
// frame. Their faces and the word PRESENTS are colour 9, which the opening
// keeps black and then fades in and out in red; the grey edges show from
// the start, so the letters first appear as empty outlines.
#include <cstdint>
#include <vector>

#include "datagen/opening_art.h"
#include "datagen/opening_pictures.h"
#include "platform/graph.h"

namespace opening_art {

namespace {

using namespace logo;

constexpr int LetterTopY = 118;  // the letters are 140 tall
constexpr int DepthPx = 9;       // how far the letters stand out

// The letters, each in a 124 x 140 box.
const std::vector<Point> LetterK[] = {
    {{0, 0}, {32, 0}, {32, 140}, {0, 140}},
    {{32, 58}, {86, 0}, {126, 0}, {32, 102}},
    {{56, 66}, {126, 140}, {86, 140}, {36, 86}},
};
const std::vector<Point> LetterV[] = {
    {{0, 0}, {34, 0}, {62, 98}, {90, 0}, {124, 0}, {80, 140}, {44, 140}},
};
const std::vector<Point> LetterT[] = {
    {{0, 0}, {124, 0}, {124, 32}, {78, 32}, {78, 140}, {46, 140}, {46, 32}, {0, 32}},
};

struct Letter {
  const std::vector<Point>* parts;
  int count;
  int x;
};
constexpr int LetterXs[] = {112, 262, 412};

Letter Letters3(int i) {
  switch (i) {
    case 0:
      return {LetterK, 3, LetterXs[0]};
    case 1:
      return {LetterV, 1, LetterXs[1]};
    default:
      return {LetterT, 1, LetterXs[2]};
  }
}

void DrawLetters() {
  // The sides first: the face pushed back step by step, dark grey, with a
  // lighter rim where the last step ends.
  for (int i = 0; i < 3; ++i) {
    const Letter letter = Letters3(i);
    for (int d = DepthPx; d >= 1; --d) {
      for (int p = 0; p < letter.count; ++p) {
        FillPolygon(letter.parts[p], d == DepthPx ? Grey : DarkGrey, letter.x + d, LetterTopY + d);
      }
    }
  }
  for (int i = 0; i < 3; ++i) {
    const Letter letter = Letters3(i);
    for (int p = 0; p < letter.count; ++p) FillPolygon(letter.parts[p], Glow, letter.x, LetterTopY);
  }
  // The faces' edge in grey, so their shape shows while colour 9 is dark:
  // every face pixel next to one that is not a face.
  constexpr int Left = 100, Right = 550, Bottom = LetterTopY + 140 + DepthPx;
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
  LettersCentred(306, "S O F T W A R E", Grey, 3);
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
