// When the timer's ticks fall: tick n at start + n * unitsPerTick /
// unitsPerSecond seconds (interrupt 1Ch: 65536 / 1193182), so a tune's tempo
// never drifts. After a stall the ticks go on from now rather than firing
// the missed ones in a burst. Whoever fires them (a thread of its own, or
// the main flow at each of its waits) follows this schedule.
#pragma once

#include <cstdint>

#include "platform/timer_chip.h"  // TimerTickUnits, TimerUnitsPerSecond

// Ticks further behind than this are dropped (a stall of the machine).
constexpr int64_t MaxTickLagNs = 250'000'000;

// Nanoseconds from the start to tick n.
int64_t TickOffsetNs(int64_t n, int64_t unitsPerTick, int64_t unitsPerSecond);

struct TickSchedule {
  int64_t startNs = 0;
  int64_t unitsPerTick = TimerTickUnits;
  int64_t unitsPerSecond = TimerUnitsPerSecond;
  int64_t next = 1;  // the tick due next
};

// The ideal time of the tick due next.
int64_t NextTickNs(const TickSchedule& schedule);
// The tick due next has fired: on to the one after it, or, when that lies
// more than MaxTickLagNs behind `nowNs`, to the first tick after now.
void PassTick(TickSchedule& schedule, int64_t nowNs);
