// Whole little games on the headless back end: a fixture that makes the
// working directory with the data files and the settings, and a script of
// steps that the per-millisecond hook works through in order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_state.h"
#include "gameplay/playfield.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "program/program.h"
#include "rules/match_rules.h"
#include "support/scenario.h"
#include "support/screen_points.h"
#include "support/step_script.h"

// Points to press: buttons are pressed in the middle of their face.
constexpr int GoX = GoButton.x, GoY = GoButton.y;
constexpr int PauseX = 513, ColourX = 593, PlayButtonY = 410;
constexpr int OkX = 280, CancelX = 370, AnswerY = 227;  // dialogs at (230, 150)
constexpr int NewX = 280, ExitX = 370;                  // GAME OVER's buttons
constexpr int NewGameIconX = NewGameIcon.x, ExitIconX = ExitIcon.x, IconY = ExitIcon.y;
constexpr int ReadyAtMs = 6000;  // start-up (the delay calibration) is over by then

// A player's click: the pointer arrives first and the button goes down a
// moment later (the pause loop reads the position before its 1 ms wait).
inline void PressAt(uint64_t ms, int x, int y) {
  headless::PointerAt(ms, x, y);
  headless::ClickAt(ms + 20, x, y);
}

// A tap on a touch screen, or a quick mouse: the pointer jumps and the
// button goes down in the same millisecond.
inline void TapAt(uint64_t ms, int x, int y) { headless::ClickAt(ms, x, y); }

// Waits `ms` from the first call on, then acts and gives true.
inline StepScript::Step After(uint64_t ms, std::function<void(uint64_t)> then) {
  auto start = std::make_shared<uint64_t>(0);
  return [=](uint64_t now) {
    if (*start == 0) *start = now;
    if (now < *start + ms) return false;
    then(now);
    return true;
  };
}

inline bool Playing() { return !game.beforeStart && game.tickCountdown != NotStartedCountdown; }

inline bool AllRevealed() {
  for (int c = 1; c <= ColumnCount; ++c) {
    if (game.columns[c].unrevealed) return false;
  }
  return true;
}

inline bool Falling(int c) {
  const Column& column = game.columns[c];
  return column.waitTicks == 0 && !column.unrevealed && column.blockY >= FirstShownY &&
         column.landingY > FullLandingY;
}

// Counts ticks: every tick sets tickCountdown back up to tickLength.
struct TickCounter {
  int ticks = 0;
  int last = NotStartedCountdown;
  void operator()(uint64_t) {
    if (Playing() && game.tickCountdown > last) ++ticks;
    last = game.tickCountdown;
  }
};

// Requested frequencies of the speaker log's Sound calls from index `from`.
inline std::vector<int> SoundsSince(size_t from) {
  std::vector<int> hz;
  const auto& log = headless::SpeakerLog();
  for (size_t i = from; i < log.size(); ++i) {
    if (log[i].requestedHz > 0) hz.push_back(log[i].requestedHz);
  }
  return hz;
}

// Whether the explosion's 14 frames sounded from `from` on: 200 Hz a frame
// higher each time, 200 to 2600 Hz (the first frame, 0 Hz, is silent).
inline bool ExplosionToneIn(size_t from) {
  const std::vector<int> hz = SoundsSince(from);
  for (size_t i = 0; i + 13 <= hz.size(); ++i) {
    bool all = true;
    for (int k = 1; k <= 13 && all; ++k) all = hz[i + k - 1] == 200 * k;
    if (all) return true;
  }
  return false;
}

class PlayScenario : public ::testing::Test {
 protected:
  // No opening and no music, so the speaker log holds only the game's own
  // sounds; `setup` and `preferences` add settings lines.
  void SetUp() override {
    const std::vector<std::string> files = GeneratedDataFiles();
    for (const char* needed : {"font.24", "font.15", "ans.dat", "colorfnt.10", "egavga.bgi"}) {
      if (std::find(files.begin(), files.end(), needed) == files.end()) {
        GTEST_SKIP() << "the glyph files have not been generated";
      }
    }
  }
  void Prepare(std::string setup = "", std::string preferences = "") {
    dir_ = std::make_unique<ScenarioDir>();
    WriteWholeFile("glyfall2.cfg", "openingonoff=off;\r\n" + setup);
    WriteWholeFile("glyfall.cfg", "music=off;\r\n" + preferences);
    headless::Options options;
    options.virtualTimeLimitMs = 20 * 60 * 1000;
    headless::Reset(options);
  }
  void TearDown() override { headless::SetStepHook(nullptr); }

  // Runs the program with the script; the script must have ended it.
  void Run() {
    script.Install();
    exitCode = RunGlyfall();
    headless::SetStepHook(nullptr);
    ASSERT_NE(headless::NowMs(), 0u) << "the program did not run";
    EXPECT_FALSE(headless::TimedOut()) << "the script stopped at step " << script.StepsDone();
    EXPECT_TRUE(script.Done()) << "the script stopped at step " << script.StepsDone();
    EXPECT_EQ(exitCode, 0);
  }

  // Presses GO once the READY dialog is up; the step ends when play begins.
  void StartPlay() {
    script.Then([](uint64_t now) {
      if (now < ReadyAtMs) return false;
      PressAt(now + 1, GoX, GoY);
      return true;
    });
    script.Then([](uint64_t) { return Playing() && AllRevealed(); });
  }

  void Quit() {
    script.Then([](uint64_t) {
      headless::RequestQuit();
      return true;
    });
  }

  StepScript script;
  int exitCode = -1;
  std::unique_ptr<ScenarioDir> dir_;
};
