// The clock text and the one-minute STOP message.
#include "gameplay/clock_display.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game_state.h"
#include "input/timed_wait.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/graphics/driver_file.h"
#include "platform/headless/headless.h"
#include "play_test_graphics.h"
#include "program/program.h"

namespace {

// One time of day and the exact text expected for it, always two digits to a field and no space
// before AM or PM.
struct ClockCase {
  int hour, minute, second;
  const char* text;
};

// The hour drops by 12 only from 13 on: 13 gives 01 and PM, while 12:59:59 keeps its 12 and stays
// AM, and midnight is 00, not 12.
TEST(ClockText, AfternoonHoursCountFromOneAndNoonStaysTwelveAm) {
  const ClockCase cases[] = {
      {13, 5, 9, "01:05:09PM"}, {0, 0, 0, "00:00:00AM"},    {12, 0, 0, "12:00:00AM"},
      {9, 30, 0, "09:30:00AM"}, {23, 59, 59, "11:59:59PM"}, {12, 59, 59, "12:59:59AM"},
  };
  for (const ClockCase& c : cases) {
    EXPECT_EQ(ClockText(c.hour, c.minute, c.second), c.text);
  }
}

// The step back wraps within the minute: arming at second 0 gives 59, not -1.
TEST(StopSecond, IsTheSecondBeforeTheArmingOne) {
  EXPECT_EQ(StopSecondFor(20), 19);
  EXPECT_EQ(StopSecondFor(0), 59);
  EXPECT_EQ(StopSecondFor(59), 58);
}

class StopMessage : public ::testing::Test {
 protected:
  // The start at 13:05:20 fixes the numbers in the tests below. The global game state is made new
  // here so that no STOP flag is left from an earlier test.
  void SetUp() override {
    headless::Options options;
    options.startHour = 13;
    options.startMinute = 5;
    options.startSecond = 20;
    headless::Reset(options);
    StartTestGraphics();
    game = GameState{};
  }
  void TearDown() override { CloseGraph(); }
};

// Both points must match, so a single pixel of the playfield that happens to have the right colour
// does not pass for the box.
bool StopBoxShown() { return GetPixel(300, 195) == 7 && GetPixel(250, 190) == 15; }

TEST_F(StopMessage, ArmedAtSecondTwentyItShowsAtSecondNineteenOfTheNextMinute) {
  WaitDiscardingKeys(1);
  ASSERT_EQ(headless::NowMs(), 1u) << "the wait took no time";
  PutPixel(300, 195, 4);  // something of the playfield under the box
  // stopArmed is a request that the next ShowClock takes: it clears the flag, sets stopRunning and
  // works out stopSecond, here 20 - 1 = 19.
  game.stopArmed = true;
  ShowClock(Redraw::WithFrame);
  EXPECT_FALSE(game.stopArmed);
  EXPECT_TRUE(game.stopRunning);
  EXPECT_EQ(game.stopSecond, 19);
  EXPECT_FALSE(StopBoxShown());

  Delay(58000);  // 13:06:18
  ShowClock(Redraw::ValuesOnly);
  EXPECT_TRUE(game.stopRunning) << "not yet";

  Delay(1000);  // 13:06:19
  bool shownDuringHold = false;
  uint64_t shownAt = headless::NowMs();
  // The box comes and goes within a single ShowClock call, so only the step hook can see it. The
  // hook holds references to locals and is taken off right after the call.
  headless::SetStepHook([&](uint64_t) { shownDuringHold = shownDuringHold || StopBoxShown(); });
  ShowClock(Redraw::ValuesOnly);
  headless::SetStepHook(nullptr);
  EXPECT_TRUE(shownDuringHold);
  EXPECT_GE(headless::NowMs() - shownAt, 2500u);
  EXPECT_FALSE(game.stopRunning);
  EXPECT_EQ(GetPixel(300, 195), 4) << "what lay beneath the box is back";
}

TEST_F(StopMessage, ArmingAgainMovesTheStopSecond) {
  game.stopArmed = true;
  ShowClock(Redraw::ValuesOnly);
  Delay(15000);  // second 35
  // Arming while a STOP is already running replaces the second 19 with 35 - 1 = 34.
  game.stopArmed = true;
  ShowClock(Redraw::ValuesOnly);
  EXPECT_EQ(game.stopSecond, 34);
  // 35 + 59 = 94, which is second 34 one minute on. That stopRunning ends here shows that the new
  // second counts.
  Delay(59000);  // second 34 of the next minute, past the first STOP second
  ShowClock(Redraw::ValuesOnly);
  EXPECT_FALSE(game.stopRunning);
}

TEST_F(StopMessage, TheClockShowsTheTimeInItsFrame) {
  ShowClock(Redraw::WithFrame);
  EXPECT_EQ(GetPixel(510, 435), 15);  // raised outer frame
  EXPECT_EQ(GetPixel(512, 437), 8);   // sunken inner frame
  int ink = 0;
  for (int y = 445; y < 453; ++y) {
    // Each comparison adds 0 or 1. The area is ten characters of 8 by 8 pixels, the length of the
    // clock text.
    for (int x = 516; x < 516 + 80; ++x) ink += GetPixel(x, y) == 8;
  }
  EXPECT_GT(ink, 40) << "\"01:05:20PM\" in colour 8";
}

}  // namespace
