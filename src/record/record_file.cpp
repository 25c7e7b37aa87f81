// The record file itself. Every append is whole lines in one write; a
// write that fails half-way is cut back, so the file never holds half a
// line the game wrote (a power cut may still tear the last one, which the
// reader passes over).
#include "record/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/files/regular_files.h"
#include "record/record_format.h"

namespace {

const std::string RecordName(RecordFileName);
// After dropping games the record takes at most this share of its room,
// so that it is not rewritten again at the next append.
constexpr size_t CompactedShareNum = 3, CompactedShareDen = 4;
// Enough of the file's start to hold its header line.
constexpr size_t HeaderProbeBytes = 256;

RecordFileState state = RecordFileState::Closed;
std::string prefix;  // the header of a new record, or the end of a torn line

void TurnOff(const char* why) {
  state = RecordFileState::Off;
  ConsoleWriteLine(std::string("glyfall: ") + why + "; the practice record is off for this run");
}

// Up to `limit` bytes read from `offset` on; nullopt on a read fault.
std::optional<std::string> ReadAt(int fd, off_t offset, size_t limit) {
  std::string bytes(limit, '\0');
  size_t got = 0;
  while (got < limit) {
    const ssize_t n = pread(fd, bytes.data() + got, limit - got, offset + static_cast<off_t>(got));
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

// The file's size as it is on disk now (another writer may have changed it).
std::optional<size_t> SizeNow(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return std::nullopt;
  return static_cast<size_t>(info.st_size);
}

// Rewrites the record with only its newest games; false on any fault (the
// old file then stays as it was).
bool Compact(size_t fileBytes, size_t roomBytes) {
  const auto bytes = ReadFileBytes(RecordName, fileBytes + 1);
  if (!bytes) return false;
  return ReplaceFileWhole(RecordName, DropOldestGames(*bytes, roomBytes), AtLink::UpdateTarget);
}

// A record of an older version gets this version's header before lines of
// this version join it, so an older game does not misread them. Only a
// header of the same length is rewritten, in place; the lines stay as they are.
void UpgradeHeader(std::string_view oldHeader) {
  const std::string header = RecordHeaderLine();
  if (oldHeader.size() + 1 != header.size()) return;
  // The file was found to be a regular one (a player's own link to it too).
  const int fd = open(RecordName.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  const ssize_t n = pwrite(fd, header.data(), header.size(), 0);
  static_cast<void>(n);
  close(fd);
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& name, size_t limitBytes) {
  const int fd = OpenRegularFile(name);
  if (fd < 0) return std::nullopt;
  // A file that does not tell its size is read up to the limit.
  const auto size = SizeNow(fd);
  auto bytes = ReadAt(fd, 0, size ? std::min(*size, limitBytes) : limitBytes);
  close(fd);
  return bytes;
}

std::optional<std::string> ReadNewestRecord(const std::string& name, size_t limitBytes, bool& cut) {
  cut = false;
  const int fd = OpenRegularFile(name);
  if (fd < 0) return std::nullopt;
  const auto size = SizeNow(fd);
  if (!size || *size <= limitBytes) {
    close(fd);
    return ReadFileBytes(name, limitBytes);
  }
  cut = true;
  const auto head = ReadAt(fd, 0, HeaderProbeBytes);
  const auto tail = ReadAt(fd, static_cast<off_t>(*size - limitBytes), limitBytes);
  close(fd);
  if (!head || !tail) return std::nullopt;
  const size_t headerEnd = head->find('\n');
  const size_t firstGame = tail->find("\nbegin ");
  std::string record = head->substr(0, headerEnd == std::string::npos ? 0 : headerEnd + 1);
  if (firstGame != std::string::npos) record.append(*tail, firstGame + 1);
  return record;
}

std::string DropOldestGames(std::string_view record, size_t roomBytes) {
  const size_t headerEnd = record.find('\n');
  if (headerEnd == std::string_view::npos) return std::string(record.substr(0, 0));
  const std::string_view header = record.substr(0, headerEnd + 1);
  // Start with the newest game and go back while the games still fit.
  size_t keepFrom = record.size();
  size_t at = record.size();
  while (at > headerEnd + 1) {
    const size_t lineStart = record.rfind('\n', at - 2);
    const size_t start = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    if (start <= headerEnd) break;
    if (record.substr(start, 6) == "begin ") {
      if (header.size() + (record.size() - start) > roomBytes) break;
      keepFrom = start;
    }
    at = start;
  }
  std::string kept(header);
  kept.append(record.substr(keepFrom));
  return kept;
}

RecordFileState OpenRecordFile() {
  if (state != RecordFileState::Closed) return state;
  prefix.clear();
  struct stat info {};
  const bool exists = stat(RecordName.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    TurnOff("glyfall.rec cannot be written here");
    return state;
  }
  if (exists && info.st_size > 0) {
    const int fd = OpenRegularFile(RecordName);
    const auto start = fd < 0 ? std::nullopt : ReadAt(fd, 0, HeaderProbeBytes);
    const auto size = fd < 0 ? std::nullopt : SizeNow(fd);
    const auto last =
        size && *size > 0 ? ReadAt(fd, static_cast<off_t>(*size - 1), 1) : std::nullopt;
    if (fd >= 0) close(fd);
    if (!start || !last) {
      TurnOff("glyfall.rec cannot be read");
      return state;
    }
    const auto version = RecordVersionOf(*start);
    if (!version) {
      TurnOff("glyfall.rec is not a practice record (damaged?); it is left as it is");
      return state;
    }
    if (*version > RecordFormatVersion) {
      TurnOff("glyfall.rec comes from a newer version of the game; it is left as it is");
      return state;
    }
    if (*version < RecordFormatVersion) UpgradeHeader(start->substr(0, start->find('\n')));
    if (*last != "\n") prefix.assign(1, '\n');  // the torn line stays a line of its own
  } else {
    prefix = RecordHeaderLine();
  }
  // Find out now whether the folder takes the record at all.
  const int fd = OpenRegularForAppend(RecordName, true);
  if (fd < 0) {
    TurnOff("glyfall.rec cannot be written here");
    return state;
  }
  close(fd);
  state = RecordFileState::On;
  return state;
}

void AppendRecordLines(std::string_view lines) {
  if (state != RecordFileState::On || (lines.empty() && prefix.empty())) return;
  const std::string bytes = prefix + std::string(lines);
  const size_t room = RecordRoomBytes();
  int fd = OpenRegularForAppend(RecordName, true);
  auto fileBytes = fd < 0 ? std::nullopt : SizeNow(fd);
  if (!fileBytes) {
    if (fd >= 0) close(fd);
    TurnOff("glyfall.rec cannot be written");
    return;
  }
  if (*fileBytes + bytes.size() > room) {
    close(fd);
    const size_t target = room / CompactedShareDen * CompactedShareNum;
    if (bytes.size() > target || !Compact(*fileBytes, target - bytes.size())) {
      TurnOff("glyfall.rec cannot be kept within its room");
      return;
    }
    fd = OpenRegularForAppend(RecordName, false);
    fileBytes = fd < 0 ? std::nullopt : SizeNow(fd);
    if (!fileBytes || *fileBytes + bytes.size() > room) {
      if (fd >= 0) close(fd);
      TurnOff("glyfall.rec is full");
      return;
    }
  }
  const bool written = WriteAllBytes(fd, bytes);
  if (!written) {
    // The lines written in part are cut back; should that fail too, the
    // reader passes over the torn line.
    const int cut = ftruncate(fd, static_cast<off_t>(*fileBytes));
    static_cast<void>(cut);
  }
  const bool closed = close(fd) == 0;
  if (!written || !closed) {
    TurnOff("glyfall.rec cannot be written (disk full?)");
    return;
  }
  prefix.clear();
}

void ResetRecordFile() {
  state = RecordFileState::Closed;
  prefix.clear();
}
