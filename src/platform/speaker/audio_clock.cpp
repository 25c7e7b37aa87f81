#include "platform/speaker/audio_clock.h"

#include <algorithm>
#include <cmath>

namespace {
// The first callbacks come in a burst while the device fills its buffers:
// the clocks are tied at each of them until then.
constexpr int SettleObservations = 8;
// The median of the callbacks in this long (about 23 of 512 samples at
// 48 kHz) stands for them all: their scheduling jitter mostly drops out.
constexpr double BlockS = 0.25;
// The rate counts as measured once the history spans this long; until then
// the mapping follows each new block at once (the device has just opened,
// and the game makes no sound in its first seconds).
constexpr double FirstMeasureS = 2.5;
// Two callbacks running this far off the mapping: the device stopped or
// jumped, and the clocks are tied together again. One late callback alone
// is only the audio thread being scheduled late.
constexpr double StallS = 0.020;
// A callback this far off is a stall on its own, tied at once on it: the
// device holds a few tens of milliseconds queued (two 512-sample buffers on
// the desktop, about 50 ms in a browser), so it ran dry or stood still, and
// the changes stamped meanwhile are due now, not a callback later.
constexpr double ImmediateStallS = 0.2;
// Between two blocks the device moved this much more or less than its rate
// says: a step in its position (an underrun, a hiccup), kept out of the rate
// measurement.
constexpr double StepS = 0.002;
// A phase error is slewed out at most this fast (40 us a second keeps the
// longest note of a tune, about a second, within 0.04 ms of its length)...
constexpr double MaxSlew = 4e-5;
constexpr double PhaseTimeConstantS = 8;
// ...unless the device keeps no steady clock at all (a driver that paces
// itself with sleeps): its blocks stray this far from any straight line,
// and once it is off by more than SteadyPhaseS it is followed faster, before
// its changes would come late...
constexpr double WanderingS = 0.003;
constexpr double SteadyPhaseS = 0.002;
constexpr double FastPhaseTimeConstantS = 0.25;
constexpr double MaxFastSlew = 0.02;
// ...and a larger one still is a stall of its own: tied at once.
constexpr double MaxSlewedPhaseS = 0.010;
// A device opened again: a callback this far ahead of the mapping among its
// first ones is the sound server taking a burst of buffers; half a buffer
// of 512 samples, far above any callback's scheduling.
constexpr double ResumeBurstS = 0.005;
// A fit over this long is trusted whatever measured the rate before.
constexpr double TrustedSpanS = 4;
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

AudioClockBlock MedianCallback(const AudioClock& c) {
  std::array<int, AudioClockBlockCallbacks> order{};
  const int n = c.blockObservations;
  for (int i = 0; i < n; ++i) order[i] = i;
  std::nth_element(order.begin(), order.begin() + n / 2, order.begin() + n,
                   [&c](int a, int b) { return c.blockLeads[a] < c.blockLeads[b]; });
  return c.blockCallbacks[order[n / 2]];
}

struct RateFit {
  double rateHz = 0;  // samples a second; 0 with fewer than two blocks
  double spanS = 0;   // the seconds it was measured over, steps left out
  // The middle of the blocks, the earlier ones moved by the steps since, so
  // that all lie on the device's present line.
  double centreS = 0, centreSample = 0;
  // How far the blocks themselves stray from a straight line through them,
  // steps and all: a few tenths of a millisecond for a sound card's crystal.
  double wanderS = 0;
};

// The farthest any block lies from the least-squares line through `y`.
double LargestOffLine(const AudioClock& c, const std::array<double, AudioClockWindowBlocks>& y) {
  const int n = c.blockCount;
  double meanS = 0, meanY = 0;
  for (int i = 0; i < n; ++i) {
    meanS += BlockAt(c, i).timeS / n;
    meanY += y[i] / n;
  }
  double sxx = 0, sxy = 0;
  for (int i = 0; i < n; ++i) {
    const double dx = BlockAt(c, i).timeS - meanS;
    sxx += dx * dx;
    sxy += dx * (y[i] - meanY);
  }
  if (sxx <= 0) return 0;
  const double rate = sxy / sxx;
  double largest = 0;
  for (int i = 0; i < n; ++i)
    largest =
        std::max(largest, std::abs(y[i] - meanY - rate * (BlockAt(c, i).timeS - meanS)) / rate);
  return largest;
}

// A least-squares line through the blocks. A difference of two neighbouring
// blocks far from the median one holds a step in the device's position: the
// blocks before it are moved by the step, so that it bends neither the rate
// nor the phase.
RateFit FitRate(const AudioClock& c) {
  RateFit fit;
  const int n = c.blockCount;
  if (n < 1) return fit;
  std::array<double, AudioClockWindowBlocks> rates{};
  for (int i = 0; i + 1 < n; ++i) {
    const AudioClockBlock& a = BlockAt(c, i);
    const AudioClockBlock& b = BlockAt(c, i + 1);
    rates[i] = (b.sample - a.sample) / (b.timeS - a.timeS);
  }
  std::array<double, AudioClockWindowBlocks> sorted = rates;
  const int diffs = n - 1;
  std::nth_element(sorted.begin(), sorted.begin() + diffs / 2, sorted.begin() + diffs);
  const double median = n > 1 ? sorted[diffs / 2] : c.nominalRateHz;
  std::array<double, AudioClockWindowBlocks> lined{};
  double shift = 0;
  lined[n - 1] = BlockAt(c, n - 1).sample;
  for (int i = n - 2; i >= 0; --i) {
    const double dt = BlockAt(c, i + 1).timeS - BlockAt(c, i).timeS;
    const double excess = (rates[i] - median) * dt;
    if (std::abs(excess) > StepS * median) {
      shift += excess;
    } else {
      fit.spanS += dt;
    }
    lined[i] = BlockAt(c, i).sample + shift;
  }
  for (int i = 0; i < n; ++i) {
    fit.centreS += BlockAt(c, i).timeS / n;
    fit.centreSample += lined[i] / n;
  }
  double sxx = 0, sxy = 0;
  for (int i = 0; i < n; ++i) {
    const double dx = BlockAt(c, i).timeS - fit.centreS;
    sxx += dx * dx;
    sxy += dx * (lined[i] - fit.centreSample);
  }
  if (n > 1 && sxx > 0 && fit.spanS > 0) fit.rateHz = sxy / sxx;
  std::array<double, AudioClockWindowBlocks> raw{};
  for (int i = 0; i < n; ++i) raw[i] = BlockAt(c, i).sample;
  fit.wanderS = LargestOffLine(c, raw);
  return fit;
}

void CloseBlock(AudioClock& c, double nowS) {
  const bool acquiring = c.measuredRateHz == 0;
  PushBlock(c, MedianCallback(c));
  StartBlock(c, nowS);

  const RateFit fit = FitRate(c);
  const bool plausible =
      fit.rateHz > 0 && std::abs(fit.rateHz / c.nominalRateHz - 1) <= MaxRateError;
  double rate = BestRate(c);
  // After a stall the history starts afresh: its first seconds measure the
  // rate less well than the longer history before did.
  if (plausible && (acquiring || fit.spanS >= std::min(c.measuredOverS, TrustedSpanS))) {
    rate = fit.rateHz;
    if (!acquiring || fit.spanS >= FirstMeasureS) {
      c.measuredRateHz = fit.rateHz;
      c.measuredOverS = fit.spanS;
    }
  }
  // Where the device is now.
  const double deviceNow = fit.centreSample + rate * (nowS - fit.centreS);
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
  const double slew = std::abs(phaseS) <= SteadyPhaseS || fit.wanderS <= WanderingS
                          ? std::clamp(phaseS / PhaseTimeConstantS, -MaxSlew, MaxSlew)
                          : std::clamp(phaseS / FastPhaseTimeConstantS, -MaxFastSlew, MaxFastSlew);
  Reanchor(c, nowS, MapAt(c, nowS), rate * (1 + slew));
}
}  // namespace

void StartAudioClock(AudioClock& clock, int nominalRateHz) {
  clock = AudioClock{};
  clock.nominalRateHz = nominalRateHz;
  clock.samplesPerSecond = nominalRateHz;
}

void ResumeAudioClock(AudioClock& clock) {
  const AudioClock before = clock;
  StartAudioClock(clock, static_cast<int>(before.nominalRateHz));
  // Nothing measured yet (a sound server's stream, opened at the first
  // sound): its nominal rate is trusted as a measurement would be, and
  // only a long fit replaces it, so the first notes are not bent by the
  // first seconds' rough fits.
  const bool measured = before.measuredRateHz > 0;
  clock.measuredRateHz = measured ? before.measuredRateHz : before.nominalRateHz;
  clock.measuredOverS = measured ? before.measuredOverS : TrustedSpanS;
  clock.samplesPerSecond = clock.measuredRateHz;
  clock.stalls = before.stalls;
  clock.resumed = true;
}

void ObserveAudioClock(AudioClock& c, int64_t nowNs, int64_t consumedSamples) {
  if (c.observations == 0) c.originNs = nowNs;
  ++c.observations;
  const double s = Seconds(c, nowNs);
  const double sample = static_cast<double>(consumedSamples);
  if (c.resumed) {
    if (c.observations > SettleObservations) c.resumed = false;
    if (c.observations == 1 || (sample - MapAt(c, s)) / c.samplesPerSecond > ResumeBurstS) {
      TieAt(c, s, sample);
      c.snapAtNextBlock = false;  // the rate is known: phase errors are slewed out
      if (c.observations > 1) ++c.stalls;
      return;
    }
  } else if (c.observations <= SettleObservations) {
    TieAt(c, s, sample);
    return;
  }
  const double residualS = (sample - MapAt(c, s)) / c.samplesPerSecond;
  if (std::abs(residualS) > StallS) {
    if (std::abs(residualS) > ImmediateStallS || (c.lastWasOutlier && c.measuredRateHz > 0)) {
      TieAt(c, s, sample);
      ++c.stalls;
    } else if (c.lastWasOutlier) {
      // Still acquiring, the mapping's slope is the nominal rate's or a
      // rough one: it drifted, and the history holds what it needs.
      Reanchor(c, s, sample, c.samplesPerSecond);
      c.snapAtNextBlock = true;
      c.lastWasOutlier = false;
    } else {
      c.lastWasOutlier = true;
    }
    return;
  }
  c.lastWasOutlier = false;
  if (s - c.blockStartS >= BlockS && c.blockObservations > 0) CloseBlock(c, s);
  if (c.blockObservations < AudioClockBlockCallbacks) {
    c.blockCallbacks[c.blockObservations] = {s, sample};
    c.blockLeads[c.blockObservations] = sample - MapAt(c, s);
    ++c.blockObservations;
  }
}

double AudioClockSampleAt(const AudioClock& clock, int64_t stampNs) {
  return MapAt(clock, Seconds(clock, stampNs));
}

double AudioClockRateHz(const AudioClock& clock) { return clock.samplesPerSecond; }
