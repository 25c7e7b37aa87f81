// The numbers the progress report shows, worked out from a record: the
// progress at each level and SPEED game by game, the history of games, what
// to practise next, the costliest glyphs, the missed keys and the totals.
// Kept apart from the page so each can be checked.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "record/practice_stats.h"
#include "record/record_reader.h"

// The running average is taken over this many games of a level and speed.
constexpr int RunningAverageGames = 10;
// The weak-glyph list and the practice list show this many glyphs.
constexpr size_t WeakGlyphsShown = 15;
constexpr size_t PractiseNextShown = 12;
// What was typed instead: the most frequent few.
constexpr size_t TypedInsteadShown = 3;
// A part of a game with fewer clears says too little for a personal best.
constexpr int FewestClearsForBest = 10;
// The history lists the newest games only; the charts show them all.
constexpr size_t HistoryGamesShown = 200;

struct ProgressPoint {
  int game = 0;        // index among all games, from 0
  std::string when;    // the game's date and time, empty when unknown
  double value = 0;    // seconds per code, or accuracy 0..1
  double average = 0;  // running average up to and including this game
};

// The games played at one level and SPEED.
struct SpeedProgress {
  int level = 1, speed = 1;
  std::vector<ProgressPoint> timePerCode;  // parts long enough to measure
  std::vector<ProgressPoint> accuracy;     // parts with a clear, a wrong code or a landing
  std::optional<double> bestSeconds;       // the lowest time per code over enough clears
};

struct WeakGlyph {
  GlyphId glyph;
  std::string code;
  int cost = 0, landed = 0, wrongs = 0, slow = 0, met = 0, cleared = 0;
  int64_t medianClearMs = 0;  // 0 when never cleared
  bool mastered = false;
  std::vector<std::pair<std::string, int>> typedInstead;  // most frequent first
  // Misses (landings and wrong codes) per time met, which a glyph typed
  // wrongly twice before it is cleared can take past 1; 0 when never met.
  double MissRate() const { return met > 0 ? double(landed + wrongs) / met : 0.0; }
};

// A glyph to practise: weighted as the drill weighs it, so recent misses
// count most and a mastered glyph is off the list.
struct PractiseGlyph {
  GlyphId glyph;
  std::string code;
  int level = 1;  // the lowest level whose blocks it is among
  int weight = 0;
  int misses = 0;       // landed and typed wrongly, over all games
  int lastMissAgo = 0;  // games since its latest miss (0: the latest game)
};

struct HistoryRow {
  std::string when;  // empty when unknown
  int level = 1, speed = 1;
  bool timedRun = false, levelOrSpeedChanged = false;
  int64_t playMs = 0;
  std::optional<double> secondsPerCode, accuracy;
  GameEnd how = GameEnd::Unknown;
};

struct ReportData {
  RecordHeader header = RecordHeader::Missing;
  int skippedLines = 0;
  int mixedGames = 0, mixedLines = 0;
  int games = 0;
  int64_t playMs = 0;
  int glyphsMet = 0, glyphsMastered = 0;
  std::vector<SpeedProgress> progress;  // by level, then speed
  std::vector<HistoryRow> history;      // newest first, at most HistoryGamesShown
  std::vector<WeakGlyph> weakGlyphs;
  std::vector<PractiseGlyph> practiseNext;
  std::array<int, 26> keyMisses{}, keyMet{};
  struct DayStart {
    int game;         // the first game of the day
    std::string day;  // "2026-01-31"
  };
  std::vector<DayStart> days;
};

ReportData BuildReport(const RecordContents& contents);
// Slips per 1000 times a letter was met in a code shown; 0 when never met.
double SlipsPerThousand(int misses, int met);
