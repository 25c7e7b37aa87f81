#include "panels/colour_picker_parts.h"

#include "input/mouse_input.h"
#include "platform/graph.h"

namespace {

constexpr int CloseX1 = 418, CloseY1 = 188, CloseX2 = 431, CloseY2 = 200;

}  // namespace

bool PickerCloseBoxHit() { return PointerIn(CloseX1, CloseY1, CloseX2, CloseY2); }

void PressPickerCloseBox() {
  HidePointer();
  SetWriteMode(CopyPut);
  ShowClosePress(CloseX1, CloseY1, CloseX2, CloseY2);
  ShowPointer();
}
