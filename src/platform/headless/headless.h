// Control of the headless back end, for tests: virtual time that Delay
// advances, timer ticks fired at their virtual times, scripted input, the
// speaker log and the captured console.
//
// Time: virtual milliseconds from 0. Delay(ms) advances one millisecond at a
// time (Delay(n <= 0) does nothing); at each millisecond it applies the
// scripted input due then, fires the interrupt 1Ch ticks due (tick n at
// n * 65536 / 1193182 s, the current vector called at once), calls the step
// hook, and then throws QuitSignal when a quit was asked for or the virtual
// time limit passed (TimedOut() then says so). ReadKey with no key waiting
// advances time the same way until a key arrives. KeyPressed,
// MouseDriverRead and GetTime never advance time; KeyPressed, ReadKey and
// MouseDriverRead apply the input due at the current time first.
// MouseDriverRead throws QuitSignal once a quit was asked for.
// WaitForDisplayFrame is Delay(16).
//
// Keys: the BIOS's 15-key buffer; further keys are dropped. Letters follow
// the Caps Lock flag at the moment they enter the buffer: while it is on,
// 'a'-'z' come out upper case and 'A'-'Z' lower case. Keypad keys follow the
// Num Lock flag. The shift-flag byte starts at 20h (Num Lock on).
//
// Mouse: present unless Options.mousePresent is false (then MouseDriverReset
// answers false). The show count is -1 (hidden) until the game shows the
// pointer; the position starts at 320, 240 and stays on the screen; a reset
// keeps the position, so a test may place the pointer before the run.
//
// The graphics library starts closed in every test process; Reset does not
// touch the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

struct Options {
  bool mousePresent = true;
  int startHour = 10, startMinute = 0, startSecond = 0;  // time of day at 0 ms
  // Virtual time after which Delay and ReadKey throw QuitSignal, so a test
  // that loses its way still ends; TimedOut() tells afterwards.
  uint64_t virtualTimeLimitMs = 2 * 60 * 60 * 1000;
  uint32_t randomSeed = 1;  // Randomize seeds from virtual time and this
};

// Fresh state: time 0, no input, empty logs, default flags (Num Lock on,
// Caps Lock off), timer vector at its built-in no-op, the random generator
// seeded from Options.randomSeed.
void Reset(const Options& options = {});

uint64_t NowMs();       // virtual milliseconds since Reset
uint64_t TimerTicks();  // interrupt 1Ch ticks fired so far
bool TimedOut();

// Immediate input, for use from a step hook or before the run.
// Key codes: 0-255 as ReadKey gives them; ExtendedKey(scan) for 0 + scan.
constexpr int ExtendedKey(int scanCode) { return 0x100 | scanCode; }
void PushKey(int code);                  // dropped when 15 keys already wait
void PushKeypadKey(int digit);           // keypad 0-9 under the Num Lock flag
void TypeText(const std::string& text);  // '\n' gives Enter (13)
void MovePointer(int x, int y);
void SetButtons(int buttons);  // bit 0 left, bit 1 right
void SetShiftFlags(uint8_t flags);
void RequestQuit();  // as if the window were closed

// Scripted input at virtual times (applied when time reaches them; events
// for the same millisecond in the order they were given).
void KeyAt(uint64_t ms, int code);
void KeypadKeyAt(uint64_t ms, int digit);
void TextAt(uint64_t ms, const std::string& text);  // one key a millisecond
void PointerAt(uint64_t ms, int x, int y);
void ButtonsAt(uint64_t ms, int buttons);
void ClickAt(uint64_t ms, int x, int y, int holdMs = 30);  // move, press, release
void QuitAt(uint64_t ms);

// A stall: once virtual time reaches `ms`, the process stands still for
// `lengthMs` (stopped, or not scheduled on a busy machine), and the next
// Delay wakes that late. The machine's time then keeps the platform's rule
// for such a wait (Stall in deadline_clock.h): once graphics show, the
// stall is skipped (that Delay moves time on by the stall as well, as one
// step); before, it is made up (the steps after it take no time until the
// machine has caught up).
void StallAt(uint64_t ms, uint64_t lengthMs);

// Called once for every virtual millisecond that passes (inside Delay and
// a waiting ReadKey), after scripted input and timer ticks for that time.
using StepHook = std::function<void(uint64_t nowMs)>;
void SetStepHook(StepHook hook);

// Speaker log: every Sound/NoSound call with its virtual time (a Sound below
// 19 Hz is logged too, with the speaker's unchanged state).
struct SpeakerEvent {
  uint64_t timeMs;
  int requestedHz;  // 0 for NoSound
  bool on;          // the speaker sounds after this event
  double heardHz;   // 1193181 / (1193181 div hz) while on
};
const std::vector<SpeakerEvent>& SpeakerLog();
void ClearSpeakerLog();

std::string ConsoleOutput();                   // every ConsoleWriteLine, each line + "\n"
int PointerShowLevel();                        // driver show count: 0 visible, below 0 hidden
bool WriteScreenPng(const std::string& path);  // through the palette

}  // namespace headless
