// The settings files' line grammar, as pure functions over the file's bytes,
// so every rule can be checked without touching the disk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GameState;

// Only the first 255 characters of a line count (the reader's line buffer).
constexpr size_t SettingsLineLimit = 255;
// An accepted line is kept without its ';', cut to 20 characters.
constexpr size_t SettingsEntryLimit = 20;

// The lines of a settings file: CR LF, a lone LF and a lone CR each end a
// line, character 26 ends the file. Each line is cut to SettingsLineLimit
// characters.
std::vector<std::string> SplitSettingsLines(std::string_view bytes);

// Every line that ends in ';', without leading blanks (32 only) and without
// the ';', cut to SettingsEntryLimit characters; in file order. There is no
// limit on how many.
std::vector<std::string> CollectSettingsEntries(std::string_view bytes);

// The run-time library's reading of a whole number into a 16-bit integer:
// leading blanks skipped, an optional sign, decimal digits or '$' and
// hexadecimal digits, nothing after. Empty when the text does not convert
// or the number does not fit.
std::optional<int16_t> ConvertInteger(std::string_view text);

// Splits an entry at its last '='. False when it has none.
bool SplitSettingsEntry(std::string_view entry, std::string_view& key, std::string_view& value);

// Applies one entry of each file; entries the file does not know, or with
// values it does not accept, change nothing.
void ApplyPreferenceEntry(std::string_view entry, GameState& state);
void ApplySetupEntry(std::string_view entry, GameState& state);

// Whole files: every accepted entry in file order, the later winning.
void ApplyPreferencesText(std::string_view bytes, GameState& state);
void ApplySetupText(std::string_view bytes, GameState& state);

// What WritePreferences puts in "glyfall.cfg".
std::string PreferencesText(const GameState& state);
