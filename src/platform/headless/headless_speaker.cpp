// The speaker: every Sound and NoSound logged with its stamp, the virtual
// time of the step or the tick it fell on.
#include "platform/headless/headless_state.h"

namespace headless {
namespace {
uint64_t StampMs(int64_t stampNs) { return static_cast<uint64_t>(stampNs / 1'000'000); }
}  // namespace

void LogSound(int hz, int64_t stampNs) {
  State& s = TheState();
  SpeakerChange change;
  ApplySound(s.speaker, hz, change);  // below 19 Hz the state stays as it was
  s.speakerLog.push_back(
      {StampMs(stampNs), hz, s.speaker.on, s.speaker.on ? SpeakerHeardHz(s.speaker.divisor) : 0.0});
}

void LogNoSound(int64_t stampNs) {
  State& s = TheState();
  ApplyNoSound(s.speaker);
  s.speakerLog.push_back({StampMs(stampNs), 0, false, 0.0});
}

const std::vector<SpeakerEvent>& SpeakerLog() { return TheState().speakerLog; }
void ClearSpeakerLog() { TheState().speakerLog.clear(); }
}  // namespace headless
