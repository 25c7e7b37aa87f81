// The drill of the player's weak glyphs, asked for by "practice=review;" in
// "glyfall2.cfg". Without that line nothing here draws a random number, so
// the game chooses its glyphs exactly as it always did.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/game_state.h"
#include "record/practice_stats.h"

// Reads the setup file's practice line and, when the drill is asked for,
// the record so far (once a run).
void StartDrillIfAsked();
bool DrillOn();
// Keeps the drill's view of the player up to date during the run.
void NoteForDrill(const RecordEvent& event);
// About half of the glyphs while the drill is on and the player has weak
// glyphs in the level's range; empty means: choose as usual.
std::optional<GlyphChoice> DrillGlyph();
void ResetDrill();

// The drill's rule over given statistics, for the current level and range:
// the weak glyphs that may come (not mastered, missed at least once), with
// their weights (higher: missed worse or more recently).
struct WeightedGlyph {
  GlyphId glyph;
  int weight;
};
std::vector<WeightedGlyph> DrillCandidates(const PracticeStats& stats, int level, int glyphRange);
// true when "practice=review;" is in force in these setup-file bytes.
bool DrillAskedIn(std::string_view setupBytes);
