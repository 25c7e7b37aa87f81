// What the program needs from whichever back end it was linked with.
#pragma once

#include <cstddef>
#include <string>

// Thrown out of Delay, ReadKey, WaitForDisplayFrame and MouseDriverRead once the player has closed the window or
// the process got SIGINT or SIGTERM; the program entry catches it and
// leaves through its own way out.
struct QuitSignal {};

// Why no display (and so no pointer) is available; empty when one is.
std::string DisplayUnavailableReason();

// True once a quit was requested (window closed, SIGINT, SIGTERM).
bool QuitRequested();

// Shows the frame now and waits for the display's next frame (about 16 ms;
// the headless back end advances its virtual time by 16 ms). For animations
// that have no delay of their own. Throws QuitSignal like Delay.
void WaitForDisplayFrame();

std::size_t RecordRoomBytes();  // room for the practice record in this back end's storage

// The start-up calibration's wait steps a second, noted for the host: the
// web page reports it to its tests, so a tune at the wrong tempo tells
// whether the calibration or the sound went wrong.
void NoteStepRate(int stepsPerSecond);

// Back-end start and end around the whole program run.
void PlatformStart();
void PlatformStop();
