// The mouse driver wrapped for the game: pointer position, click edges, and
// the numeric keypad and arrow keys standing in for the mouse.
#include "input/mouse_input.h"

#include "input/delay_calibration.h"
#include "platform/crt.h"
#include "platform/dos.h"

MouseStateRecord MouseState;
int16_t ClickCount = 0;
bool KeyClick = false;
int16_t KeyClickCount = 0;
bool EscPressed = false;

namespace {
// A held button keeps the counter between these two, never back at 1.
constexpr int16_t ClickCountCeiling = 1000;
constexpr int16_t ClickCountWrap = 100;
// The buttons the last MouseClicked found down: the counter runs for as long
// as they stay the same, whichever state a caller asks for.
int LastButtons = 0;
// A press that came with a move, waiting for the game to read its place.
struct PendingPress {
  bool waiting = false;
  bool pointerRead = false;  // PollPointer has put MouseState at the press
  int buttons = 0;
  int16_t x = 0, y = 0;
};
PendingPress Pending;
// How far one key moves the pointer.
constexpr int KeyStepPx = 10;
// Key codes the keyboard pointer understands.
constexpr int EnterKey = 13;
constexpr int EscKey = 27;
constexpr int ScanUp = 72, ScanDown = 80, ScanLeft = 75, ScanRight = 77;
// The BIOS flag byte with only Num Lock set.
constexpr uint8_t NumLockOnly = 0x20;
}  // namespace

void ResetInputCounters() {
  MouseState = {};
  ClickCount = 0;
  KeyClick = false;
  KeyClickCount = 0;
  EscPressed = false;
  LoopsPerSecond = 0;
  LastButtons = 0;
  Pending = {};
}

bool ResetMouse() { return MouseDriverReset(); }

void SetPointer(int x, int y) { MouseDriverSetPosition(x, y); }

void PollPointer() {
  const MouseDriverState state = MouseDriverRead();
  if (Pending.waiting) {
    MouseState = {Pending.x, Pending.y};
    Pending.pointerRead = true;
    return;
  }
  MouseState.x = static_cast<int16_t>(state.x);
  MouseState.y = static_cast<int16_t>(state.y);
}

void ShowPointer() {
  MouseDriverShow();
  PollPointer();
}

void HidePointer() { MouseDriverHide(); }

// A press is a change of the buttons held. A loop that asks for two states
// in one step (left, then both) must not let each test restart the other's
// count, or a held press would be reported again on every step.
//
// A new press that the driver gives somewhere other than the pointer the
// game last read (a tap, or a quick mouse, brings the move with the press
// after the loop read the pointer) waits: the next PollPointer reads the
// place of the press, and the next test reports it there, even if the
// button is up again by then.
bool MouseClicked(int buttons) {
  const MouseDriverState state = MouseDriverRead();
  int held = state.buttons;
  if (Pending.waiting) {
    if (!Pending.pointerRead) return false;
    held = Pending.buttons;
    Pending = {};
  } else if ((held & ~LastButtons) != 0 && (state.x != MouseState.x || state.y != MouseState.y)) {
    Pending = {true, false, held, static_cast<int16_t>(state.x), static_cast<int16_t>(state.y)};
    return false;
  }
  if (held != LastButtons) {
    LastButtons = held;
    ClickCount = 0;
  }
  if (held != buttons) return false;
  ++ClickCount;
  if (ClickCount > ClickCountCeiling) ClickCount = ClickCountWrap;
  return ClickCount <= 1;
}

void ForceNumLock() {
  if (!(ReadShiftFlags() & NumLockFlag)) WriteKeyboardFlagByte(NumLockOnly);
}

bool PointerIn(int x1, int y1, int x2, int y2) {
  return x1 <= MouseState.x && MouseState.x <= x2 && y1 <= MouseState.y && MouseState.y <= y2;
}

void KeyToPointer(KeySource source, int key) {
  KeyClick = false;
  ForceNumLock();
  int c = source == KeySource::ReadsKey ? ReadKey() : key;
  int dx = 0, dy = 0;
  switch (c) {
    case '8':
      dy = -KeyStepPx;
      break;
    case '2':
      dy = KeyStepPx;
      break;
    case '4':
      dx = -KeyStepPx;
      break;
    case '6':
      dx = KeyStepPx;
      break;
    case '7':
      dx = -KeyStepPx;
      dy = -KeyStepPx;
      break;
    case '9':
      dx = KeyStepPx;
      dy = -KeyStepPx;
      break;
    case '1':
      dx = -KeyStepPx;
      dy = KeyStepPx;
      break;
    case '3':
      dx = KeyStepPx;
      dy = KeyStepPx;
      break;
    case EscKey:
      EscPressed = true;
      break;
    default:
      break;
  }
  if (dx != 0 || dy != 0) SetPointer(MouseState.x + dx, MouseState.y + dy);
  if (c == 0) {
    c = ReadKey();
    dx = dy = 0;
    switch (c) {
      case ScanUp:
        dy = -KeyStepPx;
        break;
      case ScanDown:
        dy = KeyStepPx;
        break;
      case ScanLeft:
        dx = -KeyStepPx;
        break;
      case ScanRight:
        dx = KeyStepPx;
        break;
      default:
        break;
    }
    if (dx != 0 || dy != 0) SetPointer(MouseState.x + dx, MouseState.y + dy);
  }
  // Enter and keypad 5 click at the pointer; a held key clicks only once.
  if (c == EnterKey || c == '5') {
    KeyClick = true;
    ++KeyClickCount;
  } else {
    KeyClick = false;
    KeyClickCount = 0;
  }
  if (KeyClickCount > 1) KeyClick = false;
}

void PollKeyboardPointer() {
  if (KeyPressed()) {
    KeyToPointer(KeySource::ReadsKey);
  } else {
    KeyClickCount = 0;
  }
}
