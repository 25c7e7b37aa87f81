// A length-prefixed text of at most N characters, stored as one length
// byte and N bytes: the form of the game's table texts and glyph codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

template <size_t N>
struct ShortString {
  uint8_t length = 0;
  char chars[N] = {};

  ShortString() = default;
  ShortString(std::string_view text) {
    Assign(text);
  }  // NOLINT: implicit like the original strings

  void Assign(std::string_view text) {  // longer texts are cut to N
    length = static_cast<uint8_t>(text.size() < N ? text.size() : N);
    for (size_t i = 0; i < length; ++i) chars[i] = text[i];
  }
  std::string_view View() const { return {chars, length <= N ? length : N}; }
  bool operator==(std::string_view text) const { return View() == text; }
};
