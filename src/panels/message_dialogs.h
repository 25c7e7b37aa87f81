// Message boxes and the title-bar icons' questions.
#pragma once

#include <string_view>

void AskNewGame();
void PressExitIcon();
void AskExit();
void AskExitOverReady();
