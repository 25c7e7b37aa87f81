// The settings panel's four widgets: LEVEL, SPEED, MUSIC and SOUND, each a
// push button over a value box.
#pragma once

#include <string_view>

void DrawValueBox(int x, int y, std::string_view text);
void DrawLevelWidget(int x, int y, int level);
void DrawSpeedWidget(int x, int y, int speed);
void DrawMusicWidget(int x, int y, bool on);
void DrawSoundWidget(int x, int y, bool on);
