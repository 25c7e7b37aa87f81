// The record on disk: appended in whole lines, kept under the back end's
// room by dropping the oldest games (rewritten through a temporary file and
// a rename), and given up for the run at the first fault.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

enum class RecordFileState { Closed, On, Off };

// Checks the record in the working directory before the first append: a
// missing or empty one is started with the header, a torn last line is
// ended so the next line stands on its own. A file that is not a record,
// one of a newer version, or a folder that cannot be written turn
// recording off, with one console line; the file is then left untouched.
RecordFileState OpenRecordFile();
RecordFileState RecordFileStatus();
// Appends whole lines; over the room the oldest games go first. A fault
// turns recording off (one console line) and leaves the file whole.
void AppendRecordLines(std::string_view lines);
// Forgets the state (a new program run).
void ResetRecordFile();

// The record (header included) cut to its newest whole games so that it
// takes at most `roomBytes`; the header always stays. Lines before the
// first game kept are dropped.
std::string DropOldestGames(std::string_view record, size_t roomBytes);
// A whole small file, at most `limitBytes`; empty when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& name, size_t limitBytes);
// The record, or when it is larger than `limitBytes` its header and its
// newest whole games within about that much (`cut` then says so); empty
// when it cannot be read.
std::optional<std::string> ReadNewestRecord(const std::string& name, size_t limitBytes, bool& cut);
