#include "platform/files/regular_files.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Keeps a descriptor only when it is a regular file; clears O_NONBLOCK,
// which only served to open it.
int KeepIfRegular(int fd) {
  struct stat info {};
  if (fd < 0) return -1;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

// The file a write of `name` means: `name` itself, or what its link points
// to; empty for a link that points nowhere.
std::string WrittenPath(const std::string& name) {
  struct stat info {};
  if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
  char resolved[PATH_MAX];
  if (realpath(name.c_str(), resolved) == nullptr) return {};
  return resolved;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool WriteAllBytes(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

int OpenRegularFile(const std::string& name) {
  return KeepIfRegular(open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

std::FILE* OpenRegularStream(const std::string& name) {
  const int fd = OpenRegularFile(name);
  if (fd < 0) return nullptr;
  std::FILE* stream = fdopen(fd, "rb");
  if (stream == nullptr) close(fd);
  return stream;
}

int OpenRegularForAppend(const std::string& name, bool createIfMissing) {
  constexpr int Flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = open(name.c_str(), Flags);
  if (fd < 0 && errno == ENOENT && createIfMissing) {
    // O_EXCL never follows a link, so a dangling one fails here.
    fd = open(name.c_str(), Flags | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
  }
  return KeepIfRegular(fd);
}

bool ReplaceFileWhole(const std::string& target, std::string_view bytes, AtLink atLink,
                      std::string_view draftSuffix) {
  constexpr mode_t NewMode = 0644;
  const std::string path = atLink == AtLink::UpdateTarget ? WrittenPath(target) : target;
  if (path.empty()) return false;
  struct stat old {};
  const bool exists = lstat(path.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return false;
  const mode_t mode = exists && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : NewMode;
  const std::string draft = path + std::string(draftSuffix);
  unlink(draft.c_str());
  const int fd =
      open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0777);
  if (fd < 0) return false;
  fchmod(fd, mode);  // the creation mask may have taken bits away
  const bool written = WriteAllBytes(fd, bytes) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed || std::rename(draft.c_str(), path.c_str()) != 0) {
    unlink(draft.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}
