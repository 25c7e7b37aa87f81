// What a back end (a host: the window, the page, the tests' virtual time)
// gives the machine, and what it hands in. The machine (this folder) keeps
// everything the game sees of a DOS machine once, for all hosts: the key
// buffer and the lock keys, the mouse driver and its taps, the batched
// Delay with its stamps, the time of day, the timer vector's firing,
// random numbers, quit and break. A host only says how its clock reads,
// how it sleeps, where its input comes from and where pictures, sounds and
// lines go.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos.h"
#include "platform/mouse/mouse_driver_model.h"

// A window's or page's events and picture are looked after at most this
// often, whoever asks (a loop without Delay may ask many times a
// millisecond, the main loop three times): 2 ms is far below what a player
// can notice, and each look costs a little CPU.
constexpr int64_t HostServiceIntervalNs = 1'900'000;

struct Host {
  // The host's clock (monotonic ns; virtual in the headless host). It may
  // be as of the host's last wake-up where reading it costs (the page).
  int64_t (*nowNs)();
  // The clock a late wake-up is measured on (deadline_clock.h); null: nowNs.
  // The headless host's runs ahead of its virtual time by a stall.
  int64_t (*stallClockNs)() = nullptr;
  // The clock the time of day is read on; null: nowNs.
  int64_t (*timeOfDayClockNs)() = nullptr;
  // Sleeps until `wakeNs` at most (sooner when the host must look after its
  // window); with `wakeForInput`, also until the player's input comes. True
  // when input came and was handed in (then the next step runs at once).
  bool (*sleepUntil)(int64_t wakeNs, bool wakeForInput);
  // Waits for a key, until `untilNs` at most (any event may end it).
  void (*waitForKey)(int64_t untilNs);
  // Hands the input waiting at the host to the machine and shows the
  // picture when its frame is due. `inputPossible` false: the input was
  // seen quiet just now.
  void (*service)(int64_t nowNs, bool inputPossible);
  // When the picture changed since it was shown: the time it is due on
  // screen; -1 otherwise (null: the host shows it in service alone).
  int64_t (*presentDueNs)() = nullptr;
  void (*present)() = nullptr;  // shows the picture, its frame being due
  // Shows the picture now, for an animation's frame (null: nothing to do).
  void (*showFrame)() = nullptr;
  // True while the sleep also ends for the player's input (a batch then
  // stops InputWakeTickMarginNs short of the next tick); null: never.
  bool (*inputWakesSleep)() = nullptr;
  int64_t (*frameIntervalNs)();  // the display's frame
  int64_t (*sleepSliceNs)();     // the longest sleep without a look at the host
  // The speaker, each change stamped with its time on nowNs's clock.
  void (*sound)(int hz, int64_t stampNs);
  void (*noSound)(int64_t stampNs);
  void (*consoleLine)(std::string_view line);
  // True when a pointer can be had (null: always). The reason when not.
  bool (*pointerReady)() = nullptr;
  std::string (*displayUnavailableReason)() = nullptr;
  // Moves the real pointer as well (null: only the game's drawn one moves).
  void (*warpPointer)(int x, int y) = nullptr;
  TimeOfDay (*timeOfDayAt)(int64_t ns);
  uint64_t (*randomSeed)();
  // The next timer tick's ideal time where the host fires the ticks itself
  // (a thread); null: none, or the machine's own (ticksOnMainFlow).
  int64_t (*nextTickNs)() = nullptr;
  void (*start)() = nullptr;
  void (*stop)() = nullptr;

  // The timer's ticks are fired by the machine from the main flow's waits
  // (a host without a second thread).
  bool ticksOnMainFlow = false;
  // Starting the platform resets the lock flags (the headless host's tests
  // reset it themselves beforehand).
  bool freshAtStart = true;
  // How late a step's sounds and time reads still fall on its deadline.
  int64_t lateStepWindowNs = 0;
  // Input and picture are looked after at most this often
  // (HostServiceIntervalNs for a window or a page; 0: at every call).
  int64_t serviceIntervalNs = 0;
  int64_t keyWaitSliceNs = 0;  // a wait for a key looks again this often
  std::size_t recordRoomBytes = 0;
};

// Defined by the back end linked in.
const Host& LinkedHost();
// Tests put a host of their own in (null: the linked one again).
void UseHost(const Host* host);

// Fresh machine: no keys, the pointer hidden at the centre, no taps, no
// quit, the clock before its first Delay, no ticks fired.
void ResetMachine();

// Input, handed in by the host.
// A key pressed at keyboard position `position` (key_positions.h).
void MachineKeyDown(int position, bool shift, bool ctrlOrAlt, bool repeat);
// A code typed as such (a test's script): a letter follows Caps Lock.
void MachineTypedCode(int code);
// Keypad key `digit` (0-9) under the Num Lock flag.
void MachineKeypadDigit(int digit);
void MachinePointerAt(int x, int y);
// Button `bit` (1 left, 2 right) pressed or let go now: a press is held as
// a tap (button_taps.h).
void MachineButton(int bit, bool down);
// The buttons as a script sets them: held exactly as long as it says.
void MachineSetButtons(int buttons);
// The window or page lost the focus: a button let go elsewhere is never seen.
void MachineFocusLost();
void MachineSetMousePresent(bool present);
// Window closed, SIGINT, SIGTERM, the page closing: set from anywhere (a
// signal handler too).
std::atomic<bool>& QuitRequest();
// Throws QuitSignal (backend.h) once a quit was asked for.
void ThrowIfQuitRequested();
// Something may have arrived: the next service looks at once.
void MachineLookAtOnce();

// The pointer as the machine keeps it, for drawing it.
const MouseDriverModel& MachineMouse();

// The timer tick due at `tickNs` fires: the vector's handler runs, its
// Sound calls stamped with the tick.
void MachineFireTick(int64_t tickNs);
// The main flow's time moved to `nowNs` outside its Delay steps (a host in
// virtual time waiting for a key): the next Delay runs on from there.
void MachineTimeFollows(int64_t nowNs);

// For the hosts' reports: Delay's milliseconds asked for and the ticks the
// machine fired since the start.
int64_t MachineDelayedMs();
int64_t MachineTicksFired();
