// Helpers shared by the data-file tests: reading the generated files and
// the sources they were made from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/scenario.h"

// Bytes of a generated data file ("" when it is missing).
inline std::string GeneratedFile(const std::string& name) {
  return ReadWholeFile(GeneratedDataDir() + "/" + name);
}

// An image buffer's own header: word width - 1, word height - 1.
inline int ImageWidthOf(const std::string& image) {
  return image.size() < 4
             ? 0
             : (static_cast<uint8_t>(image[0]) | static_cast<uint8_t>(image[1]) << 8) + 1;
}
inline int ImageHeightOf(const std::string& image) {
  return image.size() < 4
             ? 0
             : (static_cast<uint8_t>(image[2]) | static_cast<uint8_t>(image[3]) << 8) + 1;
}

// Runs the data generator on the project's sources into outputDir, with the
// extra arguments after it; its exit status, or -1 when it did not exit.
int RunGenerator(const std::string& outputDir, const std::vector<std::string>& options = {});

// The tab-separated rows of a source table in data/, heading left out.
std::vector<std::vector<std::string>> SourceTable(const std::string& name);
