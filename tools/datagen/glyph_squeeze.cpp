#include "datagen/glyph_squeeze.h"

#include <cstdlib>
#include <tuple>

namespace {

using Row = std::vector<uint8_t>;

// A run of ink this long or shorter in a row is part of an upright stroke
// crossing it; longer runs are horizontal strokes.
constexpr int ShortRunPx = 3;

int Ink(const Row& row) {
  int count = 0;
  for (uint8_t pixel : row) count += pixel;
  return count;
}

int LongestRun(const Row& row) {
  int longest = 0, run = 0;
  for (uint8_t pixel : row) {
    run = pixel ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

bool SubsetOf(const Row& a, const Row& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] && !b[i]) return false;
  }
  return true;
}

// Lower is better: which pair of neighbouring rows to merge.
std::tuple<int, int, int, double> MergeCost(const Row& a, const Row& b, int pairIndex,
                                            int rowCount) {
  int differing = 0;
  for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
  int kind;
  if (differing == 0 && LongestRun(a) <= ShortRunPx) {
    kind = 0;  // only uprights cross here: merging shortens them by a pixel
  } else if (differing != 0 && (SubsetOf(a, b) || SubsetOf(b, a))) {
    kind = 1;
  } else if (differing == 0) {
    kind = 2;  // a thick horizontal stroke gets thinner
  } else {
    kind = 3;
  }
  int merged = 0;
  for (size_t i = 0; i < a.size(); ++i) merged += a[i] | b[i];
  const double middle = (rowCount - 1) / 2.0;
  return {kind, differing, merged, std::abs(pairIndex + 0.5 - middle)};
}

// Drops one row: an empty last or first row, else merges the most alike pair.
std::vector<Row> DropOneRow(std::vector<Row> rows) {
  if (rows.size() < 2) return rows;
  if (Ink(rows.back()) == 0) {
    rows.pop_back();
    return rows;
  }
  if (Ink(rows.front()) == 0) {
    rows.erase(rows.begin());
    return rows;
  }
  const int count = static_cast<int>(rows.size());
  int best = 0;
  auto bestCost = MergeCost(rows[0], rows[1], 0, count);
  for (int i = 1; i + 1 < count; ++i) {
    const auto cost = MergeCost(rows[i], rows[i + 1], i, count);
    if (cost < bestCost) {
      bestCost = cost;
      best = i;
    }
  }
  for (size_t x = 0; x < rows[best].size(); ++x) rows[best][x] |= rows[best + 1][x];
  rows.erase(rows.begin() + best + 1);
  return rows;
}

std::vector<Row> RowsOf(const Bitmap& b) {
  std::vector<Row> rows(b.height, Row(b.width));
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) rows[y][x] = b.At(x, y);
  }
  return rows;
}

std::vector<Row> Transposed(const std::vector<Row>& rows) {
  if (rows.empty()) return rows;
  std::vector<Row> columns(rows[0].size(), Row(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) columns[x][y] = rows[y][x];
  }
  return columns;
}

}  // namespace

Bitmap SqueezeTo23(const Bitmap& glyph24) {
  const auto rows = DropOneRow(RowsOf(glyph24));
  const auto squeezed = Transposed(DropOneRow(Transposed(rows)));
  Bitmap out(glyph24.width, glyph24.height);
  for (size_t y = 0; y < squeezed.size(); ++y) {
    for (size_t x = 0; x < squeezed[y].size(); ++x)
      out.Set(static_cast<int>(x), static_cast<int>(y), squeezed[y][x]);
  }
  return out;
}
