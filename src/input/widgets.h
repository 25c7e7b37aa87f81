// Bevels, push buttons and hit tests.
#pragma once

#include <string_view>

void DrawBevel(int style, int x1, int y1, int x2, int y2);
void DrawButton(int state, int x, int y, std::string_view caption);
bool ButtonHit(int x, int y);
bool PointerIn(int x1, int y1, int x2, int y2);
