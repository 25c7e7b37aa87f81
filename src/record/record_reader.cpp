// The reader: one pass over the lines. A line that does not parse, an event
// before any begin, and a last line without its newline (torn by a power
// cut) are counted and passed over; what came before them stands.
#include "record/record_reader.h"

namespace {

// A game without an end line ended where its last event was.
void CloseGame(RecordedGame& game) {
  if (game.ended) return;
  game.end.kind = EventKind::End;
  game.end.how = GameEnd::Unknown;
  game.end.timeMs = game.events.empty() ? 0 : game.events.back().timeMs;
  for (const RecordEvent& e : game.events) {
    if (e.kind == EventKind::Clear) ++game.end.clears;
  }
}

}  // namespace

RecordContents ReadRecordText(std::string_view bytes) {
  RecordContents contents;
  if (bytes.empty()) return contents;
  const size_t firstEnd = bytes.find('\n');
  const auto version =
      firstEnd == std::string_view::npos ? std::nullopt : HeaderVersion(bytes.substr(0, firstEnd));
  if (!version) {
    contents.header = RecordHeader::Foreign;
    return contents;
  }
  if (*version > RecordFormatVersion) {
    contents.header = RecordHeader::Newer;
    return contents;
  }
  contents.header = RecordHeader::Ours;
  bytes.remove_prefix(firstEnd + 1);
  RecordedGame* open = nullptr;  // the game whose end has not been read
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {
      ++contents.skippedLines;  // torn
      break;
    }
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    std::optional<RecordEvent> event = ParseEventLine(line);
    if (!event) {
      ++contents.skippedLines;
      continue;
    }
    if (event->kind == EventKind::Begin) {
      if (open) CloseGame(*open);
      contents.games.push_back({});
      open = &contents.games.back();
      open->begin = std::move(*event);
    } else if (!open) {
      ++contents.skippedLines;
    } else if (event->kind == EventKind::End) {
      open->end = std::move(*event);
      open->ended = true;
      open = nullptr;
    } else {
      open->events.push_back(std::move(*event));
    }
  }
  if (open) CloseGame(*open);
  return contents;
}
