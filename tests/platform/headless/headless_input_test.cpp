/*
 * Scripts keys, pointer moves and buttons on the headless backend and reads them back through the
 * platform's keyboard and mouse calls. A virtual clock, moved by waiting calls such as Delay and
 * ReadKey, decides when scripted input is due, so no real time is needed and the times are exact.
 * The clock, key buffer, shift flags and mouse are shared state, so each test calls Reset before
 * its input.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/headless/headless.h"

namespace {
// Takes what is waiting now without moving the clock, so keys scheduled for later stay out. An
// extended key would add two characters, the first of them 0.
std::string ReadAll() {
  std::string keys;
  while (KeyPressed()) keys.push_back(static_cast<char>(ReadKey()));
  return keys;
}
}  // namespace

TEST(HeadlessInput, ScriptedKeysArriveAtTheirTime) {
  headless::Reset();
  headless::KeyAt(10, 'a');
  headless::TextAt(20, "bc\n");
  Delay(9);
  EXPECT_FALSE(KeyPressed());
  Delay(1);
  EXPECT_EQ(ReadAll(), "a");
  Delay(10);
  EXPECT_EQ(ReadAll(), "b");  // one key a millisecond
  // The clock is now at 22: c was due at 21 and the line end, delivered as a carriage return, at
  // 22.
  Delay(2);
  EXPECT_EQ(ReadAll(), "c\r");
}

TEST(HeadlessInput, ReadKeyWaitsInVirtualTime) {
  headless::Reset();
  headless::KeyAt(250, ' ');
  // With an empty buffer ReadKey moves the clock to the next scripted key.
  EXPECT_EQ(ReadKey(), ' ');
  EXPECT_EQ(headless::NowMs(), 250u);
  headless::KeyAt(250, 'q');  // due now: no time passes
  EXPECT_EQ(ReadKey(), 'q');
  EXPECT_EQ(headless::NowMs(), 250u);
}

TEST(HeadlessInput, ExtendedKeysAndTheFifteenKeyBuffer) {
  headless::Reset();
  headless::PushKey(headless::ExtendedKey(80));
  // The extended key takes one of the fifteen places although it is read as two values, so 14 of
  // these fit and the last six are dropped.
  for (int i = 0; i < 20; ++i) headless::PushKey('1');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 80);
  EXPECT_EQ(ReadAll(), std::string(14, '1'));
}

TEST(HeadlessInput, CapsLockFlagDecidesTheCaseOfLetters) {
  headless::Reset();
  headless::TypeText("aB");
  // 0x40 is Caps Lock and 0x20 Num Lock. The flags act when a key is typed, so the first "aB" in
  // the buffer keeps its case.
  headless::SetShiftFlags(0x60);
  headless::TypeText("aB1");
  EXPECT_EQ(ReadAll(), "aBAb1");
  WriteKeyboardFlagByte(0x20);  // what the game does to switch Caps Lock off
  headless::KeyAt(1, 'z');
  Delay(1);
  EXPECT_EQ(ReadAll(), "z");
}

TEST(HeadlessInput, KeypadFollowsNumLockFlag) {
  headless::Reset();
  EXPECT_EQ(ReadShiftFlags(), 0x20);
  headless::PushKeypadKey(8);
  headless::SetShiftFlags(0x00);
  headless::PushKeypadKey(8);
  // So far the buffer holds the digit 8 and the extended key 72; this key adds nothing, and the 3
  // arrives later as extended key 81.
  headless::PushKeypadKey(5);  // nothing with Num Lock off
  headless::KeypadKeyAt(3, 3);
  Delay(3);
  EXPECT_EQ(ReadKey(), '8');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 72);
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 81);
  EXPECT_FALSE(KeyPressed());
}

TEST(HeadlessInput, PointerAndButtonsAtTheirTimes) {
  headless::Reset();
  ASSERT_TRUE(MouseDriverReset());
  // The button goes down at 100 ms at (50, 60) and up 30 ms later, so it is still held at 129 and
  // free at 130.
  headless::ClickAt(100, 50, 60, 30);
  headless::PointerAt(200, 1000, -20);
  Delay(99);
  MouseDriverState m = MouseDriverRead();
  EXPECT_EQ(m.buttons, 0);
  // Until the first scripted move the pointer stands in the middle of the screen.
  EXPECT_EQ(m.x, 320);
  EXPECT_EQ(m.y, 240);
  Delay(1);
  m = MouseDriverRead();
  EXPECT_EQ(m.buttons, 1);
  EXPECT_EQ(m.x, 50);
  EXPECT_EQ(m.y, 60);
  Delay(29);
  EXPECT_EQ(MouseDriverRead().buttons, 1);
  Delay(1);
  EXPECT_EQ(MouseDriverRead().buttons, 0);
  Delay(70);
  m = MouseDriverRead();
  EXPECT_EQ(m.x, 639);  // the driver keeps the pointer on the screen
  EXPECT_EQ(m.y, 0);
  MouseDriverSetPosition(-5, 900);
  m = MouseDriverRead();
  EXPECT_EQ(m.x, 0);
  EXPECT_EQ(m.y, 479);
  headless::SetButtons(3);
  EXPECT_EQ(MouseDriverRead().buttons, 3);
}

TEST(HeadlessInput, MouseReadAppliesInputDueNowWithoutAdvancingTime) {
  headless::Reset();
  headless::ButtonsAt(0, 2);
  EXPECT_EQ(MouseDriverRead().buttons, 2);
  EXPECT_EQ(headless::NowMs(), 0u);
}

TEST(HeadlessInput, PointerShowCountNests) {
  headless::Reset();
  ASSERT_TRUE(MouseDriverReset());
  EXPECT_EQ(headless::PointerShowLevel(), -1);
  MouseDriverShow();
  EXPECT_EQ(headless::PointerShowLevel(), 0);
  // Showing never raises the level above 0, while each hide lowers it by one, so the two hides
  // below end at -2.
  MouseDriverShow();
  EXPECT_EQ(headless::PointerShowLevel(), 0);
  MouseDriverHide();
  MouseDriverHide();
  EXPECT_EQ(headless::PointerShowLevel(), -2);
  MouseDriverReset();
  EXPECT_EQ(headless::PointerShowLevel(), -1);
}

TEST(HeadlessInput, NoMouseDriverSwitch) {
  headless::Options options;
  options.mousePresent = false;
  headless::Reset(options);
  EXPECT_FALSE(MouseDriverReset());
  // A missing mouse does not make the display unavailable.
  EXPECT_EQ(DisplayUnavailableReason(), "");
  headless::Reset();
  EXPECT_TRUE(MouseDriverReset());
}
