// The machine's real clock, for the back ends that run in real time: the
// local time of day and a seed that differs from run to run.
#pragma once

#include <cstdint>

#include "platform/dos.h"

// `aheadNs` reads the clock that far ahead of now (a batched step's own time).
TimeOfDay LocalTimeOfDay(int64_t aheadNs = 0);
uint64_t WallClockSeed();
