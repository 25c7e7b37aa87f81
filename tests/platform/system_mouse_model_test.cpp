#include <gtest/gtest.h>

#include <vector>

#include "platform/dos.h"
#include "platform/mouse_driver_model.h"

TEST(MouseDriverModel, ShowAndHideNest) {
  MouseDriverModel mouse;
  ResetMouseModel(mouse);
  EXPECT_FALSE(MouseModelVisible(mouse));  // hidden after a reset
  ShowMouseModel(mouse);
  EXPECT_TRUE(MouseModelVisible(mouse));
  ShowMouseModel(mouse);  // a show while visible does nothing
  HideMouseModel(mouse);
  EXPECT_FALSE(MouseModelVisible(mouse));
  HideMouseModel(mouse);
  ShowMouseModel(mouse);
  EXPECT_FALSE(MouseModelVisible(mouse));  // two hides need two shows
  ShowMouseModel(mouse);
  EXPECT_TRUE(MouseModelVisible(mouse));
  ResetMouseModel(mouse);
  // The reset also has to work from the visible state, not just on a new model.
  EXPECT_EQ(mouse.showCount, -1);
}

TEST(MouseDriverModel, PositionStaysOnTheScreen) {
  struct Case {
    int x, y, expectedX, expectedY;
  };
  const Case cases[] = {{-10, -1, 0, 0}, {700, 500, 639, 479}, {639, 479, 639, 479}, {5, 7, 5, 7}};
  for (const Case& c : cases) {
    MouseDriverModel mouse;
    SetMouseModelPosition(mouse, c.x, c.y);
    EXPECT_EQ(mouse.x, c.expectedX);
    EXPECT_EQ(mouse.y, c.expectedY);
  }
}

// Each step moves the pointer to `x` (0: stays), sets the held buttons and
// reads: a press that comes with a move is given one read later, once, and
// never lost.
TEST(MouseDriverModel, APressThatComesWithAMoveWaitsOneRead) {
  struct Step {
    int x, buttons, expectedButtons;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"press in place", {{0, 1, 1}, {0, 1, 1}, {0, 0, 0}}},
      {"press with a move", {{100, 1, 0}, {0, 1, 1}, {0, 0, 0}}},
      {"a pointer that never stops", {{100, 1, 0}, {110, 1, 1}, {120, 1, 1}}},
      {"a held button while moving", {{0, 1, 1}, {100, 1, 1}, {110, 1, 1}}},
      {"release with a move", {{0, 1, 1}, {100, 0, 0}}},
      {"second button with a move", {{0, 1, 1}, {100, 3, 1}, {0, 3, 3}}},
      {"a tap let go before the next read", {{100, 1, 0}, {0, 0, 1}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MouseDriverModel mouse;
    for (const Step& step : c.steps) {
      if (step.x != 0) SetMouseModelPosition(mouse, step.x, 7);
      const MouseDriverState read = ReadMouseModel(mouse, step.buttons);
      EXPECT_EQ(read.buttons, step.expectedButtons);
      EXPECT_EQ(read.x, mouse.x) << "the position is always the latest";
    }
  }
}
