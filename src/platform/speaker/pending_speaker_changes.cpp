/*
 * Turns time stamps into sample positions and keeps the changes queued there until they are
 * rendered. Placing, placing again and dropping share two parallel arrays, where one index means
 * one change and its stamp. Positions never decrease along the queue, and dropping relies on that
 * order.
 */
#include "platform/speaker/pending_speaker_changes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
int64_t SampleFor(const AudioClock& clock, int64_t offsetSamples, int64_t stampNs,
                  int64_t notBefore) {
  if (clock.observations == 0) return notBefore;
  // A stamp mapped to 48000.6 with an offset of 1024 gives 49025, or 49100 if that is the floor.
  const int64_t sample = std::llround(AudioClockSampleAt(clock, stampNs)) + offsetSamples;
  return std::max(sample, notBefore);
}
}  // namespace

int64_t PlaceSpeakerChange(PendingSpeakerChanges& pending, const AudioClock& clock,
                           int64_t offsetSamples, int64_t renderedUpTo, int64_t stampNs,
                           const SpeakerChange& change) {
  const int64_t sample =
      SampleFor(clock, offsetSamples, stampNs, std::max(renderedUpTo, pending.lastSample));
  pending.lastSample = sample;
  if (pending.count == PendingSpeakerChangesCapacity) --pending.count;
  pending.events[pending.count] = {sample, change};
  pending.stampsNs[pending.count] = stampNs;
  ++pending.count;
  return sample;
}

int64_t PlacePendingAgain(PendingSpeakerChanges& pending, const AudioClock& clock,
                          int64_t offsetSamples, int64_t renderedUpTo) {
  int64_t notBefore = renderedUpTo;
  int64_t firstMoved = std::numeric_limits<int64_t>::max();
  for (int i = 0; i < pending.count; ++i) {
    // Kept for rendering again, already heard: it stays where it was.
    if (pending.events[i].sample < renderedUpTo) continue;
    // Each result becomes the next change's floor, so changes whose new places would cross share a
    // sample instead.
    notBefore = SampleFor(clock, offsetSamples, pending.stampsNs[i], notBefore);
    // A change moved from 5000 to 4200 gives 4200, since audio differs from there on.
    if (notBefore != pending.events[i].sample)
      firstMoved = std::min({firstMoved, notBefore, pending.events[i].sample});
    pending.events[i].sample = notBefore;
  }
  // Left at the old tie's position, this would hold back changes placed later.
  pending.lastSample = pending.count > 0 ? pending.events[pending.count - 1].sample : renderedUpTo;
  return firstMoved;
}

std::span<const SpeakerSynthEvent> PendingEvents(const PendingSpeakerChanges& pending) {
  return {pending.events.data(), static_cast<size_t>(pending.count)};
}

void DropRenderedChanges(PendingSpeakerChanges& pending, int64_t renderedUpTo) {
  const auto end = pending.events.begin() + pending.count;
  const auto done = std::find_if(pending.events.begin(), end, [renderedUpTo](const auto& e) {
    return e.sample >= renderedUpTo;
  });
  const int first = static_cast<int>(done - pending.events.begin());
  std::copy(done, end, pending.events.begin());
  // Stamps shift by the same distance, or a later re-placement would use another change's stamp.
  std::copy(pending.stampsNs.begin() + first, pending.stampsNs.begin() + pending.count,
            pending.stampsNs.begin());
  pending.count -= first;
}
