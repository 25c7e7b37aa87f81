// Building the practice statistics from record events.
#include "record/practice_stats.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Folds record events one at a time into a PracticeStats, so a running game and a whole record
// take the same path through AddRecordEvent. Begin opens a GameNumbers entry; later events update
// the last entry, the glyph's record and the per-key counts together. A wrong code is charged to
// the candidate MeantCandidate picks by edit distance, and MissedLetters finds the keys to blame.
// The missedSinceReveal flags carry a slip or a hint forward to the glyph's next clear. Events
// must come in game order, since streaks and parts build on what came before.
GlyphRecord& RecordOf(PracticeStats& stats, GlyphId glyph, std::string_view code) {
  GlyphRecord& record = stats.glyphs[glyph.Key()];
  record.glyph = glyph;
  // An event without a code leaves the code already known for this glyph in place.
  if (!code.empty()) record.code = std::string(code);
  return record;
}

// Begin has already raised gameCount, so the running game's index is one less: during the first
// game gameCount is 1 and lastMissGame becomes 0.
void Missed(GlyphRecord& record, const PracticeStats& stats) {
  record.cleanStreak = 0;
  record.lastMissGame = stats.gameCount - 1;
}

// Edit distances between every prefix of a and of b (at most 5 letters
// each, so a small table).
constexpr size_t MaxLetters = 5;
// Row 0 and column 0 stand for the empty prefix, hence one more than the letter limit each way.
struct DistanceTable {
  int d[MaxLetters + 1][MaxLetters + 1];
};

// With `swaps`, two neighbouring letters typed the wrong way round are one
// step (the restricted Damerau distance).
enum class Swaps { Count, AsTwo };

// Both texts must already be cut to MaxLetters, as both callers do; a sixth letter would index
// past the table. The distance between the whole texts ends up at d[a.size()][b.size()].
DistanceTable Distances(std::string_view a, std::string_view b, Swaps swaps) {
  DistanceTable t{};
  for (size_t i = 0; i <= a.size(); ++i) t.d[i][0] = static_cast<int>(i);
  for (size_t j = 0; j <= b.size(); ++j) t.d[0][j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const int change = t.d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      t.d[i][j] = std::min({change, t.d[i - 1][j] + 1, t.d[i][j - 1] + 1});
      // The last two letters are crossed, so one step from two rows and two columns back covers
      // both: "ba" against "ab" costs 1 here, but 2 without this case.
      if (swaps == Swaps::Count && i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        t.d[i][j] = std::min(t.d[i][j], t.d[i - 2][j - 2] + 1);
      }
    }
  }
  return t;
}

// Where a letter sits on the keyboard: its row and its place along the
// row in quarter keys (each row starts a little further right).
struct KeyPlace {
  // Row -1 marks a character found on none of the three letter rows, such as '?'.
  int row = -1, quarterX = 0;
};

KeyPlace PlaceOf(char letter) {
  static constexpr std::string_view Rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr int RowShiftQuarters[] = {0, 1, 3};
  for (int r = 0; r < 3; ++r) {
    const size_t at = Rows[r].find(letter);
    if (at != std::string_view::npos) return {r, static_cast<int>(at) * 4 + RowShiftQuarters[r]};
  }
  return {};
}

// A key is four quarters wide, so neighbours in one row are exactly 4 apart, and in adjoining rows
// at most 4. 's' sits at 5 and 'e' at 8, so they are neighbours; 'q' at 0 is 5 away from 's' and
// is not.
bool NeighbourKeys(char a, char b) {
  const KeyPlace pa = PlaceOf(a), pb = PlaceOf(b);
  if (pa.row < 0 || pb.row < 0 || a == b) return false;
  const int dx = std::abs(pa.quarterX - pb.quarterX), dy = std::abs(pa.row - pb.row);
  return (dy == 0 && dx == 4) || (dy == 1 && dx <= 4);
}

// Whether typed text could have been meant for a code `distance` away.
bool Alike(std::string_view typed, std::string_view code, int distance, int oneLetterCodes) {
  // Without a matching or swapped letter the distance equals the longer length, so anything below
  // it shows some likeness: "abc" against "axy" has distance 2 of 3.
  if (distance < static_cast<int>(std::max(typed.size(), code.size()))) return true;
  // One letter for one letter: every letter differs, so say which were aimed at.
  if (typed.size() == 1 && code.size() == 1) {
    return NeighbourKeys(typed[0], code[0]) || oneLetterCodes == 1;
  }
  return false;
}

}  // namespace

int64_t MedianMs(std::vector<int64_t> times) {
  if (times.empty()) return 0;
  const size_t half = times.size() / 2;
  // Puts the upper middle time at `half` with nothing larger before it, so the lower middle is the
  // largest of the first half. For 10, 40, 20, 30 these are 30 and 20, and the median is 25. The
  // reordering touches only this function's own copy.
  std::nth_element(times.begin(), times.begin() + static_cast<long>(half), times.end());
  const int64_t upper = times[half];
  if (times.size() % 2 == 1) return upper;
  const int64_t lower = *std::max_element(times.begin(), times.begin() + static_cast<long>(half));
  return lower + (upper - lower) / 2;
}

// The limit itself still counts as fast: a three-letter code allows 1500 + 3 * 500 = 3000 ms.
bool FastClear(int64_t ms, size_t codeLetters) {
  return ms <= FastClearBaseMs + FastClearPerLetterMs * static_cast<int64_t>(codeLetters);
}

int MeantCandidate(std::string_view typed, const std::vector<Candidate>& candidates) {
  typed = typed.substr(0, MaxLetters);
  const int oneLetterCodes = static_cast<int>(std::count_if(
      candidates.begin(), candidates.end(), [](const Candidate& c) { return c.code.size() == 1; }));
  int best = -1, bestDistance = 0;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const std::string_view code = std::string_view(candidates[i].code).substr(0, MaxLetters);
    if (code.empty()) continue;
    const int distance = Distances(typed, code, Swaps::Count).d[typed.size()][code.size()];
    // Nothing alike: every letter would have to change.
    if (!Alike(typed, code, distance, oneLetterCodes)) continue;
    // Strictly smaller, so an earlier candidate keeps its place on a tie.
    if (best < 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

std::vector<char> MissedLetters(std::string_view typed, std::string_view code) {
  typed = typed.substr(0, MaxLetters);
  code = code.substr(0, MaxLetters);
  // The walk below knows only change, leave-out and extra-letter steps, so a table with swap steps
  // could not be traced back. "ba" typed for "ab" therefore reports both letters as missed.
  const DistanceTable t = Distances(typed, code, Swaps::AsTwo);
  std::vector<char> missed;
  size_t i = typed.size(), j = code.size();
  // Walk back along one cheapest alignment; a code letter matched by a
  // different letter, or by none, was missed.
  while (j > 0) {
    if (i > 0 && t.d[i][j] == t.d[i - 1][j - 1] + (typed[i - 1] == code[j - 1] ? 0 : 1)) {
      if (typed[i - 1] != code[j - 1]) missed.push_back(code[j - 1]);
      --i;
      --j;
    } else if (t.d[i][j] == t.d[i][j - 1] + 1) {
      missed.push_back(code[j - 1]);
      --j;
    } else {
      // Never reached with i at 0: along row 0 each entry is one more than its left neighbour, so
      // the branch above takes it.
      --i;  // an extra letter typed
    }
  }
  std::reverse(missed.begin(), missed.end());
  return missed;
}

void AddRecordEvent(PracticeStats& stats, const RecordEvent& e) {
  if (e.kind == EventKind::Begin) {
    GameNumbers game;
    game.game = stats.gameCount++;
    game.when = e.when;
    game.level = e.level;
    game.speed = e.speed;
    game.timedRun = e.timedRun;
    stats.games.push_back(game);
    // A slip on a glyph in the last game must not spoil its first clear in this one.
    stats.missedSinceReveal.clear();
    return;
  }
  if (stats.games.empty()) return;  // events outside a game say nothing
  GameNumbers& game = stats.games.back();
  switch (e.kind) {
    case EventKind::Settings: {
      // A change of range or mode alone does not start a new part.
      if (e.level == game.level && e.speed == game.speed) break;
      GameNumbers part = game;  // the same game, from here on
      // The copy above was taken first, so the new part's playMs is still 0. With a change at
      // 20000 ms and the end at 50000, the parts get 20000 and 30000.
      game.playMs = std::max<int64_t>(0, e.timeMs - game.startMs);
      part.level = e.level;
      part.speed = e.speed;
      part.startMs = std::max(game.startMs, e.timeMs);
      part.clears = part.wrongs = part.landed = 0;
      part.clearTimesMs.clear();
      // The push may move the vector's elements, so `game` must not be used after it.
      stats.games.push_back(part);
      break;
    }
    case EventKind::Reveal: {
      GlyphRecord& record = RecordOf(stats, e.glyph, e.code);
      ++record.met;
      for (char letter : e.code) {
        if (letter >= 'a' && letter <= 'z') ++stats.keyMet[static_cast<size_t>(letter - 'a')];
      }
      // A fresh showing starts without a slip; only what happens from here on can make its clear
      // unclean.
      stats.missedSinceReveal[e.glyph.Key()] = false;
      break;
    }
    case EventKind::Clear: {
      GlyphRecord& record = RecordOf(stats, e.glyph, e.code);
      ++record.cleared;
      record.clearMsTotal += e.clearMs;
      record.clearTimesMs.push_back(e.clearMs);
      game.clearTimesMs.push_back(e.clearMs);
      ++game.clears;
      const bool fast = FastClear(e.clearMs, e.code.size());
      const auto missed = stats.missedSinceReveal.find(e.glyph.Key());
      // Clean needs exactly as many keys as the code has letters, so a corrected typing mistake
      // shows up as extra keys.
      const bool clean = !e.hadLanded && e.keys == static_cast<int>(e.code.size()) &&
                         (missed == stats.missedSinceReveal.end() || !missed->second);
      if (e.hadLanded) {
        record.cleanStreak = 0;  // the landing was the miss
      } else if (!fast) {
        ++record.slow;
        Missed(record, stats);
      } else if (clean) {
        ++record.cleanStreak;
      } else {
        record.cleanStreak = 0;  // corrected, or already counted as a miss
      }
      break;
    }
    case EventKind::Land: {
      GlyphRecord& record = RecordOf(stats, e.glyph, e.code);
      ++record.landed;
      ++game.landed;
      Missed(record, stats);
      break;
    }
    case EventKind::Wrong: {
      // The game's accuracy counts each wrong code, even one that resembles no candidate and is
      // charged to no glyph.
      ++game.wrongs;
      const int meant = MeantCandidate(e.code, e.candidates);
      if (meant < 0) break;
      const Candidate& candidate = e.candidates[static_cast<size_t>(meant)];
      GlyphRecord& record = RecordOf(stats, candidate.glyph, candidate.code);
      ++record.wrongs;
      ++record.typedInstead[e.code];
      Missed(record, stats);
      stats.missedSinceReveal[candidate.glyph.Key()] = true;
      for (char letter : MissedLetters(e.code, candidate.code)) {
        if (letter >= 'a' && letter <= 'z') ++stats.keyMisses[static_cast<size_t>(letter - 'a')];
      }
      break;
    }
    case EventKind::Hint: {
      // Asking for the code is not a miss that costs, but not mastery either.
      GlyphRecord& record = RecordOf(stats, e.glyph, e.code);
      // Besides ending the streak, the flag set next keeps the coming clear from starting a new
      // one; lastMissGame stays as it was.
      record.cleanStreak = 0;
      stats.missedSinceReveal[e.glyph.Key()] = true;
      break;
    }
    case EventKind::End:
      game.how = e.how;
      game.playMs = std::max<int64_t>(0, e.timeMs - game.startMs);
      game.score = e.score;
      // The end time covers the whole game, whereas game.playMs above holds only its last part.
      stats.playMs += e.timeMs;
      break;
    default:
      break;
  }
}

PracticeStats StatsOf(const RecordContents& contents) {
  PracticeStats stats;
  stats.skippedLines = contents.skippedLines;
  stats.mixedGames = contents.mixedGames;
  stats.mixedLines = contents.mixedLines;
  stats.games.reserve(contents.games.size());
  for (const RecordedGame& game : contents.games) {
    AddRecordEvent(stats, game.begin);
    for (const RecordEvent& e : game.events) AddRecordEvent(stats, e);
    AddRecordEvent(stats, game.end);
  }
  return stats;
}

// The pointers lead into stats.glyphs, so they hold only while `stats` lives and those entries are
// not erased.
std::vector<const GlyphRecord*> CostliestGlyphs(const PracticeStats& stats, size_t count) {
  std::vector<const GlyphRecord*> list;
  for (const auto& [key, record] : stats.glyphs) {
    if (record.Cost() > 0) list.push_back(&record);
  }
  std::sort(list.begin(), list.end(), [](const GlyphRecord* a, const GlyphRecord* b) {
    if (a->Cost() != b->Cost()) return a->Cost() > b->Cost();
    if (a->landed != b->landed) return a->landed > b->landed;
    // The map has no fixed order, so the key settles the remaining ties and the list comes out the
    // same each time.
    return a->glyph.Key() < b->glyph.Key();
  });
  if (list.size() > count) list.resize(count);
  return list;
}

int MasteredCount(const PracticeStats& stats) {
  int mastered = 0;
  for (const auto& [key, record] : stats.glyphs) mastered += record.Mastered() ? 1 : 0;
  return mastered;
}
