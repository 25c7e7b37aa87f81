// Delay by absolute deadlines, the steps in short batches (step_batch.h);
// while it sleeps, the host looks after its window or page. Where the
// host's sleep also ends when the player's input comes in, the input is
// taken then and the next step runs at once to read it, so a key or click
// never waits for the batch's end. The timer's ticks, the speaker's stamps
// and the time of day all read the same step times.
#include <algorithm>

#include "platform/backend.h"
#include "platform/clock/step_batch.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/machine/machine_state.h"
#include "platform/timer/timer_vector.h"

namespace {
// Input waits for a timer tick due now but not yet handled: look again
// this soon.
constexpr int64_t TickRecheckNs = 100'000;

// The ideal time of the tick being handled, on whichever flow fires it;
// -1 elsewhere.
thread_local int64_t tickStampNs = -1;

// When the picture or the pointer changed since the last present, the time
// the next present is due; -1 otherwise. Neither a batch nor a long sleep
// holds a due present back.
int64_t PresentDueNs() {
  const Host& host = TheHost();
  return host.presentDueNs != nullptr ? host.presentDueNs() : -1;
}

void PresentWhenDue(int64_t now) {
  const int64_t due = PresentDueNs();
  if (due >= 0 && now >= due) TheHost().present();
}

// A step of a batch runs ahead of its deadline: the batch's wake-up has
// taken the input and shown the frame a moment ago. While the picture
// changes, a batch stops at the display frame due next, so an animation
// shows every frame it would show one step at a time.
bool RunningAheadInBatch(int64_t now) {
  const Machine& m = TheMachine();
  if (now >= m.clock.deadlineNs || m.clock.deadlineNs > m.batchEndNs) return false;
  const int64_t presentDue = PresentDueNs();
  return presentDue < 0 || m.clock.deadlineNs <= presentDue;
}

// The main flow's time now, as its sounds and time reads take it.
int64_t StepNowNs(int64_t lateWindowNs, int64_t (*clock)()) {
  const Host& host = TheHost();
  return StepTimeNs(TheMachine().clock.deadlineNs, (clock != nullptr ? clock : host.nowNs)(),
                    lateWindowNs);
}

// A tick's changes fall on the tick, the main flow's on its step's
// deadline, so a 3 ms sweep step lasts exactly 3 ms of audio, batched or not.
int64_t SpeakerStampNs() {
  if (tickStampNs >= 0) return tickStampNs;
  return StepNowNs(TheHost().lateStepWindowNs, nullptr);
}
}  // namespace

int64_t MachineNextTickNs() {
  const Machine& m = TheMachine();
  const Host& host = TheHost();
  if (host.ticksOnMainFlow) return m.ticksRunning ? NextTickNs(m.ticks) : -1;
  return host.nextTickNs != nullptr ? host.nextTickNs() : -1;
}

void MachineFireTick(int64_t tickNs) {
  tickStampNs = tickNs;  // the handler's Sound calls fall on the tick
  FireTimerVector();
  tickStampNs = -1;
}

void FireDueMainFlowTicks(int64_t nowNs) {
  Machine& m = TheMachine();
  if (!m.ticksRunning || m.inTick) return;
  m.inTick = true;
  while (NextTickNs(m.ticks) <= nowNs) {
    MachineFireTick(NextTickNs(m.ticks));
    ++m.ticksFired;
    PassTick(m.ticks, nowNs);
  }
  m.inTick = false;
}

void Service() {
  const int64_t now = TheHost().nowNs();
  if (!RunningAheadInBatch(now)) ServiceAt(now);
}

void ServiceAt(int64_t now, bool inputPossible) {
  Machine& m = TheMachine();
  const Host& host = TheHost();
  FireDueMainFlowTicks(now);
  if (now - m.lastServiceNs < host.serviceIntervalNs) return;
  m.lastServiceNs = now;
  host.service(now, inputPossible);
}

void MachineLookAtOnce() { TheMachine().lastServiceNs = INT64_MIN / 2; }

void MachineTimeFollows(int64_t nowNs) { TheMachine().clock.deadlineNs = nowNs; }

int64_t MachineDelayedMs() { return TheMachine().delayedMs; }
int64_t MachineTicksFired() { return TheMachine().ticksFired; }

void Delay(int ms) {
  if (ms <= 0) return;
  Machine& m = TheMachine();
  const Host& host = TheHost();
  const int64_t deadline = AdvanceDeadline(m.clock, ms, MainFlowStall());
  m.delayedMs += ms;
  int64_t now = host.nowNs();
  if (RunningAheadInBatch(now)) {
    PresentWhenDue(now);  // an earlier step of the batch drew
    ThrowIfQuitRequested();
    return;
  }
  bool inputTaken = false;
  for (;;) {
    bool inputPossible = true;
    if (inputTaken) {
      // The player's input starts a batch of its own, now.
      const int64_t inputBatchEnd = StepBatchEnd(now, MachineNextTickNs());
      if (deadline <= inputBatchEnd) {
        m.batchEndNs = inputBatchEnd;
        return;
      }
    }
    if (now < deadline) {
      PresentWhenDue(now);  // a step drew just before a longer Delay
      int64_t wake = std::min(deadline, now + host.sleepSliceNs());
      const int64_t presentDue = PresentDueNs();
      if (presentDue > now) wake = std::min(wake, presentDue);
      if (host.ticksOnMainFlow && m.ticksRunning) wake = std::min(wake, NextTickNs(m.ticks));
      if (inputTaken) {
        // The step may not run quite yet (too far ahead, or a tick first).
        const int64_t runFrom = StepRunAheadFromNs(deadline, MachineNextTickNs());
        host.sleepUntil(std::min(wake, std::max(runFrom, now + TickRecheckNs)), false);
      } else {
        inputTaken = host.sleepUntil(wake, true);
        inputPossible = false;  // taken just now, or quiet until now
      }
      now = host.nowNs();
    }
    ServiceAt(now, inputPossible);
    PresentWhenDue(now);
    ThrowIfQuitRequested();
    if (now >= deadline) break;
  }
  const bool inputWakes = host.inputWakesSleep != nullptr && host.inputWakesSleep();
  m.batchEndNs =
      StepBatchEnd(deadline, MachineNextTickNs(), inputWakes ? InputWakeTickMarginNs : 0);
}

void WaitForDisplayFrame() {
  const Host& host = TheHost();
  Service();
  if (host.showFrame != nullptr) host.showFrame();
  ThrowIfQuitRequested();
  Delay(static_cast<int>(std::max<int64_t>(1, host.frameIntervalNs() / 1'000'000)));
}

// The time of day at the step's own time, as the speaker stamps: the steps
// of a batch, and those that make up a stall at start-up, read the times
// they would one at a time (the calibration counts steps against the
// clock's seconds).
TimeOfDay GetTime() {
  const Host& host = TheHost();
  return host.timeOfDayAt(
      StepNowNs(TimeOfDayLateWindowNs(host.lateStepWindowNs), host.timeOfDayClockNs));
}

void Sound(int hz) { TheHost().sound(hz, SpeakerStampNs()); }
void NoSound() { TheHost().noSound(SpeakerStampNs()); }
