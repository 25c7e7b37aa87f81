// Small helpers for the music tests on the headless back end.
#pragma once

#include <cstdint>

#include "platform/crt.h"
#include "platform/headless/headless.h"

// Lets virtual time run until `count` more timer ticks have fired.
inline void RunTicks(int count) {
  for (int k = 0; k < count; ++k) {
    const uint64_t before = headless::TimerTicks();
    while (headless::TimerTicks() == before) Delay(1);
  }
}

// What the speaker sounds now: 0 when silent, else the requested Hz.
inline int SpeakerHz() {
  const auto& log = headless::SpeakerLog();
  if (log.empty() || !log.back().on) return 0;
  return log.back().requestedHz;
}
