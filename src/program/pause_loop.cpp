// The pause: PAUSE turns into CONTINUE and the blocks stand still; COLOUR
// opens the colour chooser; a click on a block shows its code.
#include "assets/image_store.h"
#include "core/game_state.h"
#include "gameplay/clock_display.h"
#include "gameplay/code_entry.h"
#include "help/help_menu.h"
#include "input/dialog_poll.h"
#include "input/mouse_input.h"
#include "input/sound_effects.h"
#include "music/tune_player.h"
#include "panels/colour_chooser.h"
#include "panels/panel_click.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "program/play_dialogs.h"
#include "widgets/push_button.h"

void PauseLoop() {
  bool first = true;      // the click that opened the pause is still to be handled
  bool entryPass = true;  // the first pass acts on that click
  bool continueRequested = false;
  // An exit already chosen (the game plays out its wait phase before it
  // leaves) is not taken back by a pause.
  if (game.exitRequested) return;
  ShowPointer();
  // Keys only move the pointer or click while paused: typed letters are
  // dropped.
  DialogLoop loop{PassOrder::PollThenSleep, EscUse::Ignored};
  while (!continueRequested && !game.exitRequested) {
    BeginDialogPass(loop);
    HelpMenuHover();
    const DialogPass pass = FinishDialogPass(loop);
    if (pass.click || entryPass) {
      if (ButtonHit(PauseButtonX, PlayButtonsY)) {
        HidePointer();
        if (first) {
          DrawButton(ButtonLook::Down, PauseButtonX, PlayButtonsY, "PAUSE");
          PressFeedback();
          DrawButton(ButtonLook::Up, PauseButtonX, PlayButtonsY, "CONTINUE");
          first = false;
        } else {
          DrawButton(ButtonLook::Down, PauseButtonX, PlayButtonsY, "CONTINUE");
          PressFeedback();
          DrawButton(ButtonLook::Up, PauseButtonX, PlayButtonsY, "CONTINUE");
          continueRequested = true;
        }
        ShowPointer();
      } else if (ButtonHit(ColourButtonX, PlayButtonsY)) {
        ShowButtonPress(ColourButtonX, PlayButtonsY, "COLOUR");
        ChooseColours();
        if (first) continueRequested = true;  // COLOUR during play: back to play
      } else if (entryPass) {
        // The pointer left both buttons before the click was seen: there
        // is nothing to pause for.
        break;
      } else if (PointerIn(200, 42, 450, 450)) {
        ShowHint();
      } else {
        PanelClick();
        HelpMenuClick();
      }
      if (game.exitRequested) return;
    }
    entryPass = false;
    if (tuneEnded == 1 && game.musicOn) ResumeMusic();
    if (pass.clockDue) ShowClock(Redraw::ValuesOnly);
  }
  HidePointer();
  if (continueRequested && game.hintShown) {
    SetWriteMode(XorPut);
    ClearCodeBox();
    game.code.length = 0;
  }
  BlankRectangle(PauseButtonX, PlayButtonsY - 3, 630, PlayButtonsY + 23);  // both faces
  DrawButton(ButtonLook::Up, PauseButtonX, PlayButtonsY, "PAUSE");
  DrawButton(ButtonLook::Up, ColourButtonX, PlayButtonsY, "COLOUR");
  ShowPointer();
}
