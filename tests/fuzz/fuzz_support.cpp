#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/headless/headless.h"

void EnterScratchDir() {
  static bool entered = false;
  if (entered) return;
  entered = true;
  std::string pattern = (std::filesystem::temp_directory_path() / "glyfall-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) std::abort();
  // The folder goes when the fuzzer ends normally.
  static const std::string folder = pattern;
  // The handler captures nothing, so the folder name must be static; built before this
  // registration, it is destroyed only after the handler has run.
  std::atexit([] { std::filesystem::remove_all(folder); });
  headless::Reset();
}

void WriteScratchFile(const std::string& name, std::string_view bytes) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (!file) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    std::abort();
  }
  std::fclose(file);
}
