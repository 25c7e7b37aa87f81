// The status clock and the one-minute STOP message.
#pragma once

#include <string>

#include "core/screen_layout.h"

// The time of day (and a due STOP); with the frame too on the first draw.
void ShowClock(Redraw redraw);
// "hh:mm:ssAM" / "hh:mm:ssPM" for a time of day.
std::string ClockText(int hour, int minute, int second);
// The second of the minute at which STOP shows for a run armed in `second`:
// the one before it, so about a minute later.
int StopSecondFor(int second);
