// The page's events handed to the machine: keys by their position, the
// pointer and buttons, the focus lost, the page closing as the quit.
#include "platform/web/web_page.h"
#include "platform/web/web_state.h"

namespace web {
namespace {
// What the page queues (web_library.js uses the same numbers).
enum PageEvent {
  KeyDown = 1,      // key position, modifiers, repeat
  PointerMove = 2,  // x, y on the 640x480 screen
  ButtonDown = 3,   // button bit, x, y
  ButtonUp = 4,     // button bit, x, y
  FocusLost = 5,
  PageClosing = 6,
};
constexpr int ShiftHeld = 1, CtrlOrAltHeld = 2;
}  // namespace

void TakePageEvents() {
  int32_t e[4];
  while (web_take_event(e)) {
    switch (e[0]) {
      case KeyDown:
        MachineKeyDown(e[1], (e[2] & ShiftHeld) != 0, (e[2] & CtrlOrAltHeld) != 0, e[3] != 0);
        break;
      case PointerMove:
        MachinePointerAt(e[1], e[2]);
        break;
      case ButtonDown:
      case ButtonUp:
        MachinePointerAt(e[2], e[3]);
        MachineButton(e[1], e[0] == ButtonDown);
        break;
      case FocusLost:
        MachineFocusLost();
        break;
      case PageClosing:
        QuitRequest().store(true);
        break;
      default:
        break;
    }
  }
}

}  // namespace web
