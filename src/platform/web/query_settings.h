// The settings given in a link's query (?gamemode=2&...), as the lines of a
// setup file: the setup file's own reader then takes what it accepts and
// ignores the rest, as it does in any setup file, so a link can choose how
// a game starts exactly as the file can, and nothing else.
#pragma once

#include <string>
#include <string_view>

// `query` with or without its leading '?'. Each pair becomes a line
// "key=value;" ended by CR LF, in query order; percent escapes and '+' are
// decoded first. A pair that would not stay one entry of one line (a broken
// escape, no key, a ';', '=' or control character after decoding, or more
// than an entry holds) is dropped. Empty when no pair is left.
std::string SetupLinesFromQuery(std::string_view query);
