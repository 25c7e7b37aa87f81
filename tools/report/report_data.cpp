// From statistics to the report's numbers.
#include "report_data.h"

#include <algorithm>

namespace {

// Adds a point with the running average over the last games of its series.
void AddPoint(std::vector<ProgressPoint>& series, int game, const std::string& when, double value) {
  ProgressPoint point{game, when, value, 0};
  // The new value counts as the first game, so the loop looks back over at most nine earlier ones.
  // After 30 and 40, a 50 gets the average 40; a short series divides by the games it has.
  double sum = value;
  int n = 1;
  for (auto it = series.rbegin(); it != series.rend() && n < RunningAverageGames; ++it, ++n) {
    sum += it->value;
  }
  point.average = sum / n;
  series.push_back(point);
}

// The date part of "2026-01-31 ..."; a shorter text comes back whole.
std::string DayOf(const std::string& when) { return when.substr(0, 10); }

}  // namespace

ReportData BuildReport(const RecordContents& contents) {
  ReportData data;
  data.header = contents.header;
  const PracticeStats stats = StatsOf(contents);
  data.skippedLines = stats.skippedLines;
  data.games = static_cast<int>(stats.games.size());
  data.playMs = stats.playMs;
  data.keyMisses = stats.keyMisses;
  data.glyphsMastered = MasteredCount(stats);
  for (const auto& [key, record] : stats.glyphs) data.glyphsMet += record.met > 0 ? 1 : 0;

  for (int i = 0; i < data.games; ++i) {
    const GameNumbers& game = stats.games[static_cast<size_t>(i)];
    auto level = std::find_if(data.levels.begin(), data.levels.end(),
                              [&](const LevelProgress& l) { return l.level == game.level; });
    if (level == data.levels.end()) {
      data.levels.push_back({game.level, {}, {}});
      // push_back may move the vector's storage, so the iterator is taken anew.
      level = data.levels.end() - 1;
    }
    // Both series carry the index i among all games, which keeps their charts aligned even where a
    // game is too short to measure.
    if (game.Measured()) AddPoint(level->perMinute, i, game.when, game.PerMinute());
    AddPoint(level->accuracy, i, game.when, game.Accuracy());
    const std::string day = DayOf(game.when);
    // Compares with the latest day alone, so this relies on games of one day standing together.
    if (data.days.empty() || data.days.back().day != day) data.days.push_back({i, day});
  }
  std::sort(data.levels.begin(), data.levels.end(),
            [](const LevelProgress& a, const LevelProgress& b) { return a.level < b.level; });

  for (const GlyphRecord* record : CostliestGlyphs(stats, WeakGlyphsShown)) {
    WeakGlyph weak;
    weak.glyph = record->glyph;
    weak.code = record->code;
    weak.cost = record->Cost();
    weak.landed = record->landed;
    weak.wrongs = record->wrongs;
    weak.slow = record->slow;
    weak.met = record->met;
    weak.typedInstead.assign(record->typedInstead.begin(), record->typedInstead.end());
    // Sorted before the cut below so that the most frequent survive; equal counts keep their
    // order.
    std::stable_sort(weak.typedInstead.begin(), weak.typedInstead.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (weak.typedInstead.size() > TypedInsteadShown) weak.typedInstead.resize(TypedInsteadShown);
    data.weakGlyphs.push_back(weak);
  }
  return data;
}
