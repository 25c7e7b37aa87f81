// The mouse driver, functions 0-4, over the window's pointer.
#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/sdl/sdl_state.h"

// A pointer is there once the display system starts.
bool MouseDriverReset() {
  sdl::State& s = sdl::TheState();
  if (!sdl::EnsureVideo()) return false;
  ResetMouseModel(s.mouse);
  return true;
}

void MouseDriverShow() { ShowMouseModel(sdl::TheState().mouse); }
void MouseDriverHide() { HideMouseModel(sdl::TheState().mouse); }

MouseDriverState MouseDriverRead() {
  sdl::Service();
  sdl::ThrowIfQuitRequested();
  sdl::State& s = sdl::TheState();
  const MouseDriverModel& m = s.mouse;
  return {ButtonsWithTaps(s.taps, m.buttons, MonotonicNowNs()), m.x, m.y};
}

void MouseDriverSetPosition(int x, int y) {
  sdl::State& s = sdl::TheState();
  SetMouseModelPosition(s.mouse, x, y);
  // Move the real pointer too, but only while our window has the focus:
  // never snatch the pointer from another program.
  SDL_Window* window = s.screen.window;
  if (window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS)) {
    int windowX = 0, windowY = 0;
    sdl::ScreenToWindow(s.mouse.x, s.mouse.y, windowX, windowY);
    SDL_WarpMouseInWindow(window, windowX, windowY);
  }
}
