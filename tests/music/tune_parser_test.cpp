// The tune notation: tempo lines and note lines, including what the game
// does with notation outside the usual forms.
#include "music/tune_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct TempoCase {
  const char* line;
  int loopsPerSecond;
  int16_t expected;  // from a previous value of 20
};

class TempoLine : public testing::TestWithParam<TempoCase> {};

TEST_P(TempoLine, SetsTicksPerQuarter) {
  const TempoCase& c = GetParam();
  EXPECT_EQ(TempoTicksPerQuarter(c.line, c.loopsPerSecond, 20), c.expected) << '"' << c.line << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Tempos, TempoLine,
    testing::Values(TempoCase{"120", 1000, 8}, TempoCase{"62", 1000, 16}, TempoCase{"65", 1000, 16},
                    TempoCase{"120", 900, 8}, TempoCase{"65", 900, 12}, TempoCase{"  120", 1000, 8},
                    // Not a positive number: the tempo of the tune before stays.
                    TempoCase{"0", 1000, 20}, TempoCase{"-65", 1000, 20},
                    TempoCase{"fast", 1000, 20}, TempoCase{"120 ", 1000, 20},
                    TempoCase{"", 1000, 20}, TempoCase{"99999", 1000, 20},
                    // f comes out 0 on a machine that counts more than 1000 steps.
                    TempoCase{"1", 2000, 20},
                    // Very fast: under four ticks a quarter rounds down to 0.
                    TempoCase{"400", 1000, 0}));

struct NoteCase {
  const char* line;
  std::vector<std::pair<int, int>> notes;  // pitch, ticks at 8 ticks a quarter
};

class NoteLine : public testing::TestWithParam<NoteCase> {};

TEST_P(NoteLine, GivesNotes) {
  const NoteCase& c = GetParam();
  std::vector<TuneNote> notes;
  int count = 0;
  ParseNoteLine(c.line, 8, notes, count);
  std::vector<std::pair<int, int>> got;
  for (const TuneNote& n : notes) got.emplace_back(n.pitch, n.ticks);
  EXPECT_EQ(got, c.notes) << '"' << c.line << '"';
  EXPECT_EQ(count, static_cast<int>(c.notes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, NoteLine,
    testing::Values(
        NoteCase{"GL4", {{32, 8}}}, NoteCase{"GL16", {{32, 2}}}, NoteCase{"C4L2", {{37, 16}}},
        NoteCase{"G1L8.", {{8, 6}}}, NoteCase{".AL8", {{34, 4}}}, NoteCase{"#FL4", {{31, 8}}},
        NoteCase{"PL4", {{0, 8}}}, NoteCase{"A2L16", {{22, 2}}}, NoteCase{"AL32", {{34, 1}}},
        NoteCase{"GL4 AL4 .AL8 GL16", {{32, 8}, {34, 8}, {34, 4}, {32, 2}}},
        NoteCase{"G1L8 .", {{8, 4}}}, NoteCase{"#CL4", {{26, 8}}}, NoteCase{"#PL4", {{0, 8}}},
        NoteCase{"#EL4 #B3L4", {{30, 8}, {37, 8}}},  // E sharp is F, B sharp the next C
        NoteCase{"G L4", {{32, 8}}},                 // no digit right after G: octave 3
        NoteCase{"G5 L4", {{56, 8}}},
        // The character after L is always taken; "X" is no number: a quarter.
        NoteCase{"GLX AL8", {{32, 8}, {34, 4}}}, NoteCase{"GL5AL8", {{32, 6}, {34, 4}}},
        // L123 reads 12, and the 3 is then a separator.
        NoteCase{"GL123 AL4", {{32, 3}, {34, 8}}},
        NoteCase{"AL32.", {{34, 2}}},  // 1.5 ticks round away from zero
        NoteCase{"", {}}, NoteCase{"      ", {}}, NoteCase{"GL4     ", {{32, 8}}},
        NoteCase{"gl4 al4 AL4", {{34, 8}}},  // lower case is only a separator
        // A $ ends the line at a note boundary only.
        NoteCase{"GL4$AL4", {{32, 8}}}, NoteCase{"GL4 $ AL4", {{32, 8}, {34, 8}}},
        NoteCase{"$GL4", {}}, NoteCase{"GL4.$AL4", {{32, 12}}}));

INSTANTIATE_TEST_SUITE_P(
    OutsideTheUsualForms, NoteLine,
    testing::Values(
        // No L after the note, or nothing after its L: a quarter.
        NoteCase{"GL", {{32, 8}}}, NoteCase{"C D5 E", {{25, 8}, {51, 8}, {29, 8}}},
        // Any later L is the note's own L, so the note swallows what lies between.
        NoteCase{"C DL8", {{25, 4}}},
        // A sharp with no note letter after it is passed over.
        NoteCase{"# GL4", {{32, 8}}}, NoteCase{"##GL4", {{33, 8}}}, NoteCase{"GL4 #", {{32, 8}}},
        NoteCase{"#$GL4", {{32, 8}}},
        // Pitches off the table are rests.
        NoteCase{"C0L4", {{0, 8}}}, NoteCase{"B0L4", {{0, 8}}}, NoteCase{"C7L4", {{0, 8}}},
        NoteCase{"G9L4", {{0, 8}}}, NoteCase{"#B6L4", {{0, 8}}}, NoteCase{"B6L4", {{72, 8}}},
        // Lengths of 0 or below are quarters.
        NoteCase{"GL0", {{32, 8}}}, NoteCase{"GL-2", {{32, 8}}}, NoteCase{"GL-", {{32, 8}}},
        // A length too short to count still lasts a tick.
        NoteCase{"GL64", {{32, 1}}}, NoteCase{"GL65", {{32, 1}}}, NoteCase{"GL99", {{32, 1}}}));

TEST(NoteLine, OnlyTheFirst255CharactersCount) {
  // The 1 of L16 is character 256: the L has nothing after it, so a quarter.
  const std::string line = std::string(253, ' ') + "GL16";
  std::vector<TuneNote> notes;
  int count = 0;
  ParseNoteLine(line, 8, notes, count);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].ticks, 8);
  notes.clear();
  ParseNoteLine(line.substr(2), 8, notes, count);  // now 255 characters
  EXPECT_EQ(notes[0].ticks, 2);
}

TEST(NoteLine, UsesTheTicksPerQuarterGiven) {
  std::vector<TuneNote> notes;
  int count = 0;
  ParseNoteLine("GL4 GL8. GL16 GL2", 12, notes, count);  // tempo 65 at 900 steps a second
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0].ticks, 12);
  EXPECT_EQ(notes[1].ticks, 9);
  EXPECT_EQ(notes[2].ticks, 3);
  EXPECT_EQ(notes[3].ticks, 24);
}

TEST(ParseTune, CountsNotesAcrossLinesAndNeverReadsTheTempoLineForNotes) {
  const ParsedTune tune = ParseTune({"GL4", "GL4 AL4", "", "    ", "$CL4", "CL4"}, 1000, 8);
  ASSERT_EQ(tune.notes.size(), 3u);
  EXPECT_EQ(tune.notes[2].pitch, 25);
  EXPECT_EQ(tune.ticksPerQuarter, 8);
}

TEST(ParseTune, TempoAppliesToTheWholeTune) {
  for (const auto& [loops, quarter] : {std::pair{1000, 16}, std::pair{900, 12}}) {
    const ParsedTune tune = ParseTune({"65", "GL4 AL8"}, loops, 8);
    EXPECT_EQ(tune.ticksPerQuarter, quarter);
    ASSERT_EQ(tune.notes.size(), 2u);
    EXPECT_EQ(tune.notes[0].ticks, quarter);
    EXPECT_EQ(tune.notes[1].ticks, quarter / 2);
  }
  // No valid tempo: the tune before's ticks per quarter go on.
  EXPECT_EQ(ParseTune({"slow", "GL4"}, 1000, 16).notes[0].ticks, 16);
  EXPECT_EQ(ParseTune({}, 1000, 16).notes.size(), 0u);
}

TEST(ParseTune, KeepsTheFirst1024Notes) {
  std::vector<std::string_view> lines{"120"};
  const std::string notesLine = "CL4 DL4 EL4 FL4 GL4 AL4 BL4 PL4";  // 8 notes
  for (int k = 0; k < 130; ++k) lines.push_back(notesLine);         // 1040 notes
  const ParsedTune tune = ParseTune(lines, 1000, 8);
  ASSERT_EQ(tune.notes.size(), 1024u);
  EXPECT_EQ(tune.notes[1023].pitch, 0);  // the 1024th note is the 128th line's rest
  EXPECT_EQ(tune.notes[1022].pitch, 36);
}

TEST(NoteFrequencies, FollowTheScale) {
  EXPECT_EQ(NoteFrequencies[0], 0);
  EXPECT_EQ(NoteFrequencies[1], 66);
  EXPECT_EQ(NoteFrequencies[8], 98);
  EXPECT_EQ(NoteFrequencies[25], 262);
  EXPECT_EQ(NoteFrequencies[34], 441);
  EXPECT_EQ(NoteFrequencies[44], 786);
  EXPECT_EQ(NoteFrequencies[72], 3961);
  for (int k = 2; k <= HighestPitch; ++k) EXPECT_GT(NoteFrequencies[k], NoteFrequencies[k - 1]);
  // Equal temperament from A = 441 Hz, within a percent (a typo shows).
  for (int k = 1; k <= HighestPitch; ++k) {
    const double tempered = 441.0 * std::pow(2.0, (k - 34) / 12.0);
    EXPECT_NEAR(NoteFrequencies[k] / tempered, 1.0, 0.01) << k;
  }
  const int16_t expected[7] = {10, 12, 1, 3, 5, 6, 8};  // A..G
  for (int k = 0; k < 7; ++k) EXPECT_EQ(NoteLetterOffsets[k], expected[k]);
}

TEST(ReadWholeNumber, AcceptsWhatTheRunTimeLibraryAccepts) {
  EXPECT_EQ(ReadWholeNumber("120"), 120);
  EXPECT_EQ(ReadWholeNumber("  7"), 7);
  EXPECT_EQ(ReadWholeNumber("+5"), 5);
  EXPECT_EQ(ReadWholeNumber("-32768"), -32768);
  EXPECT_EQ(ReadWholeNumber("32768"), std::nullopt);
  EXPECT_EQ(ReadWholeNumber("12 "), std::nullopt);
  EXPECT_EQ(ReadWholeNumber("1x"), std::nullopt);
  EXPECT_EQ(ReadWholeNumber(""), std::nullopt);
  EXPECT_EQ(ReadWholeNumber("-"), std::nullopt);
}

}  // namespace
