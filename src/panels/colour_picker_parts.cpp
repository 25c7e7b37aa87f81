/*
 * Opens and closes the box the colour pickers share and reads its answers. OpenPicker saves the
 * screen under the box first, the picker then calls TestPickerAnswers after each click, and
 * ClosePicker ends it by removing the popup.
 */
#include "panels/colour_picker_parts.h"

#include "assets/image_store.h"
#include "core/screen_layout.h"
#include "input/mouse_input.h"
#include "platform/graph.h"
#include "widgets/message_box.h"

namespace {

constexpr int CloseX1 = 418, CloseY1 = 188, CloseX2 = 431, CloseY2 = 200;
// Where an answer leaves the pointer: between the CHANGE COLOURS menu's
// targets, which the picker returns to.
constexpr int MenuPointerX = 325, MenuPointerY = 217;

// The close box is left sunken, since the picker goes away after it.
void PressCloseBox() {
  HidePointer();
  SetWriteMode(CopyPut);
  ShowClosePress(CloseX1, CloseY1, CloseX2, CloseY2);
  ShowPointer();
}

}  // namespace

void OpenPicker(std::string_view title) {
  SaveImage(PickerX1, PickerY1, PickerX2, PickerY2, ScreenSaveGroup, PopupBackgroundSlot);
  DrawMessageBox(PickerX1, PickerY1, title, "");  // leaves copy mode
  DrawFlatButton(PickerOk);
  DrawFlatButton(PickerCancel);
}

void ClosePicker() { RemovePopup(PickerX1, PickerY1, PickerX2, PickerY2); }

PickerAnswer TestPickerAnswers(int16_t& colour, int16_t colourOnEntry) {
  PickerAnswer answer;
  if (FlatButtonHit(PickerOk)) {
    ShowFlatPress(PickerOk);
    SetPointer(MenuPointerX, MenuPointerY);
    answer.answered = true;
  }
  // The three rectangles do not overlap, and (325, 217), where an answer puts the pointer, lies
  // outside them all, so one click gives one answer.
  if (FlatButtonHit(PickerCancel)) {
    colour = colourOnEntry;
    ShowFlatPress(PickerCancel);
    SetPointer(MenuPointerX, MenuPointerY);
    answer.answered = answer.cancelled = true;
  }
  if (PointerIn(CloseX1, CloseY1, CloseX2, CloseY2)) {
    colour = colourOnEntry;
    PressCloseBox();
    SetPointer(MenuPointerX, MenuPointerY);
    answer.answered = answer.cancelled = true;
  }
  return answer;
}
