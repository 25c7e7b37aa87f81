// What the program needs from whichever back end it was linked with.
#pragma once

#include <string>

// Thrown out of Delay and ReadKey once the player has closed the window or
// the process got SIGINT or SIGTERM; the program entry catches it and
// leaves through its own way out.
struct QuitSignal {};

// Why no display (and so no pointer) is available; empty when one is.
std::string DisplayUnavailableReason();

// True once a quit was requested (window closed, SIGINT, SIGTERM).
bool QuitRequested();

// Back-end start and end around the whole program run.
void PlatformStart();
void PlatformStop();
