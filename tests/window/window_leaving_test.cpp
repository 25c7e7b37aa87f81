// The real game in play under an X server, ended the ways a session ends
// without a goodbye: the terminal closed (SIGHUP), Ctrl+\ (SIGQUIT), the X
// server gone. Each leaves through the game's own way out: the record's game
// ended, the settings changed in play saved. And a second game started in
// the same folder says so in its window and ends, leaving the first alone.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "window/x_session.h"

namespace {
constexpr const char* Title = "Glyfall";
constexpr int ScreenW = 1600, ScreenH = 1200;
constexpr int WindowAppearsMs = 20000;  // generous: the suite runs many at once
constexpr int StateMs = 60000;          // calibration, set-up, a click taken in
// Game pixels of what the player clicks: GO on READY, the MUSIC switch.
constexpr int GoX = 325, GoY = 227, MusicX = 70, MusicY = 240;
constexpr int MusicValueX = 120, MusicValueY = 289;  // its ON / OFF
// The 8 MB room of the record on the desktop.
constexpr size_t RecordRoomBytes = 8 * 1024 * 1024;

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Games begun after the old ones of RecordNearItsRoom.
size_t NewGames(const std::string& record) {
  return Count(record, "\nbegin when=20") - Count(record, "\nbegin when=2020-");
}

// A record a little under its room, of old whole games.
std::string RecordNearItsRoom() {
  std::string record = "glyfall-record version=1\n";
  const std::string game =
      "begin when=2020-01-01T00:00:00 level=1 speed=1 range=1690 mode=1 defined=off\n"
      "end how=exit score=0 clears=0 play=1\n";
  while (record.size() + game.size() + 300 < RecordRoomBytes) record += game;
  return record;
}

class LeavingWindow : public ::testing::Test {
 protected:
  void TearDown() override {
    Kill(game_);
    Kill(second_);
    session_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  void Start(const std::string& name) {
    session_ = std::make_unique<XSession>(ScreenW, ScreenH, false);
    folder_ = MakeGameFolder("leaving-" + name, GLYFALL_DATA_DIR, {});
    std::ofstream(folder_ + "/glyfall2.cfg") << "openingonoff=off;\r\n";
    std::ofstream(folder_ + "/glyfall.cfg") << "music=on;\r\n";
    game_ = StartGame("stdout.txt");
    ASSERT_TRUE(session_->WaitForWindow(Title, WindowAppearsMs, window_))
        << "no window; it wrote: " << ReadFile(folder_ + "/stdout.txt");
  }

  Program StartGame(const std::string& output) {
    return StartProgram(*session_, GLYFALL_BINARY, folder_, folder_ + "/" + output, false,
                        {"SDL_AUDIODRIVER=dummy"});
  }

  // The window's picture around game pixel (x, y).
  Image Around(int x, int y) {
    Image shot = session_->Capture(window_);
    const int scale = shot.width / 640;
    Image part;
    if (scale < 1) return part;
    part.width = part.height = 24 * scale;
    for (int row = (y - 12) * scale; row < (y + 12) * scale; ++row) {
      for (int col = (x - 12) * scale; col < (x + 12) * scale; ++col) {
        part.pixels.push_back(shot.At(col, row));
      }
    }
    return part;
  }

  void MoveTo(int x, int y) {
    const Geometry g = session_->WindowGeometry(window_);
    const int scale = g.width / 640;
    session_->Xdotool(
        {"mousemove", std::to_string(g.x + x * scale + 1), std::to_string(g.y + y * scale + 1)});
  }

  void ClickAt(int x, int y) {
    MoveTo(x, y);
    SleepMs(100);
    session_->Xdotool({"click", "1"});
  }

  // The picture around (x, y) once it holds still.
  Image SettledAround(int x, int y) {
    Image last = Around(x, y);
    for (int i = 0; i < 100; ++i) {
      SleepMs(100);
      Image now = Around(x, y);
      if (now.pixels == last.pixels) return now;
      last = std::move(now);
    }
    return last;
  }

  // Clicks until `done` holds (a click during the start-up is not taken);
  // a click is given its time to show before the next, so a switch is not
  // clicked twice on a slow machine.
  bool ClickUntil(int x, int y, const std::function<bool()>& done) {
    constexpr int ClickShowsWithinMs = 5000;
    const int64_t end = NowMs() + StateMs;
    while (NowMs() < end) {
      ClickAt(x, y);
      const int64_t shownBy = NowMs() + ClickShowsWithinMs;
      while (NowMs() < shownBy) {
        if (done()) return true;
        SleepMs(50);
      }
    }
    return done();
  }

  std::string Record() { return ReadFile(folder_ + "/glyfall.rec"); }

  // GO, then MUSIC switched off in play.
  void PlayAndSwitchMusicOff() {
    ASSERT_TRUE(ClickUntil(GoX, GoY, [&] { return NewGames(Record()) > 0; }))
        << "play never began; it wrote: " << ReadFile(folder_ + "/stdout.txt");
    MoveTo(MusicX, MusicY);
    const Image before = SettledAround(MusicValueX, MusicValueY);
    ASSERT_TRUE(ClickUntil(MusicX, MusicY, [&] {
      return Around(MusicValueX, MusicValueY).pixels != before.pixels;
    })) << "the MUSIC switch never showed OFF";
  }

  void ExpectLeftThroughItsOwnWayOut() {
    int code = -1;
    ASSERT_TRUE(WaitForExit(game_, StateMs, code)) << "the game did not end";
    EXPECT_EQ(code, 0) << ReadFile(folder_ + "/stdout.txt.err");
    EXPECT_NE(ReadFile(folder_ + "/glyfall.cfg").find("music=off;"), std::string::npos)
        << "the MUSIC change was lost: " << ReadFile(folder_ + "/glyfall.cfg");
    const std::string record = Record();
    EXPECT_NE(record.rfind("\nend how=closed "), std::string::npos) << "the game was not ended";
  }

  std::unique_ptr<XSession> session_;
  std::string folder_;
  Program game_, second_;
  unsigned long window_ = 0;
};

class LeavingOnSignal : public LeavingWindow, public ::testing::WithParamInterface<int> {};

TEST_P(LeavingOnSignal, SavesTheSettingsAndEndsTheRecordsGame) {
  ASSERT_NO_FATAL_FAILURE(Start(std::to_string(GetParam())));
  ASSERT_NO_FATAL_FAILURE(PlayAndSwitchMusicOff());
  kill(game_.pid, GetParam());
  ExpectLeftThroughItsOwnWayOut();
}

INSTANTIATE_TEST_SUITE_P(Window, LeavingOnSignal, ::testing::Values(SIGHUP, SIGQUIT),
                         [](const auto& info) {
                           return std::string(info.param == SIGHUP ? "hangup" : "quit");
                         });

TEST_F(LeavingWindow, TheXServerGoneSavesTheSettingsAndEndsTheRecordsGame) {
  ASSERT_NO_FATAL_FAILURE(Start("x-gone"));
  ASSERT_NO_FATAL_FAILURE(PlayAndSwitchMusicOff());
  session_->StopServer();
  ExpectLeftThroughItsOwnWayOut();
}

// The first game plays on a record near its room; the second, started in
// the same folder, shows why it ends and touches nothing.
TEST_F(LeavingWindow, ASecondGameInTheSameFolderSaysSoAndEnds) {
  const std::string old = RecordNearItsRoom();
  session_ = std::make_unique<XSession>(ScreenW, ScreenH, false);
  folder_ = MakeGameFolder("leaving-second", GLYFALL_DATA_DIR, {});
  std::ofstream(folder_ + "/glyfall2.cfg") << "openingonoff=off;\r\n";
  std::ofstream(folder_ + "/glyfall.cfg") << "music=on;\r\n";
  std::ofstream(folder_ + "/glyfall.rec", std::ios::binary) << old;
  game_ = StartGame("stdout.txt");
  ASSERT_TRUE(session_->WaitForWindow(Title, WindowAppearsMs, window_));
  ASSERT_NO_FATAL_FAILURE(PlayAndSwitchMusicOff());

  second_ = StartGame("second.txt");
  const std::string said = "ERROR : Glyfall is already running in this folder !";
  const int64_t end = NowMs() + StateMs;
  while (NowMs() < end && ReadFile(folder_ + "/second.txt").find(said) == std::string::npos) {
    SleepMs(50);
  }
  EXPECT_EQ(ReadFile(folder_ + "/second.txt"), "Initializing ... please wait\n" + said + "\n");
  // The message stays in its window for the player to read, then it ends.
  int code = -1;
  ASSERT_TRUE(WaitForExit(second_, StateMs, code)) << "the second game plays on";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadFile(folder_ + "/glyfall.cfg"), "music=on;\r\n") << "the second game wrote";

  // The first game goes on, and leaves with its own record and settings.
  EXPECT_FALSE(WaitForExit(game_, 0, code));
  kill(game_.pid, SIGTERM);
  ExpectLeftThroughItsOwnWayOut();
  const std::string record = Record();
  EXPECT_LE(record.size(), RecordRoomBytes);
  EXPECT_EQ(NewGames(record), 1u) << "one new game, the first one's";
  const size_t ours = record.rfind("\nbegin ") + 1;
  const size_t header = std::string("glyfall-record version=1\n").size();
  const std::string keptOld = record.substr(header, ours - header);
  EXPECT_EQ(old.substr(old.size() - keptOld.size()), keptOld) << "an old line was lost";
}

}  // namespace
