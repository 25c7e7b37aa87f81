// LEVEL, SPEED, MUSIC and SOUND, and the dispatch of panel clicks.
#pragma once

#include <string_view>

void DrawValueBox(int x, int y, std::string_view text);
void DrawLevelWidget(int x, int y, int level);
void DrawSpeedWidget(int x, int y, int speed);
void DrawMusicWidget(int x, int y, bool on);
void DrawSoundWidget(int x, int y, bool on);
void PanelClick();
