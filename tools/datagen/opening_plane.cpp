// The plane: a red biplane with yellow wings, side on, nose to the right,
// its propeller a blurred disc, the pilot's scarf streaming back.
#include <cmath>
#include <cstdlib>

#include "datagen/opening_art.h"
#include "datagen/opening_pictures.h"
#include "platform/graph.h"

namespace opening_art {

namespace {

using namespace title;

// Local coordinates: (0, 0) is the picture's top-left corner.
struct Pen {
  double ox, oy;
  void Fill(const std::vector<Point>& points, int colour) const {
    FillPolygon(points, colour, ox, oy);
  }
  void Outline(const std::vector<Point>& points, int colour) const {
    OutlinePolygon(points, colour, ox, oy);
  }
  void Shape(const std::vector<Point>& points, int colour) const {
    Fill(points, colour);
    Outline(points, Black);
  }
  void Ellipse(double cx, double cy, double rx, double ry, int colour) const {
    FillEllipse(ox + cx, oy + cy, rx, ry, colour);
  }
  void Stroke(double x1, double y1, double x2, double y2, double w, int colour) const {
    ThickLine(ox + x1, oy + y1, ox + x2, oy + y2, w, colour);
  }
  void Box(int x1, int y1, int x2, int y2, int colour) const {
    SetFillStyle(colour);
    Bar(static_cast<int>(ox) + x1, static_cast<int>(oy) + y1, static_cast<int>(ox) + x2,
        static_cast<int>(oy) + y2);
  }
};

// The fuselage outline, tail at the left, the cowling at the right.
const std::vector<Point> Fuselage = {
    {24, 50},  {70, 47},  {140, 42}, {210, 38}, {262, 36}, {330, 36}, {372, 40}, {380, 44},
    {380, 84}, {372, 88}, {330, 90}, {262, 89}, {200, 83}, {130, 72}, {70, 64},  {24, 60}};

void DrawTail(const Pen& pen) {
  // Fin and rudder, with the rudder's red and white stripes.
  const std::vector<Point> fin = {{26, 52}, {30, 22}, {38, 10}, {52, 8},
                                  {64, 16}, {96, 44}, {70, 48}};
  pen.Fill(fin, Red);
  pen.Fill({{30, 22}, {38, 10}, {52, 8}, {56, 11}, {34, 50}, {27, 50}}, LightRed);
  for (int i = 0; i < 3; ++i) {
    const double x = 32 + i * 9;
    pen.Fill({{x, 14 - i * 1.5}, {x + 4, 12 - i * 1.5}, {x + 4, 50}, {x, 51}}, White);
  }
  pen.Outline(fin, Black);
  // The tailplane seen edge on, and the tail skid.
  pen.Shape({{8, 55}, {20, 51}, {86, 53}, {92, 57}, {86, 60}, {20, 61}}, Yellow);
  pen.Stroke(40, 62, 34, 74, 3, DarkGrey);
}

void DrawWing(const Pen& pen, double top) {
  // A wing from the side: thick rounded leading edge at the right.
  const std::vector<Point> wing = {{220, top + 4},  {238, top},      {324, top - 1},
                                   {350, top + 1},  {362, top + 5},  {360, top + 10},
                                   {344, top + 12}, {238, top + 11}, {220, top + 8}};
  pen.Shape(wing, Yellow);
  pen.Fill({{238, top + 8}, {344, top + 9}, {344, top + 11}, {238, top + 10}}, Orange);
}

void DrawStruts(const Pen& pen) {
  // N struts between the wings, and the bracing wires.
  for (double x : {242.0, 324.0}) {
    pen.Stroke(x, 18, x + 6, 86, 3.2, LightGrey);
    pen.Stroke(x + 12, 18, x + 18, 86, 3.2, LightGrey);
    pen.Stroke(x + 1, 18, x + 1.5, 24, 1.2, DarkGrey);
  }
  SetColor(DarkGrey);
  Line(static_cast<int>(pen.ox) + 246, static_cast<int>(pen.oy) + 20,
       static_cast<int>(pen.ox) + 340, static_cast<int>(pen.oy) + 84);
  Line(static_cast<int>(pen.ox) + 328, static_cast<int>(pen.oy) + 20,
       static_cast<int>(pen.ox) + 250, static_cast<int>(pen.oy) + 84);
}

void DrawFuselage(const Pen& pen) {
  pen.Fill(Fuselage, Red);
  // Sunlit top and the white cheat line along the side.
  pen.Fill({{24, 50},
            {70, 47},
            {140, 42},
            {210, 38},
            {262, 36},
            {330, 36},
            {372, 40},
            {372, 46},
            {330, 43},
            {262, 43},
            {210, 45},
            {140, 49},
            {70, 53},
            {26, 55}},
           LightRed);
  pen.Fill({{60, 57}, {140, 55}, {220, 56}, {372, 60}, {372, 65}, {220, 62}, {140, 61}, {60, 61}},
           White);
  // The registration on the side.
  Letters(static_cast<int>(pen.ox) + 110, static_cast<int>(pen.oy) + 66, "GL-YF", White, 1, 2);
  pen.Outline(Fuselage, Black);
  // The cockpit rim and the windscreen.
  pen.Fill({{168, 40}, {212, 38}, {212, 42}, {168, 44}}, Brown);
  pen.Shape({{212, 38}, {216, 24}, {226, 24}, {230, 37}}, PaleSky);
  pen.Stroke(220, 27, 223, 34, 1.5, White);
}

void DrawPilot(const Pen& pen) {
  // Scarf first, streaming back over the fuselage.
  const std::vector<Point> scarf = {{184, 33}, {162, 27}, {144, 31}, {128, 26}, {116, 31},
                                    {132, 35}, {146, 37}, {164, 35}, {184, 38}};
  pen.Fill(scarf, White);
  pen.Outline(scarf, LightGrey);
  pen.Ellipse(192, 28, 11, 11, Brown);    // leather helmet
  pen.Ellipse(198, 31, 6, 6, LightRed);   // face
  pen.Box(188, 24, 204, 27, DarkGrey);    // goggle strap
  pen.Ellipse(201, 25, 3.5, 3, PaleSky);  // goggles
  pen.Box(184, 38, 208, 41, Brown);       // the cockpit's padded rim
}

void DrawNose(const Pen& pen) {
  // Cowling, exhaust stubs, spinner, propeller disc.
  pen.Shape({{372, 40}, {390, 42}, {396, 50}, {396, 80}, {390, 86}, {372, 88}}, LightGrey);
  pen.Fill({{380, 44}, {388, 46}, {388, 84}, {380, 86}}, DarkGrey);
  for (int i = 0; i < 3; ++i) pen.Stroke(368 - i * 7, 74, 362 - i * 7, 80, 3, DarkGrey);
  pen.Shape({{396, 52}, {412, 58}, {420, 64}, {412, 70}, {396, 76}}, Yellow);
  pen.Fill({{396, 52}, {412, 58}, {416, 61}, {396, 58}}, White);
  // The spinning propeller: a thin disc of blurred blades, yellow tips.
  for (int y = 0; y < PlaneHeightPx; ++y) {
    const double t = (y - 64.0) / 54.0;
    if (t * t >= 1) continue;
    const double half = 4 * std::sqrt(1 - t * t);
    for (int x = 420; x <= 428; ++x) {
      if (std::abs(x - 424) > half) continue;
      const int px = static_cast<int>(pen.ox) + x, py = static_cast<int>(pen.oy) + y;
      if (py < static_cast<int>(pen.oy) || py > static_cast<int>(pen.oy) + PlaneHeightPx - 1)
        continue;
      const bool tip = t * t > 0.8;
      if ((px + py) % 2 == 0 || x == 424) PutPixel(px, py, tip ? Yellow : LightGrey);
    }
  }
  pen.Box(420, 60, 424, 68, DarkGrey);
}

void DrawUndercarriage(const Pen& pen) {
  pen.Stroke(312, 88, 322, 104, 4, DarkGrey);
  pen.Stroke(342, 88, 326, 104, 4, DarkGrey);
  pen.Ellipse(324, 104, 12, 12, Black);
  pen.Ellipse(324, 104, 5, 5, LightGrey);
  pen.Ellipse(324, 104, 2, 2, DarkGrey);
}

}  // namespace

void DrawPlane(int x, int y) {
  SetFillStyle(Sky);
  Bar(x, y, x + PlaneWidthPx - 1, y + PlaneHeightPx - 1);
  const Pen pen{static_cast<double>(x), static_cast<double>(y)};
  DrawWing(pen, 84);  // the lower wing, behind the fuselage
  DrawUndercarriage(pen);
  DrawTail(pen);
  DrawFuselage(pen);
  DrawPilot(pen);
  DrawStruts(pen);
  DrawWing(pen, 12);  // the upper wing
  DrawNose(pen);
  // Keep the leftmost columns plain sky (see the header).
  SetFillStyle(Sky);
  Bar(x, y, x + 4, y + PlaneHeightPx - 1);
}

}  // namespace opening_art
