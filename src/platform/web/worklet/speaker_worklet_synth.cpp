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

#include "platform/audio_clock.h"
#include "platform/speaker_synth.h"
#include "platform/web/worklet/speaker_worklet_synth.h"

namespace {
constexpr int MaxBlockSamples = 1024;  // the worklet asks for 128 at a time
// Changes waiting to be rendered: far more than the fastest sweep makes in
// the few blocks between two renders.
constexpr int PendingCapacity = 1024;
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
SpeakerSynthEvent pending[PendingCapacity];
int64_t pendingStampsNs[PendingCapacity];  // each pending change's stamp
int pendingCount = 0;
int64_t renderedUpTo = 0;     // the first sample not yet rendered
int64_t lastEventSample = 0;  // no change goes before one queued earlier
float output[MaxBlockSamples];

int64_t Ns(double ms) { return static_cast<int64_t>(std::llround(ms * 1e6)); }
int64_t Frame(double frame) { return static_cast<int64_t>(std::llround(frame)); }

// Where a change stamped `stampNs` sounds: where the output plays its stamp,
// the latency later; never before `notBefore` (a late change sounds at once,
// and none goes before one queued earlier); at once before the first reading.
int64_t Place(int64_t stampNs, int64_t notBefore) {
  if (outputClock.observations == 0) return notBefore;
  const int64_t sample =
      Frame(AudioClockSampleAt(outputClock, stampNs)) + renderAheadSamples + latencySamples;
  return std::max(sample, notBefore);
}

// After a stall the changes still waiting were placed through the old tie:
// they are placed again through the new one.
void PlacePendingAgain() {
  int64_t notBefore = renderedUpTo;
  for (int i = 0; i < pendingCount; ++i) {
    pending[i].sample = Place(pendingStampsNs[i], notBefore);
    notBefore = pending[i].sample;
  }
  lastEventSample = notBefore;
}
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void speaker_start(int sampleRateHz, double latencyMs) {
  synth = new (synthStorage) SpeakerSynth(sampleRateHz);
  StartAudioClock(outputClock, sampleRateHz);
  latencySamples = Frame(latencyMs * sampleRateHz / 1000);
  renderAheadSamples = 0;
  readingsSinceTie = stallsSeen = 0;
  pendingCount = 0;
  renderedUpTo = lastEventSample = 0;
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
  if (stalled) PlacePendingAgain();
}

EMSCRIPTEN_KEEPALIVE double speaker_change(double stampMs, int on, double heardHz,
                                           int restartPhase) {
  const int64_t stampNs = Ns(stampMs);
  const int64_t at = Place(stampNs, std::max(renderedUpTo, lastEventSample));
  lastEventSample = at;
  SpeakerChange change;
  change.on = on != 0;
  change.heardHz = on != 0 ? heardHz : 0.0;
  change.divisor = on != 0 ? static_cast<int>(SpeakerInputClockHz / heardHz + 0.5) : 0;
  change.restartPhase = restartPhase != 0;
  if (pendingCount == PendingCapacity) --pendingCount;  // keep the latest state at least
  pending[pendingCount] = {at, change};
  pendingStampsNs[pendingCount] = stampNs;
  ++pendingCount;
  return static_cast<double>(at);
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
  for (int i = 0; i < pendingCount; ++i) pending[i].sample = std::max(pending[i].sample, start);
  synth->Render(std::span<const SpeakerSynthEvent>(pending, pendingCount), start, count, output);
  renderedUpTo = start + count;
  const auto done = std::find_if(pending, pending + pendingCount, [](const SpeakerSynthEvent& e) {
    return e.sample >= renderedUpTo;
  });
  const int first = static_cast<int>(done - pending);
  std::copy(done, pending + pendingCount, pending);
  std::copy(pendingStampsNs + first, pendingStampsNs + pendingCount, pendingStampsNs);
  pendingCount -= first;
  return output;
}

EMSCRIPTEN_KEEPALIVE double speaker_rate_hz() { return AudioClockRateHz(outputClock); }
EMSCRIPTEN_KEEPALIVE int speaker_stalls() { return outputClock.stalls; }
}
