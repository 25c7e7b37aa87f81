// SCORE and CLEAR: the five digits a counter shows and the segments that
// light for them.
#include "gameplay/score_display.h"

#include <gtest/gtest.h>

#include <array>

#include "core/game_state.h"
#include "platform/graph.h"
#include "platform/graphics/driver_file.h"
#include "platform/headless/headless.h"
#include "play_test_graphics.h"

namespace {

constexpr int DigitX[5] = {547, 562, 577, 592, 607};
constexpr int ScoreTop = 38, ClearTop = 78;
constexpr int Lit = 14, Unlit = 7;

// One pixel on each segment's outline that no other segment draws, in the
// order top, upper left, upper right, middle, lower left, bottom, lower right.
constexpr int SegmentProbe[7][2] = {{5, 0}, {0, 5}, {11, 5}, {5, 9}, {0, 15}, {5, 20}, {11, 15}};

// Which segments are lit, read back from the screen; -1 for a pixel that
// is neither lit nor unlit.
std::array<int, 7> SegmentsAt(int x, int y) {
  std::array<int, 7> lit{};
  for (int k = 0; k < 7; ++k) {
    const int colour = GetPixel(x + SegmentProbe[k][0], y + SegmentProbe[k][1]);
    lit[k] = colour == Lit ? 1 : colour == Unlit ? 0 : -1;
  }
  return lit;
}

constexpr std::array<int, 7> Pattern[10] = {
    {1, 1, 1, 0, 1, 1, 1}, {0, 0, 1, 0, 0, 0, 1}, {1, 0, 1, 1, 1, 1, 0}, {1, 0, 1, 1, 0, 1, 1},
    {0, 1, 1, 1, 0, 0, 1}, {1, 1, 0, 1, 0, 1, 1}, {1, 1, 0, 1, 1, 1, 1}, {1, 0, 1, 0, 0, 0, 1},
    {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 0, 1, 1},
};

class ScoreDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    StartTestGraphics();
    game = GameState{};
  }
  void TearDown() override { CloseGraph(); }

  static void ExpectShown(int top, std::array<int, 5> digits) {
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(SegmentsAt(DigitX[i], top), Pattern[digits[i]]) << "digit " << i + 1;
    }
  }
};

struct CounterCase {
  int32_t value;
  std::array<int, 5> digits;
};

TEST_F(ScoreDisplay, CountersShowFiveDigitsAndOnlyTheLowestFiveOfLargerValues) {
  const CounterCase cases[] = {
      {0, {0, 0, 0, 0, 0}},      {10, {0, 0, 0, 1, 0}},     {99999, {9, 9, 9, 9, 9}},
      {123456, {2, 3, 4, 5, 6}}, {100000, {0, 0, 0, 0, 0}}, {4567, {0, 4, 5, 6, 7}},
  };
  for (const CounterCase& c : cases) {
    EXPECT_EQ(CounterDigits(c.value), c.digits) << c.value;
    game.score = c.value;
    game.cleared = c.value;
    ShowScore(Redraw::ValuesOnly);
    ExpectShown(ScoreTop, c.digits);
    ExpectShown(ClearTop, c.digits);
    EXPECT_EQ(game.score, c.value) << "the counter itself is not cut";
  }
}

TEST_F(ScoreDisplay, AnUpdateLeavesNoSegmentOfThePreviousValue) {
  game.score = 88888;
  game.cleared = 88888;
  ShowScore(Redraw::WithFrame);
  game.score = 10;
  game.cleared = 1;
  ShowScore(Redraw::ValuesOnly);
  ExpectShown(ScoreTop, {0, 0, 0, 1, 0});
  ExpectShown(ClearTop, {0, 0, 0, 0, 1});
}

TEST_F(ScoreDisplay, FramesAndLabelsAreDrawnOnlyOnTheFirstDraw) {
  ShowScore(Redraw::ValuesOnly);
  EXPECT_EQ(GetPixel(478, 32), 0);  // the SCORE frame's outer corner
  EXPECT_EQ(GetPixel(482, 40), 0);  // its face left of the digits
  ShowScore(Redraw::WithFrame);
  EXPECT_EQ(GetPixel(478, 32), 15);  // raised: light top and left
  EXPECT_EQ(GetPixel(628, 64), 8);
  EXPECT_EQ(GetPixel(482, 40), 7);
  int labelInk = 0;
  for (int y = 46; y < 62; ++y) {
    for (int x = 487; x < 487 + 7 * 8; ++x) labelInk += GetPixel(x, y) == 1;
  }
  EXPECT_GT(labelInk, 20) << "\"SCORE :\" in blue";
}

TEST_F(ScoreDisplay, ADigitOutsideZeroToNineDrawsNothing) {
  DrawDigit(100, 100, Lit, 10);
  DrawDigit(100, 100, Lit, -1);
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(GetPixel(100 + SegmentProbe[k][0], 100 + SegmentProbe[k][1]), 0);
}

}  // namespace
