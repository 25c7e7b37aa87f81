// The delay calibration and the two press sweeps.
#include "input/sound_effects.h"

#include "core/game_state.h"
#include "platform/crt.h"
#include "platform/dos.h"

int16_t LoopsPerSecond = 0;

namespace {
// Pass 0 only waits for a change of second; passes 1-3 are counted.
constexpr int CalibrationPasses = 4;
constexpr int CountedSeconds = 3;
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

void CalibrateDelay() {
  ConsoleWriteLine("Initializing ... please wait");
  int32_t count = 0;
  for (int pass = 0; pass < CalibrationPasses; ++pass) {
    const int second = GetTime().second;
    do {
      Delay(1);
      ++count;
    } while (GetTime().second == second);
    if (pass == 0) count = 0;
  }
  LoopsPerSecond = static_cast<int16_t>(count / CountedSeconds);
}

void FallingSweep() {
  for (int n = SweepTones; n >= 1; --n) SweepTone(n);
}

void RisingSweep() {
  for (int n = 1; n <= SweepTones; ++n) SweepTone(n);
}

void PressFeedback() {
  if (game.soundOn) {
    FallingSweep();
  } else {
    Delay(SilentPressMs);
  }
}
