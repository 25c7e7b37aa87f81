// The record a scripted game leaves: a clear, a wrong code, the landings, a
// hint, the blocks still falling and each way a game ends, line by line,
// with play time that leaves the pause and the dialogs out.
#include <algorithm>
#include <string>
#include <vector>

#include "assets/glyph_files.h"
#include "program/program_run.h"
#include "record_test_support.h"

namespace {

constexpr int BackspaceKey = 8;

int Count(const std::vector<RecordEvent>& events, EventKind kind) {
  return static_cast<int>(std::count_if(events.begin(), events.end(),
                                        [kind](const RecordEvent& e) { return e.kind == kind; }));
}

// The code the data files give a recorded glyph.
std::string DataCode(GlyphId glyph) {
  if (glyph.picture) return std::string(1, ColourGlyphCodes[glyph.number]);
  return std::string(ReadGlyphCode(glyph.number).View());
}

int LandedBlocks() {
  int landed = 0;
  for (int c = 1; c <= ColumnCount; ++c) landed += (BottomY - game.columns[c].landingY) / 28;
  return landed;
}

TEST_F(PlayScenario, AGameLeavesOneLinePerEventInTheRecord) {
  Prepare();
  uint64_t playFromMs = 0, pauseFromMs = 0, pauseMs = 0, exitAtMs = 0;
  std::string clearedCode, wrongCode = "qqqqq", hintCode;
  std::vector<std::string> nearCodes;
  int hintColumn = 0;
  script.Watch([&](uint64_t now) {
    if (playFromMs == 0 && programRun.stage == ProgramStage::Play) playFromMs = now;
  });
  StartPlay();
  // A clear, with a slip taken back first: two keys more than the code.
  script.Then([&](uint64_t now) {
    const int c = HittableColumn();
    if (c == 0 || game.tickCountdown < 100 || game.columns[c].blockY > 200) return false;
    clearedCode = std::string(CandidateCode(game.columns[c]));
    headless::KeyAt(now + 1, 'q');
    headless::KeyAt(now + 2, BackspaceKey);
    headless::TextAt(now + 3, clearedCode + " ");
    return true;
  });
  script.Then([](uint64_t) { return game.cleared == 1; });
  // A wrong code: what every column offered then is the near list.
  script.Then([&](uint64_t now) {
    if (game.tickCountdown < 100) return false;
    nearCodes.clear();
    for (int c = 1; c <= ColumnCount; ++c) {
      if (!CandidateCode(game.columns[c]).empty())
        nearCodes.push_back(std::string(CandidateCode(game.columns[c])));
    }
    EXPECT_EQ(std::find(nearCodes.begin(), nearCodes.end(), wrongCode), nearCodes.end());
    headless::TextAt(now + 1, wrongCode + " ");
    return true;
  });
  // The first landing, then a pause with a hint on a landed block.
  script.Then([](uint64_t) { return LandedBlocks() > 0 && game.tickCountdown > 100; });
  script.Then([&](uint64_t now) {
    pauseFromMs = now;
    PressAt(now + 1, PauseX, PlayButtonY);
    return true;
  });
  script.Then(After(2000, [&](uint64_t now) {
    for (int c = 1; c <= ColumnCount && hintColumn == 0; ++c) {
      if (game.columns[c].landingY < BottomY) hintColumn = c;
    }
    hintCode = std::string(game.columns[hintColumn].blockCodes[1].View());
    PressAt(now + 1, ColumnX[hintColumn] + 13, BottomY + 13);
  }));
  script.Then(After(1000, [&](uint64_t now) {
    EXPECT_TRUE(game.hintShown);
    PressAt(now + 1, PauseX, PlayButtonY);  // CONTINUE
  }));
  script.Then(After(500, [&](uint64_t now) {
    pauseMs = now - pauseFromMs;
    exitAtMs = now;
    PressAt(now + 1, ExitIconX, IconY);
  }));
  script.Then(After(400, [](uint64_t now) { PressAt(now, OkX, AnswerY); }));
  script.Then([](uint64_t) { return game.exitRequested; });
  script.Then(After(2000, [](uint64_t now) { headless::KeyAt(now, ' '); }));  // the farewell
  Run();
  if (IsSkipped()) return;

  const std::vector<RecordEvent> events = RecordEvents();
  ASSERT_GE(events.size(), 4u);
  const RecordEvent& begin = events.front();
  EXPECT_EQ(begin.kind, EventKind::Begin);
  EXPECT_EQ(begin.level, 1);
  EXPECT_EQ(begin.speed, 1);
  EXPECT_EQ(begin.gameMode, 1);
  EXPECT_EQ(begin.definedSpeed, -1);
  EXPECT_EQ(begin.when.size(), 19u) << begin.when;

  EXPECT_EQ(Count(events, EventKind::Begin), 1);
  EXPECT_EQ(Count(events, EventKind::Clear), 1);
  EXPECT_EQ(Count(events, EventKind::Wrong), 1);
  EXPECT_EQ(Count(events, EventKind::Hint), 1);
  EXPECT_EQ(Count(events, EventKind::End), 1);
  EXPECT_EQ(Count(events, EventKind::Land), LandedBlocks());
  // Every block shown went one way: cleared, landed or still falling.
  EXPECT_EQ(Count(events, EventKind::Reveal), Count(events, EventKind::Clear) +
                                                  Count(events, EventKind::Land) +
                                                  Count(events, EventKind::Falling));

  OpenGlyphFiles();
  int64_t lastMs = 0;
  for (const RecordEvent& e : events) {
    if (e.kind == EventKind::Begin) continue;
    EXPECT_GE(e.timeMs, lastMs) << "play time never goes back";
    lastMs = e.timeMs;
    if (e.kind != EventKind::Wrong && e.kind != EventKind::End) {
      EXPECT_EQ(e.code, DataCode(e.glyph)) << "glyph " << GlyphText(e.glyph);
    }
    switch (e.kind) {
      case EventKind::Clear:
        EXPECT_EQ(e.code, clearedCode);
        EXPECT_EQ(e.keys, static_cast<int>(clearedCode.size()) + 2);
        EXPECT_FALSE(e.hadLanded);
        EXPECT_GT(e.clearMs, 0);
        EXPECT_LT(e.clearMs, 14000);
        break;
      case EventKind::Wrong: {
        EXPECT_EQ(e.code, wrongCode);
        std::vector<std::string> near;
        for (const Candidate& c : e.candidates) near.push_back(c.code);
        EXPECT_EQ(near, nearCodes);
        for (const Candidate& c : e.candidates) EXPECT_EQ(c.code, DataCode(c.glyph));
        break;
      }
      case EventKind::Hint:
        EXPECT_EQ(e.code, hintCode);
        break;
      case EventKind::End: {
        EXPECT_EQ(e.how, GameEnd::Exit);
        EXPECT_EQ(e.score, game.score);
        EXPECT_EQ(e.clears, 1);
        // The pause is left out of the play time; after OK the game plays
        // out its wait phase before it leaves.
        const int64_t wholeMs = static_cast<int64_t>(exitAtMs - playFromMs);
        EXPECT_LT(e.timeMs, wholeMs - static_cast<int64_t>(pauseMs) + 700);
        EXPECT_GT(e.timeMs, wholeMs - static_cast<int64_t>(pauseMs) - 200);
        break;
      }
      default:
        break;
    }
  }
  CloseGlyphFiles();
  EXPECT_EQ(events.back().kind, EventKind::End);
}

TEST_F(PlayScenario, GameOverANewGameAndTheClosedWindowEachEndAGame) {
  Prepare("definedspeed=3;\r\n");
  StartPlay();
  int32_t scoreAtGameOver = -1;
  script.Then([&](uint64_t) {
    if (!game.gameOver) return false;
    scoreAtGameOver = game.score;
    return true;
  });
  script.Then(After(500, [](uint64_t now) { PressAt(now, NewX, AnswerY); }));
  // The old stacks explode first; the new game has begun once the columns
  // wait to be revealed again.
  script.Then([](uint64_t) { return !AllRevealed(); });
  script.Then([](uint64_t) { return Playing() && AllRevealed(); });
  script.Then(After(1000, [](uint64_t now) { PressAt(now, NewGameIconX, IconY); }));
  script.Then(After(400, [](uint64_t now) { PressAt(now, OkX, AnswerY); }));
  script.Then([](uint64_t) { return !AllRevealed(); });
  script.Then([](uint64_t) { return Playing() && AllRevealed(); });
  script.Then(After(1000, [](uint64_t) { headless::RequestQuit(); }));
  Run();
  if (IsSkipped()) return;

  std::vector<RecordEvent> ends;
  std::vector<EventKind> games;
  for (const RecordEvent& e : RecordEvents()) {
    if (e.kind == EventKind::Begin || e.kind == EventKind::End) games.push_back(e.kind);
    if (e.kind == EventKind::End) ends.push_back(e);
  }
  const std::vector<EventKind> expected = {EventKind::Begin, EventKind::End,   EventKind::Begin,
                                           EventKind::End,   EventKind::Begin, EventKind::End};
  EXPECT_EQ(games, expected);
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(ends[0].how, GameEnd::GameOver);
  EXPECT_EQ(ends[0].score, scoreAtGameOver);
  EXPECT_EQ(ends[1].how, GameEnd::NewGame);
  EXPECT_EQ(ends[2].how, GameEnd::WindowClosed);
  for (const RecordEvent& end : ends) EXPECT_GT(end.timeMs, 0);
}

}  // namespace

namespace {

// A game with the drill asked for: about half of the blocks shown are the
// two glyphs the record says the player keeps missing.
TEST_F(PlayScenario, TheDrillBringsBackTheWeakGlyphsInPlay) {
  Prepare("practice=review;\r\ndefinedspeed=40;\r\n", "level=2;\r\n");
  std::string record = RecordHeaderLine() +
                       "begin when=2026-01-01T10:00:00 level=2 speed=1 range=2000 mode=1 "
                       "defined=off\n";
  for (int i = 0; i < 4; ++i) {
    record += "land t=" + std::to_string(2 * i + 1) +
              " g=7 code=abc\nland t=" + std::to_string(2 * i + 2) + " g=1500 code=de\n";
  }
  record += "end how=gameover score=0 clears=0 play=60000\n";
  WriteWholeFile("glyfall.rec", record);
  StartPlay();
  script.Then(After(15000, [](uint64_t) { headless::RequestQuit(); }));
  Run();
  if (IsSkipped()) return;
  const RecordContents contents = ReadRecordText(ReadWholeFile("glyfall.rec"));
  ASSERT_EQ(contents.games.size(), 2u);
  EXPECT_EQ(contents.games[1].begin.level, 2);
  int shown = 0, weak = 0;
  for (const RecordEvent& e : contents.games[1].events) {
    if (e.kind != EventKind::Reveal) continue;
    ++shown;
    if (e.glyph == GlyphId{7, false} || e.glyph == GlyphId{1500, false}) ++weak;
  }
  ASSERT_GE(shown, 30);
  EXPECT_GT(weak, shown / 4);
  EXPECT_LT(weak, shown * 3 / 4);
}

}  // namespace
