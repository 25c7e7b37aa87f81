// Delay by absolute deadlines, the steps in short batches (step_batch.h);
// while it sleeps, the window is looked after. On X11 the sleep also ends
// when the player's input comes in: the events are pumped then, and the
// next step runs at once to read them, so a key or click never waits for
// the batch's end. Elsewhere the events are pumped once a batch.
#include <algorithm>
#include <ctime>

#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/sdl/sdl_state.h"
#include "platform/step_batch.h"
#include "platform/wall_clock.h"

namespace sdl {
namespace {
// However long a Delay, the window's events and frames are seen this often:
// where input wakes the wait, as often as a long batch; elsewhere every 8 ms.
constexpr int64_t BlindSleepSliceNs = 8'000'000;
constexpr int64_t InputWakeSleepSliceNs = InputWakeStepBatchMs * 1'000'000LL;
// Outside a batch events are pumped at most this often, whoever asks (a
// loop without Delay may ask many times a millisecond): 2 ms is far below
// what a player can notice, and each pump costs a little CPU.
constexpr int64_t ServiceIntervalNs = 1'900'000;
// Where input wakes the wait, events are pumped when it comes, and besides
// this often for what SDL looks after on its own in a pump.
constexpr int64_t QuietPumpIntervalNs = 250'000'000;
// Input waits for a timer tick due now but not yet handled: look again
// this soon.
constexpr int64_t TickRecheckNs = 100'000;

// When the picture or the pointer changed since the last present, the time
// the next present is due; -1 otherwise. Neither a batch nor a long sleep
// holds a due present back.
int64_t PresentDueNs(const State& s) {
  const Window& w = s.screen;
  return ChangedSincePresent(s) ? w.lastPresentNs + w.frameIntervalNs : -1;
}

// A step of a batch runs ahead of its deadline: the batch's wake-up has
// pumped the events and presented the frame a moment ago. While the picture
// changes, a batch stops at the display frame due next, so an animation
// shows every frame it would show one step at a time.
bool RunningAheadInBatch(const State& s, int64_t now) {
  if (now >= s.clock.deadlineNs || s.clock.deadlineNs > s.batchEndNs) return false;
  const int64_t presentDue = PresentDueNs(s);
  return presentDue < 0 || s.clock.deadlineNs <= presentDue;
}

int64_t SleepSliceNs(const State& s) {
  return s.screen.inputConnection != nullptr ? InputWakeSleepSliceNs : BlindSleepSliceNs;
}

void PresentWhenDue(const State& s, int64_t now) {
  const int64_t due = PresentDueNs(s);
  if (due >= 0 && now >= due) PresentIfDue(false);
}

int64_t NextTickNs(const State& s) { return s.ticks ? s.ticks->NextTickNs() : -1; }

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

void Service() {
  const int64_t now = MonotonicNowNs();
  if (!RunningAheadInBatch(TheState(), now)) ServiceAt(now);
}

void ServiceAt(int64_t now, bool inputPossible) {
  State& s = TheState();
  if (now - s.lastServiceNs < ServiceIntervalNs) return;
  s.lastServiceNs = now;
  FollowGraphicsState();
  PumpIfInput(s, now, inputPossible);
  PresentIfDue(false);
}

}  // namespace sdl

void Delay(int ms) {
  if (ms <= 0) return;
  sdl::State& s = sdl::TheState();
  const int64_t deadline = AdvanceDeadline(s.clock, ms, MainFlowStall());
  int64_t now = MonotonicNowNs();
  if (sdl::RunningAheadInBatch(s, now)) {
    sdl::PresentWhenDue(s, now);  // an earlier step of the batch drew
    sdl::ThrowIfQuitRequested();
    return;
  }
  bool inputPumped = false;
  for (;;) {
    bool inputPossible = true;
    if (inputPumped) {
      // The player's input starts a batch of its own, now.
      const int64_t inputBatchEnd = StepBatchEnd(now, sdl::NextTickNs(s));
      if (deadline <= inputBatchEnd) {
        s.batchEndNs = inputBatchEnd;
        return;
      }
    }
    if (now < deadline) {
      sdl::PresentWhenDue(s, now);  // a step drew just before a longer Delay
      int64_t wake = std::min(deadline, now + sdl::SleepSliceNs(s));
      const int64_t presentDue = sdl::PresentDueNs(s);
      if (presentDue > now) wake = std::min(wake, presentDue);
      void* connection = s.screen.inputConnection;
      if (inputPumped) {
        // The step may not run quite yet (too far ahead, or a tick first).
        const int64_t runFrom = StepRunAheadFromNs(deadline, sdl::NextTickNs(s));
        SleepUntilNs(std::min(wake, std::max(runFrom, now + sdl::TickRecheckNs)));
      } else if (connection != nullptr) {
        inputPumped = sdl::SleepUntilInput(connection, wake);
        if (inputPumped) sdl::PumpAt(s, MonotonicNowNs());
        inputPossible = false;  // pumped just now, or quiet until now
      } else {
        SleepUntilNs(wake);
      }
      now = MonotonicNowNs();
    }
    sdl::ServiceAt(now, inputPossible);
    sdl::PresentWhenDue(s, now);
    sdl::ThrowIfQuitRequested();
    if (now >= deadline) break;
  }
  const bool inputWakes = s.screen.inputConnection != nullptr;
  s.batchEndNs = StepBatchEnd(deadline, sdl::NextTickNs(s), inputWakes ? InputWakeTickMarginNs : 0);
}

void WaitForDisplayFrame() {
  sdl::State& s = sdl::TheState();
  sdl::FollowGraphicsState();
  sdl::PumpEvents();
  sdl::PresentIfDue(true);
  sdl::ThrowIfQuitRequested();
  Delay(static_cast<int>(std::max<int64_t>(1, s.screen.frameIntervalNs / 1'000'000)));
}

// The time of day at the step's own time, as the speaker stamps: the steps
// of a batch, and those that make up a stall at start-up, read the times
// they would one at a time (the calibration counts steps against the
// clock's seconds).
TimeOfDay GetTime() {
  const int64_t lateWindowNs = TimeOfDayLateWindowNs(StepLateWindowNs);
  return LocalTimeOfDayAt(
      StepTimeNs(sdl::TheState().clock.deadlineNs, MonotonicNowNs(), lateWindowNs));
}
