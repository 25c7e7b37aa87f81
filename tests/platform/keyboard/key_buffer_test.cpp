/*
 * Checks the queue of waiting key codes and the flag byte that decides letter case and keypad
 * meaning. PushKeyCode reports whether a code fitted, and TakeKeyCode returns codes in the order
 * they went in. The buffer tests each fill their own local buffer, while the last flag test works
 * on state kept outside it and so resets that first.
 */
#include "platform/keyboard/key_buffer.h"

#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/keyboard/keyboard_flags.h"

TEST(KeyBuffer, HoldsFifteenKeysAndDropsTheRest) {
  KeyBuffer buffer;
  // Pushes 0 to 14 succeed and 15 to 19 are refused without overwriting anything, so 'a' to 'o'
  // come back below.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(PushKeyCode(buffer, 'a' + i), i < 15) << i;
  for (int i = 0; i < 15; ++i) EXPECT_EQ(TakeKeyCode(buffer), 'a' + i);
  EXPECT_FALSE(KeyWaiting(buffer));
  EXPECT_EQ(TakeKeyCode(buffer), -1);
}

TEST(KeyBuffer, WrapsAroundAfterTakingKeys) {
  KeyBuffer buffer;
  // Fifty codes pass through fifteen places, so positions must be reused; at most ten wait at
  // once, so no push may fail.
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(PushKeyCode(buffer, '0' + i));
    for (int i = 0; i < 10; ++i) ASSERT_EQ(TakeKeyCode(buffer), '0' + i);
  }
}

TEST(KeyBuffer, ExtendedKeyGivesZeroThenScanCodeAndTakesOneSlot) {
  KeyBuffer buffer;
  ASSERT_TRUE(PushKeyCode(buffer, ExtendedKeyCode(72)));
  // With the extended key these fill all fifteen places, though sixteen reads are now waiting.
  for (int i = 0; i < 14; ++i) ASSERT_TRUE(PushKeyCode(buffer, 13));
  EXPECT_FALSE(PushKeyCode(buffer, 13));
  EXPECT_EQ(TakeKeyCode(buffer), 0);
  EXPECT_TRUE(KeyWaiting(buffer));  // the scan code half still waits
  EXPECT_EQ(TakeKeyCode(buffer), 72);
  EXPECT_EQ(TakeKeyCode(buffer), 13);
}

TEST(KeyboardFlags, CapsLockSwapsTheCaseOfLettersOnly) {
  struct Case {
    int code;
    uint8_t flags;
    int expected;
  };
  const Case cases[] = {
      {'a', NumLockFlag, 'a'},
      {'a', CapsLockFlag, 'A'},
      {'z', CapsLockFlag, 'Z'},
      {'Q', CapsLockFlag, 'q'},
      {'Q', 0, 'Q'},
      {'5', CapsLockFlag, '5'},
      {13, CapsLockFlag, 13},
      {ExtendedKeyCode(72), CapsLockFlag, ExtendedKeyCode(72)},
  };
  for (const Case& c : cases) EXPECT_EQ(LetterUnderCapsLock(c.code, c.flags), c.expected) << c.code;
}

TEST(KeyboardFlags, KeypadFollowsNumLock) {
  for (int digit = 0; digit <= 9; ++digit) EXPECT_EQ(KeypadCode(digit, NumLockFlag), '0' + digit);
  // Indexed by digit. The -1 for 5 means no code and must not go through ExtendedKeyCode.
  const int scans[10] = {82, 79, 80, 81, 75, -1, 77, 71, 72, 73};
  for (int digit = 0; digit <= 9; ++digit) {
    const int expected = scans[digit] < 0 ? -1 : ExtendedKeyCode(scans[digit]);
    EXPECT_EQ(KeypadCode(digit, CapsLockFlag), expected) << digit;
  }
}

TEST(KeyboardFlags, FlagByteIsWrittenAndToggled) {
  ResetKeyboardFlags();
  EXPECT_EQ(ReadShiftFlags(), 0x20);
  ToggleKeyboardFlag(CapsLockFlag);
  EXPECT_EQ(ReadShiftFlags(), 0x60);
  WriteKeyboardFlagByte(0x00);
  EXPECT_EQ(ReadShiftFlags(), 0x00);
}
