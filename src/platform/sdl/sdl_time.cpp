// Delay by absolute deadlines, the steps in short batches (step_batch.h);
// while it sleeps, the window is looked after.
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
// However long a Delay, the window's events and frames are seen this often.
constexpr int64_t MaxSleepSliceNs = 8'000'000;
// Outside a batch events are pumped at most this often, whoever asks (a
// loop without Delay may ask many times a millisecond): 2 ms is far below
// what a player can notice, and each pump costs a little CPU.
constexpr int64_t ServiceIntervalNs = 1'900'000;

// A step of a batch runs ahead of its deadline: the batch's wake-up has
// pumped the events and presented the frame a moment ago.
bool RunningAheadInBatch(const State& s, int64_t now) {
  return now < s.clock.deadlineNs && s.clock.deadlineNs <= s.batchEndNs;
}

// When the picture or the pointer changed since the last present, the time
// the next present is due; -1 otherwise. Neither a batch nor a long sleep
// holds a due present back.
int64_t PresentDueNs(const State& s) {
  const Window& w = s.screen;
  return ChangedSincePresent(s) ? w.lastPresentNs + w.frameIntervalNs : -1;
}

void PresentWhenDue(const State& s, int64_t now) {
  const int64_t due = PresentDueNs(s);
  if (due >= 0 && now >= due) PresentIfDue(false);
}
}  // namespace

void Service() {
  const int64_t now = MonotonicNowNs();
  if (!RunningAheadInBatch(TheState(), now)) ServiceAt(now);
}

void ServiceAt(int64_t now) {
  State& s = TheState();
  if (now - s.lastServiceNs < ServiceIntervalNs) return;
  s.lastServiceNs = now;
  FollowGraphicsState();
  PumpEvents();
  PresentIfDue(false);
}

}  // namespace sdl

void Delay(int ms) {
  if (ms <= 0) return;
  sdl::State& s = sdl::TheState();
  const int64_t deadline = AdvanceDeadline(s.clock, ms);
  int64_t now = MonotonicNowNs();
  if (sdl::RunningAheadInBatch(s, now)) {
    sdl::PresentWhenDue(s, now);  // an earlier step of the batch drew
    sdl::ThrowIfQuitRequested();
    return;
  }
  for (;;) {
    if (now < deadline) {
      int64_t wake = std::min(deadline, now + sdl::MaxSleepSliceNs);
      const int64_t presentDue = sdl::PresentDueNs(s);
      if (presentDue > now) wake = std::min(wake, presentDue);
      SleepUntilNs(wake);
      now = MonotonicNowNs();
    }
    sdl::ServiceAt(now);
    sdl::PresentWhenDue(s, now);
    sdl::ThrowIfQuitRequested();
    if (now >= deadline) break;
  }
  s.batchEndNs = StepBatchEnd(deadline, s.ticks ? s.ticks->NextTickNs() : -1);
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
// of a batch read the times they would one at a time (the start-up
// calibration counts steps against the clock's seconds).
TimeOfDay GetTime() {
  const int64_t monotonic = MonotonicNowNs();
  return LocalTimeOfDay(StepTimeNs(sdl::TheState().clock.deadlineNs, monotonic) - monotonic);
}
