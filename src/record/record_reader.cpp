// The reader: one pass over the lines. A line that does not parse, an event
// before any begin, and a last line without its newline (torn by a power
// cut) are counted and passed over; what came before them stands.
#include "record/record_reader.h"

namespace {

struct OpenGame {
  RecordedGame* game = nullptr;
  int64_t lastMs = 0;
  bool mixed = false;
};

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
  const auto version = RecordVersionOf(bytes);
  if (!version) {
    contents.header = RecordHeader::Foreign;
    return contents;
  }
  if (*version > RecordFormatVersion) {
    contents.header = RecordHeader::Newer;
    return contents;
  }
  contents.header = RecordHeader::Ours;
  bytes.remove_prefix(bytes.find('\n') + 1);
  OpenGame open;  // the game whose end has not been read
  // A mixed game is taken back out of the list; it is always the last one.
  auto finish = [&contents, &open]() {
    if (!open.game) return;
    if (open.mixed) {
      ++contents.mixedGames;
      contents.mixedLines += open.game->lines;
      contents.games.pop_back();
    } else {
      CloseGame(*open.game);
    }
    open = OpenGame{};
  };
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
      finish();
      contents.games.push_back({});
      open.game = &contents.games.back();
      open.game->begin = std::move(*event);
      open.game->lines = 1;
      continue;
    }
    if (!open.game) {
      ++contents.skippedLines;
      continue;
    }
    ++open.game->lines;
    if (event->timeMs < open.lastMs) open.mixed = true;
    open.lastMs = event->timeMs;
    if (event->kind == EventKind::End) {
      open.game->end = std::move(*event);
      open.game->ended = true;
      finish();
    } else {
      open.game->events.push_back(std::move(*event));
    }
  }
  finish();
  return contents;
}
