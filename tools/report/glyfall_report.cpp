// glyfall_report FOLDER: reads the practice record "glyfall.rec" in the
// game's working folder and writes "glyfall-report.html" beside it, a page
// any browser opens without a network. Prints the page's path.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "assets/glyph_files.h"
#include "record/record_file.h"
#include "record/record_reader.h"
#include "report_page.h"

namespace {

// Larger than any back end's room for the record, with slack.
constexpr size_t RecordReadLimitBytes = 64u << 20;

bool WritePage(const std::string& page) {
  const std::string draft = std::string(ReportFileName) + ".new";
  {
    std::ofstream out(draft, std::ios::binary | std::ios::trunc);
    out << page;
    if (!out.flush()) {
      std::remove(draft.c_str());
      return false;
    }
  }
  return std::rename(draft.c_str(), ReportFileName) == 0;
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
  const auto record = ReadFileBytes(std::string(RecordFileName), RecordReadLimitBytes);
  const ReportData data = BuildReport(ReadRecordText(record.value_or("")));
  OpenGlyphFiles();  // the pictures, where the data files are there
  const std::string page = ReportPage(data);
  CloseGlyphFiles();
  if (!WritePage(page)) {
    std::fprintf(stderr, "glyfall_report: cannot write %s in %s\n", ReportFileName, argv[1]);
    return 1;
  }
  std::printf("%s\n", (std::filesystem::current_path() / ReportFileName).string().c_str());
  return 0;
}
