// The player's state beyond tune_player.h, for the music module and its
// tests.
#pragma once

#include <cstdint>

// The user timer-tick handler: chains to the handler it replaced, then
// plays the loaded tune one tick further.
void PlayerTick();

bool PlayerStopped();
uint16_t CurrentNote();  // slot now sounding; 0 before the first note
