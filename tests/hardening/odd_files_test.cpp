// Odd things in the working folder: a FIFO in place of any file the game
// opens never hangs it, no write goes through a link the game did not make,
// a player's own link to the settings or the record is kept, and a second
// game in a folder where one runs says so and writes nothing.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hardening_support.h"
#include "platform/backend.h"
#include "record/record_format.h"
#include "record/record_reader.h"
#include "settings/settings_reader.h"

namespace {

namespace fs = std::filesystem;

// Generous: a hang never ends, a game on a busy machine does.
constexpr int ChildEndsWithinMs = 120000;

// A record a few hundred bytes under its room, of small whole games, so
// that the first append trims it.
std::string RecordNearItsRoom() {
  std::string record = RecordHeaderLine();
  const std::string game =
      "begin when=2020-01-01T00:00:00 level=1 speed=1 range=1690 mode=1 defined=off\n"
      "end how=exit score=0 clears=0 play=1\n";
  while (record.size() + game.size() + 200 < RecordRoomBytes()) record += game;
  return record;
}

bool IsLink(const std::string& name) {
  struct stat info {};
  return lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool IsRegular(const std::string& name) {
  struct stat info {};
  return lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

class OddFiles : public PlayScenario {
 protected:
  // A short game: play, a MUSIC click (so the settings change), the exit
  // through the window.
  void PlayAndLeave() {
    StartPlay();
    script.Then(After(1000, [](uint64_t now) { PressAt(now, 70, 240); }));
    script.Then(After(1000, [](uint64_t) { headless::RequestQuit(); }));
    Run();
  }

  // A run that ends by itself at start-up.
  void RunToItsEnd() {
    exitCode = RunGlyfall();
    EXPECT_FALSE(headless::TimedOut());
  }

  // Runs `body` in a child process and waits for it to end; false when it
  // is still running after ChildEndsWithinMs (it hangs) or fails.
  static bool EndsInAChild(const std::function<bool()>& body, std::string& what) {
    const pid_t child = fork();
    if (child == 0) _exit(body() ? 0 : 1);
    int status = 0;
    for (int waitedMs = 0; waitedMs < ChildEndsWithinMs; waitedMs += 10) {
      if (waitpid(child, &status, WNOHANG) == child) {
        what = WIFEXITED(status) ? "ended with " + std::to_string(WEXITSTATUS(status))
                                 : "died of a signal";
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
      }
      usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    what = "still running after " + std::to_string(ChildEndsWithinMs / 1000) + " s: it hangs";
    return false;
  }
};

TEST_F(OddFiles, AFifoInPlaceOfAnyFileNeverHangsTheGame) {
  struct Case {
    const char* fifo;
    bool nearRoom;            // the record is trimmed at the first append
    const char* consoleLine;  // what the game says, if anything
  };
  const Case cases[] = {
      {"glyfall.cfg", false, nullptr},
      {"glyfall2.cfg", false, nullptr},
      {"music1.mus", false, nullptr},
      {"schmus.mus", false, nullptr},
      {"egavga.bgi", false, nullptr},
      {"font.24", false, "ERROR : font.24 NOT found !"},
      {"backgd.pic", false, "ERROR : backgd.pic NOT found !"},
      {"glyfall.cfg.new", false, nullptr},
      {"glyfall.rec", false, "glyfall.rec cannot be written here"},
      {"glyfall.rec.new", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fifo);
    Prepare();
    if (c.nearRoom) WriteWholeFile("glyfall.rec", RecordNearItsRoom());
    unlink(c.fifo);
    ASSERT_EQ(mkfifo(c.fifo, 0644), 0);
    std::string what;
    const bool ended = EndsInAChild(
        [&] {
          script = Script();
          if (c.consoleLine != nullptr && std::string(c.consoleLine).starts_with("ERROR")) {
            RunToItsEnd();
          } else {
            PlayAndLeave();
          }
          const bool said = c.consoleLine == nullptr ||
                            headless::ConsoleOutput().find(c.consoleLine) != std::string::npos;
          return said && exitCode == 0;
        },
        what);
    EXPECT_TRUE(ended) << "the game " << what;
    dir_.reset();
  }
}

TEST_F(OddFiles, NoWriteGoesThroughALinkTheGameDidNotMake) {
  struct Case {
    const char* link;
    bool nearRoom;
    bool dangling;       // the link points at a file that does not exist
    bool becomesOurOwn;  // a regular file of the game's now stands there
  };
  const Case cases[] = {
      {"glyfall.cfg.new", false, false, false}, {"music1.mus", false, false, true},
      {"glyfall.rec.new", true, false, false},  {"glyfall.rec", false, true, false},
      {"glyfall.cfg", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    Prepare();
    const fs::path outside = fs::path(dir_->path).parent_path() /
                             ("glyfall-outside-" + std::to_string(getpid()) + "-" + c.link);
    const std::string victim = "a file of someone else's\n";
    if (!c.dangling) WriteWholeFile(outside, victim);
    if (c.nearRoom) WriteWholeFile("glyfall.rec", RecordNearItsRoom());
    unlink(c.link);
    ASSERT_EQ(symlink(outside.c_str(), c.link), 0);
    script = Script();
    PlayAndLeave();
    if (c.dangling) {
      EXPECT_FALSE(fs::exists(outside)) << "the link's target was created";
    } else {
      EXPECT_TRUE(ReadWholeFile(outside) == victim) << "written through the link";
    }
    if (c.becomesOurOwn) {
      EXPECT_TRUE(IsRegular(c.link));
    }
    fs::remove(outside);
    dir_.reset();
  }
}

// A player who keeps the settings or the record elsewhere and links them
// in keeps the link: the file it points to is what the game updates.
TEST_F(OddFiles, APlayersOwnLinkToTheSettingsOrTheRecordIsKept) {
  for (const bool trimmed : {false, true}) {
    SCOPED_TRACE(trimmed ? "the record is trimmed" : "the record grows");
    Prepare();
    const fs::path elsewhere = fs::path(dir_->path) / "elsewhere";
    fs::create_directory(elsewhere);
    WriteWholeFile(elsewhere / "glyfall.cfg", "music=off;\r\nlevel=2;\r\n");
    const std::string oldRecord = trimmed ? RecordNearItsRoom() : RecordHeaderLine();
    WriteWholeFile(elsewhere / "glyfall.rec", oldRecord);
    unlink("glyfall.cfg");
    ASSERT_EQ(symlink((elsewhere / "glyfall.cfg").c_str(), "glyfall.cfg"), 0);
    ASSERT_EQ(symlink((elsewhere / "glyfall.rec").c_str(), "glyfall.rec"), 0);
    script = Script();
    PlayAndLeave();
    EXPECT_TRUE(IsLink("glyfall.cfg"));
    EXPECT_TRUE(IsLink("glyfall.rec"));
    EXPECT_EQ(ReadWholeFile("glyfall.cfg"), PreferencesText(game));
    const std::string record = ReadWholeFile(elsewhere / "glyfall.rec");
    EXPECT_EQ(ReadRecordText(record).games.back().end.how, GameEnd::WindowClosed);
    if (trimmed) {
      EXPECT_LT(record.size(), oldRecord.size());
    } else {
      EXPECT_EQ(record.substr(0, oldRecord.size()), oldRecord);
    }
    EXPECT_FALSE(fs::exists(elsewhere / "glyfall.rec.new"));
    dir_.reset();
  }
}

// Another game holds the folder (its lock is the folder's own): this one
// says so, ends, and leaves every file as it was.
TEST_F(OddFiles, ASecondGameInTheFolderSaysSoAndWritesNothing) {
  Prepare("", "level=2;\r\n");
  fs::remove("music1.mus");
  const std::string preferences = ReadWholeFile("glyfall.cfg");
  const int held = open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  RunToItsEnd();
  close(held);
  EXPECT_NE(headless::ConsoleOutput().find("ERROR : Glyfall is already running in this folder !"),
            std::string::npos)
      << headless::ConsoleOutput();
  EXPECT_FALSE(game.playBegun);
  EXPECT_EQ(ReadWholeFile("glyfall.cfg"), preferences);
  EXPECT_FALSE(fs::exists("glyfall.rec"));
  EXPECT_FALSE(fs::exists("music1.mus")) << "the tunes were restored";

  // Once the other game has ended, the folder is free again.
  headless::Options options;
  options.virtualTimeLimitMs = 20 * 60 * 1000;
  headless::Reset(options);
  script = Script();
  PlayAndLeave();
  EXPECT_TRUE(fs::exists("glyfall.rec"));
  EXPECT_NE(ReadWholeFile("glyfall.cfg"), preferences);
}

}  // namespace
