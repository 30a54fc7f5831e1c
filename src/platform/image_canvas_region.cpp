// ImageCanvas's regions of paths: figures with whole-pixel corners and
// upright, level or 45-degree sides become a region in one scan of their
// sides (also for the figure regions of other callers); anything else is
// left to Region::FromPath. Clipping to the region is in
// image_canvas_blit.cpp.
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "platform/canvas.h"
#include "platform/figure_region.h"

namespace gdi {

namespace {

// The even-odd region of figures with whole-pixel corners and
// only upright, level and 45-degree sides (an outline traced pixel by
// pixel, a box, a zoomed copy of either), from one scan of all the
// figures' sides: the pixels of Region::FromPath, which turns each figure
// into a region of its own and combines them, at a fraction of the cost.
// Row y holds pixel x when an odd number of sides crossing the row (top
// end in, bottom end out) lie at x or left of it, which is the rule of
// those regions for such sides (their x on every row is exact).
// Anything else (curves, other slopes, parts of a pixel, rows beyond
// reason) is left to Region::FromPath: no value.
struct Crossing {
  int y, x;
  bool operator<(const Crossing& o) const { return y != o.y ? y < o.y : x < o.x; }
};

// The sides of one figure, closed back to its first corner, as crossings
// of the rows; false where the scan cannot take them.
bool AddSides(std::span<const Point> figure, std::vector<Crossing>& cross, int64_t& total) {
  constexpr int64_t kMaxCrossings = int64_t{1} << 22;
  const size_t n = figure.size();
  if (n < 3) return true;  // no area, as in Region::FromPath
  for (size_t i = 0; i < n; ++i) {
    const Point a = figure[i], b = figure[i + 1 < n ? i + 1 : 0];
    const int64_t dy = int64_t{b.y} - a.y, dx = int64_t{b.x} - a.x;
    if (dy == 0) continue;
    if (dx != 0 && dx != dy && dx != -dy) return false;
    const Point top = dy > 0 ? a : b;
    const int64_t rows = dy > 0 ? dy : -dy, step = dx == 0 ? 0 : ((dx > 0) == (dy > 0) ? 1 : -1);
    total += rows;
    if (total > kMaxCrossings) return false;
    for (int64_t k = 0; k < rows; ++k) cross.push_back({static_cast<int>(top.y + k), static_cast<int>(top.x + k * step)});
  }
  return true;
}

Region RegionOfCrossings(std::vector<Crossing>& cross) {
  // Sorted by rows through one count per row (an outline crosses each row
  // a few times), then each row by x; a spread of rows far beyond the
  // number of crossings is left to the plain sort.
  if (!cross.empty()) {
    int y0 = cross[0].y, y1 = y0;
    for (const Crossing& k : cross) y0 = std::min(y0, k.y), y1 = std::max(y1, k.y);
    const int64_t rows = int64_t{y1} - y0 + 1;
    if (rows <= 4 * int64_t(cross.size()) + 64) {
      thread_local std::vector<uint32_t> start;
      thread_local std::vector<Crossing> sorted;
      start.assign(size_t(rows) + 1, 0);
      for (const Crossing& k : cross) ++start[size_t(k.y - y0) + 1];
      for (size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
      sorted.resize(cross.size());
      for (const Crossing& k : cross) sorted[start[size_t(k.y - y0)]++] = k;
      // start[r] is now the end of row r.
      // A row's few crossings are put in order in place: equal crossings
      // are the same value, so any sort leaves the same row.
      for (size_t r = 0, b = 0; r + 1 < start.size(); b = start[r++]) {
        if (start[r] - b <= 1) continue;
        if (start[r] - b > 16) {
          std::sort(sorted.begin() + b, sorted.begin() + start[r]);
          continue;
        }
        for (size_t i = b + 1; i < start[r]; ++i)
          for (size_t j = i; j > b && sorted[j].x < sorted[j - 1].x; --j) std::swap(sorted[j], sorted[j - 1]);
      }
      cross.swap(sorted);
    } else {
      std::sort(cross.begin(), cross.end());
    }
  }
  // Rows of spans (pixels [a, b)), joined where they touch; equal rows one
  // under the other make one band, as a region keeps them.
  thread_local std::vector<QRect> rects;
  thread_local std::vector<std::pair<int, int>> row, band;
  rects.clear();
  band.clear();
  int bandTop = 0, bandBottom = 0;  // rows [top, bottom)
  auto flush = [&] {
    for (const auto& [a, b] : band) rects.emplace_back(a, bandTop, b - a, bandBottom - bandTop);
    band.clear();
  };
  for (size_t i = 0; i < cross.size();) {
    const int y = cross[i].y;
    size_t j = i;
    while (j < cross.size() && cross[j].y == y) ++j;
    row.clear();
    for (size_t k = i; k + 1 < j; k += 2) {
      const int a = cross[k].x, b = cross[k + 1].x;
      if (a == b) continue;
      if (!row.empty() && row.back().second == a) row.back().second = b;
      else row.emplace_back(a, b);
    }
    i = j;
    if (row.empty()) continue;
    if (!band.empty() && bandBottom == y && row == band) {
      ++bandBottom;
      continue;
    }
    flush();
    band = row;
    bandTop = y, bandBottom = y + 1;
  }
  flush();
  QRegion r;
  if (!rects.empty()) r.setRects(rects.data(), static_cast<int>(rects.size()));
  return Region(r);
}

// A path's figures through that scan.
std::optional<Region> ScannedPathRegion(const QPainterPath& path) {
  thread_local std::vector<Crossing> cross;
  thread_local std::vector<Point> figure;
  cross.clear();
  int64_t total = 0;
  figure.clear();
  for (int i = 0, n = path.elementCount(); i < n; ++i) {
    const QPainterPath::Element& e = path.elementAt(i);
    if (e.type != QPainterPath::MoveToElement && e.type != QPainterPath::LineToElement) return std::nullopt;
    // Whole pixels well inside int, so that no rounding or overflow decides.
    if (!(std::abs(e.x) < 1e9 && std::abs(e.y) < 1e9)) return std::nullopt;
    const int ix = static_cast<int>(e.x), iy = static_cast<int>(e.y);
    if (ix != e.x || iy != e.y) return std::nullopt;
    if (e.type == QPainterPath::MoveToElement) {
      if (!AddSides(figure, cross, total)) return std::nullopt;
      figure.clear();
    }
    figure.push_back({ix, iy});
  }
  if (!AddSides(figure, cross, total)) return std::nullopt;
  return RegionOfCrossings(cross);
}

}  // namespace

std::optional<Region> ScannedFiguresRegion(std::span<const Point> points, std::span<const uint32_t> starts) {
  thread_local std::vector<Crossing> cross;
  cross.clear();
  int64_t total = 0;
  for (size_t f = 0; f < starts.size(); ++f) {
    const size_t from = starts[f], to = f + 1 < starts.size() ? starts[f + 1] : points.size();
    if (from >= to || to > points.size()) continue;
    const std::span<const Point> figure = points.subspan(from, to - from);
    // |v| < 10^9 exactly when v + (10^9 - 1), taken modulo 2^32, is below
    // 2 * 10^9 - 1: inside, it lies in 0 .. 2 * 10^9 - 2; a 32-bit v from
    // 10^9 up gives 2 * 10^9 - 1 .. 2^31 + 10^9 - 2 < 2^32, one from -10^9
    // down wraps to 2^32 - 2^31 + 10^9 - 1 and above. One test a point, no
    // branch.
    constexpr uint32_t kBias = 999999999u, kSpan = 1999999999u;
    uint32_t far = 0;
    for (const Point& p : figure)
      far |= uint32_t{static_cast<uint32_t>(p.x) + kBias >= kSpan} | uint32_t{static_cast<uint32_t>(p.y) + kBias >= kSpan};
    if (far) return std::nullopt;
    // The path leaves out a line to the point it is at; here such a
    // repeat stays. It adds a side of no rows, and a figure of fewer than
    // three points apart adds each of its crossings twice on the same
    // rows: empty spans, or spans split where the two meet and joined
    // again. The region is the same.
    if (!AddSides(figure, cross, total)) return std::nullopt;
  }
  return RegionOfCrossings(cross);
}

Region ImageCanvas::PathToRegion() {
  const QPainterPath path = TakePath();
  if (std::optional<Region> r = ScannedPathRegion(path)) return *std::move(r);
  return Region::FromPath(path);
}

void ImageCanvas::SelectClipPath(RegionOp op) { SelectClipRgn(PathToRegion(), op); }

}  // namespace gdi
