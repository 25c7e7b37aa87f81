// Interrupt 1Ch: the timer thread fires the machine's tick at each tick's
// exact time.
#include "platform/sdl/sdl_state.h"

namespace sdl {

void StartTicks() {
  State& s = TheState();
  if (s.ticks) return;
  s.ticks = std::make_unique<TickThread>([](int64_t tickNs) {
    PulseSpeakerTickStarts();
    MachineFireTick(tickNs);
    FlushPulseSpeaker();
    CloseSpeakerWhenQuiet(tickNs);  // on this thread: a close takes a while
  });
}

void StopTicks() { TheState().ticks.reset(); }

}  // namespace sdl
