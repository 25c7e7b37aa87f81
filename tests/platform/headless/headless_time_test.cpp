/*
 * Moves the headless backend's virtual clock and checks what depends on it: timer ticks, the step
 * hook, the time of day, quitting and the times in the speaker log. Random numbers and captured
 * console text are covered as well. Delay passes through every millisecond in turn, so input,
 * ticks and the hook act at their own times inside one long wait. Backend state is global and each
 * test resets it, but tickTimes belongs to this code and is cleared by the tests that use it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/graphics/driver_file.h"
#include "platform/headless/headless.h"

namespace {
// Global because the timer vector is a plain function without arguments, which has no other place
// to record.
std::vector<uint64_t> tickTimes;
void RecordTick() { tickTimes.push_back(headless::NowMs()); }

void BeepOnTick() {
  // The count already includes the current tick, so the first one starts the sound and the second
  // stops it.
  if (headless::TimerTicks() % 2 == 1)
    Sound(440);
  else
    NoSound();
}
}  // namespace

TEST(HeadlessTime, DelayAdvancesVirtualTimeExactly) {
  headless::Reset();
  Delay(0);
  Delay(-5);
  EXPECT_EQ(headless::NowMs(), 0u);
  for (int i = 0; i < 1000; ++i) Delay(1);
  EXPECT_EQ(headless::NowMs(), 1000u);
  Delay(150);
  // One display frame takes 16 ms here: 1000 + 150 + 16 = 1166.
  WaitForDisplayFrame();
  EXPECT_EQ(headless::NowMs(), 1166u);
}

// The platform's rule for a wait that wakes far late: made up in text
// mode, skipped once graphics show (the blocks do not race to catch up);
// a short hiccup is made up either way.
TEST(HeadlessTime, AStallIsMadeUpInTextModeAndSkippedOnceGraphicsShow) {
  struct Case {
    bool graphics;
    uint64_t stallMs;
    uint64_t afterTenSteps;  // virtual time after ten Delay (1) past the stall
  } cases[] = {{false, 300, 110}, {true, 300, 410}, {true, 15, 110}, {false, 15, 110}};
  for (const Case& c : cases) {
    headless::Reset();
    if (c.graphics) InitGraphWithResources(DefaultDriverResources(""));
    Delay(100);
    headless::StallAt(100, c.stallMs);
    for (int i = 0; i < 10; ++i) Delay(1);
    // A stall that is made up leaves 100 + 10 = 110, as if it had not happened. A skipped one
    // stays in the clock: 100 + 300 + 10 = 410.
    EXPECT_EQ(headless::NowMs(), c.afterTenSteps) << c.graphics << " " << c.stallMs;
    // Leaves graphics, so that the next case can start in text mode.
    CloseGraph();
  }
}

TEST(HeadlessTime, TicksFireAtTheirTimes) {
  headless::Reset();
  tickTimes.clear();
  SetTimerVector(&RecordTick);
  Delay(1000);
  EXPECT_EQ(headless::TimerTicks(), 18u);
  ASSERT_EQ(tickTimes.size(), 18u);
  EXPECT_EQ(tickTimes[0], 55u);  // 65536 / 1193182 s = 54.925 ms
  EXPECT_EQ(tickTimes[1], 110u);
  EXPECT_EQ(tickTimes[17], 989u);  // 18 x 54.925 = 988.7
  // A full minute shows that tick times come from the exact fraction: a period rounded to 55 ms
  // would give 1090 ticks instead of 1092.
  Delay(59000);
  EXPECT_EQ(headless::TimerTicks(), 1092u);
  EXPECT_EQ(tickTimes.size(), 1092u);
}

TEST(HeadlessTime, TicksOnlyWhileTimeAdvancesAndNotBeforeVectorIsSet) {
  headless::Reset();
  tickTimes.clear();
  Delay(100);  // the built-in handler takes these
  SetTimerVector(&RecordTick);
  // Polling the keyboard does not move the clock, so no tick can fall due here.
  for (int i = 0; i < 1000; ++i) KeyPressed();
  EXPECT_TRUE(tickTimes.empty());
  Delay(10);
  ASSERT_EQ(tickTimes.size(), 1u);
  EXPECT_EQ(tickTimes[0], 110u);
  SetTimerVector(nullptr);  // back to the built-in handler
  Delay(100);
  EXPECT_EQ(tickTimes.size(), 1u);
  // The clock is at 210, past the ticks at 55, 110 and 165; those taken by the built-in handler
  // count too.
  EXPECT_EQ(headless::TimerTicks(), 3u);
}

TEST(HeadlessTime, ResetPutsTheVectorBack) {
  headless::Reset();
  SetTimerVector(&RecordTick);
  headless::Reset();
  EXPECT_NE(GetTimerVector(), &RecordTick);
  EXPECT_EQ(headless::TimerTicks(), 0u);
}

TEST(HeadlessTime, StepHookSeesEveryMillisecondAfterTheInput) {
  headless::Reset();
  std::vector<uint64_t> seen;
  bool keySeenAt5 = false;
  headless::KeyAt(5, 'x');
  // Called once for each new millisecond, hence 1 to 10 without 0. A key found at 5 shows that
  // input is delivered before the hook runs.
  headless::SetStepHook([&](uint64_t now) {
    seen.push_back(now);
    if (now == 5) keySeenAt5 = KeyPressed();
  });
  Delay(10);
  EXPECT_EQ(seen, (std::vector<uint64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_TRUE(keySeenAt5);
}

TEST(HeadlessTime, GetTimeFollowsVirtualTime) {
  headless::Options options;
  options.startHour = 23;
  options.startMinute = 59;
  options.startSecond = 58;
  headless::Reset(options);
  Delay(1234);
  TimeOfDay t = GetTime();
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(t.second, 59);
  // 58 s plus 1.234 s is 59.234 s; the part below a hundredth is cut off.
  EXPECT_EQ(t.hundredths, 23);
  Delay(1000);
  t = GetTime();  // past midnight
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 0);
}

TEST(HeadlessTime, QuitThrowsFromDelayReadKeyAndMouseRead) {
  headless::Reset();
  headless::QuitAt(50);
  // The wait breaks off at the millisecond of the quit and does not use up the remaining time.
  EXPECT_THROW(Delay(1000), QuitSignal);
  EXPECT_EQ(headless::NowMs(), 50u);
  EXPECT_TRUE(QuitRequested());
  EXPECT_FALSE(headless::TimedOut());
  // The request stays in force, so later waits and mouse reads throw as well; KeyPressed below
  // does not.
  EXPECT_THROW(ReadKey(), QuitSignal);
  EXPECT_THROW(MouseDriverRead(), QuitSignal);
  EXPECT_THROW(WaitForDisplayFrame(), QuitSignal);
  EXPECT_NO_THROW(KeyPressed());

  headless::Reset();
  headless::RequestQuit();
  EXPECT_THROW(Delay(1), QuitSignal);
}

TEST(HeadlessTime, TimeLimitEndsALostTest) {
  headless::Options options;
  options.virtualTimeLimitMs = 500;
  headless::Reset(options);
  EXPECT_THROW(ReadKey(), QuitSignal);  // nobody ever types
  EXPECT_TRUE(headless::TimedOut());
  // The limit itself may be reached; the first millisecond past it ends the wait.
  EXPECT_EQ(headless::NowMs(), 501u);
  // Both endings throw the same signal, so TimedOut and QuitRequested tell them apart.
  EXPECT_FALSE(QuitRequested());
}

TEST(HeadlessTime, SpeakerLogKeepsTimesAndDivisorSemantics) {
  headless::Reset();
  Sound(440);
  Delay(3);
  // The divisor 1193181 / 18 = 66287 does not fit in 16 bits, while 19 gives 62799, which does.
  // The ignored call is still logged, with the pitch that goes on sounding.
  Sound(18);  // ignored: the speaker keeps 440
  Sound(19);
  Delay(2);
  NoSound();
  const auto& log = headless::SpeakerLog();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].timeMs, 0u);
  EXPECT_TRUE(log[0].on);
  // The divisor for 440 is cut to 2711, so the pitch heard is about 440.12 Hz.
  EXPECT_NEAR(log[0].heardHz, 1193181.0 / 2711, 1e-9);
  EXPECT_EQ(log[1].timeMs, 3u);
  EXPECT_EQ(log[1].requestedHz, 18);
  EXPECT_TRUE(log[1].on);
  EXPECT_NEAR(log[1].heardHz, 1193181.0 / 2711, 1e-9);
  EXPECT_NEAR(log[2].heardHz, 1193181.0 / 62799, 1e-9);
  EXPECT_EQ(log[3].timeMs, 5u);
  EXPECT_FALSE(log[3].on);
  EXPECT_EQ(log[3].requestedHz, 0);
  headless::ClearSpeakerLog();
  EXPECT_TRUE(headless::SpeakerLog().empty());
}

TEST(HeadlessTime, TimerHandlerSoundsAreLoggedAtTickTimes) {
  headless::Reset();
  SetTimerVector(&BeepOnTick);
  Delay(120);
  const auto& log = headless::SpeakerLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].timeMs, 55u);
  EXPECT_TRUE(log[0].on);
  EXPECT_EQ(log[1].timeMs, 110u);
  EXPECT_FALSE(log[1].on);
}

TEST(HeadlessTime, RandomIsDeterministicPerSeedAndInRange) {
  headless::Options options;
  options.randomSeed = 7;
  headless::Reset(options);
  Randomize();
  std::vector<int> first;
  for (int i = 0; i < 100; ++i) first.push_back(Random(26));
  headless::Reset(options);
  // Reset and Randomize are both repeated, so the second run starts from the same seed as the
  // first.
  Randomize();
  std::vector<int> second;
  for (int i = 0; i < 100; ++i) second.push_back(Random(26));
  EXPECT_EQ(first, second);
  std::vector<int> counts(26);
  for (int i = 0; i < 26000; ++i) {
    const int r = Random(26);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 26);
    ++counts[r];
  }
  for (int c : counts) EXPECT_GT(c, 800);  // every value turns up about 1000 times
  // A range of 0 gives 0, just as a range of 1 does.
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(1), 0);
  options.randomSeed = 8;
  headless::Reset(options);
  Randomize();
  std::vector<int> other;
  for (int i = 0; i < 100; ++i) other.push_back(Random(26));
  EXPECT_NE(first, other);
}

TEST(HeadlessTime, ConsoleIsCaptured) {
  headless::Reset();
  ConsoleWriteLine("Initializing ... please wait");
  ConsoleWriteLine("");
  // Each call adds a line end, so an empty line is still visible in the output.
  EXPECT_EQ(headless::ConsoleOutput(), "Initializing ... please wait\n\n");
  EXPECT_EQ(DisplayUnavailableReason(), "");
}
