// The one record of the running game, read and written by every module.
#pragma once

#include <cstdint>

#include "core/play_tables.h"
#include "core/short_string.h"

constexpr int ColumnCount = 7;
constexpr int MaxBlocksPerColumn = 14;
constexpr int MaxCodeLength = 5;
constexpr int HelpItemCount = 8;
// tickCountdown holds this from start-up until play begins.
constexpr int16_t NotStartedCountdown = 221;

struct Column {
  int16_t blockY = 0;       // top y of the current block: 36 waiting, 50 + 14k falling
  int16_t blockCount = 0;   // landed blocks + the current one (landed only when full)
  int16_t landingY = 0;     // where the current block will rest: 414 - 28 * landed
  int16_t waitTicks = 0;    // ticks before a new block shows; 0 while it falls
  bool unrevealed = false;  // first block after a reset not drawn yet
  ShortString<MaxCodeLength> blockCodes[MaxBlocksPerColumn + 1];  // [1..14]
};

// The glyph a new block is made of: a glyph number of "font.24", or at
// BEGINNER one of the coloured pictures.
struct GlyphChoice {
  int16_t glyph;
  bool colouredPicture;
};

struct CodeBuffer {
  int16_t length = 0;                          // 0..5
  char letters[MaxCodeLength + 1] = {};        // [1..5], 'a'..'z'
  int16_t echoGlyphs[MaxCodeLength + 1] = {};  // [1..5], key glyph numbers
};

struct GameState {
  int16_t level = 1;  // 1 BEGINNER, 2 AMATEUR, 3 EXPERT
  int16_t speed = 1;  // 1 SLOW, 2 NORMAL, 3 FAST
  int16_t glyphRange = GlyphRanges[BeginnerLevel];
  int16_t tickLength = 0;
  int16_t tickCountdown = NotStartedCountdown;
  int16_t spawnDelay = Speeds[SlowSpeed].spawnDelay;
  bool musicOn = true;
  bool soundOn = true;
  bool overallMusic = true;
  bool openingOn = true;
  int16_t gameMode = 1;  // 1 free play; 2, 3, 4 fixed modes
  bool definedSpeedOn = false;
  int16_t definedSpeed = 0;
  int16_t textColour = 15;
  int16_t backgroundColour = 3;
  Column columns[ColumnCount + 1];  // [1..7]
  int32_t score = 0;
  int32_t cleared = 0;
  CodeBuffer code;
  bool gameOver = false;
  bool exitRequested = false;
  bool beforeStart = true;
  bool hintShown = false;
  bool stopArmed = false;
  bool stopRunning = false;
  int16_t stopSecond = 0;
  bool helpHover[HelpItemCount + 1] = {};  // [1..8]
  bool playBegun = false;                  // the first GO was pressed: the exit then saves
};

extern GameState game;

// Play has begun: tickCountdown has left its start-up value. The test is on
// the value itself, so during play it is also false in the one wait step per
// tick in which the countdown stands at 221.
inline bool PlayHasBegun() { return game.tickCountdown != NotStartedCountdown; }
