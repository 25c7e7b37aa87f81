// PickTextColour: the TEXT COLOUR picker and its swatches.
#include "assets/image_store.h"
#include "core/game_state.h"
#include "core/screen_layout.h"
#include "gameplay/clock_display.h"
#include "input/mouse_input.h"
#include "music/tune_player.h"
#include "panels/colour_chooser.h"
#include "panels/colour_dialog_parts.h"
#include "panels/colour_picker_parts.h"
#include "platform/graph.h"
#include "widgets/bevel.h"

namespace {

// The swatch area as drawn with nothing selected is kept in SwatchAreaSlot.
constexpr int SwatchAreaX1 = 252, SwatchAreaY1 = 208, SwatchAreaX2 = 378, SwatchAreaY2 = 277;
constexpr int RandomColour = 15;

// Which swatch shows selected: [1..15], at most one set.
bool SwatchSelected[RandomColour + 1] = {};

// Swatch c's square (17 x 17, 21 px apart; 1-6 on the top row, 9-14 below)
// or the wide RANDOM swatch; false for colours that have none.
bool SwatchFor(int c, SwatchRectangle& r) {
  if (c >= 1 && c <= 6) {
    r = {255 + 21 * (c - 1), 210, 271 + 21 * (c - 1), 226};
  } else if (c >= 9 && c <= 14) {
    r = {255 + 21 * (c - 9), 235, 271 + 21 * (c - 9), 251};
  } else if (c == RandomColour) {
    r = {285, 257, 347, 275};
  } else {
    return false;
  }
  return true;
}

void DrawSwatches() {
  SwatchRectangle r{};
  for (int c = 1; c < RandomColour; ++c) {
    if (!SwatchFor(c, r)) continue;
    SetFillStyle(c);
    Bar(r.x1, r.y1, r.x2, r.y2);
    DrawBevel(Bevel::Raised, r.x1, r.y1, r.x2, r.y2);
  }
  SwatchFor(RandomColour, r);
  DrawBevel(Bevel::Raised, r.x1, r.y1, r.x2, r.y2);  // grey face: no fill
  // RANDOM, a letter in each of six colours.
  constexpr struct {
    const char* letter;
    int colour, x;
  } Letters[] = {{"R", 9, 288},  {"A", 10, 298}, {"N", 14, 308},
                 {"D", 11, 318}, {"O", 12, 328}, {"M", 13, 338}};
  for (const auto& l : Letters) {
    SetColor(l.colour);
    OutTextXY(l.x, 263, l.letter);
  }
}

}  // namespace

void TrySwatch(bool force, int c) {
  SwatchRectangle r{};
  if (!SwatchFor(c, r)) return;
  if (force || (PointerIn(r.x1, r.y1, r.x2, r.y2) && !SwatchSelected[c])) SelectSwatch(c, r);
}

void SelectSwatch(int c, const SwatchRectangle& r) {
  HidePointer();
  game.textColour = static_cast<int16_t>(c);
  // The clean swatch area takes away the previous selection.
  BlankRectangle(SwatchAreaX1, SwatchAreaY1, SwatchAreaX2, SwatchAreaY2);
  PutImageXor(SwatchAreaX1, SwatchAreaY1, ScreenSaveGroup, SwatchAreaSlot);
  for (bool& selected : SwatchSelected) selected = false;
  SwatchSelected[c] = true;
  SetWriteMode(CopyPut);
  DrawBevel(Bevel::Sunken, r.x1, r.y1, r.x2, r.y2);  // sunken: the selected look
  ShowPointer();
}

void PickTextColour() {
  HidePointer();
  const int16_t colourOnEntry = game.textColour;
  for (bool& selected : SwatchSelected) selected = false;
  if (game.musicOn) PauseMusic();
  SetWriteMode(XorPut);
  OpenPicker("TEXT COLOUR");
  DrawSwatches();
  SaveImage(SwatchAreaX1, SwatchAreaY1, SwatchAreaX2, SwatchAreaY2, ScreenSaveGroup,
            SwatchAreaSlot);
  SetPointer(402, 241);  // between OK and CANCEL
  ShowPointer();
  TrySwatch(true, colourOnEntry);  // a colour without a swatch shows none
  ShowClock(Redraw::ValuesOnly);

  DialogLoop loop = ColourDialogLoop();
  bool answered = false;
  while (!answered) {
    const DialogPass pass = PollColourDialog(loop);
    if (pass.escape) {
      game.textColour = colourOnEntry;
      break;
    }
    if (!pass.click) continue;
    for (int c = 1; c <= RandomColour; ++c) TrySwatch(false, c);
    answered = TestPickerAnswers(game.textColour, colourOnEntry).answered;
  }

  HidePointer();
  ClosePicker();
  ReleaseImage(ScreenSaveGroup, SwatchAreaSlot);
  ShowPointer();
  SetWriteMode(XorPut);
}
