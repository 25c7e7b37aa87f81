// The optional setup settings given in a link's query (?gamemode=2&...), as
// the lines of a setup file. Only the setup file's own keys with values it
// accepts pass; anything else in the query is dropped, so a link can choose
// how a game starts but never put anything else into the file.
#pragma once

#include <string>
#include <string_view>

// `query` with or without its leading '?'. Each accepted pair becomes a line
// "key=value;" ended by CR LF, in query order; percent escapes and '+' are
// decoded first. Empty when nothing is accepted.
std::string SetupLinesFromQuery(std::string_view query);
