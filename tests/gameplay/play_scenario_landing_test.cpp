// Blocks landing: the timing of a column's blocks, the landing charge, a
// full column ending in GAME OVER, NEW clearing the field and EXIT leaving.
#include <algorithm>
#include <string>

#include "play_scenario_support.h"

namespace {

int LandedBlocks() {
  int landed = 0;
  for (int c = 1; c <= ColumnCount; ++c) {
    if (game.columns[c].blockCount > 0) landed += (BottomY - game.columns[c].landingY) / 28;
  }
  return landed;
}

// Tick numbers of what happens to one column: revealed, first landing,
// second block shown, second landing.
struct ColumnTimes {
  int revealed = -1, firstLanded = -1, secondShown = -1, secondLanded = -1;
};

TEST_F(PlayScenario, BlocksFallLandAndTheLandingChargeIsTakenOnlyAboveZero) {
  Prepare();
  TickCounter ticks;
  ColumnTimes times[ColumnCount + 1];
  int16_t lastWait[ColumnCount + 1] = {};
  int lastLanded = 0;
  int32_t lastScore = 0;
  int charges = 0;
  script.Watch([&](uint64_t now) {
    ticks(now);
    if (!Playing() && game.beforeStart) return;
    for (int c = 1; c <= ColumnCount; ++c) {
      const Column& column = game.columns[c];
      ColumnTimes& t = times[c];
      // Revealed: drawn at 50 before its first tick.
      if (t.revealed < 0 && Playing() && !column.unrevealed && column.blockCount == 1 &&
          column.blockY == FirstShownY) {
        t.revealed = ticks.ticks;
      }
      if (column.blockCount == 2 && t.firstLanded < 0) t.firstLanded = ticks.ticks;
      if (t.secondShown < 0 && column.blockCount == 2 && lastWait[c] > 0 && column.waitTicks == 0) {
        t.secondShown = ticks.ticks;
        EXPECT_EQ(column.blockY, FirstShownY);
      }
      if (column.blockCount == 3 && t.secondLanded < 0) t.secondLanded = ticks.ticks;
      lastWait[c] = column.waitTicks;
    }
    const int landed = LandedBlocks();
    if (landed > lastLanded) {
      EXPECT_EQ(game.score, std::max(0, lastScore - 5 * (landed - lastLanded)));
      if (lastScore > 0) ++charges;
    }
    lastLanded = landed;
    lastScore = game.score;
  });
  StartPlay();
  // Wait for every column's second landing; no code is typed before that,
  // so no landing costs anything.
  script.Then([&](uint64_t) {
    for (int c = 1; c <= ColumnCount; ++c) {
      if (times[c].secondLanded < 0) return false;
    }
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(charges, 0);
    return true;
  });
  // Now a match scores 10 and the next landings cost 5 each down to 0.
  int32_t clearedBefore = 0;
  script.Then([&](uint64_t) {
    if (game.tickCountdown < 100) return false;
    for (int c = 1; c <= ColumnCount; ++c) {
      const std::string code(CandidateCode(game.columns[c]));
      if (code.empty() || ColumnHitBy(game, code) != c) continue;
      clearedBefore = game.cleared;
      headless::TypeText(code + " ");
      return true;
    }
    return false;
  });
  script.Then([&](uint64_t) { return game.cleared == clearedBefore + 1 && game.score == 10; });
  script.Then([&](uint64_t) { return game.score == 0; });
  script.Then([&](uint64_t) {
    EXPECT_GE(charges, 1);
    return true;
  });
  Quit();
  Run();
  if (IsSkipped()) return;

  for (int c = 1; c <= ColumnCount; ++c) {
    const ColumnTimes& t = times[c];
    EXPECT_EQ(t.firstLanded - t.revealed, 27) << "column " << c;
    EXPECT_EQ(t.secondShown - t.firstLanded, 6) << "column " << c;
    EXPECT_EQ(t.secondLanded - t.secondShown, 25) << "column " << c;
  }
}

// Play without typing until a column is full.
void PlayUntilGameOver(StepScript& script, int& blocksOnField) {
  script.Then([&](uint64_t) {
    if (!game.gameOver) return false;
    bool full = false;
    blocksOnField = 0;
    for (int c = 1; c <= ColumnCount; ++c) {
      full = full || (game.columns[c].landingY == FullLandingY &&
                      game.columns[c].blockCount == MaxBlocksPerColumn);
      blocksOnField += game.columns[c].blockCount;
    }
    EXPECT_TRUE(full);
    return true;
  });
  // The GAME OVER box is up: its blue title bar over the playfield.
  script.Then([](uint64_t) { return GetPixel(240, 160) == 1; });
}

TEST_F(PlayScenario, AFullColumnEndsInGameOverAndNewClearsTheFieldWithTheRollUp) {
  Prepare("definedspeed=30;\r\n");
  int blocksOnField = 0;
  int32_t highestScore = 0, highestCleared = 0;
  size_t speakerFrom = 0;
  script.Watch([&](uint64_t) {
    highestScore = std::max(highestScore, game.score);
    highestCleared = std::max(highestCleared, game.cleared);
  });
  StartPlay();
  PlayUntilGameOver(script, blocksOnField);
  script.Then([&](uint64_t now) {
    if (now % 200 != 0) return false;  // a moment later, NEW
    EXPECT_TRUE(game.gameOver);
    highestScore = highestCleared = 0;
    speakerFrom = headless::SpeakerLog().size();
    PressAt(now, NewX, AnswerY);
    return true;
  });
  // The sweep has emptied every column and each has its new first block.
  script.Then([&](uint64_t) {
    for (int c = 1; c <= ColumnCount; ++c) {
      const Column& column = game.columns[c];
      if (column.blockCount != 1 || column.landingY != BottomY || column.unrevealed) return false;
    }
    return !game.gameOver && Playing();
  });
  script.Then([&](uint64_t) {
    // One explosion (one 200 Hz frame) for every row of every column.
    const std::vector<int> hz = SoundsSince(speakerFrom);
    EXPECT_EQ(std::count(hz.begin(), hz.end(), 200), blocksOnField);
    EXPECT_GE(highestCleared, blocksOnField - 1) << "CLEAR counts every explosion";
    EXPECT_EQ(highestScore, 900 * highestCleared) << "SCORE rolls up 900 a block";
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.cleared, 0);
    EXPECT_EQ(game.speed, 1);
    EXPECT_EQ(game.tickLength, 30);
    for (int c = 1; c <= ColumnCount; ++c) {
      EXPECT_EQ(game.columns[c].blockCount, 1);
      EXPECT_EQ(game.columns[c].landingY, BottomY);
    }
    EXPECT_NE(GetPixel(240, 160), 1) << "the GAME OVER box is gone";
    return true;
  });
  Quit();
  Run();
}

TEST_F(PlayScenario, ExitInTheGameOverBoxLeavesAndSavesThePreferences) {
  Prepare("definedspeed=30;\r\n");
  int blocksOnField = 0;
  StartPlay();
  PlayUntilGameOver(script, blocksOnField);
  script.Then([&](uint64_t now) {
    if (now % 200 != 0) return false;
    PressAt(now, ExitX, AnswerY);
    return true;
  });
  script.Then([](uint64_t) { return game.exitRequested; });
  // The farewell picture waits for a key.
  script.Then([](uint64_t now) {
    headless::KeyAt(now + 100, ' ');
    return true;
  });
  Run();
  if (IsSkipped()) return;
  EXPECT_TRUE(game.gameOver);
  EXPECT_NE(ReadWholeFile("glyfall.cfg").find("level=1;"), std::string::npos);
}

}  // namespace
