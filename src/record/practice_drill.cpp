// The drill: a coin decides whether the next glyph is a weak one; a weak
// glyph is then drawn with a chance in proportion to its weight.
#include "record/practice_drill.h"

#include <algorithm>

#include "core/game_state.h"
#include "platform/dos.h"
#include "record/record_file.h"
#include "settings/settings_reader.h"

namespace {

constexpr const char* SetupFile = "glyfall2.cfg";
constexpr size_t SetupFileLimitBytes = 1 << 20;  // as much as the setup reader looks at
// The record can be no larger than the largest room of any back end, and
// some slack for lines appended before a rewrite.
constexpr size_t RecordReadLimitBytes = 16u << 20;
// Weights: a miss in the latest game counts in full, one DrillFadeGames
// games back half as much, and so on; the cap keeps the sum in an int.
constexpr int WeightScale = 100;
constexpr int DrillFadeGames = 4;
constexpr int MaxWeight = 10000;
constexpr int FirstPicture = 25, LastPicture = 105;

struct DrillRun {
  bool started = false;
  bool on = false;
  PracticeStats stats;
};
DrillRun drill;

bool InLevel(GlyphId glyph, int level, int glyphRange) {
  if (level == 1)
    return glyph.picture && glyph.number >= FirstPicture && glyph.number <= LastPicture;
  return !glyph.picture && glyph.number >= 0 && glyph.number < glyphRange;
}

}  // namespace

bool DrillAskedIn(std::string_view setupBytes) {
  bool on = false;
  for (const std::string& entry : CollectSettingsEntries(setupBytes)) {
    std::string_view key, value;
    if (SplitSettingsEntry(entry, key, value) && key == "practice") on = value == "review";
  }
  return on;
}

std::vector<WeightedGlyph> DrillCandidates(const PracticeStats& stats, int level, int glyphRange) {
  std::vector<WeightedGlyph> list;
  const int current = stats.gameCount - 1;
  for (const auto& [key, record] : stats.glyphs) {
    if (record.Mastered() || record.Cost() == 0 || record.lastMissGame < 0) continue;
    if (!InLevel(record.glyph, level, glyphRange)) continue;
    const int gamesAgo = std::max(0, current - record.lastMissGame);
    const long weight = static_cast<long>(record.Cost()) * WeightScale * DrillFadeGames /
                        (DrillFadeGames + gamesAgo);
    list.push_back({record.glyph, static_cast<int>(std::clamp(weight, 1L, long{MaxWeight}))});
  }
  // A fixed order, so that a seeded generator gives the same glyphs.
  std::sort(list.begin(), list.end(), [](const WeightedGlyph& a, const WeightedGlyph& b) {
    return a.glyph.Key() < b.glyph.Key();
  });
  return list;
}

void StartDrillIfAsked() {
  if (drill.started) return;
  drill.started = true;
  const auto setup = ReadFileBytes(SetupFile, SetupFileLimitBytes);
  drill.on = setup && DrillAskedIn(*setup);
  if (!drill.on) return;
  const auto record = ReadFileBytes(std::string(RecordFileName), RecordReadLimitBytes);
  if (record) drill.stats = StatsOf(ReadRecordText(*record));
}

bool DrillOn() { return drill.on; }

void NoteForDrill(const RecordEvent& event) {
  if (drill.on) AddRecordEvent(drill.stats, event);
}

std::optional<GlyphChoice> DrillGlyph() {
  if (!drill.on) return std::nullopt;
  const std::vector<WeightedGlyph> weak = DrillCandidates(drill.stats, game.level, game.glyphRange);
  if (weak.empty()) return std::nullopt;
  if (Random(2) != 0) return std::nullopt;  // the other half: as usual
  int total = 0;
  for (const WeightedGlyph& w : weak) total += w.weight;
  int pick = Random(total);
  for (const WeightedGlyph& w : weak) {
    if (pick < w.weight) return GlyphChoice{w.glyph.number, w.glyph.picture};
    pick -= w.weight;
  }
  return std::nullopt;
}

void ResetDrill() { drill = DrillRun{}; }
