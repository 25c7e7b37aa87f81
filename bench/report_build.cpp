// The progress report over a record at its room (8 MB on the desktop,
// thousands of games): reading the record, working out the numbers and
// writing the page, each timed, in one run. The target is the whole report
// in under 1 s; the page's share shows where the time goes.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "record/record_reader.h"
#include "report_data.h"
#include "report_page.h"
#include "report_sample.h"

namespace {

constexpr int Rounds = 5;  // the best of a few, so a busy machine does not decide
constexpr double TargetMs = 1000;

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main() {
  const std::string record = SampleRecord(RecordRoomBytes(), 11, [](GlyphId glyph) {
    static const char* const Codes[] = {"abc", "de", "fghij", "k", "lmno"};
    return std::string(Codes[glyph.number % 5]);
  });
  double bestRead = 1e9, bestNumbers = 1e9, bestPage = 1e9, bestWhole = 1e9;
  size_t games = 0, pageBytes = 0;
  for (int round = 0; round < Rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    const RecordContents contents = ReadRecordText(record);
    const double read = MsSince(start);
    const auto numbersStart = std::chrono::steady_clock::now();
    const ReportData data = BuildReport(contents);
    const double numbers = MsSince(numbersStart);
    const auto pageStart = std::chrono::steady_clock::now();
    const std::string page = ReportPage(data);
    const double pageMs = MsSince(pageStart);
    const double whole = MsSince(start);
    games = contents.games.size();
    pageBytes = page.size();
    bestRead = std::min(bestRead, read);
    bestNumbers = std::min(bestNumbers, numbers);
    bestPage = std::min(bestPage, pageMs);
    bestWhole = std::min(bestWhole, whole);
  }
  std::printf("record: %zu bytes, %zu games; page: %zu bytes\n", record.size(), games, pageBytes);
  std::printf("read %.1f ms, numbers %.1f ms, page %.1f ms; whole report %.1f ms\n", bestRead,
              bestNumbers, bestPage, bestWhole);
  std::printf("whole report / 1 s target: %.2f (%s)\n", bestWhole / TargetMs,
              bestWhole < TargetMs ? "within" : "OVER");
  return bestWhole < TargetMs ? 0 : 1;
}
