// The built-in copies of the four tune files.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

struct BuiltInTune {
  std::string_view fileName;
  size_t width;  // every line fits a ShortString of this width
  std::span<const std::string_view> lines;
};

// schmus.mus (the opening), music1.mus, music2.mus, music3.mus.
extern const BuiltInTune BuiltInTunes[4];
