// Graphics for the play tests: the screen started with the game's own 8x8
// font, so drawn texts leave ink that a test can find.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/screen_layout.h"
#include "platform/graph.h"
#include "platform/graphics/driver_file.h"

inline void StartTestGraphics() {
  const auto path = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                    "data" / "driver" / "font8x8.txt";
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  InitGraphWithResources(DefaultDriverResources(text.str()));
}

// Pixels of `colour` in a rectangle (corners included).
inline int CountColour(int x1, int y1, int x2, int y2, int colour) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += GetPixel(x, y) == colour;
  }
  return count;
}

// Ink of the echo colour (blue) on the code box's face: typed letters or a hint.
inline int CodeBoxInk() {
  return CountColour(CodeBoxFace.x1, CodeBoxFace.y1, CodeBoxFace.x2, CodeBoxFace.y2, 1);
}
