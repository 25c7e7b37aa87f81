/*
 * Turns the bytes of a settings file into changes to a GameState, and a GameState back into
 * preferences text. Bytes are split into lines, lines ending in ';' become entries, and each entry
 * is split into key and value, whose value is checked before a field is set. Both files share
 * these steps and part only at the key names. A refused entry reports nothing and leaves its field
 * as it was, so the state must hold its defaults beforehand.
 */
#include "settings/settings_reader.h"

#include <algorithm>

#include "core/game_state.h"
#include "core/screen_layout.h"
#include "platform/files/hex_digit.h"

namespace {

constexpr char CarriageReturn = 13;
constexpr char LineFeed = 10;
constexpr char EndOfFileMark = 26;  // the text file's end, wherever it stands

// The table is used from index 1 to BackgroundColourCount; entry 0 is not searched, so `last`
// points one past the final entry.
bool IsBackgroundColour(int code) {
  const auto* first = BackgroundColours + 1;
  const auto* last = BackgroundColours + BackgroundColourCount + 1;
  return std::find(first, last, code) != last;
}

// "on" or "off", exactly; anything else leaves the field alone.
void ApplySwitch(std::string_view value, bool& field) {
  if (value == "on") field = true;
  if (value == "off") field = false;
}

}  // namespace

std::vector<std::string> SplitSettingsLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t i = 0;
  // Without the mark, find gives npos, the largest size_t, and min falls back to the whole size.
  const size_t end = std::min(bytes.find(EndOfFileMark), bytes.size());
  while (i < end) {
    std::string line;
    while (i < end && bytes[i] != CarriageReturn && bytes[i] != LineFeed) {
      // Characters past the limit are still consumed, so the tail of a long line never turns into
      // a line of its own.
      if (line.size() < SettingsLineLimit) line += bytes[i];
      ++i;
    }
    // CR LF, a lone LF (a Linux editor's) and a lone CR each end the line.
    if (i < end) {
      const bool crLf = bytes[i] == CarriageReturn && i + 1 < end && bytes[i + 1] == LineFeed;
      i += crLf ? 2 : 1;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> CollectSettingsEntries(std::string_view bytes) {
  std::vector<std::string> entries;
  for (const std::string& line : SplitSettingsLines(bytes)) {
    // The ';' must be the very last character: a blank or tab after it drops the line.
    if (line.empty() || line.back() != ';') continue;
    const size_t firstNonBlank = line.find_first_not_of(' ');
    std::string_view entry(line);
    entry.remove_prefix(firstNonBlank);  // the ';' at least remains
    entry.remove_suffix(1);
    // The key and '=' count towards the limit: "definedspeed=" takes 13 characters and leaves 7
    // for the value.
    entries.emplace_back(entry.substr(0, SettingsEntryLimit));
  }
  return entries;
}

std::optional<int16_t> ConvertInteger(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::nullopt;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  // The sign comes before the '$': "-$10" is -16, while "$-10" is refused.
  const bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  if (i >= text.size()) return std::nullopt;
  int32_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = hex                                  ? HexDigitValue(text[i])
                      : (text[i] >= '0' && text[i] <= '9') ? text[i] - '0'
                                                           : -1;
    if (digit < 0) return std::nullopt;
    // The check after each digit keeps this from overflowing, however long the text: at most 65535
    // * 16 + 15.
    magnitude = magnitude * (hex ? 16 : 10) + digit;
    // Hexadecimal reaches the whole 16-bit pattern ($FFFF is -1); decimal
    // stops at the range of the integer.
    if (magnitude > (hex ? 0xFFFF : 32768)) return std::nullopt;
  }
  int32_t value = hex && magnitude > 0x7FFF ? magnitude - 0x10000 : magnitude;
  if (negative) value = -value;
  // 32768 gets through the loop so that "-32768" can be read; without the minus it is refused
  // here.
  if (value < INT16_MIN || value > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(value);
}

bool SplitSettingsEntry(std::string_view entry, std::string_view& key, std::string_view& value) {
  // With "a=b=c" the key is "a=b". Both results are views into the entry's own characters and last
  // only as long as those do.
  const size_t equals = entry.rfind('=');
  if (equals == std::string_view::npos) return false;
  key = entry.substr(0, equals);
  value = entry.substr(equals + 1);
  return true;
}

void ApplyPreferenceEntry(std::string_view entry, GameState& state) {
  std::string_view key, value;
  if (!SplitSettingsEntry(entry, key, value)) return;
  // An unreadable number counts as 0, which none of these accepts.
  const int number = ConvertInteger(value).value_or(0);
  if (key == "level") {
    if (number >= 1 && number <= 3) state.level = static_cast<int16_t>(number);
  } else if (key == "music") {
    ApplySwitch(value, state.musicOn);
  } else if (key == "sound") {
    ApplySwitch(value, state.soundOn);
  } else if (key == "textcolor") {
    if (number >= 1 && number <= 15 && number != FaceColour) {
      state.textColour = static_cast<int16_t>(number);
    }
  } else if (key == "bkcolor") {
    if (IsBackgroundColour(number)) state.backgroundColour = static_cast<int16_t>(number);
  }
}

void ApplySetupEntry(std::string_view entry, GameState& state) {
  std::string_view key, value;
  if (!SplitSettingsEntry(entry, key, value)) return;
  if (key == "overallmusic") {
    ApplySwitch(value, state.overallMusic);
  } else if (key == "openingonoff") {
    ApplySwitch(value, state.openingOn);
  } else if (key == "definedspeed") {
    // A tick length below one wait step (0, negative, or a value that does
    // not convert) would leave the main loop no step to read input in, so
    // it counts as not set.
    const int16_t steps = ConvertInteger(value).value_or(0);
    // A refused value does not switch off a defined speed set by an earlier entry.
    if (steps >= 1) {
      state.definedSpeedOn = true;
      state.definedSpeed = steps;
    }
  } else if (key == "gamemode") {
    // Compared as text: "01" is no mode.
    static constexpr std::string_view Modes[] = {"0", "1", "2", "3"};
    for (int m = 0; m < 4; ++m) {
      // The stored mode is one above the text: "0" gives 1, "3" gives 4.
      if (value == Modes[m]) state.gameMode = static_cast<int16_t>(m + 1);
    }
  }
}

void ApplyPreferencesText(std::string_view bytes, GameState& state) {
  for (const std::string& entry : CollectSettingsEntries(bytes)) ApplyPreferenceEntry(entry, state);
}

void ApplySetupText(std::string_view bytes, GameState& state) {
  for (const std::string& entry : CollectSettingsEntries(bytes)) ApplySetupEntry(entry, state);
}

std::string PreferencesText(const GameState& state) {
  std::string text = "level=" + std::to_string(state.level) + ";\r\n";
  // With overallMusic off neither switch is written, so reading this text back leaves musicOn and
  // soundOn untouched.
  if (state.overallMusic) {
    text += std::string("music=") + (state.musicOn ? "on" : "off") + ";\r\n";
    text += std::string("sound=") + (state.soundOn ? "on" : "off") + ";\r\n";
  }
  text += "textcolor=" + std::to_string(state.textColour) + ";\r\n";
  text += "bkcolor=" + std::to_string(state.backgroundColour) + ";\r\n";
  return text;
}
