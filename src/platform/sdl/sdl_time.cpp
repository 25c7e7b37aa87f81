// Delay by absolute deadlines; while it sleeps, the window is looked after.
#include <algorithm>

#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {
namespace {
// However long a Delay, the window's events and frames are seen this often.
constexpr int64_t MaxSleepSliceNs = 8'000'000;
// Events are pumped at most this often, whoever asks (the main loop asks
// three times a millisecond): 2 ms is far below what a player can notice,
// and each pump costs a little CPU.
constexpr int64_t ServiceIntervalNs = 1'900'000;
}  // namespace

void Service() { ServiceAt(MonotonicNowNs()); }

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
  for (;;) {
    if (now < deadline) {
      SleepUntilNs(std::min(deadline, now + sdl::MaxSleepSliceNs));
      now = MonotonicNowNs();
    }
    sdl::ServiceAt(now);
    sdl::ThrowIfQuitRequested();
    if (now >= deadline) return;
  }
}

void WaitForDisplayFrame() {
  sdl::State& s = sdl::TheState();
  sdl::FollowGraphicsState();
  sdl::PumpEvents();
  sdl::PresentIfDue(true);
  sdl::ThrowIfQuitRequested();
  Delay(static_cast<int>(std::max<int64_t>(1, s.screen.frameIntervalNs / 1'000'000)));
}
