// Delay calibration and the press sounds.
#pragma once

#include <cstdint>

extern int16_t LoopsPerSecond;

void CalibrateDelay();
void FallingSweep();
void RisingSweep();
// The press feedback: FallingSweep when sound effects are on, else Delay(150).
void PressFeedback();
