// The pause: PAUSE turns into CONTINUE, the blocks stand still while the
// clock goes on, a click on a block shows its code, and CONTINUE after a
// hint clears the code box and the typed letters.
#include <vector>

#include "play_scenario_support.h"
#include "play_test_graphics.h"

namespace {

// Ink of the caption left of where "PAUSE" starts: only "CONTINUE" has some.
int ContinueOnlyInk() { return CountColour(482, 408, 493, 415, 8); }

// Reads the 85 by 20 pixel area of the clock row by row, corners included. The order is fixed, so
// two results are equal only if no pixel in that area has changed.
std::vector<int> ClockPixels() {
  std::vector<int> pixels;
  for (int y = 438; y <= 457; ++y) {
    for (int x = 513; x <= 597; ++x) pixels.push_back(GetPixel(x, y));
  }
  return pixels;
}

// The steps are only queued here and Run() works through them, so the locals they capture by
// reference must live until Run() returns.
TEST_F(PlayScenario, PauseFreezesTheBlocksAndAHintShowsABlocksCode) {
  Prepare();
  StartPlay();
  int16_t frozenY[ColumnCount + 1] = {};
  int16_t frozenCountdown = 0;
  std::vector<int> clockBefore;
  int hintColumn = 0;
  size_t speakerFrom = 0;
  uint64_t at = 0;
  // The first call stores its own time in `at`, and success sets it back to 0, so the next step
  // measures from its own first call. With 300 ms and a first call at 7000, it gives false until
  // 7300.
  auto after = [&](uint64_t now, uint64_t ms) {  // true once ms have passed since `at`
    if (at == 0) at = now;
    if (now < at + ms) return false;
    at = 0;
    return true;
  };
  script.Then([&](uint64_t) {
    // At least 200 countdown steps must be left, so that both letters and the press on PAUSE get
    // in before the next tick moves the blocks.
    if (game.tickCountdown < 200) return false;
    headless::TypeText("ab");
    return true;
  });
  script.Then([&](uint64_t now) {
    // The pause must not begin before both letters are stored, because the later checks count on a
    // typed code of length 2.
    if (game.code.length != 2) return false;
    PressAt(now + 1, PauseX, PlayButtonY);
    return true;
  });
  script.Then([&](uint64_t now) {
    if (!after(now, 300)) return false;
    EXPECT_GT(ContinueOnlyInk(), 0) << "PAUSE has turned into CONTINUE";
    // These values are taken once the pause is visible, and they are the baseline for the checks
    // after the wait and after the hint.
    for (int c = 1; c <= ColumnCount; ++c) frozenY[c] = game.columns[c].blockY;
    frozenCountdown = game.tickCountdown;
    clockBefore = ClockPixels();
    return true;
  });
  script.Then([&](uint64_t now) {
    // Three seconds give the clock time to change its picture, and would let a game that was still
    // running change its countdown.
    if (!after(now, 3000)) return false;
    for (int c = 1; c <= ColumnCount; ++c) EXPECT_EQ(game.columns[c].blockY, frozenY[c]);
    EXPECT_EQ(game.tickCountdown, frozenCountdown);
    EXPECT_NE(ClockPixels(), clockBefore) << "the clock goes on while paused";
    // Takes the first column whose current block is in view and has a code. Columns count from 1,
    // so 0 means none was found; blockCount is the index of the block now falling.
    for (int c = 1; c <= ColumnCount && hintColumn == 0; ++c) {
      if (Falling(c) && game.columns[c].blockCodes[game.columns[c].blockCount].length > 0) {
        hintColumn = c;
      }
    }
    EXPECT_NE(hintColumn, 0);
    // Noted before the press, so that SoundsSince later returns only what the hint played.
    speakerFrom = headless::SpeakerLog().size();
    // Blocks are 27 pixels wide and high, so an offset of 13 from the top left corner hits the
    // middle.
    PressAt(now + 1, ColumnX[hintColumn] + 13, game.columns[hintColumn].blockY + 13);
    return true;
  });
  script.Then([&](uint64_t now) {
    if (!after(now, 400)) return false;
    EXPECT_TRUE(game.hintShown);
    EXPECT_GT(CodeBoxInk(), 0) << "the block's code in key glyphs";
    EXPECT_EQ(game.code.length, 2) << "a hint leaves the typed code alone";
    const std::vector<int> hz = SoundsSince(speakerFrom);
    EXPECT_GE(hz.size(), 50u);
    // EXPECT_GE lets the step go on after a failure, so the size is tested again before hz[49] is
    // read. The two ends checked fit steps of 45 Hz: the 50th is 50 * 45 = 2250.
    if (hz.size() >= 50) {
      EXPECT_EQ(hz.front(), 45);
      EXPECT_EQ(hz[49], 2250) << "the rising sweep";
    }
    for (int c = 1; c <= ColumnCount; ++c) EXPECT_EQ(game.columns[c].blockY, frozenY[c]);
    PressAt(now + 1, PauseX, PlayButtonY);  // CONTINUE
    return true;
  });
  script.Then([&](uint64_t now) {
    if (!after(now, 300)) return false;
    EXPECT_EQ(game.code.length, 0);
    EXPECT_EQ(CodeBoxInk(), 0);
    EXPECT_EQ(ContinueOnlyInk(), 0) << "PAUSE again";
    return true;
  });
  // And the blocks fall again.
  script.Then([&](uint64_t) { return game.tickCountdown > frozenCountdown + 5; });
  Quit();
  Run();
}

// The counterpart of the test above: no block is pressed between PAUSE and CONTINUE, so the two
// letters and their ink must survive.
TEST_F(PlayScenario, ContinueWithoutAHintKeepsTheTypedLetters) {
  Prepare();
  StartPlay();
  uint64_t at = 0;
  script.Then([&](uint64_t) {
    if (game.tickCountdown < 200) return false;
    headless::TypeText("ab");
    return true;
  });
  script.Then([&](uint64_t now) {
    if (game.code.length != 2) return false;
    PressAt(now + 1, PauseX, PlayButtonY);
    // Both presses are scheduled at once. PressAt puts the button down 20 ms after the pointer, so
    // CONTINUE goes down at now + 520 and the check at now + 800 leaves 280 ms for the redraw.
    PressAt(now + 500, PauseX, PlayButtonY);
    at = now + 800;
    return true;
  });
  script.Then([&](uint64_t now) {
    if (now < at) return false;
    EXPECT_FALSE(game.hintShown);
    EXPECT_EQ(game.code.length, 2);
    EXPECT_GT(CodeBoxInk(), 0);
    EXPECT_EQ(ContinueOnlyInk(), 0);
    return true;
  });
  Quit();
  Run();
}

// Every tap below lands far from the one before it, with the move and the
// press in the same millisecond: each must act where it lands.
TEST_F(PlayScenario, TapsInThePauseActWhereTheyLand) {
  Prepare();
  StartPlay();
  constexpr int GapX = 238, GapY = 300;  // between columns 1 and 2: no block there
  int hintColumn = 0;
  uint64_t at = 0;
  auto after = [&](uint64_t now, uint64_t ms) {
    if (at == 0) at = now;
    if (now < at + ms) return false;
    at = 0;
    return true;
  };
  script.Then([&](uint64_t now) {
    if (game.tickCountdown < 200) return false;
    TapAt(now + 1, PauseX, PlayButtonY);
    return true;
  });
  script.Then([&](uint64_t now) {
    if (!after(now, 300)) return false;
    EXPECT_GT(ContinueOnlyInk(), 0) << "the tap on PAUSE paused";
    TapAt(now + 1, GapX, GapY);
    return true;
  });
  script.Then([&](uint64_t now) {
    if (!after(now, 300)) return false;
    EXPECT_GT(ContinueOnlyInk(), 0) << "a tap on the empty playfield keeps the pause";
    for (int c = 1; c <= ColumnCount && hintColumn == 0; ++c) {
      if (Falling(c) && game.columns[c].blockCodes[game.columns[c].blockCount].length > 0) {
        hintColumn = c;
      }
    }
    EXPECT_NE(hintColumn, 0);
    TapAt(now + 1, ColumnX[hintColumn] + 13, game.columns[hintColumn].blockY + 13);
    return true;
  });
  script.Then([&](uint64_t now) {
    if (!after(now, 600)) return false;
    EXPECT_TRUE(game.hintShown) << "a tap on a block shows its code";
    EXPECT_GT(ContinueOnlyInk(), 0) << "and the pause goes on";
    // If the tap acted at the pointer's previous place, it would hit the hinted block again, no
    // exit question would open and the last step would fail.
    TapAt(now + 1, ExitIconX, IconY);
    return true;
  });
  script.Then([&](uint64_t now) {
    if (!after(now, 600)) return false;
    TapAt(now + 1, OkX, AnswerY);
    return true;
  });
  script.Then([&](uint64_t now) {
    if (!after(now, 600)) return false;
    EXPECT_TRUE(game.exitRequested) << "a tap on the exit icon asked, and OK answered";
    return true;
  });
  // No key is sent for the farewell picture, so the quit request is what ends the run.
  Quit();
  Run();
}

}  // namespace
