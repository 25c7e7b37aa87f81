// The record's lines: every kind written and read back, the lines the
// reader must refuse, and the alignment that blames a wrong code on a glyph.
#include "record/record_format.h"

#include <gtest/gtest.h>

#include <string>

#include "record/practice_stats.h"
#include "record/record_file.h"
#include "record/record_reader.h"

namespace {

// Events are compared through their text: written, parsed and written again. The two literal lines
// at the end pin the format itself, which a round trip alone would not.
TEST(RecordFormat, EveryKindReadsBackAsWritten) {
  std::vector<RecordEvent> events(8);
  events[0].kind = EventKind::Begin;
  events[0].when = "2026-12-31T23:59:59";
  events[0].level = 3;
  events[0].speed = 2;
  events[0].glyphRange = 5400;
  events[0].gameMode = 4;
  events[0].definedSpeed = 120;
  const EventKind blockKinds[] = {EventKind::Reveal, EventKind::Clear, EventKind::Land,
                                  EventKind::Hint, EventKind::Falling};
  // Fills slots 1 to 5, leaving 0 for Begin, 6 for Wrong and 7 for End. Even i gives pictures 25,
  // 27 and 29, odd i the plain glyphs 26 and 28; 25 is the lowest picture number, as p24 is
  // refused below.
  for (int i = 0; i < 5; ++i) {
    RecordEvent& e = events[static_cast<size_t>(i + 1)];
    e.kind = blockKinds[i];
    e.timeMs = 1000 * i;
    e.glyph = {static_cast<int16_t>(25 + i), i % 2 == 0};
    e.code = "abcde";
  }
  // Slot 2 is the Clear, from blockKinds[1]; its three extra fields appear in the literal line
  // below.
  events[2].clearMs = 1234;
  events[2].keys = 7;
  events[2].hadLanded = true;
  events[6].kind = EventKind::Wrong;
  events[6].timeMs = 99;
  events[6].code = "xy";
  events[6].candidates = {{{5400, false}, "xz"}, {{105, true}, "y"}, {{0, false}, "?"}};
  events[7].kind = EventKind::End;
  events[7].how = GameEnd::WindowClosed;
  // A score may be negative and must keep its sign, unlike a time.
  events[7].score = -5;
  events[7].clears = 12;
  events[7].timeMs = 61000;
  for (const RecordEvent& e : events) {
    const std::string line = FormatEvent(e);
    ASSERT_EQ(line.back(), '\n');
    // The parser takes a line without its newline, so the one FormatEvent adds is cut off first.
    const auto back = ParseEventLine(line.substr(0, line.size() - 1));
    ASSERT_TRUE(back.has_value()) << line;
    EXPECT_EQ(FormatEvent(*back), line);
  }
  EXPECT_EQ(FormatEvent(events[2]), "clear t=1000 g=26 code=abcde ms=1234 keys=7 landed=1\n");
  EXPECT_EQ(FormatEvent(events[6]), "wrong t=99 typed=xy near=5400:xz,p105:y,0:?\n");
}

TEST(RecordFormat, LinesThatAreNoEventAreRefused) {
  // Many of these spoil a single detail of a line that would otherwise parse, so a refusal points
  // at one rule. The time in the last one is too large for 64 bits and must be refused, not
  // wrapped or clamped.
  const char* bad[] = {
      "",
      "reveal",
      "reveal t=1 g=2",                     // no code
      "reveal t=-1 g=2 code=ab",            // time before the game
      "reveal t=1 g=p24 code=a",            // no such picture
      "reveal t=1 g=2 code=abcdef",         // longer than a code
      "reveal t=1 g=2 code=AB",             // not the game's letters
      "reveal  t=1 g=2 code=ab",            // two spaces
      "reveal t=1 g=2 code=ab ",            // a trailing space
      "clear t=1 g=2 code=ab ms=1 keys=2",  // no landed
      "clear t=1 g=2 code=ab ms=1 keys=2 landed=2",
      "wrong t=1 typed= near=",         // nothing typed
      "wrong t=1 typed=ab near=1:ab,",  // a trailing comma
      "wrong t=1 typed=ab near=ab",     // a candidate without its glyph
      "begin when= level=1 speed=1 range=1 mode=1 defined=off",
      "begin when=x level=4 speed=1 range=1 mode=1 defined=off",
      "end how=lost score=0 clears=0 play=0",
      "end how=exit score=0 clears=0",
      "bonus t=1 g=2 code=ab",
      "reveal t=99999999999999999999 g=2 code=ab",
  };
  for (const char* line : bad) EXPECT_FALSE(ParseEventLine(line).has_value()) << line;
  EXPECT_TRUE(ParseEventLine("reveal t=1 g=2 code=ab extra=kept").has_value())
      << "a field this version does not know is passed over";
}

TEST(RecordReader, HeadersTornLinesAndEventsOutsideAGame) {
  EXPECT_EQ(ReadRecordText("").header, RecordHeader::Missing);
  EXPECT_EQ(ReadRecordText("glyfall-record version=1").header, RecordHeader::Foreign)
      << "a header without its newline";
  EXPECT_EQ(ReadRecordText("glyfall-record version=3\n").header, RecordHeader::Newer);
  // The header ends in "\r\n" and the other lines in "\n"; both are accepted.
  const RecordContents contents = ReadRecordText(
      "glyfall-record version=1\r\n"
      "reveal t=1 g=2 code=ab\n"  // before any game
      "begin when=a level=1 speed=1 range=1690 mode=1 defined=off\n"
      "reveal t=5 g=2 code=ab\n"
      "clear t=9 g=2 code=ab ms=4 keys=2 landed=0\n"
      "\n"
      "begin when=b level=2 speed=1 range=2000 mode=1 defined=off\n"
      "end how=new score=0 clears=0 play=3\n"
      "land t=1 g=2 code=ab\n"  // after the end
      "reveal t=7 g=2 co");     // torn
  EXPECT_EQ(contents.header, RecordHeader::Ours);
  // Three lines count as skipped: the reveal before any game, the land after the end and the torn
  // last line. The blank line is not counted.
  EXPECT_EQ(contents.skippedLines, 3);
  ASSERT_EQ(contents.games.size(), 2u);
  // The second begin closes the first game, and the reader fills in its end from the events: time
  // 9 from the clear at t=9, and one clear counted.
  EXPECT_FALSE(contents.games[0].ended) << "a killed game has no end line";
  EXPECT_EQ(contents.games[0].end.timeMs, 9) << "it ends at its last event";
  EXPECT_EQ(contents.games[0].end.clears, 1);
  EXPECT_EQ(contents.games[1].end.how, GameEnd::NewGame);
}

TEST(RecordFile, DroppingTheOldestGamesKeepsTheHeaderAndWholeGames) {
  const std::string header = RecordHeaderLine();
  const std::string g1 =
      "begin when=1 level=1 speed=1 range=1 mode=1 defined=off\nreveal t=1 g=1 code=a\n";
  const std::string g2 = "begin when=2 level=1 speed=1 range=1 mode=1 defined=off\n";
  const std::string g3 =
      "begin when=3 level=1 speed=1 range=1 mode=1 defined=off\nend how=exit score=0 clears=0 "
      "play=1\n";
  const std::string record = header + "junk before\n" + g1 + g2 + g3;
  // The whole record would fit, yet the junk goes: only text from a begin line onwards is kept.
  EXPECT_EQ(DropOldestGames(record, record.size()), header + g1 + g2 + g3);
  // The limit is inclusive and counts the header. With exactly enough room g2 stays; one byte
  // less, in the next check, drops all of g2 rather than part of it.
  EXPECT_EQ(DropOldestGames(record, header.size() + g2.size() + g3.size()), header + g2 + g3);
  EXPECT_EQ(DropOldestGames(record, header.size() + g2.size() + g3.size() - 1), header + g3);
  EXPECT_EQ(DropOldestGames(record, header.size() + 3), header) << "not even the newest fits";
  EXPECT_EQ(DropOldestGames(header, 1000), header);
}

TEST(PracticeStats, AWrongCodeIsBlamedOnTheNearestCandidate) {
  struct Case {
    const char* typed;
    std::vector<std::string> codes;
    // An index into codes, or -1 when no candidate is close enough to blame.
    int meant;
    std::string missed;  // letters of the meant code got wrong
  };
  // In the first case "abd" differs from "abc" by one letter and shares none with "xyz", so index
  // 1 is meant and c was missed. A swap counts as one slip when choosing the candidate, yet both
  // of its letters are reported as missed.
  const Case cases[] = {
      {"abd", {"xyz", "abc"}, 1, "c"},
      {"ab", {"abc"}, 0, "c"},
      {"abcc", {"abc"}, 0, ""},       // an extra letter: nothing in the code was missed
      {"bc", {"abc", "bd"}, 0, "a"},  // one apart from both: the leftmost
      {"xyz", {"abc"}, -1, ""},       // nothing alike
      {"a", {"", "b", "m"}, -1, ""},  // an empty code is passed over; a is near neither
      {"ab", {}, -1, ""},
      {"ba", {"xy", "ab"}, 1, "ab"},  // two letters swapped are one slip
      {"v", {"m", "b"}, 1, "b"},      // one letter: the neighbouring key
      {"q", {"b"}, 0, "b"},           // the only one-letter code
      {"q", {"b", "m"}, -1, ""},      // neither is near q
      {"ax", {"b"}, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::vector<Candidate> candidates;
    // Every candidate gets the same glyph, so only the codes and their order can decide.
    for (const std::string& code : c.codes) candidates.push_back({{1, false}, code});
    const int meant = MeantCandidate(c.typed, candidates);
    EXPECT_EQ(meant, c.meant);
    // An index of -1 must not reach the cast below, where it would become a huge subscript.
    if (meant >= 0) {
      const std::vector<char> missed = MissedLetters(c.typed, c.codes[static_cast<size_t>(meant)]);
      EXPECT_EQ(std::string(missed.begin(), missed.end()), c.missed);
    }
  }
}

}  // namespace
