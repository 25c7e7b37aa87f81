// The pictures of the report, each an inline SVG element with
// class="chart" and a data-chart name.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "report_data.h"

std::string EscapeHtml(const std::string& text);
// Games along x (all games, so the days line up from chart to chart), the
// value of each game as a dot, its running average as a line.
std::string ProgressChart(const std::string& name, const std::string& title,
                          const std::vector<ProgressPoint>& points, const ReportData& data,
                          bool percent);
// The 26 letters on a keyboard, each as hot as it was missed.
std::string KeyboardChart(const std::array<int, 26>& misses);
// A bar split into the landings, the wrong codes and the slow clears.
std::string CostBar(const WeakGlyph& glyph, int largestCost);
