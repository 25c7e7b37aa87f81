// Virtual time, the headless host's clock: the machine's waits move it on
// one millisecond at a time, and at each the scripted input due then is
// handed in, the timer ticks due are fired and the step hook is called.
#include <algorithm>
#include <utility>

#include "platform/backend.h"
#include "platform/clock/step_batch.h"
#include "platform/headless/headless_state.h"
#include "platform/keyboard/keyboard_flags.h"
#include "platform/machine/host.h"
#include "platform/machine/random.h"
#include "platform/timer/timer_vector.h"

namespace headless {

State& TheState() {
  static State state;
  return state;
}

void Reset(const Options& options) {
  State& s = TheState();
  s = State{};
  s.options = options;
  UseHost(nullptr);
  ResetMachine();
  MachineSetMousePresent(options.mousePresent);
  // Every step on its own: each Delay (1) is one virtual millisecond.
  SetStepBatchMs(1);
  ResetKeyboardFlags();
  ResetTimerVector();
  SeedRandom(options.randomSeed);
}

uint64_t NowMs() { return TheState().nowMs; }
uint64_t TimerTicks() { return TheState().ticksFired; }
bool TimedOut() { return TheState().timedOut; }
void SetStepHook(StepHook hook) { TheState().stepHook = std::move(hook); }
void RequestQuit() { QuitRequest().store(true); }
void StallAt(uint64_t ms, uint64_t lengthMs) { TheState().stalls.emplace(ms, lengthMs); }

namespace {
constexpr int64_t NsPerMs = 1'000'000;

int64_t VirtualNowNs() { return static_cast<int64_t>(TheState().nowMs) * NsPerMs; }

// Tick n falls at n * 65536 / 1193182 s, so it is due once
// n * 65536000 <= now_ms * 1193182.
void FireDueTicks() {
  State& s = TheState();
  constexpr uint64_t TickUnitsMs = TimerTickUnits * 1000;
  while ((s.ticksFired + 1) * TickUnitsMs <= s.nowMs * uint64_t{TimerUnitsPerSecond}) {
    ++s.ticksFired;
    MachineFireTick(VirtualNowNs());
  }
}

// The stalls due: the host's clock runs ahead of the machine's time by them.
void TakeDueStalls() {
  State& s = TheState();
  while (!s.stalls.empty() && s.stalls.begin()->first <= s.nowMs) {
    s.stallsTakenNs += static_cast<int64_t>(s.stalls.begin()->second) * NsPerMs;
    s.stalls.erase(s.stalls.begin());
  }
}

// One virtual millisecond: input, interrupt 1Ch ticks, the step hook, then
// QuitSignal when a quit was asked for or the time limit passed.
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
  ThrowIfQuitRequested();
  if (s.nowMs > s.options.virtualTimeLimitMs) {
    s.timedOut = true;
    throw QuitSignal{};
  }
}

// Virtual time runs on to `wakeNs`. The host's clock stands still while
// the machine makes up a stall (the steps take no time) and runs with
// virtual time once it has.
void RunTo(int64_t wakeNs) {
  State& s = TheState();
  const int64_t hostNs = VirtualNowNs() + s.hostAheadNs;
  s.stallsTakenNs = 0;
  while (VirtualNowNs() < wakeNs) AdvanceOneMs();
  s.hostAheadNs = std::max<int64_t>(0, hostNs - VirtualNowNs()) + s.stallsTakenNs;
  s.stallsTakenNs = 0;
  MachineTimeFollows(VirtualNowNs());
}

int64_t HostClockNs() { return VirtualNowNs() + TheState().hostAheadNs; }

bool SleepUntil(int64_t wakeNs, bool) {
  RunTo(wakeNs);
  return false;
}

void WaitForKey(int64_t untilNs) { RunTo(untilNs); }

void TakeInput(int64_t, bool) { ApplyDueInput(); }

TimeOfDay TimeOfDayAt(int64_t ns) {
  const Options& o = TheState().options;
  const uint64_t startMs =
      ((o.startHour * 60ull + o.startMinute) * 60ull + o.startSecond) * 1000ull;
  const uint64_t msOfDay =
      (startMs + static_cast<uint64_t>(ns / NsPerMs)) % (24ull * 60 * 60 * 1000);
  TimeOfDay t;
  t.hour = static_cast<int>(msOfDay / 3600000);
  t.minute = static_cast<int>(msOfDay / 60000 % 60);
  t.second = static_cast<int>(msOfDay / 1000 % 60);
  t.hundredths = static_cast<int>(msOfDay % 1000 / 10);
  return t;
}

uint64_t RandomSeed() {
  const State& s = TheState();
  return (static_cast<uint64_t>(s.options.randomSeed) << 32) ^ s.nowMs;
}

Host MakeHost() {
  Host host;
  host.nowNs = VirtualNowNs;
  host.stallClockNs = HostClockNs;
  host.sleepUntil = SleepUntil;
  host.waitForKey = WaitForKey;
  host.service = TakeInput;
  host.frameIntervalNs = [] { return int64_t{16} * NsPerMs; };  // about a display frame
  host.sleepSliceNs = [] { return INT64_MAX / 4; };  // nothing to look after between steps
  host.sound = LogSound;
  host.noSound = LogNoSound;
  host.consoleLine = CaptureConsoleLine;
  host.timeOfDayAt = TimeOfDayAt;
  host.randomSeed = RandomSeed;
  // Tests reset the back end themselves (headless::Reset) before each run.
  host.freshAtStart = false;
  host.keyWaitSliceNs = NsPerMs;           // a waiting ReadKey moves on a millisecond at a time
  host.recordRoomBytes = 8 * 1024 * 1024;  // the desktop's room
  return host;
}
}  // namespace

}  // namespace headless

const Host& LinkedHost() {
  static const Host host = headless::MakeHost();
  return host;
}
