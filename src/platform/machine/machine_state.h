// The machine's own state, shared by its files. Everything here belongs to
// the main flow, except the quit request and the tick's stamp (see there).
#pragma once

#include <cstdint>

#include "platform/clock/deadline_clock.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine/host.h"
#include "platform/mouse/button_taps.h"
#include "platform/mouse/mouse_driver_model.h"
#include "platform/timer/tick_schedule.h"

struct Machine {
  DeadlineClock clock;
  int64_t batchEndNs = -1;  // steps due up to here run at once (step_batch.h)
  int64_t lastServiceNs = 0;
  KeyBuffer keys;
  MouseDriverModel mouse;
  ButtonTaps taps;

  // The ticks the machine fires itself (Host::ticksOnMainFlow).
  bool ticksRunning = false;
  bool inTick = false;  // the timer vector is running: no ticks inside it
  TickSchedule ticks;

  int64_t delayedMs = 0;
  int64_t ticksFired = 0;
};

Machine& TheMachine();
const Host& TheHost();

// The next timer tick's ideal time; -1 while no timer runs.
int64_t MachineNextTickNs();
// Fires every tick of the machine's own schedule due by `nowNs`.
void FireDueMainFlowTicks(int64_t nowNs);
// Looks after the host (its input and picture) unless a step runs ahead
// in a batch; at most every Host::serviceIntervalNs.
void Service();
void ServiceAt(int64_t nowNs, bool inputPossible = true);
