// The spawn rule's glyphs and colours, the coloured-picture file for every
// glyph colour, and a block built from a damaged code file.
#include "gameplay/playfield.h"

#include <gtest/gtest.h>

#include <set>

#include "assets/glyph_files.h"
#include "assets/image_store.h"
#include "core/game_state.h"
#include "platform/headless/headless.h"
#include "play_test_graphics.h"
#include "support/scenario.h"

namespace {

TEST(GlyphColour, ARandomColourIsNeverBlackGreyOrWhite) {
  headless::Reset();
  game = GameState{};
  // Text colour 15 makes the choice random, while another colour such as the 4 below is returned
  // unchanged.
  game.textColour = 15;
  std::set<int> seen;
  // With twelve colours, an even draw gives each about 167 hits in 2000, so comparing whole sets
  // shows missing colours as well as forbidden ones.
  for (int i = 0; i < 2000; ++i) seen.insert(ChooseGlyphColour());
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}));
  game.textColour = 4;
  EXPECT_EQ(ChooseGlyphColour(), 4);
}

TEST(GlyphColour, ColoursWithoutAPictureFileUseTheColourTenFile) {
  for (int colour = 1; colour <= 15; ++colour) {
    // Leaves out 7, 8 and 15, for which the answer must be 10.
    const bool hasFile = (colour >= 1 && colour <= 6) || (colour >= 9 && colour <= 14);
    EXPECT_EQ(ColourFileFor(colour), hasFile ? colour : 10) << colour;
  }
}

TEST(SpawnRule, BeginnerMixesColouredPicturesAndSingleKeyGlyphs) {
  headless::Reset();
  game = GameState{};
  game.level = 1;
  // The table is used from index 1, so its 24 entries end just before + 25.
  const std::set<int> singleKey(SingleKeyGlyphs + 1, SingleKeyGlyphs + 25);
  int pictures = 0;
  constexpr int Draws = 5000;
  for (int i = 0; i < Draws; ++i) {
    const GlyphChoice choice = ChooseGlyph();
    if (choice.colouredPicture) {
      ++pictures;
      EXPECT_GE(choice.glyph, 25);
      EXPECT_LE(choice.glyph, 105);
    } else {
      EXPECT_TRUE(singleKey.count(choice.glyph)) << choice.glyph;
    }
  }
  // The expected count is 3000 and the tolerance 250, so 2750 to 3250 pictures pass.
  EXPECT_NEAR(pictures, Draws * 3 / 5, Draws / 20) << "about three in five";
  game.level = 3;
  // The range is an exclusive upper bound: 5399 is the highest glyph allowed.
  game.glyphRange = 5400;
  for (int i = 0; i < 1000; ++i) {
    const GlyphChoice choice = ChooseGlyph();
    EXPECT_FALSE(choice.colouredPicture);
    EXPECT_GE(choice.glyph, 0);
    EXPECT_LT(choice.glyph, 5400);
  }
}

class DamagedCodes : public ::testing::Test {
 protected:
  void SetUp() override {
    if (GeneratedDataFiles().empty()) GTEST_SKIP() << "the data files have not been generated";
    dir_ = std::make_unique<ScenarioDir>();
    // "ans.dat" cut short: records from 100 on are missing.
    WriteWholeFile("ans.dat", ReadWholeFile("ans.dat").substr(0, 100 * GlyphCodeBytes));
    headless::Reset();
    StartTestGraphics();
    // The files are opened only after ans.dat has been cut, so the codes come from the short copy.
    OpenGlyphFiles();
    game = GameState{};
    game.level = 3;
    game.textColour = 4;
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp. Then dir_ is null and neither graphics nor glyph
    // files were opened.
    if (dir_) {
      ReleaseAllImages();
      CloseGlyphFiles();
      CloseGraph();
    }
  }
  std::unique_ptr<ScenarioDir> dir_;
};

TEST_F(DamagedCodes, AnUnreadableCodeGivesAPlainFaceAndAnEmptyCode) {
  // Glyph 5000 lies beyond the 100 records kept and glyph 50 within them, so one spawn meets a
  // missing code and the other a readable one.
  SpawnBlock(1, 1, {5000, false});
  SpawnBlock(2, 1, {50, false});
  EXPECT_EQ(game.columns[1].blockCodes[1].length, 0);
  EXPECT_GT(game.columns[2].blockCodes[1].length, 0);
  ASSERT_TRUE(ImageHeld(1, 1));
  ASSERT_TRUE(ImageHeld(2, 1));
  // On a background of colour 0, XOR leaves the picture's own colours, so glyph ink can be counted
  // as colour 4. The areas counted start two pixels in, which keeps the block's edge out.
  PutImageXor(100, 100, 1, 1);
  PutImageXor(200, 100, 2, 1);
  EXPECT_EQ(CountColour(102, 102, 124, 124, 4), 0) << "no glyph on the face";
  EXPECT_GT(CountColour(202, 102, 224, 124, 4), 0) << "a readable block has its glyph";
  EXPECT_EQ(CountColour(0, 21, 26, 47, 0), 27 * 27) << "the scratch area is blank again";
}

TEST_F(DamagedCodes, BlockPicturesAreReleasedOnce) {
  ResetColumns();
  EXPECT_EQ(HeldImageCount(-1), 7);
  ReleaseBlockPictures();
  EXPECT_EQ(HeldImageCount(-1), 0);
  // A second release finds nothing held and must leave the count at 0.
  ReleaseBlockPictures();
  EXPECT_EQ(HeldImageCount(-1), 0);
}

}  // namespace
