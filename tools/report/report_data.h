// The numbers the progress report shows, worked out from a record: the
// progress of each level game by game, the costliest glyphs, the missed
// keys and the totals. Kept apart from the page so each can be checked.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "record/practice_stats.h"
#include "record/record_reader.h"

// The running average is taken over this many games of a level.
constexpr int RunningAverageGames = 10;
// The weak-glyph list shows this many glyphs.
constexpr size_t WeakGlyphsShown = 15;
// What was typed instead: the most frequent few.
constexpr size_t TypedInsteadShown = 3;

struct ProgressPoint {
  int game = 0;        // index among all games, from 0
  std::string when;    // the game's date and time
  double value = 0;    // codes per minute, or accuracy 0..1
  double average = 0;  // running average up to and including this game
};

struct LevelProgress {
  int level = 1;
  std::vector<ProgressPoint> perMinute;  // games long enough to measure
  std::vector<ProgressPoint> accuracy;   // every game
};

struct WeakGlyph {
  GlyphId glyph;
  std::string code;
  int cost = 0, landed = 0, wrongs = 0, slow = 0, met = 0;
  std::vector<std::pair<std::string, int>> typedInstead;  // most frequent first
};

struct ReportData {
  RecordHeader header = RecordHeader::Missing;
  int skippedLines = 0;
  int games = 0;
  int64_t playMs = 0;
  int glyphsMet = 0, glyphsMastered = 0;
  std::vector<LevelProgress> levels;  // levels played, in order
  std::vector<WeakGlyph> weakGlyphs;
  std::array<int, 26> keyMisses{};
  struct DayStart {
    int game;         // the first game of the day
    std::string day;  // "2026-01-31"
  };
  std::vector<DayStart> days;
};

ReportData BuildReport(const RecordContents& contents);
