// The two-tone edge of the grey surfaces.
#pragma once

// Named for the look in copy mode: Sunken has the dark edge top and left,
// Raised the light one. Drawn in XOR over the grey face each comes out as
// the other, and the same bevel drawn again there takes itself away.
enum class Bevel { Sunken, Raised };

// The frame of the rectangle (x1, y1)-(x2, y2), one pixel wide.
void DrawBevel(Bevel bevel, int x1, int y1, int x2, int y2);
