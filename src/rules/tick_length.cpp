/*
 * Gives the length of a tick in delay loops, from the defined speed when one is on, otherwise from
 * the speed table.
 */
#include "rules/tick_length.h"

#include <cmath>

#include "core/game_state.h"
#include "core/play_tables.h"
#include "input/delay_calibration.h"

int16_t TickLengthFor(int periodMs) {
  return static_cast<int16_t>(std::trunc(LoopsPerSecond / 1000.0 * periodMs));
}

int16_t TickLengthAt(int16_t speed) {
  if (game.definedSpeedOn) return game.definedSpeed;
  // Keeps the index into Speeds within range.
  if (speed < SlowSpeed || speed > FastSpeed) speed = SlowSpeed;
  return TickLengthFor(Speeds[speed].tickMs);
}
