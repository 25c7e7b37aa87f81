/*
 * Draws, tests and polls for the colour dialogs. A dialog draws its flat buttons once, calls
 * PollColourDialog for each pass and, after a click, tests the buttons with FlatButtonHit and
 * answers a hit with ShowFlatPress.
 */
#include "panels/colour_dialog_parts.h"

#include "gameplay/clock_display.h"
#include "input/dialog_poll.h"
#include "input/mouse_input.h"
#include "input/sound_effects.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "widgets/bevel.h"
#include "widgets/push_button.h"

void DrawFlatButton(const FlatButton& button) {
  DrawBevel(Bevel::Raised, button.x1, button.y1, button.x2, button.y2);
  SetColor(FlatLabelColour);
  OutTextXY(button.labelX, button.labelY, button.label);
}

bool FlatButtonHit(const FlatButton& button) {
  return PointerIn(button.x1, button.y1, button.x2, button.y2);
}

void ShowFlatPress(const FlatButton& b) {
  HidePointer();
  // Copy mode is still set on return; a caller that needs XOR mode must set it again.
  SetWriteMode(CopyPut);
  SetColor(FlatPressedLabelColour);
  OutTextXY(b.labelX, b.labelY, b.label);
  DrawBevel(Bevel::Raised, b.x1, b.y1, b.x2, b.y2);
  DrawBevel(Bevel::Sunken, b.x1, b.y1, b.x2, b.y2);
  PressFeedback();
  SetColor(FlatLabelColour);
  OutTextXY(b.labelX, b.labelY, b.label);
  DrawBevel(Bevel::Sunken, b.x1, b.y1, b.x2, b.y2);
  DrawBevel(Bevel::Raised, b.x1, b.y1, b.x2, b.y2);
  ShowPointer();
}

// Unlike ShowFlatPress, leaves hiding the pointer and setting the write mode to the caller.
void ShowClosePress(int x1, int y1, int x2, int y2) {
  DrawBevel(Bevel::Sunken, x1, y1, x2, y2);
  PressFeedback();
}

DialogPass PollColourDialog(DialogLoop& loop) {
  const DialogPass pass = PollDialog(loop);
  if (pass.clockDue) ShowClock(Redraw::ValuesOnly);
  return pass;
}
