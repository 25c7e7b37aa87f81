// The opening animation: the tune, the maker's logo fading in and out in
// red, then the title picture with the plane flying in and out.
#pragma once

// Plays the whole opening once; a left click or Space ends it early, a right
// click silences the tune. The tune is stopped and the timer handler removed
// on every way out.
void PlayOpening();

constexpr int PlaneFrameCount = 90;   // the plane as 90 vertical strips
constexpr int PlaneFrameBytes = 474;  // one 6x117 strip image
// Strip images held right now (0 outside the opening: every way out
// releases them).
int LivePlaneFrames();
// Strip images allocated since the program started.
int PlaneFramesAllocated();
