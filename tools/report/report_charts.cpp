// Drawing the report's charts as SVG text.
#include "report_charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Drawn at most at this size, and scaled down to a phone's width: the text
// sizes in the style keep the labels at 11 px or more at 390 px.
constexpr int ChartWidth = 420, ChartHeight = 230;
// The plot is what the margins leave: 420 - 52 - 12 = 356 wide and 230 - 30 - 42 = 158 high. The
// left margin holds the value labels, the top one the title, the bottom one the dates and the
// caption.
constexpr int MarginLeft = 52, MarginRight = 12, MarginTop = 30, MarginBottom = 42;
constexpr int PlotWidth = ChartWidth - MarginLeft - MarginRight;
constexpr int PlotHeight = ChartHeight - MarginTop - MarginBottom;
constexpr int GridLines = 5;  // with the round tops below, every label is a round number
// Days are labelled while there is room for them; then every n-th.
constexpr int DayLabelWidthPx = 96;
// Closer than this the day lines would hatch the chart: only some are drawn.
constexpr int DayLineGapPx = 12;

// One decimal, a tenth of a pixel, keeps the SVG text short.
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// A round top for the y axis at or above `largest`.
double NiceTop(double largest) {
  // Zero has no logarithm, and a top of 0 would make the chart divide by zero.
  if (largest <= 0) return 10;
  // The power of ten at or below the largest value: 3.2 gives step 1 and a top of 5, 0.7 gives
  // step 0.1 and a top of 1.
  const double step = std::pow(10.0, std::floor(std::log10(largest)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (m * step >= largest) return m * step;
  }
  return 10 * step;
}

// Percent values come as fractions, so 0.93 is written "93%"; seconds keep two decimals.
std::string ValueText(double v, ChartValue kind) {
  char text[32];
  if (kind == ChartValue::Percent) {
    std::snprintf(text, sizeof text, "%.0f%%", v * 100);
  } else {
    std::snprintf(text, sizeof text, "%.2f s", v);
  }
  return text;
}

// Turns an sRGB channel 0..255 into linear light 0..1, as the WCAG contrast formula needs; the
// darkest values lie on a straight part of the curve.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(int r, int g, int b) {
  // The weights add up to 1, so black gives 0 and white gives 1.
  return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}

}  // namespace

// The result fits element text and double-quoted attributes; an apostrophe passes unchanged. Each
// byte is judged alone, so a two-byte UTF-8 character becomes two question marks, and a tab or
// line break becomes one.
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
        // Only printable ASCII reaches the page: no NUL, no broken UTF-8.
        out += (ch >= ' ' && ch <= '~') ? ch : '?';
    }
  }
  return out;
}

// The name goes into the attribute as it stands, so it must be a plain word; the title, days and
// dates are escaped. Later elements paint over earlier ones, so the order of the appends is the
// order of the layers.
std::string ProgressChart(const std::string& name, const std::string& title,
                          const std::vector<ProgressPoint>& points, const ReportData& data,
                          ChartValue kind) {
  // At least 1, so that an empty record still gets axes.
  const int games = std::max(1, data.games);
  auto x = [games](int game) {
    // Game numbers count from 0 and span the whole width: of 5 games, number 2 lands at 52 + 356 *
    // 2 / 4 = 230. A lone game goes to the middle, as games - 1 would be a zero divisor.
    return MarginLeft + (games == 1 ? PlotWidth / 2.0 : PlotWidth * game / double(games - 1));
  };
  // Percent charts keep a fixed 0..100% axis; only seconds fit the axis to the data.
  double top = 1.0;
  if (kind == ChartValue::Seconds) {
    double largest = 0;
    for (const ProgressPoint& p : points) largest = std::max({largest, p.value, p.average});
    top = NiceTop(largest);
  }
  // SVG's y grows downwards, so value 0 lies at 30 + 158 = 188 and the top value at 30. A value
  // above the top is held at the top edge.
  auto y = [top](double v) { return MarginTop + PlotHeight * (1 - std::min(v, top) / top); };

  std::string svg = "<svg class=\"chart\" data-chart=\"" + name + "\" data-points=\"" +
                    std::to_string(points.size()) + "\" viewBox=\"0 0 " +
                    std::to_string(ChartWidth) + " " + std::to_string(ChartHeight) +
                    "\" role=\"img\" aria-label=\"" + EscapeHtml(title) + "\">";
  svg += "<text class=\"title\" x=\"8\" y=\"20\">" + EscapeHtml(title) + "</text>";
  // Both ends count, so six lines are drawn; a top of 2.5 s labels them 0.00, 0.50 and so on up to
  // 2.50.
  for (int i = 0; i <= GridLines; ++i) {
    const double v = top * i / GridLines;
    const std::string gy = Num(y(v));
    svg += "<line class=\"grid\" x1=\"" + std::to_string(MarginLeft) + "\" x2=\"" +
           std::to_string(MarginLeft + PlotWidth) + "\" y1=\"" + gy + "\" y2=\"" + gy + "\"/>";
    svg += "<text class=\"axis\" text-anchor=\"end\" x=\"" + std::to_string(MarginLeft - 5) +
           "\" y=\"" + Num(y(v) + 4) + "\">" + ValueText(v, kind) + "</text>";
  }
  // A day begins: a line, and its date while labels do not collide.
  double lastLabelX = -1e9, lastLineX = -1e9;
  for (const ReportData::DayStart& day : data.days) {
    // Half a game's step to the left puts the line between two days' games: with 5 games the step
    // is 89, so a day starting at game 2 gets its line at 230 - 44.5 = 185.5.
    const double dx = x(day.game) - (games > 1 ? PlotWidth / double(games - 1) / 2 : 0);
    // The first game's line would fall left of the plot, so it is held at the axis.
    const double lx = std::max(double(MarginLeft), dx);
    // Measured from the last line drawn, not the last day seen, so skipped days cannot add up to a
    // gap. A skipped line loses its date too.
    if (lx - lastLineX < DayLineGapPx) continue;
    lastLineX = lx;
    svg += "<line class=\"day\" x1=\"" + Num(lx) + "\" x2=\"" + Num(lx) + "\" y1=\"" +
           std::to_string(MarginTop) + "\" y2=\"" + std::to_string(MarginTop + PlotHeight) + "\"/>";
    // The date is written to the right of its line, so it also needs 96 px before the chart's
    // right edge: none starts beyond x = 324.
    if (lx - lastLabelX >= DayLabelWidthPx && lx + DayLabelWidthPx <= ChartWidth) {
      svg += "<text class=\"axis\" x=\"" + Num(lx + 2) + "\" y=\"" +
             std::to_string(ChartHeight - MarginBottom + 16) + "\">" + EscapeHtml(day.day) +
             "</text>";
      lastLabelX = lx;
    }
  }
  svg += "<text class=\"axis\" x=\"" + std::to_string(MarginLeft + PlotWidth) +
         "\" text-anchor=\"end\" y=\"" + std::to_string(ChartHeight - 6) + "\">games by day (" +
         std::to_string(points.size()) + " shown)</text>";
  // The axes and day lines stay, as other series may have games; only the dots and the average are
  // left out.
  if (points.empty()) {
    svg += "<text class=\"none\" x=\"" + std::to_string(MarginLeft + PlotWidth / 2) + "\" y=\"" +
           std::to_string(MarginTop + PlotHeight / 2) +
           "\" text-anchor=\"middle\">no game to show yet</text>";
    return svg + "</svg>";
  }
  // The dots first, the average over them, so it shows however many games.
  for (const ProgressPoint& p : points) {
    svg += "<circle class=\"game\" cx=\"" + Num(x(p.game)) + "\" cy=\"" + Num(y(p.value)) +
           "\" r=\"2.5\"><title>" + EscapeHtml(p.when.empty() ? "date unknown" : p.when) + ": " +
           ValueText(p.value, kind) + " (average " + ValueText(p.average, kind) +
           ")</title></circle>";
  }
  std::string line;
  // The average uses the same x as the dots, so games of other series leave gaps that the line
  // crosses straight.
  for (const ProgressPoint& p : points) line += Num(x(p.game)) + "," + Num(y(p.average)) + " ";
  // The same path twice: the halo lies under the average line and over the dots.
  svg += "<polyline class=\"halo\" points=\"" + line + "\"/>";
  svg += "<polyline class=\"average\" points=\"" + line + "\"/>";
  return svg + "</svg>";
}

std::string ChartFigures(const std::vector<ProgressPoint>& points, ChartValue kind) {
  if (points.empty()) return "No game to show yet.";
  // Points are in playing order, so front is the oldest game, whose average is its own value. With
  // a single game both averages are equal.
  const ProgressPoint& first = points.front();
  const ProgressPoint& last = points.back();
  return std::to_string(points.size()) + (points.size() == 1 ? " game" : " games") +
         ": the average of the last " + std::to_string(RunningAverageGames) + " went from " +
         ValueText(first.average, kind) + " to " + ValueText(last.average, kind) +
         "; the latest game " + ValueText(last.value, kind) + ".";
}

double ContrastRatio(int r1, int g1, int b1, int r2, int g2, int b2) {
  const double a = Luminance(r1, g1, b1), b = Luminance(r2, g2, b2);
  // The lighter colour goes on top, so the order of the two does not matter: 1 for equal colours,
  // 1.05 / 0.05 = 21 for black and white.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::string InkFor(int red, int green, int blue) {
  // The palest key (244, 244, 244) gets black ink, the hottest (150, 20, 20) white; a tie goes to
  // white.
  return ContrastRatio(red, green, blue, 255, 255, 255) >= ContrastRatio(red, green, blue, 0, 0, 0)
             ? "#ffffff"
             : "#000000";
}

Rgb KeyHeatColour(double heat) {
  // Outside 0..1 a channel could leave 0..255 and no longer fit two hex digits. Heat 0.5 gives
  // (197, 132, 132).
  heat = std::clamp(heat, 0.0, 1.0);
  return {static_cast<int>(244 - heat * (244 - 150)), static_cast<int>(244 - heat * (244 - 20)),
          static_cast<int>(244 - heat * (244 - 20))};
}

std::string KeyboardChart(const std::array<int, 26>& misses, const std::array<int, 26>& met) {
  static constexpr const char* Rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr int Key = 46, Gap = 6, RowShift[] = {0, 20, 44};
  double largest = 0;
  for (size_t i = 0; i < 26; ++i) largest = std::max(largest, SlipsPerThousand(misses[i], met[i]));
  // Without a single slip this avoids 0 / 0, and a worst rate below 1 in 1000 stays pale.
  largest = std::max(largest, 1.0);
  const int width = 10 * (Key + Gap) + 10, height = 3 * (Key + Gap) + 10;
  std::string svg =
      "<svg class=\"chart keyboard\" data-chart=\"keys\" data-points=\"26\" viewBox=\"0 0 " +
      std::to_string(width) + " " + std::to_string(height) +
      "\" role=\"img\" aria-label=\"slips per 1000 letters met, by key\">";
  for (int r = 0; r < 3; ++r) {
    const std::string row = Rows[r];
    for (size_t i = 0; i < row.size(); ++i) {
      const char letter = row[i];
      const size_t at = static_cast<size_t>(letter - 'a');
      const double rate = SlipsPerThousand(misses[at], met[at]);
      // Heat is relative to this record's worst key: with rates 40 and 20 the keys get 1 and 0.5.
      // The same colour in two reports can mean different rates.
      const double heat = rate / largest;
      const auto [red, green, blue] = KeyHeatColour(heat);
      // Room for "#", six hex digits and the final zero.
      char fill[8];
      std::snprintf(fill, sizeof fill, "#%02x%02x%02x", red, green, blue);
      const std::string ink = InkFor(red, green, blue);
      // Each row starts further right, as on a real keyboard: "s" is at x = 5 + 20 + 52 = 77, y =
      // 57.
      const int kx = 5 + RowShift[r] + static_cast<int>(i) * (Key + Gap), ky = 5 + r * (Key + Gap);
      char rateText[16];
      std::snprintf(rateText, sizeof rateText, "%.0f", rate);
      svg += "<g class=\"key\" data-letter=\"" + std::string(1, letter) + "\" data-misses=\"" +
             std::to_string(misses[at]) + "\" data-met=\"" + std::to_string(met[at]) +
             "\"><rect x=\"" + std::to_string(kx) + "\" y=\"" + std::to_string(ky) + "\" width=\"" +
             std::to_string(Key) + "\" height=\"" + std::to_string(Key) + "\" rx=\"6\" fill=\"" +
             fill + "\"/>";
      svg += "<text x=\"" + std::to_string(kx + 8) + "\" y=\"" + std::to_string(ky + 20) +
             "\" fill=\"" + ink + "\" class=\"letter\">" + std::string(1, letter) + "</text>";
      // A key never met shows 0 like one never missed; the title's counts tell them apart.
      svg += "<text x=\"" + std::to_string(kx + Key - 5) + "\" y=\"" +
             std::to_string(ky + Key - 6) + "\" fill=\"" + ink +
             "\" text-anchor=\"end\" class=\"count\">" + rateText + "</text><title>" +
             std::string(1, letter) + ": " + std::to_string(misses[at]) + " slips in " +
             std::to_string(met[at]) + " letters met</title></g>";
    }
  }
  return svg + "</svg>";
}

// largestCost is the cost that fills all 140 px, shared by the bars to be compared: 20 of 40 gives
// 70 px. It must not be below this glyph's three parts together, or the bar is cut off at its
// right edge.
std::string CostBar(const WeakGlyph& glyph, int largestCost) {
  constexpr int Width = 140, Height = 14;
  const double scale = static_cast<double>(Width) / std::max(1, largestCost);
  std::string svg = "<svg class=\"bar\" width=\"" + std::to_string(Width) + "\" height=\"" +
                    std::to_string(Height) + "\" aria-hidden=\"true\">";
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
