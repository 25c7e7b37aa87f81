// The picture as a window shows it: the palette-index frame through the
// palette as 32-bit pixels, with the mouse driver's pointer drawn in.
#pragma once

#include <cstdint>

// How a pixel's colour sits in its 32 bits.
enum class PixelLayout {
  Argb8888,   // 0xAARRGGBB as a number (SDL's ARGB8888 textures)
  RgbaBytes,  // R, G, B, A in memory order (a canvas's ImageData)
};

// The pixel value of 0x00RRGGBB, opaque, in `layout`.
uint32_t OpaquePixel(uint32_t rgb888, PixelLayout layout);

// Draws the pointer's part of screen row y into `row` (640 palette indexes),
// its hot spot at (pointerX, pointerY).
void DrawPointerIntoRow(uint8_t* row, int y, int pointerX, int pointerY);

// Fills the 640x480 pixels (rows `pitchPixels` apart) from the frame, and
// draws the pointer with its hot spot at (pointerX, pointerY) when visible.
void ComposeFramePixels(uint32_t* pixels, int pitchPixels, PixelLayout layout, bool pointerVisible,
                        int pointerX, int pointerY);
