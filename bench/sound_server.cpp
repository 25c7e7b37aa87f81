/*
 * Turns the process ids named in the environment into a list and sums the processor time of their
 * threads. The total only ever matters as a difference: callers read it before and after a
 * stretch.
 */
#include "sound_server.h"

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

std::vector<pid_t> SoundServerProcesses() {
  std::vector<pid_t> pids;
  const char* list = std::getenv("GLYFALL_BENCH_SOUND_SERVER");
  if (list == nullptr) return pids;
  const std::string text = list;
  for (size_t at = 0; at < text.size();) {
    // The last id has no comma after it, so npos is cut to the text's length; "12,,34" gives 12
    // and 34.
    const size_t comma = std::min(text.find(',', at), text.size());
    if (comma > at) pids.push_back(static_cast<pid_t>(std::stoi(text.substr(at, comma - at))));
    at = comma + 1;
  }
  return pids;
}

uint64_t ProcessesCpuNs(const std::vector<pid_t>& pids) {
  uint64_t total = 0;
  for (pid_t pid : pids) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    // A process that has gone adds nothing.
    if (dir == nullptr) continue;
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
      uint64_t ns = 0;
      stat >> ns;
      total += ns;
    }
    closedir(dir);
  }
  return total;
}
