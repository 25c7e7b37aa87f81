// The report as one self-contained HTML page: inline SVG pictures, inline
// style, a small inline script; nothing is fetched from anywhere.
#pragma once

#include <string>

#include "report_data.h"

constexpr const char* ReportFileName = "glyfall-report.html";

// Glyph pictures come from the data files the caller has opened; without
// them a glyph is shown by its code alone.
std::string ReportPage(const ReportData& data);
