// Click edges, the keyboard pointer and Num Lock forcing on the headless
// mouse driver and keyboard.
#include "input/mouse_input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/dos.h"
#include "platform/headless/headless.h"

namespace {

class MouseInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ResetInputCounters();
    ASSERT_TRUE(ResetMouse());
    PollPointer();  // as every loop reads the pointer before it tests for a press
  }
};

TEST_F(MouseInputTest, HeldButtonClicksOnceAndANewPressClicksAgain) {
  headless::SetButtons(1);
  EXPECT_TRUE(MouseClicked(1));
  // The first click leaves the count at 1, and 2500 held polls are enough to cross the wrap twice
  // (on calls 1001 and 1902), so a second click caused by wrapping would show here.
  for (int poll = 0; poll < 2500; ++poll) {
    ASSERT_FALSE(MouseClicked(1)) << "poll " << poll;
    ASSERT_GE(ClickCount, 2);  // the wrap goes to 100, never back to 1
  }
  // Only a poll that sees the button up returns the count to 0; that poll is what lets the next
  // press click again.
  headless::SetButtons(0);
  EXPECT_FALSE(MouseClicked(1));
  EXPECT_EQ(ClickCount, 0);
  headless::SetButtons(1);
  EXPECT_TRUE(MouseClicked(1));
}

// The loop read the pointer; the move and the press came together after
// that (a tap): the press waits for the next read of the pointer, which
// gives its place, and is reported then even if the button is up again. A
// press where the pointer was read acts at once.
TEST_F(MouseInputTest, APressThatComesWithAMoveIsJudgedWhereItWentDown) {
  headless::MovePointer(100, 100);
  PollPointer();
  headless::MovePointer(300, 200);
  headless::SetButtons(1);
  EXPECT_FALSE(MouseClicked(1)) << "not at the old place";
  EXPECT_FALSE(MouseClicked(1)) << "nor before the pointer is read";
  headless::MovePointer(310, 210);
  headless::SetButtons(0);  // a quick tap, let go
  PollPointer();
  EXPECT_TRUE(PointerIn(300, 200, 300, 200)) << "the press's place";
  EXPECT_TRUE(MouseClicked(1));
  EXPECT_FALSE(MouseClicked(1));
  PollPointer();
  EXPECT_TRUE(PointerIn(310, 210, 310, 210));
  headless::SetButtons(1);
  EXPECT_TRUE(MouseClicked(1)) << "a press where the pointer was read";
}

TEST_F(MouseInputTest, CounterWrapsFrom1001To100) {
  headless::SetButtons(1);
  for (int poll = 0; poll < 1000; ++poll) MouseClicked(1);
  EXPECT_EQ(ClickCount, 1000);
  MouseClicked(1);
  EXPECT_EQ(ClickCount, 100);
}

TEST_F(MouseInputTest, BothButtonsAreNotALeftClick) {
  headless::SetButtons(3);
  // The argument is compared with the whole button state, not tested as a bit: state 3 contains
  // the left button but does not match 1. The failed question also leaves the press unused, so
  // asking for 3 right after still reports it.
  EXPECT_FALSE(MouseClicked(1));
  EXPECT_TRUE(MouseClicked(3));
  EXPECT_FALSE(MouseClicked(3));
}

// A loop that asks for two states in every step (left, then both) sees one
// press once, whichever state it is, and a change of the held buttons as the
// next press.
TEST_F(MouseInputTest, AlternatingPollsReportAHeldPressOnce) {
  headless::SetButtons(1);
  for (int step = 0; step < 5; ++step) {
    EXPECT_EQ(MouseClicked(1), step == 0) << "step " << step;
    EXPECT_FALSE(MouseClicked(3));
  }
  // The state goes from 1 to 3 with no release between, and that change alone must start a new
  // press.
  headless::SetButtons(3);
  for (int step = 0; step < 5; ++step) {
    EXPECT_FALSE(MouseClicked(1)) << "step " << step;
    EXPECT_EQ(MouseClicked(3), step == 0) << "step " << step;
  }
}

TEST_F(MouseInputTest, ShowAndPollUpdateThePositionButSetPointerDoesNot) {
  headless::MovePointer(100, 200);
  ShowPointer();
  EXPECT_EQ(MouseState.x, 100);
  EXPECT_EQ(MouseState.y, 200);
  EXPECT_EQ(headless::PointerShowLevel(), 0);
  SetPointer(300, 310);
  // The driver already holds 300,310 here, but MouseState keeps the old 100 until PollPointer
  // reads it back. Code that sets the pointer and needs the new position must poll first.
  EXPECT_EQ(MouseState.x, 100);
  PollPointer();
  EXPECT_EQ(MouseState.x, 300);
  EXPECT_EQ(MouseState.y, 310);
  // Hiding and showing are counted: from 0, two hides give -2, one show gives -1, and only the
  // second show returns to 0, where the pointer is visible.
  HidePointer();
  HidePointer();
  ShowPointer();
  EXPECT_LT(headless::PointerShowLevel(), 0);  // nested hides need as many shows
  ShowPointer();
  EXPECT_EQ(headless::PointerShowLevel(), 0);
}

struct MoveCase {
  const char* name;
  int key;  // a headless key code (ExtendedKey for arrows)
  int dx, dy;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class KeyMoveTest : public MouseInputTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(KeyMoveTest, MovesTenPixelsAndDoesNotClick) {
  headless::MovePointer(300, 200);
  PollPointer();
  headless::PushKey(GetParam().key);
  KeyToPointer(KeySource::ReadsKey);
  // The key moves the driver's pointer, so MouseState has to be polled again before the position
  // is compared.
  PollPointer();
  EXPECT_EQ(MouseState.x, 300 + GetParam().dx);
  EXPECT_EQ(MouseState.y, 200 + GetParam().dy);
  EXPECT_FALSE(KeyClick);
  EXPECT_EQ(KeyClickCount, 0);
  EXPECT_FALSE(EscPressed);
}

// Digits and arrow keys must give the same steps, with y growing downwards, so up is -10. The
// letter is the control case: it moves nothing. The names become part of the test names, so they
// must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMoveTest,
    ::testing::Values(MoveCase{"Up8", '8', 0, -10}, MoveCase{"Down2", '2', 0, 10},
                      MoveCase{"Left4", '4', -10, 0}, MoveCase{"Right6", '6', 10, 0},
                      MoveCase{"UpLeft7", '7', -10, -10}, MoveCase{"UpRight9", '9', 10, -10},
                      MoveCase{"DownLeft1", '1', -10, 10}, MoveCase{"DownRight3", '3', 10, 10},
                      MoveCase{"ArrowUp", headless::ExtendedKey(72), 0, -10},
                      MoveCase{"ArrowDown", headless::ExtendedKey(80), 0, 10},
                      MoveCase{"ArrowLeft", headless::ExtendedKey(75), -10, 0},
                      MoveCase{"ArrowRight", headless::ExtendedKey(77), 10, 0},
                      MoveCase{"Letter", 'a', 0, 0}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(MouseInputTest, ModeTwoUsesTheGivenKey) {
  headless::MovePointer(300, 200);
  PollPointer();
  // No key is pushed, so the step from 300 to 310 can come only from the argument.
  KeyToPointer(KeySource::GivenKey, '6');
  PollPointer();
  EXPECT_EQ(MouseState.x, 310);
}

TEST_F(MouseInputTest, EnterAndKeypadFiveClickOnceInARow) {
  KeyToPointer(KeySource::GivenKey, 13);
  EXPECT_TRUE(KeyClick);
  KeyToPointer(KeySource::GivenKey, 13);  // read in the very next step: the key is held
  EXPECT_FALSE(KeyClick);
  EXPECT_EQ(KeyClickCount, 2);
  KeyClickCount = 0;  // a step with no key waiting
  KeyToPointer(KeySource::GivenKey, '5');
  EXPECT_TRUE(KeyClick);
  // A key that does not click also zeroes the count, so an Enter after it would count as a fresh
  // press.
  KeyToPointer(KeySource::GivenKey, 'x');
  EXPECT_FALSE(KeyClick);
  EXPECT_EQ(KeyClickCount, 0);
}

TEST_F(MouseInputTest, EscNeitherMovesNorClicks) {
  headless::MovePointer(300, 200);
  PollPointer();
  KeyToPointer(KeySource::GivenKey, 27);
  PollPointer();
  EXPECT_TRUE(EscPressed);
  EXPECT_FALSE(KeyClick);
  EXPECT_EQ(MouseState.x, 300);
  EXPECT_EQ(MouseState.y, 200);
}

TEST_F(MouseInputTest, KeyboardPollForcesNumLockAndClearsTheOtherFlags) {
  // With Num Lock off, the flags are replaced as a whole, not merged: Caps Lock and the low bits
  // are gone afterwards and NumLockFlag alone remains.
  headless::SetShiftFlags(CapsLockFlag | 0x03);
  KeyToPointer(KeySource::GivenKey, 'a');
  EXPECT_EQ(ReadShiftFlags(), NumLockFlag);
  headless::SetShiftFlags(NumLockFlag | CapsLockFlag);
  ForceNumLock();  // Num Lock already on: nothing changes
  EXPECT_EQ(ReadShiftFlags(), NumLockFlag | CapsLockFlag);
}

TEST_F(MouseInputTest, NoDriverAnswers) {
  // SetUp has already reset with a mouse present, so the back end is reset again with the driver
  // switched off.
  headless::Options options;
  options.mousePresent = false;
  headless::Reset(options);
  EXPECT_FALSE(ResetMouse());
}

}  // namespace
