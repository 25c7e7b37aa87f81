// Virtual time: Delay and a waiting ReadKey move it on one millisecond at a
// time; timer ticks fire at their exact virtual times.
#include <utility>

#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/headless/headless_state.h"
#include "platform/keyboard_flags.h"
#include "platform/random.h"
#include "platform/timer_vector.h"

namespace headless {

State& TheState() {
  static State state;
  return state;
}

void Reset(const Options& options) {
  State& s = TheState();
  s = State{};
  s.options = options;
  s.mouse.present = options.mousePresent;
  ResetKeyboardFlags();
  ResetTimerVector();
  SeedRandom(options.randomSeed);
}

uint64_t NowMs() { return TheState().nowMs; }
uint64_t TimerTicks() { return TheState().ticksFired; }
bool TimedOut() { return TheState().timedOut; }
void SetStepHook(StepHook hook) { TheState().stepHook = std::move(hook); }
void RequestQuit() { TheState().quitRequested = true; }

namespace {
// Tick n falls at n * 65536 / 1193182 s, so it is due once
// n * 65536000 <= now_ms * 1193182.
void FireDueTicks() {
  State& s = TheState();
  constexpr uint64_t TickUnitsMs = TimerTickUnits * 1000;
  while ((s.ticksFired + 1) * TickUnitsMs <= s.nowMs * uint64_t{TimerUnitsPerSecond}) {
    ++s.ticksFired;
    FireTimerVector();
  }
}
}  // namespace

void AdvanceOneMs() {
  State& s = TheState();
  ++s.nowMs;
  ApplyDueInput();
  FireDueTicks();
  if (s.stepHook) {
    const StepHook hook = s.stepHook;  // the hook may replace itself
    hook(s.nowMs);
  }
  if (s.quitRequested) throw QuitSignal{};
  if (s.nowMs > s.options.virtualTimeLimitMs) {
    s.timedOut = true;
    throw QuitSignal{};
  }
}

}  // namespace headless

void Delay(int ms) {
  for (int i = 0; i < ms; ++i) headless::AdvanceOneMs();
}

// The display's frame, about 16 ms.
void WaitForDisplayFrame() { Delay(16); }

TimeOfDay GetTime() {
  const headless::State& s = headless::TheState();
  const uint64_t startMs =
      ((s.options.startHour * 60ull + s.options.startMinute) * 60ull + s.options.startSecond) *
      1000ull;
  const uint64_t msOfDay = (startMs + s.nowMs) % (24ull * 60 * 60 * 1000);
  TimeOfDay t;
  t.hour = static_cast<int>(msOfDay / 3600000);
  t.minute = static_cast<int>(msOfDay / 60000 % 60);
  t.second = static_cast<int>(msOfDay / 1000 % 60);
  t.hundredths = static_cast<int>(msOfDay % 1000 / 10);
  return t;
}

void Randomize() {
  const headless::State& s = headless::TheState();
  SeedRandom((static_cast<uint64_t>(s.options.randomSeed) << 32) ^ s.nowMs);
}

void CheckBreak(bool) {}

bool QuitRequested() { return headless::TheState().quitRequested; }
std::string DisplayUnavailableReason() { return {}; }

// Tests reset the back end themselves (headless::Reset) before each run.
void PlatformStart() {}
void PlatformStop() {}
