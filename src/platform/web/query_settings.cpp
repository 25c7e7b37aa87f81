#include "platform/web/query_settings.h"

#include <algorithm>

#include "platform/files/hex_digit.h"

namespace {

// Longer than any setting of the setup file; a longer pair is none of its.
constexpr size_t MaxPairBytes = 40;

// Percent escapes and '+' decoded; false for a broken escape.
bool Decode(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%') {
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

// Nothing that would end the entry or the line, or the file's reading.
bool StaysOneEntry(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c == ';' || c == '=' || byte < 0x20 || byte == 0x7F;
  });
}

}  // namespace

std::string SetupLinesFromQuery(std::string_view query) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  std::string lines;
  while (!query.empty()) {
    const size_t end = std::min(query.find('&'), query.size());
    const std::string_view pair = query.substr(0, end);
    query.remove_prefix(std::min(end + 1, query.size()));
    const size_t equals = pair.find('=');
    if (pair.size() > MaxPairBytes || equals == std::string_view::npos) continue;
    std::string key, value;
    if (!Decode(pair.substr(0, equals), key) || !Decode(pair.substr(equals + 1), value)) continue;
    if (key.empty() || !StaysOneEntry(key) || !StaysOneEntry(value)) continue;
    lines += key + "=" + value + ";\r\n";
  }
  return lines;
}
