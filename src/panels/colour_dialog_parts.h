// Pieces the CHANGE COLOURS menu and its pickers share.
#pragma once

#include <string_view>

#include "input/dialog_poll.h"

// A flat button: a raised bevel frame on the grey face with a dark label.
struct FlatButton {
  int x1, y1, x2, y2;  // the frame
  int labelX, labelY;
  std::string_view label;
};

// Labels of flat buttons: dark grey at rest, white while pressed.
constexpr int FlatLabelColour = 8;
constexpr int FlatPressedLabelColour = 15;

void DrawFlatButton(const FlatButton& button);
bool FlatButtonHit(const FlatButton& button);
// The pressed look, the press feedback and the raised look again.
void ShowFlatPress(const FlatButton& button);
// A close box pressed: sunken, then the press feedback.
void ShowClosePress(int x1, int y1, int x2, int y2);

// A colour dialog's waiting loop: Esc cancels, but only after the pass has
// tested for a click and counted for the clock.
constexpr DialogLoop ColourDialogLoop() {
  return {PassOrder::PollThenSleep, EscUse::EndsAfterPass};
}
// One pass of it, with the clock shown when it is due.
DialogPass PollColourDialog(DialogLoop& loop);
