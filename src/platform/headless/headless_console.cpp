// The text console: captured for tests and printed as well.
#include <cstdio>
#include <string>

#include "platform/display/png_writer.h"
#include "platform/headless/headless_state.h"

namespace headless {
void CaptureConsoleLine(std::string_view line) {
  State& s = TheState();
  s.console.append(line);
  s.console.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::string ConsoleOutput() { return TheState().console; }
bool WriteScreenPng(const std::string& path) { return ::WriteScreenPng(path); }
}  // namespace headless
