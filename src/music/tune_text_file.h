// Reading and writing tune files as lines: a line ends at LF, a CR right
// before it is dropped (so CR LF and LF files read alike), a lone CR and
// char 26 are ordinary characters; only the first 255 characters count.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

struct TuneFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using TuneFile = std::unique_ptr<std::FILE, TuneFileCloser>;

// Opened for reading; null unless it is a regular file that can be read.
TuneFile OpenTuneFile(std::string_view name);
// The next line without its line end, cut to 255 characters; false at the
// end of the file (or on a read error) when nothing was left to read.
bool ReadTuneLine(std::FILE* file, std::string& line);
