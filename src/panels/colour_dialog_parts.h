// Pieces the CHANGE COLOURS menu and its pickers share.
#pragma once

#include <string_view>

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

// The polling of one pass of a colour dialog's waiting loop.
struct ColourDialogPass {
  bool escape = false;  // Esc: cancel
  bool click = false;   // a click (or Enter) to test the targets with
};
// Polls the pointer, waits 1 ms, reads a waiting key and tests for a click;
// updates the clock on every 901st pass, counted in `passes`.
ColourDialogPass PollColourDialog(int& passes);

// Clock updates in the colour dialogs' loops come this many passes apart.
constexpr int ClockUpdatePasses = 901;
