/*
 * Places the picture centred in the output and converts points both ways through the same
 * rectangle, which FitPicture never makes narrower or lower than one pixel, so OutputToScreen can
 * divide by its size.
 */
#include "platform/display/letterbox.h"

#include <algorithm>
#include <cmath>

#include "platform/graph.h"

PictureRect FitPicture(int outputW, int outputH) {
  int w = ScreenWidth, h = ScreenHeight;
  if (outputW >= ScreenWidth && outputH >= ScreenHeight) {
    // 1500 x 1000 gives scale 2: 1280 x 960 at (110, 20).
    const int scale = std::min(outputW / ScreenWidth, outputH / ScreenHeight);
    w = ScreenWidth * scale;
    h = ScreenHeight * scale;
  } else {
    const double f = std::max(0.0, std::min(static_cast<double>(outputW) / ScreenWidth,
                                            static_cast<double>(outputH) / ScreenHeight));
    w = std::max(1, static_cast<int>(ScreenWidth * f));
    h = std::max(1, static_cast<int>(ScreenHeight * f));
  }
  return {(outputW - w) / 2, (outputH - h) / 2, w, h};
}

void OutputToScreen(const PictureRect& picture, double outputX, double outputY, int& x, int& y) {
  // Rounding down keeps a point just left of the picture at -1; a plain cast would turn -0.5 into
  // column 0.
  x = static_cast<int>(std::floor((outputX - picture.x) * ScreenWidth / picture.w));
  y = static_cast<int>(std::floor((outputY - picture.y) * ScreenHeight / picture.h));
}

void ScreenToOutput(const PictureRect& picture, int x, int y, double& outputX, double& outputY) {
  outputX = picture.x + (x + 0.5) * picture.w / ScreenWidth;
  outputY = picture.y + (y + 0.5) * picture.h / ScreenHeight;
}
