// The loaded tune, shared by LoadTune in the main flow and the player's
// timer handler. Slots are atomics so the handler may read them at any time;
// they are only written while the player is stopped.
#pragma once

#include <cstdint>
#include <vector>

#include "music/tune_parser.h"

// Ticks per quarter of the last tune that had a valid tempo line.
extern int16_t TicksPerQuarter;

TuneNote TuneSlot(int slot);  // slots 1..1024; a rest of 1 tick outside them
uint16_t TuneNoteCount();
// Puts `notes` (at most 1024) into slots 1..n and sets the count; slots
// after n keep what they held.
void StoreTune(const std::vector<TuneNote>& notes);
