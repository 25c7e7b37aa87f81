#include "platform/audio_clock.h"

#include <algorithm>
#include <cmath>

namespace {
// The first callbacks come in a burst while the device fills its buffers:
// the clocks are tied at each of them until then.
constexpr int SettleObservations = 8;
// Callbacks are averaged over this long (about 23 of 512 samples at 48 kHz),
// which takes their scheduling jitter down below a tenth of a millisecond.
constexpr double BlockS = 0.25;
// The rate counts as measured once the history spans this long; until then
// the mapping follows each new block at once (the device has just opened,
// and the game makes no sound in its first seconds).
constexpr double FirstMeasureS = 1.5;
// Two callbacks running this far off the mapping: the device stopped or
// jumped, and the clocks are tied together again. One late callback alone
// is only the audio thread being scheduled late.
constexpr double StallS = 0.020;
// Between two blocks the device moved this much more or less than its rate
// says: a step in its position (an underrun, a hiccup), kept out of the rate
// measurement.
constexpr double StepS = 0.001;
// A phase error is slewed out at most this fast (40 us a second keeps the
// longest note of a tune, about a second, within 0.04 ms of its length)...
constexpr double MaxSlew = 4e-5;
constexpr double PhaseTimeConstantS = 8;
// ...and a larger one is a stall of its own: tied at once.
constexpr double MaxSlewedPhaseS = 0.004;
// A rate further off the nominal one than this is no measurement.
constexpr double MaxRateError = 0.10;

double Seconds(const AudioClock& c, int64_t ns) {
  return static_cast<double>(ns - c.originNs) * 1e-9;
}

double MapAt(const AudioClock& c, double s) {
  return c.anchorSample + c.samplesPerSecond * (s - c.anchorS);
}

void Reanchor(AudioClock& c, double s, double sample, double rateHz) {
  c.anchorS = s;
  c.anchorSample = sample;
  c.samplesPerSecond = rateHz;
}

double BestRate(const AudioClock& c) {
  return c.measuredRateHz > 0 ? c.measuredRateHz : c.nominalRateHz;
}

void StartBlock(AudioClock& c, double s) {
  c.blockStartS = s;
  c.blockObservations = 0;
  c.blockSumS = c.blockSumSample = 0;
}

void TieAt(AudioClock& c, double s, double sample) {
  Reanchor(c, s, sample, BestRate(c));
  c.firstBlock = c.blockCount = 0;
  StartBlock(c, s);
  c.snapAtNextBlock = true;
  c.lastWasOutlier = false;
}

const AudioClockBlock& BlockAt(const AudioClock& c, int i) {
  return c.blocks[(c.firstBlock + i) % AudioClockWindowBlocks];
}

void PushBlock(AudioClock& c, const AudioClockBlock& block) {
  if (c.blockCount == AudioClockWindowBlocks) {
    c.firstBlock = (c.firstBlock + 1) % AudioClockWindowBlocks;
    --c.blockCount;
  }
  c.blocks[(c.firstBlock + c.blockCount) % AudioClockWindowBlocks] = block;
  ++c.blockCount;
}

struct RateFit {
  double rateHz = 0;     // samples over seconds, steps left out
  double spanS = 0;      // the seconds it was measured over
  int segmentStart = 0;  // first block after the last step
};

// The rate from the differences of neighbouring blocks: their sum is the
// samples over the seconds of the whole window (so the jitter of the blocks
// in between cancels), leaving out a difference that holds a step.
RateFit FitRate(const AudioClock& c) {
  RateFit fit;
  const int diffs = c.blockCount - 1;
  if (diffs < 1) return fit;
  std::array<double, AudioClockWindowBlocks> rates{};
  for (int i = 0; i < diffs; ++i) {
    const AudioClockBlock& a = BlockAt(c, i);
    const AudioClockBlock& b = BlockAt(c, i + 1);
    rates[i] = (b.sample - a.sample) / (b.timeS - a.timeS);
  }
  std::array<double, AudioClockWindowBlocks> sorted = rates;
  std::nth_element(sorted.begin(), sorted.begin() + diffs / 2, sorted.begin() + diffs);
  const double median = sorted[diffs / 2];
  double samples = 0, seconds = 0;
  for (int i = 0; i < diffs; ++i) {
    const AudioClockBlock& a = BlockAt(c, i);
    const AudioClockBlock& b = BlockAt(c, i + 1);
    const double dt = b.timeS - a.timeS;
    if (std::abs((rates[i] - median) * dt) > StepS * median) {
      fit.segmentStart = i + 1;
      continue;
    }
    samples += b.sample - a.sample;
    seconds += dt;
  }
  if (seconds > 0) {
    fit.rateHz = samples / seconds;
    fit.spanS = seconds;
  }
  return fit;
}

void CloseBlock(AudioClock& c, double nowS) {
  const double n = c.blockObservations;
  PushBlock(c, {c.blockSumS / n, c.blockSumSample / n});
  StartBlock(c, nowS);

  const RateFit fit = FitRate(c);
  const bool plausible =
      fit.rateHz > 0 && std::abs(fit.rateHz / c.nominalRateHz - 1) <= MaxRateError;
  const bool acquiring = c.measuredRateHz == 0;
  double rate = BestRate(c);
  // After a stall the history starts afresh: its first seconds measure the
  // rate less well than the long history before did.
  if (plausible && (acquiring || fit.spanS >= c.measuredOverS / 2)) {
    rate = fit.rateHz;
    if (fit.spanS >= FirstMeasureS) {
      c.measuredRateHz = fit.rateHz;
      c.measuredOverS = fit.spanS;
    }
  }
  // Where the device is now: the blocks since the last step, through the rate.
  double sumS = 0, sumSample = 0;
  const int segment = c.blockCount - fit.segmentStart;
  for (int i = fit.segmentStart; i < c.blockCount; ++i) {
    sumS += BlockAt(c, i).timeS;
    sumSample += BlockAt(c, i).sample;
  }
  const double deviceNow = sumSample / segment + rate * (nowS - sumS / segment);
  const double phaseS = (deviceNow - MapAt(c, nowS)) / rate;

  if (acquiring || c.snapAtNextBlock) {
    Reanchor(c, nowS, deviceNow, rate);
    c.snapAtNextBlock = false;
    return;
  }
  if (std::abs(phaseS) > MaxSlewedPhaseS) {
    Reanchor(c, nowS, deviceNow, rate);
    ++c.stalls;
    return;
  }
  const double slew = std::clamp(phaseS / PhaseTimeConstantS, -MaxSlew, MaxSlew);
  Reanchor(c, nowS, MapAt(c, nowS), rate * (1 + slew));
}
}  // namespace

void StartAudioClock(AudioClock& clock, int nominalRateHz) {
  clock = AudioClock{};
  clock.nominalRateHz = nominalRateHz;
  clock.samplesPerSecond = nominalRateHz;
}

void ObserveAudioClock(AudioClock& c, int64_t nowNs, int64_t consumedSamples) {
  if (c.observations == 0) c.originNs = nowNs;
  ++c.observations;
  const double s = Seconds(c, nowNs);
  const double sample = static_cast<double>(consumedSamples);
  if (c.observations <= SettleObservations) {
    TieAt(c, s, sample);
    return;
  }
  const double residualS = (sample - MapAt(c, s)) / c.samplesPerSecond;
  if (std::abs(residualS) > StallS) {
    if (c.lastWasOutlier) {
      TieAt(c, s, sample);
      ++c.stalls;
    } else {
      c.lastWasOutlier = true;
    }
    return;
  }
  c.lastWasOutlier = false;
  if (s - c.blockStartS >= BlockS && c.blockObservations > 0) CloseBlock(c, s);
  ++c.blockObservations;
  c.blockSumS += s;
  c.blockSumSample += sample;
}

double AudioClockSampleAt(const AudioClock& clock, int64_t stampNs) {
  return MapAt(clock, Seconds(clock, stampNs));
}

double AudioClockRateHz(const AudioClock& clock) { return clock.samplesPerSecond; }
