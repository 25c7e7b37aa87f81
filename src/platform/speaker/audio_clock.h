// Follows the audio device's sample clock against the monotonic clock. A
// device plays at its own rate, a little off its nominal one (0.05% for a
// sound card, 5% for a driver that paces itself with sleeps), so the speaker
// maps each stamp to a sample position through the rate the device really
// shows: the samples it consumed over the last seconds against the time
// that passed. The mapping bends slowly (at most 40 us a second), so notes
// keep their spacing to a small fraction of a millisecond whatever the
// device's rate; a driver without a steady clock of its own (one that paces
// itself with sleeps) is followed faster once it strays 2 ms, and a stall
// (device stopped, machine suspended) ties the two clocks together again at
// once: on the first callback after it when that is hundreds of
// milliseconds off, else on the second one off (a single late callback is
// only the audio thread scheduled late). `stalls` counts the ties: changes
// placed through the old one are placed again (pending_speaker_changes.h).
//
// A device closed in a silence and opened again for the next sound starts
// the clock afresh but keeps the rate measured so far: it is tied at its
// first callback, and again at each of its first callbacks that runs ahead
// of the mapping (a sound server filling its buffer in a burst), each tie
// counted as a stall so that the first note's changes, stamped before the
// device ran, all go through the last tie and keep their spacing.
//
// Each audio callback reports when it ran and how many samples the device
// had taken before it:
//   AudioClock clock;
//   StartAudioClock(clock, 48000);
//   ObserveAudioClock(clock, nowNs, samplesHandedOut);   // every callback
//   const double sample = AudioClockSampleAt(clock, stampNs);
#pragma once

#include <array>
#include <cstdint>

// The middle callback of a quarter of a second (by how far each ran ahead
// of the mapping): the audio thread scheduled late now and then, or a sound
// server asking for several buffers at once, moves the median but little.
// One point of the fit.
struct AudioClockBlock {
  double timeS = 0;
  double sample = 0;
};

// Blocks the rate is measured over: 16 seconds (a sound server asking for
// buffers in bursts needs that long to measure to a few parts in 100000).
constexpr int AudioClockWindowBlocks = 64;
// Callbacks a block keeps for its median (a quarter second of 128-sample
// buffers at 48 kHz); later ones in the block are left out.
constexpr int AudioClockBlockCallbacks = 96;

struct AudioClock {
  double nominalRateHz = 48000;
  int64_t originNs = 0;  // time 0 of the seconds below
  int observations = 0;

  // The mapping: sample = anchorSample + samplesPerSecond * (t - anchorS).
  double anchorS = 0, anchorSample = 0, samplesPerSecond = 0;

  // The device's rate as measured, and over how many seconds of history;
  // 0 until the first measurement.
  double measuredRateHz = 0;
  double measuredOverS = 0;

  // The block being gathered.
  double blockStartS = 0;
  int blockObservations = 0;
  std::array<AudioClockBlock, AudioClockBlockCallbacks> blockCallbacks{};
  std::array<double, AudioClockBlockCallbacks> blockLeads{};  // samples ahead of the mapping
  // Closed blocks since the last stall, oldest first from firstBlock.
  std::array<AudioClockBlock, AudioClockWindowBlocks> blocks{};
  int firstBlock = 0, blockCount = 0;

  bool snapAtNextBlock = true;  // tied to a single callback: take the next block's line
  bool resumed = false;         // a device opened again: its first callbacks tie it (above)
  bool lastWasOutlier = false;
  int stalls = 0;  // times the clocks were tied together again after a stall
};

void StartAudioClock(AudioClock& clock, int nominalRateHz);
// A new device in place of one closed: afresh, with the rate measured so far.
void ResumeAudioClock(AudioClock& clock);
// One audio callback: it ran at `nowNs` (monotonic) and the device had
// consumed `consumedSamples` samples before it.
void ObserveAudioClock(AudioClock& clock, int64_t nowNs, int64_t consumedSamples);
// The device's sample position at monotonic time `stampNs` (the position a
// callback at that time would begin with).
double AudioClockSampleAt(const AudioClock& clock, int64_t stampNs);
// The device's rate as the mapping uses it now, in samples a second.
double AudioClockRateHz(const AudioClock& clock);
