// The two press sweeps and the press feedback.
#include "input/sound_effects.h"

#include "core/game_state.h"
#include "platform/crt.h"

namespace {
// 50 tones of 3 ms, 45 Hz apart: 2250 Hz down to 45 Hz or back up.
constexpr int SweepTones = 50;
constexpr int SweepStepHz = 45;
constexpr int SweepToneMs = 3;
// Without sound a press still holds the screen about as long as a sweep.
constexpr int SilentPressMs = 150;

void SweepTone(int n) {
  Sound(SweepStepHz * n);
  Delay(SweepToneMs);
  NoSound();
}
}  // namespace

void FallingSweep() {
  for (int n = SweepTones; n >= 1; --n) SweepTone(n);
}

void RisingSweep() {
  for (int n = 1; n <= SweepTones; ++n) SweepTone(n);
}

void PressFeedback(Sweep sweep) {
  if (game.soundOn) {
    if (sweep == Sweep::Rising) {
      RisingSweep();
    } else {
      FallingSweep();
    }
  } else {
    Delay(SilentPressMs);
  }
}
