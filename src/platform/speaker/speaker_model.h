// What the PC speaker does with Sound and NoSound: the timer chip counts
// down a divisor of its 1193181 Hz input, so the heard pitch is
// 1193181 / (1193181 div hz); a frequency of 18 Hz or less does not fit the
// 16-bit divisor and leaves the speaker as it was.
#pragma once

#include <cstdint>

#include "platform/timer_chip.h"

constexpr int LowestSpeakerHz = 19;  // 1193181 div 18 needs 17 bits

struct SpeakerState {
  bool on = false;
  int divisor = 0;
};

// One change of what the speaker sounds.
struct SpeakerChange {
  bool on = false;
  int divisor = 0;     // valid while on
  double heardHz = 0;  // 1193181 / divisor while on, else 0
  // The square wave starts afresh (the speaker was off before); a change of
  // frequency while sounding keeps the wave's phase.
  bool restartPhase = false;
};

// 1193181 div hz for hz >= 19, else 0 (ignored).
int SpeakerDivisorFor(int hz);
double SpeakerHeardHz(int divisor);

// Applies Sound(hz) / NoSound to `state`. False when nothing changes
// (hz below 19); otherwise `change` says what the speaker does from now on.
bool ApplySound(SpeakerState& state, int hz, SpeakerChange& change);
SpeakerChange ApplyNoSound(SpeakerState& state);
