#include "platform/display/letterbox.h"

#include <gtest/gtest.h>

TEST(Letterbox, IntegerScaleCentredWithAspectKept) {
  struct Case {
    int outputW, outputH;
    PictureRect expected;
  };
  const Case cases[] = {
      {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {320, 60, 1280, 960}},  // 2x fits, 3x does not
      {1300, 1000, {10, 20, 1280, 960}},
      {640, 480, {0, 0, 640, 480}},
      {2000, 480, {680, 0, 640, 480}},  // wide: bars left and right
      {320, 480, {0, 120, 320, 240}},   // smaller than the screen: a fraction
  };
  for (const Case& c : cases) {
    const PictureRect r = FitPicture(c.outputW, c.outputH);
    EXPECT_EQ(r.x, c.expected.x) << c.outputW << "x" << c.outputH;
    EXPECT_EQ(r.y, c.expected.y) << c.outputW << "x" << c.outputH;
    EXPECT_EQ(r.w, c.expected.w) << c.outputW << "x" << c.outputH;
    EXPECT_EQ(r.h, c.expected.h) << c.outputW << "x" << c.outputH;
  }
}

TEST(Letterbox, PointerMapsThroughTheBarsAtPixelCentres) {
  const PictureRect r = FitPicture(1920, 1080);  // 2x at 320, 60
  int x = 0, y = 0;
  OutputToScreen(r, 320.5, 60.5, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  OutputToScreen(r, 321.9, 61.9, x, y);  // both output pixels of screen pixel 0
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  OutputToScreen(r, 322.5, 62.5, x, y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 1);
  OutputToScreen(r, 100, 10, x, y);  // in the letterbox: off the screen
  EXPECT_LT(x, 0);
  EXPECT_LT(y, 0);
  // Every screen pixel's centre maps back to that pixel.
  for (int sx = 0; sx < 640; sx += 7) {
    double ox = 0, oy = 0;
    ScreenToOutput(r, sx, 479 - sx % 480, ox, oy);
    OutputToScreen(r, ox, oy, x, y);
    EXPECT_EQ(x, sx);
    EXPECT_EQ(y, 479 - sx % 480);
  }
}
