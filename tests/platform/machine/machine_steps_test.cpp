// The machine's batched Delay on a host in virtual time: when it wakes,
// what each step's sounds are stamped with, how the player's input and the
// timer's ticks cut a batch short.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fake_host.h"
#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/timer/tick_schedule.h"
#include "platform/timer/timer_vector.h"

namespace {
using fake_host::Fake;
using fake_host::Ms;

struct MachineSteps : testing::Test {
  void TearDown() override { fake_host::Uninstall(); }
};

// Steps of one millisecond in batches: one wake-up a batch, every step's
// sound stamped with its own deadline; a batch ends before the next tick
// (where input wakes the sleep, 2 ms before it) and, while the picture
// waits for its frame, at that frame.
TEST_F(MachineSteps, ABatchWakesOnceAndStampsEveryStepWithItsDeadline) {
  struct Case {
    const char* what;
    int batchMs;
    int64_t tickPeriodNs, presentDueNs;
    bool inputWakes;
    int steps;
    std::vector<int64_t> wakesMs;
  } cases[] = {
      {"every step on its own", 1, 0, -1, false, 5, {1, 2, 3, 4, 5}},
      {"batches of 8", 8, 0, -1, false, 16, {1, 9}},
      {"batches of 32", 32, 0, -1, false, 40, {1, 33}},
      {"a tick every 5.5 ms", 8, 5 * Ms + Ms / 2, -1, false, 16, {1, 6, 11}},
      {"a picture due at 4 ms", 8, 0, 4 * Ms, false, 16, {1, 4, 5, 13}},
      {"input wakes, a tick at 20.5 ms", 32, 20 * Ms + Ms / 2, -1, true, 25, {1, 19, 21}},
      {"blind, a tick at 20.5 ms", 32, 20 * Ms + Ms / 2, -1, false, 25, {1, 21}},
  };
  for (const Case& c : cases) {
    fake_host::Install(c.batchMs);
    Fake().tickPeriodNs = c.tickPeriodNs;
    Fake().presentDueNs = c.presentDueNs;
    Fake().inputWakes = c.inputWakes;
    for (int step = 1; step <= c.steps; ++step) {
      Delay(1);
      Sound(100 + step);
    }
    std::vector<int64_t> wakesMs;
    for (int64_t wake : Fake().wakes) wakesMs.push_back(wake / Ms);
    EXPECT_EQ(wakesMs, c.wakesMs) << c.what;
    ASSERT_EQ(Fake().sounds.size(), static_cast<size_t>(c.steps)) << c.what;
    for (int step = 1; step <= c.steps; ++step) {
      EXPECT_EQ(Fake().sounds[step - 1].stampNs, step * Ms) << c.what << ", step " << step;
    }
  }
}

// A key that comes while the machine sleeps is read at once, not at the
// batch's end; but not before a tick due ahead of the step that reads it,
// which the machine sleeps for in one go.
TEST_F(MachineSteps, InputWakesTheSleepAndTheNextStepReadsIt) {
  constexpr int64_t KeyAt = 40 * Ms + Ms / 2;
  struct Case {
    const char* what;
    int64_t keyAtNs, tickPeriodNs;
    int64_t seenAtNs;
    std::vector<int64_t> wakesNs;
  } cases[] = {
      {"no tick near", KeyAt, 0, KeyAt, {Ms, 33 * Ms, KeyAt}},
      {"a tick due before the step", KeyAt, 50 * Ms, 50 * Ms, {Ms, 33 * Ms, KeyAt, 50 * Ms}},
      {"during the first step's sleep", Ms / 2, 0, Ms / 2, {Ms / 2}},
  };
  for (const Case& c : cases) {
    fake_host::Install(32);
    Fake().tickPeriodNs = c.tickPeriodNs;
    fake_host::InputAt(c.keyAtNs, [] { MachineTypedCode('x'); });
    int64_t seenAt = -1;
    for (int step = 1; step <= 200 && seenAt < 0; ++step) {
      Delay(1);
      if (KeyPressed()) seenAt = Fake().nowNs;
    }
    EXPECT_EQ(seenAt, c.seenAtNs) << c.what;
    EXPECT_EQ(Fake().wakes, c.wakesNs) << c.what;
    EXPECT_EQ(ReadKey(), 'x') << c.what;
  }
}

void SoundOnTick() { Sound(1000); }

// Where the machine fires the ticks itself (no second thread), each at its
// ideal time, its sounds stamped with it; no step runs ahead past a tick,
// so the stamps come in order.
TEST_F(MachineSteps, TicksFiredFromTheWaitsKeepTheirTimesAndTheStepsTheirOrder) {
  for (int batchMs : {1, 8, 32}) {
    fake_host::Install(batchMs, true);
    PlatformStart();
    SetTimerVector(&SoundOnTick);
    for (int step = 1; step <= 200; ++step) {
      Delay(1);
      Sound(500);
    }
    PlatformStop();
    ResetTimerVector();
    std::vector<int64_t> tickStamps, allStamps;
    for (const fake_host::Stamp& s : Fake().sounds) {
      if (s.hz == 1000) tickStamps.push_back(s.stampNs);
      allStamps.push_back(s.stampNs);
    }
    ASSERT_EQ(tickStamps.size(), 3u) << batchMs;
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(tickStamps[n - 1], TickOffsetNs(n, TimerTickUnits, TimerUnitsPerSecond)) << batchMs;
    }
    EXPECT_TRUE(std::is_sorted(allStamps.begin(), allStamps.end())) << batchMs;
    EXPECT_EQ(MachineTicksFired(), 3) << batchMs;
  }
}

TEST_F(MachineSteps, AQuitEndsEveryWaitButNotAPoll) {
  fake_host::Install(8);
  fake_host::InputAt(5 * Ms, [] { QuitRequest().store(true); });
  EXPECT_THROW(Delay(100), QuitSignal);
  EXPECT_TRUE(QuitRequested());
  EXPECT_THROW(ReadKey(), QuitSignal);
  EXPECT_THROW(MouseDriverRead(), QuitSignal);
  EXPECT_THROW(WaitForDisplayFrame(), QuitSignal);
  EXPECT_NO_THROW(KeyPressed());
}

}  // namespace
