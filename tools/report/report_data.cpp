// From statistics to the report's numbers.
#include "report_data.h"

#include <algorithm>

#include "core/play_tables.h"
#include "record/practice_drill.h"

namespace {

// Adds a point with the running average over the last games of its series.
void AddPoint(std::vector<ProgressPoint>& series, int game, const std::string& when, double value) {
  // The average is filled in below, once the earlier points have been summed.
  ProgressPoint point{game, when, value, 0};
  double sum = value;
  int n = 1;
  // Walks back from the newest point and sums the raw values, not their averages. n already counts
  // the new point, so a short series divides by what it has: 4, 2 and a new 3 give 9 / 3 = 3,
  // given a window of three or more.
  for (auto it = series.rbegin(); it != series.rend() && n < RunningAverageGames; ++it, ++n) {
    sum += it->value;
  }
  point.average = sum / n;
  series.push_back(point);
}

// The first ten characters, the length of a YYYY-MM-DD date; an empty time gives an empty day.
std::string DayOf(const std::string& when) { return when.substr(0, 10); }

std::optional<double> SecondsPerCode(const GameNumbers& part) {
  // No value rather than 0, which would draw as an impossibly fast game.
  if (!part.Measured() || part.clearTimesMs.empty()) return std::nullopt;
  return static_cast<double>(MedianMs(part.clearTimesMs)) / 1000.0;
}

// The reference points into the vector, so it holds only until the next series is added;
// BuildReport fetches it anew for each part.
SpeedProgress& SeriesFor(std::vector<SpeedProgress>& all, int level, int speed) {
  for (SpeedProgress& s : all) {
    if (s.level == level && s.speed == speed) return s;
  }
  all.push_back({level, speed, {}, {}, std::nullopt});
  return all.back();
}

WeakGlyph WeakGlyphOf(const GlyphRecord& record) {
  WeakGlyph weak;
  weak.glyph = record.glyph;
  weak.code = record.code;
  weak.cost = record.Cost();
  weak.landed = record.landed;
  weak.wrongs = record.wrongs;
  weak.slow = record.slow;
  weak.met = record.met;
  weak.cleared = record.cleared;
  weak.medianClearMs = MedianMs(record.clearTimesMs);
  weak.mastered = record.Mastered();
  weak.typedInstead.assign(record.typedInstead.begin(), record.typedInstead.end());
  // Most frequent first, and sorted before the cut below, so only the rarest mix-ups are dropped.
  // Equal counts keep the record's order.
  std::stable_sort(weak.typedInstead.begin(), weak.typedInstead.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  if (weak.typedInstead.size() > TypedInsteadShown) weak.typedInstead.resize(TypedInsteadShown);
  return weak;
}

// The drill's own list for each level, heaviest first.
std::vector<PractiseGlyph> PractiseList(const PracticeStats& stats) {
  std::vector<PractiseGlyph> list;
  // Going up from level 1 is what gives a shared glyph its lowest level.
  for (int level = 1; level <= 3; ++level) {
    for (const WeightedGlyph& w : DrillCandidates(stats, level, GlyphRangeFor(level))) {
      // EXPERT's range holds AMATEUR's: each glyph once, at its lowest level.
      if (std::any_of(list.begin(), list.end(),
                      [&](const PractiseGlyph& p) { return p.glyph == w.glyph; }))
        continue;
      // at() throws on an unknown key, so the candidates must come from these same stats.
      const GlyphRecord& record = stats.glyphs.at(w.glyph.Key());
      // The last field counts games since the latest miss: with 12 games and a miss in game 9,
      // counted from 0, it is 2; a miss in the newest game gives 0.
      list.push_back({w.glyph, record.code, level, w.weight, record.landed + record.wrongs,
                      stats.gameCount - 1 - record.lastMissGame});
    }
  }
  // The heaviest first; the drill's weights stop at a cap, so then the
  // latest miss, then the most misses.
  std::stable_sort(list.begin(), list.end(), [](const PractiseGlyph& a, const PractiseGlyph& b) {
    if (a.weight != b.weight) return a.weight > b.weight;
    if (a.lastMissAgo != b.lastMissAgo) return a.lastMissAgo < b.lastMissAgo;
    return a.misses > b.misses;
  });
  // Cut only after sorting, as the list was gathered level by level.
  if (list.size() > PractiseNextShown) list.resize(PractiseNextShown);
  return list;
}

// Runs from the newest game back and stops when the table is full. The parts of a game must lie
// next to each other in stats.games.
void AddHistory(ReportData& data, const PracticeStats& stats) {
  // The parts of one game make one row: its first settings, its whole time.
  for (size_t i = stats.games.size(); i-- > 0 && data.history.size() < HistoryGamesShown;) {
    size_t first = i;
    while (first > 0 && stats.games[first - 1].game == stats.games[i].game) --first;
    const GameNumbers& start = stats.games[first];
    HistoryRow row;
    row.when = start.when;
    row.level = start.level;
    row.speed = start.speed;
    row.timedRun = start.timedRun;
    // More than one part means the settings changed during the game.
    row.levelOrSpeedChanged = first != i;
    // How the game ended stands in its last part.
    row.how = stats.games[i].how;
    GameNumbers whole = start;
    // The copy already holds the first part's figures, and the loop below adds that part again, so
    // they are emptied first.
    whole.clearTimesMs.clear();
    whole.clears = whole.wrongs = whole.landed = 0;
    for (size_t p = first; p <= i; ++p) {
      const GameNumbers& part = stats.games[p];
      row.playMs += part.playMs;
      whole.clears += part.clears;
      whole.wrongs += part.wrongs;
      whole.landed += part.landed;
      // All clear times are pooled, so the row shows the median of the whole game, not a mix of
      // the parts' medians.
      whole.clearTimesMs.insert(whole.clearTimesMs.end(), part.clearTimesMs.begin(),
                                part.clearTimesMs.end());
    }
    whole.playMs = row.playMs;
    row.secondsPerCode = SecondsPerCode(whole);
    row.accuracy = whole.Accuracy();
    data.history.push_back(row);
    // The loop's own i-- then steps to the last part of the game before.
    i = first;
  }
}

}  // namespace

// 3 slips in 200 letters met give 15; a letter never met gives 0 instead of a division by zero.
double SlipsPerThousand(int misses, int met) { return met > 0 ? 1000.0 * misses / met : 0.0; }

ReportData BuildReport(const RecordContents& contents) {
  ReportData data;
  data.header = contents.header;
  const PracticeStats stats = StatsOf(contents);
  data.skippedLines = stats.skippedLines;
  data.mixedGames = stats.mixedGames;
  data.mixedLines = stats.mixedLines;
  data.games = stats.gameCount;
  data.playMs = stats.playMs;
  data.keyMisses = stats.keyMisses;
  data.keyMet = stats.keyMet;
  data.glyphsMastered = MasteredCount(stats);
  // A glyph can have a record without having been met, so the map's size would count too many.
  for (const auto& [key, record] : stats.glyphs) data.glyphsMet += record.met > 0 ? 1 : 0;

  // A game whose settings changed feeds several series, each point carrying the same game number
  // and so the same x.
  for (const GameNumbers& part : stats.games) {
    SpeedProgress& series = SeriesFor(data.progress, part.level, part.speed);
    if (const auto seconds = SecondsPerCode(part)) {
      AddPoint(series.timePerCode, part.game, part.when, *seconds);
      // Too few clears could give a lucky best time, so such a part gets its dot but cannot set
      // the record.
      if (part.clears >= FewestClearsForBest &&
          (!series.bestSeconds || *seconds < *series.bestSeconds)) {
        series.bestSeconds = *seconds;
      }
    }
    // Judged apart from the time, so the two series of one setting can differ in length.
    if (const auto accuracy = part.Accuracy()) {
      AddPoint(series.accuracy, part.game, part.when, *accuracy);
    }
    const std::string day = DayOf(part.when);
    // A day starts where the date changes, but one game never starts two days, as both lines would
    // fall on the same x. Parts without a date are passed over.
    if (!day.empty() && (data.days.empty() || data.days.back().day != day) &&
        (data.days.empty() || data.days.back().game != part.game)) {
      data.days.push_back({part.game, day});
    }
  }
  // Series were added in the order they were first played; sorting waits until no more are added
  // or looked up.
  std::sort(data.progress.begin(), data.progress.end(),
            [](const SpeedProgress& a, const SpeedProgress& b) {
              return a.level != b.level ? a.level < b.level : a.speed < b.speed;
            });
  AddHistory(data, stats);
  for (const GlyphRecord* record : CostliestGlyphs(stats, WeakGlyphsShown)) {
    data.weakGlyphs.push_back(WeakGlyphOf(*record));
  }
  data.practiseNext = PractiseList(stats);
  return data;
}
