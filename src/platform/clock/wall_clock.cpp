#include "platform/clock/wall_clock.h"

#include <ctime>
#include <limits>

#include "platform/clock/deadline_clock.h"

namespace {
int64_t RealNowNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}
}  // namespace

int64_t SteadyWallOffsetNs(int64_t& kept, int64_t measured) {
  const int64_t change = measured - kept;
  if (change > WallClockWobbleNs || change < -WallClockWobbleNs) kept = measured;
  return kept;
}

TimeOfDay LocalTimeOfDayAt(int64_t monotonicNs) {
  thread_local int64_t keptOffsetNs = std::numeric_limits<int64_t>::min() / 2;
  const int64_t offsetNs = SteadyWallOffsetNs(keptOffsetNs, RealNowNs() - MonotonicNowNs());
  return LocalTimeOfDayAtRealNs(monotonicNs + offsetNs);
}

TimeOfDay LocalTimeOfDayAtRealNs(int64_t realNs) {
  timespec now{};
  now.tv_sec = static_cast<time_t>(realNs / 1'000'000'000);
  now.tv_nsec = static_cast<long>(realNs % 1'000'000'000);
  // The game reads the time of day about a thousand times a second; the
  // local time changes only with the second, so it is worked out once a
  // second (localtime_r takes a lock and walks the zone's rules).
  thread_local time_t cachedSecond = std::numeric_limits<time_t>::min();
  thread_local tm local{};
  if (now.tv_sec != cachedSecond) {
    localtime_r(&now.tv_sec, &local);
    cachedSecond = now.tv_sec;
  }
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10'000'000)};
}

uint64_t WallClockSeed() { return static_cast<uint64_t>(RealNowNs()); }
