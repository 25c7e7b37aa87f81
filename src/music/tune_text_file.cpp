/*
 * Opens tune files through C stdio and reads them line by line, character by character.
 */
#include "music/tune_text_file.h"

#include "music/tune_parser.h"

TuneFile OpenTuneFile(std::string_view name, const char* mode) {
  return TuneFile(std::fopen(std::string(name).c_str(), mode));
}

bool ReadTuneLine(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::fgetc(file);
  // Only EOF before the first character gives false; an empty line and a last line without LF both
  // give true.
  if (c == EOF) return false;
  bool cut = false;
  while (c != EOF && c != '\n') {
    if (line.size() < TuneLineLimit + 1) {
      line.push_back(static_cast<char>(c));  // one spare for a CR before LF
    } else {
      cut = true;
    }
    c = std::fgetc(file);
  }
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > TuneLineLimit) line.resize(TuneLineLimit);
  return true;
}
