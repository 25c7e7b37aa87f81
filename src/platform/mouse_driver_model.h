// What the mouse driver keeps: presence, the nesting show count, the
// pointer position (always on the 640x480 screen) and the buttons.
#pragma once

struct MouseDriverState;

struct MouseDriverModel {
  bool present = true;
  int showCount = -1;  // 0 visible; each hide takes one off
  int x = 320, y = 240;
  int buttons = 0;  // bit 0 left, bit 1 right
  // What the last read gave: a press is judged where the game saw it.
  int readX = 320, readY = 240;
  int readButtons = 0;
  int heldBackButtons = 0;  // new presses the last read kept back
};

// Function 0: hidden again (count -1); position and buttons are kept.
void ResetMouseModel(MouseDriverModel& mouse);
void ShowMouseModel(MouseDriverModel& mouse);  // a show while visible does nothing
void HideMouseModel(MouseDriverModel& mouse);
void SetMouseModelPosition(MouseDriverModel& mouse, int x, int y);  // clamped
bool MouseModelVisible(const MouseDriverModel& mouse);
// Function 3 with `buttonsNow` held (the host's buttons and taps). A press
// that arrives together with a move (a tap on a touch screen, a fast mouse)
// is kept back for one read: that read gives only the new position, so a
// game that reads the pointer and then tests for a press acts where the
// press happened, not where the pointer was before. The next read gives the
// press even when the button is up again by then: no press is lost.
MouseDriverState ReadMouseModel(MouseDriverModel& mouse, int buttonsNow);
