// READY, pause and GAME OVER: the dialogs of play.
#pragma once

// PAUSE and COLOUR below the help panel, drawn by READY and pressed during
// play and the pause.
constexpr int PauseButtonX = 478, ColourButtonX = 558, PlayButtonsY = 400;

void ReadyDialog();
void PauseLoop();
void GameOverDialog();
