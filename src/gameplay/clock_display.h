// The status clock and the one-minute STOP message.
#pragma once

#include <string>

void ShowClock(int mode);  // 0 first draw, 1 update
// "hh:mm:ssAM" / "hh:mm:ssPM" for a time of day.
std::string ClockText(int hour, int minute, int second);
// The second of the minute at which STOP shows for a run armed in `second`:
// the one before it, so about a minute later.
int StopSecondFor(int second);
