// What the record says matches what the player saw: the settings each game
// was played at (a new game after GAME OVER, LEVEL and SPEED clicks, the
// timed run), one-letter slips blamed on a glyph, no accuracy for a game
// without a code, and no block the screen never showed.
#include <algorithm>
#include <string>
#include <vector>

#include "program/program_run.h"
#include "record/practice_stats.h"
#include "record_test_support.h"
#include "report_data.h"
#include "widgets/settings_widget_texts.h"

namespace {

constexpr int ButtonClickDx = 30, ButtonClickDy = 10;  // inside a settings button
constexpr int ClockIconX = 38, ClockIconY = 10;
constexpr int BothButtons = 3;

RecordContents ReadRecord() { return ReadRecordText(ReadWholeFile("glyfall.rec")); }

TEST_F(PlayScenario, EachGameIsRecordedAtTheSettingsItWasPlayedAt) {
  Prepare("definedspeed=3;\r\n");
  StartPlay();
  // SPEED twice (to FAST), then LEVEL (to AMATEUR), while the game goes on.
  for (int y : {SpeedWidgetY, SpeedWidgetY, LevelWidgetY}) {
    script.Then(
        After(700, [y](uint64_t now) { PressAt(now, PanelX + ButtonClickDx, y + ButtonClickDy); }));
  }
  script.Then([](uint64_t) { return game.gameOver; });
  script.Then(After(500, [](uint64_t now) { PressAt(now, NewX, AnswerY); }));
  script.Then([](uint64_t) { return !AllRevealed(); });
  script.Then([](uint64_t) { return Playing() && AllRevealed(); });
  // Both buttons on the clock: the timed run.
  script.Then(After(1000, [](uint64_t now) {
    headless::PointerAt(now, ClockIconX, ClockIconY);
    headless::ButtonsAt(now + 20, BothButtons);
    headless::ButtonsAt(now + 60, 0);
  }));
  script.Then([](uint64_t) { return game.stopRunning || game.stopArmed; });
  script.Then(After(3000, [](uint64_t) { headless::RequestQuit(); }));
  Run();
  if (IsSkipped()) return;

  const RecordContents contents = ReadRecord();
  EXPECT_EQ(contents.skippedLines, 0);
  ASSERT_EQ(contents.games.size(), 3u);
  const RecordedGame& first = contents.games[0];
  EXPECT_EQ(first.begin.speed, 1);
  std::vector<std::pair<int, int>> changes;
  for (const RecordEvent& e : first.events) {
    if (e.kind == EventKind::Settings) changes.emplace_back(e.level, e.speed);
  }
  const std::vector<std::pair<int, int>> clicked = {{1, 2}, {1, 3}, {2, 3}};
  EXPECT_EQ(changes, clicked);
  EXPECT_EQ(first.end.how, GameEnd::GameOver);

  const RecordedGame& second = contents.games[1];
  EXPECT_EQ(second.begin.level, 2);
  EXPECT_EQ(second.begin.speed, 1) << "NEW plays at SLOW";
  EXPECT_EQ(second.end.how, GameEnd::TimedRun);
  const RecordedGame& timed = contents.games[2];
  EXPECT_TRUE(timed.begin.timedRun);
  EXPECT_EQ(timed.end.how, GameEnd::WindowClosed);
  EXPECT_EQ(timed.end.score, game.score) << "the timed run's own counts";

  // Charted under each setting in turn: the first game in four parts.
  const PracticeStats stats = StatsOf(contents);
  EXPECT_EQ(stats.gameCount, 3);
  ASSERT_EQ(stats.games.size(), 6u);
  EXPECT_EQ(stats.games[3].level, 2);
  EXPECT_EQ(stats.games[3].speed, 3);
  EXPECT_EQ(stats.games[3].game, 0);
  for (const GameNumbers& part : stats.games) EXPECT_GE(part.playMs, 0);
}

// Until one GAME OVER comes while a block has just moved into sight: the
// tick that ends the game never draws it, so the record must not have it.
TEST_F(PlayScenario, ABlockTheLastTickNeverDrewIsNotInTheRecord) {
  Prepare("definedspeed=3;\r\n");
  StartPlay();
  constexpr int GamesAtMost = 12;
  int games = 0, undrawnSeen = 0;
  std::vector<int> drawnFalling;  // per game: falling blocks on the screen at GAME OVER
  bool done = false;
  for (int i = 0; i < GamesAtMost; ++i) {
    script.Then([&](uint64_t) {
      if (done) return true;
      if (!game.gameOver) return false;
      int drawn = 0;
      for (int c = 1; c <= ColumnCount; ++c) {
        if (!Falling(c)) continue;
        if (game.columns[c].blockY == FirstShownY) {
          ++undrawnSeen;
        } else {
          ++drawn;
        }
      }
      drawnFalling.push_back(drawn);
      done = undrawnSeen > 0 || ++games == GamesAtMost;
      return true;
    });
    script.Then([&, at = uint64_t{0}](uint64_t now) mutable {
      if (done) return true;
      if (at == 0) at = now + 300;
      if (now < at) return false;
      PressAt(now, NewX, AnswerY);
      return true;
    });
    script.Then([&](uint64_t) { return done || !AllRevealed(); });
    script.Then([&](uint64_t) { return done || (Playing() && AllRevealed()); });
  }
  script.Then(After(300, [](uint64_t) { headless::RequestQuit(); }));
  Run();
  if (IsSkipped()) return;
  ASSERT_GT(undrawnSeen, 0) << "no GAME OVER came with a block just moved into sight";
  const RecordContents contents = ReadRecord();
  ASSERT_GE(contents.games.size(), drawnFalling.size()) << ReadWholeFile("glyfall.rec");
  for (size_t g = 0; g < drawnFalling.size(); ++g) {
    SCOPED_TRACE(g);
    int falling = 0, reveals = 0, ends = 0;
    for (const RecordEvent& e : contents.games[g].events) {
      falling += e.kind == EventKind::Falling;
      reveals += e.kind == EventKind::Reveal;
      ends += e.kind == EventKind::Land || e.kind == EventKind::Clear;
    }
    EXPECT_EQ(falling, drawnFalling[g]);
    EXPECT_EQ(reveals, ends + falling) << "every block noted went one way";
  }
}

// BEGINNER's codes are one letter: a neighbouring key typed instead is
// blamed on the glyph, its key and the drill.
TEST_F(PlayScenario, AOneLetterSlipIsBlamedOnTheGlyph) {
  Prepare();
  StartPlay();
  std::string typed;
  script.Then([&](uint64_t now) {
    if (game.tickCountdown < 100) return false;
    std::vector<std::string> offered;
    for (int c = 1; c <= ColumnCount; ++c) {
      const std::string code(CandidateCode(game.columns[c]));
      if (!code.empty()) offered.push_back(code);
    }
    // A letter next to an offered one on the keyboard that nothing offers.
    const std::string rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    for (const std::string& code : offered) {
      for (const std::string& row : rows) {
        const size_t at = row.find(code[0]);
        if (at == std::string::npos) continue;
        for (size_t n : {at + 1, at - 1}) {
          if (n >= row.size() || !typed.empty()) continue;
          const std::string letter(1, row[n]);
          if (std::find(offered.begin(), offered.end(), letter) == offered.end()) typed = letter;
        }
      }
    }
    if (typed.empty()) return false;
    headless::TextAt(now + 1, typed + " ");
    return true;
  });
  script.Then(After(1000, [](uint64_t) { headless::RequestQuit(); }));
  Run();
  if (IsSkipped()) return;
  const PracticeStats stats = StatsOf(ReadRecord());
  int wrongs = 0;
  for (const auto& [key, record] : stats.glyphs) {
    wrongs += record.wrongs;
    if (record.wrongs > 0) {
      EXPECT_EQ(record.typedInstead.count(typed), 1u);
    }
  }
  EXPECT_EQ(wrongs, 1) << "typed " << typed;
  int keyMisses = 0;
  for (int n : stats.keyMisses) keyMisses += n;
  EXPECT_EQ(keyMisses, 1);
}

// Left at once: nothing cleared, typed or landed says nothing of accuracy.
TEST_F(PlayScenario, AGameWithoutACodeHasNoAccuracy) {
  Prepare();
  StartPlay();
  script.Then(After(300, [](uint64_t) { headless::RequestQuit(); }));
  Run();
  if (IsSkipped()) return;
  const ReportData data = BuildReport(ReadRecord());
  ASSERT_EQ(data.games, 1);
  ASSERT_EQ(data.history.size(), 1u);
  EXPECT_FALSE(data.history[0].accuracy.has_value());
  for (const SpeedProgress& s : data.progress) EXPECT_TRUE(s.accuracy.empty());
}

}  // namespace
