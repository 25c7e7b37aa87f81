// Interrupt 1Ch: the timer thread calls whatever the vector holds at each
// tick's exact time.
#include "platform/sdl/sdl_state.h"
#include "platform/timer_vector.h"

namespace sdl {

extern thread_local int64_t tickStampNs;

void StartTicks() {
  State& s = TheState();
  if (s.ticks) return;
  s.ticks = std::make_unique<TickThread>([](int64_t tickNs) {
    tickStampNs = tickNs;  // the handler's Sound calls fall on the tick
    FireTimerVector();
    tickStampNs = -1;
    CloseSpeakerWhenQuiet(tickNs);  // on this thread: a close takes a while
  });
}

void StopTicks() { TheState().ticks.reset(); }

}  // namespace sdl
