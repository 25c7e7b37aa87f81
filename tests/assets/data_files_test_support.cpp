/*
 * Runs the data generator as a child process and waits for its exit status, and reads the
 * tab-separated source tables into rows of cells.
 */
#include "data_files_test_support.h"

#include <spawn.h>
#include <sys/wait.h>

#include <sstream>

extern char** environ;

int RunGenerator(const std::string& outputDir, const std::vector<std::string>& options) {
  std::vector<std::string> args = {GLYFALL_DATAGEN, GLYFALL_DATA_SOURCES, outputDir};
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must stay unchanged until the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal has no exit status and counts as -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::vector<std::string>> SourceTable(const std::string& name) {
  std::istringstream text(ReadWholeFile(std::string(GLYFALL_DATA_SOURCES) + "/" + name));
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(text, line);  // the heading
  while (std::getline(text, line)) {
    if (line.empty()) continue;
    std::vector<std::string> cells;
    // Empty cells between tabs are kept, but a tab at the end of the line adds no last empty cell.
    std::istringstream fields(line);
    std::string cell;
    while (std::getline(fields, cell, '\t')) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}
