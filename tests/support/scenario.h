// A working directory for one whole-program scenario on the headless back
// end: a fresh temporary folder holding the generated data files.
#pragma once

#include <string>
#include <vector>

struct ScenarioDir {
  // Makes the folder, links every generated data file into it (unless
  // withData is false) and makes it the working directory.
  explicit ScenarioDir(bool withData = true);
  ~ScenarioDir();  // back to the old working directory; folder removed
  ScenarioDir(const ScenarioDir&) = delete;
  ScenarioDir& operator=(const ScenarioDir&) = delete;

  std::string path;
  std::string oldWorkingDir;
};

// Where the build wrote the data files.
std::string GeneratedDataDir();
// Names of the files in GeneratedDataDir().
std::vector<std::string> GeneratedDataFiles();
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
