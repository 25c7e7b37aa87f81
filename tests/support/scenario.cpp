/*
 * Gives a test a private folder to run in and helpers to fill and inspect it. The constructor
 * remembers the working directory, makes the folder, copies the generated data in if asked and
 * only then moves there; the destructor undoes this in reverse. The working directory belongs to
 * the whole process, so two of these must be nested, not interleaved.
 */
#include "support/scenario.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

std::string GeneratedDataDir() {
  if (const char* dir = std::getenv("GLYFALL_DATA_DIR")) return dir;
  return GLYFALL_DATA_DIR;
}

namespace {

// What the game itself writes there when ./play runs it in that folder: the
// settings and the tunes are the player's, not generated data.
bool WrittenByTheGame(const fs::path& name) {
  const std::string text = name.string();
  return name.extension() == ".mus" || text == "glyfall.cfg" || text == "glyfall2.cfg" ||
         text == "glyfall.cfg.new";
}

}  // namespace

std::vector<std::string> GeneratedDataFiles() {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code, a data folder that cannot be opened yields an empty list instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(GeneratedDataDir(), error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name[0] != '.' && !WrittenByTheGame(name)) {
      names.push_back(name);
    }
  }
  return names;
}

ScenarioDir::ScenarioDir(bool withData) {
  oldWorkingDir = fs::current_path().string();
  std::string pattern = (fs::temp_directory_path() / "glyfall-XXXXXX").string();
  // mkdtemp replaces the X's inside pattern itself, so the real name is known only afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path = pattern;
  if (withData) {
    for (const auto& name : GeneratedDataFiles()) {
      fs::copy_file(fs::path(GeneratedDataDir()) / name, fs::path(path) / name);
    }
  }
  fs::current_path(path);
}

ScenarioDir::~ScenarioDir() {
  std::error_code error;
  // The folder is left before it is removed, and the error codes keep the destructor from
  // throwing.
  fs::current_path(oldWorkingDir, error);
  fs::remove_all(path, error);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}
