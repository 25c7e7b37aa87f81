#include "platform/clock/deadline_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// A clock whose sleeps always run 300 us long, like a loaded machine.
struct FakeTime {
  int64_t nowNs = 5'000'000'000;
  int64_t oversleepNs = 300'000;
  std::vector<int64_t> sleepLengthsNs;

  DeadlineClock Clock() {
    DeadlineClock clock;
    clock.now = [this] { return nowNs; };
    clock.sleepUntil = [this](int64_t deadline) {
      sleepLengthsNs.push_back(deadline - nowNs);
      if (deadline > nowNs) nowNs = deadline + oversleepNs;
    };
    return clock;
  }
};
}  // namespace

TEST(DeadlineClock, OversleepingDoesNotSlowTheGame) {
  FakeTime time;
  DeadlineClock clock = time.Clock();
  const int64_t start = time.nowNs;
  for (int i = 0; i < 1000; ++i) DeadlineDelay(clock, 1);
  EXPECT_EQ(clock.deadlineNs - start, 1'000'000'000);
  // The real time passed: 1000 ms and the last oversleep, not 1300 ms.
  EXPECT_LE(time.nowNs - start, 1'000'300'000);
}

TEST(DeadlineClock, WorkBetweenDelaysIsAbsorbed) {
  FakeTime time;
  time.oversleepNs = 0;
  DeadlineClock clock = time.Clock();
  const int64_t start = time.nowNs;
  DeadlineDelay(clock, 1);
  for (int i = 0; i < 999; ++i) {
    time.nowNs += 400'000;  // drawing takes 0.4 ms of every step
    DeadlineDelay(clock, 1);
  }
  EXPECT_EQ(time.nowNs - start, 1'000'000'000);
}

TEST(DeadlineClock, StallJumpsForwardInsteadOfRacing) {
  FakeTime time;
  time.oversleepNs = 0;
  DeadlineClock clock = time.Clock();
  for (int i = 0; i < 10; ++i) DeadlineDelay(clock, 1);
  time.nowNs += 2'000'000'000;  // the window was dragged for two seconds
  time.sleepLengthsNs.clear();
  for (int i = 0; i < 10; ++i) DeadlineDelay(clock, 1);
  // Every step after the stall sleeps its whole millisecond again.
  for (int64_t length : time.sleepLengthsNs) EXPECT_EQ(length, 1'000'000);
}

TEST(DeadlineClock, ShortHiccupIsMadeUp) {
  FakeTime time;
  time.oversleepNs = 0;
  DeadlineClock clock = time.Clock();
  const int64_t start = time.nowNs;
  DeadlineDelay(clock, 1);
  time.nowNs += 5'000'000;  // 5 ms lost once
  for (int i = 0; i < 99; ++i) DeadlineDelay(clock, 1);
  EXPECT_EQ(time.nowNs - start, 100'000'000);
}

TEST(DeadlineClock, NonPositiveDelayDoesNothing) {
  FakeTime time;
  DeadlineClock clock = time.Clock();
  DeadlineDelay(clock, 0);
  DeadlineDelay(clock, -3);
  EXPECT_TRUE(time.sleepLengthsNs.empty());
}

TEST(DeadlineClock, RealSleepReachesItsDeadline) {
  const int64_t deadline = MonotonicNowNs() + 2'000'000;
  SleepUntilNs(deadline);
  EXPECT_GE(MonotonicNowNs(), deadline);
}

TEST(DeadlineClock, StallMadeUpTakesEveryStepAtOnceUntilCaughtUp) {
  FakeTime time;
  time.oversleepNs = 0;
  DeadlineClock clock = time.Clock();
  const int64_t start = time.nowNs;
  DeadlineDelay(clock, 1, Stall::MadeUp);
  time.nowNs += 300'000'000;  // stopped for 300 ms
  time.sleepLengthsNs.clear();
  for (int i = 0; i < 999; ++i) DeadlineDelay(clock, 1, Stall::MadeUp);
  // 299 steps are due already; the rest sleep their millisecond each.
  int atOnce = 0;
  for (int64_t length : time.sleepLengthsNs) atOnce += length <= 0 ? 1 : 0;
  EXPECT_EQ(atOnce, 300);
  EXPECT_EQ(clock.deadlineNs - start, 1'000'000'000);
  EXPECT_EQ(time.nowNs - start, 1'000'000'000);
}
