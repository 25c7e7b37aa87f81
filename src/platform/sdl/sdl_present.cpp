// Putting the picture in the window: into the window's own surface with our
// own scaling (only the rows that changed), or through SDL's accelerated
// renderer.
#include <algorithm>
#include <vector>

#include "platform/display/picture_scaler.h"
#include "platform/graph.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {
namespace {
// Surfaces whose 32-bit pixels are 0x..RRGGBB take our pixels as they are.
bool TakesOurPixels(const SDL_Surface* surface) {
  const uint32_t format = surface->format->format;
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

void FillRect(uint32_t* pixels, int pitchPixels, int x, int y, int w, int h, uint32_t colour) {
  for (int row = y; row < y + h; ++row) std::fill_n(pixels + row * pitchPixels + x, w, colour);
}

// The letterbox around the picture, in colour 0.
void FillBorders(uint32_t* pixels, int pitchPixels, int outputW, int outputH, const PictureRect& p,
                 uint32_t colour) {
  FillRect(pixels, pitchPixels, 0, 0, outputW, p.y, colour);
  FillRect(pixels, pitchPixels, 0, p.y + p.h, outputW, outputH - p.y - p.h, colour);
  FillRect(pixels, pitchPixels, 0, p.y, p.x, p.h, colour);
  FillRect(pixels, pitchPixels, p.x + p.w, p.y, outputW - p.x - p.w, p.h, colour);
}

void DrawToSurface(Window& screen, const PresentSource& source, bool everything,
                   const std::vector<std::pair<int, int>>& changedRows) {
  SDL_Surface* surface = SDL_GetWindowSurface(screen.window);  // new after a resize
  if (surface == nullptr || !TakesOurPixels(surface)) return;
  if (surface != screen.drawnSurface || surface->w != screen.drawnSurfaceW ||
      surface->h != screen.drawnSurfaceH) {
    everything = true;  // a new surface holds nothing of ours yet
    screen.drawnSurface = surface;
    screen.drawnSurfaceW = surface->w;
    screen.drawnSurfaceH = surface->h;
  }
  const PictureRect& p = screen.picture;
  if (p.x < 0 || p.y < 0 || p.x + p.w > surface->w || p.y + p.h > surface->h) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  auto* pixels = static_cast<uint32_t*>(surface->pixels);
  const int pitch = surface->pitch / 4;
  uint32_t* origin = pixels + p.y * pitch + p.x;
  const int scale = p.w / ScreenWidth;
  std::vector<SDL_Rect> rects;
  if (scale >= 1) {
    if (everything) {
      FillBorders(pixels, pitch, surface->w, surface->h, p, 0xFF000000u | source.palette[0]);
      ScaleRowsUp(screen.shown.data(), source.palette, scale, 0, ScreenHeight, origin, pitch);
    } else {
      for (const auto& [first, end] : changedRows) {
        ScaleRowsUp(screen.shown.data(), source.palette, scale, first, end, origin, pitch);
        rects.push_back({p.x, p.y + first * scale, p.w, (end - first) * scale});
      }
    }
  } else {
    if (everything) {
      FillBorders(pixels, pitch, surface->w, surface->h, p, 0xFF000000u | source.palette[0]);
    }
    ScaleDownAreaAveraged(screen.shown.data(), source.palette, p.w, p.h, origin, pitch);
    rects.push_back({p.x, p.y, p.w, p.h});
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (everything) {
    SDL_UpdateWindowSurface(screen.window);
  } else {
    SDL_UpdateWindowSurfaceRects(screen.window, rects.data(), static_cast<int>(rects.size()));
  }
}

void DrawWithRenderer(Window& screen, const PresentSource& source, bool everything,
                      const std::vector<std::pair<int, int>>& changedRows) {
  const PictureRect& p = screen.picture;
  SDL_Texture* texture = screen.texture;
  if (p.w >= ScreenWidth) {
    // Whole multiples: the renderer repeats the pixels; upload the band of
    // rows that changed.
    int first = 0, end = ScreenHeight;
    if (!everything && !changedRows.empty()) {
      first = changedRows.front().first;
      end = changedRows.back().second;
    }
    const SDL_Rect band{0, first, ScreenWidth, end - first};
    void* locked = nullptr;
    int pitchBytes = 0;
    if (SDL_LockTexture(texture, &band, &locked, &pitchBytes) != 0) return;
    ScaleRowsUp(screen.shown.data() + first * ScreenWidth, source.palette, 1, 0, end - first,
                static_cast<uint32_t*>(locked), pitchBytes / 4);
    SDL_UnlockTexture(texture);
  } else {
    if (screen.smallTexture == nullptr || screen.smallTextureW != p.w ||
        screen.smallTextureH != p.h) {
      if (screen.smallTexture != nullptr) SDL_DestroyTexture(screen.smallTexture);
      screen.smallTexture = SDL_CreateTexture(screen.renderer, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STREAMING, p.w, p.h);
      screen.smallTextureW = p.w;
      screen.smallTextureH = p.h;
    }
    texture = screen.smallTexture;
    void* locked = nullptr;
    int pitchBytes = 0;
    if (texture == nullptr || SDL_LockTexture(texture, nullptr, &locked, &pitchBytes) != 0) return;
    ScaleDownAreaAveraged(screen.shown.data(), source.palette, p.w, p.h,
                          static_cast<uint32_t*>(locked), pitchBytes / 4);
    SDL_UnlockTexture(texture);
  }
  const uint32_t border = source.palette[0];  // the letterbox in colour 0
  SDL_SetRenderDrawColor(screen.renderer, (border >> 16) & 0xFF, (border >> 8) & 0xFF,
                         border & 0xFF, 255);
  // The output may have changed size without the renderer being told (a
  // full screen toggle): the whole output is the viewport, every time.
  SDL_RenderSetViewport(screen.renderer, nullptr);
  SDL_RenderClear(screen.renderer);
  const SDL_Rect target{p.x, p.y, p.w, p.h};
  SDL_RenderCopy(screen.renderer, texture, nullptr, &target);
  SDL_RenderPresent(screen.renderer);
}
}  // namespace

bool StartPresentPath(Window& screen) {
  if (screen.path == PresentPath::Renderer) {
    // No vertical sync: a present must never hold up a Delay (1).
    screen.renderer = SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_ACCELERATED);
    if (screen.renderer == nullptr) screen.path = PresentPath::Surface;
  }
  if (screen.path == PresentPath::Surface) {
    // The window's surface in plain memory, shown with the display's own
    // image calls: no renderer and no GL behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(screen.window);
    if (surface != nullptr && TakesOurPixels(surface)) return true;
    // A display of another pixel format: SDL's software renderer converts.
    screen.path = PresentPath::Renderer;
    screen.renderer = SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (screen.renderer == nullptr) return false;
  screen.texture = SDL_CreateTexture(screen.renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
  return screen.texture != nullptr;
}

void StopPresentPath(Window& screen) {
  if (screen.smallTexture != nullptr) SDL_DestroyTexture(screen.smallTexture);
  if (screen.texture != nullptr) SDL_DestroyTexture(screen.texture);
  if (screen.renderer != nullptr) SDL_DestroyRenderer(screen.renderer);
  screen.smallTexture = screen.texture = nullptr;
  screen.renderer = nullptr;
}

void OutputSize(const Window& screen, int& w, int& h) {
  w = h = 0;
  if (screen.window == nullptr) return;
  if (screen.renderer != nullptr) {
    SDL_GetRendererOutputSize(screen.renderer, &w, &h);
  } else {
    SDL_GetWindowSizeInPixels(screen.window, &w, &h);
  }
}

void DrawAndPresent(Window& screen, const PresentSource& source, bool everything,
                    const std::vector<std::pair<int, int>>& changedRows) {
  if (screen.renderer != nullptr) {
    DrawWithRenderer(screen, source, everything, changedRows);
  } else {
    DrawToSurface(screen, source, everything, changedRows);
  }
}

}  // namespace sdl
