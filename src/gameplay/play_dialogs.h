// READY, pause, GAME OVER and the new game.
#pragma once

void ReadyDialog();
void PauseLoop();
void GameOverDialog();
void NewGame();
// How long "READY TO START !!" stays up, after a new game and before a
// timed run.
constexpr int ReadyToStartMs = 2500;
// The "READY TO START !!" strip (250, 190)-(400, 220), drawn in copy mode.
void DrawReadyToStart();
// The strip for 2.5 s, then blanked to the playfield colour.
void ShowReadyToStart();
