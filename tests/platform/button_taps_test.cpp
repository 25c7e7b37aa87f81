// A quick tap still reads as held for a moment; a lost focus ends it.
#include "platform/button_taps.h"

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
