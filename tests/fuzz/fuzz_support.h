// What the fuzz targets share: a scratch working directory for the files an
// input is written to, and a reader of small numbers off the input's front.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Makes a fresh temporary folder the working directory (once per process).
void EnterScratchDir();
// Writes `bytes` to `name` in the working directory, replacing it.
void WriteScratchFile(const std::string& name, std::string_view bytes);

// Takes values off the front of a fuzz input; once it runs dry every value
// is 0 and the rest is empty.
struct FuzzInput {
  const uint8_t* data;
  size_t size;

  uint8_t Byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  int16_t Word() { return static_cast<int16_t>(Byte() | Byte() << 8); }
  std::string_view Rest() const { return {reinterpret_cast<const char*>(data), size}; }
  // The next `n` bytes (fewer near the end).
  std::string_view Take(size_t n) {
    if (n > size) n = size;
    std::string_view part(reinterpret_cast<const char*>(data), n);
    data += n;
    size -= n;
    return part;
  }
};
