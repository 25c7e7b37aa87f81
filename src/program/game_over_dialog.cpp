// GAME OVER with NEW and EXIT.
#include "assets/image_store.h"
#include "core/game_state.h"
#include "core/screen_layout.h"
#include "gameplay/new_game.h"
#include "input/dialog_poll.h"
#include "input/mouse_input.h"
#include "music/tune_player.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "program/play_dialogs.h"
#include "record/practice_record.h"
#include "widgets/message_box.h"
#include "widgets/push_button.h"

namespace {

constexpr int NewX = 245, ExitX = 335, ButtonY = 217;

}  // namespace

// MainLoop calls this when a tick leaves game.gameOver set; after NEW it carries on with its next
// pass.
void GameOverDialog() {
  RecordGameEnded(GameEnd::GameOver);
  HidePointer();
  // The tune stays silent while the box waits; ResumeMusic below brings it back.
  if (game.musicOn) {
    StopTune();
    UnhookTimer();
  }
  OpenDialogBox("MESSAGE", "GAME OVER !", DialogBackgroundSlot);
  DrawButton(ButtonLook::Up, NewX, ButtonY, "NEW");
  DrawButton(ButtonLook::Up, ExitX, ButtonY, "EXIT");
  ShowPointer();

  bool newGameDone = false;
  DialogLoop loop{PassOrder::SleepThenPoll, EscUse::Ignored};
  // An exit chosen before the game ended skips this loop: the box is drawn but waits for no click.
  while (!newGameDone && !game.exitRequested) {
    if (PollDialog(loop).click) {
      if (ButtonHit(NewX, ButtonY)) {
        HidePointer();
        ShowButtonPress(NewX, ButtonY, "NEW");
        NewGame();
        newGameDone = true;
      } else if (ButtonHit(ExitX, ButtonY)) {
        // The flag ends this loop and then MainLoop's, after which RunProgram shows the farewell
        // picture.
        game.exitRequested = true;
        ShowButtonPress(ExitX, ButtonY, "EXIT");
        // The box stays up until the program ends; its background is done.
        ReleaseImage(ScreenSaveGroup, DialogBackgroundSlot);
      }
    }
  }
  // Reached after EXIT as well as NEW; while game.beforeStart is set the music is not resumed.
  if (game.musicOn && !game.beforeStart) ResumeMusic();
  ShowPointer();
}
