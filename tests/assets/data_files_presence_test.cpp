// Every file the game needs is generated, whole and of the right size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assets/glyph_files.h"
#include "data_files_test_support.h"
#include "platform/graph.h"
#include "program/program_run.h"

namespace {

// Checks the generated data folder from outside, reading files back through the shared helpers and
// comparing sizes and picture headers with what the game's constants call for. Existence comes
// first, then image files as a group, then the fixed-record files, and last the screen places the
// pictures must fit. The tests share no state and write nothing, so they can run in any order.
const char* const ColourFiles[] = {"colorfnt.1",  "colorfnt.2",  "colorfnt.3",  "colorfnt.4",
                                   "colorfnt.5",  "colorfnt.6",  "colorfnt.9",  "colorfnt.10",
                                   "colorfnt.11", "colorfnt.12", "colorfnt.13", "colorfnt.14"};

// Matches on the extension alone, dot included, so plane2.blk passes too and the caller has to
// leave it out.
bool IsImageFile(const std::string& name) {
  const std::string ext = std::filesystem::path(name).extension().string();
  return ext == ".blk" || ext == ".hlp" || ext == ".mnu";
}

TEST(DataFilesPresence, EveryRequiredFileAndTheDriverExist) {
  // RequiredFiles is read from index 1 up to and including RequiredFileCount.
  for (int i = 1; i <= RequiredFileCount; ++i) {
    const std::string name = RequiredFiles[i];
    EXPECT_TRUE(std::filesystem::is_regular_file(GeneratedDataDir() + "/" + name)) << name;
  }
}

TEST(DataFilesPresence, EachImageFileIsExactlyTheImageItsHeaderDescribes) {
  int checked = 0;
  for (const std::string& name : GeneratedDataFiles()) {
    if (!IsImageFile(name) || name == "plane2.blk") continue;  // that one holds 90 images
    const std::string image = GeneratedFile(name);
    const int w = ImageWidthOf(image), h = ImageHeightOf(image);
    // ImageWidthOf gives 0 only for a file under four bytes; any real header gives at least 1.
    ASSERT_GT(w, 0) << name;
    EXPECT_LE(w, ScreenWidth) << name;
    EXPECT_LE(h, ScreenHeight) << name;
    // Equality catches stray bytes after the picture as well as missing ones.
    EXPECT_EQ(image.size(), ImageSize(0, 0, w - 1, h - 1)) << name;
    ++checked;
  }
  // Without this floor, a listing with no image files would pass unchecked.
  EXPECT_GE(checked, 5);  // at least the title bar, the About box and its pictures, the farewell
}

TEST(DataFilesPresence, GlyphFilesHoldOneRecordPerGlyphNumber) {
  constexpr size_t Glyphs = 5401;
  EXPECT_EQ(GeneratedFile("font.24").size(), Glyphs * Glyph24Bytes);
  EXPECT_EQ(GeneratedFile("font.15").size(), Glyphs * Glyph15Bytes);
  EXPECT_EQ(GeneratedFile("ans.dat").size(), Glyphs * GlyphCodeBytes);
}

TEST(DataFilesPresence, EveryColourFileHolds81PicturesOf25By25) {
  for (const char* name : ColourFiles) {
    const std::string file = GeneratedFile(name);
    // Has to stop the test on a short file, because substr throws once its start lies past the
    // end.
    ASSERT_EQ(file.size(), 81u * ColourGlyphBytes) << name;
    for (int r = 0; r < 81; ++r) {
      const std::string record = file.substr(r * ColourGlyphBytes, ColourGlyphBytes);
      EXPECT_EQ(ImageWidthOf(record), 25) << name << " record " << r;
      EXPECT_EQ(ImageHeightOf(record), 25) << name << " record " << r;
    }
  }
}

// The opening's plane as 90 strips of 6x117 back to back.
TEST(DataFilesPresence, PlaneStripsAre90ImagesOf6By117) {
  const std::string file = GeneratedFile("plane2.blk");
  ASSERT_EQ(file.size(), 90u * 474);
  // Strip k starts at k * 474, so the last one covers bytes 42186 to 42659.
  for (int k = 0; k < 90; ++k) {
    const std::string strip = file.substr(k * 474, 474);
    EXPECT_EQ(ImageWidthOf(strip), 6) << k;
    EXPECT_EQ(ImageHeightOf(strip), 117) << k;
  }
}

// Each picture fits the place the game draws it at.
TEST(DataFilesPresence, PicturesFitTheirPlaces) {
  struct Place {
    const char* name;
    int x, y, maxX, maxY;  // top-left where drawn, and the last pixel it may cover
  };
  // Limits are inclusive: about.blk is 265 wide at x = 198 and ends at 198 + 265 - 1 = 462,
  // filling its place exactly.
  const Place places[] = {
      {"titlebar.blk", 0, 0, 639, 20},  {"about.blk", 198, 180, 462, 371},
      {"kvt.blk", 346, 221, 457, 329},  {"author.blk", 348, 221, 457, 329},
      {"exit.blk", 112, 112, 639, 479},
  };
  for (const Place& p : places) {
    const std::string image = GeneratedFile(p.name);
    EXPECT_LE(p.x + ImageWidthOf(image) - 1, p.maxX) << p.name;
    EXPECT_LE(p.y + ImageHeightOf(image) - 1, p.maxY) << p.name;
  }
  EXPECT_EQ(ImageWidthOf(GeneratedFile("titlebar.blk")), 640);
  EXPECT_EQ(ImageHeightOf(GeneratedFile("titlebar.blk")), 21);
  EXPECT_EQ(ImageWidthOf(GeneratedFile("about.blk")), 265);
  EXPECT_EQ(ImageHeightOf(GeneratedFile("about.blk")), 192);
}

}  // namespace
