// The levels, the speeds and the fixed game modes: one table per fact, read
// by the start-up, the settings panel and the new game alike.
#pragma once

#include <cstdint>

// game.level
constexpr int16_t BeginnerLevel = 1, AmateurLevel = 2, ExpertLevel = 3;
// game.speed
constexpr int16_t SlowSpeed = 1, NormalSpeed = 2, FastSpeed = 3;
// game.gameMode: free play, or one of the fixed modes the setup file chooses.
constexpr int16_t FreePlay = 1;
constexpr int16_t FirstFixedMode = 2, LastFixedMode = 4;

// Level n draws its glyph numbers below GlyphRanges[n] (BEGINNER draws from
// its own short lists instead, so its range is only carried along).
constexpr int16_t GlyphRanges[ExpertLevel + 1] = {0, 1690, 2000, 5400};

// What a speed sets: the tick period in milliseconds, turned into wait steps
// by the measured loop rate, and the ticks a new block waits before it shows.
struct SpeedValues {
  int tickMs;
  int16_t spawnDelay;
};
constexpr SpeedValues Speeds[FastSpeed + 1] = {{0, 0}, {480, 6}, {360, 6}, {280, 7}};

// A fixed mode locks the level and plays at one speed, whatever SPEED says;
// the widget shows NORMAL in all of them.
struct FixedMode {
  int16_t level;
  int16_t playedSpeed;
};
constexpr FixedMode FixedModes[LastFixedMode + 1] = {
    {}, {}, {BeginnerLevel, NormalSpeed}, {AmateurLevel, SlowSpeed}, {ExpertLevel, SlowSpeed}};
constexpr int16_t FixedModeSpeedShown = NormalSpeed;

constexpr bool IsFixedMode(int gameMode) {
  return gameMode >= FirstFixedMode && gameMode <= LastFixedMode;
}

// The glyph range of a level; a level outside 1-3 counts as BEGINNER.
constexpr int16_t GlyphRangeFor(int level) {
  return level >= BeginnerLevel && level <= ExpertLevel ? GlyphRanges[level]
                                                        : GlyphRanges[BeginnerLevel];
}
