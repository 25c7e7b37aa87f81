// RestoreTuneFiles: missing, edited and extended tune files.
#include <gtest/gtest.h>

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
