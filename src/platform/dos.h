// System services: time of day, the user timer-tick vector (interrupt 1Ch),
// random numbers, the mouse driver (interrupt 33h) and the keyboard flags.
#pragma once

#include <cstdint>

#include "platform/timer_chip.h"

struct TimeOfDay {
  int hour, minute, second, hundredths;
};
TimeOfDay GetTime();

// Interrupt 1Ch, fired 1193182/65536 times a second (about 18.2065 Hz).
// The handler runs on the timer's own thread in the windowed game; it may
// only touch atomics and call Sound/NoSound.
using TimerVector = void (*)();
TimerVector GetTimerVector();
void SetTimerVector(TimerVector handler);

int Random(int n);  // 0 .. n-1; 0 for n <= 0
void Randomize();   // seeds from the clock

// Mouse driver, functions 0-4. Show and hide nest: each hide needs a show
// before the pointer is visible again; a show while visible does nothing.
bool MouseDriverReset();  // function 0: true when a driver answers
void MouseDriverShow();   // function 1
void MouseDriverHide();   // function 2
constexpr int LeftButton = 1, RightButton = 2;  // the buttons' bits
struct MouseDriverState {
  int buttons;  // bit 0 left, bit 1 right
  int x, y;     // 0-639, 0-479
};
MouseDriverState MouseDriverRead();         // function 3
void MouseDriverSetPosition(int x, int y);  // function 4

// Keyboard shift flags (interrupt 16h function 2) and the BIOS flag byte.
constexpr uint8_t NumLockFlag = 0x20;
constexpr uint8_t CapsLockFlag = 0x40;
// Num Lock on, every other lock and shift bit off: the state after reset.
constexpr uint8_t DefaultKeyboardFlags = NumLockFlag;
uint8_t ReadShiftFlags();
void WriteKeyboardFlagByte(uint8_t flags);
