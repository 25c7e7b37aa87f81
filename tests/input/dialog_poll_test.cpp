// The one waiting loop of the dialogs: which comes first in a pass, what
// Esc does under each rule, the keyboard click, and when the clock is due.
#include "input/dialog_poll.h"

#include <gtest/gtest.h>

#include <vector>

#include "input/mouse_input.h"
#include "platform/crt.h"
#include "platform/headless/headless.h"

namespace {

class DialogPollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ResetInputCounters();
    ASSERT_TRUE(ResetMouse());
  }
};

TEST_F(DialogPollTest, TheOrderDecidesWhetherThePassSeesWhereThePointerWentDuringItsMillisecond) {
  struct Case {
    PassOrder order;
    int16_t wantX;
  } cases[] = {{PassOrder::PollThenSleep, 320}, {PassOrder::SleepThenPoll, 100}};
  for (const Case& c : cases) {
    SetUp();
    headless::PointerAt(headless::NowMs() + 1, 100, 100);
    DialogLoop loop{c.order, EscUse::Ignored};
    PollDialog(loop);
    EXPECT_EQ(MouseState.x, c.wantX) << static_cast<int>(c.order);
    EXPECT_EQ(headless::NowMs(), 1u) << "one millisecond a pass";
  }
}

TEST_F(DialogPollTest, EscUnderEachRule) {
  struct Case {
    EscUse esc;
    bool wantEscape, wantClick, wantEscPressedAfter;
  } cases[] = {
      {EscUse::Ignored, false, true, true},  // left for the caller, the click still counts
      {EscUse::EndsLoop, true, false, true},
      {EscUse::EndsAfterPass, true, true, true},
  };
  for (const Case& c : cases) {
    SetUp();
    headless::SetButtons(1);
    headless::PushKey(EscKey);
    DialogLoop loop{PassOrder::PollThenSleep, c.esc};
    const DialogPass pass = PollDialog(loop);
    EXPECT_EQ(pass.escape, c.wantEscape) << static_cast<int>(c.esc);
    EXPECT_EQ(pass.click, c.wantClick) << static_cast<int>(c.esc);
    EXPECT_EQ(EscPressed, c.wantEscPressedAfter) << static_cast<int>(c.esc);
  }
  // A loop that listens for Esc forgets an earlier one before reading keys.
  SetUp();
  EscPressed = true;
  DialogLoop loop{PassOrder::PollThenSleep, EscUse::EndsLoop};
  EXPECT_FALSE(PollDialog(loop).escape);
  EXPECT_FALSE(EscPressed);
}

TEST_F(DialogPollTest, EnterClicksOnceAndIsConsumed) {
  headless::PushKey(EnterKey);
  DialogLoop loop{PassOrder::SleepThenPoll, EscUse::EndsLoop};
  EXPECT_TRUE(PollDialog(loop).click);
  EXPECT_FALSE(KeyClick);
  EXPECT_FALSE(PollDialog(loop).click);
}

TEST_F(DialogPollTest, TheClockIsDueOnThe901stPassAndEvery901After) {
  DialogLoop loop{PassOrder::PollThenSleep, EscUse::Ignored};
  std::vector<int> due;
  for (int pass = 1; pass <= 3 * ClockUpdatePasses; ++pass) {
    if (PollDialog(loop).clockDue) due.push_back(pass);
  }
  EXPECT_EQ(due, (std::vector<int>{901, 1802, 2703}));
  // The halves count the same way.
  DialogLoop halves{PassOrder::PollThenSleep, EscUse::Ignored};
  int dueAt = 0;
  for (int pass = 1; pass <= ClockUpdatePasses && dueAt == 0; ++pass) {
    BeginDialogPass(halves);
    if (FinishDialogPass(halves).clockDue) dueAt = pass;
  }
  EXPECT_EQ(dueAt, ClockUpdatePasses);
}

}  // namespace
