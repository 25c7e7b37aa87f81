#include "data_files_test_support.h"

#include <sstream>

std::vector<std::vector<std::string>> SourceTable(const std::string& name) {
  std::istringstream text(ReadWholeFile(std::string(GLYFALL_DATA_SOURCES) + "/" + name));
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(text, line);  // the heading
  while (std::getline(text, line)) {
    if (line.empty()) continue;
    std::vector<std::string> cells;
    std::istringstream fields(line);
    std::string cell;
    while (std::getline(fields, cell, '\t')) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}
