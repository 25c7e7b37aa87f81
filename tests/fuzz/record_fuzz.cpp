// The practice record from arbitrary bytes: read as the report and the
// drill read it, every event written back reads the same again, the drill
// only ever offers glyphs of the level's range, the report's page is built
// from it (plain ASCII, its own two scripts and no more, its size bounded by
// the record's), and cutting the record to its room keeps the header and
// stays within the room.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "record/practice_drill.h"
#include "record/practice_stats.h"
#include "record/record_file.h"
#include "record/record_reader.h"
#include "report_data.h"
#include "report_page.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckRoundTrip(const RecordEvent& e) {
  const std::string line = FormatEvent(e);
  const auto again = ParseEventLine(std::string_view(line).substr(0, line.size() - 1));
  Check(again.has_value() && FormatEvent(*again) == line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratchDir();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const RecordContents contents = ReadRecordText(bytes);
  for (const RecordedGame& game : contents.games) {
    CheckRoundTrip(game.begin);
    for (const RecordEvent& e : game.events) CheckRoundTrip(e);
  }
  const PracticeStats stats = StatsOf(contents);
  constexpr int Ranges[4] = {0, 1690, 2000, 5400};
  for (int level = 1; level <= 3; ++level) {
    for (const WeightedGlyph& w : DrillCandidates(stats, level, Ranges[level])) {
      Check(w.weight > 0);
      Check(level == 1 ? w.glyph.picture : (!w.glyph.picture && w.glyph.number < Ranges[level]));
    }
  }
  const std::string page = ReportPage(BuildReport(contents));
  for (char ch : page) Check(ch == '\n' || (ch >= ' ' && ch <= '~'));
  size_t scripts = 0;
  for (size_t at = page.find("<script"); at != std::string::npos; at = page.find("<script", at + 1))
    ++scripts;
  Check(scripts == 2);
  // The empty page and a full one are a few hundred kilobytes; every line
  // of the record adds at most a row or a dot.
  constexpr size_t PageBaseBytes = 400000, PageBytesPerRecordByte = 40;
  Check(page.size() <= PageBaseBytes + PageBytesPerRecordByte * size);

  // The drill reads the same bytes from the file.
  WriteScratchFile("glyfall2.cfg", "practice=review;\r\n");
  WriteScratchFile("glyfall.rec", bytes);
  ResetDrill();
  StartDrillIfAsked();
  Check(DrillOn());
  ResetDrill();

  const size_t room = size / 2 + 40;
  const std::string cut = DropOldestGames(bytes, room);
  const size_t headerEnd = bytes.find('\n');
  if (headerEnd != std::string_view::npos && headerEnd + 1 <= room) {
    Check(cut.size() <= room && bytes.substr(0, headerEnd + 1) == cut.substr(0, headerEnd + 1));
  }
  return 0;
}
