// READY, pause, GAME OVER and the new game.
#pragma once

void ReadyDialog();
void PauseLoop();
void GameOverDialog();
void NewGame();
// The "READY TO START !!" box in the middle of the playfield for 2.5 s,
// then blanked to the playfield colour.
void ShowReadyToStart();
