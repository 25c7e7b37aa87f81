// GAME OVER with NEW and EXIT, and the new game NEW starts: the old stacks
// explode row by row before every column gets its first block again.
#include "assets/image_store.h"
#include "core/game_state.h"
#include "core/play_tables.h"
#include "core/screen_layout.h"
#include "gameplay/counter_rules.h"
#include "gameplay/message_strip.h"
#include "gameplay/play_dialogs.h"
#include "gameplay/playfield.h"
#include "gameplay/program.h"
#include "gameplay/score_display.h"
#include "gameplay/tick_length.h"
#include "input/dialog_poll.h"
#include "input/mouse_input.h"
#include "input/widgets.h"
#include "music/tune_player.h"
#include "panels/message_dialogs.h"
#include "panels/settings_panel.h"
#include "panels/settings_panel_texts.h"
#include "platform/crt.h"
#include "platform/graph.h"

namespace {

constexpr int NewX = 245, ExitX = 335, ButtonY = 217;
constexpr int SweepPasses = 15;  // one more than a full column, so every stack empties

}  // namespace

void GameOverDialog() {
  HidePointer();
  if (game.musicOn) {
    StopTune();
    UnhookTimer();
  }
  SetWriteMode(XorPut);
  SaveImage(DialogBox.x1, DialogBox.y1, DialogBox.x2, DialogBox.y2, ScreenSaveGroup,
            DialogBackgroundSlot);
  BlankRectangle(DialogBox.x1, DialogBox.y1, DialogBox.x2, DialogBox.y2);
  DrawMessageBox(DialogBox.x1, DialogBox.y1, "MESSAGE", "GAME OVER !");
  DrawButton(1, NewX, ButtonY, "NEW");
  DrawButton(1, ExitX, ButtonY, "EXIT");
  ShowPointer();

  bool newGameDone = false;
  DialogLoop loop{PassOrder::SleepThenPoll, EscUse::Ignored};
  while (!newGameDone && !game.exitRequested) {
    if (PollDialog(loop).click) {
      if (ButtonHit(NewX, ButtonY)) {
        HidePointer();
        ShowButtonPress(NewX, ButtonY, "NEW");
        NewGame();
        newGameDone = true;
      } else if (ButtonHit(ExitX, ButtonY)) {
        game.exitRequested = true;
        ShowButtonPress(ExitX, ButtonY, "EXIT");
        // The box stays up until the program ends; its background is done.
        ReleaseImage(ScreenSaveGroup, DialogBackgroundSlot);
      }
    }
  }
  if (game.musicOn && !game.beforeStart) ResumeMusic();
  ShowPointer();
}

void NewGame() {
  HidePointer();
  game.gameOver = false;
  BlankRectangle(DialogBox.x1, DialogBox.y1, DialogBox.x2, DialogBox.y2);
  PutImageXor(DialogBox.x1, DialogBox.y1, ScreenSaveGroup, DialogBackgroundSlot);
  ReleaseImage(ScreenSaveGroup, DialogBackgroundSlot);
  ReleaseBlockPictures();
  const bool freePlay = game.gameMode == FreePlay;
  if (freePlay) {
    game.score = 0;
    game.cleared = 0;
  }
  ShowScore(1);

  // The stacks go down one row per pass, all columns in turn; a column's
  // row count includes its falling or waiting block.
  for (int pass = 0; pass < SweepPasses; ++pass) {
    for (int c = 1; c <= ColumnCount; ++c) {
      Column& column = game.columns[c];
      if (column.blockCount < 1) continue;
      ExplodeBlock(ColumnX[c], RestingY(column.blockCount));
      column.blockCount--;
      if (freePlay) {
        game.score += SweepPoints;
        game.cleared += 1;
        ShowScore(1);
      }
    }
  }
  ResetColumns();

  if (freePlay) {
    // SPEED goes back to SLOW, drawn the way a SPEED click draws it; a new
    // block still waits as long as it did.
    DrawSpeedWidget(PanelX, SpeedWidgetY, game.speed);
    game.speed = SlowSpeed;
    DrawSpeedWidget(PanelX, SpeedWidgetY, SlowSpeed);
    game.tickLength = TickLengthAt(SlowSpeed);
  }
  game.score = 0;
  game.cleared = 0;
  ShowScore(1);
  ShowReadyToStart();
  ShowPointer();
}
