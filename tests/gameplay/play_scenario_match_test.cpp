// Typing codes in a running game: a match clears its block with the
// explosion and scores, a wrong code costs nothing, a landed top block can
// be hit while the next one waits, and equal codes go left to right.
#include <string>

#include "play_scenario_support.h"

namespace {

// What the game looked like just before the keys were typed. The later steps compare against it,
// since by then the game itself has changed.
struct Seen {
  int column = 0;
  std::string code;
  int32_t score = 0, cleared = 0;
  size_t speakerFrom = 0;
  int tick = 0;
  int16_t blockCount = 0, landingY = 0;
};

TEST_F(PlayScenario, TypingAFallingBlocksCodeAndSpaceClearsItWithTheExplosion) {
  Prepare();
  TickCounter ticks;
  script.Watch([&](uint64_t now) { ticks(now); });
  StartPlay();
  Seen seen;
  script.Then([&](uint64_t) {
    if (game.tickCountdown < 100) return false;  // no tick while the keys go in
    for (int c = 1; c <= ColumnCount; ++c) {
      const std::string code(CandidateCode(game.columns[c]));
      // The code must hit this very column. If a column further left carried the same code, that
      // one would be cleared and the later checks would look at the wrong place.
      if (!Falling(c) || code.empty() || ColumnHitBy(game, code) != c) continue;
      // The values follow the order of the fields in Seen; blockCount and landingY are left at 0
      // because this test does not use them.
      seen = {c, code, game.score, game.cleared, headless::SpeakerLog().size(), ticks.ticks};
      headless::TypeText(code + " ");
      return true;
    }
    return false;
  });
  // The next step starts in the same millisecond as this one ends, so it sees the column before
  // any further tick can shorten the new wait.
  script.Then([&](uint64_t) { return game.cleared == seen.cleared + 1; });
  script.Then([&](uint64_t) {
    const Column& column = game.columns[seen.column];
    EXPECT_EQ(game.score, seen.score + 10);
    EXPECT_EQ(column.blockY, WaitingY);
    EXPECT_EQ(column.waitTicks, game.spawnDelay);
    EXPECT_EQ(game.code.length, 0);
    EXPECT_TRUE(ExplosionToneIn(seen.speakerFrom));
    // The tick number is taken again at the moment of the clearing, because the spawnDelay ticks
    // are counted from there and not from the typing.
    seen.tick = ticks.ticks;
    return true;
  });
  script.Then([&](uint64_t) {
    const Column& column = game.columns[seen.column];
    if (column.waitTicks != 0) return false;
    EXPECT_EQ(ticks.ticks - seen.tick, game.spawnDelay) << "the new block waits spawnDelay ticks";
    EXPECT_EQ(column.blockY, FirstShownY);
    return true;
  });
  // A wrong code: no letter z is ever part of a BEGINNER code.
  script.Then([&](uint64_t) {
    if (game.tickCountdown < 100) return false;
    seen.score = game.score;
    seen.cleared = game.cleared;
    seen.speakerFrom = headless::SpeakerLog().size();
    headless::TypeText("zz ");
    return true;
  });
  uint64_t until = 0;
  script.Then([&](uint64_t now) {
    // 0 means that the time is not set yet. This works because play begins long after millisecond
    // 0.
    if (until == 0) until = now + 20;  // the three keys are read by then
    if (now < until) return false;
    EXPECT_EQ(game.score, seen.score);
    EXPECT_EQ(game.cleared, seen.cleared);
    EXPECT_EQ(game.code.length, 0);
    EXPECT_FALSE(ExplosionToneIn(seen.speakerFrom));
    return true;
  });
  Quit();
  Run();
}

TEST_F(PlayScenario, TheTopOfAStackCanBeHitWhileTheNextBlockWaits) {
  Prepare();
  StartPlay();
  Seen seen;
  script.Then([&](uint64_t) {
    if (game.tickCountdown < 100) return false;
    for (int c = 1; c <= ColumnCount; ++c) {
      const Column& column = game.columns[c];
      // The count includes the waiting block, so 2 means one landed block below it. At least 2
      // ticks of waiting must be left, or the next block could start to fall before the code is
      // read.
      if (column.waitTicks < 2 || column.blockCount < 2) continue;
      const std::string code(CandidateCode(game.columns[c]));
      if (code.empty() || ColumnHitBy(game, code) != c) continue;
      // The two zeros stand for speakerFrom and tick, which are not used here but come before
      // blockCount and landingY.
      seen = {c, code, game.score, game.cleared, 0, 0, column.blockCount, column.landingY};
      headless::TypeText(code + " ");
      return true;
    }
    return false;
  });
  script.Then([&](uint64_t) { return game.cleared == seen.cleared + 1; });
  script.Then([&](uint64_t) {
    const Column& column = game.columns[seen.column];
    EXPECT_EQ(column.blockCount, seen.blockCount - 1);
    // y grows downward, so a lower stack means a larger landingY.
    EXPECT_EQ(column.landingY, seen.landingY + BlockPitchPx) << "the stack is one block lower";
    EXPECT_EQ(column.waitTicks, game.spawnDelay);
    // The exploded block's place is empty.
    const int x = ColumnX[seen.column], y = RestingY(column.blockCount);
    // blockCount has already dropped, say from 3 to 2, so RestingY gives the second place, where
    // the exploded block lay. Every fifth pixel in both directions is enough to find a remnant.
    for (int dy = 0; dy < BlockSizePx; dy += 5) {
      for (int dx = 0; dx < BlockSizePx; dx += 5) EXPECT_EQ(GetPixel(x + dx, y + dy), 0);
    }
    return true;
  });
  Quit();
  Run();
}

TEST_F(PlayScenario, TwoBlocksWithTheSameCodeGoLeftToRight) {
  Prepare();
  StartPlay();
  Seen seen;
  int16_t rightY = 0;
  script.Then([&](uint64_t) {
    // Both columns need a falling block, since blockCount is then the index of the block that the
    // typed code is compared with.
    if (game.tickCountdown < 100 || !Falling(2) || !Falling(5)) return false;
    // Give both falling blocks a code no other column has.
    game.columns[2].blockCodes[game.columns[2].blockCount].Assign("zq");
    game.columns[5].blockCodes[game.columns[5].blockCount].Assign("zq");
    seen.cleared = game.cleared;
    // No tick comes while the keys are read, so an untouched block in column 5 must still be at
    // exactly this height.
    rightY = game.columns[5].blockY;
    headless::TypeText("zq ");
    return true;
  });
  script.Then([&](uint64_t) { return game.cleared == seen.cleared + 1; });
  script.Then([&](uint64_t) {
    EXPECT_EQ(game.columns[2].blockY, WaitingY) << "column 2 goes first";
    EXPECT_EQ(game.columns[5].blockY, rightY) << "column 5 keeps its block";
    // The right block keeps its code as well, so one typed code clears one block and not every
    // block that matches.
    EXPECT_EQ(CandidateCode(game.columns[5]), "zq");
    return true;
  });
  Quit();
  Run();
}

}  // namespace
