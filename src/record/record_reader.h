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
};

enum class RecordHeader { Missing, Ours, Newer, Foreign };

struct RecordContents {
  RecordHeader header = RecordHeader::Missing;  // Missing for empty bytes
  std::vector<RecordedGame> games;
  int skippedLines = 0;  // damaged, unknown, torn or outside a game
};

// An empty text is an empty record. A record of a newer version, or bytes
// that do not start with a record header, give no games at all.
RecordContents ReadRecordText(std::string_view bytes);
