#include "platform/clock/wall_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "platform/clock/deadline_clock.h"

namespace {
// The local time of day `aheadNs` past the real clock's `now`, worked out
// afresh each time.
TimeOfDay Expected(const timespec& now, int64_t aheadNs) {
  const int64_t ns = static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec + aheadNs;
  const time_t second = static_cast<time_t>(ns / 1'000'000'000);
  tm local{};
  localtime_r(&second, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec,
          static_cast<int>((ns % 1'000'000'000) / 10'000'000)};
}

bool Same(const TimeOfDay& a, const TimeOfDay& b) {
  return a.hour == b.hour && a.minute == b.minute && a.second == b.second &&
         a.hundredths == b.hundredths;
}

// The local time is kept from one call to the next within its second: reads
// that jump about between seconds, and back, still each get their own.
TEST(WallClockTest, EachReadGetsItsOwnSecond) {
  const int64_t aheads[] = {0,
                            400'000'000,
                            999'000'000,
                            1'000'000'000,
                            -1'500'000'000,
                            3'600'000'000'000,
                            0,
                            86'400'000'000'000,
                            250'000'000,
                            0};
  for (const int64_t ahead : aheads) {
    timespec before{}, after{};
    clock_gettime(CLOCK_REALTIME, &before);
    const int64_t realNs = static_cast<int64_t>(before.tv_sec) * 1'000'000'000 + before.tv_nsec;
    const TimeOfDay read = LocalTimeOfDayAtRealNs(realNs + ahead);
    clock_gettime(CLOCK_REALTIME, &after);
    // The clock may tick on during the read: it lies between the two.
    const TimeOfDay early = Expected(before, ahead), late = Expected(after, ahead);
    const int readCs = ((read.hour * 60 + read.minute) * 60 + read.second) * 100 + read.hundredths;
    const int earlyCs =
        ((early.hour * 60 + early.minute) * 60 + early.second) * 100 + early.hundredths;
    const int lateCs = ((late.hour * 60 + late.minute) * 60 + late.second) * 100 + late.hundredths;
    EXPECT_TRUE(Same(read, early) || Same(read, late) || (earlyCs <= readCs && readCs <= lateCs))
        << "ahead " << ahead << " ns";
  }
}
// Two reads at the same step must agree even when the real and monotonic
// clocks are read a moment apart or at a millisecond's resolution: the
// difference is kept while it only wobbles, and followed when the real
// clock is set or has slewed away.
TEST(WallClockTest, TheClocksDifferenceIsKeptWhileItOnlyWobbles) {
  constexpr int64_t Ms = 1'000'000;
  struct Step {
    int64_t measured, expected;
  } steps[] = {{1000 * Ms, 1000 * Ms},  // the first read ties it
               {1001 * Ms, 1000 * Ms},  // Date.now's whole milliseconds
               {999 * Ms, 1000 * Ms},
               {1005 * Ms, 1000 * Ms},
               {1006 * Ms, 1006 * Ms},            // slewed beyond the wobble
               {1000 * Ms, 1000 * Ms},            // and back
               {3'601'000 * Ms, 3'601'000 * Ms},  // the clock set an hour on
               {3'600'997 * Ms, 3'601'000 * Ms}};
  int64_t kept = INT64_MIN / 2;
  for (const Step& step : steps) {
    EXPECT_EQ(SteadyWallOffsetNs(kept, step.measured), step.expected) << step.measured;
  }
}

TEST(WallClockTest, ReadsAtOneMomentAgree) {
  const int64_t moment = MonotonicNowNs();
  const TimeOfDay first = LocalTimeOfDayAt(moment);
  for (int i = 0; i < 1000; ++i) EXPECT_TRUE(Same(LocalTimeOfDayAt(moment), first));
}
}  // namespace
