// The timer thread and the speaker queue together, as the windowed game
// runs them: a handler on the timer thread sounds the speaker while the main
// flow sounds it too and an audio thread renders. Meaningful under
// ThreadSanitizer, which must find no race.
#include "platform/timer/tick_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/clock/deadline_clock.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/speaker/speaker_stream.h"
#include "platform/timer/timer_vector.h"

TEST(TickThread, TickTimesAreExact) {
  EXPECT_EQ(TickOffsetNs(0, TimerTickUnits, TimerUnitsPerSecond), 0);
  EXPECT_EQ(TickOffsetNs(1, TimerTickUnits, TimerUnitsPerSecond), 54'925'401);
  // 1193182 ticks take exactly 65536 s.
  EXPECT_EQ(TickOffsetNs(1193182, TimerTickUnits, TimerUnitsPerSecond), 65536'000'000'000);
  // 1092 ticks in a minute, the 1093rd after it.
  EXPECT_LE(TickOffsetNs(1092, TimerTickUnits, TimerUnitsPerSecond), 60'000'000'000);
  EXPECT_GT(TickOffsetNs(1093, TimerTickUnits, TimerUnitsPerSecond), 60'000'000'000);
}

namespace {
// However busy the machine, a state comes well within this.
constexpr int64_t StateComesNs = 10'000'000'000;

// Waits (in 1 ms naps) until `done` or StateComesNs have passed.
template <typename Condition>
bool WaitUntil(Condition done) {
  const int64_t end = MonotonicNowNs() + StateComesNs;
  while (!done() && MonotonicNowNs() < end) SleepUntilNs(MonotonicNowNs() + 1'000'000);
  return done();
}
}  // namespace

TEST(TickThread, FiresAtItsDeadlines) {
  std::vector<int64_t> times;
  std::mutex timesMutex;
  const auto count = [&] {
    std::lock_guard<std::mutex> lock(timesMutex);
    return times.size();
  };
  const int64_t before = MonotonicNowNs();
  {
    TickThread thread(
        [&](int64_t tickNs) {
          std::lock_guard<std::mutex> lock(timesMutex);
          times.push_back(tickNs - MonotonicNowNs());  // <= 0: never early
        },
        1, 500);  // every 2 ms
    EXPECT_TRUE(WaitUntil([&] { return count() >= 20; })) << count() << " ticks";
  }
  const int64_t stoppedNs = MonotonicNowNs();
  std::lock_guard<std::mutex> lock(timesMutex);
  // No bursts: at most one tick per 2 ms that really passed (a loaded
  // machine may wake the test late, and ticks go on until the stop).
  EXPECT_LE(times.size(), static_cast<size_t>((stoppedNs - before) / 2'000'000 + 1));
  for (int64_t lead : times) EXPECT_LE(lead, 0);
}

// Stop wakes the thread at once: it does not wait for the next tick, here
// a minute away.
TEST(TickThread, StopDoesNotWaitForTheNextTick) {
  std::atomic<int> ticks{0};
  TickThread thread([&](int64_t) { ++ticks; }, 60, 1);
  const int64_t before = MonotonicNowNs();
  thread.Stop();
  EXPECT_LT(MonotonicNowNs() - before, 30'000'000'000);
  EXPECT_EQ(ticks.load(), 0);
}

namespace {
SpeakerStream* sharedStream = nullptr;
std::atomic<int> handlerCalls{0};
std::atomic<int64_t> tickStamp{0};

void TuneHandler() {
  const int n = handlerCalls.fetch_add(1);
  if (n % 2 == 0)
    sharedStream->Sound(440 + n, tickStamp.load());
  else
    sharedStream->NoSound(tickStamp.load());
}
}  // namespace

TEST(TickThread, TimerThreadMainFlowAndAudioShareTheSpeakerSafely) {
  SpeakerStream stream(48000, 1024);
  sharedStream = &stream;
  handlerCalls = 0;
  std::atomic<bool> audioRunning{true};
  std::atomic<int64_t> rendered{0};
  std::thread audio([&] {
    std::vector<float> buffer(256);
    while (audioRunning.load()) {
      stream.Fill(buffer.data(), 256, MonotonicNowNs());
      rendered.fetch_add(256);
      SleepUntilNs(MonotonicNowNs() + 1'000'000);
    }
  });
  {
    TickThread ticks(
        [](int64_t tickNs) {
          tickStamp.store(tickNs);
          FireTimerVector();
        },
        1, 1000);  // every millisecond, to give races a chance
    SetTimerVector(&TuneHandler);
    for (int i = 0; i < 100; ++i) {  // the main flow: sweeps and vector changes
      stream.Sound(3000 - i * 10, MonotonicNowNs());
      if (i % 10 == 0) SetTimerVector(i % 20 == 0 ? BuiltInTimerVector() : &TuneHandler);
      SleepUntilNs(MonotonicNowNs() + 1'000'000);
    }
    SetTimerVector(&TuneHandler);
    SleepUntilNs(MonotonicNowNs() + 20'000'000);
    // A loaded machine may have skipped ticks: the handler's calls and the
    // audio's frames are waited for.
    EXPECT_TRUE(WaitUntil([] { return handlerCalls.load() > 10; })) << handlerCalls.load();
    EXPECT_TRUE(WaitUntil([&] { return rendered.load() > 0; }));
  }
  ResetTimerVector();
  audioRunning = false;
  audio.join();
  stream.NoSound(MonotonicNowNs());
  EXPECT_GT(handlerCalls.load(), 10);
  EXPECT_GT(rendered.load(), 0);
}
