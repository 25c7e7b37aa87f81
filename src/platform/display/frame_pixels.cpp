/*
 * Turns the palette-index frame into 32-bit pixels a row at a time, laying the pointer over a copy
 * of each row while it still holds palette indexes, so the pointer takes its colours from the
 * current palette too.
 */
#include "platform/display/frame_pixels.h"

#include <algorithm>

#include "platform/graph.h"
#include "platform/graphics/driver_file.h"

namespace {
constexpr int PointerInkIndex = 15;  // the driver's pointer: white ...
constexpr int PointerEdgeIndex = 0;  // ... edged in black, through the palette

}  // namespace

void DrawPointerIntoRow(uint8_t* row, int y, int pointerX, int pointerY) {
  const DriverResources& driver = LoadedDriverResources();
  // The clamp keeps pointerRow within the mask and image arrays whatever height the driver
  // resources give.
  const int height = std::clamp(driver.pointerHeight, 0, MaxPointerHeight);
  const int pointerRow = y - (pointerY - driver.hotY);
  if (pointerRow < 0 || pointerRow >= height) return;
  const uint16_t mask = driver.pointerMask[pointerRow];
  const uint16_t image = driver.pointerImage[pointerRow];
  for (int col = 0; col < PointerWidth; ++col) {
    const int px = pointerX - driver.hotX + col;
    if (px < 0 || px >= ScreenWidth) continue;
    const uint16_t bit = static_cast<uint16_t>(0x8000u >> col);
    // Bit 15 is the leftmost column; a clear mask bit leaves the picture showing through, whatever
    // the image bit says.
    if (mask & bit) row[px] = (image & bit) ? PointerInkIndex : PointerEdgeIndex;
  }
}

uint32_t OpaquePixel(uint32_t rgb888, PixelLayout layout) {
  if (layout == PixelLayout::Argb8888) return 0xFF000000u | rgb888;
  // Red and blue change places: 0x00FF0000 becomes 0xFF0000FF, in memory FF 00 00 FF.
  const uint32_t red = (rgb888 >> 16) & 0xFF, green = (rgb888 >> 8) & 0xFF, blue = rgb888 & 0xFF;
  // Little-endian memory: the first byte is the number's lowest.
  return 0xFF000000u | blue << 16 | green << 8 | red;
}

void ComposeFramePixels(uint32_t* pixels, int pitchPixels, PixelLayout layout, bool pointerVisible,
                        int pointerX, int pointerY) {
  uint32_t palette[PaletteEntries];
  for (int i = 0; i < PaletteEntries; ++i) palette[i] = OpaquePixel(EntryRgb888(i), layout);
  const uint8_t* frame = FrameBuffer();
  uint8_t row[ScreenWidth];
  for (int y = 0; y < ScreenHeight; ++y) {
    // The pointer goes into this copy, never into the frame buffer, so nothing has to be restored
    // when it moves.
    std::copy_n(frame + y * ScreenWidth, ScreenWidth, row);
    if (pointerVisible) DrawPointerIntoRow(row, y, pointerX, pointerY);
    uint32_t* to = pixels + y * pitchPixels;
    for (int x = 0; x < ScreenWidth; ++x) to[x] = palette[row[x] & 15];
  }
}
