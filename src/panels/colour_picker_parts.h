// The frame both colour pickers share: a message box at (250, 180) with
// flat OK and CANCEL buttons on its right and a close box.
#pragma once

#include <cstdint>
#include <string_view>

#include "panels/colour_dialog_parts.h"

constexpr int PickerX1 = 250, PickerY1 = 180, PickerX2 = 440, PickerY2 = 280;
constexpr FlatButton PickerOk{380, 217, 435, 235, 401, 223, "OK"};
constexpr FlatButton PickerCancel{380, 250, 435, 268, 385, 256, "CANCEL"};

// Opens a picker: what lies under it saved (entered in XOR mode), the box
// with its title and the OK and CANCEL buttons; leaves copy mode.
void OpenPicker(std::string_view title);
// Takes it away: blanked, the saved background put back and released.
void ClosePicker();

// OK, CANCEL and the close box after a click, each tested on its own. CANCEL
// and the close box put `colour` back to `colourOnEntry` before their press
// is shown; every answer leaves the pointer between the menu's targets.
struct PickerAnswer {
  bool answered = false;
  bool cancelled = false;
};
PickerAnswer TestPickerAnswers(int16_t& colour, int16_t colourOnEntry);
