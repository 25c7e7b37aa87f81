/*
 * Checks how a key position, the modifiers and the lock flags combine into the single code a press
 * yields, with -1 where it yields none. The flags are passed in with each row, so the table sets
 * no keyboard state beforehand and its rows can stand in any order.
 */
#include "platform/keyboard/key_positions.h"

#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/keyboard/key_buffer.h"

namespace k = key_position;

TEST(KeyPositions, CodesTheGameReads) {
  struct Case {
    int position;
    bool shift, ctrlOrAlt;
    uint8_t flags;
    int expected;
  };
  // Offsets from named keys rely on the positions being consecutive: the digit row runs 1 to 9 and
  // then 0, so Digit0 - 1 is 9, and Keypad9 - 4 is 5. Cursor keys keep their extended codes under
  // Num Lock, while keypad keys switch between digits and those codes.
  const Case cases[] = {
      {k::A, false, false, NumLockFlag, 'a'},
      {k::Z, false, false, NumLockFlag, 'z'},
      {k::A, true, false, NumLockFlag, 'A'},
      {k::A, false, false, NumLockFlag | CapsLockFlag, 'A'},
      {k::A, true, false, NumLockFlag | CapsLockFlag, 'a'},  // Shift undoes Caps Lock
      {k::A, false, true, NumLockFlag, -1},                  // Ctrl or Alt: nothing
      {k::Digit1, false, false, NumLockFlag, '1'},
      {k::Digit0, false, false, NumLockFlag, '0'},
      {k::Digit0 - 1, false, false, CapsLockFlag, '9'},  // Caps Lock leaves digits alone
      {k::Digit1, true, false, NumLockFlag, '!'},
      {k::Backspace, false, false, 0, 8},
      {k::Return, false, false, 0, 13},
      {k::KeypadEnter, false, false, 0, 13},
      {k::Escape, false, false, 0, 27},
      {k::Space, false, false, 0, 32},
      {k::Up, false, false, NumLockFlag, ExtendedKeyCode(72)},
      {k::Down, false, false, NumLockFlag, ExtendedKeyCode(80)},
      {k::Left, false, false, NumLockFlag, ExtendedKeyCode(75)},
      {k::Right, false, false, NumLockFlag, ExtendedKeyCode(77)},
      {k::F1, false, false, 0, ExtendedKeyCode(59)},
      {k::Keypad1, false, false, NumLockFlag, '1'},
      {k::Keypad9 - 4, false, false, NumLockFlag, '5'},
      {k::Keypad0, false, false, NumLockFlag, '0'},
      {k::Keypad1 + 7, false, false, 0, ExtendedKeyCode(72)},  // keypad 8: up
      {k::Keypad1 + 4, false, false, 0, -1},                   // keypad 5: nothing
      {k::Keypad1 + 1, false, false, 0, ExtendedKeyCode(80)},  // keypad 2: down
      {k::KeypadPeriod, false, false, 0, ExtendedKeyCode(83)},
      {k::CapsLock, false, false, 0, -1},
      {k::NumLock, false, false, 0, -1},
  };
  for (const Case& c : cases) {
    // The flags are cast to int because a uint8_t would be printed as a character.
    EXPECT_EQ(DosCodeForKeyPosition(c.position, c.shift, c.ctrlOrAlt, c.flags), c.expected)
        << "position " << c.position << " shift " << c.shift << " flags " << int(c.flags);
  }
}
