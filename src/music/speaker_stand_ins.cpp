// Weak stand-ins for the speaker calls until the windowed back end provides
// them, so the game links on its own; the back end's definitions win.
#include "platform/crt.h"

__attribute__((weak)) void Sound(int) {}
__attribute__((weak)) void NoSound() {}
