// Lines, rectangles, bars and pixels: write modes, thickness and clipping.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/graph.h"
#include "platform/graphics/driver_file.h"

namespace {

// Draws shapes into the global 640x480 frame buffer and judges them by counting the pixels of a
// colour or comparing whole screens, which also finds stray pixels that spot checks miss. Colour,
// fill, thickness and write mode are global settings used by later drawing calls, so each must be
// set before the shape it is meant for. The fixture restarts graphics, which gives every test a
// black screen, colour 15 and copy mode.
class GraphPrimitives : public ::testing::Test {
 protected:
  void SetUp() override { InitGraphWithResources(DefaultDriverResources("")); }

  static int CountColour(int colour) {
    int n = 0;
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) n += FrameBuffer()[i] == colour;
    return n;
  }
  // A copy, because the frame buffer itself changes with the next drawing.
  static std::vector<uint8_t> Snapshot() {
    return {FrameBuffer(), FrameBuffer() + ScreenWidth * ScreenHeight};
  }
};

TEST_F(GraphPrimitives, DefaultsAfterStart) {
  EXPECT_EQ(GetColor(), 15);
  EXPECT_EQ(GetWriteMode(), CopyPut);
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), 479);
  EXPECT_EQ(CountColour(0), ScreenWidth * ScreenHeight);
}

TEST_F(GraphPrimitives, LineIncludesBothEndsInEveryDirection) {
  struct Case {
    int x1, y1, x2, y2, pixels;
  };
  // A line has one pixel for each step along its longer axis: from (10, 10) to (30, 20) that is 20
  // + 1 = 21.
  const Case cases[] = {
      {10, 10, 20, 10, 11}, {20, 10, 10, 10, 11}, {10, 10, 10, 30, 21}, {10, 30, 10, 10, 21},
      {10, 10, 30, 20, 21}, {30, 20, 10, 10, 21}, {10, 10, 15, 40, 31}, {15, 40, 10, 10, 31},
      {50, 50, 50, 50, 1},  {10, 10, 20, 20, 11},
  };
  for (const Case& c : cases) {
    ClearDevice();
    SetColor(4);
    Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(GetPixel(c.x1, c.y1), 4) << c.x1 << "," << c.y1;
    EXPECT_EQ(GetPixel(c.x2, c.y2), 4) << c.x2 << "," << c.y2;
    EXPECT_EQ(CountColour(4), c.pixels) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  }
}

TEST_F(GraphPrimitives, XorLineDrawnTwiceEitherWayErasesItself) {
  SetFillStyle(7);
  Bar(0, 0, 639, 479);
  const std::vector<uint8_t> before = Snapshot();
  SetWriteMode(XorPut);
  for (int thickness : {1, 3}) {
    SetLineStyle(thickness);
    SetColor(15);
    Line(100, 100, 237, 161);
    // Where the slope falls between two rows, both directions must choose the same one; otherwise
    // the pixels that differ would stay on the screen.
    Line(237, 161, 100, 100);  // reversed: the same pixels
    SetColor(8);
    Line(5, 400, 5, 300);
    Line(5, 400, 5, 300);
    Rectangle(300, 300, 200, 250);
    Rectangle(200, 250, 300, 300);
    EXPECT_EQ(Snapshot(), before) << "thickness " << thickness;
  }
}

TEST_F(GraphPrimitives, XorOnIndexesOverFaceColour) {
  SetFillStyle(7);
  Bar(0, 0, 100, 100);
  SetWriteMode(XorPut);
  SetColor(8);
  Line(0, 10, 100, 10);
  EXPECT_EQ(GetPixel(50, 10), 15);  // 7 ^ 8
  SetColor(15);
  Line(0, 20, 100, 20);
  EXPECT_EQ(GetPixel(50, 20), 8);  // 7 ^ 15
  EXPECT_EQ(GetPixel(50, 30), 7);
}

TEST_F(GraphPrimitives, BarAndPutPixelIgnoreXor) {
  SetFillStyle(7);
  Bar(0, 0, 50, 50);
  SetWriteMode(XorPut);
  SetFillStyle(3);
  Bar(10, 10, 20, 20);
  // With XOR the bar would give 7 ^ 3 = 4, and the pixel below 7 ^ 9 = 14.
  EXPECT_EQ(GetPixel(15, 15), 3);
  PutPixel(30, 30, 9);
  EXPECT_EQ(GetPixel(30, 30), 9);
  EXPECT_EQ(GetWriteMode(), XorPut);
}

TEST_F(GraphPrimitives, BarFillsCornersGivenInAnyOrder) {
  SetFillStyle(5);
  Bar(20, 30, 10, 15);
  // Both corners belong to the bar: columns 10 to 20 and rows 15 to 30.
  EXPECT_EQ(CountColour(5), 11 * 16);
  EXPECT_EQ(GetPixel(10, 15), 5);
  EXPECT_EQ(GetPixel(20, 30), 5);
  EXPECT_EQ(GetPixel(21, 30), 0);
  EXPECT_EQ(GetPixel(20, 31), 0);
}

TEST_F(GraphPrimitives, RectangleIsTheOutlineOnly) {
  SetColor(2);
  Rectangle(10, 10, 20, 15);
  // Two full edges of 11 pixels and two sides of the 4 rows between them, so no corner is counted
  // twice.
  EXPECT_EQ(CountColour(2), 2 * 11 + 2 * 4);
  EXPECT_EQ(GetPixel(15, 12), 0);
  EXPECT_EQ(GetPixel(20, 15), 2);
}

TEST_F(GraphPrimitives, ThickLinesAreThreePixelsAcrossTheMajorAxis) {
  SetLineStyle(3);
  SetColor(9);
  Line(100, 100, 110, 100);  // flat: rows 99-101
  EXPECT_EQ(CountColour(9), 33);
  EXPECT_EQ(GetPixel(100, 99), 9);
  EXPECT_EQ(GetPixel(110, 101), 9);
  // Thickness widens a line only across its direction; the ends are not extended.
  EXPECT_EQ(GetPixel(99, 100), 0);
  ClearDevice();
  Line(200, 50, 200, 60);  // steep: columns 199-201
  EXPECT_EQ(CountColour(9), 33);
  EXPECT_EQ(GetPixel(199, 50), 9);
  EXPECT_EQ(GetPixel(201, 60), 9);
  EXPECT_EQ(GetPixel(200, 61), 0);
  ClearDevice();
  Line(171, 11, 178, 17);  // the close box cross: flat, 8 columns
  EXPECT_EQ(CountColour(9), 24);
  SetLineStyle(1);
  ClearDevice();
  Line(100, 100, 110, 100);
  EXPECT_EQ(CountColour(9), 11);
}

TEST_F(GraphPrimitives, ThickXorRectangleCornersAreDrawnOnce) {
  SetLineStyle(3);
  SetWriteMode(XorPut);
  SetColor(1);
  Rectangle(50, 50, 60, 58);
  // Outer 13x11 minus the inner 7x5 hole minus the four outer corners.
  EXPECT_EQ(CountColour(1), 13 * 11 - 7 * 5 - 4);
  EXPECT_EQ(GetPixel(49, 50), 1);
  EXPECT_EQ(GetPixel(49, 49), 0);
}

TEST_F(GraphPrimitives, DrawingIsClippedToTheScreen) {
  SetColor(6);
  SetFillStyle(6);
  SetLineStyle(3);
  Line(-100, -50, 800, 600);
  Line(0, 0, 0, 479);
  Line(639, -5, 639, 490);
  Rectangle(-10, -10, 700, 500);
  Bar(600, 450, 900, 900);
  // Wholly off the screen, so clipping leaves nothing to fill.
  Bar(-50, -50, -1, -1);
  PutPixel(640, 0, 6);
  PutPixel(-1, 0, 6);
  PutPixel(0, 480, 6);
  EXPECT_EQ(GetPixel(639, 479), 6);
  EXPECT_EQ(GetPixel(0, 0), 6);
  EXPECT_EQ(GetPixel(-1, 0), 0);
  // Without a bounds check, (640, 10) would fall on (0, 11) in the buffer, which the line down the
  // left edge has coloured 6.
  EXPECT_EQ(GetPixel(640, 10), 0);
  EXPECT_EQ(GetPixel(10, 480), 0);
}

TEST_F(GraphPrimitives, FrameVersionChangesWithEveryDrawing) {
  uint64_t version = FrameVersion();
  // Stores the new version on each call, so every check covers only the drawing just before it.
  auto changed = [&version] {
    const bool moved = FrameVersion() != version;
    version = FrameVersion();
    return moved;
  };
  Line(0, 0, 5, 5);
  EXPECT_TRUE(changed());
  Bar(0, 0, 5, 5);
  EXPECT_TRUE(changed());
  PutPixel(1, 1, 3);
  EXPECT_TRUE(changed());
  // A palette change touches no pixel but alters what is shown, so it must count as a change too.
  SetPalette(3, 9);
  EXPECT_TRUE(changed());
  SetRGBPalette(9, 1, 2, 3);
  EXPECT_TRUE(changed());
  ClearDevice();
  EXPECT_TRUE(changed());
  EXPECT_EQ(GetPixel(5, 5), 0);
}

}  // namespace
