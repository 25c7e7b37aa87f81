// Collects the record's lines while a game runs. Times are play time: the
// time-of-day clock, counted only between the main loop's wait steps and
// never across a calm moment (a pause or dialog opened in that step).
#include "record/practice_record.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "platform/dos.h"
#include "record/practice_drill.h"
#include "record/record_file.h"
#include "rules/column_rules.h"
#include "rules/match_rules.h"

namespace {

constexpr int64_t DayMs = 24LL * 60 * 60 * 1000;
constexpr int BackspaceKey = 8;
// A wait step, a tick with its sound or a clear with its explosion is over
// well within this; the one-minute STOP message (2.5 s) is not play either.
constexpr int64_t LongestStepMs = 1000;
// Keyboard play reaches no pause or dialog: what it collects goes to the
// file this long after the last write, at a wait step (never inside a tick),
// so a crash or a logout loses at most these last seconds.
constexpr int64_t FlushAfterPlayMs = 5000;

struct BlockInfo {
  GlyphId glyph;
  int64_t revealMs = 0;
  bool revealNoted = false;
};

struct RecordRun {
  bool gameOpen = false;
  std::string pending;  // whole lines not yet written
  BlockInfo blocks[ColumnCount + 1][MaxBlocksPerColumn + 1];
  int keysSinceSubmit = 0;
  int64_t clears = 0;
  struct Reveal {
    RecordEvent event;
    int column, slot;
  };
  std::vector<Reveal> unshownReveals;  // moved into sight, not yet drawn for sure
  RecordEvent settings;                // the LEVEL and SPEED last noted
  // The play clock.
  int64_t playMs = 0;
  int64_t lastClockMs = -1;
  bool calm = false;
  int64_t lastFlushPlayMs = 0;
};

RecordRun run;

int64_t ClockMs() {
  const TimeOfDay t = GetTime();
  return ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.hundredths * 10;
}

// Play time now; a step also ends a calm stretch.
int64_t AdvanceClock(bool step) {
  const int64_t now = ClockMs();
  if (run.lastClockMs >= 0 && !run.calm) {
    int64_t delta = now - run.lastClockMs;
    if (delta < 0) delta += DayMs;  // past midnight (or the clock was set back)
    // Between two wait steps play takes milliseconds; much longer is a stall
    // (a suspended machine, a clock set forward), not play.
    run.playMs += std::min(delta, LongestStepMs);
  }
  run.lastClockMs = now;
  if (step) run.calm = false;
  return run.playMs;
}

std::string LocalDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

void Note(const RecordEvent& event) {
  run.pending += FormatEvent(event);
  NoteForDrill(event);
}

bool ValidColumn(int c) { return c >= 1 && c <= ColumnCount; }

// An event about block `slot` of column c.
RecordEvent BlockEvent(EventKind kind, int c, int slot) {
  RecordEvent e;
  e.kind = kind;
  e.timeMs = AdvanceClock(false);
  if (slot >= 1 && slot <= MaxBlocksPerColumn) {
    e.glyph = run.blocks[c][slot].glyph;
    e.code = std::string(game.columns[c].blockCodes[slot].View());
  }
  return e;
}

void NoteSettings(RecordEvent& e) {
  e.level = game.level;
  e.speed = game.speed;
  e.glyphRange = game.glyphRange;
  e.gameMode = game.gameMode;
  e.definedSpeed = game.definedSpeedOn ? game.definedSpeed : -1;
  run.settings = e;
}

// The reveals of the last tick: the blocks are on the screen now.
void NoteShownReveals() {
  for (const auto& reveal : run.unshownReveals) {
    Note(reveal.event);
    run.blocks[reveal.column][reveal.slot].revealNoted = true;
  }
  run.unshownReveals.clear();
}

void BeginGame(bool timedRun) {
  run.gameOpen = true;
  run.clears = 0;
  run.playMs = 0;
  run.lastFlushPlayMs = 0;
  RecordEvent e;
  e.kind = EventKind::Begin;
  e.when = LocalDateTime();
  e.timedRun = timedRun;
  NoteSettings(e);
  Note(e);
}

void Flush() {
  run.lastFlushPlayMs = run.playMs;
  if (run.pending.empty()) return;
  if (OpenRecordFile() == RecordFileState::On) AppendRecordLines(run.pending);
  run.pending.clear();
}

}  // namespace

void RecordGameBegun() {
  if (run.gameOpen) RecordGameEnded(GameEnd::NewGame);
  StartDrillIfAsked();
  run.keysSinceSubmit = 0;
  run.unshownReveals.clear();
  run.lastClockMs = ClockMs();
  run.calm = true;  // play starts with the first wait step
  BeginGame(false);
  Flush();
}

void RecordSettingsChanged() {
  if (!run.gameOpen) return;
  if (game.level == run.settings.level && game.speed == run.settings.speed) return;
  RecordEvent e;
  e.kind = EventKind::Settings;
  e.timeMs = AdvanceClock(false);
  NoteSettings(e);
  Note(e);
}

void RecordTimedRunStarted() {
  if (!run.gameOpen) return;
  NoteShownReveals();
  RecordEvent end;
  end.kind = EventKind::End;
  end.how = GameEnd::TimedRun;
  end.timeMs = AdvanceClock(false);
  end.score = game.score;
  end.clears = run.clears;
  Note(end);
  // The blocks on the field go on into the timed run: their times count
  // from its start.
  for (auto& column : run.blocks) {
    for (BlockInfo& block : column) block.revealMs -= run.playMs;
  }
  BeginGame(true);
  Flush();
}

void RecordBlockMade(int column, int slot, GlyphChoice choice) {
  if (!ValidColumn(column) || slot < 1 || slot > MaxBlocksPerColumn) return;
  // Only BEGINNER draws a coloured picture; elsewhere the number is a font glyph.
  run.blocks[column][slot] = {{choice.glyph, game.level == 1 && choice.colouredPicture}, 0, false};
}

void RecordRevealed(int column) {
  if (!run.gameOpen || !ValidColumn(column)) return;
  const int slot = game.columns[column].blockCount;
  const RecordEvent e = BlockEvent(EventKind::Reveal, column, slot);
  if (slot < 1 || slot > MaxBlocksPerColumn) return;
  run.blocks[column][slot].revealMs = e.timeMs;
  run.unshownReveals.push_back({e, column, slot});
}

void RecordLanded(int column) {
  if (!run.gameOpen || !ValidColumn(column)) return;
  NoteShownReveals();  // a landing block is drawn where it lands
  Note(BlockEvent(EventKind::Land, column, game.columns[column].blockCount));
}

void RecordKeyTyped(int key) {
  if ((key >= 'a' && key <= 'z') || key == BackspaceKey) ++run.keysSinceSubmit;
}

void RecordCleared(int column) {
  if (!ValidColumn(column)) return;
  const int slot = CandidateSlot(game.columns[column]);
  if (run.gameOpen && slot >= 1) {
    RecordEvent e = BlockEvent(EventKind::Clear, column, slot);
    e.clearMs = e.timeMs - run.blocks[column][slot].revealMs;
    e.keys = run.keysSinceSubmit;
    e.hadLanded = slot != game.columns[column].blockCount;
    ++run.clears;
    Note(e);
  }
  run.keysSinceSubmit = 0;
}

void RecordWrongCode(std::string_view typed) {
  if (run.gameOpen) {
    RecordEvent e;
    e.kind = EventKind::Wrong;
    e.timeMs = AdvanceClock(false);
    e.code = std::string(typed);
    for (int c = 1; c <= ColumnCount; ++c) {
      const int slot = CandidateSlot(game.columns[c]);
      if (slot < 1) continue;
      const std::string_view code = game.columns[c].blockCodes[slot].View();
      if (!code.empty()) e.candidates.push_back({run.blocks[c][slot].glyph, std::string(code)});
    }
    Note(e);
  }
  run.keysSinceSubmit = 0;
}

void RecordHint(int column, int block) {
  if (!run.gameOpen || !ValidColumn(column) || block < 1 || block > MaxBlocksPerColumn) return;
  Note(BlockEvent(EventKind::Hint, column, block));
}

void RecordGameEnded(GameEnd how) {
  if (run.gameOpen) {
    // The tick that ended the game moved these into sight, but they were
    // never drawn.
    run.unshownReveals.clear();
    // The blocks still falling were met but neither cleared nor landed.
    for (int c = 1; c <= ColumnCount; ++c) {
      const Column& column = game.columns[c];
      if (column.unrevealed || column.waitTicks != 0 || column.blockCount < 1 ||
          column.landingY == FullLandingY || column.blockCount > MaxBlocksPerColumn ||
          !run.blocks[c][column.blockCount].revealNoted) {
        continue;
      }
      Note(BlockEvent(EventKind::Falling, c, column.blockCount));
    }
    RecordEvent e;
    e.kind = EventKind::End;
    e.how = how;
    e.timeMs = AdvanceClock(false);
    e.score = game.score;
    e.clears = run.clears;
    Note(e);
    run.gameOpen = false;
  }
  Flush();
}

void RecordCalm() {
  if (run.gameOpen) {
    AdvanceClock(false);
    run.calm = true;
  }
  Flush();
}

void RecordPlayStep() {
  if (!run.gameOpen) return;
  AdvanceClock(true);
  NoteShownReveals();
  if (run.playMs - run.lastFlushPlayMs >= FlushAfterPlayMs) Flush();
}

void ResetPracticeRecord() {
  run = RecordRun{};
  ResetRecordFile();
  ResetDrill();
}
