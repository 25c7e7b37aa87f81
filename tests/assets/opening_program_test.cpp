// The opening inside the whole program: it plays at start-up when the setup
// file leaves it on (as it is by default), and Space skips it.
#include <gtest/gtest.h>

#include <cstdint>

#include "assets/opening.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "program/program.h"
#include "support/scenario.h"

namespace {

constexpr uint64_t OpeningMs = 16150;  // start to return, with nothing pressed

struct Seen {
  uint64_t graphicsAtMs = 0;  // when the graphics started: the opening begins
  bool logo = false;          // colour 9 on the fading register, lit red
  bool title = false;         // the title picture's entry 7
  bool gameScreen = false;    // the blue title bar of the game screen
};

// Runs the program; `skipAfterMs` after the graphics start a Space is typed
// (0: never), and `quitAfterMs` after it the window is closed.
Seen RunProgram(uint64_t skipAfterMs, uint64_t quitAfterMs) {
  Seen seen;
  headless::Reset();
  headless::SetStepHook([&](uint64_t nowMs) {
    if (seen.graphicsAtMs == 0) {
      if (GraphActive()) seen.graphicsAtMs = nowMs;
      return;
    }
    const uint64_t sinceMs = nowMs - seen.graphicsAtMs;
    if (skipAfterMs != 0 && sinceMs == skipAfterMs) headless::PushKey(' ');
    if (GetPaletteEntry(9) == 8 && GetRegisterColour(8).red > 30) seen.logo = true;
    if (GetPaletteEntry(7) == 56) seen.title = true;
    if (GetPixel(300, 2) == 1 && GetPaletteEntry(7) == 7) seen.gameScreen = true;
    if (sinceMs == quitAfterMs) headless::RequestQuit();
  });
  EXPECT_EQ(RunGlyfall(), 0);
  headless::SetStepHook(nullptr);
  return seen;
}

TEST(OpeningInProgram, PlaysAtStartUpAndThenTheGameScreenComes) {
  ScenarioDir dir;
  const Seen seen = RunProgram(0, OpeningMs + 1500);
  ASSERT_NE(seen.graphicsAtMs, 0u) << "the program did not start its graphics";
  EXPECT_TRUE(seen.logo);
  EXPECT_TRUE(seen.title);
  EXPECT_TRUE(seen.gameScreen);
  EXPECT_EQ(LivePlaneFrames(), 0);
}

TEST(OpeningInProgram, SpaceSkipsItStraightToTheGameScreen) {
  ScenarioDir dir;
  const Seen seen = RunProgram(200, 1500);
  ASSERT_NE(seen.graphicsAtMs, 0u) << "the program did not start its graphics";
  EXPECT_FALSE(seen.logo);
  EXPECT_FALSE(seen.title);
  EXPECT_TRUE(seen.gameScreen);
}

}  // namespace
