// The saved-image store, image files and the file-exists test.
#include "assets/image_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "support/scenario.h"
#include "support/stand_in_data.h"

namespace {

// Exercises the image store by drawing on the headless screen, saving or loading pictures, and
// reading pixels back. Saved images sit in slots addressed by two numbers, and those slots outlive
// a single test object, so the fixture empties them after each test. Every test starts with
// graphics running in its own folder. Most checks look just inside and just outside a picture's
// edges, where an error of one pixel would show.
class ImageStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    WriteStandInDataFiles(dir.path);
    // A failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(InitGraph());
  }
  void TearDown() override {
    ReleaseAllImages();
    CloseGraph();
  }
  // The colour changes by 3 per column and 1 per row (mod 16), so a picture put back one pixel off
  // would not match. Pixel (120, 110) gets (360 + 110) % 16 = 6.
  static void Paint(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) PutPixel(x, y, (x * 3 + y) % 16);
    }
  }
  // Both corners are inclusive, and an empty range (y2 below y1) counts as true.
  static bool AllColour(int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (GetPixel(x, y) != colour) return false;
      }
    }
    return true;
  }
  // As a member it exists before SetUp and is destroyed after TearDown, so the folder lasts as
  // long as the graphics do.
  ScenarioDir dir{false};
};

TEST_F(ImageStoreTest, SizesOfTheGameImages) {
  // Both sizes fit 6 bytes plus four bit planes of rows padded to whole bytes: 27 x 27 gives 4 * 4
  // * 27 + 6 = 438, and 6 x 117 gives 1 * 4 * 117 + 6 = 474.
  EXPECT_EQ(ImageSize(0, 21, 26, 47), 438u);   // a block
  EXPECT_EQ(ImageSize(1, 240, 6, 356), 474u);  // a strip of the opening
  EXPECT_EQ(ImageSize(0, 0, 639, 479), 0u);    // the whole screen is too large
}

TEST_F(ImageStoreTest, XorAtTheSavePlaceBlanksAndTheSaveRestores) {
  Paint(100, 100, 140, 130);
  SaveImage(100, 100, 140, 130, 0, 1);
  BlankRectangle(100, 100, 140, 130);
  EXPECT_TRUE(AllColour(100, 100, 140, 130, 0));
  EXPECT_FALSE(ImageHeld(0, 0));  // the scratch slot is given back
  PutImageCopy(100, 100, 0, 1);
  EXPECT_EQ(GetPixel(120, 110), (120 * 3 + 110) % 16);
  // A popup drawn over it and removed again leaves what lay beneath.
  SetFillStyle(7);
  // Covers the probed pixel with 7, so finding 6 there afterwards proves the restore.
  Bar(105, 105, 135, 125);
  RemovePopup(100, 100, 140, 130);
  EXPECT_EQ(GetPixel(120, 110), (120 * 3 + 110) % 16);
  // Slot (0, 1) must be empty too: removing the popup uses up the save.
  EXPECT_EQ(HeldImageCount(-1), 0);
}

TEST_F(ImageStoreTest, ReleaseBookkeeping) {
  EXPECT_EQ(HeldImageCount(-1), 0);
  SaveImage(0, 21, 26, 47, 3, 5);
  SaveImage(0, 21, 26, 47, 3, 5);  // over a held slot: the old buffer goes
  SaveImage(0, 0, 9, 9, 0, 0);
  EXPECT_TRUE(ImageHeld(3, 5));
  // An argument of 3 counts the slots whose first number is 3, while -1 counts the whole table.
  // Saving twice into (3, 5) still counts once.
  EXPECT_EQ(HeldImageCount(3), 1);
  EXPECT_EQ(HeldImageCount(-1), 2);
  ReleaseImage(3, 5);
  EXPECT_FALSE(ImageHeld(3, 5));
  ReleaseImage(3, 5);       // an empty slot: nothing happens
  ReleaseImage(9, 40);      // outside the table: nothing happens
  PutImageXor(0, 0, 3, 5);  // nothing to put
  EXPECT_EQ(HeldImageCount(-1), 1);
  SaveImage(0, 0, 639, 479, 1, 1);  // too large to hold
  EXPECT_FALSE(ImageHeld(1, 1));
  ReleaseAllImages();
  EXPECT_EQ(HeldImageCount(-1), 0);
}

TEST_F(ImageStoreTest, ImageFileDrawsTheWholeFileAtItsCorner) {
  const std::vector<uint8_t> box = SolidImageFile(20, 10, 5);
  WriteWholeFile("box.blk", std::string(box.begin(), box.end()));
  ImageFile(30, 40, "box.blk");
  EXPECT_TRUE(AllColour(30, 40, 49, 49, 5));
  // The box covers x 30 to 49 and y 40 to 49, so these two probes are the first column and the
  // first row beyond it.
  EXPECT_EQ(GetPixel(50, 45), 0);
  EXPECT_EQ(GetPixel(35, 50), 0);
}

TEST_F(ImageStoreTest, DamagedImageFilesDrawNothing) {
  const std::vector<uint8_t> good = SolidImageFile(20, 10, 5);
  std::string header4(reinterpret_cast<const char*>(good.data()), 4);
  // The headers hold width - 1 and height - 1, low byte first: D0 07 is 2000, a width of 2001.
  // That string needs its explicit length of 4, or it would end at the first zero byte. At x = 630
  // a 20-wide picture would reach 649, and it is refused whole rather than cut.
  struct Case {
    const char* what;
    std::string bytes;
    int x, y;
  } cases[] = {
      {"cut short", std::string(reinterpret_cast<const char*>(good.data()), good.size() - 3), 0, 0},
      {"header only", header4, 0, 0},
      {"empty", "", 0, 0},
      {"wider than the screen", std::string("\xD0\x07\x00\x00", 4) + std::string(60000, '\xFF'), 0,
       0},
      {"past the right edge", std::string(good.begin(), good.end()), 630, 0},
      {"left of the screen", std::string(good.begin(), good.end()), -1, 0},
      {"above the screen", std::string(good.begin(), good.end()), 0, -1},
      {"below the screen", std::string(good.begin(), good.end()), 0, 480},
      {"larger than any image", std::string(200000, '\x01'), 0, 0},
  };
  for (const Case& c : cases) {
    // Clearing each round keeps one case's pixels from being blamed on the next.
    ClearDevice();
    WriteWholeFile("bad.blk", c.bytes);
    ImageFile(c.x, c.y, "bad.blk");
    EXPECT_TRUE(AllColour(0, 0, 639, 479, 0)) << c.what;
  }
  ImageFile(0, 0, "missing.blk");
  EXPECT_TRUE(AllColour(0, 0, 639, 479, 0));
}

TEST_F(ImageStoreTest, ImageFilePastTheBottomIsCutThere) {
  // Only the bottom edge cuts. Ten rows from y = 475 would end at 484, so rows 475 to 479 are
  // drawn and five are dropped.
  struct Case {
    const char* what;
    int width, height, y;
  } cases[] = {
      {"five rows past", 20, 10, 475},
      {"only the top row on the screen", 20, 10, 479},
      {"taller than the screen", 8, 2001, 0},
  };
  for (const Case& c : cases) {
    ClearDevice();
    const std::vector<uint8_t> image = SolidImageFile(c.width, c.height, 5);
    WriteWholeFile("tall.blk", std::string(image.begin(), image.end()));
    ImageFile(30, c.y, "tall.blk");
    EXPECT_TRUE(AllColour(30, c.y, 30 + c.width - 1, 479, 5)) << c.what;
    // For the case at y = 0 this range is empty and passes without testing a pixel.
    EXPECT_TRUE(AllColour(0, 0, 639, c.y - 1, 0)) << c.what;
    EXPECT_EQ(GetPixel(30 + c.width, 479), 0) << c.what;
  }
}

TEST_F(ImageStoreTest, FileExistsOnlyForReadableFiles) {
  WriteWholeFile("plain.txt", "x");
  WriteWholeFile("empty.dat", "");
  std::filesystem::create_directory("folder");
  // Links are judged by their target, and nothing here creates "nowhere".
  ASSERT_EQ(symlink("nowhere", "dangling"), 0);
  ASSERT_EQ(symlink("plain.txt", "link"), 0);
  for (const char* mode : {"txt", "file"}) {
    EXPECT_TRUE(FileExists(mode, "plain.txt")) << mode;
    EXPECT_TRUE(FileExists(mode, "empty.dat")) << mode;
    EXPECT_TRUE(FileExists(mode, "link")) << mode;
    EXPECT_FALSE(FileExists(mode, "folder")) << mode;
    EXPECT_FALSE(FileExists(mode, "dangling")) << mode;
    EXPECT_FALSE(FileExists(mode, "absent")) << mode;
  }
  if (geteuid() != 0) {  // root reads every file whatever its mode
    WriteWholeFile("locked", "x");
    chmod("locked", 0);
    EXPECT_FALSE(FileExists("file", "locked"));
  }
}

}  // namespace
