// The speaker: every change stamped with the game's clock and handed to the
// page, whose audio worklet renders it with the game's own synthesis at its
// stamp plus a fixed latency.
#include "platform/crt.h"
#include "platform/web/web_page.h"
#include "platform/web/web_state.h"

namespace {
// A tick's changes fall on the tick, the main flow's on its step's
// deadline (web_time.cpp), so a 3 ms sweep step lasts exactly 3 ms of audio.
void Post(const SpeakerChange& change) {
  const web::State& s = web::TheState();
  const int64_t stampNs = s.tickStampNs >= 0 ? s.tickStampNs : web::StepNowNs(web::PageNowNs());
  web_speaker_change(static_cast<double>(stampNs) / 1e6, change.on, change.heardHz,
                     change.restartPhase);
}
}  // namespace

void Sound(int hz) {
  SpeakerChange change;
  if (ApplySound(web::TheState().speaker, hz, change)) Post(change);
}

void NoSound() { Post(ApplyNoSound(web::TheState().speaker)); }
