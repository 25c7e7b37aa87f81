// The practice record kept while a game is played: one call at each place
// something happens. Lines are only collected here; they go to the file at
// calm moments (a pause, a dialog, the end of a game, every way out, and a
// wait step a few seconds of play after the last write). The record never
// changes what the game does.
#pragma once

#include <string_view>

#include "core/game_state.h"
#include "record/record_format.h"

// A game starts (every column gets its first block). Ends a game still open
// as a new game.
void RecordGameBegun();
// Block `slot` of column c was made with this choice (its code is in the
// column already). Nothing is written.
void RecordBlockMade(int column, int slot, GlyphChoice choice);
// The column's current block shows. It is noted once the next wait step
// begins (or it lands), when it has been drawn for sure; a tick that ends
// the game never draws the blocks it moved into sight, so they are left out.
void RecordRevealed(int column);
// LEVEL or SPEED changed (a click on the panel) while a game goes on.
void RecordSettingsChanged();
// Both buttons on the clock: a timed run starts with SCORE and CLEAR at 0,
// so the record ends the game there and begins a timed one.
void RecordTimedRunStarted();
void RecordLanded(int column);  // the current block lands (before the column moves on)
void RecordKeyTyped(int key);   // every key the code entry reads
// Column c's block is cleared, called before the column changes.
void RecordCleared(int column);
void RecordWrongCode(std::string_view typed);  // a submission that hit nothing
void RecordHint(int column, int block);
// The game ends; also writes what is still collected. Without an open game
// it only writes.
void RecordGameEnded(GameEnd how);
// A modal screen opens or a wait begins: the play clock stops until the
// next play step, and what is collected is written.
void RecordCalm();
// One wait step of the main loop: play time goes on, and what is collected
// is written once a few seconds of play have passed since the last write.
void RecordPlayStep();
// Forgets everything (a new program run; tests).
void ResetPracticeRecord();
