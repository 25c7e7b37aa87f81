// Keys by their position on the keyboard, numbered as USB keyboards number
// them (the numbering SDL's scancodes follow), and the DOS code each gives
// under our Caps Lock and Num Lock flags.
#pragma once

#include <cstdint>

namespace key_position {
constexpr int A = 4, Z = 29;
constexpr int Digit1 = 30, Digit0 = 39;  // 1 ... 9, then 0
constexpr int Return = 40, Escape = 41, Backspace = 42, Tab = 43, Space = 44;
constexpr int Minus = 45, Equals = 46;
constexpr int CapsLock = 57;
constexpr int F1 = 58, F10 = 67;
constexpr int Insert = 73, Home = 74, PageUp = 75, Delete = 76, End = 77, PageDown = 78;
constexpr int Right = 79, Left = 80, Down = 81, Up = 82;
constexpr int NumLock = 83;
constexpr int KeypadDivide = 84, KeypadMultiply = 85, KeypadMinus = 86, KeypadPlus = 87;
constexpr int KeypadEnter = 88;
constexpr int Keypad1 = 89, Keypad9 = 97, Keypad0 = 98, KeypadPeriod = 99;
}  // namespace key_position

// The code ReadKey gives for a press of the key at `position` (a plain code
// 0-255 or ExtendedKeyCode(scan)), or -1 when the key gives the game none:
// lock keys, keys the game has no use for, and Ctrl or Alt combinations.
// Letters are upper case with Shift or Caps Lock (not both); the keypad
// gives digits while Num Lock is on and its cursor keys while it is off.
int DosCodeForKeyPosition(int position, bool shift, bool ctrlOrAlt, uint8_t flags);
