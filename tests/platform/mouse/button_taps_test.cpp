// A quick tap still reads as held for a moment; a lost focus ends it.
#include "platform/mouse/button_taps.h"

#include <gtest/gtest.h>

TEST(ButtonTaps, ATapIsHeldForItsTimeThenOnlyTheRealButtonsCount) {
  ButtonTaps taps;
  NoteButtonDown(taps, 1, 1000);
  NoteButtonDown(taps, 4, 1000);  // no button of the driver's: ignored
  EXPECT_EQ(ButtonsWithTaps(taps, 0, 1000), 1);
  EXPECT_EQ(ButtonsWithTaps(taps, 0, 1000 + TapHoldNs - 1), 1);
  EXPECT_EQ(ButtonsWithTaps(taps, 0, 1000 + TapHoldNs), 0);
  EXPECT_EQ(ButtonsWithTaps(taps, 2, 1000 + TapHoldNs), 2) << "a button really held stays";
  const int64_t later = 1000 + 2 * TapHoldNs;
  NoteButtonDown(taps, 2, later);
  EXPECT_EQ(ButtonsWithTaps(taps, 0, later + 1), 2);
  ForgetButtonTaps(taps);
  EXPECT_EQ(ButtonsWithTaps(taps, 0, later + 1), 0);
}

// The game slept past the tap (a busy page wakes late): the first read after
// it still sees the press, and the hold runs from that read.
TEST(ButtonTaps, ATapReadLateIsHeldFromTheFirstRead) {
  ButtonTaps taps;
  NoteButtonDown(taps, 1, 1000);
  const int64_t late = 1000 + 3 * TapHoldNs;
  EXPECT_EQ(ButtonsWithTaps(taps, 0, late), 1);
  EXPECT_EQ(ButtonsWithTaps(taps, 0, late + TapHoldNs - 1), 1);
  EXPECT_EQ(ButtonsWithTaps(taps, 0, late + TapHoldNs), 0);
}
