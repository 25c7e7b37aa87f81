// The time a Sound or NoSound is stamped with, so that every back end
// renders the same rhythm whenever its calls really ran.
#pragma once

#include <cstdint>

// Stamps this close behind the last Delay's deadline are taken as falling on
// it, so a 3 ms sweep step lasts exactly 3 ms of audio.
constexpr int64_t DeadlineStampWindowNs = 5'000'000;

// Inside a timer handler (tickStampNs >= 0) the tick's own ideal time; within
// `windowNs` after a Delay's deadline (deadlineNs, -1 before the first) that
// deadline; otherwise now. A back end that runs its Delay steps in batches
// passes a window as long as a batch can be late.
int64_t SpeakerStampNs(int64_t tickStampNs, int64_t deadlineNs, int64_t nowNs,
                       int64_t windowNs = DeadlineStampWindowNs);
