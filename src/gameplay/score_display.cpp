// The SCORE and CLEAR counters: two framed strips of five seven-segment
// digits drawn with lines, lit segments yellow and unlit ones in face grey.
#include "gameplay/score_display.h"

#include <string>

#include "assets/glyph_files.h"
#include "assets/image_store.h"
#include "core/game_state.h"
#include "core/screen_layout.h"
#include "input/mouse_input.h"
#include "platform/graph.h"
#include "widgets/bevel.h"

namespace {

constexpr int DigitX[6] = {0, 547, 562, 577, 592, 607};  // [1..5], 15 px apart
constexpr int ScoreDigitTop = 38;
constexpr int ClearDigitTop = 78;
constexpr int LitColour = 14;            // yellow
constexpr int UnlitColour = FaceColour;  // so an unlit segment vanishes

struct Point {
  int x, y;
};
struct Outline {
  int count;
  Point points[6];
};
// Segment outlines in a 12x21 cell, in drawing order: top, upper left, upper
// right, middle, lower left, bottom, lower right.
constexpr Outline SegmentOutlines[7] = {
    {4, {{0, 0}, {11, 0}, {9, 2}, {2, 2}}},
    {4, {{0, 1}, {0, 9}, {2, 8}, {2, 3}}},
    {4, {{11, 1}, {11, 9}, {9, 8}, {9, 3}}},
    {6, {{2, 9}, {9, 9}, {11, 10}, {9, 11}, {2, 11}, {0, 10}}},
    {4, {{0, 11}, {0, 19}, {2, 17}, {2, 12}}},
    {4, {{2, 18}, {9, 18}, {11, 20}, {0, 20}}},
    {4, {{11, 11}, {11, 19}, {9, 17}, {9, 12}}},
};

// Segment k of digit d is lit when DigitSegments[d][k] is 1.
constexpr int16_t DigitSegments[10][7] = {
    {1, 1, 1, 0, 1, 1, 1}, {0, 0, 1, 0, 0, 0, 1}, {1, 0, 1, 1, 1, 1, 0}, {1, 0, 1, 1, 0, 1, 1},
    {0, 1, 1, 1, 0, 0, 1}, {1, 1, 0, 1, 0, 1, 1}, {1, 1, 0, 1, 1, 1, 1}, {1, 0, 1, 0, 0, 0, 1},
    {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 0, 1, 1},
};

void ClearDigitStrip(int x1, int y1, int x2, int y2) {
  BlankRectangle(x1, y1, x2, y2);
  SetFillStyle(FaceColour);
  Bar(x1, y1, x2, y2);
}

void DrawCounterFrame(int top) {
  DrawBevel(Bevel::Raised, 478, top, 628, top + 32);
  DrawBevel(Bevel::Sunken, 481, top + 3, 625, top + 29);
  SetFillStyle(FaceColour);
  Bar(482, top + 4, 624, top + 28);
}

void DrawCounter(int32_t value, int top) {
  const std::array<int, 5> digits = CounterDigits(value);
  for (int i = 1; i <= 5; ++i) DrawDigit(DigitX[i], top, LitColour, digits[i - 1]);
}

}  // namespace

std::array<int, 5> CounterDigits(int32_t value) {
  std::string text = IntToText(value);
  // A mechanical counter shows its lowest five digits; the value itself
  // goes on counting.
  if (text.size() > 5) text = text.substr(text.size() - 5);
  while (text.size() < 5) text.insert(text.begin(), '0');
  std::array<int, 5> digits{};
  for (int i = 0; i < 5; ++i) {
    const char ch = text[i];
    digits[i] = (ch >= '0' && ch <= '9') ? ch - '0' : -1;
  }
  return digits;
}

void DrawSegments(int x, int y, int colour, const int16_t segments[7]) {
  SetWriteMode(CopyPut);
  for (int k = 0; k < 7; ++k) {
    SetColor(segments[k] == 1 ? colour : UnlitColour);
    const Outline& outline = SegmentOutlines[k];
    for (int p = 0; p < outline.count; ++p) {
      const Point& from = outline.points[p];
      const Point& to = outline.points[(p + 1) % outline.count];
      Line(x + from.x, y + from.y, x + to.x, y + to.y);
    }
  }
}

void DrawDigit(int x, int y, int colour, int digit) {
  if (digit < 0 || digit > 9) return;
  DrawSegments(x, y, colour, DigitSegments[digit]);
}

void ShowScore(Redraw redraw) {
  HidePointer();
  ClearDigitStrip(545, 36, 624, 60);
  ClearDigitStrip(545, 76, 624, 100);
  SetLineStyle(1);
  if (redraw == Redraw::WithFrame) {
    SetWriteMode(CopyPut);
    DrawCounterFrame(32);
    DrawCounterFrame(72);
    SetColor(1);
    SetTextStyle();
    SetUserCharSize(1, 2, 3, 5);
    OutTextXY(487, 46, "SCORE :");
    OutTextXY(487, 85, "CLEAR :");
  }
  DrawCounter(game.score, ScoreDigitTop);
  DrawCounter(game.cleared, ClearDigitTop);
  // Callers rely on the fill style being solid face grey afterwards.
  SetFillStyle(FaceColour);
  ShowPointer();
}
