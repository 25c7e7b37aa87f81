// The main loop: wait steps of one millisecond between two ticks of the
// falling blocks, with clicks and keys handed on to the other screens.
#include "assets/image_store.h"
#include "core/game_state.h"
#include "core/play_tables.h"
#include "core/screen_layout.h"
#include "gameplay/code_entry.h"
#include "gameplay/message_strip.h"
#include "gameplay/playfield.h"
#include "gameplay/score_display.h"
#include "help/help_menu.h"
#include "input/mouse_input.h"
#include "input/timed_wait.h"
#include "music/tune_player.h"
#include "panels/panel_click.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "program/play_dialogs.h"
#include "program/program.h"
#include "record/practice_record.h"
#include "widgets/push_button.h"

namespace {
// Caps Lock off switches Num Lock on and every other lock and shift off.
constexpr uint8_t NumLockOnly = 0x20;
// The two notes of the tick sound.
constexpr int TickSoundLowHz = 1245;
constexpr int TickSoundHighHz = 1661;
constexpr int TickSoundNoteMs = 10;
constexpr int BothButtons = 3;
constexpr int LeftButton = 1;

void DrawColumnBlock(int c) {
  const Column& column = game.columns[c];
  HidePointer();
  PutImageXor(ColumnX[c], column.blockY, c, column.blockCount);
  ShowPointer();
}

void ShowFallingBlocks() {
  for (int c = 1; c <= ColumnCount; ++c) {
    const Column& column = game.columns[c];
    if (BlockFalls(column)) DrawColumnBlock(c);
  }
}

// After a new game the first blocks appear one pass apart in random order.
void RevealOneColumn() {
  bool anyUnrevealed = false;
  for (int c = 1; c <= ColumnCount; ++c)
    anyUnrevealed = anyUnrevealed || game.columns[c].unrevealed;
  if (!anyUnrevealed) return;
  int c = 0;
  do {
    c = Random(ColumnCount) + 1;
  } while (!game.columns[c].unrevealed);
  DrawColumnBlock(c);
  game.columns[c].unrevealed = false;
  RecordRevealed(c);
}

// Both buttons over the title bar's clock icon start a timed run.
bool TimedRunAsked() {
  return 20 < MouseState.x && MouseState.x < 56 && 0 < MouseState.y && MouseState.y < 20 &&
         MouseClicked(BothButtons) && game.gameMode == FreePlay;
}

void WaitStep() {
  RecordPlayStep();
  if (tuneEnded.load() == 1 && game.musicOn) NextTune();
  Delay(1);
  CapsLockOff();
  PollPointer();
  --game.tickCountdown;
  if (MouseClicked(LeftButton) || KeyClick) {
    RecordCalm();  // whatever the click opens, play stands still meanwhile
    KeyClick = false;
    PanelClick();
    if (ButtonHit(PauseButtonX, PlayButtonsY) || ButtonHit(ColourButtonX, PlayButtonsY)) {
      PauseLoop();
    }
    HelpMenuClick();
  }
  HelpMenuHover();
  if (TimedRunAsked()) StartTimedRun();
  if (KeyPressed()) {
    HandleKey();
  } else {
    KeyClickCount = 0;
  }
}

void TickSound() {
  Sound(TickSoundLowHz);
  Delay(TickSoundNoteMs);
  Sound(TickSoundHighHz);
  Delay(TickSoundNoteMs);
  NoSound();
}
}  // namespace

void MainLoop() {
  do {
    ShowFallingBlocks();
    RevealOneColumn();
    while (game.tickCountdown > 0) WaitStep();
    if (game.soundOn) TickSound();
    Tick();
    if (game.gameOver) GameOverDialog();
  } while (!game.exitRequested);
}

void CapsLockOff() {
  if (ReadShiftFlags() & CapsLockFlag) WriteKeyboardFlagByte(NumLockOnly);
}

void StartTimedRun() {
  RecordTimedRunStarted();
  RecordCalm();
  HidePointer();
  SaveImage(MessageStrip.x1, MessageStrip.y1, MessageStrip.x2, MessageStrip.y2, ScreenSaveGroup,
            PopupBackgroundSlot);
  game.stopArmed = true;
  game.score = 0;
  game.cleared = 0;
  ShowScore(Redraw::ValuesOnly);
  DrawReadyToStart();
  WaitDiscardingKeys(ReadyToStartMs);
  RemovePopup(MessageStrip.x1, MessageStrip.y1, MessageStrip.x2, MessageStrip.y2);
  ShowPointer();
}
