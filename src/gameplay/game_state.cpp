/*
 * Defines the one game state that the play code shares.
 */
#include "gameplay/game_state.h"

GameState game;
