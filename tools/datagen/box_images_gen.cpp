// The title bar, the About box with its two pictures, and the farewell
// picture: composed with the game's drawing operations in the look of the
// game screen and saved as image files.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "datagen/compose.h"
#include "datagen/datagen.h"
#include "datagen/glyph_source.h"
#include "platform/graph.h"

namespace {

constexpr const char* GameName = "GLYFALL";
constexpr const char* VersionText = "VERSION 1.0";

int Glyph(char32_t codePoint) {
  const int n = GlyphNumberOf(codePoint);
  return n < 0 ? 0 : n;
}

bool Save(const DataGenContext& context, const char* name, int x1, int y1, int x2, int y2) {
  const auto image = CaptureImage(x1, y1, x2, y2);
  if (image.empty()) {
    std::fprintf(stderr, "glyfall_datagen: %s is too large for an image\n", name);
    return false;
  }
  return WriteOutputFile(context, name, image);
}

// --- titlebar.blk: 640x21 at (0, 0) ---------------------------------------

// The new-game icon: a small playfield with a stack of blocks and one
// falling, on a raised face at the left end of the bar.
void DrawNewGameIcon() {
  DrawRaisedFace(0, 0, 20, 20);
  DrawSunkenPanel(3, 3, 17, 17, Dark);
  const struct {
    int x, y, colour;
  } blocks[] = {{4, 12, 12}, {8, 12, 10}, {12, 12, 9}, {4, 8, 14}, {8, 4, 11}};
  for (const auto& b : blocks) {
    SetFillStyle(b.colour);
    Bar(b.x, b.y, b.x + 3, b.y + 3);
    PutPixel(b.x, b.y, Light);
  }
}

// The About icon: a blue "i" in a round white sign, picture (600, 3)-(616, 17)
// on the face (598, 0)-(618, 20). The press look moves the picture, so its
// ground is the face colour.
void DrawAboutIcon() {
  DrawRaisedFace(598, 0, 618, 20);
  constexpr int cx = 608, cy = 10;  // the sign's middle, inside the picture
  for (int y = 3; y <= 17; ++y) {
    for (int x = 600; x <= 616; ++x) {
      const int dx = x - cx, dy = y - cy;
      const int d2 = dx * dx + dy * dy;
      if (d2 <= 49) PutPixel(x, y, d2 >= 37 ? TitleBlue : Light);
    }
  }
  SetFillStyle(TitleBlue);
  Bar(607, 5, 609, 6);   // the dot
  Bar(607, 8, 609, 14);  // the stem
  Bar(606, 8, 606, 8);   // its serifs
  Bar(606, 14, 610, 14);
}

// The exit icon in its up look, exactly as the press redraws it.
void DrawExitIcon() {
  SetWriteMode(CopyPut);
  SetFillStyle(Face);
  Bar(619, 0, 639, 20);
  DrawEdge(2, 619, 0, 639, 20);
  SetColor(Dark);
  SetLineStyle(3);
  Line(625, 6, 633, 14);
  Line(633, 6, 625, 14);
  SetLineStyle(1);
}

bool MakeTitleBar(const DataGenContext& context) {
  ClearDevice();
  SetFillStyle(TitleBlue);
  Bar(0, 0, 639, 20);
  DrawNewGameIcon();
  DrawAboutIcon();
  DrawExitIcon();
  const std::string caption = std::string(GameName) + "  -  TYPING PRACTICE WITH FALLING GLYPHS";
  DrawTextCentred(0, 639, 7, caption, Light);
  // two glyphs beside the caption: "typing" = hitting "characters"
  const int captionLeft = (640 - static_cast<int>(caption.size()) * 8) / 2;
  DrawGlyph15At(captionLeft - 44, 3, Glyph(U'打'), 14);
  DrawGlyph15At(captionLeft - 26, 3, Glyph(U'字'), 14);
  const int captionRight = captionLeft + static_cast<int>(caption.size()) * 8;
  DrawGlyph15At(captionRight + 10, 3, Glyph(U'落'), 14);
  DrawGlyph15At(captionRight + 28, 3, Glyph(U'字'), 14);
  return Save(context, "titlebar.blk", 0, 0, 639, 20);
}

// --- about.blk at (198, 180), 265x192, and its pictures -------------------

constexpr int AboutX = 198, AboutY = 180, AboutRight = 462, AboutBottom = 371;
// The picture area the box wipes line by line (down to y = 329, just above
// the OK button at y = 330), and the frame inside it that every picture
// carries, so the changes look alike. The frame stops short of the OK
// button; the rows between stay face grey, as the wipe leaves them.
constexpr int PictureX1 = 348, PictureY1 = 222, PictureX2 = 457, PictureY2 = 329;
constexpr int OkGapPx = 4;
constexpr int FrameY2 = PictureY2 - OkGapPx;

void DrawPictureFrame(int fillColour) {
  DrawSunkenPanel(PictureX1, PictureY1, PictureX2, FrameY2, fillColour);
}

// A line of the 8x8 font centred between x1 and x2 with narrow word spaces,
// so that a 13-character line keeps clear of a picture's frame.
void DrawWordsCentred(int x1, int x2, int y, std::string_view text, int colour) {
  constexpr int WordSpacePx = 4;  // half a character: the letters' own gap is 1 px
  std::vector<std::string_view> words;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find(' ', start), text.size());
    words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  int width = WordSpacePx * (static_cast<int>(words.size()) - 1);
  for (std::string_view word : words) width += TextWidth(word);
  int x = x1 + (x2 - x1 + 1 - width) / 2;
  for (std::string_view word : words) {
    DrawText(x, y, word, colour);
    x += TextWidth(word) + WordSpacePx;
  }
}

// The first picture: a glimpse of the game, blocks falling into the field.
void DrawGamePicture() {
  DrawPictureFrame(Dark);
  constexpr int BlockPx = 27;  // four columns of the game's blocks fill the inside
  const struct {
    int column, y;
    char32_t glyph;
    int colour;
  } blocks[] = {{0, 298, U'字', 14}, {1, 298, U'中', 10}, {2, 298, U'文', 11}, {3, 298, U'打', 12},
                {0, 271, U'快', 13}, {2, 271, U'樂', 9},  {1, 240, U'學', 14}, {3, 225, U'新', 10}};
  for (const auto& b : blocks) {
    DrawGlyphBlock(PictureX1 + 1 + BlockPx * b.column, b.y, Glyph(b.glyph), b.colour);
  }
}

bool MakeAboutBox(const DataGenContext& context) {
  ClearDevice();
  DrawWindow(AboutX, AboutY, AboutRight, AboutBottom, "ABOUT GLYFALL", true);
  // the left column: name, version, what the game is and holds
  constexpr int left = AboutX + 8, right = 343;
  const int nameWidth = TextWidthScaled(GameName, 2);
  const int nameX = left + (right - left + 1 - nameWidth) / 2;
  DrawTextScaled(nameX + 1, 216, GameName, Dark, 2);
  DrawTextScaled(nameX, 215, GameName, TitleBlue, 2);
  DrawTextCentred(left, right, 236, VersionText, Dark);
  const char32_t glyphs[] = {U'打', U'字', U'遊', U'戲'};
  const int colours[] = {12, 10, 9, 13};
  for (int i = 0; i < 4; ++i) DrawGlyphBlock(left + 9 + 31 * i, 250, Glyph(glyphs[i]), colours[i]);
  const char* lines[] = {"A TYPING GAME",   "OF FALLING GLYPHS", "",
                         "(C) THE GLYFALL", "DEVELOPERS",        "",
                         "TYPE THE CODES",  "OF 5400 GLYPHS"};
  int y = 286;
  for (const char* line : lines) {
    DrawTextCentred(left, right, y, line, line[0] == '(' ? TitleBlue : Dark);
    y += 10;
  }
  DrawGamePicture();
  return Save(context, "about.blk", AboutX, AboutY, AboutRight, AboutBottom);
}

// kvt.blk at (346, 221): the makers' logo, the picture area's frame at
// its place; the two columns left of the frame and the row above it stay
// grey like the face.
bool MakeLogo(const DataGenContext& context) {
  ClearDevice();
  SetFillStyle(Face);
  Bar(346, 221, PictureX2, PictureY2);
  DrawPictureFrame(TitleBlue);
  // a big glyph block: "character"
  DrawThickRaisedFace(372, 228, 433, 289, 2);
  DrawGlyph24Scaled(379 + 1, 235 + 1, Glyph(U'字'), Dark, 2);
  DrawGlyph24Scaled(379, 235, Glyph(U'字'), 12, 2);
  DrawTextCentred(PictureX1, PictureX2, 298, GameName, 14);
  DrawTextCentred(PictureX1, PictureX2, 310, "WORKS", Light);
  return Save(context, "kvt.blk", 346, 221, PictureX2, PictureY2);
}

// author.blk at (348, 221): the credits card. Each credit is its role in
// blue over the names in black, with a gap between the credits.
bool MakeAuthorCard(const DataGenContext& context) {
  ClearDevice();
  SetFillStyle(Face);
  Bar(348, 221, PictureX2, PictureY2);
  DrawPictureFrame(Light);
  DrawTextCentred(PictureX1, PictureX2, 227, "AUTHORS", TitleBlue);
  SetColor(TitleBlue);
  Line(PictureX1 + 20, 237, PictureX2 - 20, 237);
  const struct {
    const char* role;
    const char* names[2];
  } credits[] = {{"GAME AND CODE", {"THE GLYFALL", "DEVELOPERS"}},
                 {"GLYPHS FROM", {"TAIPEI FONTS,", "NOTO SANS CJK"}}};
  constexpr int LinePx = 11, CreditGapPx = 6;
  int y = 244;
  for (const auto& credit : credits) {
    DrawWordsCentred(PictureX1, PictureX2, y, credit.role, TitleBlue);
    for (const char* name : credit.names) {
      y += LinePx;
      DrawWordsCentred(PictureX1, PictureX2, y, name, Dark);
    }
    y += LinePx + CreditGapPx;
  }
  return Save(context, "author.blk", 348, 221, PictureX2, PictureY2);
}

// --- exit.blk at (112, 112), 416x256: the farewell picture ----------------

constexpr int ExitX = 112, ExitY = 112, ExitRight = 527, ExitBottom = 367;

bool MakeFarewell(const DataGenContext& context) {
  ClearDevice();
  DrawWindow(ExitX, ExitY, ExitRight, ExitBottom, "GOOD BYE", false);
  DrawSunkenPanel(ExitX + 12, ExitY + 34, ExitRight - 12, ExitBottom - 40, TitleBlue);
  // "good bye" in two large glyph blocks
  const char32_t glyphs[] = {U'再', U'見'};
  for (int i = 0; i < 2; ++i) {
    const int bx = 320 - 64 + 70 * i, by = ExitY + 48;
    DrawThickRaisedFace(bx, by, bx + 57, by + 57, 2);
    DrawGlyph24Scaled(bx + 5 + 1, by + 5 + 1, Glyph(glyphs[i]), Dark, 2);
    DrawGlyph24Scaled(bx + 5, by + 5, Glyph(glyphs[i]), i == 0 ? 12 : 10, 2);
  }
  DrawTextCentred(ExitX, ExitRight, ExitY + 112, "zai jian", 11);
  const char* thanks = "THANK YOU";
  DrawTextScaled(320 - TextWidthScaled(thanks, 3) / 2 + 2, ExitY + 132, thanks, Dark, 3);
  DrawTextScaled(320 - TextWidthScaled(thanks, 3) / 2, ExitY + 130, thanks, 14, 3);
  const char* playing = "FOR PLAYING GLYFALL";
  DrawTextScaled(320 - TextWidthScaled(playing, 2) / 2, ExitY + 162, playing, Light, 2);
  DrawTextCentred(ExitX, ExitRight, ExitBottom - 24, "PRESS ANY KEY", Dark);
  return Save(context, "exit.blk", ExitX, ExitY, ExitRight, ExitBottom);
}

}  // namespace

bool GenerateBoxImages(const DataGenContext& context) {
  if (!LoadGlyphSources(context) || !PrepareScreen()) return false;
  const bool ok = MakeTitleBar(context) && MakeAboutBox(context) && MakeLogo(context) &&
                  MakeAuthorCard(context) && MakeFarewell(context);
  ClearDevice();
  return ok;
}
