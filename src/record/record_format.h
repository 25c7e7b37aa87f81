// The practice record's line format: a header line naming the format and
// its version, then one plain-text line per event, "kind key=value ...".
// Pure functions, so the format can be checked without a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr std::string_view RecordFileName = "glyfall.rec";
constexpr std::string_view RecordFormatName = "glyfall-record";
// Version 2 added the "set" line (LEVEL or SPEED changed during a game) and
// the timed run ("end how=timed", "begin ... timed=1"); version 1 records
// read as they always did.
constexpr int RecordFormatVersion = 2;
// The header line ends within this many bytes; the game and the report
// both look no further.
constexpr size_t RecordHeaderLimitBytes = 256;
// The date a begin line carries, "2026-01-31T18:05:09".
constexpr size_t RecordDateLength = 19;

// A glyph as a block carries it: a font glyph number, or one of BEGINNER's
// coloured pictures (written "p25" .. "p105").
struct GlyphId {
  int16_t number = 0;
  bool picture = false;
  bool operator==(const GlyphId&) const = default;
  // One integer per glyph, for tables: pictures above every font glyph.
  int Key() const { return picture ? 100000 + number : number; }
};

// One of the blocks a wrong code could have hit.
struct Candidate {
  GlyphId glyph;
  std::string code;
};

// TimedRun: both buttons on the clock started a timed run, which the
// record keeps as a game of its own.
enum class GameEnd { GameOver, NewGame, Exit, WindowClosed, TimedRun, Unknown };

// Settings: LEVEL or SPEED changed while the game went on.
enum class EventKind { Begin, Reveal, Clear, Land, Wrong, Hint, Falling, End, Settings };

struct RecordEvent {
  EventKind kind = EventKind::Reveal;
  int64_t timeMs = 0;  // play time since the game began (pauses left out)
  GlyphId glyph;       // Reveal, Clear, Land, Hint, Falling
  std::string code;    // the glyph's code (Reveal ... Falling); the typed code (Wrong)
  // Clear: ms from reveal to the clearing Space, keys typed (Backspace
  // included), whether the block had landed.
  int64_t clearMs = 0;
  int keys = 0;
  bool hadLanded = false;
  std::vector<Candidate> candidates;  // Wrong
  // Begin.
  std::string when;  // local date and time, "2026-01-31T18:05:09"; empty when unknown
  bool timedRun = false;
  // Begin and Settings.
  int level = 1, speed = 1, glyphRange = 0, gameMode = 1;
  int definedSpeed = -1;  // the tick length a defined speed fixes; -1 none
  // End.
  GameEnd how = GameEnd::Unknown;
  int64_t score = 0, clears = 0;
};

std::string RecordHeaderLine();  // with its "\n"
// The version a header line names; empty when it is no record header.
std::optional<int> HeaderVersion(std::string_view line);
// The version named by the header line a file starts with; empty when the
// first RecordHeaderLimitBytes hold no whole record header.
std::optional<int> RecordVersionOf(std::string_view fileStart);

// One event as a line, with its "\n".
std::string FormatEvent(const RecordEvent& event);
// A line (without its "\n") back to its event; empty when the line is not
// an event of this version's kinds or lacks a field the kind needs.
std::optional<RecordEvent> ParseEventLine(std::string_view line);

std::string GlyphText(GlyphId glyph);       // "123" or "p25"
std::string_view GameEndText(GameEnd how);  // "gameover", "new", "exit", "closed", "timed"
// Codes keep only 'a'..'z'; anything else in a damaged code file becomes '?'.
std::string CleanCode(std::string_view code);
