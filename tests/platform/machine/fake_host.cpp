/*
 * Supplies the machine with host callbacks that run on a simulated clock held in one shared State.
 * Sleeping and waiting move that clock forward and may hand in queued input, while wake-ups and
 * sounds are logged for the tests. Install replaces the whole State, so tests queue input and set
 * its fields after that call.
 */
#include "fake_host.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/clock/step_batch.h"
#include "platform/keyboard/keyboard_flags.h"

namespace fake_host {
namespace {
// Hands in the input due by now.
void TakeDueInput() {
  State& f = Fake();
  while (!f.input.empty() && f.input.begin()->first <= f.nowNs) {
    // Taken out of the queue before it runs, so a handler may queue more input; if that is already
    // due, this loop hands it in too.
    const auto handIn = f.input.begin()->second;
    f.input.erase(f.input.begin());
    handIn();
  }
}

bool SleepUntil(int64_t wakeNs, bool wakeForInput) {
  State& f = Fake();
  // Strictly earlier: input due exactly at wakeNs stays queued. With input at 40.5 ms and wakeNs
  // at 65 ms, the clock stops at 40.5 ms.
  const bool inputFirst = wakeForInput && !f.input.empty() && f.input.begin()->first < wakeNs;
  f.nowNs = std::max(f.nowNs, inputFirst ? f.input.begin()->first : wakeNs);
  f.wakes.push_back(f.nowNs);
  if (inputFirst) TakeDueInput();
  return inputFirst;
}

void WaitForKey(int64_t untilNs) {
  State& f = Fake();
  // Unlike SleepUntil, this also takes input due exactly at the limit and logs no wake-up.
  const int64_t next = f.input.empty() ? untilNs : std::min(untilNs, f.input.begin()->first);
  f.nowNs = std::max(f.nowNs, next);
  TakeDueInput();
}

Host MakeHost() {
  Host host;
  host.nowNs = [] { return Fake().nowNs; };
  host.sleepUntil = SleepUntil;
  host.waitForKey = WaitForKey;
  host.service = [](int64_t, bool) { TakeDueInput(); };
  host.inputWakesSleep = [] { return Fake().inputWakes; };
  host.presentDueNs = [] { return Fake().presentDueNs; };
  host.present = [] { Fake().presentDueNs = -1; };
  host.frameIntervalNs = [] { return 16 * Ms; };
  host.sleepSliceNs = [] { return 1000 * Ms; };
  host.sound = [](int hz, int64_t stampNs) { Fake().sounds.push_back({hz, stampNs}); };
  host.noSound = [](int64_t stampNs) { Fake().sounds.push_back({0, stampNs}); };
  host.consoleLine = [](std::string_view) {};
  host.timeOfDayAt = [](int64_t ns) {
    return TimeOfDay{0, 0, static_cast<int>(ns / 1'000'000'000),
                     static_cast<int>(ns / 10 / Ms % 100)};
  };
  host.randomSeed = [] { return uint64_t{1}; };
  // Each tick handled the moment it falls.
  host.nextTickNs = [] {
    // The next multiple strictly after now: with a 5.5 ms period, a clock at exactly 5.5 ms gives
    // 11 ms.
    const State& f = Fake();
    return f.tickPeriodNs > 0 ? (f.nowNs / f.tickPeriodNs + 1) * f.tickPeriodNs : int64_t{-1};
  };
  host.lateStepWindowNs = StepLateWindowNs;
  host.keyWaitSliceNs = 8 * Ms;
  return host;
}

// Static because UseHost is given a pointer, which must outlive Install.
Host hosts[2];
}  // namespace

State& Fake() {
  static State state;
  return state;
}

void Install(int batchMs, bool ticksOnMainFlow) {
  Fake() = State{};
  hosts[0] = MakeHost();
  hosts[1] = MakeHost();
  hosts[1].ticksOnMainFlow = true;
  hosts[1].nextTickNs = nullptr;
  UseHost(&hosts[ticksOnMainFlow ? 1 : 0]);
  ResetMachine();
  ResetKeyboardFlags();
  SetStepBatchMs(batchMs);
}

void Uninstall() {
  UseHost(nullptr);
  ResetMachine();
  SetStepBatchMs(DefaultStepBatchMs);
}

void InputAt(int64_t atNs, std::function<void()> handIn) {
  // Entries with equal times keep their insertion order, so they are handed in as queued.
  Fake().input.emplace(atNs, std::move(handIn));
}

}  // namespace fake_host
