// What the record tests share: the record file read back as events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/play_scenario_support.h"
#include "record/record_format.h"
#include "record/record_reader.h"

// Every line of the record after the header, parsed; a line that does not
// parse fails the test.
inline std::vector<RecordEvent> RecordEvents(const std::string& path = "glyfall.rec") {
  const std::string bytes = ReadWholeFile(path);
  std::vector<RecordEvent> events;
  size_t at = bytes.find('\n');
  EXPECT_EQ(bytes.substr(0, at + 1), RecordHeaderLine());
  if (at == std::string::npos) return events;
  ++at;
  while (at < bytes.size()) {
    const size_t end = bytes.find('\n', at);
    EXPECT_NE(end, std::string::npos) << "a torn last line";
    if (end == std::string::npos) break;
    const std::string line = bytes.substr(at, end - at);
    const auto event = ParseEventLine(line);
    EXPECT_TRUE(event.has_value()) << "not an event line: " << line;
    if (event) events.push_back(*event);
    at = end + 1;
  }
  return events;
}

inline std::vector<EventKind> KindsOf(const std::vector<RecordEvent>& events, bool withReveals) {
  std::vector<EventKind> kinds;
  for (const RecordEvent& e : events) {
    if (withReveals || e.kind != EventKind::Reveal) kinds.push_back(e.kind);
  }
  return kinds;
}

// A column whose falling block has a code nothing left of it shares, or 0.
inline int HittableColumn() {
  for (int c = 1; c <= ColumnCount; ++c) {
    const std::string code(CandidateCode(game.columns[c]));
    if (Falling(c) && !code.empty() && ColumnHitBy(game, code) == c) return c;
  }
  return 0;
}
