// The window: opened at start-up, showing the text console until graphics
// start and then the palette-index frame, scaled to fit and letterboxed,
// with the game's pointer drawn in.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/clock/step_batch.h"
#include "platform/display/frame_pixels.h"
#include "platform/display/letterbox.h"
#include "platform/display/presented_picture.h"
#include "platform/graph.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {
namespace {
constexpr const char* WindowTitle = "Glyfall";
constexpr int DefaultScale = 2;     // when the screen has room for it
constexpr int TitleBarRoomPx = 40;  // what the window manager adds above

bool windowFailed = false;
bool softwareGlFound = false;  // the accelerated renderer was Mesa's software GL

// Output pixels per window point (above 1 on a high-density display).
void OutputRatio(double& rx, double& ry) {
  const Window& screen = TheState().screen;
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(screen.window, &ww, &wh);
  OutputSize(screen, ow, oh);
  rx = ww > 0 && ow > 0 ? static_cast<double>(ow) / ww : 1.0;
  ry = wh > 0 && oh > 0 ? static_cast<double>(oh) / wh : 1.0;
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
  int width = ScreenWidth, height = ScreenHeight;
  int minWidth = ScreenWidth, minHeight = ScreenHeight;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    if (usable.w >= DefaultScale * ScreenWidth &&
        usable.h >= DefaultScale * ScreenHeight + TitleBarRoomPx) {
      scale = DefaultScale;
    }
    // Never smaller than the game's screen, unless the display itself is
    // (then the whole window, title bar and all, fits on it).
    const int roomHeight = std::max(1, usable.h - TitleBarRoomPx);
    minWidth = std::min(ScreenWidth, usable.w);
    minHeight = std::min(ScreenHeight, roomHeight);
    width = std::min(ScreenWidth * scale, usable.w);
    height = std::min(ScreenHeight * scale, std::max(minHeight, roomHeight));
  }
  screen.window = SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, SDL_WINDOW_RESIZABLE);
  if (screen.window == nullptr) {
    GiveUpWindow();
    return;
  }
  SDL_SetWindowMinimumSize(screen.window, minWidth, minHeight);
  LeaveWhenDisplayGoes(screen.window);
  screen.inputConnection = s.inputWake ? InputConnection(screen.window) : nullptr;
  if (!s.batchChosenByHand) {
    SetStepBatchMs(screen.inputConnection != nullptr ? InputWakeStepBatchMs : DefaultStepBatchMs);
  }
  std::string reason;
  screen.path = ChoosePresentPath(screen.window, reason, screen.rendererChosenByHand);
  if (softwareGlFound && !screen.rendererChosenByHand) {
    screen.path = PresentPath::Surface;
    reason = "the GPU's GL runs in software";
  }
  if (!StartPresentPath(screen)) {
    GiveUpWindow();
    return;
  }
  if (screen.renderer != nullptr && !screen.rendererChosenByHand && !softwareGlFound &&
      RendererIsSoftwareGl(screen.renderer)) {
    // The GPU's GL runs on the processor after all (one Mesa cannot drive).
    // Its threads live as long as the display connection: start the video
    // again and open the window without GL.
    softwareGlFound = true;
    DestroyWindow();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.videoReady = false;
    if (EnsureVideo()) CreateWindow();
    return;
  }
  if (s.logPresents) {
    std::fprintf(stderr, "Glyfall: present path %s (%s)\n",
                 screen.renderer == nullptr ? "surface" : "renderer", reason.c_str());
  }
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(screen.window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    screen.frameIntervalNs = 1'000'000'000 / mode.refresh_rate;
  screen.shown.assign(static_cast<size_t>(ScreenWidth) * ScreenHeight, 0);
  screen.needsRedraw = true;
  screen.lastPresentNs = 0;
  UpdatePictureRect();
}

// What the window shows now: the text console before graphics start, the
// graphics (palette and pointer included) once they have.
PresentSource CurrentSource(State& s) {
  PresentSource source{};
  if (GraphActive()) {
    source.pixels = FrameBuffer();
    for (int i = 0; i < PaletteEntries; ++i) source.palette[i] = EntryRgb888(i);
    source.text = false;
  } else {
    if (s.consolePixels.empty()) {
      s.consolePixels.assign(static_cast<size_t>(ScreenWidth) * ScreenHeight, TextPaperIndex);
    }
    source.pixels = s.consolePixels.data();
    source.palette[TextInkIndex] = TextInkRgb;
    source.text = true;
  }
  return source;
}

// Copies the rows that differ from what is shown into `shown`; the runs of
// changed rows are returned as [first, end) pairs.
std::vector<std::pair<int, int>> TakeChangedRows(Window& screen, const PresentSource& source,
                                                 bool pointerVisible, int pointerX, int pointerY) {
  std::vector<std::pair<int, int>> runs;
  uint8_t row[ScreenWidth];
  for (int y = 0; y < ScreenHeight; ++y) {
    std::memcpy(row, source.pixels + y * ScreenWidth, ScreenWidth);
    if (pointerVisible) DrawPointerIntoRow(row, y, pointerX, pointerY);
    uint8_t* shownRow = screen.shown.data() + y * ScreenWidth;
    if (std::memcmp(row, shownRow, ScreenWidth) == 0) continue;
    std::memcpy(shownRow, row, ScreenWidth);
    if (!runs.empty() && runs.back().second == y) {
      runs.back().second = y + 1;
    } else {
      runs.emplace_back(y, y + 1);
    }
  }
  return runs;
}
}  // namespace

void UpdatePictureRect() {
  Window& screen = TheState().screen;
  int ow = 0, oh = 0;
  OutputSize(screen, ow, oh);
  screen.picture = FitPicture(ow, oh);
}

void OpenWindow() {
  State& s = TheState();
  if (s.screen.window == nullptr && !windowFailed && EnsureVideo()) CreateWindow();
}

void FollowGraphicsState() {
  State& s = TheState();
  if (GraphActive()) {
    if (!s.graphicsSeen) {
      s.graphicsSeen = true;
      ReleaseConsole();
    }
    OpenWindow();
  } else if (s.graphicsSeen && s.screen.window != nullptr) {
    DestroyWindow();  // the game has ended its graphics: it is leaving
  }
}

void DestroyWindow() {
  Window& screen = TheState().screen;
  StopPresentPath(screen);
  if (screen.window != nullptr) SDL_DestroyWindow(screen.window);
  screen = Window{};
}

// What the window should show now: the text screen or the graphics.
PresentedPicture PictureNowIn(const State& s) {
  const bool text = !GraphActive();
  return PictureNow(text ? s.consoleVersion : FrameVersion(), text, MachineMouse());
}

bool ChangedSincePresent(const State& s) {
  const Window& screen = s.screen;
  if (screen.window == nullptr) return false;
  return screen.needsRedraw || PictureChanged(screen.presented, PictureNowIn(s));
}

void PresentIfDue(bool evenIfTooSoon) {
  State& s = TheState();
  Window& screen = s.screen;
  if (screen.window == nullptr) return;
  if (SDL_GetWindowFlags(screen.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return;
  if (!ChangedSincePresent(s)) return;
  const PresentSource source = CurrentSource(s);
  const PresentedPicture picture = PictureNowIn(s);
  const int64_t now = MonotonicNowNs();
  if (screen.changeWaitingSinceNs < 0) screen.changeWaitingSinceNs = now;
  if (!evenIfTooSoon && now - screen.lastPresentNs < screen.frameIntervalNs) return;

  if (source.text != screen.presented.text) {
    // Over the text screen the player's own pointer; over the graphics the
    // game draws its pointer.
    SDL_ShowCursor(source.text ? SDL_ENABLE : SDL_DISABLE);
  }
  bool everything = screen.needsRedraw || source.text != screen.presented.text ||
                    std::memcmp(source.palette, screen.shownPalette, sizeof source.palette) != 0;
  const std::vector<std::pair<int, int>> rows =
      TakeChangedRows(screen, source, picture.pointerVisible, picture.pointerX, picture.pointerY);
  if (everything || !rows.empty()) {
    std::memcpy(screen.shownPalette, source.palette, sizeof source.palette);
    UpdatePictureRect();
    DrawAndPresent(screen, source, everything, rows);
    ++screen.presents;
    if (s.logPresents) {
      std::fprintf(stderr, "Glyfall: present %lld waited %lld rows %d\n",
                   static_cast<long long>(now),
                   static_cast<long long>(now - screen.changeWaitingSinceNs),
                   everything ? ScreenHeight : static_cast<int>(rows.size()));
    }
    screen.lastPresentNs = now;
  }
  screen.changeWaitingSinceNs = -1;
  screen.presented = picture;
  screen.needsRedraw = false;
}

void ToggleFullScreen() {
  Window& screen = TheState().screen;
  if (screen.window == nullptr) return;
  screen.needsRedraw = true;
  const bool sdlFull = SDL_GetWindowFlags(screen.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (sdlFull) {
    SDL_SetWindowFullscreen(screen.window, 0);
    return;
  }
  if (screen.ownFullScreen) {
    const SDL_Rect& r = screen.windowedRect;
    SDL_SetWindowBordered(screen.window, SDL_TRUE);
    SDL_SetWindowSize(screen.window, r.w, r.h);
    SDL_SetWindowPosition(screen.window, r.x, r.y);
    screen.ownFullScreen = false;
    return;
  }
  if (WindowManagerRunning(screen.window)) {
    SDL_SetWindowFullscreen(screen.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  // Nobody to make the window full screen (and SDL would take it for done):
  // cover the display with it ourselves.
  SDL_Rect display{};
  const int index = std::max(0, SDL_GetWindowDisplayIndex(screen.window));
  if (SDL_GetDisplayBounds(index, &display) != 0) return;
  SDL_GetWindowPosition(screen.window, &screen.windowedRect.x, &screen.windowedRect.y);
  SDL_GetWindowSize(screen.window, &screen.windowedRect.w, &screen.windowedRect.h);
  SDL_SetWindowBordered(screen.window, SDL_FALSE);
  SDL_SetWindowPosition(screen.window, display.x, display.y);
  SDL_SetWindowSize(screen.window, display.w, display.h);
  screen.ownFullScreen = true;
}

void WindowToScreen(int windowX, int windowY, int& x, int& y) {
  Window& screen = TheState().screen;
  if (screen.window == nullptr) {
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
  if (screen.window != nullptr) {
    UpdatePictureRect();
    OutputRatio(rx, ry);
  }
  double outputX = 0, outputY = 0;
  ScreenToOutput(screen.picture, x, y, outputX, outputY);
  windowX = static_cast<int>(std::floor(outputX / rx));
  windowY = static_cast<int>(std::floor(outputY / ry));
}

}  // namespace sdl
