// The progress report in a browser: the page the report tool writes, built
// by the same code from the record the game keeps in the page's storage
// (report-page.js puts it into the working folder first).
#include <string>

#include "assets/glyph_files.h"
#include "record/record_file.h"
#include "record/record_reader.h"
#include "report_data.h"
#include "report_page.h"

namespace {

// A browser keeps far less for a site than this.
constexpr size_t RecordReadLimitBytes = 64u << 20;

}  // namespace

// The whole page as text; valid until the next call.
extern "C" const char* glyfall_report_html() {
  static std::string page;
  const auto record = ReadFileBytes(std::string(RecordFileName), RecordReadLimitBytes);
  const ReportData data = BuildReport(ReadRecordText(record.value_or("")));
  OpenGlyphFiles();  // the pictures, from the data files packed with the page
  page = ReportPage(data);
  CloseGlyphFiles();
  return page.c_str();
}
