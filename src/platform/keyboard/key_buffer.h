// The keyboard buffer as the BIOS keeps it: 15 key codes, further keys
// dropped; an extended key is one entry that ReadKey hands out as 0 and then
// its scan code.
#pragma once

#include <array>
#include <cstdint>

// A code 0-255 as ReadKey gives it, or ExtendedKeyCode(scan).
constexpr int ExtendedKeyBit = 0x100;
constexpr int ExtendedKeyCode(int scanCode) { return ExtendedKeyBit | (scanCode & 0xFF); }

struct KeyBuffer {
  // The BIOS buffer holds 16 words and keeps one free to tell full from empty.
  static constexpr int Capacity = 15;

  std::array<uint16_t, Capacity> codes{};
  int head = 0;
  int count = 0;
  int pendingScanCode = -1;  // second half of an extended key already read
};

// False (and the key is lost) when 15 keys already wait.
bool PushKeyCode(KeyBuffer& buffer, int code);
// True while ReadKey would return at once, including the scan code half.
bool KeyWaiting(const KeyBuffer& buffer);
// The next code ReadKey gives; -1 when nothing waits.
int TakeKeyCode(KeyBuffer& buffer);
