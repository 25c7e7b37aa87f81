// Image buffers: layout, sizes, save and put by copy and XOR, clipping,
// and the picture loader's plane row writes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graph.h"
#include "platform/graphics/driver_file.h"

namespace {

// Saves screen areas into byte buffers and puts them back, then reads single pixels to see what
// reached the screen. A buffer holds a four-byte header, the rows as four bit planes each, and two
// closing bytes. Save takes the buffer length from ImageSize, and PutImage is given that length to
// check against the header. The screen is global, so the fixture restarts graphics before each
// test; an empty font text will do because no text is drawn.
class GraphImages : public ::testing::Test {
 protected:
  void SetUp() override { InitGraphWithResources(DefaultDriverResources("")); }

  static std::vector<uint8_t> Save(int x1, int y1, int x2, int y2) {
    std::vector<uint8_t> image(ImageSize(x1, y1, x2, y2));
    GetImage(x1, y1, x2, y2, image.data());
    return image;
  }
  // Every pixel a different colour: the colour at (x, y) is (x + 3y) mod 16.
  static void DrawPattern(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
      // One step right changes the colour by 1 and one step down by 3, so an image shifted by a
      // pixel either way does not match.
      for (int x = x1; x <= x2; ++x) PutPixel(x, y, (x + 3 * y) % 16);
    }
  }
  // The corners are inclusive and must be in order; a reversed area has no pixels to visit and
  // would count as zero.
  static bool AllZero(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (GetPixel(x, y) != 0) return false;
      }
    }
    return true;
  }
};

TEST_F(GraphImages, SizesOfTheGamesImages) {
  struct Case {
    int width, height;
    uint32_t size;
  };
  // The size is 6 + 4 planes x bytes per row x height, with the row rounded up to whole bytes. For
  // 27x27 that is 6 + 4 x 4 x 27 = 438. At 640x204 it is 65286, while 205 rows would need 65606,
  // more than 16 bits hold, and the answer is 0.
  const Case cases[] = {{27, 27, 438}, {6, 117, 474}, {25, 25, 406},     {8, 1, 10},   {9, 1, 14},
                        {1, 1, 10},    {640, 480, 0}, {640, 204, 65286}, {640, 205, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ImageSize(10, 20, 10 + c.width - 1, 20 + c.height - 1), c.size)
        << c.width << "x" << c.height;
    // The corners may be given in reverse without changing the size.
    EXPECT_EQ(ImageSize(10 + c.width - 1, 20 + c.height - 1, 10, 20), c.size);
  }
}

TEST_F(GraphImages, LayoutHeaderPlanesAndBitOrder) {
  // Row 0 of a 9x2 area: pixel 0 colour 1, pixel 1 colour 2, pixel 2 colour 4,
  // pixel 3 colour 8, pixel 8 colour 15; row 1: pixel 7 colour 5.
  PutPixel(100, 50, 1);
  PutPixel(101, 50, 2);
  PutPixel(102, 50, 4);
  PutPixel(103, 50, 8);
  PutPixel(108, 50, 15);
  PutPixel(107, 51, 5);
  const std::vector<uint8_t> image = Save(100, 50, 108, 51);
  ASSERT_EQ(image.size(), 2u * 4 * 2 + 6);
  // Bit 7 is the leftmost pixel. Pixel 8 opens the second byte of each plane, and its colour 15
  // sets 0x80 in all four. Colour 5 at pixel 7 sets 0x01 in planes 0 and 2 only.
  const std::vector<uint8_t> expected = {
      8,    0,    1,    0,                             // width-1, height-1
      0x80, 0x80, 0x40, 0x80, 0x20, 0x80, 0x10, 0x80,  // row 0: planes 0..3, 2 bytes each
      0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,  // row 1
      0,    0};
  EXPECT_EQ(image, expected);
}

TEST_F(GraphImages, WideHeaderWordsAreLittleEndian) {
  const std::vector<uint8_t> image = Save(0, 0, 299, 20);
  EXPECT_EQ(image[0], 299 & 0xFF);
  EXPECT_EQ(image[1], 299 >> 8);
  EXPECT_EQ(image[2], 20);
  EXPECT_EQ(image[3], 0);
}

TEST_F(GraphImages, CopyRoundTripAtAnotherPlace) {
  // The widths lie below, on and just past byte boundaries. Source column 3 and target column 301
  // sit at different bit offsets (3 and 5), so the pixels cannot be moved as whole bytes.
  for (int width : {1, 7, 8, 9, 25, 27, 64}) {
    // Without this, a wider image from the previous round could not be told from a stray column.
    ClearDevice();
    DrawPattern(3, 5, 3 + width - 1, 30);
    const std::vector<uint8_t> image = Save(3, 5, 3 + width - 1, 30);
    PutImage(301, 200, image.data(), image.size(), CopyPut);
    for (int y = 0; y <= 25; ++y) {
      for (int x = 0; x < width; ++x) {
        ASSERT_EQ(GetPixel(301 + x, 200 + y), GetPixel(3 + x, 5 + y))
            << width << " " << x << "," << y;
      }
    }
    // The column right of the image is untouched.
    EXPECT_EQ(GetPixel(301 + width, 200), 0) << width;
  }
}

TEST_F(GraphImages, XorAtTheSamePlaceBlanksToColourZero) {
  DrawPattern(200, 100, 226, 126);
  SetFillStyle(7);
  // Rows of 27 pixels are stored as 32 bits, so the five spare bits of each row fall on columns
  // 227 to 231 and must not be drawn.
  Bar(227, 100, 240, 126);  // a neighbour that must keep its colour
  const std::vector<uint8_t> image = Save(200, 100, 226, 126);
  PutImage(200, 100, image.data(), image.size(), XorPut);
  EXPECT_TRUE(AllZero(200, 100, 226, 126));
  EXPECT_EQ(GetPixel(227, 100), 7);
  PutImage(200, 100, image.data(), image.size(), XorPut);  // XOR again brings it back
  EXPECT_EQ(Save(200, 100, 226, 126), image);
}

TEST_F(GraphImages, ImagePassingTheRightEdgeIsNotDrawnAtAll) {
  DrawPattern(0, 0, 26, 26);
  const std::vector<uint8_t> image = Save(0, 0, 26, 26);
  PutImage(613, 100, image.data(), image.size(), CopyPut);  // right edge at 639: drawn
  EXPECT_EQ(GetPixel(639, 100), GetPixel(26, 0));
  ClearDevice();
  PutImage(614, 100, image.data(), image.size(), CopyPut);  // 640: nothing
  // A negative corner also drops the whole image instead of cutting it.
  PutImage(-1, 100, image.data(), image.size(), CopyPut);
  PutImage(100, -1, image.data(), image.size(), CopyPut);
  EXPECT_TRUE(AllZero(0, 0, 639, 479));
}

TEST_F(GraphImages, ImagePassingTheBottomIsCut) {
  DrawPattern(0, 0, 26, 26);
  const std::vector<uint8_t> image = Save(0, 0, 26, 26);
  PutImage(300, 470, image.data(), image.size(), CopyPut);
  // Only image rows 0 to 9 fit above the bottom edge; unlike the sides, the bottom cuts the image
  // and keeps the rest.
  for (int y = 470; y <= 479; ++y) EXPECT_EQ(GetPixel(301, y), GetPixel(1, y - 470));
  PutImage(300, 480, image.data(), image.size(), CopyPut);  // wholly below: nothing, no fault
}

TEST_F(GraphImages, ShortOrDamagedBufferDrawsNothing) {
  DrawPattern(0, 0, 26, 26);
  std::vector<uint8_t> image = Save(0, 0, 26, 26);
  ClearDevice();
  // All 438 bytes are required; one less is refused before anything is drawn.
  PutImage(100, 100, image.data(), image.size() - 1, CopyPut);
  PutImage(100, 100, image.data(), 3, CopyPut);
  PutImage(100, 100, nullptr, 438, CopyPut);
  // 28 rows would need 6 + 16 x 28 = 454 bytes, but the buffer still has 438.
  image[2] = 27;  // the header now promises 28 rows
  PutImage(100, 100, image.data(), image.size(), CopyPut);
  // The size would be 8192 x 4 x 65536 + 6, just over 2^31. In a signed 32-bit int it would turn
  // negative and seem to fit the buffer.
  image[0] = image[1] = image[2] = image[3] = 0xFF;  // 65536 x 65536
  PutImage(0, 0, image.data(), image.size(), CopyPut);
  EXPECT_TRUE(AllZero(0, 0, 639, 479));
}

TEST_F(GraphImages, SavingOffScreenReadsZeroAndTooLargeSavesNothing) {
  SetFillStyle(9);
  Bar(0, 0, 639, 479);
  const std::vector<uint8_t> image = Save(632, 470, 647, 485);  // 16x16, 8x10 on screen
  ClearDevice();
  PutImage(100, 100, image.data(), image.size(), CopyPut);
  // The last saved pixel that was on the screen; its right and lower neighbours came from outside
  // and were stored as 0.
  EXPECT_EQ(GetPixel(107, 109), 9);
  EXPECT_EQ(GetPixel(108, 109), 0);
  EXPECT_EQ(GetPixel(107, 110), 0);
  // A fill value that shows any byte written by GetImage.
  std::vector<uint8_t> untouched(16, 0xAB);
  GetImage(0, 0, 639, 479, untouched.data());  // ImageSize 0: no bytes written
  EXPECT_EQ(untouched, std::vector<uint8_t>(16, 0xAB));
}

TEST_F(GraphImages, PlaneRowWritesSetOneBitOfEachPixel) {
  SetFillStyle(7);  // bits 0, 1, 2
  Bar(0, 10, 639, 10);
  const uint8_t ones[2] = {0xF0, 0x01};
  // Plane 3 is worth 8, so a one bit turns colour 7 into 15. 0xF0 covers pixels 0 to 3 and 0x01
  // covers pixel 15.
  WritePlaneRow(10, 3, ones, 2);
  EXPECT_EQ(GetPixel(0, 10), 15);
  EXPECT_EQ(GetPixel(3, 10), 15);
  EXPECT_EQ(GetPixel(4, 10), 7);
  EXPECT_EQ(GetPixel(15, 10), 15);
  const uint8_t zeros[1] = {0x00};
  // Zero bits are written too: they clear plane 0, so 15 becomes 14 and 7 becomes 6.
  WritePlaneRow(10, 0, zeros, 1);
  EXPECT_EQ(GetPixel(0, 10), 14);
  EXPECT_EQ(GetPixel(7, 10), 6);
  EXPECT_EQ(GetPixel(8, 10), 7);  // past the bytes given: unchanged

  // A row has 80 bytes; the two extra ones would otherwise spill into the start of row 21.
  std::vector<uint8_t> row(82, 0xFF);
  WritePlaneRow(20, 2, row.data(), 82);  // bytes past 80 ignored
  EXPECT_EQ(GetPixel(639, 20), 4);
  EXPECT_EQ(GetPixel(0, 21), 0);
  WritePlaneRow(480, 0, row.data(), 80);
  WritePlaneRow(-1, 0, row.data(), 80);
}

}  // namespace
