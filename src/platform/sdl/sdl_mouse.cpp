// The real pointer follows the game's when the game moves it.
#include "platform/sdl/sdl_state.h"

namespace sdl {

// Only while our window has the focus: never snatch the pointer from
// another program.
void WarpPointer(int x, int y) {
  SDL_Window* window = TheState().screen.window;
  if (window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS)) {
    int windowX = 0, windowY = 0;
    ScreenToWindow(x, y, windowX, windowY);
    SDL_WarpMouseInWindow(window, windowX, windowY);
  }
}

}  // namespace sdl
