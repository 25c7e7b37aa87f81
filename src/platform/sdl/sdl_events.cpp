// The window's events handed to the machine: keys by their position, the
// pointer and buttons, the focus lost, closing as the quit request.
#include "platform/sdl/sdl_state.h"

namespace sdl {
namespace {
// The machine's bit for an SDL button; 0 for the others, such as the middle one.
int ButtonBit(uint8_t button) {
  if (button == SDL_BUTTON_LEFT) return 1;
  if (button == SDL_BUTTON_RIGHT) return 2;
  return 0;
}

void OnKeyDown(const SDL_KeyboardEvent& key) {
  const SDL_Scancode scancode = key.keysym.scancode;
  const uint16_t modifiers = key.keysym.mod;
  // Alt+Enter is kept from the game. Its repeats are swallowed too, or holding the keys would flip
  // the mode again and again.
  if ((scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) &&
      (modifiers & KMOD_ALT)) {
    if (!key.repeat) ToggleFullScreen();
    return;
  }
  KeyDown(scancode, modifiers, key.repeat != 0);
}

void OnWindowEvent(const SDL_WindowEvent& event) {
  State& s = TheState();
  // The null test comes first, as an event may still be queued when there is no window to ask for
  // its ID.
  if (s.screen.window == nullptr || event.windowID != SDL_GetWindowID(s.screen.window)) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      quitRequested.store(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      MachineFocusLost();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      // Only a mark: nothing is drawn while the queue is being emptied.
      s.screen.needsRedraw = true;
      break;
    default:
      break;
  }
}
}  // namespace

void PumpEvents() {
  if (!TheState().videoReady) return;
  SDL_Event event;
  // Empties the queue in order. A quit only sets the flag, so the events behind it are still
  // handled.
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
        MachinePointerAt(x, y);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int x = 0, y = 0;
        WindowToScreen(event.button.x, event.button.y, x, y);
        // The position goes first, so the machine has the place of the click before it hears of
        // the button.
        MachinePointerAt(x, y);
        MachineButton(ButtonBit(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace sdl
