// Reading a whole practice record: its games, each with its events, and how
// many lines had to be passed over. Never reads past the bytes it is given.
#pragma once

#include <string_view>
#include <vector>

#include "record/record_format.h"

struct RecordedGame {
  RecordEvent begin;
  std::vector<RecordEvent> events;  // everything between begin and end
  RecordEvent end;                  // how Unknown when the game has no end line
  bool ended = false;
  int lines = 0;  // the lines read into it, begin and end included
};

enum class RecordHeader { Missing, Ours, Newer, Foreign };

struct RecordContents {
  RecordHeader header = RecordHeader::Missing;  // Missing for empty bytes
  std::vector<RecordedGame> games;
  int skippedLines = 0;  // damaged, unknown, torn or outside a game
  // Games whose lines show another game's among them (two games once
  // wrote to one folder): left out whole, never merged.
  int mixedGames = 0, mixedLines = 0;
};

// An empty text is an empty record. A record of a newer version, or bytes
// that do not start with a record header, give no games at all. Within a
// game play time never goes back; a game whose lines do is a mix of two.
RecordContents ReadRecordText(std::string_view bytes);
