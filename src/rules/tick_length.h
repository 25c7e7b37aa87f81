// How many main-loop wait steps a tick lasts.
#pragma once

#include <cstdint>

// A tick of `periodMs` at the measured LoopsPerSecond: Trunc(LoopsPerSecond /
// 1000 x periodMs) steps, so a speed takes about as long on any machine.
int16_t TickLengthFor(int periodMs);
// tickLength at `speed` (1-3): its period scaled, or the setup file's
// definedSpeed, used unchanged at every speed, when that is on.
int16_t TickLengthAt(int16_t speed);
