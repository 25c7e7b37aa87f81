// Control of the headless back end, for tests: virtual time that Delay
// advances, timer ticks fired at their virtual times, scripted input, the
// speaker log and the captured console.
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
// Caps Lock off), screen cleared, timer vector at its built-in no-op.
void Reset(const Options& options = {});

uint64_t NowMs();        // virtual milliseconds since Reset
uint64_t TimerTicks();   // interrupt 1Ch ticks fired so far
bool TimedOut();

// Immediate input, for use from a step hook or before the run.
// Key codes: 0-255 as ReadKey gives them; ExtendedKey(scan) for 0 + scan.
constexpr int ExtendedKey(int scanCode) { return 0x100 | scanCode; }
void PushKey(int code);           // dropped when 15 keys already wait
void TypeText(const std::string& text);
void MovePointer(int x, int y);
void SetButtons(int buttons);     // bit 0 left, bit 1 right
void SetShiftFlags(uint8_t flags);
void RequestQuit();               // as if the window were closed

// Scripted input at virtual times (applied when time reaches them).
void KeyAt(uint64_t ms, int code);
void TextAt(uint64_t ms, const std::string& text);  // one key a millisecond
void PointerAt(uint64_t ms, int x, int y);
void ButtonsAt(uint64_t ms, int buttons);
void ClickAt(uint64_t ms, int x, int y, int holdMs = 30);  // move, press, release
void QuitAt(uint64_t ms);

// Called once for every virtual millisecond that passes (inside Delay and
// a waiting ReadKey), after scripted input for that time was applied.
using StepHook = std::function<void(uint64_t nowMs)>;
void SetStepHook(StepHook hook);

// Speaker log: every Sound/NoSound call with its virtual time.
struct SpeakerEvent {
  uint64_t timeMs;
  int requestedHz;  // 0 for NoSound
  bool on;          // the speaker sounds after this event
  double heardHz;   // 1193181 / (1193181 div hz) while on
};
const std::vector<SpeakerEvent>& SpeakerLog();
void ClearSpeakerLog();

std::string ConsoleOutput();  // every ConsoleWriteLine, each line + "\n"
int PointerShowLevel();       // driver show count: 0 visible, below 0 hidden
bool WriteScreenPng(const std::string& path);  // through the palette

}  // namespace headless
