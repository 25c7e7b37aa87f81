/*
 * Draws the frame in the caller's write mode; the four lines share no corner pixel, so under XOR
 * none is drawn twice and cancelled.
 */
#include "widgets/bevel.h"

#include "core/screen_layout.h"
#include "input/mouse_input.h"
#include "platform/graph.h"

void DrawBevel(Bevel bevel, int x1, int y1, int x2, int y2) {
  const bool sunken = bevel == Bevel::Sunken;
  HidePointer();
  SetLineStyle(1);
  SetColor(sunken ? DarkEdgeColour : LightEdgeColour);
  Line(x1, y1, x1, y2);
  Line(x1 + 1, y1, x2 - 1, y1);
  SetColor(sunken ? LightEdgeColour : DarkEdgeColour);
  Line(x2, y2, x2, y1);
  Line(x2 - 1, y2, x1 + 1, y2);
  ShowPointer();
}
