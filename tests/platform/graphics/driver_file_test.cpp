// The display driver file: round trip, InitGraph loading it, and refusal of
// damaged files.
#include "platform/graphics/driver_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graph.h"

namespace {

namespace fs = std::filesystem;

// Builds driver resources from the font text, encodes them to bytes and decodes them again, then
// lets InitGraph read such bytes from disk. The fixture moves each test into its own directory,
// because WriteDriver and InitGraph meet only through a relative file name. The font text is found
// four parents above __FILE__ and is read after that move, so the source path has to be absolute.
std::string FontSource() {
  const auto path = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
                    "data" / "driver" / "font8x8.txt";
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs the test in a fresh temporary working directory.
class DriverFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string.
    std::string pattern = (fs::temp_directory_path() / "glyfall_driver_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Remembered before the change of directory, so that TearDown can return to it.
    previous_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    // Step out first: the directory to be removed is still the current one.
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }
  static void WriteDriver(const std::vector<uint8_t>& bytes) {
    // Binary mode keeps the bytes as encoded. The stream closes at the end of the function, so the
    // file is complete before InitGraph reads it.
    std::ofstream file(DriverFileName, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  fs::path dir_, previous_;
};

TEST_F(DriverFile, DefaultResourcesHoldFontPaletteAndArrow) {
  const DriverResources resources = DefaultDriverResources(FontSource());
  // The font starts at code 32, so 'A' (65) is glyph 33.
  EXPECT_NE(resources.font['A' - 32][0], 0);
  EXPECT_EQ(resources.defaultPalette[6], 20);
  EXPECT_EQ(resources.defaultPalette[8], 56);
  ASSERT_GE(resources.pointerHeight, 16);
  ASSERT_LE(resources.pointerHeight, 24);
  EXPECT_EQ(resources.hotX, 0);
  EXPECT_EQ(resources.hotY, 0);
  EXPECT_EQ(resources.pointerMask[0] & 0x8000, 0x8000);  // the tip
  for (int row = 0; row < resources.pointerHeight; ++row) {
    const uint16_t mask = resources.pointerMask[row];
    const uint16_t white = resources.pointerImage[row];
    EXPECT_EQ(white & ~mask, 0) << row;  // white only inside the shape
    // A black outline: no white pixel on the shape's left or right border.
    EXPECT_EQ(white & 0x8000, 0) << row;
    // Bit 15 is the leftmost pixel, so mask << 1 brings the right neighbour under each pixel and
    // mask >> 1 the left one. White needs both neighbours in the shape: a mask of 0xE000 allows
    // white only at 0x4000.
    EXPECT_EQ(white & ~(mask << 1) & 0xFFFF, 0) << row;
    EXPECT_EQ(white & ~(mask >> 1), 0) << row;
  }
}

TEST_F(DriverFile, EncodeDecodeRoundTrip) {
  const DriverResources original = DefaultDriverResources(FontSource());
  const std::vector<uint8_t> bytes = EncodeDriverFile(original);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 7), "GLYFDRV");
  DriverResources decoded;
  ASSERT_TRUE(DecodeDriverFile(bytes, decoded));
  EXPECT_EQ(decoded.font, original.font);
  EXPECT_EQ(decoded.defaultPalette, original.defaultPalette);
  EXPECT_EQ(decoded.pointerHeight, original.pointerHeight);
  EXPECT_EQ(decoded.pointerMask, original.pointerMask);
  EXPECT_EQ(decoded.pointerImage, original.pointerImage);
  // Encoding again also covers whatever the file holds that is not compared above.
  EXPECT_EQ(EncodeDriverFile(decoded), bytes);
}

TEST_F(DriverFile, DamagedFilesAreRefusedAndLeaveTheResourcesAlone) {
  const std::vector<uint8_t> good = EncodeDriverFile(DefaultDriverResources(FontSource()));
  // Works on a copy, so each case differs from the good file in one byte only.
  auto changed = [&good](size_t at, uint8_t value) {
    std::vector<uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // 13 bytes come before the font, then 95 glyphs of 8 rows and 16 palette bytes, which gives 789.
  // The pointer height is the byte after that.
  const size_t pointerAt = 13 + 95 * 8 + 16;
  const Case cases[] = {
      {"empty", {}},
      {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
      {"one byte more",
       [&good] {
         auto b = good;
         b.push_back(0);
         return b;
       }()},
      {"magic", changed(0, 'X')},
      {"version", changed(8, 2)},
      {"glyph bit flipped", changed(13 + 33 * 8, good[13 + 33 * 8] ^ 0x10)},
      {"pointer taller than the file", changed(pointerAt + 1, 30)},
      {"pointer height 200", changed(pointerAt + 1, 200)},
      {"checksum", changed(good.size() - 1, good.back() ^ 1)},
  };
  for (const Case& c : cases) {
    DriverResources resources;
    // A mark that differs from the default arrow's 0: a decoder that stored values before finding
    // the damage would overwrite it.
    resources.hotX = 7;
    EXPECT_FALSE(DecodeDriverFile(c.bytes, resources)) << c.what;
    EXPECT_EQ(resources.hotX, 7) << c.what;
  }
}

TEST_F(DriverFile, InitGraphLoadsTheFileFromTheWorkingDirectory) {
  EXPECT_FALSE(InitGraph());  // no file yet
  EXPECT_FALSE(GraphActive());
  DriverResources resources = DefaultDriverResources(FontSource());
  resources.defaultPalette[1] = 9;  // shows that the file's palette is used
  WriteDriver(EncodeDriverFile(resources));
  // Drawn before the start, so that reading 0 afterwards shows that InitGraph clears the screen.
  PutPixel(5, 5, 3);
  ASSERT_TRUE(InitGraph());
  EXPECT_TRUE(GraphActive());
  EXPECT_EQ(GetPixel(5, 5), 0);  // cleared
  EXPECT_EQ(GetPaletteEntry(1), 9);
  EXPECT_EQ(LoadedDriverResources().pointerHeight, resources.pointerHeight);
  SetColor(15);
  OutTextXY(0, 0, "A");
  EXPECT_EQ(GetPixel(2, 0), 15);  // the file's font draws
  CloseGraph();
  EXPECT_FALSE(GraphActive());
}

TEST_F(DriverFile, InitGraphFailsOnADamagedFile) {
  std::vector<uint8_t> bytes = EncodeDriverFile(DefaultDriverResources(FontSource()));
  // The file exists but is cut in half, so the failure comes from its contents and not from a
  // missing file.
  bytes.resize(bytes.size() / 2);
  WriteDriver(bytes);
  EXPECT_FALSE(InitGraph());
  EXPECT_FALSE(GraphActive());
}

}  // namespace
