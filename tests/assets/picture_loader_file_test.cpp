// LoadPicture on files: the palette rule, colour 9 hidden, the picture on
// screen, and truncated or missing files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/picture_encoder.h"
#include "assets/picture_loader.h"
#include "platform/graph.h"
#include "platform/graphics/driver_file.h"
#include "platform/headless/headless.h"
#include "support/scenario.h"

namespace {

// Checks how LoadPicture turns a .pic file into palette entries and pixels, and what is left on
// screen when the file is cut short or absent. The fixture resets the headless back end before it
// starts the graphics; its tests then encode a known pattern, write the bytes, load them by name
// without the extension and compare the palette or the frame buffer. The palette rule is tested on
// its own, with neither files nor graphics.
class PictureFile : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    InitGraphWithResources(DefaultDriverResources(""));
  }
  static void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteWholeFile(name, std::string(bytes.begin(), bytes.end()));
  }
  // Colour (x + y / 3) mod 16, so every plane has varied bytes.
  static std::vector<uint8_t> Pattern() {
    std::vector<uint8_t> pixels(640 * 480);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) pixels[y * 640 + x] = static_cast<uint8_t>((x + y / 3) % 16);
    }
    return pixels;
  }
  // Red climbs by 16 as green falls by 16, so the top two bits change every four colours: colours
  // 8 to 11 all get code 28.
  static PictureColours Colours() {
    PictureColours colours{};
    for (int i = 0; i < 16; ++i) {
      colours[i] = {static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i * 16), 0x40};
    }
    return colours;
  }
  ScenarioDir dir{false};
};

// For AA,55,00 the red bits 10 give 4 and the green bits 01 give 16, together 20; 3F has neither
// top bit set and gives 0.
TEST(PicturePalette, TopTwoBitsOfEachComponent) {
  struct Case {
    uint8_t red, green, blue, code;
  };
  for (const Case c :
       {Case{0x80, 0, 0, 4}, Case{0x40, 0, 0, 32}, Case{0, 0x80, 0, 2}, Case{0, 0x40, 0, 16},
        Case{0, 0, 0x80, 1}, Case{0, 0, 0x40, 8}, Case{0x3F, 0x3F, 0x3F, 0},
        Case{0xFF, 0xFF, 0xFF, 63}, Case{0xAA, 0x55, 0x00, 20}, Case{0x55, 0x55, 0x55, 56}}) {
    EXPECT_EQ(EgaCodeOf(c.red, c.green, c.blue), c.code)
        << int(c.red) << "," << int(c.green) << "," << int(c.blue);
  }
}

TEST_F(PictureFile, SetsThePaletteAndDrawsThePicture) {
  const std::vector<uint8_t> pixels = Pattern();
  Write("test.pic", EncodePicture(pixels, Colours()));
  LoadPicture("test", false);
  for (int i = 0; i < 16; ++i) {
    const auto c = Colours()[i];
    EXPECT_EQ(GetPaletteEntry(i), EgaCodeOf(c[0], c[1], c[2])) << i;
  }
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), FrameBuffer()));
}

TEST_F(PictureFile, HidingColour9PointsItAtBlack) {
  Write("test.pic", EncodePicture(Pattern(), Colours()));
  LoadPicture("test", true);
  // Unhidden, colour 9 would get 28 like colour 8, so the 0 comes from the hiding.
  EXPECT_EQ(GetPaletteEntry(9), 0);
  EXPECT_EQ(GetPaletteEntry(8), EgaCodeOf(Colours()[8][0], Colours()[8][1], Colours()[8][2]));
}

TEST_F(PictureFile, TruncatedFileDecodesTheRestAsColour0) {
  const std::vector<uint8_t> pixels = Pattern();
  std::vector<uint8_t> file = EncodePicture(pixels, Colours());
  // The pattern repeats every 48 rows, so half the file reaches to about row 240, well past the
  // 100 rows compared below.
  file.resize(file.size() / 2);
  Write("half.pic", file);
  // A nonzero fill tells rows decoded as 0 from rows never drawn.
  SetFillStyle(5);
  Bar(0, 0, 639, 479);
  LoadPicture("half", false);
  const uint8_t* screen = FrameBuffer();
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.begin() + 640 * 100, screen));  // top intact
  for (int x = 0; x < 640; ++x) ASSERT_EQ(screen[479 * 640 + x], 0) << x;       // bottom zeroed
}

TEST_F(PictureFile, MissingOrHeaderlessFileChangesNothing) {
  std::vector<uint8_t> file = EncodePicture(Pattern(), Colours());
  file.resize(126);
  Write("short.pic", file);
  SetFillStyle(5);
  Bar(0, 0, 639, 479);
  // Taken after the fill, so that only drawing by the two loads could change it.
  const uint64_t before = FrameVersion();
  LoadPicture("short", true);
  LoadPicture("absent", true);
  EXPECT_EQ(FrameVersion(), before);
  EXPECT_EQ(GetPaletteEntry(9), 57);  // the default palette's light blue
}

}  // namespace
