// The window's side of the machine's waits: a sleep that, on X11, also
// ends when the player's input comes in (the events are pumped then), and
// the window looked after between. Elsewhere the events are pumped once a
// batch.
#include <algorithm>

#include "platform/clock/step_batch.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {
namespace {
// However long a Delay, the window's events and frames are seen this often:
// where input wakes the wait, as often as a long batch; elsewhere every 8 ms.
constexpr int64_t BlindSleepSliceNs = 8'000'000;
constexpr int64_t InputWakeSleepSliceNs = InputWakeStepBatchMs * 1'000'000LL;
// Where input wakes the wait, events are pumped when it comes, and besides
// this often for what SDL looks after on its own in a pump.
constexpr int64_t QuietPumpIntervalNs = 250'000'000;

void PumpAt(State& s, int64_t now) {
  s.lastPumpNs = now;
  PumpEvents();
}

// Pumps where there may be events: always without an X connection to ask.
void PumpIfInput(State& s, int64_t now, bool inputPossible) {
  void* connection = s.screen.inputConnection;
  if (connection == nullptr || (inputPossible && InputWaiting(connection)) ||
      now - s.lastPumpNs >= QuietPumpIntervalNs) {
    PumpAt(s, now);
  }
}
}  // namespace

int64_t PresentDueNs() {
  const State& s = TheState();
  const Window& w = s.screen;
  return ChangedSincePresent(s) ? w.lastPresentNs + w.frameIntervalNs : -1;
}

int64_t SleepSliceNs() {
  return TheState().screen.inputConnection != nullptr ? InputWakeSleepSliceNs : BlindSleepSliceNs;
}

int64_t FrameIntervalNs() { return TheState().screen.frameIntervalNs; }

void LookAfterWindow(int64_t now, bool inputPossible) {
  State& s = TheState();
  FollowGraphicsState();
  PumpIfInput(s, now, inputPossible);
  PresentIfDue(false);
}

bool SleepUntil(int64_t wakeNs, bool wakeForInput) {
  State& s = TheState();
  void* connection = s.screen.inputConnection;
  if (!wakeForInput || connection == nullptr) {
    SleepUntilNs(wakeNs);
    return false;
  }
  const bool input = SleepUntilInput(connection, wakeNs);
  if (input) PumpAt(s, MonotonicNowNs());
  return input;
}

void WaitForKey(int64_t untilNs) {
  if (TheState().videoReady) {
    const int64_t ms = std::max<int64_t>(0, (untilNs - MonotonicNowNs() + 999'999) / 1'000'000);
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
  } else {
    SleepUntilNs(untilNs);
  }
}

void ShowFrame() {
  FollowGraphicsState();
  PumpEvents();
  PresentIfDue(true);
}

}  // namespace sdl
