/*
 * Works on the caller's struct alone: shows and hides move a count that stops at 0, and positions
 * are clamped to the screen.
 */
#include "platform/mouse/mouse_driver_model.h"

#include <algorithm>

#include "platform/graph.h"

void ResetMouseModel(MouseDriverModel& mouse) { mouse.showCount = -1; }

void ShowMouseModel(MouseDriverModel& mouse) {
  // After two hides from 0 the count is -2, so two shows are needed.
  if (mouse.showCount < 0) ++mouse.showCount;
}

void HideMouseModel(MouseDriverModel& mouse) {
  // A floor far below any real nesting keeps the count from wrapping.
  if (mouse.showCount > -32768) --mouse.showCount;
}

void SetMouseModelPosition(MouseDriverModel& mouse, int x, int y) {
  mouse.x = std::clamp(x, 0, ScreenWidth - 1);
  mouse.y = std::clamp(y, 0, ScreenHeight - 1);
}

bool MouseModelVisible(const MouseDriverModel& mouse) { return mouse.showCount >= 0; }
