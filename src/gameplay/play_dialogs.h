// READY, pause, GAME OVER and the new game.
#pragma once

void ReadyDialog();
void PauseLoop();
void GameOverDialog();
void NewGame();
