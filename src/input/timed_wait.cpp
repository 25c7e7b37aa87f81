/*
 * Waits in one-millisecond steps, taking at most one key code after each.
 */
#include "input/timed_wait.h"

#include "platform/crt.h"

void WaitDiscardingKeys(int ms) {
  for (int step = 0; step < ms; ++step) {
    Delay(1);
    if (KeyPressed()) ReadKey();
  }
}
