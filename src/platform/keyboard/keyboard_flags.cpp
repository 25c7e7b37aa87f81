/*
 * Keeps the lock flags in one atomic byte, while the code functions work only from the flags
 * passed to them.
 */
#include "platform/keyboard/keyboard_flags.h"

#include <atomic>

#include "platform/dos.h"
#include "platform/keyboard/key_buffer.h"

namespace {
std::atomic<uint8_t> flagByte{DefaultKeyboardFlags};
}  // namespace

uint8_t ReadShiftFlags() { return flagByte.load(); }
void WriteKeyboardFlagByte(uint8_t flags) { flagByte.store(flags); }
void ResetKeyboardFlags() { flagByte.store(DefaultKeyboardFlags); }
// One atomic step, so a toggle can't lose a change another thread makes meanwhile.
void ToggleKeyboardFlag(uint8_t flag) { flagByte.fetch_xor(flag); }

int LetterUnderCapsLock(int code, uint8_t flags) {
  if (!(flags & CapsLockFlag)) return code;
  if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
  if (code >= 'A' && code <= 'Z') return code - 'A' + 'a';
  return code;
}

int KeypadCode(int digit, uint8_t flags) {
  if (digit < 0 || digit > 9) return -1;
  if (flags & NumLockFlag) return '0' + digit;
  // Scan codes of the keypad keys 0-9; 5 has no second meaning.
  constexpr int keypadScanCodes[10] = {82, 79, 80, 81, 75, -1, 77, 71, 72, 73};
  // Digit 7 gives 71 (Home); the -1 of digit 5 must not reach ExtendedKeyCode, whose mask would
  // turn it into scan code 255.
  const int scan = keypadScanCodes[digit];
  return scan < 0 ? -1 : ExtendedKeyCode(scan);
}
