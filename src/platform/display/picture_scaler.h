// The 640x480 palette-index picture to the display's 0xFFRRGGBB pixels at
// the size it is shown: whole multiples by repeating pixels, smaller sizes by
// averaging the area each shown pixel covers, so no stroke is dropped.
#pragma once

#include <cstdint>

// Rows y0 .. y1-1 of `frame`, each pixel repeated into a `scale` x `scale`
// block; `target` points at the picture's top-left pixel.
void ScaleRowsUp(const uint8_t* frame, const uint32_t* palette, int scale, int y0, int y1,
                 uint32_t* target, int targetPitchPixels);

// The whole picture at w x h (1 .. 640 by 1 .. 480): each target pixel is the
// mean colour of the screen area it covers.
void ScaleDownAreaAveraged(const uint8_t* frame, const uint32_t* palette, int w, int h,
                           uint32_t* target, int targetPitchPixels);
