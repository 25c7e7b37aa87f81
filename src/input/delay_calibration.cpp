// How many one-millisecond polling steps the machine completes in a second,
// measured once at start-up; game speed and tune tempo are counted in them.
#include "input/delay_calibration.h"

#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/dos.h"

int16_t LoopsPerSecond = 0;

namespace {
// Pass 0 only waits for a change of second; passes 1-3 are counted.
constexpr int CalibrationPasses = 4;
constexpr int CountedSeconds = 3;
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
  NoteStepRate(LoopsPerSecond);
}
