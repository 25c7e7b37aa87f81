// glyfall_report FOLDER: reads the practice record "glyfall.rec" in the
// game's working folder and writes "glyfall-report.html" beside it, a page
// any browser opens without a network. Prints the page's path. Where the
// folder takes no page, the page goes to the temporary folder instead, and
// the tool says so.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/glyph_files.h"
#include "platform/files/regular_files.h"
#include "record/record_file.h"
#include "record/record_reader.h"
#include "report_page.h"

namespace {

namespace fs = std::filesystem;

// Larger than any back end's room for the record, with slack.
constexpr size_t RecordReadLimitBytes = 64u << 20;

// A draft of this run's own, so that two reports at once never share one.
std::string DraftSuffix() {
  std::string suffix = std::to_string(getpid());
  suffix.insert(0, 1, '.');
  suffix.append(".new");
  return suffix;
}

// The page in the temporary folder, in a new file of its own; its path, or
// empty.
std::string WritePageElsewhere(const std::string& page) {
  const char* tmp = std::getenv("TMPDIR");
  const fs::path folder = tmp != nullptr && tmp[0] == '/' ? fs::path(tmp) : fs::path("/tmp");
  std::string path = (folder / "glyfall-report-XXXXXX.html").string();
  const int fd = mkstemps(path.data(), 5);
  if (fd < 0) return {};
  close(fd);
  if (!ReplaceFileWhole(path, page, AtLink::ReplaceLink, DraftSuffix())) {
    unlink(path.c_str());
    return {};
  }
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: glyfall_report FOLDER\n");
    return 2;
  }
  if (chdir(argv[1]) != 0) {
    std::fprintf(stderr, "glyfall_report: cannot enter %s\n", argv[1]);
    return 1;
  }
  bool cut = false;
  const auto record = ReadNewestRecord(std::string(RecordFileName), RecordReadLimitBytes, cut);
  if (cut) {
    std::fprintf(stderr,
                 "glyfall_report: %s is larger than %zu MB; the report covers its newest games\n",
                 std::string(RecordFileName).c_str(), RecordReadLimitBytes >> 20);
  }
  const ReportData data = BuildReport(ReadRecordText(record.value_or("")));
  OpenGlyphFiles();  // the pictures, where the data files are there
  const std::string page = ReportPage(data);
  CloseGlyphFiles();
  std::string written = (fs::current_path() / ReportFileName).string();
  if (!ReplaceFileWhole(ReportFileName, page, AtLink::ReplaceLink, DraftSuffix())) {
    const std::string elsewhere = WritePageElsewhere(page);
    if (elsewhere.empty()) {
      std::fprintf(stderr, "glyfall_report: cannot write %s in %s, nor in the temporary folder\n",
                   ReportFileName, argv[1]);
      return 1;
    }
    std::fprintf(stderr, "glyfall_report: cannot write %s in %s; the page is at %s instead\n",
                 ReportFileName, argv[1], elsewhere.c_str());
    written = elsewhere;
  }
  std::printf("%s\n", written.c_str());
  return 0;
}
