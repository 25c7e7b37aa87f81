// The game's own files kept in the browser's storage between visits: put
// into the working folder before the game starts, stored again whenever
// the game has changed them and when it ends. A stored value that is no
// file of ours simply becomes a damaged file, which the game reads as it
// reads any damaged file.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/web/query_settings.h"
#include "platform/web/web_page.h"
#include "platform/web/web_state.h"

namespace web {
namespace {

// The files that outlive the page, one a line.
constexpr const char* StoredFiles[] = {
    "glyfall.cfg",  // the preferences
    "schmus.mus",   // the tunes
    "music1.mus",  "music2.mus", "music3.mus",
    "glyfall.rec",  // the practice record
};
constexpr const char* SetupFile = "glyfall2.cfg";

struct Seen {
  bool exists = false;
  int64_t modifiedNs = 0;
  int64_t size = 0;
  bool operator==(const Seen&) const = default;
};
Seen stored[std::size(StoredFiles)];

Seen Look(const char* name) {
  struct stat info {};
  if (stat(name, &info) != 0) return {};
  return {true, static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
          static_cast<int64_t>(info.st_size)};
}

bool ReadWhole(const char* name, std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return false;
  bytes.clear();
  uint8_t chunk[16384];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + n);
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

bool WriteWhole(const char* name, const uint8_t* bytes, size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) return false;
  const bool ok = std::fwrite(bytes, 1, size, file) == size;
  return std::fclose(file) == 0 && ok;
}

}  // namespace

void LoadStoredFiles() {
  for (size_t i = 0; i < std::size(StoredFiles); ++i) {
    int32_t length = 0;
    uint8_t* bytes = web_storage_get(StoredFiles[i], &length);
    if (bytes != nullptr) {
      WriteWhole(StoredFiles[i], bytes, static_cast<size_t>(length));
      std::free(bytes);
    }
    stored[i] = Look(StoredFiles[i]);
  }
}

void StoreChangedFiles() {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < std::size(StoredFiles); ++i) {
    const Seen now = Look(StoredFiles[i]);
    if (now == stored[i]) continue;
    if (!now.exists) {
      web_storage_remove(StoredFiles[i]);
    } else if (!ReadWhole(StoredFiles[i], bytes) ||
               !web_storage_set(StoredFiles[i], bytes.data(), static_cast<int32_t>(bytes.size()))) {
      continue;  // looked at again next time
    }
    stored[i] = now;
  }
}

// The link's own settings go after whatever setup file there is, so they win.
void WriteQuerySetup() {
  char* query = web_page_query();
  std::string lines = SetupLinesFromQuery(query != nullptr ? query : "");
  std::free(query);
  if (lines.empty()) return;
  if (Look(SetupFile).size > 0) lines = "\r\n" + lines;  // never joined to a last line
  std::FILE* file = std::fopen(SetupFile, "ab");
  if (file == nullptr) return;
  std::fwrite(lines.data(), 1, lines.size(), file);
  std::fclose(file);
}

}  // namespace web
