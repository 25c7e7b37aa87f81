// Weak stand-ins for the back-end routines the opening waits with, so the
// windowed game still links while its back end is missing from the tree.
// Either back end's real definitions replace them at link time.
#include "platform/backend.h"
#include "platform/crt.h"

#define WEAK __attribute__((weak))

WEAK void Delay(int) {}
WEAK bool KeyPressed() { return false; }
WEAK int ReadKey() { return 0; }
WEAK void WaitForDisplayFrame() {}
