// A column's geometry and the rules of its falling block, as functions of
// the column alone: nothing here draws.
#pragma once

#include <cstdint>

#include "core/game_state.h"

// Block geometry: a 27x27 picture, one empty row between stacked blocks.
constexpr int BlockSizePx = 27;
constexpr int BlockPitchPx = 28;
constexpr int FallStepPx = 14;        // one tick moves a block this far
constexpr int16_t WaitingY = 36;      // a new block's y while it waits, undrawn
constexpr int16_t FirstShownY = 50;   // where a block first shows
constexpr int16_t BottomY = 414;      // resting place of the lowest block
constexpr int16_t FullLandingY = 22;  // landingY of a full column

// Resting y of landed block k (1 = bottom).
constexpr int RestingY(int k) { return BottomY - BlockPitchPx * (k - 1); }

// The column's current block is on the playfield and moves with the ticks:
// shown (not waiting, not yet to be revealed) and there at all.
bool BlockFalls(const Column& column);
// After a tick's step down the block has passed the place it rests at; it
// lands one step up, at blockY - FallStepPx.
bool BlockLands(const Column& column);
// A block that lands leaves room for the next one only while the stack's
// top is below where blocks first show.
bool RoomForNextBlock(const Column& column);
// Fourteen blocks: the game is over.
bool ColumnFull(const Column& column);
