// Keys by their position on the keyboard (scancodes) to the DOS codes the
// game reads, under our own Caps Lock and Num Lock flags.
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/keyboard_flags.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {
namespace {
// Scan codes of the extended keys, as the BIOS gives them after a 0.
constexpr int ScanHome = 71, ScanUp = 72, ScanPageUp = 73, ScanLeft = 75, ScanRight = 77,
              ScanEnd = 79, ScanDown = 80, ScanPageDown = 81, ScanInsert = 82, ScanDelete = 83,
              ScanF1 = 59;

int KeypadDigit(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_0:
      return 0;
    case SDL_SCANCODE_KP_1:
      return 1;
    case SDL_SCANCODE_KP_2:
      return 2;
    case SDL_SCANCODE_KP_3:
      return 3;
    case SDL_SCANCODE_KP_4:
      return 4;
    case SDL_SCANCODE_KP_5:
      return 5;
    case SDL_SCANCODE_KP_6:
      return 6;
    case SDL_SCANCODE_KP_7:
      return 7;
    case SDL_SCANCODE_KP_8:
      return 8;
    case SDL_SCANCODE_KP_9:
      return 9;
    default:
      return -1;
  }
}
}  // namespace

int DosCodeForKey(SDL_Scancode scancode, uint16_t modifiers, uint8_t flags) {
  // Ctrl and Alt combinations mean nothing to the game.
  if (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return -1;
  const bool shifted = (modifiers & KMOD_SHIFT) != 0;
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    const int letter = (shifted ? 'A' : 'a') + (scancode - SDL_SCANCODE_A);
    return LetterUnderCapsLock(letter, flags);
  }
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
    const int index = scancode - SDL_SCANCODE_1;  // 1 ... 9, 0
    static constexpr char plain[] = "1234567890";
    static constexpr char withShift[] = "!@#$%^&*()";
    return shifted ? withShift[index] : plain[index];
  }
  const int digit = KeypadDigit(scancode);
  if (digit >= 0) return KeypadCode(digit, flags);
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
    return ExtendedKeyCode(ScanF1 + (scancode - SDL_SCANCODE_F1));
  switch (scancode) {
    case SDL_SCANCODE_BACKSPACE:
      return 8;
    case SDL_SCANCODE_TAB:
      return 9;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return 13;
    case SDL_SCANCODE_ESCAPE:
      return 27;
    case SDL_SCANCODE_SPACE:
      return 32;
    case SDL_SCANCODE_MINUS:
      return shifted ? '_' : '-';
    case SDL_SCANCODE_EQUALS:
      return shifted ? '+' : '=';
    case SDL_SCANCODE_KP_MINUS:
      return '-';
    case SDL_SCANCODE_KP_PLUS:
      return '+';
    case SDL_SCANCODE_KP_MULTIPLY:
      return '*';
    case SDL_SCANCODE_KP_DIVIDE:
      return '/';
    case SDL_SCANCODE_KP_PERIOD:
      return (flags & NumLockFlag) ? '.' : ExtendedKeyCode(ScanDelete);
    case SDL_SCANCODE_UP:
      return ExtendedKeyCode(ScanUp);
    case SDL_SCANCODE_DOWN:
      return ExtendedKeyCode(ScanDown);
    case SDL_SCANCODE_LEFT:
      return ExtendedKeyCode(ScanLeft);
    case SDL_SCANCODE_RIGHT:
      return ExtendedKeyCode(ScanRight);
    case SDL_SCANCODE_HOME:
      return ExtendedKeyCode(ScanHome);
    case SDL_SCANCODE_END:
      return ExtendedKeyCode(ScanEnd);
    case SDL_SCANCODE_PAGEUP:
      return ExtendedKeyCode(ScanPageUp);
    case SDL_SCANCODE_PAGEDOWN:
      return ExtendedKeyCode(ScanPageDown);
    case SDL_SCANCODE_INSERT:
      return ExtendedKeyCode(ScanInsert);
    case SDL_SCANCODE_DELETE:
      return ExtendedKeyCode(ScanDelete);
    default:
      return -1;
  }
}

}  // namespace sdl

bool KeyPressed() {
  sdl::Service();
  return KeyWaiting(sdl::TheState().keys);
}

int ReadKey() {
  sdl::State& s = sdl::TheState();
  for (;;) {
    sdl::Service();
    if (KeyWaiting(s.keys)) return TakeKeyCode(s.keys);
    sdl::ThrowIfQuitRequested();
    // Wake for the next event, or after a while to present and to see a
    // signal's quit request.
    if (s.videoReady) {
      SDL_WaitEventTimeout(nullptr, 8);
    } else {
      SleepUntilNs(MonotonicNowNs() + 8'000'000);
    }
    s.lastServiceNs = 0;  // something may have arrived: look at once
  }
}
