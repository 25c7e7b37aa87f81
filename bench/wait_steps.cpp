// The main loop's wait steps on the SDL back end for 20 s: Delay (1), the
// keyboard flags, a mouse read and a key poll, with a timer handler playing
// a tune. Reports the process's CPU use, the wait-step rate and how long
// 480 steps take (one SLOW tick: the target is 480 ms within 2%).
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/deadline_clock.h"
#include "platform/dos.h"
#include "platform/driver_file.h"
#include "platform/graph.h"

namespace {
constexpr int RunSeconds = 20;
constexpr int SlowTickSteps = 480;  // polling steps of the SLOW tick at 1000 a second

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

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
         usage.ru_stime.tv_usec / 1e6;
}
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

  std::vector<double> slowTickMs;
  long steps = 0;
  const double cpuBefore = CpuSeconds();
  const int64_t start = MonotonicNowNs();
  int64_t blockStart = start;
  try {
    while (MonotonicNowNs() - start < RunSeconds * 1'000'000'000ll) {
      Delay(1);
      if (!(ReadShiftFlags() & NumLockFlag)) WriteKeyboardFlagByte(NumLockFlag);
      MouseDriverRead();
      while (KeyPressed()) ReadKey();
      ++steps;
      if (steps % 1000 == 0) PutPixel(static_cast<int>(steps / 1000), 5, 14);  // the clock
      if (steps % SlowTickSteps == 0) {
        const int64_t now = MonotonicNowNs();
        slowTickMs.push_back((now - blockStart) / 1e6);
        blockStart = now;
      }
    }
  } catch (const QuitSignal&) {
    std::printf("stopped early\n");
  }
  const double wallSeconds = (MonotonicNowNs() - start) / 1e9;
  const double cpuSeconds = CpuSeconds() - cpuBefore;
  SetTimerVector(saved);
  NoSound();
  CloseGraph();
  PlatformStop();

  std::sort(slowTickMs.begin(), slowTickMs.end());
  double sum = 0;
  for (double ms : slowTickMs) sum += ms;
  const double mean = slowTickMs.empty() ? 0 : sum / slowTickMs.size();
  std::printf("wait steps: %ld in %.2f s = %.1f a second\n", steps, wallSeconds,
              steps / wallSeconds);
  if (!slowTickMs.empty()) {
    std::printf("480 steps: mean %.2f ms (%+.2f%%), min %.2f, median %.2f, max %.2f ms\n", mean,
                (mean - 480.0) / 4.8, slowTickMs.front(), slowTickMs[slowTickMs.size() / 2],
                slowTickMs.back());
  }
  std::printf("timer ticks handled: %d (%.3f a second)\n", tuneTicks.load(),
              tuneTicks.load() / wallSeconds);
  std::printf("CPU: %.3f s in %.2f s = %.2f%% of one core\n", cpuSeconds, wallSeconds,
              100.0 * cpuSeconds / wallSeconds);
  return 0;
}
