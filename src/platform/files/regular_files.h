// Opening the game's files without ever blocking, and replacing a file whole
// without writing through a link. A FIFO, a device or a folder where a file
// is expected counts as a file that cannot be read: opening one must not
// wait for a writer that never comes.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <string_view>

// A descriptor open for reading, or -1 unless `name` (links followed) is a
// regular file.
int OpenRegularFile(const std::string& name);
// The same as a stream ("rb"), or null.
std::FILE* OpenRegularStream(const std::string& name);
// Opens an existing regular file for appending (links followed), or -1. With
// `createIfMissing`, a name with nothing behind it is created as a new file
// of our own; a link that points nowhere is never followed to create its
// target.
int OpenRegularForAppend(const std::string& name, bool createIfMissing);

// Writes all of `bytes` (a signal in between included); false on a fault.
bool WriteAllBytes(int fd, std::string_view bytes);

// What a link in place of the file means to a writer.
enum class AtLink {
  UpdateTarget,  // the player's own: the file it points to is replaced, beside it
  ReplaceLink,   // not ours to follow: our own file takes the link's place
};

// Writes `bytes` to a draft beside the file and renames it over the file, so
// the old file stays whole until the new one is complete on disk. The draft
// (the file's name + `draftSuffix`) is always a new file of our own: a
// leftover of that name, a link or a FIFO included, is removed first and the
// draft is created exclusively. A link that points nowhere is never written
// through. The new file keeps the old one's permissions (else 0644). False on
// any fault; the old file then stays as it was.
bool ReplaceFileWhole(const std::string& target, std::string_view bytes, AtLink atLink,
                      std::string_view draftSuffix = ".new");
