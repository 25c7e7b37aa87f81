#include "platform/wall_clock.h"

#include <ctime>
#include <limits>

TimeOfDay LocalTimeOfDay(int64_t aheadNs) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const int64_t realNs = static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec + aheadNs;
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

uint64_t WallClockSeed() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1'000'000'000ull + static_cast<uint64_t>(now.tv_nsec);
}
