// The rules of play as functions of the state: which block a typed code
// hits, when a falling block lands, what the counters do, how long a tick is.
#include <gtest/gtest.h>

#include <string>

#include "core/game_state.h"
#include "core/play_tables.h"
#include "input/delay_calibration.h"
#include "rules/column_rules.h"
#include "rules/counter_rules.h"
#include "rules/match_rules.h"
#include "rules/tick_length.h"

namespace {

// A column whose current block (blockCount) carries "cur" and whose top
// landed block (blockCount - 1) carries "top".
Column ColumnWith(int16_t blockCount, int16_t waitTicks, bool unrevealed = false) {
  Column column;
  column.blockCount = blockCount;
  column.waitTicks = waitTicks;
  column.unrevealed = unrevealed;
  // The bounds keep the write inside the table, so a case may ask for a count of 0 or one past the
  // end.
  if (blockCount >= 1 && blockCount <= MaxBlocksPerColumn)
    column.blockCodes[blockCount].Assign("cur");
  // The top sits one slot lower, so its bound is one higher: a count of MaxBlocksPerColumn + 1
  // still writes a valid slot. With a count of 5, slot 5 holds "cur" and slot 4 "top".
  if (blockCount >= 2 && blockCount <= MaxBlocksPerColumn + 1) {
    column.blockCodes[blockCount - 1].Assign("top");
  }
  return column;
}

TEST(MatchRules, TheCandidateIsTheFallingBlockOrTheTopOfTheStackWhileTheNextWaits) {
  struct Case {
    const char* what;
    int16_t blockCount, waitTicks;
    bool unrevealed;
    std::string want;
  } cases[] = {
      {"an empty column", 0, 0, false, ""},
      {"the first block falling", 1, 0, false, "cur"},
      {"a block falling onto a stack", 5, 0, false, "cur"},
      {"the next block waiting: the top of the stack", 5, 3, false, "top"},
      {"the first block waiting: no stack to offer", 1, 4, false, ""},
      {"a column still to be revealed", 1, 0, true, ""},
      {"unrevealed with a waiting block", 3, 2, true, ""},
      {"a full column", MaxBlocksPerColumn, 0, false, "cur"},
      {"a count past the table", MaxBlocksPerColumn + 1, 0, false, ""},
  };
  for (const Case& c : cases) {
    // For the count past the table, slot MaxBlocksPerColumn does hold "top". The empty result
    // shows that the stack is not offered in its place when nothing waits.
    EXPECT_EQ(CandidateCode(ColumnWith(c.blockCount, c.waitTicks, c.unrevealed)), c.want) << c.what;
  }
}

TEST(MatchRules, ATypedCodeHitsTheFirstColumnFromTheLeftThatOffersIt) {
  GameState state;
  for (int c = 1; c <= ColumnCount; ++c) state.columns[c] = ColumnWith(1, 0);
  state.columns[2].blockCodes[1].Assign("ab");
  state.columns[5].blockCodes[1].Assign("ab");
  state.columns[3] = ColumnWith(4, 2);  // offers "top"
  // With four blocks and the fourth waiting, slot 3 is the top of the stack, and its code is the
  // one on offer.
  state.columns[3].blockCodes[3].Assign("xy");
  state.columns[1].blockCodes[1].Assign("hid");
  state.columns[1].unrevealed = true;
  struct Case {
    std::string typed;
    int want;
  } cases[] = {{"ab", 2}, {"xy", 3}, {"cur", 4}, {"hid", 0}, {"a", 0}, {"abc", 0}, {"", 0}};
  // "cur" hits column 4 because 1 is hidden and 2 and 3 offer other codes. "a" and "abc" miss
  // since the whole code must match. Column 1 offers an empty candidate, yet empty typed text must
  // hit nothing.
  for (const Case& c : cases) EXPECT_EQ(ColumnHitBy(state, c.typed), c.want) << c.typed;
  // The waiting block of column 3 is not offered, only the top of its stack.
  state.columns[3].blockCodes[4].Assign("wait");
  EXPECT_EQ(ColumnHitBy(state, "wait"), 0);
}

TEST(ColumnRules, ABlockFallsOnlyWhileShownAndLandsPastItsPlace) {
  struct Case {
    int16_t blockCount, waitTicks;
    bool unrevealed;
    bool falls;
  } cases[] = {{0, 0, false, false}, {1, 0, false, true}, {1, 1, false, false},
               {1, 0, true, false},  {9, 0, false, true}, {9, 6, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(BlockFalls(ColumnWith(c.blockCount, c.waitTicks, c.unrevealed)), c.falls)
        << c.blockCount << "/" << c.waitTicks << "/" << c.unrevealed;
  }
  struct Place {
    int16_t blockY, landingY;
    bool lands, roomForNext, full;
  } places[] = {
      {BottomY, BottomY, false, true, false},
      {BottomY + FallStepPx, BottomY, true, true, false},
      {RestingY(13) + FallStepPx, RestingY(13), true, true, false},
      {RestingY(14) + FallStepPx, RestingY(14), true, false, false},  // the fourteenth
      {FullLandingY, FullLandingY, false, false, true},
  };
  // Landing needs blockY to be past landingY; being level with it is not enough. Room and fullness
  // depend on landingY alone. The fourteenth place has no room for another block but is not full
  // yet: that comes once landingY has moved up to FullLandingY.
  for (const Place& p : places) {
    Column column;
    column.blockY = p.blockY;
    column.landingY = p.landingY;
    EXPECT_EQ(BlockLands(column), p.lands) << p.blockY << " over " << p.landingY;
    EXPECT_EQ(RoomForNextBlock(column), p.roomForNext) << p.landingY;
    EXPECT_EQ(ColumnFull(column), p.full) << p.landingY;
  }
  // Places count from 1 at the bottom, and FullLandingY lies one pitch above the highest of them.
  EXPECT_EQ(RestingY(1), BottomY);
  EXPECT_EQ(RestingY(MaxBlocksPerColumn) - BlockPitchPx, FullLandingY);
}

TEST(CounterRules, ALandingCostsFivePointsOnlyWhileThereAreAny) {
  struct Case {
    int32_t score, want;
  } cases[] = {{0, 0}, {5, 0}, {10, 5}, {905, 900}, {-5, -5}};
  // A score already below zero stays as it is, so -5 does not become -10.
  for (const Case& c : cases) EXPECT_EQ(ScoreAfterLanding(c.score), c.want) << c.score;
}

TEST(TickLengthRules, EachSpeedScaledOrTheDefinedSpeedAtAll) {
  // Both are globals that TickLengthAt reads, so they are set here rather than inherited from an
  // earlier test. At 900 loops a second, SLOW's 480 ms make 480 * 900 / 1000 = 432 steps.
  LoopsPerSecond = 900;
  game = GameState{};
  struct Case {
    int16_t speed;
    int16_t want;
  } cases[] = {{SlowSpeed, 432}, {NormalSpeed, 324}, {FastSpeed, 252}, {0, 432}, {4, 432}};
  // Speeds 0 and 4 are outside the table and get SLOW's length.
  for (const Case& c : cases) EXPECT_EQ(TickLengthAt(c.speed), c.want) << c.speed;
  game.definedSpeedOn = true;
  game.definedSpeed = 37;
  // The defined speed is used as it stands, not scaled by the loop rate, and it overrides even the
  // speeds out of range.
  for (const Case& c : cases) EXPECT_EQ(TickLengthAt(c.speed), 37) << c.speed;
  EXPECT_EQ(GlyphRangeFor(AmateurLevel), 2000);
  // A level of 0 falls back to BEGINNER's range.
  EXPECT_EQ(GlyphRangeFor(0), GlyphRanges[BeginnerLevel]);
}

}  // namespace
