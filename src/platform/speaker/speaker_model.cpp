/*
 * Turns Sound and NoSound into timer divisors, updating the caller's speaker state and reporting
 * the resulting change.
 */
#include "platform/speaker/speaker_model.h"

int SpeakerDivisorFor(int hz) {
  if (hz < LowestSpeakerHz) return 0;
  const int divisor = SpeakerInputClockHz / hz;
  // A frequency above the input clock divides to 0; it becomes 1, because 0 means ignored.
  return divisor < 1 ? 1 : divisor;
}

double SpeakerHeardHz(int divisor) {
  return divisor > 0 ? static_cast<double>(SpeakerInputClockHz) / divisor : 0.0;
}

bool ApplySound(SpeakerState& state, int hz, SpeakerChange& change) {
  const int divisor = SpeakerDivisorFor(hz);
  if (divisor == 0) return false;
  change.on = true;
  change.divisor = divisor;
  change.heardHz = SpeakerHeardHz(divisor);
  // Read before state.on is set below, or no start would restart the wave.
  change.restartPhase = !state.on;
  state.on = true;
  state.divisor = divisor;
  return true;
}

SpeakerChange ApplyNoSound(SpeakerState& state) {
  state.on = false;
  state.divisor = 0;
  return SpeakerChange{};
}
