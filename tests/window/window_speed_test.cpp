// The real game's speed as a player sees it: the process is stopped and
// continued again and again while it starts (a busy machine, a laptop
// waking), then the falling blocks' tick is timed from screenshots. A start
// that was stalled must give the same game as a quiet one.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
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
// The playfield's inside, in game pixels (the window shows them at 2x).
constexpr int FieldX = 204, FieldY = 42, FieldW = 244, FieldH = 386;

uint64_t Hash(const Image& image, int scale) {
  uint64_t h = 1469598103934665603ull;
  for (int y = FieldY * scale; y < (FieldY + FieldH) * scale; y += scale) {
    for (int x = FieldX * scale; x < (FieldX + FieldW) * scale; x += scale) {
      h = (h ^ image.At(x, y)) * 1099511628211ull;
    }
  }
  return h;
}

// The text screen of the start-up has two colours; the game's screen many.
bool HasGraphics(const Image& image) {
  std::vector<uint32_t> seen;
  for (size_t i = 0; i < image.pixels.size() && seen.size() <= 4; i += 97) {
    if (std::find(seen.begin(), seen.end(), image.pixels[i]) == seen.end()) {
      seen.push_back(image.pixels[i]);
    }
  }
  return seen.size() > 4;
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

class WindowSpeed : public ::testing::TestWithParam<Stalls> {
 protected:
  void TearDown() override {
    Kill(game_);
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  std::string folder_;
  Program game_;
};

TEST_P(WindowSpeed, AStalledStartUpPlaysAtTheSameSpeed) {
  const Stalls stalls = GetParam();
  XSession session(ScreenW, ScreenH, false);
  folder_ = MakeGameFolder("speed", GLYFALL_DATA_DIR, {});
  std::ofstream(folder_ + "/glyfall2.cfg") << "openingonoff=off;\r\noverallmusic=off;\r\n";
  session.Xdotool({"mousemove", "10", "10"});
  game_ = StartProgram(session, GLYFALL_BINARY, folder_, folder_ + "/stdout.txt", false,
                       {"SDL_AUDIODRIVER=dummy"});
  std::thread staller;
  if (stalls.stopMs > 0) {
    staller =
        std::thread(StallUntil, game_.pid, stalls.stopMs, stalls.runMs, NowMs() + StalledStartMs);
  }
  struct Join {
    std::thread& t;
    ~Join() {
      if (t.joinable()) t.join();
    }
  } join{staller};

  unsigned long window = 0;
  ASSERT_TRUE(session.WaitForWindow(Title, WindowAppearsMs, window))
      << "no window; it wrote: " << ReadFile(folder_ + "/stdout.txt.err");
  // The stalls end before the picture is judged: a stopped game holds still.
  if (staller.joinable()) staller.join();
  // READY: graphics that hold still.
  const int64_t readyEnd = NowMs() + ReadyMs;
  uint64_t last = 0;
  int scale = 0;
  for (;;) {
    ASSERT_LT(NowMs(), readyEnd) << "READY never showed";
    const Image shot = session.Capture(window);
    scale = shot.width / 640;
    if (scale >= 1 && shot.height >= 480 * scale && HasGraphics(shot)) {
      const uint64_t h = Hash(shot, scale);
      if (h == last) break;
      last = h;
    }
    SleepMs(300);
  }
  // Enter presses GO (the dialog puts the pointer on it).
  session.Xdotool({"key", "Return"});
  // Every change of the playfield after GO comes with a tick: note when.
  std::vector<int64_t> changes;
  const int64_t end = NowMs() + static_cast<int64_t>(SlowTickMs * (TimedTicks + 4)) + 20000;
  uint64_t shown = Hash(session.Capture(window), scale);
  while (NowMs() < end && changes.size() < TimedTicks + 3) {
    const int64_t before = NowMs();
    const uint64_t h = Hash(session.Capture(window), scale);
    if (h != shown) {
      shown = h;
      // A tick draws in one frame; changes closer than a third of a tick
      // are the same tick.
      if (changes.empty() || before - changes.back() > SlowTickMs / 3) changes.push_back(before);
    }
    SleepMs(2);
  }
  ASSERT_GE(changes.size(), static_cast<size_t>(TimedTicks + 3)) << "the blocks did not fall";
  // A tick may change nothing that shows (a block waiting to be revealed):
  // the typical gap between changes is one tick, and the span of the last
  // TimedTicks gaps holds a whole number of them.
  std::vector<int64_t> gaps;
  for (size_t i = changes.size() - TimedTicks; i < changes.size(); ++i) {
    gaps.push_back(changes[i] - changes[i - 1]);
  }
  std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
  const double typicalMs = static_cast<double>(gaps[gaps.size() / 2]);
  const int64_t spanMs = changes.back() - changes[changes.size() - 1 - TimedTicks];
  const double ticks = std::max(1.0, std::round(static_cast<double>(spanMs) / typicalMs));
  const double tickMs = static_cast<double>(spanMs) / ticks;
  std::cout << "stalled " << stalls.stopMs << " of every " << stalls.stopMs + stalls.runMs
            << " ms at start-up: SLOW tick " << tickMs << " ms\n";
  // A stall that is not made up gives 20 to 50% shorter ticks; a screenshot
  // is late by a few milliseconds at each end of the span.
  EXPECT_NEAR(tickMs, SlowTickMs, SlowTickMs * 0.01 + 40.0 / TimedTicks);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowSpeed,
                         ::testing::Values(Stalls{0, 0}, Stalls{30, 70}, Stalls{300, 300}),
                         [](const ::testing::TestParamInfo<Stalls>& info) {
                           return info.param.stopMs == 0
                                      ? std::string("Quiet")
                                      : "Stopped" + std::to_string(info.param.stopMs) + "Of" +
                                            std::to_string(info.param.stopMs + info.param.runMs);
                         });

}  // namespace
