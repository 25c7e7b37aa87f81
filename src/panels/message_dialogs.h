// Message boxes and the title-bar icons' questions.
#pragma once

#include <string_view>

void DrawMessageBox(int x, int y, std::string_view title, std::string_view message);
void AskNewGame();
void PressExitIcon();
void AskExit();
void AskExitOverReady();
// A press on a push button: down look, press feedback, up look.
void ShowButtonPress(int x, int y, std::string_view caption);
