/*
 * Turns shapes, blends and lettering into pixel operations on the one shared graphics screen, and
 * reads that screen back for review PNGs. Filled shapes become horizontal one-pixel-high bars,
 * with a pixel belonging to a shape when its centre at (x + 0.5, y + 0.5) lies inside. Thick lines
 * are built from the polygon and ellipse fills. StartGraphics has to run before the drawing
 * helpers, which leave their fill style or line colour set when they return.
 */
#include "datagen/opening_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/display/png_writer.h"
#include "platform/graph.h"
#include "platform/graphics/driver_file.h"

namespace opening_art {

namespace {

// The classic 4x4 ordered-dither thresholds (0..15).
constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Even-odd crossings of row y (through the pixel centres), sorted.
std::vector<double> Crossings(const std::vector<Point>& points, double y) {
  std::vector<double> xs;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const Point& a = points[i];
    const Point& b = points[(i + 1) % n];
    // Each edge owns its upper end but not its lower one, so a corner where the outline passes
    // through the row counts once and the total stays even. A horizontal edge fails both tests,
    // which keeps the division below from being by zero.
    if ((a.second <= y && b.second > y) || (b.second <= y && a.second > y)) {
      xs.push_back(a.first + (y - a.second) / (b.second - a.second) * (b.first - a.first));
    }
  }
  // FillPolygon takes the crossings in pairs from left to right.
  std::sort(xs.begin(), xs.end());
  return xs;
}

}  // namespace

void StartGraphics(const DataGenContext& context) {
  if (!GraphActive()) {
    const std::vector<uint8_t> source = ReadSourceFile(context, "driver/font8x8.txt");
    InitGraphWithResources(DefaultDriverResources(
        std::string_view(reinterpret_cast<const char*>(source.data()), source.size())));
  }
  // Runs on every call, even with the graphics already up, so settings left by earlier drawing do
  // not carry over.
  GraphDefaults();
  SetWriteMode(CopyPut);
  SetLineStyle(1);
}

void FillPolygon(const std::vector<Point>& points, int colour, double dx, double dy) {
  // Also protects points[0] below from an empty list.
  if (points.size() < 3) return;
  double top = points[0].second, bottom = points[0].second;
  for (const Point& p : points) {
    top = std::min(top, p.second);
    bottom = std::max(bottom, p.second);
  }
  std::vector<Point> moved;
  for (const Point& p : points) moved.emplace_back(p.first + dx, p.second + dy);
  SetFillStyle(colour);
  for (int y = static_cast<int>(std::floor(top + dy));
       y <= static_cast<int>(std::ceil(bottom + dy)); ++y) {
    const std::vector<double> xs = Crossings(moved, y + 0.5);
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // First and last pixel whose centres lie in the span: crossings at 10 and 16 give pixels 10
      // to 15, so a square starting at 16 does not overlap. A span that holds no centre, such as
      // 10.6 to 11.4, gives x1 = 11 and x2 = 10 and draws nothing.
      const int x1 = static_cast<int>(std::ceil(xs[i] - 0.5));
      const int x2 = static_cast<int>(std::floor(xs[i + 1] - 0.5));
      if (x1 <= x2) Bar(x1, y, x2, y);
    }
  }
}

void OutlinePolygon(const std::vector<Point>& points, int colour, double dx, double dy) {
  SetColor(colour);
  SetWriteMode(CopyPut);
  for (size_t i = 0; i < points.size(); ++i) {
    const Point& a = points[i];
    const Point& b = points[(i + 1) % points.size()];
    // Corners round to the nearest pixel: 10 and 16 become 10 and 16, so the right and bottom
    // lines fall just outside a fill that ends at 15.
    Line(static_cast<int>(std::lround(a.first + dx - 0.5)),
         static_cast<int>(std::lround(a.second + dy - 0.5)),
         static_cast<int>(std::lround(b.first + dx - 0.5)),
         static_cast<int>(std::lround(b.second + dy - 0.5)));
  }
}

void FillEllipse(double cx, double cy, double rx, double ry, int colour) {
  if (rx <= 0 || ry <= 0) return;
  SetFillStyle(colour);
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry));
       ++y) {
    const double t = (y + 0.5 - cy) / ry;
    // Rows whose centre is outside the ellipse are skipped, which also keeps the square root real.
    if (t * t >= 1) continue;
    const double half = rx * std::sqrt(1 - t * t);
    const int x1 = static_cast<int>(std::ceil(cx - half - 0.5));
    const int x2 = static_cast<int>(std::floor(cx + half - 0.5));
    if (x1 <= x2) Bar(x1, y, x2, y);
  }
}

void ThickLine(double x1, double y1, double x2, double y2, double widthPx, int colour) {
  const double length = std::hypot(x2 - x1, y2 - y1);
  if (length > 0) {
    // The line's normal, scaled to half the width. A line of zero length has none, so only the
    // round ends are drawn, as a dot.
    const double nx = -(y2 - y1) / length * widthPx / 2, ny = (x2 - x1) / length * widthPx / 2;
    FillPolygon({{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}, {x1 - nx, y1 - ny}},
                colour);
  }
  FillEllipse(x1, y1, widthPx / 2, widthPx / 2, colour);
  FillEllipse(x2, y2, widthPx / 2, widthPx / 2, colour);
}

void DitherBlend(int x1, int y1, int x2, int y2, int from, int to) {
  const int rows = std::max(1, y2 - y1 + 1);
  for (int y = y1; y <= y2; ++y) {
    // 0 at the top row, 16 past the bottom one.
    const int level = (y - y1) * 17 / rows;
    // Thresholds run from 0 to 15, so level 0 gives only `from` and level 16 only `to`. A 4-row
    // blend has levels 0, 4, 8 and 12 and never becomes solid `to`; that takes 17 rows. The
    // pattern follows screen coordinates, so neighbouring areas line up.
    for (int x = x1; x <= x2; ++x) PutPixel(x, y, Bayer[y & 3][x & 3] < level ? to : from);
  }
}

void Checker(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if ((x + y) % 2 == 0) PutPixel(x, y, colour);
    }
  }
}

int LetterWidth(std::string_view text, int scale, int spacingPx) {
  if (text.empty()) return 0;
  // No spacing after the last letter: 8 letters at scale 2 with spacing 4 give 8 * 20 - 4 = 156.
  return static_cast<int>(text.size()) * (8 * scale + spacingPx) - spacingPx;
}

void Letters(int x, int y, std::string_view text, int colour, int scale, int spacingPx) {
  const DriverResources& resources = LoadedDriverResources();
  SetFillStyle(colour);
  for (char ch : text) {
    // The cast keeps bytes above 127 from turning negative.
    const int code = static_cast<unsigned char>(ch) - DriverFirstChar;
    if (code >= 0 && code < DriverCharCount) {
      for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
          if (resources.font[code][row] & (0x80 >> col)) {
            Bar(x + col * scale, y + row * scale, x + col * scale + scale - 1,
                y + row * scale + scale - 1);
          }
        }
      }
    }
    // Characters outside the font draw nothing but still take up their width, in step with
    // LetterWidth.
    x += 8 * scale + spacingPx;
  }
}

void LettersCentred(int y, std::string_view text, int colour, int scale, int spacingPx) {
  // The font's 8th column is always empty: centre on the ink.
  const int width = LetterWidth(text, scale, spacingPx) - scale;
  Letters(320 - width / 2, y, text, colour, scale, spacingPx);
}

bool WriteReviewPng(const std::string& path, int x1, int y1, int x2, int y2,
                    const PictureColours& colours) {
  std::vector<uint32_t> rgb;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      // Each gun as the display shows it: the top two bits, 0/85/170/255.
      const auto& c = colours[GetPixel(x, y) & 15];
      uint32_t pixel = 0;
      // The first gun ends up in the highest of the three bytes.
      for (int gun = 0; gun < 3; ++gun) pixel = pixel << 8 | (c[gun] >> 6) * 85u;
      rgb.push_back(pixel);
    }
  }
  return WritePng(path, x2 - x1 + 1, y2 - y1 + 1, rgb);
}

}  // namespace opening_art
