// Which block a typed code hits, as functions of the columns: nothing here
// draws or changes the game.
#pragma once

#include <string_view>

#include "core/game_state.h"

// The code a typed text is compared with in `column`: the current block
// while it falls, or the top of the stack while the next block still waits.
// A column not yet revealed after a new game has nothing on the screen to
// hit, so it offers nothing (empty), as does an empty column.
std::string_view CandidateCode(const Column& column);
// The column (1..7) whose block `typed` clears: the first from the left whose
// candidate it equals; 0 when none does. An empty text matches nothing.
int ColumnHitBy(const GameState& state, std::string_view typed);
