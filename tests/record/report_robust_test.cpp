// The report reads anything a player's file may hold: every record of the
// fuzz corpus, short and huge dates, bytes that are no text, a long header,
// play times past any game and two games' lines mixed in one record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "record/practice_stats.h"
#include "record/record_reader.h"
#include "record_test_support.h"
#include "report_data.h"
#include "report_page.h"

namespace {

const std::string Begin =
    "begin when=2026-05-01T09:00:00 level=2 speed=1 range=2000 mode=1 defined=off\n";

// A page a browser shows as written: printable ASCII, only its own scripts.
void ExpectSafePage(const std::string& page) {
  // A byte above 0x7f fails whether char is signed or not: it is either below the space or past
  // the tilde. ASSERT_TRUE leaves only this helper, so the caller goes on to its next check.
  for (char ch : page) {
    ASSERT_TRUE(ch == '\n' || (ch >= ' ' && ch <= '~')) << "byte " << int(ch);
  }
  size_t scripts = 0;
  // Matches without the closing bracket, so a tag with attributes counts too; a script carried in
  // from a record's text would make three.
  for (size_t at = page.find("<script"); at != std::string::npos; at = page.find("<script", at + 1))
    ++scripts;
  EXPECT_EQ(scripts, 2u);
}

TEST(ReportRobustness, EveryRecordOfTheCorpusGivesAPage) {
  int records = 0;
  for (const auto& entry : std::filesystem::directory_iterator(GLYFALL_RECORD_CORPUS)) {
    SCOPED_TRACE(entry.path().string());
    const std::string page = ReportPage(BuildReport(ReadRecordText(ReadWholeFile(entry.path()))));
    ExpectSafePage(page);
    ++records;
  }
  // Keeps the test from passing on an empty folder, where the loop would check nothing.
  EXPECT_GE(records, 8);
}

TEST(ReportRobustness, CraftedRecordsAreBoundedAndSaySoWhatTheySkip) {
  struct Case {
    const char* name;
    std::string record;
    int games, skipped;
    size_t pageBytesAtMost;
  };
  // Forty dates of 1,048,576 nines each make a record of over 40 MB, while its page may take
  // 200000 bytes, so the page cannot carry even one date whole.
  std::string hugeDates = RecordHeaderLine();
  for (int i = 0; i < 40; ++i) {
    hugeDates += "begin when=" + std::string(1 << 20, '9') +
                 " level=1 speed=1 range=1690 mode=1 defined=off\nend how=exit score=0 clears=0 "
                 "play=1000\n";
  }
  // The order matters: the checks after the loop pick the first and the last case by index.
  const Case cases[] = {
      {"a date shorter than a day",
       RecordHeaderLine() + "begin when=a level=1 speed=1 range=1690 mode=1 defined=off\n", 1, 0,
       100000},
      {"forty dates of a megabyte", hugeDates, 40, 0, 200000},
      {"bytes that are no text in the date",
       RecordHeaderLine() + "begin when=\x01\xff\xfe<b>\x7f level=1 speed=1 range=1690 mode=1 "
                            "defined=off\n",
       1, 0, 100000},
      {"play longer than any game",
       RecordHeaderLine() + Begin + "end how=exit score=0 clears=0 play=9223372036854775807\n" +
           Begin + "end how=exit score=0 clears=0 play=2592000000\n" + Begin +
           "end how=exit score=0 clears=0 play=2592000000\n",
       3, 1, 100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportData data = BuildReport(ReadRecordText(c.record));
    EXPECT_EQ(data.games, c.games);
    EXPECT_EQ(data.skippedLines, c.skipped);
    EXPECT_GE(data.playMs, 0);
    const std::string page = ReportPage(data);
    ExpectSafePage(page);
    EXPECT_LE(page.size(), c.pageBytesAtMost);
  }
  // The end line with the largest 64-bit play time is the one skipped: its game still counts but
  // adds no time, so it cannot overflow the total. The other two add 2592000000 ms, or 30 days,
  // each.
  EXPECT_EQ(BuildReport(ReadRecordText(cases[3].record)).playMs, 2 * 2592000000LL);
  EXPECT_NE(ReportPage(BuildReport(ReadRecordText(cases[0].record))).find("date unknown"),
            std::string::npos);
}

TEST(ReportRobustness, TheHeaderIsReadWithinItsLimitAsTheGameReadsIt) {
  // A good version followed by 300 spaces: only the length of the line makes it foreign, for both
  // readers.
  const std::string longHeader = "glyfall-record version=1" + std::string(300, ' ') + "\n" + Begin;
  EXPECT_FALSE(RecordVersionOf(longHeader));
  EXPECT_EQ(ReadRecordText(longHeader).header, RecordHeader::Foreign);
  EXPECT_EQ(RecordVersionOf(RecordHeaderLine()), RecordFormatVersion);
  // Version 1 is spelled out because RecordHeaderLine() would follow RecordFormatVersion when that
  // is raised.
  const RecordContents old = ReadRecordText("glyfall-record version=1\n" + Begin);
  EXPECT_EQ(old.header, RecordHeader::Ours) << "older records still read";
  EXPECT_EQ(old.games.size(), 1u);
}

// Two games wrote to one record at once: play time goes back within what
// reads as one game, which is then left out whole and counted.
TEST(ReportRobustness, TwoGamesLinesAreNeverMergedIntoOne) {
  const std::string record = RecordHeaderLine() + Begin + Begin +
                             "reveal t=10 g=7 code=ab\n"
                             "reveal t=5 g=8 code=cd\n"
                             "clear t=20 g=7 code=ab ms=10 keys=2 landed=0\n"
                             "end how=exit score=5 clears=1 play=30\n"
                             "end how=exit score=0 clears=0 play=25\n" +
                             Begin +
                             "reveal t=1 g=9 code=ef\nend how=exit score=0 clears=0 play=9\n";
  const RecordContents contents = ReadRecordText(record);
  EXPECT_EQ(contents.mixedGames, 1);
  // The second begin, both reveals, the clear and the first end. Time falls from 10 to 5 between
  // the reveals, which marks the game as mixed.
  EXPECT_EQ(contents.mixedLines, 5);
  EXPECT_EQ(contents.skippedLines, 1) << "the second end, outside any game";
  ASSERT_EQ(contents.games.size(), 2u);
  // The first begin, cut short by the second one, stays as a game without events; the game after
  // the mix reads as usual.
  EXPECT_TRUE(contents.games[0].events.empty());
  EXPECT_EQ(contents.games[1].events.size(), 1u);
  const std::string page = ReportPage(BuildReport(contents));
  EXPECT_NE(page.find("data-mixed=\"1\""), std::string::npos);
}

}  // namespace
