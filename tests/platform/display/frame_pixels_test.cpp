// The picture both window back ends show: palette colours in each back
// end's pixel layout, and the pointer drawn over the frame at its hot spot.
#include "platform/display/frame_pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/graph.h"
#include "platform/graphics/driver_file.h"

namespace {
// A 2x2 pointer: ink at its top-left, edge at its top-right, nothing below
// the first row's second pixel; hot spot one pixel in from the left.
DriverResources TinyPointerDriver() {
  DriverResources driver = DefaultDriverResources("");
  driver.pointerHeight = 2;
  driver.hotX = 1;
  driver.hotY = 0;
  driver.pointerMask = {};
  driver.pointerImage = {};
  driver.pointerMask[0] = 0xC000;
  driver.pointerImage[0] = 0x8000;
  driver.pointerMask[1] = 0x8000;
  driver.pointerImage[1] = 0x0000;
  return driver;
}

struct Composed {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(ScreenWidth * ScreenHeight);
  uint32_t At(int x, int y) const { return pixels[y * ScreenWidth + x]; }
};
}  // namespace

TEST(FramePixels, EachLayoutHoldsThePaletteColour) {
  struct Case {
    PixelLayout layout;
    uint8_t bytes[4];  // the pixel in memory order
  };
  // Little-endian memory, as on every machine we build for.
  const Case cases[] = {{PixelLayout::Argb8888, {0x56, 0x34, 0x12, 0xFF}},
                        {PixelLayout::RgbaBytes, {0x12, 0x34, 0x56, 0xFF}}};
  for (const Case& c : cases) {
    const uint32_t pixel = OpaquePixel(0x123456, c.layout);
    uint8_t bytes[4];
    std::memcpy(bytes, &pixel, 4);
    EXPECT_EQ(0, std::memcmp(bytes, c.bytes, 4)) << static_cast<int>(c.layout);
  }
}

TEST(FramePixels, FrameThroughThePaletteWithThePointerAtItsHotSpot) {
  InitGraphWithResources(TinyPointerDriver());
  PutPixel(10, 10, 4);
  PutPixel(100, 50, 2);
  Composed hidden, shown;
  ComposeFramePixels(hidden.pixels.data(), ScreenWidth, PixelLayout::RgbaBytes, false, 101, 50);
  ComposeFramePixels(shown.pixels.data(), ScreenWidth, PixelLayout::RgbaBytes, true, 101, 50);
  const auto colour = [](int entry) {
    return OpaquePixel(EntryRgb888(entry), PixelLayout::RgbaBytes);
  };
  EXPECT_EQ(hidden.At(10, 10), colour(4));
  EXPECT_EQ(hidden.At(100, 50), colour(2));
  EXPECT_EQ(hidden.At(0, 0), colour(0));
  EXPECT_EQ(shown.At(100, 50), colour(15));  // ink over the frame's pixel
  EXPECT_EQ(shown.At(101, 50), colour(0));   // edge
  EXPECT_EQ(shown.At(100, 51), colour(0));
  EXPECT_EQ(shown.At(101, 51), hidden.At(101, 51));  // outside the mask
  EXPECT_EQ(shown.At(10, 10), colour(4));
}

TEST(FramePixels, PointerAtTheEdgesStaysOnTheScreen) {
  InitGraphWithResources(DefaultDriverResources(""));
  // The pitch leaves a guard column after every row: nothing may land there.
  constexpr int Pitch = ScreenWidth + 1;
  constexpr uint32_t Guard = 0x01020304;
  std::vector<uint32_t> pixels(Pitch * ScreenHeight, Guard);
  for (const auto& [x, y] : {std::pair{639, 479}, std::pair{0, 0}, std::pair{639, 0}}) {
    ComposeFramePixels(pixels.data(), Pitch, PixelLayout::Argb8888, true, x, y);
    for (int row = 0; row < ScreenHeight; ++row)
      EXPECT_EQ(pixels[row * Pitch + ScreenWidth], Guard);
  }
}
