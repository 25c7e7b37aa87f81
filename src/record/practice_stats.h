// What a practice record says about the player: per game the speed and the
// accuracy, per glyph what it cost, per key how often it was missed. Built
// event by event, so the drill can keep it up to date while a game runs and
// the report can build it from a whole record.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "record/record_format.h"
#include "record/record_reader.h"

// A clear counts as fast up to this long: reading the glyph, then about two
// letters a second (a beginner's pace on codes of one to five letters).
constexpr int64_t FastClearBaseMs = 1500;
constexpr int64_t FastClearPerLetterMs = 500;
// Cleared fast without a miss this many times in a row: mastered.
constexpr int MasteredStreak = 3;
// A game shorter than this says nothing about speed; it still counts in
// the totals and the accuracy.
constexpr int64_t ShortestMeasuredPlayMs = 10000;
// What a miss costs when the glyphs are ranked: a landing most, a wrong
// code less, a slow clear least.
constexpr int LandingCost = 3, WrongCost = 2, SlowCost = 1;

struct GlyphRecord {
  GlyphId glyph;
  std::string code;
  int met = 0, cleared = 0, landed = 0, wrongs = 0, slow = 0;
  int cleanStreak = 0;    // fast clean clears since the last miss
  int lastMissGame = -1;  // game index of the latest miss
  int64_t clearMsTotal = 0;
  std::vector<int64_t> clearTimesMs;        // every clear's reveal-to-Space time
  std::map<std::string, int> typedInstead;  // wrong codes meant for this glyph
  bool Mastered() const { return cleanStreak >= MasteredStreak; }
  int Cost() const { return LandingCost * landed + WrongCost * wrongs + SlowCost * slow; }
};

// One stretch of a game played at one LEVEL and SPEED; a game whose LEVEL
// or SPEED changed while it went on has several, each charted under its
// own settings.
struct GameNumbers {
  int game = 0;  // index of the game it is part of
  std::string when;
  int level = 1, speed = 1;
  bool timedRun = false;
  GameEnd how = GameEnd::Unknown;  // the game's end, on its last part
  int64_t startMs = 0, playMs = 0, score = 0;
  int clears = 0, wrongs = 0, landed = 0;
  std::vector<int64_t> clearTimesMs;
  bool Measured() const { return playMs >= ShortestMeasuredPlayMs; }
  double PerMinute() const { return playMs > 0 ? clears * 60000.0 / playMs : 0.0; }
  // cleared / (cleared + wrong + landed); none for a part without any of
  // them (an early exit says nothing about accuracy).
  std::optional<double> Accuracy() const {
    const int all = clears + wrongs + landed;
    if (all == 0) return std::nullopt;
    return static_cast<double>(clears) / all;
  }
};

struct PracticeStats {
  std::unordered_map<int, GlyphRecord> glyphs;  // by GlyphId::Key
  std::vector<GameNumbers> games;               // parts of games, in order
  int gameCount = 0;                            // whole games
  std::array<int, 26> keyMisses{};              // 'a'..'z': expected there, something else typed
  std::array<int, 26> keyMet{};                 // 'a'..'z': in the code of a glyph shown
  int64_t playMs = 0;                           // each game at most LongestPlayMs: no overflow
  int skippedLines = 0;
  int mixedGames = 0, mixedLines = 0;
  // Glyphs a wrong code was meant for since they were revealed: their clear
  // is then not clean.
  std::unordered_map<int, bool> missedSinceReveal;
};

bool FastClear(int64_t ms, size_t codeLetters);
// The candidate a wrong code was most likely meant for: the nearest by
// edit distance (two letters swapped count as one slip), the leftmost on a
// tie, none (-1) when nothing is alike. A one-letter slip on a one-letter
// code is alike when the keys are neighbours or when it is the only
// one-letter code on offer.
int MeantCandidate(std::string_view typed, const std::vector<Candidate>& candidates);
// The letters of `code` a typed text got wrong (changed or left out),
// along the cheapest alignment.
std::vector<char> MissedLetters(std::string_view typed, std::string_view code);

void AddRecordEvent(PracticeStats& stats, const RecordEvent& event);
PracticeStats StatsOf(const RecordContents& contents);
// The glyphs that cost most, costliest first (ties: more landings, then
// the lower glyph), at most `count`; glyphs that cost nothing are left out.
std::vector<const GlyphRecord*> CostliestGlyphs(const PracticeStats& stats, size_t count);
int MasteredCount(const PracticeStats& stats);
// The middle of some times (the mean of the two middle ones); 0 for none.
int64_t MedianMs(std::vector<int64_t> times);
