/*
 * Measures chains of consecutive elements: their length, the point they turn about, and the curve
 * and bounding box of a spline through them. The curve work borrows the global spline state and
 * puts its knots back, while the box is cached beside the vertices it was computed from, so a
 * moved vertex is noticed at the next request without any explicit invalidation. Both rest on
 * shared state, so calls must not overlap.
 */
#include "free/select/chain_geometry.h"

#include <cctype>
#include <string>
#include <unordered_map>

#include "model/spline.h"
#include "model/group_table.h"
#include "model/vertex_chain.h"

namespace freeselect {

int ChainLength(int s, int f) { return freedata::ChainRunLength(s, f, CountOf(s)); }

namespace {
// Zero doubles as the failure value, which works because group numbers start at 1: "012" gives 12,
// while "000", "1a2" and a text that ends too early give 0.
int ThreeDigits(const std::string& t, size_t at) {
  if (t.size() < at + 3) return 0;
  int v = 0;
  for (size_t k = at; k < at + 3; ++k) {
    if (!std::isdigit(static_cast<unsigned char>(t[k]))) return 0;
    v = v * 10 + (t[k] - '0');
  }
  return v >= 1 && v < freedata::GroupLimit ? v : 0;
}
}  // namespace

// The size is tested first because size() - 3 is unsigned and would wrap round on a shorter text.
int OutermostGroupOf(const std::string& chain) { return chain.size() < 3 ? 0 : ThreeDigits(chain, chain.size() - 3); }
int OwnGroupOf(const std::string& chain) { return ThreeDigits(chain, 0); }

Pt TurningCentre(int s, int f, int n) {
  const Element& first = El(s, f);
  if (first.GroupNo > 0 && first.GroupNo < freedata::GroupLimit && freedata::GroupTable.Allocated()) {
    const int g2 = OutermostGroupOf(freedata::GroupTable.At(first.GroupNo, s).Chain);
    if (g2 > 0) {
      const freedata::TPdata& b = freedata::GroupTable.At(g2, s);
      return {(static_cast<int64_t>(b.MinX) + b.MaxX) / 2, (static_cast<int64_t>(b.MinY) + b.MaxY) / 2};
    }
  }
  if (n <= 0) return {first.X1, first.Y1};
  int64_t sx = 0, sy = 0;
  for (int k = 0; k < n; ++k) {
    sx += El(s, f + k).X1;
    sy += El(s, f + k).Y1;
  }
  return {sx / n, sy / n};
}

void SplineSamples(int s, int f, int n, std::vector<std::pair<double, double>>& out) {
  out.clear();
  // Knots are stored from index 1 up to n, hence a cap one below the limit; vertices past it do
  // not shape the curve.
  n = std::min(n, freedata::kSplineMaxKnots - 1);
  if (n < 2) return;
  bool moves = false;
  for (int k = 1; k < n && !moves; ++k)
    moves = El(s, f + k).X1 != El(s, f).X1 || El(s, f + k).Y1 != El(s, f).Y1;
  if (!moves) {
    // No curve through one point: every sample is that point.
    out.assign(101, {static_cast<double>(El(s, f).X1), static_cast<double>(El(s, f).Y1)});
    return;
  }
  freedata::SplineState& sp = freedata::Spline;
  // The knot arrays double as the input's point buffer.
  const auto savedX = sp.KnotX, savedY = sp.KnotY;
  const int savedCount = sp.KnotCount;
  for (int k = 1; k <= n; ++k) {
    sp.KnotX[static_cast<size_t>(k)] = El(s, f + k - 1).X1;
    sp.KnotY[static_cast<size_t>(k)] = El(s, f + k - 1).Y1;
  }
  freedata::SplineSetup(n);
  for (int j = 0; j <= 100; ++j) {
    freedata::SplinePoint(j / 100.0);
    out.emplace_back(sp.ResultX, sp.ResultY);
  }
  sp.KnotX = savedX;
  sp.KnotY = savedY;
  sp.KnotCount = savedCount;
}

namespace {
struct SampleBox {
  std::vector<Pt> vertices;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool ok = false;
};
std::unordered_map<int64_t, SampleBox>& SampleBoxes() {
  static std::unordered_map<int64_t, SampleBox> boxes;
  return boxes;
}
}  // namespace

bool SplineSampleBox(int s, int f, int n, double& minX, double& maxX, double& minY, double& maxY) {
  // Surface and first index share one key, distinct while f stays below 10000000. The length n is
  // not part of it, so a chain that grows or shrinks recomputes the same entry.
  SampleBox& b = SampleBoxes()[static_cast<int64_t>(s) * 10000000 + f];
  bool same = static_cast<int>(b.vertices.size()) == n;
  for (int k = 0; k < n && same; ++k) same = b.vertices[static_cast<size_t>(k)].x == El(s, f + k).X1 &&
                                              b.vertices[static_cast<size_t>(k)].y == El(s, f + k).Y1;
  if (!same) {
    b.vertices.clear();
    for (int k = 0; k < n; ++k) b.vertices.push_back({El(s, f + k).X1, El(s, f + k).Y1});
    std::vector<std::pair<double, double>> samples;
    SplineSamples(s, f, n, samples);
    // Fewer than two vertices give no samples; the four numbers copied out then mean nothing and
    // the caller must go by the result.
    b.ok = !samples.empty();
    if (b.ok) {
      b.minX = b.maxX = samples[0].first;
      b.minY = b.maxY = samples[0].second;
      for (const auto& p : samples) {
        b.minX = std::min(b.minX, p.first);
        b.maxX = std::max(b.maxX, p.first);
        b.minY = std::min(b.minY, p.second);
        b.maxY = std::max(b.maxY, p.second);
      }
    }
  }
  minX = b.minX;
  maxX = b.maxX;
  minY = b.minY;
  maxY = b.maxY;
  return b.ok;
}

}  // namespace freeselect
