// The speaker between the game and the audio device: Sound and NoSound from
// any thread (the main flow and the timer thread) are stamped with the
// game's clock and queued; the audio callback renders each one at its stamp
// plus a fixed latency of about two audio buffers. So a 3 ms sweep step
// lasts exactly 3 ms of audio whatever the buffer size, and a tone goes on
// sounding through a stall of the main flow, as the real speaker did. The
// stamps are mapped to samples through the device's own rate as measured
// (audio_clock.h), so the device's clock running off the monotonic one
// moves no note against its neighbours; after a stall of the device the
// changes still waiting are placed again through the new tie.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/speaker/audio_clock.h"
#include "platform/speaker/pending_speaker_changes.h"
#include "platform/speaker/speaker_model.h"
#include "platform/speaker/speaker_synth.h"

class SpeakerStream {
 public:
  SpeakerStream(int sampleRateHz, int latencySamples);

  // Any thread. `stampNs` on the monotonic clock.
  void Sound(int hz, int64_t stampNs);
  void NoSound(int64_t stampNs);

  // The audio thread: the next `count` samples, with the monotonic time of
  // the call (it ties sample positions to the clock). `placed`, when given,
  // receives each change taken from the queue with the sample it falls on
  // (a stall before it is rendered may move it).
  void Fill(float* out, int count, int64_t nowNs, std::vector<SpeakerSynthEvent>* placed = nullptr);
  // The audio thread: the times the device stalled and the clocks were tied
  // together again.
  int Stalls() const { return clock_.stalls; }

  // Any thread: the stamp since which the speaker has been off (the NoSound
  // that turned it off; 0 before any sound), or -1 while it sounds.
  int64_t QuietSinceNs();
  // With no audio thread running: the device was closed and another opens
  // now. The changes still queued are placed through its clock.
  void StartNewDevice();

 private:
  struct Stamped {
    int64_t stampNs;
    SpeakerChange change;
  };
  void Queue(int64_t stampNs, const SpeakerChange& change);

  // Shared by the writers and the audio thread.
  std::mutex mutex_;
  SpeakerState state_;
  int64_t quietSinceNs_ = 0;
  static constexpr int QueueCapacity = 4096;  // minutes of the fastest sweeps
  std::array<Stamped, QueueCapacity> queue_;
  int queueHead_ = 0, queueCount_ = 0;

  // The audio thread's own.
  SpeakerSynth synth_;
  int latencySamples_;
  AudioClock clock_;
  int64_t renderedSamples_ = 0;
  PendingSpeakerChanges pending_;  // taken from the queue, not yet rendered
};
