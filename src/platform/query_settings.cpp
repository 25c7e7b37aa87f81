/*
 * Turns a link's query into setup file lines by cutting it at each '&', splitting a pair at its
 * first '=', decoding both halves and matching them against a fixed list. A pair that fails a step
 * is skipped and the rest still count.
 */
#include "platform/query_settings.h"

#include <algorithm>

#include "platform/hex_digit.h"

namespace {

// Longer than any accepted pair; a longer one is no setting of ours.
constexpr size_t MaxPairBytes = 40;
constexpr int MaxDefinedSpeed = 32767;  // the setup file's 16-bit number

// Percent escapes and '+' decoded; false for a broken escape.
bool Decode(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%') {
      // Both digits must be there: "%4" at the end fails, while "%41" gives 4 * 16 + 1 = 65, 'A'.
      if (i + 2 >= text.size()) return false;
      const int high = HexDigitValue(text[i + 1]), low = HexDigitValue(text[i + 2]);
      if (high < 0 || low < 0) return false;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return true;
}

bool IsSwitch(std::string_view value) { return value == "on" || value == "off"; }

bool IsDefinedSpeed(std::string_view value) {
  // Five digits at most keep std::stoi from throwing on a number out of range.
  if (value.empty() || value.size() > 5) return false;
  if (!std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const int number = std::stoi(std::string(value));
  return number >= 1 && number <= MaxDefinedSpeed;
}

bool IsGameMode(std::string_view value) {
  return value == "0" || value == "1" || value == "2" || value == "3";
}

bool Accepted(std::string_view key, std::string_view value) {
  if (key == "overallmusic" || key == "openingonoff") return IsSwitch(value);
  if (key == "definedspeed") return IsDefinedSpeed(value);
  if (key == "gamemode") return IsGameMode(value);
  if (key == "practice") return value == "review";  // the drill of the weak glyphs
  return false;
}

}  // namespace

std::string SetupLinesFromQuery(std::string_view query) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  std::string lines;
  while (!query.empty()) {
    const size_t end = std::min(query.find('&'), query.size());
    const std::string_view pair = query.substr(0, end);
    // The last pair has no '&', so end + 1 would pass the end of the view, which remove_prefix
    // must not do.
    query.remove_prefix(std::min(end + 1, query.size()));
    const size_t equals = pair.find('=');
    if (pair.size() > MaxPairBytes || equals == std::string_view::npos) continue;
    std::string key, value;
    if (!Decode(pair.substr(0, equals), key) || !Decode(pair.substr(equals + 1), value)) continue;
    // Checked after decoding, so an escaped ';' or line break matches no accepted value. A
    // repeated key gives a line each time.
    if (Accepted(key, value)) lines += key + "=" + value + ";\r\n";
  }
  return lines;
}
