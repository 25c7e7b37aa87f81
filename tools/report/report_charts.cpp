// Drawing the report's charts as SVG text.
#include "report_charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int ChartWidth = 560, ChartHeight = 230;
constexpr int MarginLeft = 48, MarginRight = 14, MarginTop = 28, MarginBottom = 40;
// The plot area comes to 498 x 162 pixels, from (48, 28) to (546, 190).
constexpr int PlotWidth = ChartWidth - MarginLeft - MarginRight;
constexpr int PlotHeight = ChartHeight - MarginTop - MarginBottom;
constexpr int GridLines = 5;  // with the round tops below, every label is a round number
// Days are labelled while there is room for them; then every n-th.
constexpr int DayLabelWidthPx = 70;
// Closer than this the day lines would hatch the chart: only some are drawn.
constexpr int DayLineGapPx = 12;

// Coordinates are rounded to a tenth of a pixel, which keeps the SVG text short.
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// A round top for the y axis at or above `largest`.
double NiceTop(double largest) {
  // The logarithm needs a positive number, and a top of 0 would make the chart divide by zero.
  if (largest <= 0) return 10;
  // The power of ten at or below `largest`: 37 gives 10, then 10, 20 and 25 are too small and 50
  // is the top, with grid labels 10 apart.
  const double step = std::pow(10.0, std::floor(std::log10(largest)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (m * step >= largest) return m * step;
  }
  return 10 * step;
}

// Percent values arrive as fractions: 0.873 prints as "87%", while a plain 37.25 keeps one
// decimal.
std::string ValueText(double v, bool percent) {
  char text[32];
  if (percent) {
    std::snprintf(text, sizeof text, "%.0f%%", v * 100);
  } else {
    std::snprintf(text, sizeof text, "%.1f", v);
  }
  return text;
}

}  // namespace

// One pass over the input, so the "&" of an inserted entity is not escaped again. Single quotes
// pass unchanged: use the result as text or inside double-quoted attributes.
std::string EscapeHtml(const std::string& text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

std::string ProgressChart(const std::string& name, const std::string& title,
                          const std::vector<ProgressPoint>& points, const ReportData& data,
                          bool percent) {
  // At least 1, so that an empty record takes the single-game branch below instead of dividing by
  // games - 1.
  const int games = std::max(1, data.games);
  // Takes the index among all games, not the position in `points`, so games missing from a series
  // leave a gap. Of 11 games, game 5 lies at 48 + 498 * 5 / 10 = 297; a lone game sits at the same
  // middle.
  auto x = [games](int game) {
    return MarginLeft + (games == 1 ? PlotWidth / 2.0 : PlotWidth * game / double(games - 1));
  };
  // Accuracy has the fixed top of 100%, so its charts share one scale; other values get a top
  // fitted to their largest.
  double top = 1.0;
  if (!percent) {
    double largest = 0;
    for (const ProgressPoint& p : points) largest = std::max({largest, p.value, p.average});
    top = NiceTop(largest);
  }
  // SVG y grows downwards, hence the 1 minus: 0 maps to the bottom edge at 190 and `top` to 28.
  // Larger values are held at the top edge.
  auto y = [top](double v) { return MarginTop + PlotHeight * (1 - std::min(v, top) / top); };

  std::string svg = "<svg class=\"chart\" data-chart=\"" + name + "\" data-points=\"" +
                    std::to_string(points.size()) + "\" width=\"" + std::to_string(ChartWidth) +
                    "\" height=\"" + std::to_string(ChartHeight) + "\" viewBox=\"0 0 " +
                    std::to_string(ChartWidth) + " " + std::to_string(ChartHeight) +
                    "\" role=\"img\" aria-label=\"" + EscapeHtml(title) + "\">";
  svg += "<text class=\"title\" x=\"" + std::to_string(MarginLeft) + "\" y=\"18\">" +
         EscapeHtml(title) + "</text>";
  // Five intervals need six lines, the zero line included.
  for (int i = 0; i <= GridLines; ++i) {
    const double v = top * i / GridLines;
    const std::string gy = Num(y(v));
    svg += "<line class=\"grid\" x1=\"" + std::to_string(MarginLeft) + "\" x2=\"" +
           std::to_string(MarginLeft + PlotWidth) + "\" y1=\"" + gy + "\" y2=\"" + gy + "\"/>";
    svg += "<text class=\"axis\" text-anchor=\"end\" x=\"" + std::to_string(MarginLeft - 6) +
           "\" y=\"" + Num(y(v) + 4) + "\">" + ValueText(v, percent) + "</text>";
  }
  // A day begins: a line, and its date while labels do not collide.
  double lastLabelX = -1e9, lastLineX = -1e9;
  for (const ReportData::DayStart& day : data.days) {
    // The line falls half a step before the day's first game, between two dots: with 11 games a
    // day starting at game 5 gets 297 - 24.9 = 272.1. For game 0 that would lie left of the plot,
    // so it is held at the margin below.
    const double dx = x(day.game) - (games > 1 ? PlotWidth / double(games - 1) / 2 : 0);
    const double lx = std::max(double(MarginLeft), dx);
    // The gap is measured from the last line drawn, not the last day seen, so a dense stretch
    // still gets a line now and then. A skipped day loses its label too.
    if (lx - lastLineX < DayLineGapPx) continue;
    lastLineX = lx;
    svg += "<line class=\"day\" x1=\"" + Num(lx) + "\" x2=\"" + Num(lx) + "\" y1=\"" +
           std::to_string(MarginTop) + "\" y2=\"" + std::to_string(MarginTop + PlotHeight) + "\"/>";
    // A label needs 70 pixels from the previous label and 35 to the chart's right edge, so none
    // starts beyond x = 525.
    if (lx - lastLabelX >= DayLabelWidthPx && lx + DayLabelWidthPx / 2 <= ChartWidth) {
      // The year is dropped: "2026-01-31" shows as "01-31". substr throws when the text has fewer
      // than five characters, so days must keep that form.
      svg += "<text class=\"axis\" x=\"" + Num(lx + 2) + "\" y=\"" +
             std::to_string(ChartHeight - MarginBottom + 16) + "\">" +
             EscapeHtml(day.day.substr(5)) + "</text>";
      lastLabelX = lx;
    }
  }
  svg += "<text class=\"axis\" x=\"" + std::to_string(MarginLeft + PlotWidth) +
         "\" text-anchor=\"end\" y=\"" + std::to_string(ChartHeight - 6) + "\">games by day (" +
         std::to_string(points.size()) + " shown)</text>";
  if (points.empty()) {
    svg += "<text class=\"none\" x=\"" + std::to_string(MarginLeft + PlotWidth / 2) + "\" y=\"" +
           std::to_string(MarginTop + PlotHeight / 2) +
           "\" text-anchor=\"middle\">no game long enough to measure yet</text>";
  } else {
    // The average goes in before the dots because SVG paints in document order; the dots then stay
    // on top and their tooltips can be reached.
    std::string line;
    for (const ProgressPoint& p : points) {
      line += Num(x(p.game)) + "," + Num(y(p.average)) + " ";
    }
    svg += "<polyline class=\"average\" points=\"" + line + "\"/>";
    for (const ProgressPoint& p : points) {
      svg += "<circle class=\"game\" cx=\"" + Num(x(p.game)) + "\" cy=\"" + Num(y(p.value)) +
             "\" r=\"3\"><title>" + EscapeHtml(p.when) + ": " + ValueText(p.value, percent) +
             " (average " + ValueText(p.average, percent) + ")</title></circle>";
    }
  }
  return svg + "</svg>";
}

std::string KeyboardChart(const std::array<int, 26>& misses) {
  static constexpr const char* Rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr int Key = 46, Gap = 6, RowShift[] = {0, 20, 44};
  // At least 1, so a record without misses gives every key a heat of 0 instead of dividing by
  // zero.
  const int largest = std::max(1, *std::max_element(misses.begin(), misses.end()));
  // Room for the ten keys of the longest row and three rows, with a border of 5: 530 x 166.
  const int width = 10 * (Key + Gap) + 10, height = 3 * (Key + Gap) + 10;
  std::string svg = "<svg class=\"chart\" data-chart=\"keys\" data-points=\"26\" width=\"" +
                    std::to_string(width) + "\" height=\"" + std::to_string(height) +
                    "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
                    "\" role=\"img\" aria-label=\"missed keys\">";
  for (int r = 0; r < 3; ++r) {
    const std::string row = Rows[r];
    for (size_t i = 0; i < row.size(); ++i) {
      const char letter = row[i];
      const int count = misses[static_cast<size_t>(letter - 'a')];
      // Heat is relative to the most missed key, so colours compare keys within one report, not
      // between reports. A heat of 0.5 gives red 222, green 142, blue 137.
      const double heat = static_cast<double>(count) / largest;
      // From a pale grey to a deep red.
      const int red = static_cast<int>(244 - heat * (244 - 200));
      const int green = static_cast<int>(244 - heat * (244 - 40));
      const int blue = static_cast<int>(244 - heat * (244 - 30));
      char fill[8];
      std::snprintf(fill, sizeof fill, "#%02x%02x%02x", red, green, blue);
      // Key "s", second in the middle row, lands at x = 5 + 20 + 52 = 77, y = 57.
      const int kx = 5 + RowShift[r] + static_cast<int>(i) * (Key + Gap), ky = 5 + r * (Key + Gap);
      svg += "<g class=\"key\" data-letter=\"" + std::string(1, letter) + "\" data-misses=\"" +
             std::to_string(count) + "\"><rect x=\"" + std::to_string(kx) + "\" y=\"" +
             std::to_string(ky) + "\" width=\"" + std::to_string(Key) + "\" height=\"" +
             std::to_string(Key) + "\" rx=\"6\" fill=\"" + fill + "\"/>";
      // White lettering on the darker keys, dark on the pale ones.
      const char* ink = heat > 0.55 ? "#fff" : "#222";
      svg += "<text x=\"" + std::to_string(kx + 8) + "\" y=\"" + std::to_string(ky + 20) +
             "\" fill=\"" + ink + "\" class=\"letter\">" + std::string(1, letter) + "</text>";
      svg += "<text x=\"" + std::to_string(kx + Key - 6) + "\" y=\"" +
             std::to_string(ky + Key - 7) + "\" fill=\"" + ink +
             "\" text-anchor=\"end\" class=\"count\">" + std::to_string(count) + "</text><title>" +
             std::string(1, letter) + ": missed " + std::to_string(count) + " times</title></g>";
    }
  }
  return svg + "</svg>";
}

std::string CostBar(const WeakGlyph& glyph, int largestCost) {
  constexpr int Width = 180, Height = 14;
  // Bars are comparable when drawn with the same largestCost: at 90 a cost point is 2 pixels wide,
  // so a cost of 30 takes 60 of the 180.
  const double scale = static_cast<double>(Width) / std::max(1, largestCost);
  std::string svg = "<svg class=\"bar\" width=\"" + std::to_string(Width) + "\" height=\"" +
                    std::to_string(Height) + "\">";
  double at = 0;
  const std::pair<int, const char*> parts[] = {{LandingCost * glyph.landed, "landed"},
                                               {WrongCost * glyph.wrongs, "wrong"},
                                               {SlowCost * glyph.slow, "slow"}};
  for (const auto& [cost, kind] : parts) {
    if (cost == 0) continue;
    svg += "<rect class=\"" + std::string(kind) + "\" x=\"" + Num(at) + "\" width=\"" +
           Num(cost * scale) + "\" height=\"" + std::to_string(Height) + "\"/>";
    // Adds the unrounded width, so the rounding in Num does not build up from part to part.
    at += cost * scale;
  }
  return svg + "</svg>";
}
