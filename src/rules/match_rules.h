// Which block a typed code hits, as functions of the columns: nothing here
// draws or changes the game.
#pragma once

#include <string_view>

#include "core/game_state.h"

// The block of `column` a typed code is offered to: the current block while
// it falls, or the top of the stack while the next block still waits; 0 when
// there is none. A column not yet revealed after a new game has nothing on
// the screen to hit (matching its hidden block would show the next one at
// the waiting place, over the playfield's frame), so it offers none.
int CandidateSlot(const Column& column);
// That block's code; empty when there is no such block.
std::string_view CandidateCode(const Column& column);
// The column (1..7) whose block `typed` clears: the first from the left whose
// candidate it equals; 0 when none does. An empty text matches nothing.
int ColumnHitBy(const GameState& state, std::string_view typed);
