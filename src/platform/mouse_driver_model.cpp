#include "platform/mouse_driver_model.h"

#include <algorithm>

#include "platform/dos.h"
#include "platform/graph.h"

void ResetMouseModel(MouseDriverModel& mouse) { mouse.showCount = -1; }

void ShowMouseModel(MouseDriverModel& mouse) {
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

MouseDriverState ReadMouseModel(MouseDriverModel& mouse, int buttonsNow) {
  const bool moved = mouse.x != mouse.readX || mouse.y != mouse.readY;
  // A press kept back last time is given now, even if the button has been
  // let go since (a quick tap), and never kept back twice, so a pointer
  // that never stops still clicks.
  const int owed = mouse.heldBackButtons;
  const int newPresses = buttonsNow & ~mouse.readButtons & ~owed;
  mouse.heldBackButtons = moved ? newPresses : 0;
  mouse.readButtons = (buttonsNow | owed) & ~mouse.heldBackButtons;
  mouse.readX = mouse.x;
  mouse.readY = mouse.y;
  return {mouse.readButtons, mouse.x, mouse.y};
}
