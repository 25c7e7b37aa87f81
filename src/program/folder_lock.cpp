// The lock is the kernel's lock on the folder itself: it creates no file,
// and it goes with the process however the process ends (a crash, a kill).
#include "program/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {
int lockedFolder = -1;
}

bool TakeFolderLock() {
  if (lockedFolder >= 0) return true;
  const int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return true;
  if (flock(folder, LOCK_EX | LOCK_NB) != 0) {
    const bool heldElsewhere = errno == EWOULDBLOCK;
    close(folder);
    return !heldElsewhere;
  }
  lockedFolder = folder;
  return true;
}

void ReleaseFolderLock() {
  if (lockedFolder < 0) return;
  close(lockedFolder);  // closing the last descriptor gives the lock back
  lockedFolder = -1;
}
