// The READY dialog that opens every run; GO finishes the game screen and
// gives every column its first block.
#include "assets/glyph_files.h"
#include "assets/image_store.h"
#include "core/game_state.h"
#include "core/screen_layout.h"
#include "gameplay/clock_display.h"
#include "gameplay/playfield.h"
#include "input/dialog_poll.h"
#include "input/mouse_input.h"
#include "input/sound_effects.h"
#include "panels/message_dialogs.h"
#include "panels/panel_click.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "program/play_dialogs.h"
#include "widgets/bevel.h"
#include "widgets/message_box.h"
#include "widgets/push_button.h"

namespace {

constexpr int GoX = 289, GoY = 217;
constexpr int CloseX1 = 398, CloseY1 = 158, CloseX2 = 411, CloseY2 = 170;
constexpr int LabelColour = 8;
constexpr int LabelY = 368;

void PressCloseBox() {
  SetWriteMode(CopyPut);
  DrawBevel(Bevel::Raised, CloseX1, CloseY1, CloseX2, CloseY2);
  DrawBevel(Bevel::Sunken, CloseX1, CloseY1, CloseX2, CloseY2);
  PressFeedback();
  DrawBevel(Bevel::Sunken, CloseX1, CloseY1, CloseX2, CloseY2);
  DrawBevel(Bevel::Raised, CloseX1, CloseY1, CloseX2, CloseY2);
}

void DrawLabelGlyph(int entry, int x) {
  uint8_t bitmap[Glyph15Bytes] = {};
  ReadGlyph15(bitmap, LabelGlyphs[entry]);
  DrawGlyph15(x, LabelY, bitmap, LabelColour);
}

// PAUSE and COLOUR with their label glyphs in the two frames above them.
void DrawPlayButtons() {
  DrawButton(ButtonLook::Up, PauseButtonX, PlayButtonsY, "PAUSE");
  DrawButton(ButtonLook::Up, ColourButtonX, PlayButtonsY, "COLOUR");
  for (int i = 1; i <= 3; ++i) DrawLabelGlyph(i, 464 + 21 * i);
  DrawBevel(Bevel::Raised, 478, 360, 548, 389);
  DrawBevel(Bevel::Raised, 558, 360, 628, 389);
  for (int i = 4; i <= 7; ++i) DrawLabelGlyph(i, 562 + 16 * (i - 4));
}

}  // namespace

void ReadyDialog() {
  game.beforeStart = true;
  HidePointer();
  OpenDialogBox("MESSAGE", "READY ?", ReadyBackgroundSlot);
  DrawButton(ButtonLook::Up, GoX, GoY, "GO !");
  ShowPointer();
  SetPointer(325, 227);  // the middle of GO !
  ShowPointer();

  bool goPressed = false;
  DialogLoop loop{PassOrder::SleepThenPoll, EscUse::Ignored};
  while (!goPressed && !game.exitRequested) {
    if (PollDialog(loop).click) {
      PanelClick();
      if (ButtonHit(GoX, GoY)) {
        ShowButtonPress(GoX, GoY, "GO !");
        goPressed = true;
      }
      if (PointerIn(CloseX1, CloseY1, CloseX2, CloseY2)) {
        PressCloseBox();
        AskExitOverReady();
      }
    }
  }
  if (game.exitRequested) {
    // The dialog stays on the screen for the way out; only its saved
    // background is given back.
    ReleaseImage(ScreenSaveGroup, ReadyBackgroundSlot);
    return;
  }

  HidePointer();
  CloseDialogBox(ReadyBackgroundSlot);
  DrawPlayButtons();
  SetPointer(552, 428);
  game.beforeStart = false;
  ResetColumns();
  ShowPointer();
  ShowClock(Redraw::WithFrame);
}
