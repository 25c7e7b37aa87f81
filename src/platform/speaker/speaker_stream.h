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
//
// A sound server's stream can be written ahead instead and rewritten
// (WriteAhead): the stream holds a long stretch of audio, so the server
// wakes seldom, and a change is written over what it holds, from its
// sample on, the moment it comes. Then the stamps map to the sample the
// stream plays (not the next one written), and the latency is only the
// lead that covers a rewrite's way to the server.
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

  // The ahead mode, on the thread that writes to the server. `playedSamples`
  // is where the stream plays now (-1 while it does not play yet: changes
  // wait until it does); no change is placed before `rewritableFrom`, the
  // first sample the server still takes; new audio is written up to
  // `writeUpTo`. `out` gets the samples to write from the sample returned:
  // before WrittenSamples() as it was, they are written over what the
  // stream holds; after it, the stream skips ahead to them.
  int64_t WriteAhead(int64_t nowNs, int64_t playedSamples, int64_t rewritableFrom,
                     int64_t writeUpTo, std::vector<float>& out);
  // The ahead mode: the samples written so far (the stream's write position).
  int64_t WrittenSamples() const { return renderedSamples_; }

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
  // Places the queued changes not before `notBefore`; gives the first sample
  // placed (INT64_MAX for none).
  int64_t PlaceQueued(int64_t notBefore, std::vector<SpeakerSynthEvent>* placed);
  // The ahead mode: renders [from, to) into `out`, keeping the synth's state
  // at every SnapshotSamples for a rewrite.
  void RenderAhead(int64_t from, int64_t to, std::vector<float>& out);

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

  // The ahead mode's: the synth as it stood at a sample written, so that a
  // rewrite renders again from there. Pending changes are kept from the
  // oldest snapshot on.
  struct Snapshot {
    int64_t sample;
    SpeakerSynth synth;
  };
  static constexpr int SnapshotSamples = 256;   // a rewrite renders this much more at most
  static constexpr int SnapshotCapacity = 512;  // 2.7 s of them at 48 kHz
  std::vector<Snapshot> snapshots_;             // by sample
};
