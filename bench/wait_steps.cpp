// The main loop's wait steps on the SDL back end: Delay (1), the keyboard
// flags, a mouse read and a key poll, with a timer handler playing a tune,
// in rounds of 5 s run one after another with the steps batched 1 (a
// wake-up for every step), 2, 4, 8 and 16 ms, and a bare 1 kHz
// clock_nanosleep loop (the machine's floor) between them. Reports for
// each: the CPU of the process and of the main flow, and their ratios to
// unbatched steps and to the floor; the wait-step rate; how long 480 steps
// take (one SLOW tick: the target is 480 ms within 0.1%); wake-ups a second
// and the time between two (the longest a key waits for the next pump; the
// longest include a present); and the start-up calibration's
// LoopsPerSecond (target 1000) unbatched and batched.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "input/delay_calibration.h"
#include "platform/backend.h"
#include "platform/clock/deadline_clock.h"
#include "platform/clock/step_batch.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/graphics/driver_file.h"

namespace {
constexpr int Rounds = 3;
constexpr int RoundSeconds = 5;
constexpr int SlowTickSteps = 480;  // polling steps of the SLOW tick at 1000 a second
constexpr int BatchLengthsMs[] = {1, 2, 4, 8, 16};
constexpr int64_t WakeGapNs = 300'000;  // steps further apart than this: a wake-up between

std::atomic<int> tuneTicks{0};
// A tune: a note for two ticks, a rest for one.
void TuneHandler() {
  static const int notes[] = {523, 587, 659, 698, 784, 880, 988, 1047};
  const int n = tuneTicks.fetch_add(1);
  if (n % 3 == 2)
    NoSound();
  else
    Sound(notes[(n / 3) % 8]);
}

double CpuSeconds(int who = RUSAGE_SELF) {
  rusage usage{};
  getrusage(who, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
         usage.ru_stime.tv_usec / 1e6;
}

struct Figures {
  double cpuS = 0, mainCpuS = 0, wallS = 0;
  long steps = 0, wakes = 0;
  std::vector<double> gapsMs;      // between wake-ups
  std::vector<double> slowTickMs;  // each run of 480 steps
  // Over each round, the time of every 480th step against its number: the
  // slope is the SLOW tick's length in the long run.
  double slopeSum = 0;
  int slopes = 0;
};

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))];
}

double Slope(const std::vector<double>& y) {
  const double n = static_cast<double>(y.size());
  const double meanX = (n - 1) / 2;
  double meanY = 0, sxx = 0, sxy = 0;
  for (double v : y) meanY += v / n;
  for (size_t i = 0; i < y.size(); ++i) {
    const double dx = static_cast<double>(i) - meanX;
    sxx += dx * dx;
    sxy += dx * (y[i] - meanY);
  }
  return sxx > 0 ? sxy / sxx : 0;
}

// The main loop's wait steps for `seconds`.
void RunSteps(Figures& f, int seconds) {
  const double cpuBefore = CpuSeconds();
  const double mainCpuBefore = CpuSeconds(RUSAGE_THREAD);
  const int64_t start = MonotonicNowNs();
  int64_t blockStart = start, last = start;
  long steps = 0;
  std::vector<double> tickTimesMs;
  while (last - start < seconds * 1'000'000'000ll) {
    Delay(1);
    if (!(ReadShiftFlags() & NumLockFlag)) WriteKeyboardFlagByte(NumLockFlag);
    MouseDriverRead();
    while (KeyPressed()) ReadKey();
    ++steps;
    if (steps % 1000 == 0) PutPixel(static_cast<int>(steps / 1000 % 600), 5, 14);  // the clock
    const int64_t now = MonotonicNowNs();
    if (now - last > WakeGapNs) {
      ++f.wakes;
      f.gapsMs.push_back((now - last) / 1e6);
    }
    last = now;
    if (steps % SlowTickSteps == 0) {
      if (steps > SlowTickSteps) f.slowTickMs.push_back((now - blockStart) / 1e6);
      tickTimesMs.push_back((now - start) / 1e6);
      blockStart = now;
    }
  }
  if (tickTimesMs.size() > 2) {
    f.slopeSum += Slope(tickTimesMs);
    ++f.slopes;
  }
  f.steps += steps;
  f.wallS += (last - start) / 1e9;
  f.cpuS += CpuSeconds() - cpuBefore;
  f.mainCpuS += CpuSeconds(RUSAGE_THREAD) - mainCpuBefore;
}

// The floor: nothing but an absolute 1 ms sleep, a thousand times a second.
void RunBareLoop(Figures& f, int seconds) {
  const double cpuBefore = CpuSeconds();
  const double mainCpuBefore = CpuSeconds(RUSAGE_THREAD);
  const int64_t start = MonotonicNowNs();
  int64_t deadline = start;
  while (deadline - start < seconds * 1'000'000'000ll) {
    deadline += 1'000'000;
    const timespec ts{static_cast<time_t>(deadline / 1'000'000'000),
                      static_cast<long>(deadline % 1'000'000'000)};
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr);
    ++f.steps;
  }
  f.wallS += (MonotonicNowNs() - start) / 1e9;
  f.cpuS += CpuSeconds() - cpuBefore;
  f.mainCpuS += CpuSeconds(RUSAGE_THREAD) - mainCpuBefore;
}

double Percent(const Figures& f) { return f.wallS > 0 ? 100.0 * f.cpuS / f.wallS : 0; }
double MainPercent(const Figures& f) { return f.wallS > 0 ? 100.0 * f.mainCpuS / f.wallS : 0; }
}  // namespace

int main() {
  const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
  if (noDisplay && !std::getenv("SDL_VIDEODRIVER")) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Without a display the GL renderer is Mesa's software one, whose
    // threads would dwarf what we measure; SDL's own software renderer
    // stands in for the graphics card.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    std::printf("no display: SDL_VIDEODRIVER=offscreen, SDL_AUDIODRIVER=%s\n",
                std::getenv("SDL_AUDIODRIVER"));
  }
  PlatformStart();
  if (!MouseDriverReset()) {
    std::printf("no display: %s\n", DisplayUnavailableReason().c_str());
    PlatformStop();
    return 1;
  }
  if (!InitGraph()) InitGraphWithResources(DefaultDriverResources(""));
  SetFillStyle(1);
  Bar(0, 0, 639, 479);
  MouseDriverShow();
  const TimerVector saved = GetTimerVector();
  SetTimerVector(&TuneHandler);

  Delay(500);  // the window opens and settles before the measurement
  tuneTicks = 0;

  constexpr int Modes = sizeof BatchLengthsMs / sizeof BatchLengthsMs[0];
  Figures figures[Modes];
  Figures bare;
  int loopsPerSecond[2] = {};  // 1 ms batches, the default
  try {
    for (int round = 0; round < Rounds; ++round) {
      for (int m = 0; m < Modes; ++m) {
        SetStepBatchMs(BatchLengthsMs[m]);
        RunSteps(figures[m], RoundSeconds);
      }
      RunBareLoop(bare, RoundSeconds);
    }
    for (int ms : {1, DefaultStepBatchMs}) {
      SetStepBatchMs(ms);
      CalibrateDelay();
      loopsPerSecond[ms == 1 ? 0 : 1] = LoopsPerSecond;
    }
  } catch (const QuitSignal&) {
    std::printf("stopped early\n");
  }
  SetStepBatchMs(DefaultStepBatchMs);
  SetTimerVector(saved);
  NoSound();
  CloseGraph();
  PlatformStop();

  std::printf("\n%d rounds of %d s each; CPU of the whole process (main flow, timer, audio)\n",
              Rounds, RoundSeconds);
  std::printf(
      "batch   CPU %%core (main flow)  vs 1 ms  steps/s  wake-ups/s  gap 50%% / 99%% / max"
      "   480 steps: long run (each, min-max)\n");
  for (int m = 0; m < Modes; ++m) {
    const Figures& f = figures[m];
    const double slow = f.slopes > 0 ? f.slopeSum / f.slopes : 0;
    const auto [shortest, longest] = std::minmax_element(f.slowTickMs.begin(), f.slowTickMs.end());
    std::printf(
        "%2d ms  %6.3f (%6.3f)     %5.2f (%4.2f)  %7.1f  %8.1f  %5.2f / %5.2f / %5.2f ms"
        "  %.3f ms (%+.3f%%; %.2f-%.2f)\n",
        BatchLengthsMs[m], Percent(f), MainPercent(f), Percent(f) / Percent(figures[0]),
        MainPercent(f) / MainPercent(figures[0]), f.steps / f.wallS, f.wakes / f.wallS,
        Quantile(f.gapsMs, 0.5), Quantile(f.gapsMs, 0.99), Quantile(f.gapsMs, 1.0), slow,
        (slow - 480.0) / 4.8, f.slowTickMs.empty() ? 0 : *shortest,
        f.slowTickMs.empty() ? 0 : *longest);
  }
  const int chosen = static_cast<int>(
      std::find(std::begin(BatchLengthsMs), std::end(BatchLengthsMs), DefaultStepBatchMs) -
      std::begin(BatchLengthsMs));
  std::printf(
      "bare 1 kHz clock_nanosleep loop: %.3f%% of a core for its thread (%.3f%% the whole "
      "process)\n  main flow against it: %.2f with %d ms batches, %.2f with 1 ms\n",
      MainPercent(bare), Percent(bare), MainPercent(figures[chosen]) / MainPercent(bare),
      DefaultStepBatchMs, MainPercent(figures[0]) / MainPercent(bare));
  std::printf("calibration: LoopsPerSecond %d with 1 ms batches, %d with %d ms\n",
              loopsPerSecond[0], loopsPerSecond[1], DefaultStepBatchMs);
  std::printf("timer ticks handled: %d\n", tuneTicks.load());
  return 0;
}
