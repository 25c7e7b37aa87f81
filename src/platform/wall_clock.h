// The machine's real clock, for the back ends that run in real time: the
// local time of day and a seed that differs from run to run.
#pragma once

#include <cstdint>

#include "platform/dos.h"

TimeOfDay LocalTimeOfDay();
uint64_t WallClockSeed();
