// The program run from start-up to exit, and every way out of it.
#include "program/program.h"

#include "assets/glyph_files.h"
#include "assets/image_store.h"
#include "core/game_state.h"
#include "gameplay/score_display.h"
#include "input/delay_calibration.h"
#include "input/mouse_input.h"
#include "music/tune_player.h"
#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "program/folder_lock.h"
#include "program/play_dialogs.h"
#include "program/program_run.h"
#include "record/practice_record.h"
#include "settings/settings_files.h"

ProgramRun programRun;

namespace {
constexpr int TuneCount = 3;

void StopTimer() {
  if (!programRun.timerHooked) return;
  UnhookTimer();
  programRun.timerHooked = false;
}

void CloseDataFiles() {
  if (!programRun.glyphFilesOpen) return;
  CloseGlyphFiles();
  programRun.glyphFilesOpen = false;
}

// Steps 1-4 of both exits: the farewell picture until a key is pressed.
void ShowFarewell() {
  StopTimer();
  NoSound();
  CloseDataFiles();
  ClearDevice();
  GraphDefaults();
  HidePointer();
  ImageFile(112, 112, "exit.blk");
  programRun.stage = ProgramStage::Farewell;
  ReadKey();
}

void EndGraphics() {
  ReleaseAllImages();
  if (programRun.graphicsStarted) CloseGraph();
  programRun.graphicsStarted = false;
}

// The first tune after GO; TuneIndex stays 1, so the rotation goes on with
// tune 2 whichever tune this was.
void StartFirstTune() {
  const int n = Random(TuneCount) + 1;
  LoadTune(TuneFileNames[n]);
  StartTune();
  StopTune();
  UnhookTimer();
  HookTimer();
  tuneEnded.store(0);
  LoadTune(TuneFileNames[n]);
  StartTune();
}

void RunProgram() {
  ResetInputCounters();
  CalibrateDelay();
  if (!StartupChecks()) return;
  OpenGlyphFiles();
  programRun.glyphFilesOpen = true;
  if (!InitGraph()) {
    ConsoleWriteLine("ERROR : egavga.bgi could not be loaded !");
    CloseDataFiles();
    return;
  }
  programRun.graphicsStarted = true;
  programRun.stage = ProgramStage::Setup;
  SetupGame();
  programRun.stage = ProgramStage::Ready;
  ReadyDialog();
  ShowScore(Redraw::WithFrame);
  if (game.exitRequested) {
    ShowFarewell();
    EndGraphics();
    return;
  }
  game.playBegun = true;
  programRun.stage = ProgramStage::Play;
  if (game.musicOn) StartFirstTune();
  MainLoop();
  RecordGameEnded(GameEnd::Exit);
  ShowFarewell();
  EndGraphics();
  WritePreferences();
}

// The window was closed or a signal came: put back what the start-up took,
// without waiting for anything, and save as the normal exit would have.
void LeaveOnQuit() {
  RecordGameEnded(GameEnd::WindowClosed);
  StopTimer();
  NoSound();
  CloseDataFiles();
  EndGraphics();
  if (game.playBegun) WritePreferences();
}
}  // namespace

int RunGlyfall() {
  programRun = {};
  ResetPracticeRecord();
  game.playBegun = false;
  PlatformStart();
  try {
    RunProgram();
  } catch (const QuitSignal&) {
    LeaveOnQuit();
  }
  ReleaseFolderLock();
  programRun.stage = ProgramStage::Ended;
  PlatformStop();
  return 0;
}
