// The text-mode start: calibration, the mouse and the required files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/graph.h"
#include "program/program.h"
#include "program_scenario.h"
#include "support/stand_in_data.h"

namespace {

// The tests compare the whole console text with this line plus at most one error line, so any
// extra output, or a lost newline at its end, fails them.
constexpr const char* Calibrating = "Initializing ... please wait\n";

TEST(StartupTest, EmptyFolderNamesTheFirstFile) {
  const ScenarioDir dir(false);
  const ScenarioRun run = RunScenario();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(headless::ConsoleOutput(), std::string(Calibrating) + "ERROR : font.24 NOT found !\n");
  EXPECT_FALSE(GraphActive());
  // A start that stops at the file check must not leave a preferences file behind in the folder.
  EXPECT_FALSE(std::filesystem::exists("glyfall.cfg"));
}

TEST(StartupTest, TheFirstMissingFileIsTheOneNamed) {
  const ScenarioDir dir(false);
  WriteScenarioData(dir.path);
  // Each file missing together with the last one: the earlier one is named
  // and nothing after it is looked at.
  for (int i = 1; i <= RequiredFileCount; ++i) {
    // The previous pass removed up to two files, so the full set is written again; otherwise an
    // earlier gap would be named instead of file i.
    WriteScenarioData(dir.path);
    std::filesystem::remove(RequiredFiles[i]);
    // On the last pass file i is itself the last one and already gone, so only one file is missing
    // then.
    if (i != RequiredFileCount) std::filesystem::remove(RequiredFiles[RequiredFileCount]);
    const ScenarioRun run = RunScenario();
    EXPECT_EQ(run.exitCode, 0);
    // ASSERT ends the test at the first wrong name, and the streamed i tells which file it was.
    ASSERT_EQ(headless::ConsoleOutput(),
              std::string(Calibrating) + "ERROR : " + RequiredFiles[i] + " NOT found !\n")
        << i;
    EXPECT_FALSE(GraphActive());
  }
}

TEST(StartupTest, RequiredFilesInOrder) {
  // The start-up check asks for the files in this order.
  const char* const ExpectedOrder[] = {
      "font.24",      "font.15",     "egavga.bgi",   "kvt.pic",      "plane2.blk",  "backgd.pic",
      "plane.blk",    "about.blk",   "topdown.hlp",  "leftrigt.hlp", "outin.hlp",   "link4.hlp",
      "fonttype.hlp", "ans.dat",     "titlebar.blk", "author.blk",   "kvt.blk",     "colorfnt.1",
      "colorfnt.2",   "colorfnt.3",  "colorfnt.4",   "colorfnt.5",   "colorfnt.6",  "colorfnt.9",
      "colorfnt.10",  "colorfnt.11", "colorfnt.12",  "colorfnt.13",  "colorfnt.14", "except1.mnu",
      "except2.mnu",  "except3.mnu", "except4.mnu",  "except1.hlp",  "except2.hlp", "except3.hlp",
      "rule1.mnu",    "rule2.mnu",   "rule3.mnu",    "rule4.mnu",    "rule5.mnu",   "rule6.mnu",
      "head1.mnu",    "head2.mnu",   "head3.mnu",    "head4.mnu",    "head5.mnu",   "head6.mnu",
      "rule1.hlp",    "rule2.hlp",   "rule3.hlp",    "rule4.hlp",    "rule5.hlp",   "head1.hlp",
      "head2.hlp",    "head3.hlp",   "head4.hlp",    "head5.hlp",    "exit.blk"};
  // Equal lengths keep ExpectedOrder[i - 1] in bounds in the loop below; a file added to the
  // program's list stops the build until it is added here too.
  static_assert(std::size(ExpectedOrder) == RequiredFileCount);
  for (int i = 1; i <= RequiredFileCount; ++i) {
    // RequiredFiles counts from 1 and ExpectedOrder from 0: i = 1 compares font.24 at index 0, i =
    // 59 compares exit.blk at index 58.
    EXPECT_STREQ(RequiredFiles[i], ExpectedOrder[i - 1]) << i;
  }
}

TEST(StartupTest, AFolderInPlaceOfAFileIsMissing) {
  const ScenarioDir dir(false);
  WriteScenarioData(dir.path);
  std::filesystem::remove("exit.blk");
  // The name still exists in the folder, so a check for mere existence would accept it; the
  // start-up must want a file. As exit.blk is last in the order, all the other files have to be
  // found first.
  std::filesystem::create_directory("exit.blk");
  RunScenario();
  EXPECT_EQ(headless::ConsoleOutput(), std::string(Calibrating) + "ERROR : exit.blk NOT found !\n");
}

TEST(StartupTest, NoMouseDriver) {
  const ScenarioDir dir(false);
  WriteScenarioData(dir.path);
  ScenarioScript script;
  script.options.mousePresent = false;
  const ScenarioRun run = RunScenario(script);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(headless::ConsoleOutput(), std::string(Calibrating) + "ERROR : Mouse NOT present !\n");
  EXPECT_FALSE(GraphActive());
}

TEST(StartupTest, DamagedDriverFileEndsWithOneLine) {
  const ScenarioDir dir(false);
  WriteScenarioData(dir.path);
  // The file is present, so the error is about loading and not the "NOT found" one.
  WriteWholeFile("egavga.bgi", "not a driver");
  const ScenarioRun run = RunScenario();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(headless::ConsoleOutput(),
            std::string(Calibrating) + "ERROR : egavga.bgi could not be loaded !\n");
  EXPECT_FALSE(GraphActive());
}

TEST(StartupTest, QuitWhileCalibratingEndsQuietly) {
  const ScenarioDir dir(false);
  WriteScenarioData(dir.path);
  ScenarioScript script;
  // The quit is scheduled in the before hook because RunScenario resets the back end first, which
  // would discard anything set up earlier.
  script.before = [] { headless::QuitAt(1500); };
  const ScenarioRun run = RunScenario(script);
  EXPECT_EQ(run.exitCode, 0);
  // No error line may follow: quitting at 1500 virtual ms is a normal end, with exit code 0.
  EXPECT_EQ(headless::ConsoleOutput(), Calibrating);
  EXPECT_FALSE(GraphActive());
  EXPECT_FALSE(std::filesystem::exists("glyfall.cfg"));
}

}  // namespace
