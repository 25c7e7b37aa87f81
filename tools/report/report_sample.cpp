// The made-up record: games of a few minutes, several a day.
#include "report_sample.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Makes up a record game by game until the next whole game would pass the wanted size. Every
// choice is drawn from one seeded generator in a fixed order, so the same seed repeats the same
// record, and adding or moving a draw changes everything after it. Skill, level and a fixed set of
// hard glyphs steer the typing times, slips and landings.
constexpr int GamesPerDay = 6;
constexpr int HardGlyphs = 12;  // the few that keep costing
// Indexed by level, with entry 0 as filler. Draws are taken modulo the range, so level 2 gives 0
// to 1999.
constexpr int16_t LevelRanges[4] = {0, 1690, 2000, 5400};

std::string When(int day, int game) {
  // From 2026-01-01, one day after another through the months.
  static constexpr int MonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The modulo keeps month inside the table; day 365 is written as January 1 again. Day 59 loses
  // 31 and 28 and becomes March 1.
  int month = 0, d = day % 365;
  while (d >= MonthDays[month]) d -= MonthDays[month++];
  char text[32];
  // Three games an hour from 17:00: game 4 of a day starts at 18:20.
  std::snprintf(text, sizeof text, "2026-%02d-%02dT%02d:%02d:00", month + 1, d + 1, 17 + game / 3,
                (game % 3) * 20);
  return text;
}

std::string Slip(std::string code, std::mt19937& random) {
  if (code.empty()) return "q";
  const size_t at = random() % code.size();
  // A shift of 1 to 25 within 26 letters cannot give the same lowercase letter back: x shifted by
  // 5 becomes c.
  code[at] = static_cast<char>('a' + (code[at] - 'a' + 1 + random() % 25) % 26);
  return code;
}

}  // namespace

std::string SampleRecord(size_t bytes, uint32_t seed,
                         const std::function<std::string(GlyphId)>& codeOf) {
  std::mt19937 random(seed);
  std::string record = RecordHeaderLine();
  std::vector<GlyphId> hard;
  for (int i = 0; i < HardGlyphs; ++i) {
    hard.push_back({static_cast<int16_t>(random() % LevelRanges[2]), false});
  }
  hard.push_back({31, true});
  hard.push_back({77, true});
  for (int game = 0; record.size() < bytes; ++game) {
    const int day = game / GamesPerDay;
    // Skill grows from 0 towards 1 over about two months.
    const double skill = std::min(1.0, day / 60.0);
    // The test for 7 comes first, so game 35 is level 1, game 10 is level 3 and game 11 is level
    // 2.
    const int level = game % 7 == 0 ? 1 : (game % 5 == 0 ? 3 : 2);
    RecordEvent begin;
    begin.kind = EventKind::Begin;
    begin.when = When(day, game % GamesPerDay);
    begin.level = level;
    begin.glyphRange = LevelRanges[level];
    std::string lines = FormatEvent(begin);
    int64_t t = 0, clears = 0;
    const int blocks = 20 + static_cast<int>(random() % 60);
    for (int b = 0; b < blocks; ++b) {
      GlyphId glyph;
      const GlyphId maybeHard = hard[random() % hard.size()];
      // A hard glyph is used only if its kind suits the level: pictures at level 1, the others
      // above it.
      if (random() % 6 == 0 && maybeHard.picture == (level == 1)) {
        glyph = maybeHard;
      } else if (level == 1) {
        glyph = {static_cast<int16_t>(25 + random() % 81), true};
      } else {
        glyph = {static_cast<int16_t>(random() % LevelRanges[level]), false};
      }
      // Looks at the glyph itself, since an ordinary draw can also hit a hard one.
      const bool isHard = std::find(hard.begin(), hard.end(), glyph) != hard.end();
      RecordEvent e;
      e.glyph = glyph;
      e.code = CleanCode(codeOf(glyph));
      e.kind = EventKind::Reveal;
      e.timeMs = t;
      lines += FormatEvent(e);
      // A two-letter code takes 4100 ms at skill 0 and 1700 ms at skill 1, before the random part
      // and the extra for hard glyphs.
      const int64_t typingMs =
          static_cast<int64_t>((3200 - 2000 * skill) + e.code.size() * (450 - 200 * skill)) +
          static_cast<int64_t>(random() % 900) + (isHard ? 2500 : 0);
      t += typingMs;
      // Falls with skill from 0.6 to 0.1 for hard glyphs and from 0.24 to 0.04 for others.
      const double slipChance = (isHard ? 0.5 : 0.2) * (1.2 - skill);
      if (random() % 1000 < slipChance * 1000) {
        RecordEvent wrong;
        wrong.kind = EventKind::Wrong;
        // Typing takes at least 1200 ms, so the slip falls between the reveal and the outcome.
        wrong.timeMs = t - 400;
        wrong.code = Slip(e.code, random);
        wrong.candidates.push_back({glyph, e.code});
        wrong.candidates.push_back({{static_cast<int16_t>(random() % 2000), false}, "xy"});
        lines += FormatEvent(wrong);
      }
      e.timeMs = t;
      if (random() % 1000 < (isHard ? 400 : 120) * (1.3 - skill)) {
        e.kind = EventKind::Land;
        lines += FormatEvent(e);
      } else {
        e.kind = EventKind::Clear;
        e.clearMs = typingMs;
        e.keys = static_cast<int>(e.code.size()) + (random() % 8 == 0 ? 2 : 0);
        lines += FormatEvent(e);
        ++clears;
      }
      if (random() % 40 == 0) {
        e.kind = EventKind::Hint;
        lines += FormatEvent(e);
      }
    }
    RecordEvent end;
    end.kind = EventKind::End;
    end.how = random() % 4 == 0 ? GameEnd::Exit : GameEnd::GameOver;
    end.timeMs = t + 2000;
    end.score = clears * 10;
    end.clears = clears;
    lines += FormatEvent(end);
    // Drops the game that would not fit, so the record never ends in the middle of one.
    if (record.size() + lines.size() > bytes) break;
    record += lines;
  }
  return record;
}
