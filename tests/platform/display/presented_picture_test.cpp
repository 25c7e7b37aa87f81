// Whether a host must show the picture again: a new frame, the other
// screen, the pointer shown or hidden, or moved while it is shown.
#include "platform/display/presented_picture.h"

#include <gtest/gtest.h>

TEST(PresentedPicture, ChangesThatMustReachTheScreenAndOnesThatNeedNot) {
  MouseDriverModel shownPointer;
  ShowMouseModel(shownPointer);
  MouseDriverModel hiddenPointer;
  const PresentedPicture shown = PictureNow(7, false, shownPointer);
  struct Case {
    const char* what;
    PresentedPicture now;
    bool changed;
  };
  MouseDriverModel moved = shownPointer;
  SetMouseModelPosition(moved, 100, 100);
  MouseDriverModel movedHidden = hiddenPointer;
  SetMouseModelPosition(movedHidden, 100, 100);
  const Case cases[] = {
      {"the same", PictureNow(7, false, shownPointer), false},
      {"a new frame", PictureNow(8, false, shownPointer), true},
      {"the text screen", PictureNow(7, true, shownPointer), true},
      {"the pointer hidden", PictureNow(7, false, hiddenPointer), true},
      {"the pointer moved", PictureNow(7, false, moved), true},
  };
  for (const Case& c : cases) EXPECT_EQ(PictureChanged(shown, c.now), c.changed) << c.what;
  // A hidden pointer that moves, or one over the text screen, shows nothing new.
  const PresentedPicture hidden = PictureNow(7, false, hiddenPointer);
  EXPECT_FALSE(PictureChanged(hidden, PictureNow(7, false, movedHidden)));
  const PresentedPicture text = PictureNow(3, true, shownPointer);
  EXPECT_FALSE(PictureChanged(text, PictureNow(3, true, moved)));
}
