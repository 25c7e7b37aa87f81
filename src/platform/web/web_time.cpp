// Delay by absolute deadlines, the steps in short batches as on the desktop
// (step_batch.h), and the timer's ticks fired from the game's own waits at
// their ideal times: the page has no second thread.
#include <emscripten/emscripten.h>

#include <algorithm>

#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/step_batch.h"
#include "platform/step_rate.h"
#include "platform/timer_vector.h"
#include "platform/web/web_page.h"
#include "platform/web/web_state.h"

namespace web {
namespace {
// The page's events and picture are looked after at most this often,
// whoever asks (the main loop asks three times a millisecond).
constexpr int64_t ServiceIntervalNs = 1'900'000;
// However long a wait, the page's events and frames are seen this often.
constexpr int64_t MaxSleepSliceNs = 16'000'000;
// What differs from the desktop: a step's sounds and time reads keep its
// deadline while it runs up to this late, not StepLateWindowNs. The
// browser's timers wake late far more often than a desktop sleep does
// (setTimeout's 4 ms clamp, a frame being drawn, the collector), and the
// deadline clock makes up as much before it jumps (deadline_clock.h).
constexpr int64_t LateStepWindowNs = MaxDelayLagNs;
// How often the stored files are compared with the game's own.
constexpr int64_t FileCheckIntervalNs = 500'000'000;
constexpr int64_t NoTickNs = INT64_MAX;
}  // namespace

int64_t PageNowNs() { return TheState().pageNowNs; }

int64_t StepNowNs(int64_t nowNs) {
  return StepTimeNs(TheState().clock.deadlineNs, nowNs, LateStepWindowNs);
}

int64_t TimeOfDayNowNs(int64_t nowNs) {
  return StepTimeNs(TheState().clock.deadlineNs, nowNs, TimeOfDayLateWindowNs(LateStepWindowNs));
}

int64_t RefreshPageNowNs() { return TheState().pageNowNs = MonotonicNowNs(); }

int64_t NextTickDueNs() {
  const State& s = TheState();
  return s.ticksRunning ? NextTickNs(s.ticks) : NoTickNs;
}

void FireDueTicks(int64_t nowNs) {
  State& s = TheState();
  if (!s.ticksRunning || s.inTick) return;
  s.inTick = true;
  while (NextTickNs(s.ticks) <= nowNs) {
    s.tickStampNs = NextTickNs(s.ticks);  // the handler's Sound calls fall on the tick
    FireTimerVector();
    ++s.ticksFired;
    s.tickStampNs = -1;
    PassTick(s.ticks, nowNs);
  }
  s.inTick = false;
}

void Service() {
  State& s = TheState();
  const int64_t now = PageNowNs();
  FireDueTicks(now);
  if (now - s.lastServiceNs < ServiceIntervalNs) return;
  s.lastServiceNs = now;
  TakePageEvents();
  PresentIfDue();
  if (now - s.lastFileCheckNs >= FileCheckIntervalNs) {
    s.lastFileCheckNs = now;
    StoreChangedFiles();
  }
}

// Sleeps towards `untilNs`, but wakes for the next tick and at least every
// MaxSleepSliceNs.
void SleepTowards(int64_t untilNs) {
  const int64_t now = RefreshPageNowNs();
  const int64_t wake = std::min({untilNs, NextTickDueNs(), now + MaxSleepSliceNs});
  const int64_t ms = (wake - now + 999'999) / 1'000'000;  // the browser counts whole ms
  web_sleep(static_cast<int>(std::max<int64_t>(ms, 0)));
  RefreshPageNowNs();
  TheState().lastServiceNs = 0;  // something may have arrived: look at once
}

}  // namespace web

// A step of a batch returns at once: the batch's wake-up took the page's
// events and showed the frame a moment ago. Otherwise the Delay sleeps to
// its deadline (one that passed meanwhile returns at once, so the steps
// keep their pace on average) and opens the next batch.
void Delay(int ms) {
  if (ms <= 0) return;
  web::State& s = web::TheState();
  const int64_t deadline = AdvanceDeadline(s.clock, ms, MainFlowStall());
  s.delayedMs += ms;
  if (web::PageNowNs() < deadline && deadline <= s.batchEndNs) {
    web::ThrowIfQuitRequested();
    return;
  }
  for (;;) {
    web::Service();
    web::ThrowIfQuitRequested();
    if (web::PageNowNs() >= deadline || web::RefreshPageNowNs() >= deadline) break;
    web::SleepTowards(deadline);
  }
  s.batchEndNs = StepBatchEnd(deadline, s.ticksRunning ? NextTickNs(s.ticks) : -1);
}

// The page's animation frames come about every 16 ms; the picture goes out
// with the first of them.
void WaitForDisplayFrame() {
  web::Service();
  web::PresentIfDue();
  web::ThrowIfQuitRequested();
  Delay(16);
}

// For the benchmark: the milliseconds of Delay asked for and the timer ticks
// fired since the start.
extern "C" EMSCRIPTEN_KEEPALIVE double web_delayed_ms() {
  return static_cast<double>(web::TheState().delayedMs);
}
// For the tests: the start-up calibration's wait steps a second.
extern "C" EMSCRIPTEN_KEEPALIVE int web_steps_per_second() { return NotedStepRate(); }
extern "C" EMSCRIPTEN_KEEPALIVE double web_ticks_fired() {
  return static_cast<double>(web::TheState().ticksFired);
}
