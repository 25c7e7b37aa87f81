#include "platform/speaker_stream.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace {
// Callbacks after which the clock is tied to the samples once more, when
// the device's first buffers have been filled.
constexpr int SettleFills = 8;
// The audio device's clock and the monotonic clock drift apart slowly; past
// this many milliseconds the two are tied together again.
constexpr int64_t MaxDriftMs = 20;
}  // namespace

SpeakerStream::SpeakerStream(int sampleRateHz, int latencySamples)
    : synth_(sampleRateHz), latencySamples_(latencySamples) {
  pending_.reserve(QueueCapacity);
}

void SpeakerStream::Sound(int hz, int64_t stampNs) {
  std::lock_guard<std::mutex> lock(mutex_);
  SpeakerChange change;
  // When ApplySound returns false nothing is queued.
  if (ApplySound(state_, hz, change)) Queue(stampNs, change);
}

void SpeakerStream::NoSound(int64_t stampNs) {
  std::lock_guard<std::mutex> lock(mutex_);
  Queue(stampNs, ApplyNoSound(state_));
}

void SpeakerStream::Queue(int64_t stampNs, const SpeakerChange& change) {
  if (queueCount_ == QueueCapacity) {
    // Nobody renders (the device stalled): keep the latest state at least.
    queue_[(queueHead_ + queueCount_ - 1) % QueueCapacity] = {stampNs, change};
    return;
  }
  // The index wraps: with the head at 4090 and 10 queued, the next goes to slot 4.
  queue_[(queueHead_ + queueCount_) % QueueCapacity] = {stampNs, change};
  ++queueCount_;
}

int64_t SpeakerStream::SampleFor(int64_t stampNs) const {
  const int64_t rate = synth_.SampleRateHz();
  const int64_t delta = stampNs - originNs_;
  // Rounded to the nearest sample; the split keeps hours of nanoseconds
  // times the rate inside 64 bits.
  const int64_t whole = delta / 1'000'000'000 * rate;
  const int64_t part =
      (delta % 1'000'000'000 * rate + (delta >= 0 ? 500'000'000 : -500'000'000)) / 1'000'000'000;
  return whole + part + latencySamples_;
}

void SpeakerStream::Fill(float* out, int count, int64_t nowNs) {
  const int64_t rate = synth_.SampleRateHz();
  if (originNs_ < 0) originNs_ = nowNs;
  ++fills_;
  const int64_t expected = (nowNs - originNs_) / 1000 * rate / 1'000'000;
  const int64_t drift = renderedSamples_ - expected;
  if (fills_ == SettleFills || std::abs(drift) > MaxDriftMs * rate / 1000) {
    originNs_ = nowNs - renderedSamples_ * 1'000'000'000 / rate;
  }

  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (; queueCount_ > 0; --queueCount_) {
      const Stamped& s = queue_[queueHead_];
      queueHead_ = (queueHead_ + 1) % QueueCapacity;
      // Late events play at once; stamps of two threads may interleave, so
      // no event goes before the one queued ahead of it.
      const int64_t sample = std::max({SampleFor(s.stampNs), renderedSamples_, lastEventSample_});
      lastEventSample_ = sample;
      if (pending_.size() < pending_.capacity()) pending_.push_back({sample, s.change});
    }
  }

  synth_.Render(std::span<const SpeakerSynthEvent>(pending_), renderedSamples_, count, out);
  renderedSamples_ += count;
  const auto done = std::find_if(pending_.begin(), pending_.end(),
                                 [this](const auto& e) { return e.sample >= renderedSamples_; });
  pending_.erase(pending_.begin(), done);
}
