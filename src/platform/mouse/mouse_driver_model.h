// What the mouse driver keeps: presence, the nesting show count, the
// pointer position (always on the 640x480 screen) and the buttons.
#pragma once

struct MouseDriverModel {
  bool present = true;
  int showCount = -1;  // 0 visible; each hide takes one off
  int x = 320, y = 240;
  int buttons = 0;  // bit 0 left, bit 1 right
};

// Function 0: hidden again (count -1); position and buttons are kept.
void ResetMouseModel(MouseDriverModel& mouse);
void ShowMouseModel(MouseDriverModel& mouse);  // a show while visible does nothing
void HideMouseModel(MouseDriverModel& mouse);
void SetMouseModelPosition(MouseDriverModel& mouse, int x, int y);  // clamped
bool MouseModelVisible(const MouseDriverModel& mouse);
