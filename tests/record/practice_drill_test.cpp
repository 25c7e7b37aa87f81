// The drill of weak glyphs: without "practice=review;" ChooseGlyph makes
// exactly the original choices; with it about half the glyphs come from the
// weak ones within the level's range, weighted, and never a mastered one.
#include "record/practice_drill.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "assets/glyph_files.h"
#include "core/game_state.h"
#include "gameplay/playfield.h"
#include "platform/dos.h"
#include "platform/machine/random.h"
#include "record/record_format.h"
#include "support/scenario.h"

namespace {

// The original rule, written out once more: the choices to compare with.
GlyphChoice OriginalChoice() {
  // The number and order of the Random calls matter as much as the results, since the test
  // compares whole sequences drawn from one seed. Level 1 takes two draws: r runs from 2 to 6, so
  // three cases in five (2, 4, 6) give a coloured picture numbered 25 to 105 and the other two a
  // single-key glyph.
  if (game.level == 1) {
    const int r = Random(5) + 2;
    if (r % 2 == 0) return {static_cast<int16_t>(Random(81) + 25), true};
    return {SingleKeyGlyphs[Random(24) + 1], false};
  }
  return {static_cast<int16_t>(Random(game.glyphRange)), false};
}

// Level must be 1 to 3. It indexes Ranges directly, and slot 0 only fills the gap so that levels
// can count from one.
void SetLevel(int level) {
  constexpr int16_t Ranges[4] = {0, 1690, 2000, 5400};
  game.level = static_cast<int16_t>(level);
  game.glyphRange = Ranges[level];
}

// The key count is taken from the code's length, so a Clear made here is one typed without a slip.
std::string Event(EventKind kind, GlyphId glyph, const std::string& code, int64_t ms = 0) {
  RecordEvent e;
  e.kind = kind;
  e.glyph = glyph;
  e.code = code;
  e.clearMs = ms;
  e.keys = static_cast<int>(code.size());
  return FormatEvent(e);
}

std::string Begin(int level) {
  RecordEvent e;
  e.kind = EventKind::Begin;
  e.when = "2026-01-01T10:00:00";
  e.level = level;
  return FormatEvent(e);
}

// Weak: 7 and 1500 (AMATEUR and up), 3000 (EXPERT only), the picture p30
// (BEGINNER); 9 was missed once but is mastered since.
std::string WeakRecord() {
  std::string text = RecordHeaderLine() + Begin(2);
  for (int i = 0; i < 3; ++i) text += Event(EventKind::Land, {7, false}, "abc");
  text += Event(EventKind::Land, {1500, false}, "de");
  text += Event(EventKind::Land, {3000, false}, "fgh");
  text += Event(EventKind::Land, {30, true}, "b");
  text += Event(EventKind::Land, {9, false}, "ij");
  // Three quick clears without a slip outweigh the single miss above; this is what makes 9
  // mastered.
  for (int i = 0; i < 3; ++i) {
    text += Event(EventKind::Reveal, {9, false}, "ij");
    text += Event(EventKind::Clear, {9, false}, "ij", 800);
  }
  return text;
}

class Drill : public ::testing::Test {
 protected:
  // The drill's state outlives a test, so it is cleared on both sides.
  void SetUp() override { ResetDrill(); }
  void TearDown() override { ResetDrill(); }
  // An empty string means the file is absent, not empty. Both files must be in place before
  // StartDrillIfAsked runs, so that call stays last.
  void Files(const std::string& setup, const std::string& record) {
    std::remove("glyfall2.cfg");
    std::remove("glyfall.rec");
    if (!setup.empty()) WriteWholeFile("glyfall2.cfg", setup);
    if (!record.empty()) WriteWholeFile("glyfall.rec", record);
    StartDrillIfAsked();
  }
  ScenarioDir dir{false};
};

TEST_F(Drill, WithoutThePracticeLineEveryChoiceIsTheOriginalOne) {
  struct Case {
    const char* name;
    std::string setup, record;
  };
  const Case cases[] = {
      {"no setup file, no record", "", ""},
      {"a record but no practice line", "openingonoff=off;\r\n", WeakRecord()},
      {"the line switched off again", "practice=review;\r\npractice=off;\r\n", WeakRecord()},
      {"the line without any weak glyph", "practice=review;\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, so each case has to clear what the one before it loaded.
    ResetDrill();
    Files(c.setup, c.record);
    for (int level = 1; level <= 3; ++level) {
      SetLevel(level);
      constexpr uint64_t Seed = 4242;
      std::vector<int> expected, chosen;
      SeedRandom(Seed);
      for (int i = 0; i < 2000; ++i) {
        const GlyphChoice g = OriginalChoice();
        // Number and picture flag are packed into one int: glyph 30 gives 60, picture 30 gives 61.
        expected.push_back(g.glyph * 2 + g.colouredPicture);
      }
      // The same seed again. One extra Random call inside ChooseGlyph would shift the later
      // choices, so equality also shows that an idle drill uses up no random numbers.
      SeedRandom(Seed);
      for (int i = 0; i < 2000; ++i) {
        const GlyphChoice g = ChooseGlyph();
        chosen.push_back(g.glyph * 2 + g.colouredPicture);
      }
      EXPECT_EQ(chosen, expected) << "level " << level;
    }
  }
}

TEST_F(Drill, AboutHalfTheGlyphsAreWeakOnesWithinTheLevelsRange) {
  Files("practice=review;\r\n", WeakRecord());
  ASSERT_TRUE(DrillOn());
  struct Case {
    int level;
    std::vector<int> weakKeys;  // GlyphId::Key of the glyphs that may be drilled
  };
  const Case cases[] = {
      {1, {GlyphId{30, true}.Key()}},
      {2, {7, 1500}},
      {3, {7, 1500, 3000}},
  };
  // Seeded once for all three cases, so reordering them or changing Draws alters the numbers that
  // later cases see.
  SeedRandom(99);
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    SetLevel(c.level);
    constexpr int Draws = 20000;
    std::map<int, int> counts;
    for (int i = 0; i < Draws; ++i) {
      const GlyphChoice g = ChooseGlyph();
      if (c.level > 1) {
        EXPECT_FALSE(g.colouredPicture);
        EXPECT_LT(g.glyph, game.glyphRange);
      }
      counts[GlyphId{g.glyph, g.colouredPicture}.Key()]++;
    }
    int weak = 0;
    for (int key : c.weakKeys) weak += counts[key];
    // Half drilled, plus the few times the usual rule draws a weak glyph.
    EXPECT_GT(weak, Draws * 45 / 100);
    // The bounds are 9000 and 11200 of 20000. At level 1 the usual rule adds picture 30 in 3/5 *
    // 1/81 of its draws, about 74 in 10000.
    EXPECT_LT(weak, Draws * 56 / 100);
    // The usual rule may still draw 9: at level 2 about 10000 / 2000 = 5 times.
    EXPECT_LT(counts[9], 20) << "a mastered glyph is not drilled";
    if (c.level == 2) {
      // 3000 lies outside level 2's range of 2000, so neither the drill nor the usual rule may
      // give it.
      EXPECT_LT(counts[3000], 1);
      // 7 landed three times, 1500 once: about three to one.
      EXPECT_GT(counts[7], 2 * counts[1500]);
    }
  }
}

TEST(DrillRule, RecentAndWorseMissesWeighMoreAndMasteredOnesDropOut) {
  PracticeStats stats;
  const auto add = [&stats](EventKind kind, GlyphId glyph, int64_t ms = 0, int keys = 2) {
    RecordEvent e;
    e.kind = kind;
    e.glyph = glyph;
    e.code = "ab";
    e.clearMs = ms;
    e.keys = keys;
    AddRecordEvent(stats, e);
  };
  RecordEvent begin;
  begin.kind = EventKind::Begin;
  AddRecordEvent(stats, begin);
  add(EventKind::Land, {1, false});  // an old miss
  // Eight further games begin, which makes the miss of glyph 1 eight games older than those that
  // follow.
  for (int game = 0; game < 8; ++game) AddRecordEvent(stats, begin);
  add(EventKind::Land, {2, false});  // the same miss, now
  add(EventKind::Land, {3, false});
  add(EventKind::Land, {3, false});  // twice now
  add(EventKind::Land, {4, false});  // missed, then three fast clean clears
  for (int i = 0; i < 3; ++i) {
    add(EventKind::Reveal, {4, false});
    add(EventKind::Clear, {4, false}, 700);
  }
  std::map<int, int> weight;
  for (const WeightedGlyph& w : DrillCandidates(stats, 2, 2000)) weight[w.glyph.Key()] = w.weight;
  // count is used because weight[4] would insert an entry and upset the size check below.
  EXPECT_EQ(weight.count(4), 0u) << "mastered";
  ASSERT_EQ(weight.size(), 3u);
  EXPECT_LT(weight[1], weight[2]) << "older misses weigh less";
  EXPECT_EQ(weight[3], 2 * weight[2]) << "two misses weigh twice one";
  EXPECT_TRUE(DrillCandidates(stats, 1, 1690).empty()) << "no picture was missed";
}

// The last practice line decides, even one with an empty value. The value is case-sensitive and
// needs its ';', while leading spaces and a missing line end do no harm.
TEST(DrillRule, OnlyPracticeReviewSwitchesTheDrillOn) {
  EXPECT_TRUE(DrillAskedIn("practice=review;\r\n"));
  EXPECT_TRUE(DrillAskedIn("  practice=review;"));
  EXPECT_FALSE(DrillAskedIn("practice=review\r\n")) << "no ';'";
  EXPECT_FALSE(DrillAskedIn("practice=REVIEW;\r\n"));
  EXPECT_FALSE(DrillAskedIn("practice=review;\r\npractice=;\r\n"));
  EXPECT_FALSE(DrillAskedIn(""));
}

}  // namespace
