// The pictures of the report, each an inline SVG element with
// class="chart" and a data-chart name, and after it the same figures in
// words for a reader who cannot see it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "report_data.h"

std::string EscapeHtml(const std::string& text);
enum class ChartValue { Seconds, Percent };
// Games along x (all games, so the days line up from chart to chart), the
// value of each game as a dot, its running average as a line over them.
std::string ProgressChart(const std::string& name, const std::string& title,
                          const std::vector<ProgressPoint>& points, const ReportData& data,
                          ChartValue kind);
// The chart's figures in a sentence.
std::string ChartFigures(const std::vector<ProgressPoint>& points, ChartValue kind);
// The 26 letters on a keyboard, each as hot as it was missed per time met.
std::string KeyboardChart(const std::array<int, 26>& misses, const std::array<int, 26>& met);
// A bar split into the landings, the wrong codes and the slow clears.
std::string CostBar(const WeakGlyph& glyph, int largestCost);
struct Rgb {
  int red, green, blue;
};
// A key's fill for heat 0..1: from a pale grey to a deep red.
Rgb KeyHeatColour(double heat);
// "#rrggbb" text ink that reads best on this fill (WCAG contrast).
std::string InkFor(int red, int green, int blue);
double ContrastRatio(int r1, int g1, int b1, int r2, int g2, int b2);
