#include "platform/speaker/speaker_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double HighPassHz = 120;   // takes away DC and the clicks of on/off steps
constexpr double LowPassHz = 4500;   // a small speaker's upper limit
constexpr double LowPassQ = 0.7071;  // Butterworth: no resonant peak
constexpr double Volume = 0.25;      // of full scale: loud enough, never harsh
constexpr double RestLevel = 1e-9;   // far below one step of 24-bit audio

// Integral of the square wave (+1 on the first half cycle, -1 on the
// second) from phase 0 to u, 0 <= u < 1; it is 0 again after a whole cycle.
double SquareIntegral(double u) { return u < 0.5 ? u : 1.0 - u; }
}  // namespace

SpeakerSynth::SpeakerSynth(int sampleRateHz) : sampleRateHz_(std::max(sampleRateHz, 1000)) {
  const double rate = sampleRateHz_;
  const double rc = 1.0 / (2 * std::numbers::pi * HighPassHz);
  highPassCoefficient_ = rc / (rc + 1.0 / rate);

  const double cutoff = std::min(LowPassHz, 0.45 * rate);
  const double w0 = 2 * std::numbers::pi * cutoff / rate;
  const double alpha = std::sin(w0) / (2 * LowPassQ);
  const double a0 = 1 + alpha;
  b0_ = (1 - std::cos(w0)) / 2 / a0;
  b1_ = (1 - std::cos(w0)) / a0;
  b2_ = b0_;
  a1_ = -2 * std::cos(w0) / a0;
  a2_ = (1 - alpha) / a0;
}

void SpeakerSynth::Apply(const SpeakerChange& change) {
  on_ = change.on;
  if (on_) resting_ = false;
  cyclesPerSample_ = change.on ? change.heardHz / sampleRateHz_ : 0.0;
  if (!change.on || change.restartPhase) phase_ = 0;
}

float SpeakerSynth::NextSample() {
  if (!on_ && resting_) return 0.0f;
  double raw = 0;
  if (on_) {
    const double dt = cyclesPerSample_;
    double end = phase_ + dt;
    // Above half the sample rate the tone is inaudible: it averages to 0.
    if (dt > 0 && dt < 0.5) {
      end -= std::floor(end);
      raw = (SquareIntegral(end) - SquareIntegral(phase_)) / dt;
    } else {
      end -= std::floor(end);
    }
    phase_ = end;
  }
  const double high = highPassCoefficient_ * (highPassLastOut_ + raw - highPassLastIn_);
  highPassLastIn_ = raw;
  highPassLastOut_ = high;
  const double low = b0_ * high + z1_;
  z1_ = b1_ * high - a1_ * low + z2_;
  z2_ = b2_ * high - a2_ * low;
  if (!on_ && std::abs(low) < RestLevel && std::abs(high) < RestLevel &&
      std::abs(z1_) < RestLevel && std::abs(z2_) < RestLevel) {
    // The filters have died away: rest at exactly 0 (and never crawl
    // through denormal numbers while the speaker is silent).
    highPassLastIn_ = highPassLastOut_ = z1_ = z2_ = 0;
    resting_ = true;
    return 0.0f;
  }
  resting_ = false;
  return static_cast<float>(low * Volume);
}

void SpeakerSynth::Render(std::span<const SpeakerSynthEvent> events, int64_t startSample, int count,
                          float* out) {
  auto next = std::lower_bound(
      events.begin(), events.end(), startSample,
      [](const SpeakerSynthEvent& e, int64_t sample) { return e.sample < sample; });
  int i = 0;
  while (i < count) {
    const int64_t sample = startSample + i;
    while (next != events.end() && next->sample <= sample) {
      Apply(next->change);
      ++next;
    }
    if (!on_ && resting_) {
      // Off with the filters settled: exactly 0 up to the next change, and
      // no synthesis spent on it.
      const int64_t until = next != events.end() ? next->sample - startSample : count;
      const int end = static_cast<int>(std::min<int64_t>(count, until));
      std::fill(out + i, out + end, 0.0f);
      i = end;
      continue;
    }
    out[i++] = NextSample();
  }
}
