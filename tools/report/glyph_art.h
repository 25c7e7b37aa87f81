// The glyphs as the game draws them, read from the data files of the
// working directory and turned into small inline SVG pictures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "record/record_format.h"

// Pixels as palette indexes; -1 is no ink (the face shows through).
struct PixelArt {
  int width = 0, height = 0;
  std::vector<int> pixels;
};

// From "font.24" (drawn in `colour`) or, for a coloured picture, from
// "colorfnt.10"; empty when the data files do not have it.
std::optional<PixelArt> GlyphArt(GlyphId glyph, int colour);
// The key glyph of 'a'..'z' from "font.15", as the code box echoes it.
std::optional<PixelArt> KeyGlyphArt(char letter, int colour);
// The picture on a grey face, `scale` screen pixels to a pixel.
std::string ArtSvg(const PixelArt& art, int scale, const std::string& label);
// The colour of palette entry 0-15, "#rrggbb".
std::string PaletteColour(int entry);
