// The game's speaker synthesis as a module of its own for the page's audio
// worklet: changes arrive stamped on the page's clock, readings of the
// output's position against that clock keep the drift follower in step,
// and each render call gives the next block of samples.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#define EMSCRIPTEN_KEEPALIVE  // built natively for its tests
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <span>

#include "platform/speaker/audio_clock.h"
#include "platform/speaker/pending_speaker_changes.h"
#include "platform/speaker/speaker_synth.h"
#include "platform/web/worklet/speaker_worklet_synth.h"

namespace {
constexpr int MaxBlockSamples = 1024;  // the worklet asks for 128 at a time
// How far the worklet renders ahead of the output: a reading tells it, plus
// the reading's age (it arrives a little after it was taken), so the
// smallest of this many readings is kept: those after the output's first
// buffers were filled, from the start or after a stall.
constexpr int SettleReadings = 8;
constexpr int RenderAheadReadings = 16;

alignas(SpeakerSynth) unsigned char synthStorage[sizeof(SpeakerSynth)];
SpeakerSynth* synth = nullptr;
AudioClock outputClock;
int64_t latencySamples = 0;
int64_t renderAheadSamples = 0;
int readingsSinceTie = 0;
int stallsSeen = 0;
int lateChanges = 0;  // arrived after the moment they were to sound
PendingSpeakerChanges pending;
int64_t renderedUpTo = 0;  // the first sample not yet rendered
float output[MaxBlockSamples];

int64_t Ns(double ms) { return static_cast<int64_t>(std::llround(ms * 1e6)); }
int64_t Frame(double frame) { return static_cast<int64_t>(std::llround(frame)); }

// Changes sound where the output plays their stamps, the latency later.
int64_t OffsetSamples() { return renderAheadSamples + latencySamples; }
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void speaker_start(int sampleRateHz, double latencyMs) {
  synth = new (synthStorage) SpeakerSynth(sampleRateHz);
  StartAudioClock(outputClock, sampleRateHz);
  latencySamples = Frame(latencyMs * sampleRateHz / 1000);
  renderAheadSamples = 0;
  readingsSinceTie = stallsSeen = lateChanges = 0;
  pending.count = 0;
  pending.lastSample = renderedUpTo = 0;
}

EMSCRIPTEN_KEEPALIVE void speaker_clock(double pageMs, double outputFrame) {
  ObserveAudioClock(outputClock, Ns(pageMs), Frame(outputFrame));
  const bool stalled = outputClock.stalls != stallsSeen;
  if (stalled) {  // the output stopped: its buffers may differ now
    stallsSeen = outputClock.stalls;
    readingsSinceTie = 0;
  }
  const int64_t ahead = std::max<int64_t>(renderedUpTo - Frame(outputFrame), 0);
  ++readingsSinceTie;
  if (readingsSinceTie <= SettleReadings + 1) {
    renderAheadSamples = ahead;  // still filling: the latest
  } else if (readingsSinceTie <= SettleReadings + RenderAheadReadings) {
    renderAheadSamples = std::min(renderAheadSamples, ahead);
  }
  if (stalled) PlacePendingAgain(pending, outputClock, OffsetSamples(), renderedUpTo);
}

EMSCRIPTEN_KEEPALIVE double speaker_change(double stampMs, int on, double heardHz,
                                           int restartPhase) {
  SpeakerChange change;
  change.on = on != 0;
  change.heardHz = on != 0 ? heardHz : 0.0;
  change.divisor = on != 0 ? static_cast<int>(SpeakerInputClockHz / heardHz + 0.5) : 0;
  change.restartPhase = restartPhase != 0;
  if (outputClock.observations > 0) {
    const int64_t due =
        std::llround(AudioClockSampleAt(outputClock, Ns(stampMs))) + OffsetSamples();
    if (due < renderedUpTo) ++lateChanges;  // a page too busy to post it within the latency
  }
  return static_cast<double>(
      PlaceSpeakerChange(pending, outputClock, OffsetSamples(), renderedUpTo, Ns(stampMs), change));
}

// Renders [startSample, startSample + count) and gives where the samples are.
EMSCRIPTEN_KEEPALIVE float* speaker_render(double startSample, int count) {
  count = std::clamp(count, 0, MaxBlockSamples);
  const int64_t start = std::max(static_cast<int64_t>(startSample), renderedUpTo);
  if (synth == nullptr) {
    std::fill(output, output + count, 0.0f);
    return output;
  }
  // Changes the worklet skipped past (it started late) take effect at once.
  for (int i = 0; i < pending.count; ++i)
    pending.events[i].sample = std::max(pending.events[i].sample, start);
  synth->Render(PendingEvents(pending), start, count, output);
  renderedUpTo = start + count;
  DropRenderedChanges(pending, renderedUpTo);
  return output;
}

EMSCRIPTEN_KEEPALIVE double speaker_rate_hz() { return AudioClockRateHz(outputClock); }
EMSCRIPTEN_KEEPALIVE int speaker_stalls() { return outputClock.stalls; }
EMSCRIPTEN_KEEPALIVE int speaker_late_changes() { return lateChanges; }
}
