#include "platform/wall_clock.h"

#include <gtest/gtest.h>

#include <ctime>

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
    const TimeOfDay read = LocalTimeOfDay(ahead);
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
}  // namespace
