#include "platform/speaker/audio_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {
constexpr int RateHz = 48000;
constexpr int BufferSamples = 512;

// An audio device whose sample clock runs `rateError` fast (negative: slow)
// against the monotonic clock. It asks for each buffer when it needs it,
// and the callback runs up to 1 ms late (6 ms now and then). `offsetAt`
// gives the device's extra delay from a sample position on: a stall or a
// step in its position.
struct SimulatedDevice {
  double rateError = 0;
  std::vector<std::pair<int64_t, double>> delaysFromSample;  // sample, extra seconds
  std::mt19937 random{12345};

  double ExtraDelayS(int64_t sample) const {
    double extra = 0;
    for (const auto& [from, seconds] : delaysFromSample)
      if (sample >= from) extra += seconds;
    return extra;
  }
  // When the device plays sample `sample` (seconds).
  double PlaysAtS(double sample) const {
    return 0.1 + sample / (RateHz * (1 + rateError)) + ExtraDelayS(static_cast<int64_t>(sample));
  }
  double CallbackAtS(int64_t sample) {
    std::uniform_real_distribution<double> jitter(0, 0.001);
    double late = jitter(random);
    if (sample / BufferSamples % 97 == 50) late += 0.006;
    return PlaysAtS(static_cast<double>(sample)) + late;
  }
};

int64_t Ns(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1e9)); }

struct PlayResult {
  double worstIntervalErrorS = 0;  // note to note, against the schedule
  double worstPlacementS = 0;      // a note's heard time against stamp + the mean delay
  int stalls = 0;
  double rateHz = 0;
};

// Notes of one to eight timer ticks (54.9 ms each) from `firstNoteS` to
// `endS`; each is mapped at the first callback after its stamp, as the
// speaker does. Pairs of notes around a stall or step of the device, from
// `skipFromS` for `skipS`, are left out of the interval error: the device
// itself moves them.
PlayResult Play(SimulatedDevice device, double firstNoteS, double endS, double skipFromS = -1,
                double skipS = 0) {
  AudioClock clock;
  StartAudioClock(clock, RateHz);
  std::vector<double> stamps;
  for (double t = firstNoteS; t < endS;) {
    stamps.push_back(t);
    t += (1 + stamps.size() * 7 % 8) * 65536.0 / 1193182.0;
  }
  std::vector<double> heard(stamps.size());
  size_t next = 0;
  for (int64_t sample = 0; next < stamps.size(); sample += BufferSamples) {
    const double now = device.CallbackAtS(sample);
    ObserveAudioClock(clock, Ns(now), sample);
    for (; next < stamps.size() && stamps[next] <= now; ++next)
      heard[next] = device.PlaysAtS(AudioClockSampleAt(clock, Ns(stamps[next])));
  }
  PlayResult run;
  double meanDelay = 0;
  for (size_t i = 0; i < stamps.size(); ++i) meanDelay += (heard[i] - stamps[i]) / stamps.size();
  for (size_t i = 0; i + 1 < stamps.size(); ++i) {
    if (skipFromS >= 0 && stamps[i] < skipFromS + skipS && stamps[i + 1] > skipFromS) continue;
    const double error = (heard[i + 1] - heard[i]) - (stamps[i + 1] - stamps[i]);
    run.worstIntervalErrorS = std::max(run.worstIntervalErrorS, std::abs(error));
  }
  for (size_t i = 0; i < stamps.size(); ++i)
    run.worstPlacementS = std::max(run.worstPlacementS, std::abs(heard[i] - stamps[i] - meanDelay));
  run.stalls = clock.stalls;
  run.rateHz = AudioClockRateHz(clock);
  return run;
}
}  // namespace

// A device clock steady off: after the first seconds (the game's start-up
// takes longer than that) every note keeps its spacing to 0.1 ms.
TEST(AudioClock, SteadyRateErrorKeepsNoteSpacing) {
  for (double rateError : {0.0, 0.0005, -0.0005, 0.01, -0.01, 0.05, -0.05}) {
    SimulatedDevice device;
    device.rateError = rateError;
    const PlayResult run = Play(device, 3.0, 60.0);
    EXPECT_LT(run.worstIntervalErrorS, 0.0001) << rateError;
    EXPECT_EQ(run.stalls, 0) << rateError;
    EXPECT_NEAR(run.rateHz / (RateHz * (1 + rateError)), 1.0, 5e-5) << rateError;
    // The notes stay where their stamps put them: the latency neither grows
    // nor shrinks.
    EXPECT_LT(run.worstPlacementS, 0.001) << rateError;
  }
}

// A small step in the device's position (it skipped 3 ms) is followed
// smoothly, without a jump, and slewed out; the rate measurement is not
// thrown off by it.
TEST(AudioClock, SmallStepIsSlewedOutWithoutAJump) {
  SimulatedDevice device;
  device.rateError = 0.01;
  device.delaysFromSample = {{20 * RateHz, -0.003}};
  const PlayResult run = Play(device, 3.0, 90.0, 0.1 + 20 / 1.01 - 0.01, 0.02);
  EXPECT_LT(run.worstIntervalErrorS, 0.0001);
  EXPECT_EQ(run.stalls, 0);
  EXPECT_NEAR(run.rateHz / (RateHz * 1.01), 1.0, 5e-5);
}

// The device's rate itself steps (another clock took over): the follower
// takes up the new rate within a window, and the spacing is exact again.
TEST(AudioClock, RateStepIsTakenUpWithinAWindow) {
  SimulatedDevice device;
  device.rateError = 0.0005;
  AudioClock clock;
  StartAudioClock(clock, RateHz);
  int64_t sample = 0;
  double now = 0;
  for (; now < 30; sample += BufferSamples) {
    now = device.CallbackAtS(sample);
    ObserveAudioClock(clock, Ns(now), sample);
  }
  // From here the device runs 0.2% fast instead.
  const double stepS = now;
  const int64_t stepSample = sample;
  for (; now < stepS + 20; sample += BufferSamples) {
    now = stepS + (sample - stepSample) / (RateHz * 1.002) + 0.0005;
    ObserveAudioClock(clock, Ns(now), sample);
  }
  EXPECT_NEAR(AudioClockRateHz(clock) / (RateHz * 1.002), 1.0, 1e-4);
}

// A stall (the device stopped for half a second) ties the clocks together
// again at once; the notes after it play where their stamps say.
TEST(AudioClock, StallTiesTheClocksAgainAtOnce) {
  for (double stallS : {0.5, 0.03, -0.05}) {
    SimulatedDevice device;
    device.rateError = -0.01;
    device.delaysFromSample = {{30 * RateHz, stallS}};
    AudioClock clock;
    StartAudioClock(clock, RateHz);
    int64_t sample = 0;
    for (; sample < 30 * RateHz + 2 * BufferSamples; sample += BufferSamples)
      ObserveAudioClock(clock, Ns(device.CallbackAtS(sample)), sample);
    EXPECT_EQ(clock.stalls, 1) << stallS;
    // The callback beginning with `sample` now comes about 1 ms after the
    // mapping says (its jitter), not half a second.
    const double now = device.PlaysAtS(static_cast<double>(sample));
    EXPECT_NEAR(AudioClockSampleAt(clock, Ns(now)), static_cast<double>(sample), 0.003 * RateHz)
        << stallS;

    // Around the stall the notes move with the device; then the first
    // quarter second after it finds the device's phase exactly.
    const PlayResult run =
        Play(device, 3.0, 60.0, 0.1 + 30 / 0.99 - 0.1, std::max(stallS, 0.0) + 0.5);
    EXPECT_LT(run.worstIntervalErrorS, 0.0001) << stallS;
  }
}

// A callback hundreds of milliseconds off is a stall on its own: tied on
// it, the changes stamped during the stall are placed through the new tie
// a callback sooner. One off by less is tied only when the next one is off
// too.
TEST(AudioClock, LongStallTiesOnItsFirstCallbackShortOneOnItsSecond) {
  struct Case {
    double stallS;
    int stallsAfterFirstCallback;
  };
  for (const Case& c : {Case{0.5, 1}, Case{0.25, 1}, Case{0.1, 0}, Case{0.03, 0}, Case{-0.05, 0}}) {
    SimulatedDevice device;
    device.rateError = 0.01;
    device.delaysFromSample = {{30 * RateHz, c.stallS}};
    AudioClock clock;
    StartAudioClock(clock, RateHz);
    int64_t sample = 0;
    for (; sample < 30 * RateHz + BufferSamples; sample += BufferSamples)
      ObserveAudioClock(clock, Ns(device.CallbackAtS(sample)), sample);
    EXPECT_EQ(clock.stalls, c.stallsAfterFirstCallback) << c.stallS;
    ObserveAudioClock(clock, Ns(device.CallbackAtS(sample)), sample);
    EXPECT_EQ(clock.stalls, 1) << c.stallS;
  }
}

// A driver that paces itself with sleeps (SDL's disk and dummy drivers):
// each buffer 10 ms and a random oversleep, longer while the machine is
// busy, so the device keeps no steady clock at all. It is followed without
// a jump, closely enough that no change ever comes late.
TEST(AudioClock, SleepPacedDriverIsFollowedWithoutJumps) {
  AudioClock clock;
  StartAudioClock(clock, RateHz);
  std::mt19937 random(7);
  std::exponential_distribution<double> oversleep(1 / 0.00012);
  double now = 0, worstOffS = 0;
  for (int64_t sample = 0; now < 70; sample += BufferSamples) {
    const bool busy = (now > 20 && now < 23) || (now > 50 && now < 52);
    now += 0.010 + oversleep(random) + (busy ? 0.0001 : 0);  // 1% slower
    ObserveAudioClock(clock, Ns(now), sample);
    if (now > 3) {
      const double offS = (AudioClockSampleAt(clock, Ns(now)) - sample) / RateHz;
      worstOffS = std::max(worstOffS, std::abs(offS));
    }
  }
  EXPECT_EQ(clock.stalls, 0);
  // The latency's margin over one buffer: 1024 - 512 samples.
  EXPECT_LT(worstOffS, 512.0 / RateHz);
}
