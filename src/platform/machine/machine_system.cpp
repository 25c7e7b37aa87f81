// The machine's start and end, the host it runs on, quitting, break, the
// random seed and the console.
#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/keyboard/keyboard_flags.h"
#include "platform/machine/machine_state.h"
#include "platform/machine/random.h"

namespace {
const Host* chosenHost = nullptr;
std::atomic<bool> quitRequested{false};

Machine FreshMachine() {
  Machine m;
  // A late wake-up is measured on the host's clock.
  m.clock.now = [] {
    const Host& host = TheHost();
    return (host.stallClockNs != nullptr ? host.stallClockNs : host.nowNs)();
  };
  return m;
}
}  // namespace

Machine& TheMachine() {
  static Machine machine = FreshMachine();
  return machine;
}

const Host& TheHost() { return chosenHost != nullptr ? *chosenHost : LinkedHost(); }
void UseHost(const Host* host) { chosenHost = host; }

void ResetMachine() {
  TheMachine() = FreshMachine();
  quitRequested.store(false);
}

std::atomic<bool>& QuitRequest() { return quitRequested; }
bool QuitRequested() { return quitRequested.load(); }

void ThrowIfQuitRequested() {
  if (quitRequested.load()) throw QuitSignal{};
}

void PlatformStart() {
  const Host& host = TheHost();
  if (host.freshAtStart) ResetKeyboardFlags();
  if (host.start != nullptr) host.start();
  if (host.ticksOnMainFlow) {
    Machine& m = TheMachine();
    m.ticks = TickSchedule{host.nowNs()};
    m.ticksRunning = true;
  }
}

void PlatformStop() {
  const Host& host = TheHost();
  TheMachine().ticksRunning = false;
  if (host.stop != nullptr) host.stop();
}

std::string DisplayUnavailableReason() {
  const Host& host = TheHost();
  return host.displayUnavailableReason != nullptr ? host.displayUnavailableReason() : "";
}

// Ctrl+Break is no key of ours; Ctrl+C in a terminal (SIGINT) and closing
// the window or page always leave through the game's own exit.
void CheckBreak(bool) {}

void Randomize() { SeedRandom(TheHost().randomSeed()); }

void ConsoleWriteLine(std::string_view line) { TheHost().consoleLine(line); }

std::size_t RecordRoomBytes() { return TheHost().recordRoomBytes; }
