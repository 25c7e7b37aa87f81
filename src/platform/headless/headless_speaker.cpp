// The speaker: every Sound and NoSound logged with its virtual time.
#include "platform/crt.h"
#include "platform/headless/headless_state.h"

void Sound(int hz) {
  headless::State& s = headless::TheState();
  SpeakerChange change;
  ApplySound(s.speaker, hz, change);  // below 19 Hz the state stays as it was
  s.speakerLog.push_back(
      {s.nowMs, hz, s.speaker.on, s.speaker.on ? SpeakerHeardHz(s.speaker.divisor) : 0.0});
}

void NoSound() {
  headless::State& s = headless::TheState();
  ApplyNoSound(s.speaker);
  s.speakerLog.push_back({s.nowMs, 0, false, 0.0});
}

namespace headless {
const std::vector<SpeakerEvent>& SpeakerLog() { return TheState().speakerLog; }
void ClearSpeakerLog() { TheState().speakerLog.clear(); }
}  // namespace headless
