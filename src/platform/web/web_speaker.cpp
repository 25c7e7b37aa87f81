// The speaker: every change, stamped by the machine, handed to the page,
// whose audio worklet renders it with the game's own synthesis at its
// stamp plus a fixed latency.
#include "platform/web/web_page.h"
#include "platform/web/web_state.h"

namespace web {
namespace {
void Post(const SpeakerChange& change, int64_t stampNs) {
  web_speaker_change(static_cast<double>(stampNs) / 1e6, change.on, change.heardHz,
                     change.restartPhase);
}
}  // namespace

void SpeakerOn(int hz, int64_t stampNs) {
  SpeakerChange change;
  if (ApplySound(TheState().speaker, hz, change)) Post(change, stampNs);
}

void SpeakerOff(int64_t stampNs) { Post(ApplyNoSound(TheState().speaker), stampNs); }

}  // namespace web
