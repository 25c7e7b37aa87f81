// Delay by absolute deadlines: each Delay moves the game's own time on by
// exactly its milliseconds and sleeps until then, so the time spent drawing
// between two Delay(1) calls is absorbed and the game's speed does not drift
// with how long a sleep really took. Far behind (a stall, a dragged window)
// the deadline jumps to now instead of racing to catch up.
#pragma once

#include <cstdint>
#include <functional>

int64_t MonotonicNowNs();
// Sleeps until the monotonic clock reads `deadlineNs` (an absolute sleep;
// returns at once for a deadline already past).
void SleepUntilNs(int64_t deadlineNs);

// Further behind than this the game's time jumps to now: short hiccups
// are made up, a stall is not.
constexpr int64_t MaxDelayLagNs = 20'000'000;

struct DeadlineClock {
  std::function<int64_t()> now = MonotonicNowNs;
  std::function<void(int64_t)> sleepUntil = SleepUntilNs;
  int64_t deadlineNs = -1;  // where the last Delay ended; -1 before the first
};

// The deadline `ms` on from the last one (from now when that lies more than
// MaxDelayLagNs behind, or on the first call); ms <= 0 changes nothing.
int64_t AdvanceDeadline(DeadlineClock& clock, int ms);
// AdvanceDeadline, then sleep until the new deadline.
void DeadlineDelay(DeadlineClock& clock, int ms);
