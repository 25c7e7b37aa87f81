// The page's events: keys by their position into the BIOS-like buffer, the
// pointer and buttons into the mouse driver, the page closing into the quit.
#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/key_positions.h"
#include "platform/keyboard_flags.h"
#include "platform/web/web_page.h"
#include "platform/web/web_state.h"

namespace web {
namespace {
// A wait for a key wakes about once a display frame to present (a key or
// a click wakes it at once, a tick when due).
constexpr int KeyWaitSliceMs = 16;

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

void OnKeyDown(int position, int modifiers, bool repeat) {
  // Our lock flags are the game's own, whatever the host's lights say.
  if (position == key_position::CapsLock || position == key_position::NumLock) {
    if (!repeat)
      ToggleKeyboardFlag(position == key_position::CapsLock ? CapsLockFlag : NumLockFlag);
    return;
  }
  const int code = DosCodeForKeyPosition(position, modifiers & ShiftHeld, modifiers & CtrlOrAltHeld,
                                         ReadShiftFlags());
  if (code >= 0) PushKeyCode(TheState().keys, code);  // a full buffer drops it
}

void OnButton(bool down, int bit, int x, int y) {
  State& s = TheState();
  SetMouseModelPosition(s.mouse, x, y);
  if (bit != 1 && bit != 2) return;
  if (down) {
    s.mouse.buttons |= bit;
    NoteButtonDown(s.taps, bit, PageNowNs());
  } else {
    s.mouse.buttons &= ~bit;
  }
}
}  // namespace

void TakePageEvents() {
  State& s = TheState();
  int32_t e[4];
  while (web_take_event(e)) {
    switch (e[0]) {
      case KeyDown:
        OnKeyDown(e[1], e[2], e[3] != 0);
        break;
      case PointerMove:
        SetMouseModelPosition(s.mouse, e[1], e[2]);
        break;
      case ButtonDown:
      case ButtonUp:
        OnButton(e[0] == ButtonDown, e[1], e[2], e[3]);
        break;
      case FocusLost:
        s.mouse.buttons = 0;  // a button let go elsewhere is never seen
        ForgetButtonTaps(s.taps);
        break;
      case PageClosing:
        s.quitRequested = true;
        break;
      default:
        break;
    }
  }
}

}  // namespace web

bool KeyPressed() {
  web::Service();
  return KeyWaiting(web::TheState().keys);
}

int ReadKey() {
  web::State& s = web::TheState();
  for (;;) {
    web::Service();
    if (KeyWaiting(s.keys)) return TakeKeyCode(s.keys);
    web::ThrowIfQuitRequested();
    web::SleepTowards(web::RefreshPageNowNs() + web::KeyWaitSliceMs * 1'000'000);
  }
}

// The page always has a pointer.
bool MouseDriverReset() {
  ResetMouseModel(web::TheState().mouse);
  return true;
}

void MouseDriverShow() { ShowMouseModel(web::TheState().mouse); }
void MouseDriverHide() { HideMouseModel(web::TheState().mouse); }

MouseDriverState MouseDriverRead() {
  web::Service();
  web::ThrowIfQuitRequested();
  web::State& s = web::TheState();
  return {ButtonsWithTaps(s.taps, s.mouse.buttons, web::PageNowNs()), s.mouse.x, s.mouse.y};
}

// A page cannot move the real pointer: only the one we draw moves.
void MouseDriverSetPosition(int x, int y) { SetMouseModelPosition(web::TheState().mouse, x, y); }
