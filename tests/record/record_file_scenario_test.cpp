// The record file under faults: a folder that takes no record, a damaged
// record, one from a newer version and one with a torn last line leave play
// exactly as it is; the record stays within its room; and every way out
// keeps every line.
#include <sys/stat.h>

#include <random>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "program/program_run.h"
#include "record_test_support.h"

namespace {

const std::string OffLine = "the practice record is off for this run";

// Counts every occurrence rather than just looking for one, so the tests also notice a message
// that is repeated.
int OffLines() {
  const std::string console = headless::ConsoleOutput();
  int n = 0;
  for (size_t at = console.find(OffLine); at != std::string::npos;
       at = console.find(OffLine, at + 1)) {
    ++n;
  }
  return n;
}

// What the player saw and heard up to one fixed point of the script, for comparing runs with each
// other.
struct PlayTrace {
  std::vector<uint8_t> screen;
  std::vector<headless::SpeakerEvent> speaker;
};

bool SameSpeaker(const std::vector<headless::SpeakerEvent>& a,
                 const std::vector<headless::SpeakerEvent>& b) {
  // The times are compared too, so a tone that merely starts later because of record work counts
  // as a difference.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].timeMs != b[i].timeMs || a[i].requestedHz != b[i].requestedHz || a[i].on != b[i].on) {
      return false;
    }
  }
  return true;
}

class RecordFaults : public PlayScenario {
 protected:
  // A little game: a clear, a wrong code, a pause with a hint, then the
  // screen is taken and the window closed.
  PlayTrace PlayTheSameGame() {
    PlayTrace trace;
    StartPlay();
    // A step that returns false is tried again later. This one waits for a column that can be hit
    // (0 means none) and for at least 100 left on the countdown, then types that column's code.
    script.Then([](uint64_t now) {
      const int c = HittableColumn();
      if (c == 0 || game.tickCountdown < 100) return false;
      headless::TextAt(now + 1, std::string(CandidateCode(game.columns[c])) + " ");
      return true;
    });
    script.Then(After(1500, [](uint64_t now) { headless::TextAt(now, "zz "); }));
    script.Then(After(500, [](uint64_t now) { PressAt(now, PauseX, PlayButtonY); }));
    script.Then(After(800, [](uint64_t now) { PressAt(now, ColumnX[4] + 13, BottomY - 100); }));
    script.Then(After(800, [](uint64_t now) { PressAt(now, PauseX, PlayButtonY); }));
    // Screen and speaker log are copied before the quit request, so nothing that happens while
    // closing gets into the comparison. The step writes to the local trace by reference, so Run
    // has to play the script before this function returns.
    script.Then(After(6000, [&](uint64_t) {
      trace.screen.assign(FrameBuffer(), FrameBuffer() + 640 * 480);
      trace.speaker = headless::SpeakerLog();
      headless::RequestQuit();
    }));
    Run();
    return trace;
  }
};

TEST_F(RecordFaults, NoRecordADamagedOneANewerOneOrATornOneNeverChangePlay) {
  struct Case {
    const char* name;
    std::string recordBytes;  // empty: no file; "/" : a folder in its place
    bool recordingOff;
    bool leftUntouched;
    size_t gamesBefore = 0;  // whole games the file held
  };
  const std::vector<Case> cases = {
      {"no record yet", "", false, false},
      {"a folder where the record goes", "/", true, false},
      {"not a record",
       std::string("\x7f"
                   "ELF\x01\x02 random bytes\n\x00\x01",
                   23),
       true, true},
      {"a newer version", "glyfall-record version=3\nbegin something new\n", true, true},
      {"a torn last line", RecordHeaderLine() + "begin when=x level=1 speed=1 ran", false, false},
      // Its header says this version from now on; its lines stay as they are.
      {"an older version",
       "glyfall-record version=1\nbegin when=2026-01-01T09:00:00 level=1 speed=1 range=1690 "
       "mode=1 defined=off\nend how=exit score=0 clears=0 play=5\n",
       false, false, 1},
  };
  PlayTrace reference;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    if (c.recordBytes == "/") {
      ASSERT_EQ(mkdir("glyfall.rec", 0755), 0);
    } else if (!c.recordBytes.empty()) {
      WriteWholeFile("glyfall.rec", c.recordBytes);
    }
    script = Script();
    const PlayTrace trace = PlayTheSameGame();
    if (IsSkipped()) return;
    if (reference.screen.empty()) {
      reference = trace;
      ASSERT_FALSE(reference.speaker.empty());
    } else {
      EXPECT_TRUE(trace.screen == reference.screen) << "the screen differs";
      EXPECT_TRUE(SameSpeaker(trace.speaker, reference.speaker)) << "the speaker differs";
    }
    EXPECT_EQ(OffLines(), c.recordingOff ? 1 : 0) << headless::ConsoleOutput();
    if (c.leftUntouched) {
      EXPECT_EQ(ReadWholeFile("glyfall.rec"), c.recordBytes);
    }
    if (!c.recordingOff) {
      const RecordContents contents = ReadRecordText(ReadWholeFile("glyfall.rec"));
      EXPECT_EQ(contents.header, RecordHeader::Ours);
      ASSERT_EQ(contents.games.size(), c.gamesBefore + 1) << "the torn line is passed over";
      EXPECT_EQ(contents.skippedLines, c.recordBytes.empty() || c.gamesBefore > 0 ? 0 : 1);
      EXPECT_EQ(contents.games.back().end.how, GameEnd::WindowClosed);
      if (c.gamesBefore > 0) {
        const std::string bytes = ReadWholeFile("glyfall.rec");
        EXPECT_EQ(bytes.substr(0, RecordHeaderLine().size()), RecordHeaderLine());
        EXPECT_EQ(bytes.substr(RecordHeaderLine().size(),
                               c.recordBytes.size() - RecordHeaderLine().size()),
                  c.recordBytes.substr(RecordHeaderLine().size()));
      }
    }
    dir_.reset();
  }
}

// Games of about 2 KB each, numbered in their "when", filling `bytes`.
std::string OldGames(size_t bytes, int& games) {
  std::string record = RecordHeaderLine();
  games = 0;
  // Stops 4096 bytes early, so that a last game of about 2 KB cannot overshoot the room. The
  // subtraction is unsigned, so bytes must be at least 4096.
  while (record.size() < bytes - 4096) {
    RecordEvent begin;
    begin.kind = EventKind::Begin;
    // The number is only a label and may pass 59; game 75 gets "00:00:75".
    begin.when = "2020-01-01T00:00:" + std::to_string(games);
    record += FormatEvent(begin);
    for (int i = 0; i < 30; ++i) {
      RecordEvent clear;
      clear.kind = EventKind::Clear;
      clear.timeMs = 1000 * i;
      clear.glyph.number = static_cast<int16_t>(i);
      clear.code = "abcde";
      clear.clearMs = 900;
      clear.keys = 5;
      record += FormatEvent(clear);
    }
    RecordEvent end;
    end.kind = EventKind::End;
    end.how = GameEnd::GameOver;
    end.timeMs = 30000;
    end.clears = 30;
    record += FormatEvent(end);
    ++games;
  }
  // A last game, to just under the room.
  record += "begin when=2020-01-02T00:00:00 level=1 speed=1 range=1690 mode=1 defined=off\n";
  while (record.size() + 100 < bytes) record += "reveal t=1 g=1 code=abcde\n";
  // The 26-byte reveal lines stop between 100 and 75 bytes short, and this line takes 37, so 38 to
  // 63 bytes stay free. That is too little for another begin line like the one above, so the next
  // game forces old ones out.
  record += "end how=exit score=0 clears=0 play=1\n";
  ++games;
  return record;
}

TEST_F(PlayScenario, AFullRecordDropsItsOldestGamesThroughARename) {
  Prepare();
  int oldGames = 0;
  const std::string old = OldGames(RecordRoomBytes(), oldGames);
  WriteWholeFile("glyfall.rec", old);
  StartPlay();
  script.Then(After(3000, [](uint64_t) { headless::RequestQuit(); }));
  Run();
  if (IsSkipped()) return;
  const std::string now = ReadWholeFile("glyfall.rec");
  EXPECT_LE(now.size(), RecordRoomBytes());
  EXPECT_LT(now.size(), old.size());
  EXPECT_EQ(OffLines(), 0);
  // stat fails when there is no such file, so a result other than 0 means that the draft did not
  // stay behind.
  struct stat draft {};
  EXPECT_NE(stat("glyfall.rec.new", &draft), 0) << "the temporary file is gone";
  const RecordContents contents = ReadRecordText(now);
  EXPECT_EQ(contents.skippedLines, 0);
  ASSERT_GE(contents.games.size(), 2u);
  // The one added is the game just played: at least one old game must have gone.
  EXPECT_LT(contents.games.size(), static_cast<size_t>(oldGames) + 1);
  EXPECT_EQ(contents.games.back().end.how, GameEnd::WindowClosed);
  // What is kept of the old games is their newest part, unchanged.
  const size_t ours = now.rfind("\nbegin ") + 1;
  // The text between the header and the last begin line, which is the game just played. The +1
  // above steps over the newline that the search matched.
  const std::string keptOld =
      now.substr(RecordHeaderLine().size(), ours - RecordHeaderLine().size());
  ASSERT_FALSE(keptOld.empty());
  // The kept text must be the exact tail of the old record, and it must start at a begin line, so
  // no game is cut in half.
  EXPECT_EQ(old.substr(old.size() - keptOld.size()), keptOld);
  EXPECT_EQ(keptOld.substr(0, 6), "begin ");
}

// Each way out, after a stretch of play with some codes typed: the window
// closed in play, in the pause, over the exit question, over GAME OVER and
// at the farewell, and the exit itself.
TEST_F(PlayScenario, EveryWayOutKeepsEveryLine) {
  enum class Way { InPlay, InPause, OverTheQuestion, OverGameOver, AtTheFarewell };
  struct Case {
    Way way;
    GameEnd ends;
  };
  // The recorded end is whichever came first: closing the window over GAME OVER or at the farewell
  // leaves the earlier GameOver or Exit in place.
  const Case cases[] = {{Way::InPlay, GameEnd::WindowClosed},
                        {Way::InPause, GameEnd::WindowClosed},
                        {Way::OverTheQuestion, GameEnd::WindowClosed},
                        {Way::OverGameOver, GameEnd::GameOver},
                        {Way::AtTheFarewell, GameEnd::Exit}};
  // A fixed seed makes failures repeatable. The generator runs on across the cases and rounds, so
  // the second round plays for different lengths, each from 500 to 15499 ms.
  std::mt19937 random(17);
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE("way " + std::to_string(static_cast<int>(c.way)) + ", round " +
                   std::to_string(round));
      Prepare(c.way == Way::OverGameOver ? "definedspeed=5;\r\n" : "");
      script = Script();
      StartPlay();
      const uint64_t playFor = 500 + random() % 15000;
      uint64_t until = 0;
      // The end time is set on the first call, because the clock value at which play starts is not
      // known earlier. Codes are typed on about one in 300 of the calls that find a column to hit.
      // The GAME OVER case ignores the time and waits for the flag.
      script.Then([&](uint64_t now) {
        if (until == 0) until = now + playFor;
        const int column = HittableColumn();
        if (column != 0 && game.tickCountdown > 100 && random() % 300 == 0) {
          headless::TextAt(now + 1, std::string(CandidateCode(game.columns[column])) + " ");
        }
        return c.way == Way::OverGameOver ? game.gameOver : now > until;
      });
      // A click while a cleared block explodes would be missed: the codes
      // typed last have had their time first.
      if (c.way == Way::InPause) {
        script.Then(After(400, [](uint64_t now) { PressAt(now, PauseX, PlayButtonY); }));
      }
      // The farewell is reached through the same exit question, so both ways click the exit icon;
      // only the farewell goes on to confirm and then waits for the stage to change.
      if (c.way == Way::OverTheQuestion || c.way == Way::AtTheFarewell) {
        script.Then(After(400, [](uint64_t now) { PressAt(now, ExitIconX, IconY); }));
      }
      if (c.way == Way::AtTheFarewell) {
        script.Then(After(400, [](uint64_t now) { PressAt(now, OkX, AnswerY); }));
        script.Then([](uint64_t) { return programRun.stage == ProgramStage::Farewell; });
      }
      script.Then(After(600, [](uint64_t) { headless::RequestQuit(); }));
      Run();
      if (IsSkipped()) return;
      const std::vector<RecordEvent> events = RecordEvents();
      // Has to stop the test here, because front and back are undefined on an empty list.
      ASSERT_FALSE(events.empty());
      EXPECT_EQ(events.front().kind, EventKind::Begin);
      EXPECT_EQ(events.back().kind, EventKind::End);
      EXPECT_EQ(events.back().how, c.ends);
      int clears = 0;
      // The clear lines are counted one by one and held against both the total in the end line and
      // the game's own counter, so a lost line shows up even if the total is right.
      for (const RecordEvent& e : events) clears += e.kind == EventKind::Clear ? 1 : 0;
      EXPECT_EQ(events.back().clears, clears);
      EXPECT_EQ(clears, game.cleared) << "every clear is in the record";
      dir_.reset();
    }
  }
}

// Keyboard play reaches no calm moment, yet a game cut off after a minute
// (a crash, a logout) must not lose more than its last few seconds: the
// file as it stands then holds every line up to a few seconds before.
TEST_F(PlayScenario, AKeyboardOnlyGameCutOffAfterAMinuteKeepsAllButItsLastSeconds) {
  // The lines go out five seconds of play after the last write; a second
  // more for the step that writes them.
  constexpr int64_t AtMostLostMs = 6000;
  constexpr uint64_t PlayMs = 60000;
  Prepare();
  StartPlay();
  uint64_t playStart = 0, nextCode = 0;
  std::string onDisk;
  script.Then([&](uint64_t now) {
    if (playStart == 0) playStart = now;
    const int column = HittableColumn();
    if (now >= nextCode && column != 0 && game.tickCountdown > 100) {
      headless::TextAt(now + 1, std::string(CandidateCode(game.columns[column])) + " ");
      nextCode = now + 700;
    }
    if (now < playStart + PlayMs) return false;
    onDisk = ReadWholeFile("glyfall.rec");  // what a kill now would leave
    headless::RequestQuit();
    return true;
  });
  Run();
  if (IsSkipped()) return;
  const std::vector<RecordEvent> all = RecordEvents();
  WriteWholeFile("cut-off.rec", onDisk);
  const std::vector<RecordEvent> kept = RecordEvents("cut-off.rec");
  ASSERT_LT(kept.size(), all.size());
  int clearsKept = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].kind == EventKind::Begin ||
        all[i].timeMs > static_cast<int64_t>(PlayMs) - AtMostLostMs) {
      continue;
    }
    ASSERT_LT(i, kept.size()) << "a line from " << all[i].timeMs << " ms was not on disk";
    EXPECT_EQ(FormatEvent(kept[i]), FormatEvent(all[i]));
    clearsKept += all[i].kind == EventKind::Clear ? 1 : 0;
  }
  std::printf("%zu of %zu lines on disk after a minute, %d clears\n", kept.size(), all.size(), clearsKept);
  EXPECT_GT(clearsKept, 20) << "the player typed codes all the while";
}

}  // namespace
