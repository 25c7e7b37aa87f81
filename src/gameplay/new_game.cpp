// A new game: the playfield cleared (with explosions after GAME OVER, at once
// from the title bar), the counters back to 0 and every column given its
// first block, which the main loop then reveals.
#include "gameplay/new_game.h"

#include "assets/image_store.h"
#include "core/game_state.h"
#include "core/play_tables.h"
#include "core/screen_layout.h"
#include "gameplay/message_strip.h"
#include "gameplay/playfield.h"
#include "gameplay/score_display.h"
#include "input/mouse_input.h"
#include "platform/graph.h"
#include "record/practice_record.h"
#include "rules/counter_rules.h"
#include "rules/tick_length.h"
#include "widgets/message_box.h"
#include "widgets/settings_widget_texts.h"
#include "widgets/settings_widgets.h"

namespace {

constexpr int SweepPasses = 15;  // one more than a full column, so every stack empties

}  // namespace

void NewGame() {
  HidePointer();
  game.gameOver = false;
  CloseDialogBox(DialogBackgroundSlot);
  ReleaseBlockPictures();
  const bool freePlay = game.gameMode == FreePlay;
  if (freePlay) {
    game.score = 0;
    game.cleared = 0;
  }
  ShowScore(Redraw::ValuesOnly);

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
        ShowScore(Redraw::ValuesOnly);
      }
    }
  }
  // SPEED goes back to SLOW, drawn the way a SPEED click draws it; a new
  // block still waits as long as it did. Before the first blocks, so the
  // new game begins (and is recorded) at SLOW.
  if (freePlay) {
    DrawSpeedWidget(PanelX, SpeedWidgetY, game.speed);
    game.speed = SlowSpeed;
    DrawSpeedWidget(PanelX, SpeedWidgetY, SlowSpeed);
    game.tickLength = TickLengthAt(SlowSpeed);
  }
  ResetColumns();
  game.score = 0;
  game.cleared = 0;
  ShowScore(Redraw::ValuesOnly);
  ShowReadyToStart();
  ShowPointer();
}

void ResetGame() {
  RecordGameEnded(GameEnd::NewGame);
  game.score = 0;
  game.cleared = 0;
  ShowScore(Redraw::ValuesOnly);
  SetFillStyle(0);
  Bar(205, 47, 445, 445);
  ReleaseBlockPictures();
  ShowReadyToStart();
  ResetColumns();
}
