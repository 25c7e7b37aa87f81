// The real game's speed as a player sees it: one game is stopped and
// continued again and again while it starts (a busy machine, a laptop
// waking), another beside it starts undisturbed, and the falling blocks'
// tick of both is timed from screenshots at the same time. A start that was
// stalled must give the same game as a quiet one. Measured side by side,
// so a machine busy with other tests lengthens both ticks alike.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "window/x_session.h"

namespace {
constexpr const char* Title = "Glyfall";
constexpr int ScreenW = 1600, ScreenH = 1200;  // room for the window at 2x
constexpr int WindowAppearsMs = 30000;         // a loaded machine may take long
constexpr int ReadyMs = 60000;                 // calibration (3-4 s, longer when stalled), set-up
// The stalls cover the start-up calibration's three to four seconds.
constexpr int StalledStartMs = 4200;
// SLOW: 480 wait steps (the setup file silences the game, so no tick sound).
constexpr double SlowTickMs = 480.0;
constexpr int TimedTicks = 16;
// The two ticks' ratio may differ from 1 by this much: a busy machine's
// late wake-ups during play are skipped, which lengthens a tick now and
// then, not always both games' alike. A stall that is not made up gives
// ticks 20 to 50% shorter.
constexpr double RatioTolerance = 0.03;
// The playfield's inside, in game pixels (the window shows them at 2x).
constexpr int FieldX = 204, FieldY = 42, FieldW = 244, FieldH = 386;

uint64_t Hash(const Image& image) {
  uint64_t h = 1469598103934665603ull;
  for (const uint32_t pixel : image.pixels) h = (h ^ pixel) * 1099511628211ull;
  return h;
}

// Stops and continues `pid` (stop for stopMs, run for runMs) until `untilMs`.
void StallUntil(pid_t pid, int stopMs, int runMs, int64_t untilMs) {
  while (NowMs() < untilMs) {
    kill(pid, SIGSTOP);
    SleepMs(stopMs);
    kill(pid, SIGCONT);
    SleepMs(runMs);
  }
  kill(pid, SIGCONT);
}

struct Stalls {
  int stopMs, runMs;
};

// One game in an X server of its own, from its start to its ticks.
struct TimedGame {
  std::unique_ptr<XSession> session;
  std::string folder;
  Program program;
  unsigned long window = 0;
  int scale = 0;
  uint64_t shown = 0;
  int64_t lookedMs = 0;
  std::vector<int64_t> changes;  // when the playfield changed after GO

  void Start(const std::string& name) {
    session = std::make_unique<XSession>(ScreenW, ScreenH, false);
    folder = MakeGameFolder(name, GLYFALL_DATA_DIR, {});
    std::ofstream(folder + "/glyfall2.cfg") << "openingonoff=off;\r\noverallmusic=off;\r\n";
    session->Xdotool({"mousemove", "10", "10"});
    program = StartProgram(*session, GLYFALL_BINARY, folder, folder + "/stdout.txt", false,
                           {"SDL_AUDIODRIVER=dummy"});
  }

  ~TimedGame() {
    Kill(program);
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  // READY: graphics that hold still. Empty when all is well.
  std::string WaitForReady(int64_t untilMs) {
    if (!session->WaitForWindow(Title, WindowAppearsMs, window)) {
      return "no window; it wrote: " + ReadFile(folder + "/stdout.txt.err");
    }
    uint64_t last = 0;
    while (NowMs() < untilMs) {
      const Image shot = session->Capture(window);
      scale = shot.width / 640;
      if (scale >= 1 && shot.height >= 480 * scale && CountColours(shot) > 4) {
        const uint64_t h = Hash(shot);
        if (h == last) return {};
        last = h;
      }
      SleepMs(300);
    }
    return "READY never showed";
  }

  uint64_t Field() {
    return Hash(session->CaptureArea(window, FieldX * scale, FieldY * scale, FieldW * scale,
                                     FieldH * scale));
  }

  // Enter presses GO (the dialog puts the pointer on it).
  void PressGo() {
    session->Xdotool({"key", "Return"});
    shown = Field();
    lookedMs = NowMs();
  }

  // One look at the playfield: a change came between the last look and
  // this one. A tick draws in one frame; changes closer than a third of a
  // tick are one tick.
  void Look() {
    const int64_t before = NowMs();
    const uint64_t h = Field();
    if (h != shown) {
      shown = h;
      const int64_t at = (lookedMs + before) / 2;
      if (changes.empty() || at - changes.back() > SlowTickMs / 3) changes.push_back(at);
    }
    lookedMs = before;
  }

  bool Timed() const { return changes.size() >= TimedTicks + 4; }

  // The mean tick over the last TimedTicks gaps. A tick may change nothing
  // that shows (a block waiting to be revealed): the typical gap is one
  // tick, and the span holds a whole number of them.
  double TickMs() const {
    std::vector<int64_t> gaps;
    for (size_t i = changes.size() - TimedTicks; i < changes.size(); ++i) {
      gaps.push_back(changes[i] - changes[i - 1]);
    }
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    const double typicalMs = static_cast<double>(gaps[gaps.size() / 2]);
    const int64_t spanMs = changes.back() - changes[changes.size() - 1 - TimedTicks];
    const double ticks = std::max(1.0, std::round(static_cast<double>(spanMs) / typicalMs));
    return static_cast<double>(spanMs) / ticks;
  }
};

class WindowSpeed : public ::testing::TestWithParam<Stalls> {};

TEST_P(WindowSpeed, AStalledStartUpPlaysAtTheSpeedOfAQuietOne) {
  const Stalls stalls = GetParam();
  TimedGame quiet, stalled;
  quiet.Start("speed-quiet");
  stalled.Start("speed-stalled");
  // The stalls end before the picture is judged: a stopped game holds still.
  StallUntil(stalled.program.pid, stalls.stopMs, stalls.runMs, NowMs() + StalledStartMs);
  const int64_t readyEnd = NowMs() + ReadyMs;
  for (TimedGame* game : {&quiet, &stalled}) {
    const std::string trouble = game->WaitForReady(readyEnd);
    ASSERT_TRUE(trouble.empty()) << game->folder << ": " << trouble;
  }
  quiet.PressGo();
  stalled.PressGo();
  const int64_t end = NowMs() + static_cast<int64_t>(SlowTickMs * (TimedTicks + 4)) * 3 + 20000;
  while (NowMs() < end && !(quiet.Timed() && stalled.Timed())) {
    quiet.Look();
    stalled.Look();
    SleepMs(1);
  }
  ASSERT_TRUE(quiet.Timed() && stalled.Timed()) << "the blocks did not fall";
  const double quietMs = quiet.TickMs(), stalledMs = stalled.TickMs();
  std::cout << "SLOW tick: " << quietMs << " ms after a quiet start, " << stalledMs
            << " ms after a start stopped " << stalls.stopMs << " ms of every "
            << stalls.stopMs + stalls.runMs << "\n";
  EXPECT_NEAR(stalledMs / quietMs, 1.0, RatioTolerance)
      << stalledMs << " ms against " << quietMs << " ms";
}

INSTANTIATE_TEST_SUITE_P(Window, WindowSpeed, ::testing::Values(Stalls{30, 70}, Stalls{300, 300}),
                         [](const ::testing::TestParamInfo<Stalls>& info) {
                           return "Stopped" + std::to_string(info.param.stopMs) + "Of" +
                                  std::to_string(info.param.stopMs + info.param.runMs);
                         });

}  // namespace
