// The speaker: every change stamped with the game's clock and handed to the
// page, whose audio worklet renders it with the game's own synthesis at its
// stamp plus a fixed latency.
#include "platform/crt.h"
#include "platform/speaker_stamp.h"
#include "platform/web/web_page.h"
#include "platform/web/web_state.h"

namespace {
void Post(const SpeakerChange& change) {
  const web::State& s = web::TheState();
  // The Delay steps run in batches: a step's sounds keep its deadline for
  // as long as the deadline clock itself keeps up.
  const int64_t stampNs =
      SpeakerStampNs(s.tickStampNs, s.clock.deadlineNs, web::PageNowNs(), MaxDelayLagNs);
  web_speaker_change(static_cast<double>(stampNs) / 1e6, change.on, change.heardHz,
                     change.restartPhase);
}
}  // namespace

void Sound(int hz) {
  SpeakerChange change;
  if (ApplySound(web::TheState().speaker, hz, change)) Post(change);
}

void NoSound() { Post(ApplyNoSound(web::TheState().speaker)); }
