// The window's events: keys into the BIOS-like buffer, the pointer and
// buttons into the mouse driver, closing into the quit request.
#include "platform/dos.h"
#include "platform/keyboard_flags.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {
namespace {
// Other buttons give 0, which leaves the button mask unchanged both when it is set and when it is
// cleared.
int ButtonBit(uint8_t button) {
  if (button == SDL_BUTTON_LEFT) return 1;
  if (button == SDL_BUTTON_RIGHT) return 2;
  return 0;
}

void OnKeyDown(const SDL_KeyboardEvent& key) {
  State& s = TheState();
  const SDL_Scancode scancode = key.keysym.scancode;
  const uint16_t modifiers = key.keysym.mod;
  if ((scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) &&
      (modifiers & KMOD_ALT)) {
    // Holding the keys toggles once; the repeats are swallowed too, so no Enter reaches the game's
    // buffer.
    if (!key.repeat) ToggleFullScreen();
    return;
  }
  // Our lock flags are the game's own, whatever the host's lights say.
  if (scancode == SDL_SCANCODE_CAPSLOCK) {
    if (!key.repeat) ToggleKeyboardFlag(CapsLockFlag);
    return;
  }
  if (scancode == SDL_SCANCODE_NUMLOCKCLEAR) {
    if (!key.repeat) ToggleKeyboardFlag(NumLockFlag);
    return;
  }
  // Shift, Ctrl and Alt come from the event, the locks from our own flags; a negative code means
  // the key has none and is dropped.
  const int code = DosCodeForKey(scancode, modifiers, ReadShiftFlags());
  if (code >= 0) PushKeyCode(s.keys, code);  // a full buffer drops it
}

void OnWindowEvent(const SDL_WindowEvent& event) {
  State& s = TheState();
  // Events can still be queued for a window that is gone, so the id must match the present one.
  if (s.screen.window == nullptr || event.windowID != SDL_GetWindowID(s.screen.window)) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      quitRequested.store(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      s.mouse.buttons = 0;  // a button let go elsewhere is never seen
      ForgetButtonTaps(s.taps);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      s.screen.needsRedraw = true;
      break;
    default:
      break;
  }
}
}  // namespace

// Empties SDL's queue into the shared state. A quit only sets the flag here and the loop goes on;
// ThrowIfQuitRequested acts on it later.
void PumpEvents() {
  State& s = TheState();
  if (!s.videoReady) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        quitRequested.store(true);
        break;
      case SDL_WINDOWEVENT:
        OnWindowEvent(event.window);
        break;
      case SDL_KEYDOWN:
        OnKeyDown(event.key);
        break;
      case SDL_MOUSEMOTION: {
        int x = 0, y = 0;
        WindowToScreen(event.motion.x, event.motion.y, x, y);
        SetMouseModelPosition(s.mouse, x, y);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int x = 0, y = 0;
        WindowToScreen(event.button.x, event.button.y, x, y);
        // The position is set before the button, so a click counts where it happened even if no
        // motion event came first.
        SetMouseModelPosition(s.mouse, x, y);
        const int bit = ButtonBit(event.button.button);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
          s.mouse.buttons |= bit;
          // A press and release drained in one call leave the bit clear before anyone reads it;
          // the noted tap, which MouseDriverRead combines with the buttons, keeps so short a click
          // from being lost.
          NoteButtonDown(s.taps, bit, MonotonicNowNs());
        } else {
          s.mouse.buttons &= ~bit;
        }
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace sdl
