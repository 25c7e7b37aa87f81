// A host in virtual time for the machine's own tests: a clock that moves
// only when the machine sleeps, input handed in at given times (waking a
// sleep that waits for input), and a log of the wake-ups and the
// speaker's stamps.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/machine/host.h"

namespace fake_host {

constexpr int64_t Ms = 1'000'000;

struct Stamp {
  int hz;  // 0 for NoSound
  int64_t stampNs;
};

struct State {
  int64_t nowNs = 0;
  std::multimap<int64_t, std::function<void()>> input;  // handed in at its time
  std::vector<int64_t> wakes;                           // every sleep's end
  std::vector<Stamp> sounds;
  int64_t tickPeriodNs = 0;   // a tick thread's ticks, every so often; 0 none
  int64_t presentDueNs = -1;  // a picture waiting for its frame
  bool ticksOnMainFlow = false;
  bool inputWakes = false;  // the host's sleep ends for input (as on X11)
};

State& Fake();
// A fresh machine on a fresh fake host, batches of `batchMs`.
void Install(int batchMs, bool ticksOnMainFlow = false);
// Ends the test's use of the fake host (the headless host again).
void Uninstall();
// Input handed in at `atNs` of the host's clock.
void InputAt(int64_t atNs, std::function<void()> handIn);

}  // namespace fake_host
