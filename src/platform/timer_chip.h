// The PC's timer chip runs from one crystal, 14.31818 MHz / 12 = 1193181.8 Hz.
// Two roundings of that clock decide what the game does, and both are kept:
// each is the figure the part of DOS it stands in for used.
#pragma once

#include <cstdint>

// The speaker's pitch: DOS's Sound (hz) loads the chip's counter with
// 1193181 div hz (the clock rounded down), so a tone is heard at
// 1193181 / divisor; that exact pitch is what the speaker model plays.
constexpr int SpeakerInputClockHz = 1193181;

// The user timer tick, interrupt 1Ch: the chip counts 65536 periods of its
// clock between ticks, and the tick rate DOS's timing is built on, 18.2065 Hz,
// takes the clock rounded to the nearest hertz, 1193182; the tick thread and
// the headless clock fire on that, so a tune keeps its tempo.
constexpr int64_t TimerTickUnits = 65536;         // timer chip counts per tick
constexpr int64_t TimerUnitsPerSecond = 1193182;  // the chip's clock for the tick
constexpr double TimerTickHz = static_cast<double>(TimerUnitsPerSecond) / TimerTickUnits;
