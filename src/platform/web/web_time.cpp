// The page's side of the machine's waits: each sleep gives the page back
// to the browser, which may end it early for an event.
#include <emscripten/emscripten.h>

#include <algorithm>

#include "platform/clock/deadline_clock.h"
#include "platform/clock/step_rate.h"
#include "platform/web/web_page.h"
#include "platform/web/web_state.h"

namespace web {
namespace {
// How often the stored files are compared with the game's own.
constexpr int64_t FileCheckIntervalNs = 500'000'000;

void SleepTowards(int64_t untilNs) {
  const int64_t now = RefreshPageNowNs();
  if (now >= untilNs) return;
  const int64_t ms = (untilNs - now + 999'999) / 1'000'000;  // the browser counts whole ms
  web_sleep(static_cast<int>(ms));
  RefreshPageNowNs();
  MachineLookAtOnce();  // something may have arrived: look at once
}
}  // namespace

int64_t PageNowNs() { return TheState().pageNowNs; }
int64_t RefreshPageNowNs() { return TheState().pageNowNs = MonotonicNowNs(); }

bool SleepUntil(int64_t wakeNs, bool) {
  SleepTowards(wakeNs);
  return false;
}

void WaitForKey(int64_t untilNs) { SleepTowards(untilNs); }

void LookAfterPage(int64_t now, bool) {
  State& s = TheState();
  TakePageEvents();
  PresentIfDue();
  if (now - s.lastFileCheckNs >= FileCheckIntervalNs) {
    s.lastFileCheckNs = now;
    StoreChangedFiles();
  }
}

}  // namespace web

// For the benchmark: the milliseconds of Delay asked for and the timer ticks
// fired since the start.
extern "C" EMSCRIPTEN_KEEPALIVE double web_delayed_ms() {
  return static_cast<double>(MachineDelayedMs());
}
// For the tests: the start-up calibration's wait steps a second.
extern "C" EMSCRIPTEN_KEEPALIVE int web_steps_per_second() { return NotedStepRate(); }
extern "C" EMSCRIPTEN_KEEPALIVE double web_ticks_fired() {
  return static_cast<double>(MachineTicksFired());
}
