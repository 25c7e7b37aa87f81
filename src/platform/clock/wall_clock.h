// The machine's real clock, for the back ends that run in real time: the
// local time of day and a seed that differs from run to run.
#pragma once

#include <cstdint>

#include "platform/dos.h"

// The local time of day at a moment of the monotonic clock (a step's own
// time). The real clock is reached through its difference from the
// monotonic one, kept steady while it wobbles by less than
// WallClockWobbleNs: the two clocks are read a moment apart and, in a
// browser, at different resolutions, and a difference that wobbled would
// let two reads at the same step fall on either side of a second's change.
TimeOfDay LocalTimeOfDayAt(int64_t monotonicNs);

// The browser's Date.now counts whole milliseconds; a change of the
// difference beyond this is the real clock set, slewed or jumping.
constexpr int64_t WallClockWobbleNs = 5'000'000;
// The difference (real minus monotonic) to use: `kept` while `measured`
// lies within WallClockWobbleNs of it, `measured` otherwise (and kept).
int64_t SteadyWallOffsetNs(int64_t& kept, int64_t measured);

// The local time of day at `realNs` on the real clock (ns since the epoch).
TimeOfDay LocalTimeOfDayAtRealNs(int64_t realNs);

uint64_t WallClockSeed();
