// Timed waits while something stays on the screen.
#pragma once

// Waits `ms` steps of Delay (1), reading and dropping every key that comes
// meanwhile, so nothing typed during the wait counts afterwards.
void WaitDiscardingKeys(int ms);
