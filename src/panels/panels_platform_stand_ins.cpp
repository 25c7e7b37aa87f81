// Weak stand-ins for the two console routines the panels' loops call, so the
// windowed program links before its back end is in the tree. The back end's
// own definitions replace them; this file goes once it has landed.
#include "platform/crt.h"

__attribute__((weak)) void Delay(int) {}
__attribute__((weak)) bool KeyPressed() { return false; }
