#include "platform/display/picture_scaler.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/graph.h"

namespace {
const uint32_t Palette[16] = {0x000000, 0xFFFFFF, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000,
                              0xAA00AA, 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55,
                              0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55};

uint32_t Red(uint32_t pixel) { return (pixel >> 16) & 0xFF; }
}  // namespace

TEST(PictureScaler, WholeMultiplesRepeatEachPixelIntoABlock) {
  std::vector<uint8_t> frame(ScreenWidth * ScreenHeight, 0);
  frame[5 * ScreenWidth + 7] = 1;
  frame[6 * ScreenWidth + 639] = 13;
  const int scale = 3, pitch = ScreenWidth * scale + 11;  // a pitch wider than the picture
  std::vector<uint32_t> target(static_cast<size_t>(pitch) * ScreenHeight * scale, 0x12345678);
  ScaleRowsUp(frame.data(), Palette, scale, 5, 7, target.data(), pitch);
  const auto at = [&](int x, int y) { return target[static_cast<size_t>(y) * pitch + x]; };
  for (int dy = 0; dy < scale; ++dy) {
    for (int dx = 0; dx < scale; ++dx) {
      EXPECT_EQ(at(7 * scale + dx, 5 * scale + dy), 0xFFFFFFFFu);
      EXPECT_EQ(at(639 * scale + dx, 6 * scale + dy), 0xFFFF5555u);
    }
  }
  EXPECT_EQ(at(6 * scale, 5 * scale), 0xFF000000u);
  EXPECT_EQ(at(0, 4 * scale + 2), 0x12345678u);                // rows outside the range untouched
  EXPECT_EQ(at(ScreenWidth * scale, 5 * scale), 0x12345678u);  // the pitch's slack too
}

// Dropping rows and columns loses one-pixel strokes ("MUSIC" read "MUSTC");
// averaging keeps every stroke visible at every size below the screen's.
TEST(PictureScaler, SmallerSizesKeepEveryOnePixelStroke) {
  const struct {
    int w, h;
  } sizes[] = {{639, 479}, {500, 375}, {427, 320}, {321, 241}, {320, 240}, {200, 150}};
  constexpr int Spacing = 8;  // strokes this far apart never share a target pixel
  for (const auto& size : sizes) {
    for (int offset = 0; offset < Spacing; ++offset) {
      std::vector<uint8_t> frame(ScreenWidth * ScreenHeight, 0);
      for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = offset; x < ScreenWidth; x += Spacing) frame[y * ScreenWidth + x] = 1;
      }
      std::vector<uint32_t> target(static_cast<size_t>(size.w) * size.h);
      ScaleDownAreaAveraged(frame.data(), Palette, size.w, size.h, target.data(), size.w);
      const uint32_t* row = target.data() + size.h / 2 * size.w;
      for (int column = offset; column < ScreenWidth; column += Spacing) {
        const int under = (2 * column + 1) * size.w / (2 * ScreenWidth);
        // A stroke 1/640 of the width covers at least w/640 of the pixel under it.
        ASSERT_GE(Red(row[under]), 255u * size.w / ScreenWidth / 2)
            << size.w << "x" << size.h << " column " << column;
      }
    }
  }
}

TEST(PictureScaler, AveragingKeepsAreasAndTheirColours) {
  std::vector<uint8_t> frame(ScreenWidth * ScreenHeight, 3);  // green
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth / 2; ++x) frame[y * ScreenWidth + x] = 1;  // left half white
  }
  const int w = 320, h = 240;
  std::vector<uint32_t> target(w * h);
  ScaleDownAreaAveraged(frame.data(), Palette, w, h, target.data(), w);
  EXPECT_EQ(target[0], 0xFFFFFFFFu);
  EXPECT_EQ(target[w / 2 - 1], 0xFFFFFFFFu);
  EXPECT_EQ(target[w / 2], 0xFF00AA00u);
  EXPECT_EQ(target[w * h - 1], 0xFF00AA00u);
  // Three source columns into two: the middle one is shared half and half, so
  // each target pixel holds a third of it.
  std::vector<uint8_t> stripes(ScreenWidth * ScreenHeight, 0);
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 1; x < ScreenWidth; x += 3) stripes[y * ScreenWidth + x] = 1;
  }
  const int w2 = ScreenWidth * 2 / 3;
  std::vector<uint32_t> thirds(w2 * ScreenHeight);
  ScaleDownAreaAveraged(stripes.data(), Palette, w2, ScreenHeight, thirds.data(), w2);
  EXPECT_NEAR(Red(thirds[0]), 85, 1);  // 426 is not quite two thirds of 640
  EXPECT_NEAR(Red(thirds[1]), 85, 1);
}
