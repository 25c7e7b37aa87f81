// Renders the speaker's changes, placed at sample positions, to audio: a
// band-limited square wave (each sample is the wave's average over the
// sample period, so high notes do not alias), a gentle high-pass at about
// 120 Hz (no clicks from the wave's DC steps) and a low-pass at about
// 4.5 kHz (the sound of a small speaker), at a comfortable volume. Once
// the speaker is off and the filters have settled, silence is filled in
// without any synthesis.
//
// The output depends only on the events and the sample positions, never on
// how the samples are split between calls:
//   SpeakerSynth synth(48000);
//   synth.Render(events, 0, 512, out);    // then 512, 512 ... or any sizes
//   synth.Render(events, 512, 512, out);
#pragma once

#include <cstdint>
#include <span>

#include "platform/speaker/speaker_model.h"

struct SpeakerSynthEvent {
  int64_t sample;  // the change takes effect at this sample
  SpeakerChange change;
};

class SpeakerSynth {
 public:
  explicit SpeakerSynth(int sampleRateHz);

  // Renders samples [startSample, startSample + count) into `out`. Each
  // event (sorted by sample) that falls in the range is applied at its
  // sample; events before the range count as applied by an earlier call,
  // later ones are left for a later call. Calls continue one another, so
  // the whole event list may be passed every time.
  void Render(std::span<const SpeakerSynthEvent> events, int64_t startSample, int count,
              float* out);

  int SampleRateHz() const { return sampleRateHz_; }

 private:
  void Apply(const SpeakerChange& change);
  float NextSample();

  int sampleRateHz_;
  bool on_ = false;
  bool resting_ = true;  // off, and the filters have settled at 0
  double cyclesPerSample_ = 0;
  double phase_ = 0;  // 0-1 through the wave; the high half first
  // One-pole high-pass.
  double highPassCoefficient_;
  double highPassLastIn_ = 0, highPassLastOut_ = 0;
  // Biquad low-pass (direct form II transposed).
  double b0_, b1_, b2_, a1_, a2_;
  double z1_ = 0, z2_ = 0;
};
