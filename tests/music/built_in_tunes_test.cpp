// The built-in tunes keep every figure the game's tune files have always
// had: line counts and widths, notes and ticks, range, lengths and layout.
#include "music/built_in_tunes.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "music/tune_parser.h"

namespace {

// Holds the built-in tunes to fixed figures, so that a slip in their text fails a test. Row k of
// the table is compared with BuiltInTunes[k], which makes the order of both matter. The lines are
// checked first as text, then parsed, and notes and ticks are totalled per tune. Pitch extremes
// and the count of dotted lengths run on across the four tunes and are checked after the loop.
struct TuneFigures {
  const char* fileName;
  size_t lines, width;
  const char* line1;
  const char* line2;
  int notes, ticks;
  bool rotation;
};

constexpr TuneFigures Figures[4] = {
    {"schmus.mus", 8, 50, "120", "GL4 AL4 .AL8 GL16 FL4 GL4 AL4 .AL8 GL16 FL4", 61, 442, false},
    {"music1.mus", 24, 70, "62", "EL8 EL8 GL8 E4L16 D4L16", 237, 1284, true},
    {"music2.mus", 28, 70, "65", "AL8 GL16 AL16 GL16 EL16 DL16 CL16 DL16 EL16", 308, 1436, true},
    {"music3.mus", 26, 70, "65", "AL32 GL32 EL32 GL32 G2L8 G1L8 G2L8 AL32 GL32 EL32 GL32", 205, 952,
     true},
};

TEST(BuiltInTunes, KeepTheirFigures) {
  int lowest = 99, highest = 0;
  int dotsAfterLengths = 0;
  // A note as the built-in tunes write them: octaves 1-4, the five lengths.
  const std::regex noteForm(R"(\.?[A-GP][1-4]?L(2|4|8|16|32)(\.?))");
  for (int k = 0; k < 4; ++k) {
    const TuneFigures& want = Figures[k];
    const BuiltInTune& tune = BuiltInTunes[k];
    SCOPED_TRACE(want.fileName);
    EXPECT_EQ(tune.fileName, want.fileName);
    EXPECT_EQ(tune.width, want.width);
    ASSERT_EQ(tune.lines.size(), want.lines);
    EXPECT_EQ(tune.lines[0], want.line1);
    EXPECT_EQ(tune.lines[1], want.line2);
    for (size_t i = 1; i < tune.lines.size(); ++i) {
      const std::string line(tune.lines[i]);
      EXPECT_LE(line.size(), want.width) << line;
      EXPECT_FALSE(line.empty());
      EXPECT_EQ(line.find("  "), std::string::npos) << line;
      EXPECT_NE(line.front(), ' ');
      EXPECT_NE(line.back(), ' ') << line;
      EXPECT_EQ(line.find('#'), std::string::npos) << line;
      size_t start = 0;
      // For "GL4 AL4" the words span 0 to 3 and 4 to 7, then start is 8, past the size of 7, and
      // the loop ends. Clamping npos to the size lets the last word through.
      while (start <= line.size()) {
        const size_t end = std::min(line.find(' ', start), line.size());
        const std::string word = line.substr(start, end - start);
        std::smatch match;
        EXPECT_TRUE(std::regex_match(word, match, noteForm)) << word;
        // A failed match leaves no groups, so the size is checked before group 2, the dot after
        // the length, is read.
        if (match.size() > 2 && match[2].length() > 0) {
          ++dotsAfterLengths;
          EXPECT_EQ(word, "G1L8.");
          EXPECT_EQ(want.fileName, std::string("music3.mus"));
        }
        start = end + 1;
      }
    }
    // At 16 ticks a quarter these two rests are 32 + 8 = 40 ticks of silence at the end of the
    // tune.
    if (want.rotation) {
      const std::string last(tune.lines.back());
      EXPECT_TRUE(last.ends_with(" PL2 PL8")) << last;
    }

    const std::vector<std::string_view> lines(tune.lines.begin(), tune.lines.end());
    const ParsedTune parsed = ParseTune(lines, 1000, 8);
    EXPECT_EQ(static_cast<int>(parsed.notes.size()), want.notes);
    int ticks = 0;
    for (const TuneNote& note : parsed.notes) {
      ticks += note.ticks;
      if (note.pitch == 0) continue;
      lowest = std::min<int>(lowest, note.pitch);
      highest = std::max<int>(highest, note.pitch);
    }
    EXPECT_EQ(ticks, want.ticks);
  }
  // Pitch is the letter's offset plus 12 for each octave above the first: G1 is 8 and G4 is 8 + 36
  // = 44.
  EXPECT_EQ(lowest, 8);
  EXPECT_EQ(highest, 44);
  EXPECT_EQ(dotsAfterLengths, 1);
}

}  // namespace
