// What the start-up has set up so far, so that every way out (the normal
// exit, the early exit, a quit request) undoes exactly that.
#pragma once

enum class ProgramStage { TextMode, Setup, Ready, Play, Farewell, Ended };

struct ProgramRun {
  ProgramStage stage = ProgramStage::TextMode;
  bool glyphFilesOpen = false;
  bool timerHooked = false;
  bool graphicsStarted = false;
};

extern ProgramRun programRun;

// The 59 data files the start-up check asks for, in the order it asks.
constexpr int RequiredFileCount = 59;
extern const char* const RequiredFiles[RequiredFileCount + 1];  // [1..59]

// The game screen as the set-up draws it: title bar, panel, code box,
// playfield frame and help panel.
void DrawGameScreen();
