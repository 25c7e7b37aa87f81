// The title picture, "backgd.pic": an evening-blue sky that clears towards
// the horizon, the game's name in big bevelled letters, a few of the game's
// blocks falling past it, and green hills. The band the plane flies
// through (y 240..356) is plain sky, so the plane's own sky matches it.
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "datagen/opening_art.h"
#include "datagen/opening_pictures.h"
#include "platform/graph.h"

namespace opening_art {

namespace {

using namespace title;

constexpr int TitleScale = 10;  // "GLYFALL": 8x8 letters, 10 px a dot
constexpr int TitleTopY = 34;
constexpr int TitleDepthPx = 7;  // the letters' dark side
constexpr int HorizonY = 392;

// A few blocks falling past the name: x, y and the glyph to draw.
struct FallingBlock {
  int x, y, glyph, colour;
};
constexpr FallingBlock Blocks[] = {
    {36, 150, 364, Red},     {112, 196, 1200, Navy}, {206, 142, 88, Green},
    {408, 186, 2301, Brown}, {500, 138, 640, Navy},  {574, 198, 1501, DarkGreen},
};

// The game's 24x24 glyph n from "font.24", if the glyph files were made.
bool ReadGlyph24(const DataGenContext& context, int n, std::array<uint8_t, 72>& bitmap) {
  std::ifstream font(std::filesystem::path(context.outputDir) / "font.24", std::ios::binary);
  font.seekg(static_cast<std::streamoff>(n) * 72);
  font.read(reinterpret_cast<char*>(bitmap.data()), 72);
  return static_cast<bool>(font);
}

void DrawSky() {
  DitherBlend(0, 0, 639, 120, Navy, LightBlue);
  DitherBlend(0, 121, 639, FlightTopY - 1, LightBlue, Sky);
  SetFillStyle(Sky);
  Bar(0, FlightTopY, 639, FlightBottomY);
  DitherBlend(0, FlightBottomY + 1, 639, HorizonY, Sky, PaleSky);
}

void DrawCloud(int cx, int cy, int width) {
  const double w = width;
  FillEllipse(cx, cy + 4, w / 2, 7, LightGrey);
  FillEllipse(cx - w / 5, cy, w / 4, 9, White);
  FillEllipse(cx + w / 6, cy - 3, w / 4, 11, White);
  FillEllipse(cx, cy + 2, w / 2 - 4, 6, White);
}

void DrawBlock(const DataGenContext& context, const FallingBlock& block) {
  // Speed lines above it, then the game's grey block with its glyph.
  for (int i = 0; i < 3; ++i) {
    const int x = block.x + 6 + i * 7;
    SetColor(White);
    Line(x, block.y - 18 + i * 4, x, block.y - 4);
  }
  SetFillStyle(LightGrey);
  Bar(block.x, block.y, block.x + 26, block.y + 26);
  for (int ring = 0; ring < 2; ++ring) {
    SetColor(White);
    Line(block.x + ring, block.y + ring, block.x + 26 - ring, block.y + ring);
    Line(block.x + ring, block.y + ring, block.x + ring, block.y + 26 - ring);
    SetColor(DarkGrey);
    Line(block.x + 26 - ring, block.y + 26 - ring, block.x + ring + 1, block.y + 26 - ring);
    Line(block.x + 26 - ring, block.y + 26 - ring, block.x + 26 - ring, block.y + ring + 1);
  }
  std::array<uint8_t, 72> glyph{};
  if (!ReadGlyph24(context, block.glyph, glyph)) {
    // Without the glyph files, a letter of the name stands in.
    const char letter[2] = {"GLYFAL"[&block - Blocks], 0};
    Letters(block.x + 6, block.y + 6, letter, block.colour, 2);
    return;
  }
  {
    for (int row = 0; row < 24; ++row) {
      for (int col = 0; col < 24; ++col) {
        if (glyph[row * 3 + col / 8] & (0x80 >> (col % 8))) {
          PutPixel(block.x + 2 + col, block.y + 2 + row, block.colour);
        }
      }
    }
  }
}

void DrawName() {
  const std::string_view name = "GLYFALL";
  const int width = LetterWidth(name, TitleScale) - TitleScale;
  const int x = 320 - width / 2;
  // Shadow on the sky, dark side, then the face: yellow, orange below.
  Letters(x + TitleDepthPx + 5, TitleTopY + TitleDepthPx + 6, name, Navy, TitleScale);
  for (int d = TitleDepthPx; d >= 1; --d) {
    Letters(x + d, TitleTopY + d, name, d > TitleDepthPx / 2 ? Brown : Red, TitleScale);
  }
  Letters(x, TitleTopY, name, Yellow, TitleScale);
  for (int y = TitleTopY + 4 * TitleScale; y < TitleTopY + 8 * TitleScale; ++y) {
    for (int px = x; px < x + width; ++px) {
      if (GetPixel(px, y) == Yellow && (px + y) % 2 == 0) PutPixel(px, y, Orange);
      if (GetPixel(px, y) == Yellow && y >= TitleTopY + 5 * TitleScale) PutPixel(px, y, Orange);
    }
  }
  // A white glint along the top edge of every dot row that starts a stroke.
  for (int y = TitleTopY; y < TitleTopY + 8 * TitleScale; ++y) {
    for (int px = x; px < x + width; ++px) {
      const int above = GetPixel(px, y - 1);
      if (GetPixel(px, y) == Yellow && above != Yellow && above != White) {
        PutPixel(px, y, White);
        PutPixel(px, y + 1, White);
      }
      if (GetPixel(px, y) == Yellow && GetPixel(px - 1, y) != Yellow &&
          GetPixel(px - 1, y) != White) {
        PutPixel(px, y, White);
      }
    }
  }
}

void DrawHills() {
  // Far hills dark, near hills bright, and a road of fields between.
  std::vector<Point> far = {{0, 480}, {0, 404}};
  for (int x = 0; x <= 640; x += 8) {
    far.emplace_back(x, HorizonY + 4 + 10 * std::sin(x / 70.0) + 6 * std::sin(x / 23.0 + 1));
  }
  far.emplace_back(640, 480);
  FillPolygon(far, DarkGreen);
  std::vector<Point> near = {{0, 480}, {0, 430}};
  for (int x = 0; x <= 640; x += 8) {
    near.emplace_back(x, 428 + 12 * std::sin(x / 95.0 + 2) + 5 * std::sin(x / 31.0));
  }
  near.emplace_back(640, 480);
  FillPolygon(near, Green);
  DitherBlend(0, 450, 639, 478, Green, LightGreen);
}

}  // namespace

void DrawTitlePicture(const DataGenContext& context) {
  ClearDevice();
  DrawSky();
  DrawCloud(96, 128, 90);
  DrawCloud(330, 214, 120);
  DrawCloud(560, 112, 80);
  DrawCloud(180, 378, 110);
  DrawCloud(480, 372, 140);
  DrawName();
  for (const FallingBlock& block : Blocks) DrawBlock(context, block);
  DrawHills();
  // The game's line, on the near hills.
  LettersCentred(455, "TYPE THE CODE  -  CATCH THE GLYPH", DarkGreen, 1, 1);
  LettersCentred(454, "TYPE THE CODE  -  CATCH THE GLYPH", White, 1, 1);
}

PictureColours TitleColours() {
  PictureColours colours = {{{0x00, 0x00, 0x00},
                             {0x00, 0x00, 0xAA},    // navy
                             {0x00, 0xAA, 0x00},    // green
                             {0x00, 0x55, 0x00},    // dark green
                             {0xAA, 0x00, 0x00},    // red
                             {0x55, 0xAA, 0xFF},    // sky
                             {0xAA, 0x55, 0x00},    // brown
                             {0x55, 0x55, 0x55},    // dark grey (the opening's code 56)
                             {0xAA, 0xAA, 0xAA},    // light grey
                             {0x55, 0x55, 0xFF},    // light blue
                             {0x55, 0xFF, 0x55},    // light green
                             {0xAA, 0xFF, 0xFF},    // pale sky
                             {0xFF, 0x55, 0x55},    // light red
                             {0xFF, 0xAA, 0x00},    // orange
                             {0xFF, 0xFF, 0x55},    // yellow
                             {0xFF, 0xFF, 0xFF}}};  // white
  return colours;
}

}  // namespace opening_art
