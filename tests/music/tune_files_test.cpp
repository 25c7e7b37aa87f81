// RestoreTuneFiles: missing, edited and extended tune files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "input/delay_calibration.h"
#include "music/built_in_tunes.h"
#include "music/tune_buffer.h"
#include "music/tune_player.h"
#include "support/scenario.h"

namespace {

// Puts tune files in various states on disk, calls RestoreTuneFiles and compares the contents
// afterwards. A file stays as it is when it begins with the built-in lines, whatever lines follow
// them, and is otherwise replaced whole by the built-in text. Expected contents are built from
// BuiltInTunes, with a carriage return and line feed after each line.
std::string BuiltInText(const BuiltInTune& tune) {
  std::string text;
  for (const std::string_view line : tune.lines) text += std::string(line) + "\r\n";
  return text;
}

// Returns a reference into BuiltInTunes, not a copy, and throws on an unknown name so that a
// misspelt one fails the test.
const BuiltInTune& Tune(std::string_view name) {
  for (const BuiltInTune& tune : BuiltInTunes) {
    if (tune.fileName == name) return tune;
  }
  throw std::logic_error("no such tune");
}

class RestoreTuneFilesTest : public testing::Test {
 protected:
  ScenarioDir dir{false};
};

TEST_F(RestoreTuneFilesTest, CreatesEveryMissingFileWithItsBuiltInLines) {
  RestoreTuneFiles();
  for (const char* name : {"schmus.mus", "music1.mus", "music2.mus", "music3.mus"}) {
    EXPECT_EQ(ReadWholeFile(name), BuiltInText(Tune(name))) << name;
  }
}

// A full disk: files can be made but no byte written (a file size limit of
// 0 in a child process). A tune is then written whole or not at all.
TEST_F(RestoreTuneFilesTest, AFullDiskLeavesNoEmptyTuneBehind) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
    const rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    RestoreTuneFiles();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const char* name : {"schmus.mus", "music1.mus", "music2.mus", "music3.mus"}) {
    struct stat info {};
    EXPECT_NE(stat(name, &info), 0) << name << " was left with " << info.st_size << " bytes";
  }
  // With room again, the next start-up writes them.
  RestoreTuneFiles();
  EXPECT_EQ(ReadWholeFile("music1.mus"), BuiltInText(Tune("music1.mus")));
}

// A FIFO or a link in place of a tune is replaced by the game's own file;
// the link's target is never written.
TEST_F(RestoreTuneFilesTest, AFifoOrALinkInPlaceOfATuneIsReplaced) {
  ASSERT_EQ(mkfifo("music2.mus", 0644), 0);
  WriteWholeFile("outside.txt", "not a tune\n");
  ASSERT_EQ(symlink("outside.txt", "music3.mus"), 0);
  RestoreTuneFiles();
  EXPECT_EQ(ReadWholeFile("music2.mus"), BuiltInText(Tune("music2.mus")));
  EXPECT_EQ(ReadWholeFile("music3.mus"), BuiltInText(Tune("music3.mus")));
  EXPECT_EQ(ReadWholeFile("outside.txt"), "not a tune\n");
  struct stat info {};
  ASSERT_EQ(lstat("music3.mus", &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
}

TEST_F(RestoreTuneFilesTest, AnEditedLineRewritesTheFileWhole) {
  const BuiltInTune& tune = Tune("music2.mus");
  std::string text;
  for (size_t i = 0; i < tune.lines.size(); ++i) {
    // One changed line, the fifth, is enough to lose the appended line as well.
    text += (i == 4 ? std::string("CL4 DL4") : std::string(tune.lines[i])) + "\r\n";
  }
  text += "GL4 AL4\r\n";  // appended after the built-in lines
  WriteWholeFile("music2.mus", text);
  RestoreTuneFiles();
  EXPECT_EQ(ReadWholeFile("music2.mus"), BuiltInText(tune));
}

TEST_F(RestoreTuneFilesTest, LinesAddedAfterTheBuiltInOnesStayAndPlay) {
  const BuiltInTune& tune = Tune("music1.mus");
  const std::string text = BuiltInText(tune) + "CL4 DL4 EL4\r\n";
  WriteWholeFile("music1.mus", text);
  RestoreTuneFiles();
  EXPECT_EQ(ReadWholeFile("music1.mus"), text);
  LoopsPerSecond = 1000;
  LoadTune("music1.mus");
  // The 237 built-in notes come first, so the added C, D and E are slots 238 to 240, and E is
  // pitch 29.
  EXPECT_EQ(TuneNoteCount(), 237 + 3);
  EXPECT_EQ(TuneSlot(240).pitch, 29);
}

TEST_F(RestoreTuneFilesTest, ATempoLineWithATrailingBlankIsRewritten) {
  const BuiltInTune& tune = Tune("schmus.mus");
  std::string text = BuiltInText(tune);
  // The digits stay the same, but the parser takes no number with a blank after it, so this tune
  // would play at the tempo of the one before.
  text.replace(0, 3, "120 ");
  WriteWholeFile("schmus.mus", text);
  RestoreTuneFiles();
  EXPECT_EQ(ReadWholeFile("schmus.mus"), BuiltInText(tune));
}

TEST_F(RestoreTuneFilesTest, AShortFileOrAnExtraBlankIsRewritten) {
  const std::string music3 = BuiltInText(Tune("music3.mus"));
  WriteWholeFile("music3.mus", music3.substr(0, music3.size() / 2));
  const BuiltInTune& music1 = Tune("music1.mus");
  std::string withBlank;
  for (size_t i = 0; i < music1.lines.size(); ++i) {
    // A blank at the end of a note line would not change the notes, yet it still counts as a
    // difference.
    withBlank += std::string(music1.lines[i]) + (i == 1 ? " \r\n" : "\r\n");
  }
  WriteWholeFile("music1.mus", withBlank);
  RestoreTuneFiles();
  EXPECT_EQ(ReadWholeFile("music3.mus"), music3);
  EXPECT_EQ(ReadWholeFile("music1.mus"), BuiltInText(music1));
}

TEST_F(RestoreTuneFilesTest, IntactFilesAreLeftAsTheyAre) {
  RestoreTuneFiles();
  // Unix line ends read the same lines, so the file counts as intact.
  std::string lf;
  for (const std::string_view line : Tune("music2.mus").lines) lf += std::string(line) + "\n";
  WriteWholeFile("music2.mus", lf);
  RestoreTuneFiles();
  // A rewrite would have brought back the carriage returns, so equal contents show that the file
  // was left alone.
  EXPECT_EQ(ReadWholeFile("music2.mus"), lf);
  EXPECT_EQ(ReadWholeFile("music3.mus"), BuiltInText(Tune("music3.mus")));
}

}  // namespace
