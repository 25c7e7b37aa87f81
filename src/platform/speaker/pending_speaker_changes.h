// The speaker's changes from the moment they are placed on a sample until
// they are rendered. Each lands where the audio device plays its stamp
// (through the drift follower, audio_clock.h), a fixed number of samples
// later; none before what was rendered, none before a change placed
// earlier. Each keeps its stamp: when the follower ties the clocks together
// again after a stall, the changes still waiting are placed again through
// the new tie. Through the old one, those stamped while the device stood
// still would sound the stall's length late, and hold back every change
// after them.
//   PendingSpeakerChanges pending;
//   const int stalls = clock.stalls;
//   ObserveAudioClock(clock, nowNs, renderedUpTo);
//   if (clock.stalls != stalls) PlacePendingAgain(pending, clock, offset, renderedUpTo);
//   PlaceSpeakerChange(pending, clock, offset, renderedUpTo, stampNs, change);
//   synth.Render(PendingEvents(pending), renderedUpTo, count, out);
//   DropRenderedChanges(pending, renderedUpTo + count);
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/speaker/audio_clock.h"
#include "platform/speaker/speaker_synth.h"

// Far more than wait at any time while the device runs (a few buffers of
// the fastest sweeps, 3 ms steps); a long stall gathers minutes of them.
constexpr int PendingSpeakerChangesCapacity = 4096;

struct PendingSpeakerChanges {
  std::array<SpeakerSynthEvent, PendingSpeakerChangesCapacity> events{};  // by sample
  std::array<int64_t, PendingSpeakerChangesCapacity> stampsNs{};          // each one's stamp
  int count = 0;
  int64_t lastSample = 0;  // where the latest change was placed
};

// Places a change stamped `stampNs` (monotonic) `offsetSamples` after the
// sample the device plays then, none before `renderedUpTo` (a late change
// sounds at once) nor before one placed earlier; at once before the clock's
// first observation. Gives the sample. When full, the latest change takes
// the last one's place: the speaker ends in the state it was left in.
int64_t PlaceSpeakerChange(PendingSpeakerChanges& pending, const AudioClock& clock,
                           int64_t offsetSamples, int64_t renderedUpTo, int64_t stampNs,
                           const SpeakerChange& change);
// After the clock was tied again: the waiting changes placed anew, in order,
// none before `renderedUpTo`; changes before it (kept to be rendered again,
// and already heard) stay. Gives the first sample whose audio changed (the
// old or the new place of the first change moved), INT64_MAX for none.
int64_t PlacePendingAgain(PendingSpeakerChanges& pending, const AudioClock& clock,
                          int64_t offsetSamples, int64_t renderedUpTo);
std::span<const SpeakerSynthEvent> PendingEvents(const PendingSpeakerChanges& pending);
// Forgets the changes before `renderedUpTo`: they took effect.
void DropRenderedChanges(PendingSpeakerChanges& pending, int64_t renderedUpTo);
