// A long soak: 20,000 ticks of play on the headless back end under a seeded
// random stream of keys and clicks across the whole screen and on every
// button (dialogs, panel, help, colour chooser, About, pause, new games,
// the timed run, and leaving, after which the game is simply started again).
// The column rules are checked after every tick and the saved screen areas
// between modal screens; every run must end cleanly.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "hardening_support.h"

namespace {

constexpr int SoakTicks = 20000;
// Short ticks (the setup file's fixed speed) so the soak is mostly play.
constexpr const char* SoakSetup = "openingonoff=off;\r\ndefinedspeed=30;\r\n";

struct Spot {
  int x, y;
};
// Every button and icon a player can press.
const std::vector<Spot> Buttons = {{GoX, GoY},
                                   {OkX, AnswerY},
                                   {CancelX, AnswerY},
                                   {NewGameIconX, IconY},
                                   {AboutIconX, IconY},
                                   {ExitIconX, IconY},
                                   {70, 60},
                                   {70, 150},
                                   {70, 240},
                                   {70, 330},
                                   {PauseX, PlayButtonY},
                                   {ColourX, PlayButtonY},
                                   {550, 141},
                                   {550, 178},
                                   {550, 215},
                                   {550, 252},
                                   {550, 289},
                                   {550, 326},
                                   {513, 375},
                                   {593, 375},
                                   {325, 300},
                                   {320, 200},
                                   {300, 100},
                                   {380, 150}};

// One input every 20..150 ms, of a random kind.
struct RandomPlayer {
  std::mt19937 random;
  uint64_t nextAt = 0;
  int inputs = 0;

  explicit RandomPlayer(uint32_t seed) : random(seed) {}
  int Below(int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }

  void operator()(uint64_t now) {
    if (now < nextAt) return;
    nextAt = now + 20 + Below(131);
    ++inputs;
    const int kind = Below(100);
    if (kind < 30) {
      headless::ClickAt(now + 1, Below(640), Below(480), 10 + Below(50));
    } else if (kind < 55) {
      const Spot& spot = Buttons[Below(static_cast<int>(Buttons.size()))];
      headless::PointerAt(now + 1, spot.x + Below(9) - 4, spot.y + Below(9) - 4);
      headless::ClickAt(now + 15, spot.x, spot.y, 10 + Below(50));
    } else if (kind < 58) {
      // Both buttons together, often where the timed run starts.
      const bool timedRun = Below(2) == 0;
      headless::PointerAt(now + 1, timedRun ? 21 + Below(35) : Below(640),
                          timedRun ? 1 + Below(19) : Below(480));
      headless::ButtonsAt(now + 5, 3);
      headless::ButtonsAt(now + 40, 0);
    } else if (kind < 63) {
      headless::PointerAt(now + 1, Below(640), Below(480));
    } else if (kind < 88) {
      static const int keys[] = {' ',
                                 27,
                                 13,
                                 '5',
                                 'a',
                                 'e',
                                 'q',
                                 'z',
                                 'x',
                                 8,
                                 9,
                                 'A',
                                 '1',
                                 headless::ExtendedKey(72),
                                 headless::ExtendedKey(80),
                                 headless::ExtendedKey(75),
                                 headless::ExtendedKey(77)};
      if (Below(3) == 0) {
        headless::KeypadKeyAt(now + 1, Below(10));
      } else if (Below(2) == 0) {
        headless::KeyAt(now + 1, 'a' + Below(26));
      } else {
        headless::KeyAt(now + 1, keys[Below(static_cast<int>(std::size(keys)))]);
      }
    } else {
      // A player who reads a block's code and types it.
      const std::string code(CandidateCode(game.columns[1 + Below(ColumnCount)]));
      headless::TextAt(now + 1, code + " ");
    }
  }
};

TEST(Soak, TwentyThousandTicksOfRandomPlayKeepTheColumnRules) {
  if (!HaveGeneratedData()) GTEST_SKIP() << "the data files have not been generated";
  HardeningRun run(SoakSetup, "music=on;\r\nsound=on;\r\n");
  int totalTicks = 0, totalChecked = 0, totalInputs = 0, runs = 0, ruleBreaks = 0;
  int modalChecks = 0, imagesLeftBetweenModals = 0;
  std::string firstBreak;
  while (totalTicks < SoakTicks) {
    ++runs;
    headless::Options options;
    options.randomSeed = static_cast<uint32_t>(runs);
    options.virtualTimeLimitMs = 4 * 60 * 60 * 1000;
    headless::Reset(options);
    const TimerVector startVector = GetTimerVector();
    RandomPlayer player(static_cast<uint32_t>(1000 + runs));
    AfterEveryTick afterTick;
    GroupZeroBetweenModals modals;
    uint64_t goAt = ReadyAtMs;
    headless::SetStepHook([&](uint64_t now) {
      afterTick(now);
      modals(now);
      // The READY dialog needs its GO now and then, or the run would idle.
      if (programRun.stage == ProgramStage::Ready && now >= goAt) {
        headless::ClickAt(now + 1, GoX, GoY);
        goAt = now + 3000;
      }
      if (programRun.stage != ProgramStage::TextMode) player(now);
      // Stop the last run once the count is reached.
      if (totalTicks + afterTick.ticks >= SoakTicks) headless::RequestQuit();
    });
    EXPECT_EQ(RunGlyfall(), 0);
    headless::SetStepHook(nullptr);
    ASSERT_FALSE(headless::TimedOut()) << "run " << runs << " got stuck";
    ExpectLeftCleanly(startVector);
    totalTicks += afterTick.ticks;
    totalChecked += afterTick.checked;
    ruleBreaks += afterTick.breaks;
    if (firstBreak.empty()) firstBreak = afterTick.firstBreak;
    totalInputs += player.inputs;
    modalChecks += modals.checkedSteps;
    imagesLeftBetweenModals += modals.stepsWithImagesLeft;
    ASSERT_LT(runs, 2000) << "the runs end before any play";
  }
  std::printf(
      "soak: %d ticks (%d checked), %d inputs, %d runs, %d wait steps checked for saved areas\n",
      totalTicks, totalChecked, totalInputs, runs, modalChecks);
  RecordProperty("ticks", totalTicks);
  RecordProperty("inputs", totalInputs);
  RecordProperty("runs", runs);
  EXPECT_EQ(ruleBreaks, 0) << firstBreak;
  EXPECT_EQ(imagesLeftBetweenModals, 0);
  EXPECT_GT(modalChecks, 0);
  EXPECT_GE(totalChecked, totalTicks - runs);  // a run may end inside its last tick
}

}  // namespace
