// Start-up, main loop and both ways out.
#pragma once

#include <cstdint>

// The whole program run, start-up to exit; always gives exit code 0.
int RunGlyfall();

bool StartupChecks();
void SetupGame();
void MainLoop();
void CapsLockOff();
void StartTimedRun();
// tickLength, tickCountdown, glyphRange and speed from the level, the game
// mode and a defined speed, as the start-up sets them.
void ApplySpeedValues();
