/*
 * Checks the mouse model's nested show and hide calls and its limits on the pointer position, each
 * on a local model.
 */
#include "platform/mouse/mouse_driver_model.h"

#include <gtest/gtest.h>

TEST(MouseDriverModel, ShowAndHideNest) {
  MouseDriverModel mouse;
  ResetMouseModel(mouse);
  EXPECT_FALSE(MouseModelVisible(mouse));  // hidden after a reset
  ShowMouseModel(mouse);
  EXPECT_TRUE(MouseModelVisible(mouse));
  ShowMouseModel(mouse);  // a show while visible does nothing
  HideMouseModel(mouse);
  EXPECT_FALSE(MouseModelVisible(mouse));
  // The repeated show was not counted, so this second hide leaves the pointer two shows away from
  // visible.
  HideMouseModel(mouse);
  ShowMouseModel(mouse);
  EXPECT_FALSE(MouseModelVisible(mouse));  // two hides need two shows
  ShowMouseModel(mouse);
  EXPECT_TRUE(MouseModelVisible(mouse));
  ResetMouseModel(mouse);
  EXPECT_EQ(mouse.showCount, -1);
}

TEST(MouseDriverModel, PositionStaysOnTheScreen) {
  struct Case {
    int x, y, expectedX, expectedY;
  };
  // 639 and 479 are the last positions allowed, so {700, 500} is pulled back to them.
  const Case cases[] = {{-10, -1, 0, 0}, {700, 500, 639, 479}, {639, 479, 639, 479}, {5, 7, 5, 7}};
  for (const Case& c : cases) {
    MouseDriverModel mouse;
    SetMouseModelPosition(mouse, c.x, c.y);
    EXPECT_EQ(mouse.x, c.expectedX);
    EXPECT_EQ(mouse.y, c.expectedY);
  }
}
