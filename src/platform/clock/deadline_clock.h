// Delay by absolute deadlines: each Delay moves the game's own time on by
// exactly its milliseconds and sleeps until then, so the time spent drawing
// between two Delay(1) calls is absorbed and the game's speed does not drift
// with how long a sleep really took. Far behind (a stall, a dragged window)
// the deadline jumps to now instead of racing to catch up, once graphics
// show; before that a stall is made up (see Stall).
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

// What the game's time does when a wait wakes more than MaxDelayLagNs late.
enum class Stall {
  Skipped,  // the time jumps to now: the blocks and tunes do not race
  MadeUp,   // every step is taken, at once, until the time is caught up
};

// The main flow's rule. A wait step lasts one millisecond here by
// construction, and the start-up calibration counts them against the clock's
// seconds; in text mode (before graphics start), where nothing moves on the
// screen, a stall is made up, so the count is the steps the clock schedules
// however the process was scheduled (a busy machine at start-up would
// otherwise make the whole game faster for as long as it runs). Once
// graphics show, a stall is skipped.
Stall MainFlowStall();

// The deadline `ms` on from the last one (from now on the first call, and
// when that lies more than MaxDelayLagNs behind and stalls are skipped);
// ms <= 0 changes nothing.
int64_t AdvanceDeadline(DeadlineClock& clock, int ms, Stall stall = Stall::Skipped);
// AdvanceDeadline, then sleep until the new deadline.
void DeadlineDelay(DeadlineClock& clock, int ms, Stall stall = Stall::Skipped);
