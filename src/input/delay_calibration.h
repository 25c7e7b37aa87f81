// The delay calibration: LoopsPerSecond, the one-millisecond polling steps
// the machine completes in a second.
#pragma once

#include <cstdint>

extern int16_t LoopsPerSecond;

// Counts Delay (1) steps over three whole seconds of the clock, while the
// console says "Initializing ... please wait".
void CalibrateDelay();
