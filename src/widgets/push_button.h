// The push buttons: a grey face 71 x 27 with a centred caption.
#pragma once

#include <string_view>

// Up is the button at rest; Down is it pressed, drawn over the up look.
enum class ButtonLook { Up, Down };

// The button whose caption row starts at (x, y); the face covers x .. x + 70,
// y - 3 .. y + 23. Leaves the write mode at XOR.
void DrawButton(ButtonLook look, int x, int y, std::string_view caption);
// A press on the button: down look, press feedback, up look.
void ShowButtonPress(int x, int y, std::string_view caption);
// The pointer of the last poll is on the face of the button at (x, y).
bool ButtonHit(int x, int y);
