/*
 * Maps setting values to fixed texts; numbers count from 1, so level 2 reads index 1, and anything
 * outside 1-3 gives an empty view.
 */
#include "widgets/settings_widget_texts.h"

namespace {

constexpr std::string_view LevelTexts[] = {"BEGINNER", "AMATEUR", "EXPERT"};
constexpr std::string_view SpeedTexts[] = {"SLOW", "NORMAL", "FAST"};

}  // namespace

std::string_view LevelText(int level) {
  return level >= 1 && level <= 3 ? LevelTexts[level - 1] : std::string_view{};
}

std::string_view SpeedText(int speed) {
  return speed >= 1 && speed <= 3 ? SpeedTexts[speed - 1] : std::string_view{};
}

std::string_view OnOffText(bool on) { return on ? "ON" : "OFF"; }
