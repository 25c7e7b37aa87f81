// The game's speaker synthesis as a module of its own for the page's audio
// worklet: changes arrive placed on sample positions, and each render call
// gives the next block of samples.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#define EMSCRIPTEN_KEEPALIVE  // built natively for its tests
#endif

#include <algorithm>
#include <cstdint>
#include <new>
#include <span>

#include "platform/speaker_synth.h"
#include "platform/web/worklet/speaker_worklet_synth.h"

namespace {
constexpr int MaxBlockSamples = 1024;  // the worklet asks for 128 at a time
// Changes waiting to be rendered: far more than the fastest sweep makes in
// the few blocks between two renders.
constexpr int PendingCapacity = 1024;

alignas(SpeakerSynth) unsigned char synthStorage[sizeof(SpeakerSynth)];
SpeakerSynth* synth = nullptr;
SpeakerSynthEvent pending[PendingCapacity];
int pendingCount = 0;
int64_t renderedUpTo = 0;     // the first sample not yet rendered
int64_t lastEventSample = 0;  // no change goes before one queued earlier
float output[MaxBlockSamples];
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void speaker_start(int sampleRateHz) {
  synth = new (synthStorage) SpeakerSynth(sampleRateHz);
}

EMSCRIPTEN_KEEPALIVE void speaker_change(double sample, int on, double heardHz, int restartPhase) {
  // A late change sounds at once.
  const int64_t at = std::max({static_cast<int64_t>(sample), renderedUpTo, lastEventSample});
  lastEventSample = at;
  SpeakerChange change;
  change.on = on != 0;
  change.heardHz = on != 0 ? heardHz : 0.0;
  change.divisor = on != 0 ? static_cast<int>(SpeakerInputClockHz / heardHz + 0.5) : 0;
  change.restartPhase = restartPhase != 0;
  if (pendingCount == PendingCapacity) {
    pending[pendingCount - 1] = {at, change};  // keep the latest state at least
    return;
  }
  pending[pendingCount++] = {at, change};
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
  const int kept = static_cast<int>(pending + pendingCount - done);
  std::copy(done, pending + pendingCount, pending);
  pendingCount = kept;
  return output;
}
}
