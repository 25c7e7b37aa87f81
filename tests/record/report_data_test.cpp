// The report's numbers over small records: each chart's points, the
// costliest glyphs with what was typed instead, the keyboard of missed
// letters, the totals, and the empty, damaged and newer records.
#include "report_data.h"

#include <gtest/gtest.h>

#include <string>

#include "record/record_reader.h"
#include "report_charts.h"
#include "report_page.h"

namespace {

// Three games on two days. Glyph 7 (abc) is typed wrongly twice and cleared
// slowly once, 8 (de) lands, 9 (fg) is cleared fast three times in a row,
// and BEGINNER's picture p30 lands in a game too short to measure speed.
const std::string Fixture =
    "glyfall-record version=1\n"
    "begin when=2026-03-01T10:00:00 level=2 speed=1 range=2000 mode=1 defined=off\n"
    "reveal t=0 g=7 code=abc\n"
    "reveal t=100 g=8 code=de\n"
    "wrong t=2000 typed=abd near=7:abc,8:de\n"
    "clear t=3000 g=7 code=abc ms=3000 keys=6 landed=0\n"
    "land t=12000 g=8 code=de\n"
    "reveal t=12000 g=9 code=fg\n"
    "clear t=13000 g=9 code=fg ms=1000 keys=2 landed=0\n"
    "end how=gameover score=10 clears=2 play=30000\n"
    "begin when=2026-03-02T10:00:00 level=2 speed=2 range=2000 mode=1 defined=off\n"
    "reveal t=0 g=9 code=fg\n"
    "clear t=900 g=9 code=fg ms=900 keys=2 landed=0\n"
    "reveal t=1000 g=9 code=fg\n"
    "clear t=1900 g=9 code=fg ms=900 keys=2 landed=0\n"
    "reveal t=2000 g=7 code=abc\n"
    "wrong t=4000 typed=xbc near=7:abc\n"
    "clear t=7000 g=7 code=abc ms=5000 keys=6 landed=0\n"
    "reveal t=8000 g=9 code=fg\n"
    "falling t=9000 g=9 code=fg\n"
    "end how=exit score=30 clears=3 play=60000\n"
    "begin when=2026-03-02T11:00:00 level=1 speed=1 range=1690 mode=1 defined=off\n"
    "reveal t=0 g=p30 code=b\n"
    "land t=4000 g=p30 code=b\n"
    "end how=closed score=0 clears=0 play=5000\n";

// The fixture with three bad lines: two whole ones inside the second game and one without a line
// end after the last game. Everything else is untouched, so its numbers can be held against the
// whole fixture's.
std::string Damaged() {
  std::string text = Fixture;
  // The first match is the second game's reveal at 1000; the earlier reveals at t=100 and t=12000
  // do not contain this text. The bad lines thus fall between two clears of glyph 9, inside the
  // run that makes it mastered.
  text.insert(text.find("reveal t=1000"), "clear t=zz g=9\n\x01\x02garbage\n");
  return text + "reveal t=1 g=4 co";  // torn by a power cut
}

TEST(ReportData, TheFixturesChartsGlyphsKeysAndTotals) {
  const ReportData data = BuildReport(ReadRecordText(Fixture));
  EXPECT_EQ(data.header, RecordHeader::Ours);
  EXPECT_EQ(data.skippedLines, 0);
  EXPECT_EQ(data.games, 3);
  EXPECT_EQ(data.playMs, 95000);
  EXPECT_EQ(data.glyphsMet, 4);
  // Glyph 9: its fast clears run across games, one in the first and two in the second, so a count
  // restarted at each begin would stop at two. Its last block, still falling at the exit, does not
  // undo it.
  EXPECT_EQ(data.glyphsMastered, 1);
  ASSERT_EQ(data.days.size(), 2u);
  EXPECT_EQ(data.days[0].game, 0);
  // A day names its first game by place in the record, from 0: the second day holds games 1 and 2
  // and gives 1.
  EXPECT_EQ(data.days[1].game, 1);
  EXPECT_EQ(data.days[1].day, "2026-03-02");

  ASSERT_EQ(data.progress.size(), 3u) << "each level and SPEED on its own";
  // Sorted by level and then speed, not by time: the BEGINNER game is the last in the record and
  // comes first here.
  const SpeedProgress& beginner = data.progress[0];
  EXPECT_EQ(beginner.level, 1);
  EXPECT_TRUE(beginner.timePerCode.empty()) << "5 s of play say nothing about speed";
  ASSERT_EQ(beginner.accuracy.size(), 1u);
  // One landing and no clear give 0 of 1, which is a real point and not a missing one.
  EXPECT_DOUBLE_EQ(beginner.accuracy[0].value, 0.0);
  EXPECT_EQ(beginner.accuracy[0].game, 2);

  const SpeedProgress& slow = data.progress[1];
  const SpeedProgress& medium = data.progress[2];
  EXPECT_EQ(slow.level, 2);
  EXPECT_EQ(slow.speed, 1);
  EXPECT_EQ(medium.speed, 2);
  ASSERT_EQ(slow.timePerCode.size(), 1u);
  EXPECT_DOUBLE_EQ(slow.timePerCode[0].value, 2.0);  // the median of 3 s and 1 s
  ASSERT_EQ(medium.timePerCode.size(), 1u);
  // A median keeps the single 5 s clear from pulling the point up; the mean would be about 2.27.
  EXPECT_DOUBLE_EQ(medium.timePerCode[0].value, 0.9);  // of 0.9, 0.9 and 5 s
  EXPECT_FALSE(medium.bestSeconds) << "three clears are too few for a best";
  ASSERT_EQ(slow.accuracy.size(), 1u);
  EXPECT_DOUBLE_EQ(slow.accuracy[0].value, 0.5);     // 2 of 2 + 1 wrong + 1 landed
  // The block still falling at the exit is left out of the sum; counted as a miss it would make
  // this 3 of 5.
  EXPECT_DOUBLE_EQ(medium.accuracy[0].value, 0.75);  // 3 of 3 + 1 wrong
  EXPECT_EQ(medium.accuracy[0].when, "2026-03-02T10:00:00");

  ASSERT_EQ(data.history.size(), 3u);
  EXPECT_EQ(data.history[0].how, GameEnd::WindowClosed) << "newest first";
  EXPECT_EQ(data.history[2].when, "2026-03-01T10:00:00");
  EXPECT_EQ(data.history[2].playMs, 30000);
  EXPECT_DOUBLE_EQ(data.history[2].secondsPerCode.value_or(0), 2.0);

  ASSERT_EQ(data.weakGlyphs.size(), 3u) << "9 cost nothing";
  const WeakGlyph& worst = data.weakGlyphs[0];
  EXPECT_EQ(worst.glyph, (GlyphId{7, false}));
  EXPECT_EQ(worst.code, "abc");
  // Written with the names of the weights, so the sum follows when they change. The typed abd had
  // glyph 8 near it too, but only 7 is charged.
  EXPECT_EQ(worst.cost, 2 * WrongCost + SlowCost);
  EXPECT_EQ(worst.wrongs, 2);
  EXPECT_EQ(worst.slow, 1);
  EXPECT_EQ(worst.met, 2);
  EXPECT_EQ(worst.medianClearMs, 4000);     // 3 s and 5 s
  EXPECT_DOUBLE_EQ(worst.MissRate(), 1.0);  // two wrong codes in two times met
  const std::vector<std::pair<std::string, int>> instead = {{"abd", 1}, {"xbc", 1}};
  EXPECT_EQ(worst.typedInstead, instead);
  // 8 and p30 landed once each and tie on cost, so the glyph's identity settles the order.
  EXPECT_EQ(data.weakGlyphs[1].glyph, (GlyphId{8, false})) << "a landing, the lower glyph first";
  EXPECT_EQ(data.weakGlyphs[2].glyph, (GlyphId{30, true}));
  EXPECT_EQ(data.weakGlyphs[2].landed, 1);

  // The braces zero the array, and comparing it whole also proves that d and e of the nearby code
  // de took no blame.
  std::array<int, 26> keys{};
  keys['c' - 'a'] = 1;  // abd for abc
  keys['a' - 'a'] = 1;  // xbc for abc
  EXPECT_EQ(data.keyMisses, keys);
  EXPECT_EQ(data.keyMet['a' - 'a'], 2);
  // fg is revealed four times, once in the first game and three times in the second; the block
  // that was never cleared counts as met too.
  EXPECT_EQ(data.keyMet['f' - 'a'], 4);
}

TEST(ReportData, ADamagedRecordSaysHowManyLinesWentAndShowsTheRest) {
  const ReportData whole = BuildReport(ReadRecordText(Fixture));
  const ReportData damaged = BuildReport(ReadRecordText(Damaged()));
  EXPECT_EQ(damaged.skippedLines, 3);
  EXPECT_EQ(damaged.games, whole.games);
  EXPECT_EQ(damaged.glyphsMastered, whole.glyphsMastered);
  EXPECT_EQ(damaged.keyMisses, whole.keyMisses);
  const std::string page = ReportPage(damaged);
  EXPECT_NE(page.find("data-skipped=\"3\""), std::string::npos);
  EXPECT_NE(page.find("3 damaged lines were skipped"), std::string::npos);
}

TEST(ReportPage, EveryChartIsOnThePageWithItsPoints) {
  const std::string page = ReportPage(BuildReport(ReadRecordText(Fixture)));
  // The names read kind, level, speed. BEGINNER's time chart is on the page with 0 points, and the
  // keyboard has one point for each of the 26 letters, missed or not.
  for (const char* chart : {"data-chart=\"time-1-1\" data-points=\"0\"",
                            "data-chart=\"accuracy-1-1\" data-points=\"1\"",
                            "data-chart=\"time-2-1\" data-points=\"1\"",
                            "data-chart=\"accuracy-2-2\" data-points=\"1\"",
                            "data-chart=\"keys\" data-points=\"26\""}) {
    EXPECT_NE(page.find(chart), std::string::npos) << chart;
  }
  EXPECT_NE(page.find("data-letter=\"c\" data-misses=\"1\""), std::string::npos);
  EXPECT_NE(page.find("data-letter=\"z\" data-misses=\"0\""), std::string::npos);
  EXPECT_NE(page.find("<tr data-code=\"abc\" data-glyph=\"7\">"), std::string::npos);
  // Self-contained: nothing is fetched.
  for (const char* outside : {"http:", "https:", "src=", "href=", "@import", "url("}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
}

// The average is drawn over the dots, so many games cannot hide it; each
// chart has its figures in words; every key's text reads on its heat.
TEST(ReportPage, ChartsStayReadable) {
  const std::string page = ReportPage(BuildReport(ReadRecordText(Fixture)));
  const size_t chart = page.find("data-chart=\"accuracy-2-1\"");
  ASSERT_NE(chart, std::string::npos);
  const size_t end = page.find("</svg>", chart);
  // SVG paints in document order, so the average must come after the last dot. rfind walks back
  // from the chart's end to that dot; if this chart had none, it would land on an earlier chart's
  // dot and fail the check against chart.
  const size_t dot = page.rfind("class=\"game\"", end),
               average = page.find("class=\"average\"", chart);
  ASSERT_GT(dot, chart);
  EXPECT_GT(average, dot);
  EXPECT_LT(average, end);
  EXPECT_NE(page.find("<figcaption>Accuracy, AMATEUR at SLOW: 1 game", end), std::string::npos);
  // 101 heats from 0.00 to 1.00 are tried, each with the ink InkFor picks; an ink other than white
  // is measured as black.
  for (int step = 0; step <= 100; ++step) {
    const Rgb fill = KeyHeatColour(step / 100.0);
    const int level = InkFor(fill.red, fill.green, fill.blue) == "#ffffff" ? 255 : 0;
    EXPECT_GE(ContrastRatio(fill.red, fill.green, fill.blue, level, level, level), 4.5) << step;
  }
}

TEST(ReportPage, EmptyMissingNewerAndForeignRecords) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"missing or empty", "", "No games are in the record yet"},
      {"only the header", "glyfall-record version=1\n", "No games are in the record yet"},
      {"newer", "glyfall-record version=9\nbegin when=x level=1\n", "newer version of Glyfall"},
      {"foreign", "PK\x03\x04 zip bytes", "is not a practice record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The newer record has a begin line under its header, yet no game may be counted from it.
    const ReportData data = BuildReport(ReadRecordText(c.bytes));
    EXPECT_EQ(data.games, 0);
    const std::string page = ReportPage(data);
    EXPECT_NE(page.find(c.says), std::string::npos);
    EXPECT_EQ(page.find("class=\"chart\""), std::string::npos);
  }
}

}  // namespace
