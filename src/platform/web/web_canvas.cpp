// The picture on the page's 640x480 canvas: the frame through the palette
// with the game's pointer drawn in, shown only when it changed and at most
// once an animation frame. The page scales the canvas by whole factors.
#include <array>

#include "platform/frame_pixels.h"
#include "platform/graph.h"
#include "platform/web/web_page.h"
#include "platform/web/web_state.h"

namespace web {
namespace {
std::array<uint32_t, ScreenWidth * ScreenHeight> pixels;
}  // namespace

void PresentIfDue(bool evenIfTooSoon) {
  State& s = TheState();
  if (!GraphActive()) {
    // Back to the text console: the canvas goes dark.
    if (s.pictureShown) web_clear_frame();
    s.pictureShown = false;
    s.presented = PresentedPicture{};
    return;
  }
  const bool pointerVisible = MouseModelVisible(s.mouse);
  const uint64_t version = FrameVersion();
  const PresentedPicture now{version, pointerVisible, s.mouse.x, s.mouse.y};
  const bool changed =
      version != s.presented.frameVersion || pointerVisible != s.presented.pointerVisible ||
      (pointerVisible &&
       (now.pointerX != s.presented.pointerX || now.pointerY != s.presented.pointerY));
  if (!changed) return;
  // The page draws once an animation frame; a picture made between two
  // frames would never be seen.
  if (!evenIfTooSoon && !web_frame_wanted()) return;
  ComposeFramePixels(pixels.data(), ScreenWidth, PixelLayout::RgbaBytes, pointerVisible, s.mouse.x,
                     s.mouse.y);
  web_show_frame(reinterpret_cast<const uint8_t*>(pixels.data()));
  s.presented = now;
  s.pictureShown = true;
}

}  // namespace web
