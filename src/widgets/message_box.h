// The grey message box every question and message of the game sits in: a
// blue title bar, a close box (not on GAME OVER) and the message centred.
#pragma once

#include <string_view>

#include "core/screen_layout.h"

// Every message box is this size; most stand at DialogBox.
constexpr int BoxWidth = DialogBox.x2 - DialogBox.x1, BoxHeight = DialogBox.y2 - DialogBox.y1;

void DrawMessageBox(int x, int y, std::string_view title, std::string_view message);
// The box at DialogBox over the playfield: what lies there saved into
// `background` of group 0 and blanked first (in XOR mode), then the box.
void OpenDialogBox(std::string_view title, std::string_view message, ScreenSaveSlot background);
// Takes it away: blanked, the saved background put back and released.
void CloseDialogBox(ScreenSaveSlot background);
