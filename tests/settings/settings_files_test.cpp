// Reading and writing the settings files on disk.
#include "settings/settings_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_state.h"
#include "support/scenario.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own empty temporary folder: dir is built before SetUp and makes that folder
// the working directory, so the bare names glyfall.cfg and glyfall2.cfg below resolve inside it.
class SettingsFilesTest : public testing::Test {
 protected:
  // The state is a global that outlives a test, so it goes back to the defaults before the next
  // one reads or writes it.
  void SetUp() override { game = GameState{}; }
  ScenarioDir dir{false};
};

TEST_F(SettingsFilesTest, WritesTheDefaultsAsFiveLines) {
  WritePreferences();
  EXPECT_EQ(ReadWholeFile("glyfall.cfg"),
            "level=1;\r\nmusic=on;\r\nsound=on;\r\ntextcolor=15;\r\nbkcolor=3;\r\n");
  EXPECT_FALSE(fs::exists("glyfall.cfg.new"));
}

TEST_F(SettingsFilesTest, OverallMusicOffWritesThreeLines) {
  // The old file is longer than the new text, so a write that did not shorten it would leave a
  // tail behind and fail the comparison.
  WriteWholeFile("glyfall.cfg",
                 "level=1;\r\nmusic=on;\r\nsound=on;\r\ntextcolor=15;\r\n"
                 "bkcolor=3;\r\nsomething longer than the new file\r\n");
  game.overallMusic = false;
  game.level = 2;
  WritePreferences();
  EXPECT_EQ(ReadWholeFile("glyfall.cfg"), "level=2;\r\ntextcolor=15;\r\nbkcolor=3;\r\n");
}

TEST_F(SettingsFilesTest, ReadsBackWhatItWrote) {
  game.level = 3;
  game.musicOn = false;
  game.soundOn = true;
  game.textColour = 9;
  game.backgroundColour = 39;
  WritePreferences();
  // With the state cleared here, the values checked below can come only from the file.
  game = GameState{};
  ReadPreferences();
  EXPECT_EQ(game.level, 3);
  EXPECT_FALSE(game.musicOn);
  EXPECT_TRUE(game.soundOn);
  EXPECT_EQ(game.textColour, 9);
  EXPECT_EQ(game.backgroundColour, 39);
}

TEST_F(SettingsFilesTest, ReadsTheSetupFile) {
  WriteWholeFile("glyfall2.cfg",
                 "overallmusic=off;\r\nopeningonoff=off;\r\ngamemode=2;\r\n"
                 "definedspeed=120;\r\n");
  ReadSetup();
  EXPECT_FALSE(game.overallMusic);
  EXPECT_FALSE(game.openingOn);
  // The file counts modes from 0 and the state from 1, so a 2 in the file is read as 3.
  EXPECT_EQ(game.gameMode, 3);
  EXPECT_TRUE(game.definedSpeedOn);
  EXPECT_EQ(game.definedSpeed, 120);
}

TEST_F(SettingsFilesTest, MissingFilesLeaveTheDefaults) {
  ReadPreferences();
  ReadSetup();
  const GameState defaults;
  EXPECT_EQ(game.level, defaults.level);
  EXPECT_EQ(game.textColour, defaults.textColour);
  EXPECT_EQ(game.gameMode, defaults.gameMode);
  EXPECT_FALSE(game.definedSpeedOn);
}

TEST_F(SettingsFilesTest, AFailedWriteKeepsTheOldFile) {
  const std::string old = "level=3;\r\ntextcolor=4;\r\n";
  WriteWholeFile("glyfall.cfg", old);
  fs::create_directory("glyfall.cfg.new");  // the new file cannot be made
  game.level = 1;
  WritePreferences();
  EXPECT_EQ(ReadWholeFile("glyfall.cfg"), old);
}

TEST_F(SettingsFilesTest, AFailedRenameLeavesNoDraft) {
  fs::create_directory("glyfall.cfg");  // nothing can take its name
  // A directory with something in it can be neither replaced by a file nor removed by a plain,
  // non-recursive delete.
  fs::create_directory("glyfall.cfg/inside");
  WritePreferences();
  EXPECT_TRUE(fs::is_directory("glyfall.cfg"));
  EXPECT_FALSE(fs::exists("glyfall.cfg.new"));
}

}  // namespace
