// The record file itself. Every append is whole lines in one write; a
// write that fails half-way is cut back, so the file never holds half a
// line the game wrote (a power cut may still tear the last one, which the
// reader passes over).
#include "record/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/backend.h"
#include "platform/crt.h"
#include "record/record_format.h"

namespace {

const std::string RecordName(RecordFileName);
const std::string RecordDraft = RecordName + ".new";
// After dropping games the record takes at most this share of its room,
// so that it is not rewritten again at the next append.
constexpr size_t CompactedShareNum = 3, CompactedShareDen = 4;
// Enough of the file's start to hold its header line.
constexpr std::streamsize HeaderProbeBytes = 256;

RecordFileState state = RecordFileState::Closed;
size_t fileBytes = 0;
std::string prefix;  // the header of a new record, or the end of a torn line

void TurnOff(const char* why) {
  state = RecordFileState::Off;
  ConsoleWriteLine(std::string("glyfall: ") + why + "; the practice record is off for this run");
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Rewrites the record with only its newest games; false on any fault (the
// old file then stays as it was).
bool Compact(size_t roomBytes) {
  const auto bytes = ReadFileBytes(RecordName, fileBytes + 1);
  if (!bytes) return false;
  const std::string kept = DropOldestGames(*bytes, roomBytes);
  struct stat old {};
  const mode_t mode = stat(RecordName.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  const int fd = open(RecordDraft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, kept) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed || std::rename(RecordDraft.c_str(), RecordName.c_str()) != 0) {
    unlink(RecordDraft.c_str());
    return false;
  }
  const int dir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  fileBytes = kept.size();
  return true;
}

// A record of an older version gets this version's header before lines of
// this version join it, so an older game does not misread them. Only a
// header of the same length is rewritten, in place; the lines stay as they are.
void UpgradeHeader(std::string_view oldHeader) {
  const std::string header = RecordHeaderLine();
  if (oldHeader.size() + 1 != header.size()) return;
  const int fd = open(RecordName.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return;
  const ssize_t n = pwrite(fd, header.data(), header.size(), 0);
  static_cast<void>(n);
  close(fd);
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& name, size_t limitBytes) {
  std::ifstream in(name, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  in.seekg(0);
  // A file that does not tell its size is read up to the limit.
  std::string bytes(size >= 0 ? std::min(static_cast<size_t>(size), limitBytes) : limitBytes, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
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
  fileBytes = 0;
  struct stat info {};
  const bool exists = stat(RecordName.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    TurnOff("glyfall.rec cannot be written here");
    return state;
  }
  if (exists && info.st_size > 0) {
    fileBytes = static_cast<size_t>(info.st_size);
    std::ifstream in(RecordName, std::ios::binary);
    std::string start(static_cast<size_t>(HeaderProbeBytes), '\0');
    in.read(start.data(), HeaderProbeBytes);
    start.resize(static_cast<size_t>(in.gcount()));
    const auto version = RecordVersionOf(start);
    if (!in && !in.eof()) {
      TurnOff("glyfall.rec cannot be read");
      return state;
    }
    if (!version) {
      TurnOff("glyfall.rec is not a practice record (damaged?); it is left as it is");
      return state;
    }
    if (*version > RecordFormatVersion) {
      TurnOff("glyfall.rec comes from a newer version of the game; it is left as it is");
      return state;
    }
    if (*version < RecordFormatVersion) UpgradeHeader(start.substr(0, start.find('\n')));
    in.clear();
    in.seekg(-1, std::ios::end);
    char last = '\n';
    if (!in.get(last)) last = '\n';
    if (last != '\n') prefix.assign(1, '\n');  // the torn line stays a line of its own
  } else {
    prefix = RecordHeaderLine();
  }
  // Find out now whether the folder takes the record at all.
  const int fd = open(RecordName.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    TurnOff("glyfall.rec cannot be written here");
    return state;
  }
  close(fd);
  state = RecordFileState::On;
  return state;
}

RecordFileState RecordFileStatus() { return state; }

void AppendRecordLines(std::string_view lines) {
  if (state != RecordFileState::On || (lines.empty() && prefix.empty())) return;
  std::string bytes = prefix + std::string(lines);
  const size_t room = RecordRoomBytes();
  if (fileBytes + bytes.size() > room) {
    const size_t target = room / CompactedShareDen * CompactedShareNum;
    if (bytes.size() > target || !Compact(target - bytes.size())) {
      TurnOff("glyfall.rec cannot be kept within its room");
      return;
    }
    if (fileBytes + bytes.size() > room) {
      TurnOff("glyfall.rec is full");
      return;
    }
  }
  const int fd = open(RecordName.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    TurnOff("glyfall.rec cannot be written");
    return;
  }
  const bool written = WriteAll(fd, bytes);
  if (!written) {
    // The lines written in part are cut back; should that fail too, the
    // reader passes over the torn line.
    const int cut = ftruncate(fd, static_cast<off_t>(fileBytes));
    static_cast<void>(cut);
  }
  const bool closed = close(fd) == 0;
  if (!written || !closed) {
    TurnOff("glyfall.rec cannot be written (disk full?)");
    return;
  }
  fileBytes += bytes.size();
  prefix.clear();
}

void ResetRecordFile() {
  state = RecordFileState::Closed;
  fileBytes = 0;
  prefix.clear();
}
