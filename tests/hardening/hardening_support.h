// Whole runs of the game under hostile conditions: a working directory with
// the data files, settings that make the runs short, the places a player
// clicks, and the checks every way out must pass.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "assets/image_store.h"
#include "gameplay/play_scenario_support.h"
#include "gameplay/program_run.h"
#include "platform/dos.h"
#include "platform/headless.h"

// Title-bar icons and the help menu's items (the middle of each).
constexpr int AboutIconX = 608;
constexpr int HelpItemX[9] = {0, 550, 550, 550, 550, 550, 550, 513, 593};
constexpr int HelpItemY[9] = {0, 141, 178, 215, 252, 289, 326, 375, 375};
constexpr int EnterKey = 13;

// The data files of the build (and the stand-ins for any it does not make)
// in a fresh working directory; `setup` and `preferences` become the two
// settings files.
struct HardeningRun {
  explicit HardeningRun(const std::string& setup, const std::string& preferences = "") {
    dir = std::make_unique<ScenarioDir>();
    AddMissingDataFiles();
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
