// Tick lengths from the measured loop rate, the fixed modes and a defined
// speed.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "input/delay_calibration.h"
#include "program/program.h"
#include "rules/tick_length.h"

namespace {

// The expected lengths are the base times the loop rate over 1000, with the fraction dropped: 480
// at rate 999 is 479.52, giving 479, and 280 at rate 900 is exactly 252. A rate of 0 gives length
// 0.
TEST(TickLengthTest, ScaledByTheLoopRate) {
  struct Case {
    int16_t loopsPerSecond;
    int slow, normal, fast;
  } cases[] = {{1000, 480, 360, 280}, {900, 432, 324, 252}, {999, 479, 359, 279}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    LoopsPerSecond = c.loopsPerSecond;
    EXPECT_EQ(TickLengthFor(480), c.slow) << c.loopsPerSecond;
    EXPECT_EQ(TickLengthFor(360), c.normal) << c.loopsPerSecond;
    EXPECT_EQ(TickLengthFor(280), c.fast) << c.loopsPerSecond;
  }
}

TEST(SpeedValuesTest, FreePlayAndTheFixedModes) {
  LoopsPerSecond = 1000;
  // Only mode 1 keeps the level it is given. Modes 2, 3 and 4 force levels 1, 2 and 3, and the
  // glyph range follows the resulting level: mode 2 entered at level 3 ends with level 1 and 1690
  // glyphs.
  struct Case {
    int16_t gameMode, level;
    int16_t wantLevel, wantRange, wantSpeed, wantTickLength;
  } cases[] = {{1, 1, 1, 1690, 1, 480}, {1, 2, 2, 2000, 1, 480}, {1, 3, 3, 5400, 1, 480},
               {2, 3, 1, 1690, 2, 360}, {3, 1, 2, 2000, 2, 480}, {4, 1, 3, 5400, 2, 480}};
  for (const Case& c : cases) {
    game = GameState{};
    game.gameMode = c.gameMode;
    game.level = c.level;
    // The starting speed and countdown differ from every expected result, so a value left
    // untouched would show.
    game.speed = 3;
    game.tickCountdown = 5;
    game.spawnDelay = 7;
    ApplySpeedValues();
    EXPECT_EQ(game.level, c.wantLevel) << c.gameMode << "/" << c.level;
    EXPECT_EQ(game.glyphRange, c.wantRange) << c.gameMode << "/" << c.level;
    EXPECT_EQ(game.speed, c.wantSpeed) << c.gameMode << "/" << c.level;
    EXPECT_EQ(game.tickLength, c.wantTickLength) << c.gameMode << "/" << c.level;
    EXPECT_EQ(game.tickCountdown, NotStartedCountdown);
  }
}

TEST(SpeedValuesTest, ADefinedSpeedIsUsedUnchangedInEveryMode) {
  LoopsPerSecond = 1000;
  for (int16_t mode = 1; mode <= 4; ++mode) {
    game = GameState{};
    game.gameMode = mode;
    game.definedSpeedOn = true;
    // 37 matches none of the modes' own lengths, so finding it in tickLength shows that the
    // defined speed took precedence.
    game.definedSpeed = 37;
    ApplySpeedValues();
    EXPECT_EQ(game.tickLength, 37) << mode;
  }
}

}  // namespace
