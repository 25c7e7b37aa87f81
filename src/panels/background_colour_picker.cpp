// PickBackgroundColour: two arrows step palette entry 0 through the
// background colours, shown at once on the whole screen.
#include "assets/image_store.h"
#include "core/game_state.h"
#include "core/screen_layout.h"
#include "gameplay/clock_display.h"
#include "input/mouse_input.h"
#include "input/sound_effects.h"
#include "music/tune_player.h"
#include "panels/colour_chooser.h"
#include "panels/colour_dialog_parts.h"
#include "panels/colour_picker_parts.h"
#include "platform/graph.h"
#include "widgets/bevel.h"

namespace {

struct ArrowButton {
  int x1, y1, x2, y2;                      // the bevel frame
  int innerX1, innerY1, innerX2, innerY2;  // repainted around the moving arrow
  int arrowX, arrowY;
  void (*draw)(int x, int y);
  int step;  // -1 left, +1 right
};

// The inner rectangle holds the arrow in both positions: this one spans x 264 to 304 at rest and
// 265 to 305 pressed, within 264 to 305.
constexpr ArrowButton LeftArrow{259, 217, 310, 268, 264,           222,
                                305, 263, 279, 238, DrawLeftArrow, -1};
constexpr ArrowButton RightArrow{320, 217, 371, 268, 325, 222, 368, 263, 351, 248, DrawRightArrow,
                                 1};

constexpr int ArrowColour = 8;

// Index of `code` in BackgroundColours; 0 (before the first) if it is none.
int BackgroundIndex(int code) {
  for (int n = 1; n <= BackgroundColourCount; ++n) {
    if (BackgroundColours[n] == code) return n;
  }
  return 0;
}

// Wraps round at both ends. Index 0, a colour that is not in the table, steps right to 1 and left
// to the last, so the result is a valid index from there too.
int StepIndex(int n, int step) {
  if (step < 0) return n <= 1 ? BackgroundColourCount : n - 1;
  return n >= BackgroundColourCount ? 1 : n + 1;
}

// The whole inside is painted anew, or the arrow from its former position would remain beside the
// new one.
void RepaintInner(const ArrowButton& a, int offsetPx) {
  BlankRectangle(a.innerX1, a.innerY1, a.innerX2, a.innerY2);
  SetFillStyle(FaceColour);
  Bar(a.innerX1, a.innerY1, a.innerX2, a.innerY2);
  a.draw(a.arrowX + offsetPx, a.arrowY + offsetPx);
}

// Sunken with the arrow one pixel right and down, the press feedback, raised.
void ShowArrowPress(const ArrowButton& a) {
  HidePointer();
  SetWriteMode(CopyPut);
  DrawBevel(Bevel::Raised, a.x1, a.y1, a.x2, a.y2);
  DrawBevel(Bevel::Sunken, a.x1, a.y1, a.x2, a.y2);
  RepaintInner(a, 1);
  PressFeedback();
  DrawBevel(Bevel::Sunken, a.x1, a.y1, a.x2, a.y2);
  DrawBevel(Bevel::Raised, a.x1, a.y1, a.x2, a.y2);
  RepaintInner(a, 0);
  ShowPointer();
}

void ShowBackground() { SetPalette(0, game.backgroundColour); }

}  // namespace

// (x, y) is the corner where the shaft's top edge meets the head: the shaft runs 25 right and 10
// down, the tip lies 15 left and 5 down. From (279, 238) the tip is at (264, 243).
void DrawLeftArrow(int x, int y) {
  SetLineStyle(1);
  SetColor(ArrowColour);
  Line(x, y, x + 25, y);
  Line(x + 25, y, x + 25, y + 10);
  Line(x + 25, y + 10, x, y + 10);
  Line(x, y, x, y - 5);
  Line(x, y + 10, x, y + 15);
  Line(x, y - 5, x - 15, y + 5);
  Line(x, y + 15, x - 15, y + 5);
}

// The left arrow given half a turn, each offset negated: (x, y) is now on the shaft's bottom edge,
// and from (351, 248) the tip is at (366, 243).
void DrawRightArrow(int x, int y) {
  SetLineStyle(1);
  SetColor(ArrowColour);
  Line(x, y, x - 25, y);
  Line(x - 25, y, x - 25, y - 10);
  Line(x - 25, y - 10, x, y - 10);
  Line(x, y, x, y + 5);
  Line(x, y - 10, x, y - 15);
  Line(x, y + 5, x + 15, y - 5);
  Line(x, y - 15, x + 15, y - 5);
}

void PickBackgroundColour() {
  HidePointer();
  // Kept for cancelling, since each arrow click writes game.backgroundColour at once.
  const int16_t colourOnEntry = game.backgroundColour;
  int n = BackgroundIndex(colourOnEntry);
  // Not resumed here: ChooseColours does that when its menu closes.
  if (game.musicOn) PauseMusic();
  SetWriteMode(XorPut);
  OpenPicker("BACKGROUND COLOUR ");
  for (const ArrowButton* a : {&LeftArrow, &RightArrow}) {
    DrawBevel(Bevel::Raised, a->x1, a->y1, a->x2, a->y2);
    a->draw(a->arrowX, a->arrowY);
  }
  SetPointer(402, 241);  // between OK and CANCEL
  ShowPointer();
  ShowClock(Redraw::ValuesOnly);

  DialogLoop loop = ColourDialogLoop();
  bool cancelled = false;
  for (bool answered = false; !answered;) {
    const DialogPass pass = PollColourDialog(loop);
    if (pass.escape) {
      cancelled = true;
      break;
    }
    if (!pass.click) continue;
    for (const ArrowButton* a : {&LeftArrow, &RightArrow}) {
      if (!PointerIn(a->x1, a->y1, a->x2, a->y2)) continue;
      ShowArrowPress(*a);
      n = StepIndex(n, a->step);
      game.backgroundColour = BackgroundColours[n];
      ShowBackground();
    }
    const PickerAnswer answer = TestPickerAnswers(game.backgroundColour, colourOnEntry);
    answered = answer.answered;
    cancelled = cancelled || answer.cancelled;
  }
  // CANCEL and the close box have put the value back in TestPickerAnswers, but Esc has not, and
  // none of them has set the palette entry, so both are done here for all three.
  if (cancelled) {
    game.backgroundColour = colourOnEntry;
    ShowBackground();
  }

  HidePointer();
  ClosePicker();
  ShowPointer();
  SetWriteMode(XorPut);
}
