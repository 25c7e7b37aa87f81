// The speaker stream against audio devices whose sample clock runs off the
// monotonic clock: 60 s of the opening tune, played as the timer handler
// plays it (each tick's changes stamped with the tick's time), rendered
// through the speaker stream by a simulated device 0.05%, 1% and 5% fast
// and slow whose callbacks run up to 1 ms late (6 ms now and then). The
// device opens 3 s before the tune, as the game's start-up calibration
// takes that long. Reports the worst error of a note-to-note interval as
// heard against the tune's own schedule (target: under 0.1 ms), and what
// the synthesis costs: sounding, and in silence.
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string_view>
#include <vector>

#include "music/built_in_tunes.h"
#include "music/tune_parser.h"
#include "platform/speaker/speaker_stream.h"
#include "platform/timer/tick_thread.h"

namespace {
constexpr int RateHz = 48000;
constexpr int BufferSamples = 512;    // as the SDL back end asks
constexpr int LatencySamples = 1024;  // as the SDL back end sets
constexpr double TuneStartS = 3.0;    // the calibration before the opening
constexpr double TuneSeconds = 60.0;
constexpr int LoopsPerSecondAtFullSpeed = 1000;

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

// What the tune player's timer handler does, tick by tick: at a note's start
// the speaker goes off and the note begins; every tick sounds the current
// note again. -1: NoSound.
struct TickChange {
  int64_t tick;
  int hz;
};
std::vector<TickChange> OpeningTuneTicks(int64_t lastTick) {
  const BuiltInTune& opening = BuiltInTunes[0];
  std::vector<std::string_view> lines(opening.lines.begin(), opening.lines.end());
  const ParsedTune tune = ParseTune(lines, LoopsPerSecondAtFullSpeed, InitialTicksPerQuarter);
  std::vector<TickChange> changes;
  int64_t tick = 1;
  while (tick < lastTick) {  // over and over, to fill the minute
    for (const TuneNote& note : tune.notes) {
      const bool known = note.pitch >= 0 && note.pitch <= HighestPitch;
      const int hz = known ? NoteFrequencies[note.pitch] : 0;
      for (int k = 0; k < note.ticks; ++k, ++tick) {
        if (k == 0) changes.push_back({tick, -1});
        changes.push_back({tick, hz != 0 ? hz : -1});
      }
    }
  }
  return changes;
}

// How late the callbacks run: up to `jitterS` (uniformly), and every 97th
// `spikeS` more.
struct Lateness {
  const char* name;
  double jitterS, spikeS;
};
constexpr Lateness LatenessProfiles[] = {
    {"callbacks 0-1 ms late, 6 ms every 97th (an idle machine)", 0.001, 0.006},
    {"callbacks 0-4 ms late, 12 ms every 97th (a loaded machine)", 0.004, 0.012},
};

struct Device {
  double rateError = 0;
  Lateness lateness{};
  std::mt19937 random{2024};
  double PlaysAtS(double sample) const { return sample / (RateHz * (1 + rateError)); }
  double CallbackAtS(int64_t sample) {
    std::uniform_real_distribution<double> jitter(0, lateness.jitterS);
    double late = jitter(random);
    if (sample / BufferSamples % 97 == 50) late += lateness.spikeS;
    return PlaysAtS(static_cast<double>(sample)) + late;
  }
};

struct Result {
  double worstIntervalErrorMs = 0;
  double meanLatencyMs = 0, latencySpreadMs = 0;
  int onsets = 0;
  double fillCpuS = 0;
};

Result Play(double rateError, const Lateness& lateness, const std::vector<TickChange>& ticks,
            bool silent) {
  Device device;
  device.rateError = rateError;
  device.lateness = lateness;
  SpeakerStream stream(RateHz, LatencySamples);
  const double tuneStartNs = TuneStartS * 1e9;
  auto tickNs = [&](int64_t tick) {
    return static_cast<int64_t>(tuneStartNs) +
           TickOffsetNs(tick, TimerTickUnits, TimerUnitsPerSecond);
  };
  std::vector<SpeakerSynthEvent> placed;
  std::vector<int64_t> onsetStampsNs;
  std::vector<float> buffer(BufferSamples);
  Result result;
  size_t next = 0;
  const double endS = TuneStartS + TuneSeconds;
  for (int64_t sample = 0;; sample += BufferSamples) {
    const double now = device.CallbackAtS(sample);
    if (now > endS + 0.1) break;
    const int64_t nowNs = static_cast<int64_t>(std::llround(now * 1e9));
    // The timer thread has queued every tick up to now.
    for (; !silent && next < ticks.size() && tickNs(ticks[next].tick) <= nowNs; ++next) {
      const int64_t stamp = tickNs(ticks[next].tick);
      if (ticks[next].hz < 0) {
        stream.NoSound(stamp);
      } else {
        stream.Sound(ticks[next].hz, stamp);
      }
      // A note starts where the speaker was off before it.
      if (ticks[next].hz > 0 && next > 0 && ticks[next - 1].hz < 0 &&
          ticks[next - 1].tick == ticks[next].tick)
        onsetStampsNs.push_back(stamp);
    }
    const double cpuBefore = ThreadCpuSeconds();
    stream.Fill(buffer.data(), BufferSamples, nowNs, &placed);
    result.fillCpuS += ThreadCpuSeconds() - cpuBefore;
  }
  std::vector<double> heardS;
  for (const SpeakerSynthEvent& e : placed)
    if (e.change.on && e.change.restartPhase) heardS.push_back(device.PlaysAtS(e.sample));
  const size_t n = std::min(heardS.size(), onsetStampsNs.size());
  result.onsets = static_cast<int>(n);
  double sum = 0, lowest = 1e9, highest = -1e9;
  for (size_t i = 0; i < n; ++i) {
    const double latency = heardS[i] - onsetStampsNs[i] / 1e9;
    sum += latency;
    lowest = std::min(lowest, latency);
    highest = std::max(highest, latency);
    if (i + 1 == n) break;
    const double heard = heardS[i + 1] - heardS[i];
    const double scheduled = (onsetStampsNs[i + 1] - onsetStampsNs[i]) / 1e9;
    result.worstIntervalErrorMs =
        std::max(result.worstIntervalErrorMs, std::abs(heard - scheduled) * 1e3);
  }
  if (n > 0) {
    result.meanLatencyMs = sum / n * 1e3;
    result.latencySpreadMs = (highest - lowest) * 1e3;
  }
  return result;
}
}  // namespace

int main() {
  const auto lastTick =
      static_cast<int64_t>(TuneSeconds * TimerUnitsPerSecond / TimerTickUnits) + 1;
  const std::vector<TickChange> ticks = OpeningTuneTicks(lastTick);
  std::printf("opening tune, %.0f s from %.0f s after the device opened; %d-sample buffers\n",
              TuneSeconds, TuneStartS, BufferSamples);
  bool allWithin = true;
  double cpuSounding = 0;
  for (const Lateness& lateness : LatenessProfiles) {
    std::printf("\n%s\n", lateness.name);
    std::printf("device clock  notes  worst interval error  latency mean / spread\n");
    for (double rateError : {0.0, 0.0005, -0.0005, 0.01, -0.01, 0.05, -0.05}) {
      const Result r = Play(rateError, lateness, ticks, false);
      if (&lateness == &LatenessProfiles[0]) allWithin &= r.worstIntervalErrorMs < 0.1;
      cpuSounding = std::max(cpuSounding, r.fillCpuS);
      std::printf("%+7.2f%%     %5d  %10.4f ms %s      %6.2f / %.3f ms\n", rateError * 100,
                  r.onsets, r.worstIntervalErrorMs, r.worstIntervalErrorMs < 0.1 ? "ok  " : "OVER",
                  r.meanLatencyMs, r.latencySpreadMs);
    }
  }
  const Result quiet = Play(0.0, LatenessProfiles[0], ticks, true);
  const double audioS = TuneStartS + TuneSeconds;
  std::printf("\nall within 0.1 ms on the idle machine: %s\n", allWithin ? "yes" : "NO");
  std::printf(
      "speaker stream CPU for %.0f s of audio: sounding %.1f ms (%.3f%% of a core), "
      "silent %.1f ms (%.4f%% of a core)\n",
      audioS, cpuSounding * 1e3, 100 * cpuSounding / audioS, quiet.fillCpuS * 1e3,
      100 * quiet.fillCpuS / audioS);
  return allWithin ? 0 : 1;
}
