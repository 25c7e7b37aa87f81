// The frame both colour pickers share: a message box at (250, 180) with
// flat OK and CANCEL buttons on its right and a close box.
#pragma once

#include "panels/colour_dialog_parts.h"

constexpr int PickerX1 = 250, PickerY1 = 180, PickerX2 = 440, PickerY2 = 280;
constexpr FlatButton PickerOk{380, 217, 435, 235, 401, 223, "OK"};
constexpr FlatButton PickerCancel{380, 250, 435, 268, 385, 256, "CANCEL"};

bool PickerCloseBoxHit();
void PressPickerCloseBox();
