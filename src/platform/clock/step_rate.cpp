// Where the calibration's result is kept for the hosts.
#include "platform/clock/step_rate.h"

#include "platform/backend.h"

namespace {
int notedStepsPerSecond = 0;
}  // namespace

void NoteStepRate(int stepsPerSecond) { notedStepsPerSecond = stepsPerSecond; }
int NotedStepRate() { return notedStepsPerSecond; }
