/*
 * Reads character by character, so an overlong line is consumed to its end and the next call
 * starts on a fresh line.
 */
#include "music/tune_text_file.h"

#include "music/tune_parser.h"
#include "platform/files/regular_files.h"

TuneFile OpenTuneFile(std::string_view name) {
  return TuneFile(OpenRegularStream(std::string(name)));
}

bool ReadTuneLine(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::fgetc(file);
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
  // With 255 characters and a CR, the spare place holds the CR and nothing is lost.
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > TuneLineLimit) line.resize(TuneLineLimit);
  return true;
}
