// READY, pause and GAME OVER: the dialogs of play.
#pragma once

void ReadyDialog();
void PauseLoop();
void GameOverDialog();
