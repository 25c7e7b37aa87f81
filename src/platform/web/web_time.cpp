// Delay by absolute deadlines, and the timer's ticks fired from the game's
// own waits at their ideal times: the page has no second thread.
#include <algorithm>

#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/timer_vector.h"
#include "platform/web/web_page.h"
#include "platform/web/web_state.h"

namespace web {
namespace {
// The page's events and picture are looked after at most this often,
// whoever asks (the main loop asks three times a millisecond).
constexpr int64_t ServiceIntervalNs = 1'900'000;
// However long a wait, the page's events and frames are seen this often.
constexpr int64_t MaxSleepSliceNs = 8'000'000;
// How often the stored files are compared with the game's own.
constexpr int64_t FileCheckIntervalNs = 500'000'000;
constexpr int64_t NoTickNs = INT64_MAX;
}  // namespace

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
    s.tickStampNs = -1;
    PassTick(s.ticks, nowNs);
  }
  s.inTick = false;
}

void Service() {
  State& s = TheState();
  const int64_t now = MonotonicNowNs();
  FireDueTicks(now);
  if (now - s.lastServiceNs < ServiceIntervalNs) return;
  s.lastServiceNs = now;
  TakePageEvents();
  PresentIfDue(false);
  if (now - s.lastFileCheckNs >= FileCheckIntervalNs) {
    s.lastFileCheckNs = now;
    StoreChangedFiles();
  }
}

// Sleeps towards `untilNs`, but wakes for the next tick and at least every
// MaxSleepSliceNs.
void SleepTowards(int64_t untilNs) {
  const int64_t now = MonotonicNowNs();
  const int64_t wake = std::min({untilNs, NextTickDueNs(), now + MaxSleepSliceNs});
  const int64_t ms = (wake - now + 999'999) / 1'000'000;  // the browser counts whole ms
  web_sleep(static_cast<int>(std::max<int64_t>(ms, 0)));
  TheState().lastServiceNs = 0;  // something may have arrived: look at once
}

}  // namespace web

void Delay(int ms) {
  if (ms <= 0) return;
  web::State& s = web::TheState();
  const int64_t deadline = AdvanceDeadline(s.clock, ms);
  for (;;) {
    web::Service();
    web::ThrowIfQuitRequested();
    // The browser's timers step in about 4 ms: a short Delay whose deadline
    // has passed in the meantime returns at once, so the steps keep their
    // pace on average.
    if (MonotonicNowNs() >= deadline) return;
    web::SleepTowards(deadline);
  }
}

void WaitForDisplayFrame() {
  web::Service();
  web::PresentIfDue(true);
  web::ThrowIfQuitRequested();
  Delay(16);
}
