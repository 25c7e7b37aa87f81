// Virtual time: Delay and a waiting ReadKey move it on one millisecond at a
// time; timer ticks fire at their exact virtual times.
#include <algorithm>
#include <utility>

#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/deadline_clock.h"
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
void StallAt(uint64_t ms, uint64_t lengthMs) { TheState().stalls.emplace(ms, lengthMs); }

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

// The stalls due: the host's clock runs ahead of the machine's time by them.
void TakeDueStalls() {
  State& s = TheState();
  while (!s.stalls.empty() && s.stalls.begin()->first <= s.nowMs) {
    s.hostAheadNs += static_cast<int64_t>(s.stalls.begin()->second) * 1'000'000;
    s.stalls.erase(s.stalls.begin());
  }
}

// How far the machine's time moves for a Delay of `ms`: the platform's
// deadline rule, with the host's clock ahead by the stalls not yet made up.
uint64_t DelayAdvanceMs(int ms) {
  State& s = TheState();
  if (s.hostAheadNs == 0) return static_cast<uint64_t>(ms);
  const int64_t machineNs = static_cast<int64_t>(s.nowMs) * 1'000'000;
  const int64_t hostNs = machineNs + s.hostAheadNs;
  DeadlineClock clock;
  clock.deadlineNs = machineNs;
  clock.now = [hostNs] { return hostNs; };
  const int64_t deadlineNs = AdvanceDeadline(clock, ms, MainFlowStall());
  s.hostAheadNs = std::max<int64_t>(0, hostNs - deadlineNs);  // the steps ran at once
  return static_cast<uint64_t>((deadlineNs - machineNs) / 1'000'000);
}
}  // namespace

void AdvanceOneMs() {
  State& s = TheState();
  ++s.nowMs;
  TakeDueStalls();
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
  if (ms <= 0) return;
  const uint64_t advanceMs = headless::DelayAdvanceMs(ms);
  for (uint64_t i = 0; i < advanceMs; ++i) headless::AdvanceOneMs();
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
