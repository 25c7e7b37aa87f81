// Whole runs of the game under hostile conditions: a working directory with
// the data files, settings that make the runs short, the places a player
// clicks, and the checks every way out must pass.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "assets/image_store.h"
#include "gameplay/play_scenario_support.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/headless/headless.h"
#include "program/program_run.h"

// Title-bar icons and the help menu's items (the middle of each).
constexpr int AboutIconX = 608;
constexpr int HelpItemX[9] = {0, 550, 550, 550, 550, 550, 550, 513, 593};
constexpr int HelpItemY[9] = {0, 141, 178, 215, 252, 289, 326, 375, 375};

// The data files of the build in a fresh working directory; `setup` and
// `preferences` become the two settings files.
struct HardeningRun {
  explicit HardeningRun(const std::string& setup, const std::string& preferences = "") {
    dir = std::make_unique<ScenarioDir>();
    WriteWholeFile("glyfall2.cfg", setup);
    WriteWholeFile("glyfall.cfg", preferences);
  }
  ~HardeningRun() { headless::SetStepHook(nullptr); }
  std::unique_ptr<ScenarioDir> dir;
};

inline bool HaveGeneratedData() {
  const std::vector<std::string> files = GeneratedDataFiles();
  for (const char* needed : {"font.24", "font.15", "ans.dat", "colorfnt.10", "egavga.bgi"}) {
    if (std::find(files.begin(), files.end(), needed) == files.end()) return false;
  }
  return true;
}

// What every way out leaves: the speaker silent, the timer given back, no
// saved image held, the program at its end.
inline void ExpectLeftCleanly(TimerVector startVector) {
  const auto& log = headless::SpeakerLog();
  if (!log.empty()) {
    EXPECT_FALSE(log.back().on) << "the speaker still sounds";
  }
  EXPECT_EQ(GetTimerVector(), startVector) << "the timer is still hooked";
  EXPECT_EQ(HeldImageCount(-1), 0);
  EXPECT_EQ(programRun.stage, ProgramStage::Ended);
  EXPECT_FALSE(programRun.timerHooked);
  EXPECT_FALSE(programRun.graphicsStarted);
  EXPECT_FALSE(programRun.glyphFilesOpen);
}

// The column rules every tick must keep, as a list of broken ones (empty
// when all hold): counts and resting places agree, a waiting block sits at
// 36, a falling one on the 14-pixel grid above its resting place, only the
// current block owns a picture, and a full column means GAME OVER.
inline std::string BrokenColumnRules() {
  std::string broken;
  auto fail = [&broken](int c, const char* what) {
    const Column& column = game.columns[c];
    broken += "column " + std::to_string(c) + ": " + what + " (blockY " +
              std::to_string(column.blockY) + ", blockCount " + std::to_string(column.blockCount) +
              ", landingY " + std::to_string(column.landingY) + ", waitTicks " +
              std::to_string(column.waitTicks) + (column.unrevealed ? ", unrevealed" : "") + ")\n";
  };
  bool anyFull = false;
  for (int c = 1; c <= ColumnCount; ++c) {
    const Column& column = game.columns[c];
    if (column.blockCount < 1 || column.blockCount > MaxBlocksPerColumn) {
      fail(c, "block count outside 1..14");
      continue;
    }
    const bool full = column.landingY == FullLandingY;
    anyFull = anyFull || full;
    const int landed = full ? MaxBlocksPerColumn : column.blockCount - 1;
    if (full && column.blockCount != MaxBlocksPerColumn) fail(c, "full with fewer than 14");
    if (column.landingY != BottomY - BlockPitchPx * landed) fail(c, "landing place off the stack");
    if (column.waitTicks < 0) fail(c, "negative wait");
    if (!full && column.waitTicks > 0 && column.blockY != WaitingY)
      fail(c, "waiting block not at 36");
    if (!full && column.waitTicks == 0 && !column.unrevealed &&
        (column.blockY < FirstShownY || (column.blockY - FirstShownY) % FallStepPx != 0 ||
         column.blockY > column.landingY)) {
      fail(c, "falling block off its grid");
    }
    if (HeldImageCount(c) != 1 || !ImageHeld(c, column.blockCount)) {
      fail(c, "pictures held other than the current block's");
    }
    for (int k = 1; k <= MaxBlocksPerColumn; ++k) {
      if (column.blockCodes[k].length > MaxCodeLength) fail(c, "code longer than 5");
    }
  }
  if (anyFull && !game.gameOver) broken += "a full column without GAME OVER\n";
  if (game.score < 0 || game.score % 5 != 0) broken += "score below 0 or not a multiple of 5\n";
  return broken;
}

// Runs the column rules once after every tick, at a moment when nothing is
// half done. A tick sets tickCountdown back up. The moment checked is the
// wait step's own Delay (1): the last hook call that sees a countdown value
// before it goes one lower (a click or key handled in the same step, or the
// STOP message inside the tick, run their own waits at the same value
// earlier). So the rules are evaluated at every call while a check is due,
// and the result of the last call before the countdown moves on counts.
struct AfterEveryTick {
  int ticks = 0;
  int checked = 0;
  int breaks = 0;
  std::string firstBreak;

  void operator()(uint64_t) {
    const bool inPlay = programRun.stage == ProgramStage::Play;
    const int now = inPlay ? game.tickCountdown : -1;
    if (due_ && now != last_) {
      // The previous call was the step's own wait (or play ended there).
      due_ = false;
      ++checked;
      if (!result_.empty()) {
        ++breaks;
        if (firstBreak.empty()) firstBreak = result_;
      }
    }
    if (inPlay && last_ >= 0 && now > last_ && last_ != NotStartedCountdown) {
      ++ticks;
      due_ = true;
    }
    if (due_) result_ = BrokenColumnRules();
    last_ = now;
  }

 private:
  bool due_ = false;
  int last_ = -1;
  std::string result_;
};

// Counts the saved screen areas (group 0) in the plain wait steps of the
// main loop, that is between modal screens: a wait step lowers
// tickCountdown by one, so three hook calls in a row that each see it one
// lower mean no modal screen ran around the middle one.
struct GroupZeroBetweenModals {
  int checkedSteps = 0;
  int stepsWithImagesLeft = 0;
  int countdown[3] = {-1, -1, -1};
  int held[3] = {0, 0, 0};
  void operator()(uint64_t) {
    countdown[0] = countdown[1];
    countdown[1] = countdown[2];
    held[0] = held[1];
    held[1] = held[2];
    countdown[2] = programRun.stage == ProgramStage::Play ? game.tickCountdown : -1000;
    held[2] = HeldImageCount(0);
    if (countdown[0] >= 0 && countdown[1] == countdown[0] - 1 && countdown[2] == countdown[1] - 1) {
      ++checkedSteps;
      if (held[1] != 0) ++stepsWithImagesLeft;
    }
  }
};
