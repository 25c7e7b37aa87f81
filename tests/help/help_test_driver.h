// A small script for the headless back end: steps that wait for a
// condition and then act, run from the per-millisecond step hook, so a test
// can answer what a modal help page or menu shows while it is open.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "help/help_items.h"
#include "help/help_layout.h"
#include "help_test_images.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "support/scenario.h"
#include "support/step_script.h"

// Points to aim at and the looks of the help rows.
struct Spot {
  int x, y;
};
inline Spot Centre(const HelpRect& r) { return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; }
inline Spot ItemCentre(int k) {
  const HelpItem& item = HelpItems[k];
  return Centre({item.x1, item.y1, item.x2, item.y2});
}
// A raised row shows light top and dark bottom edges over the grey face.
inline bool RowRaised(int k) {
  const HelpItem& row = HelpItems[k];
  return GetPixel(550, row.y1) == 15 && GetPixel(550, row.y2) == 8;
}
inline bool RowFlat(int k) {
  const HelpItem& row = HelpItems[k];
  return GetPixel(550, row.y1) == 7 && GetPixel(550, row.y2) == 7;
}

// Moves the pointer now and clicks there a few steps later, as a hand
// would: the loops poll the position before they wait and look at the
// buttons after it.
inline void ClickSoon(int x, int y) {
  headless::MovePointer(x, y);
  headless::ClickAt(headless::NowMs() + 5, x, y);
}

// The screen as it is now.
inline std::vector<uint8_t> Screen() {
  return {FrameBuffer(), FrameBuffer() + ScreenWidth * ScreenHeight};
}

inline DecodedImage DataImage(const std::string& name) {
  DecodedImage image;
  DecodeImage(ReadWholeFile(GeneratedDataDir() + "/" + name), image);
  return image;
}

// Whether the screen shows `image` with its top-left at (x, y), leaving out
// the rectangle (sx1, sy1)-(sx2, sy2) in screen coordinates (the OK button).
inline bool ScreenShows(const DecodedImage& image, int x, int y, int sx1 = -1, int sy1 = -1,
                        int sx2 = -2, int sy2 = -2) {
  if (image.pixels.empty() || x < 0 || y < 0 || x + image.width > ScreenWidth ||
      y + image.height > ScreenHeight) {
    return false;
  }
  for (int iy = 0; iy < image.height; ++iy) {
    for (int ix = 0; ix < image.width; ++ix) {
      const int px = x + ix, py = y + iy;
      if (px >= sx1 && px <= sx2 && py >= sy1 && py <= sy2) continue;
      if (GetPixel(px, py) != image.At(ix, iy)) return false;
    }
  }
  return true;
}
