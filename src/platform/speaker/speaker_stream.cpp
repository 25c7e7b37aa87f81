#include "platform/speaker/speaker_stream.h"

#include <algorithm>
#include <limits>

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
  snapshots_.clear();
  synth_ = SpeakerSynth(synth_.SampleRateHz());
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

int64_t SpeakerStream::PlaceQueued(int64_t notBefore, std::vector<SpeakerSynthEvent>* placed) {
  int64_t first = std::numeric_limits<int64_t>::max();
  std::lock_guard<std::mutex> lock(mutex_);
  for (; queueCount_ > 0; --queueCount_) {
    const Stamped& s = queue_[queueHead_];
    queueHead_ = (queueHead_ + 1) % QueueCapacity;
    // Late events play at once; stamps of two threads may interleave, so
    // no event goes before the one queued ahead of it.
    const int64_t sample =
        PlaceSpeakerChange(pending_, clock_, latencySamples_, notBefore, s.stampNs, s.change);
    first = std::min(first, sample);
    if (placed != nullptr) placed->push_back({sample, s.change});
  }
  return first;
}

void SpeakerStream::Fill(float* out, int count, int64_t nowNs,
                         std::vector<SpeakerSynthEvent>* placed) {
  const int stallsBefore = clock_.stalls;
  ObserveAudioClock(clock_, nowNs, renderedSamples_);
  if (clock_.stalls != stallsBefore)
    PlacePendingAgain(pending_, clock_, latencySamples_, renderedSamples_);
  PlaceQueued(renderedSamples_, placed);

  synth_.Render(PendingEvents(pending_), renderedSamples_, count, out);
  renderedSamples_ += count;
  DropRenderedChanges(pending_, renderedSamples_);
}

void SpeakerStream::RenderAhead(int64_t from, int64_t to, std::vector<float>& out) {
  for (int64_t at = from; at < to;) {
    if (snapshots_.size() == SnapshotCapacity) snapshots_.erase(snapshots_.begin());
    snapshots_.push_back({at, synth_});
    const int count = static_cast<int>(std::min<int64_t>(SnapshotSamples, to - at));
    const size_t size = out.size();
    out.resize(size + count);
    synth_.Render(PendingEvents(pending_), at, count, out.data() + size);
    at += count;
  }
}

int64_t SpeakerStream::WriteAhead(int64_t nowNs, int64_t playedSamples, int64_t rewritableFrom,
                                  int64_t writeUpTo, std::vector<float>& out) {
  out.clear();
  // The stream fell behind (it ran dry): it goes on from where it plays.
  const int64_t notBefore = std::max(rewritableFrom, int64_t{0});
  int64_t rewriteFrom = std::numeric_limits<int64_t>::max();
  if (playedSamples >= 0) {
    const int stallsBefore = clock_.stalls;
    ObserveAudioClock(clock_, nowNs, playedSamples);
    if (clock_.stalls != stallsBefore)
      rewriteFrom = PlacePendingAgain(pending_, clock_, latencySamples_, notBefore);
    rewriteFrom = std::min(rewriteFrom, PlaceQueued(notBefore, nullptr));
  }

  int64_t from = renderedSamples_;
  if (notBefore > renderedSamples_) {
    // Skipped samples are silence or the tone held; the synth runs on
    // through them so that the wave keeps its phase.
    std::vector<float> skipped;
    RenderAhead(renderedSamples_, notBefore, skipped);
    from = renderedSamples_ = notBefore;
  }
  const int64_t to = std::max(writeUpTo, renderedSamples_);
  if (rewriteFrom < renderedSamples_ && !snapshots_.empty()) {
    // Back to the synth as it stood at or before the first change moved;
    // what comes before that change is rendered again the same, and not
    // written again.
    auto snapshot =
        std::upper_bound(snapshots_.begin(), snapshots_.end(), rewriteFrom,
                         [](int64_t sample, const Snapshot& s) { return sample < s.sample; });
    if (snapshot != snapshots_.begin()) --snapshot;
    const int64_t again = snapshot->sample;
    synth_ = snapshot->synth;
    snapshots_.erase(snapshot, snapshots_.end());
    RenderAhead(again, to, out);
    from = std::max(rewriteFrom, again);
    out.erase(out.begin(), out.begin() + (from - again));
  } else if (to > renderedSamples_) {
    RenderAhead(renderedSamples_, to, out);
  }
  renderedSamples_ = to;
  // Changes are kept while a rewrite may render them again.
  const auto keep =
      std::lower_bound(snapshots_.begin(), snapshots_.end(), notBefore,
                       [](const Snapshot& s, int64_t sample) { return s.sample < sample; });
  const auto oldestKept = keep == snapshots_.begin() ? keep : keep - 1;
  snapshots_.erase(snapshots_.begin(), oldestKept);
  if (!snapshots_.empty()) DropRenderedChanges(pending_, snapshots_.front().sample);
  return from;
}
