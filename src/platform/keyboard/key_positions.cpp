/*
 * Turns a key position into a DOS code, by ranges for keys numbered in a row and then by a switch
 * for the rest. The caller passes in the lock flags, so nothing is stored here, and letters and
 * keypad digits go through the keyboard flag functions for their lock rules.
 */
#include "platform/keyboard/key_positions.h"

#include "platform/dos.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/keyboard/keyboard_flags.h"

namespace {
// Scan codes of the extended keys, as the BIOS gives them after a 0.
constexpr int ScanF1 = 59, ScanHome = 71, ScanUp = 72, ScanPageUp = 73, ScanLeft = 75,
              ScanRight = 77, ScanEnd = 79, ScanDown = 80, ScanPageDown = 81, ScanInsert = 82,
              ScanDelete = 83;
}  // namespace

int DosCodeForKeyPosition(int position, bool shift, bool ctrlOrAlt, uint8_t flags) {
  namespace k = key_position;
  if (ctrlOrAlt) return -1;
  if (position >= k::A && position <= k::Z) {
    // Shift picks the case first and Caps Lock then swaps it, so both together give a lower case
    // letter.
    return LetterUnderCapsLock((shift ? 'A' : 'a') + (position - k::A), flags);
  }
  if (position >= k::Digit1 && position <= k::Digit0) {
    static constexpr char plain[] = "1234567890";
    static constexpr char shifted[] = "!@#$%^&*()";
    // Digit0 comes last in the numbering, so position 39 reads index 9: '0', or ')' with Shift.
    return (shift ? shifted : plain)[position - k::Digit1];
  }
  if (position >= k::Keypad1 && position <= k::Keypad9) {
    // Position 95 is digit 7: '7' with Num Lock on, Home with it off.
    return KeypadCode(1 + position - k::Keypad1, flags);
  }
  // Both numberings run in step from F1 to F10, so F10 (67) gives scan code 68.
  if (position >= k::F1 && position <= k::F10) return ExtendedKeyCode(ScanF1 + position - k::F1);
  switch (position) {
    case k::Keypad0:
      return KeypadCode(0, flags);
    case k::KeypadPeriod:
      return (flags & NumLockFlag) ? '.' : ExtendedKeyCode(ScanDelete);
    case k::Backspace:
      return 8;
    case k::Tab:
      return 9;
    case k::Return:
    case k::KeypadEnter:
      return 13;
    case k::Escape:
      return 27;
    case k::Space:
      return 32;
    case k::Minus:
      return shift ? '_' : '-';
    case k::Equals:
      return shift ? '+' : '=';
    case k::KeypadMinus:
      return '-';
    case k::KeypadPlus:
      return '+';
    case k::KeypadMultiply:
      return '*';
    case k::KeypadDivide:
      return '/';
    case k::Up:
      return ExtendedKeyCode(ScanUp);
    case k::Down:
      return ExtendedKeyCode(ScanDown);
    case k::Left:
      return ExtendedKeyCode(ScanLeft);
    case k::Right:
      return ExtendedKeyCode(ScanRight);
    case k::Home:
      return ExtendedKeyCode(ScanHome);
    case k::End:
      return ExtendedKeyCode(ScanEnd);
    case k::PageUp:
      return ExtendedKeyCode(ScanPageUp);
    case k::PageDown:
      return ExtendedKeyCode(ScanPageDown);
    case k::Insert:
      return ExtendedKeyCode(ScanInsert);
    case k::Delete:
      return ExtendedKeyCode(ScanDelete);
    default:
      return -1;
  }
}
