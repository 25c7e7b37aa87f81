#include "platform/speaker/speaker_stream.h"

SpeakerStream::SpeakerStream(int sampleRateHz, int latencySamples)
    : synth_(sampleRateHz), latencySamples_(latencySamples) {
  StartAudioClock(clock_, synth_.SampleRateHz());
}

void SpeakerStream::Sound(int hz, int64_t stampNs) {
  std::lock_guard<std::mutex> lock(mutex_);
  SpeakerChange change;
  if (ApplySound(state_, hz, change)) Queue(stampNs, change);
}

void SpeakerStream::NoSound(int64_t stampNs) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (state_.on) quietSinceNs_ = stampNs;
  Queue(stampNs, ApplyNoSound(state_));
}

int64_t SpeakerStream::QuietSinceNs() {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_.on ? -1 : quietSinceNs_;
}

void SpeakerStream::StartNewDevice() {
  ResumeAudioClock(clock_);
  renderedSamples_ = 0;
  pending_ = PendingSpeakerChanges{};
}

void SpeakerStream::Queue(int64_t stampNs, const SpeakerChange& change) {
  if (queueCount_ == QueueCapacity) {
    // Nobody renders (the device stalled): keep the latest state at least.
    queue_[(queueHead_ + queueCount_ - 1) % QueueCapacity] = {stampNs, change};
    return;
  }
  queue_[(queueHead_ + queueCount_) % QueueCapacity] = {stampNs, change};
  ++queueCount_;
}

void SpeakerStream::Fill(float* out, int count, int64_t nowNs,
                         std::vector<SpeakerSynthEvent>* placed) {
  const int stallsBefore = clock_.stalls;
  ObserveAudioClock(clock_, nowNs, renderedSamples_);
  if (clock_.stalls != stallsBefore)
    PlacePendingAgain(pending_, clock_, latencySamples_, renderedSamples_);

  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (; queueCount_ > 0; --queueCount_) {
      const Stamped& s = queue_[queueHead_];
      queueHead_ = (queueHead_ + 1) % QueueCapacity;
      // Late events play at once; stamps of two threads may interleave, so
      // no event goes before the one queued ahead of it.
      const int64_t sample = PlaceSpeakerChange(pending_, clock_, latencySamples_, renderedSamples_,
                                                s.stampNs, s.change);
      if (placed != nullptr) placed->push_back({sample, s.change});
    }
  }

  synth_.Render(PendingEvents(pending_), renderedSamples_, count, out);
  renderedSamples_ += count;
  DropRenderedChanges(pending_, renderedSamples_);
}
