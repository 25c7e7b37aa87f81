/*
 * Computes tick times from the start and the tick number, so rounding never accumulates.
 */
#include "platform/timer/tick_schedule.h"

int64_t TickOffsetNs(int64_t n, int64_t unitsPerTick, int64_t unitsPerSecond) {
  const int64_t units = n * unitsPerTick;
  return units / unitsPerSecond * 1'000'000'000 +
         units % unitsPerSecond * 1'000'000'000 / unitsPerSecond;
}

int64_t NextTickNs(const TickSchedule& schedule) {
  return schedule.startNs +
         TickOffsetNs(schedule.next, schedule.unitsPerTick, schedule.unitsPerSecond);
}

void PassTick(TickSchedule& schedule, int64_t nowNs) {
  ++schedule.next;
  // Skipping only raises the tick number, so later ticks stay on the original grid.
  if (nowNs - NextTickNs(schedule) > MaxTickLagNs) {
    while (NextTickNs(schedule) <= nowNs) ++schedule.next;
  }
}
