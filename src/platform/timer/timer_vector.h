// The user timer-tick vector (interrupt 1Ch) shared by both back ends.
#pragma once

#include "platform/dos.h"

// The handler the vector holds before anyone sets it: does nothing, as the
// BIOS's own 1Ch handler.
TimerVector BuiltInTimerVector();
void ResetTimerVector();
// Calls whatever the vector holds now.
void FireTimerVector();
