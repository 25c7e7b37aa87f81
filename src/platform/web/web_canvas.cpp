// The picture on the page's 640x480 canvas: the frame through the palette
// with the game's pointer drawn in, shown only when it changed and at most
// once an animation frame. The page scales the canvas by whole factors.
#include <array>
#include <cstring>

#include "platform/display/frame_pixels.h"
#include "platform/graph.h"
#include "platform/web/web_page.h"
#include "platform/web/web_state.h"

namespace web {
namespace {
std::array<uint32_t, ScreenWidth * ScreenHeight> pixels;
// What the canvas shows: only the rows that differ from it are sent, as
// most changes touch a few rows (a falling block, a digit, the pointer).
std::array<uint32_t, ScreenWidth * ScreenHeight> shown;

bool RowDiffers(int y) {
  return std::memcmp(&pixels[y * ScreenWidth], &shown[y * ScreenWidth], ScreenWidth * 4) != 0;
}
}  // namespace

void PresentIfDue() {
  State& s = TheState();
  if (!GraphActive()) {
    // Back to the text console: the canvas goes dark.
    if (s.pictureShown) web_clear_frame();
    s.pictureShown = false;
    s.presented = PresentedPicture{};
    return;
  }
  const PresentedPicture now = PictureNow(FrameVersion(), false, MachineMouse());
  if (!PictureChanged(s.presented, now)) return;
  // The page draws once an animation frame; a picture made between two
  // frames would never be seen.
  if (!web_frame_wanted()) return;
  ComposeFramePixels(pixels.data(), ScreenWidth, PixelLayout::RgbaBytes, now.pointerVisible,
                     now.pointerX, now.pointerY);
  int first = 0, last = ScreenHeight - 1;
  if (s.pictureShown) {
    while (first < ScreenHeight && !RowDiffers(first)) ++first;
    while (last > first && !RowDiffers(last)) --last;
  }
  if (first < ScreenHeight) {
    const size_t from = static_cast<size_t>(first) * ScreenWidth;
    const size_t count = static_cast<size_t>(last - first + 1) * ScreenWidth;
    std::memcpy(&shown[from], &pixels[from], count * 4);
    web_show_frame(reinterpret_cast<const uint8_t*>(&pixels[from]), first, last - first + 1);
  }
  s.presented = now;
  s.pictureShown = true;
}

}  // namespace web
