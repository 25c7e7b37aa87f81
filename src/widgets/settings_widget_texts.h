// What the settings widgets' value boxes say.
#pragma once

#include <string_view>

// Empty for a value that has no text (no value box is drawn then).
std::string_view LevelText(int level);  // 1 "BEGINNER", 2 "AMATEUR", 3 "EXPERT"
std::string_view SpeedText(int speed);  // 1 "SLOW", 2 "NORMAL", 3 "FAST"
std::string_view OnOffText(bool on);    // "ON" / "OFF"

// The panel's geometry: every widget's button is at x = 35.
constexpr int PanelX = 35;
constexpr int LevelWidgetY = 50;
constexpr int SpeedWidgetY = 140;
constexpr int MusicWidgetY = 230;
constexpr int SoundWidgetY = 320;
