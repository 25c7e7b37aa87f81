// The window: opened while graphics are active, showing the palette-index
// frame at an integer scale, letterboxed, with the game's pointer drawn in.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/frame_pixels.h"
#include "platform/graph.h"
#include "platform/letterbox.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {
namespace {
constexpr const char* WindowTitle = "Glyfall";
constexpr int DefaultScale = 2;     // when the screen has room for it
constexpr int TitleBarRoomPx = 40;  // what the window manager adds above

bool windowFailed = false;

// Output pixels per window point (above 1 on a high-density display).
void OutputRatio(double& rx, double& ry) {
  const Window& screen = TheState().screen;
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(screen.window, &ww, &wh);
  SDL_GetRendererOutputSize(screen.renderer, &ow, &oh);
  rx = ww > 0 && ow > 0 ? static_cast<double>(ow) / ww : 1.0;
  ry = wh > 0 && oh > 0 ? static_cast<double>(oh) / wh : 1.0;
}

void UpdatePictureRect() {
  Window& screen = TheState().screen;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(screen.renderer, &ow, &oh);
  screen.picture = FitPicture(ow, oh);
}

// A game nobody can see cannot be played: say why and leave through the
// game's own way out.
void GiveUpWindow() {
  std::fprintf(stderr, "Glyfall: no window could be opened (%s)\n", SDL_GetError());
  DestroyWindow();
  windowFailed = true;
  quitRequested.store(true);
}

void CreateWindow() {
  State& s = TheState();
  Window& screen = s.screen;
  int scale = 1;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= DefaultScale * ScreenWidth &&
      usable.h >= DefaultScale * ScreenHeight + TitleBarRoomPx) {
    scale = DefaultScale;
  }
  screen.window = SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   ScreenWidth * scale, ScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  if (screen.window == nullptr) {
    GiveUpWindow();
    return;
  }
  SDL_SetWindowMinimumSize(screen.window, ScreenWidth / 2, ScreenHeight / 2);
  // No vertical sync: a present must never hold up a Delay (1).
  screen.renderer = SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_ACCELERATED);
  if (screen.renderer == nullptr)
    screen.renderer = SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_SOFTWARE);
  if (screen.renderer != nullptr) {
    screen.texture = SDL_CreateTexture(screen.renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
  }
  if (screen.texture == nullptr) {
    GiveUpWindow();
    return;
  }
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(screen.window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    screen.frameIntervalNs = 1'000'000'000 / mode.refresh_rate;
  screen.needsRedraw = true;
  screen.lastPresentNs = 0;
  UpdatePictureRect();
}

void Upload(bool pointerVisible, int pointerX, int pointerY) {
  Window& screen = TheState().screen;
  void* locked = nullptr;
  int pitchBytes = 0;
  if (SDL_LockTexture(screen.texture, nullptr, &locked, &pitchBytes) != 0) return;
  ComposeFramePixels(static_cast<uint32_t*>(locked), pitchBytes / 4, PixelLayout::Argb8888,
                     pointerVisible, pointerX, pointerY);
  SDL_UnlockTexture(screen.texture);
}
}  // namespace

void FollowGraphicsState() {
  State& s = TheState();
  const bool active = GraphActive();
  if (active && s.screen.window == nullptr && !windowFailed) {
    if (EnsureVideo()) CreateWindow();
  } else if (!active && s.screen.window != nullptr) {
    DestroyWindow();  // back to the text console
  }
}

void DestroyWindow() {
  Window& screen = TheState().screen;
  if (screen.texture != nullptr) SDL_DestroyTexture(screen.texture);
  if (screen.renderer != nullptr) SDL_DestroyRenderer(screen.renderer);
  if (screen.window != nullptr) SDL_DestroyWindow(screen.window);
  screen = Window{};
}

void PresentIfDue(bool evenIfTooSoon) {
  State& s = TheState();
  Window& screen = s.screen;
  if (screen.window == nullptr) return;
  if (SDL_GetWindowFlags(screen.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return;
  const bool pointerVisible = MouseModelVisible(s.mouse);
  const uint64_t version = FrameVersion();
  const bool changed = screen.needsRedraw || version != screen.presentedFrameVersion ||
                       pointerVisible != screen.presentedPointerVisible ||
                       (pointerVisible && (s.mouse.x != screen.presentedPointerX ||
                                           s.mouse.y != screen.presentedPointerY));
  if (!changed) return;
  const int64_t now = MonotonicNowNs();
  if (!evenIfTooSoon && now - screen.lastPresentNs < screen.frameIntervalNs) return;

  Upload(pointerVisible, s.mouse.x, s.mouse.y);
  UpdatePictureRect();
  const uint32_t border = EntryRgb888(0);  // the letterbox in colour 0
  SDL_SetRenderDrawColor(screen.renderer, (border >> 16) & 0xFF, (border >> 8) & 0xFF,
                         border & 0xFF, 255);
  SDL_RenderClear(screen.renderer);
  const SDL_Rect target{screen.picture.x, screen.picture.y, screen.picture.w, screen.picture.h};
  SDL_RenderCopy(screen.renderer, screen.texture, nullptr, &target);
  SDL_RenderPresent(screen.renderer);

  screen.lastPresentNs = now;
  screen.presentedFrameVersion = version;
  screen.presentedPointerVisible = pointerVisible;
  screen.presentedPointerX = s.mouse.x;
  screen.presentedPointerY = s.mouse.y;
  screen.needsRedraw = false;
}

void ToggleFullScreen() {
  Window& screen = TheState().screen;
  if (screen.window == nullptr) return;
  const bool full = SDL_GetWindowFlags(screen.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(screen.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  screen.needsRedraw = true;
}

void WindowToScreen(int windowX, int windowY, int& x, int& y) {
  Window& screen = TheState().screen;
  if (screen.window == nullptr || screen.renderer == nullptr) {
    x = windowX;
    y = windowY;
    return;
  }
  UpdatePictureRect();  // the window may have changed size since the last frame
  double rx = 1, ry = 1;
  OutputRatio(rx, ry);
  // The pointer's point is the centre of its window point.
  OutputToScreen(screen.picture, (windowX + 0.5) * rx, (windowY + 0.5) * ry, x, y);
}

void ScreenToWindow(int x, int y, int& windowX, int& windowY) {
  Window& screen = TheState().screen;
  double rx = 1, ry = 1;
  if (screen.window != nullptr && screen.renderer != nullptr) {
    UpdatePictureRect();
    OutputRatio(rx, ry);
  }
  double outputX = 0, outputY = 0;
  ScreenToOutput(screen.picture, x, y, outputX, outputY);
  windowX = static_cast<int>(std::floor(outputX / rx));
  windowY = static_cast<int>(std::floor(outputY / ry));
}

}  // namespace sdl
