// ImageCanvas's pixel geometry: the word fills, the ellipse loops (traced
// once per size and kept), the Bresenham steps of thin lines and the
// flattened arcs. The store they write into, its clip and the engine that
// walks these pixels are in image_canvas_internal.h and
// image_canvas_engine.cpp; the canvas calls in image_canvas.cpp.
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/image_canvas_internal.h"

namespace gdi {
namespace {

// n copies of one 32-bit word from p on: the solid fills' inner loop, with
// wide stores where the processor has them.
__attribute__((target("avx2"))) void FillWordsAvx2(uint32_t* p, size_t n, uint32_t c) {
  const __m256i v = _mm256_set1_epi32(static_cast<int>(c));
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i + 8), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i + 16), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i + 24), v);
  }
  for (; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), v);
  for (; i < n; ++i) p[i] = c;
}

// n words copied from q to p with the fills' wide stores.
__attribute__((target("avx2"))) void CopyWordsAvx2(uint32_t* p, const uint32_t* q, size_t n) {
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + i + 8));
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + i + 16));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + i + 24));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), a);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i + 8), b);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i + 16), c);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i + 24), d);
  }
  for (; i < n; ++i) p[i] = q[i];
}

// Pixels of the ellipse inscribed in the inclusive box x0..x1, y0..y1, in
// counter-clockwise order on screen starting at the right end of the middle
// row, consecutive duplicates removed. (Bresenham-type ellipse in a
// rectangle; handles even and odd sizes.)
std::vector<Point> EllipseLoopAt(int x0, int y0, int x1, int y1);

}  // namespace

void CopyWords(uint32_t* p, const uint32_t* q, size_t n) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) CopyWordsAvx2(p, q, n);
  else std::copy(q, q + n, p);
}

void FillManyWords(uint32_t* p, size_t n, uint32_t c) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) FillWordsAvx2(p, n, c);
  else std::fill(p, p + n, c);
}

// The upper right quarter of that loop, in its order: the other quarters
// are its mirror images about the box's middle (x0 + x1 - x and y0 + y1 - y),
// so that only this one is traced.
void EllipseQuarterAt(int x0, int y0, int x1, int y1, std::vector<Point>& ur) {
  ur.clear();
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  long a = x1 - x0, b = y1 - y0, b1 = b & 1;
  double dx = 4.0 * (1 - a) * b * b, dy = 4.0 * (b1 + 1) * a * a;
  double err = dx + dy + b1 * a * a;
  long ya = y0 + (b + 1) / 2;  // lower half, going down
  long yb = ya - b1;           // upper half, going up
  long xa = x0, xb = x1;
  const double a8 = 8.0 * a * a, b8 = 8.0 * b * b;
  do {
    ur.push_back({int(xb), int(yb)});
    const double e2 = 2 * err;
    if (e2 <= dy) {
      ++ya;
      --yb;
      err += dy += a8;
    }
    if (e2 >= dx || 2 * err > dy) {
      ++xa;
      --xb;
      err += dx += b8;
    }
  } while (xa <= xb);
  while (ya - yb <= b) {  // flat ellipses: finish the tips
    ++ya;
    ur.push_back({int(xb + 1), int(yb)});
    --yb;
  }
}

namespace {

// The whole loop from its upper right quarter: that quarter, the upper left
// backwards, the lower left, the lower right backwards.
void LoopFromQuarter(const std::vector<Point>& ur, int64_t sx, int64_t sy, int dx, int dy, std::vector<Point>& loop) {
  loop.clear();
  loop.reserve(ur.size() * 4);
  auto push = [&](int64_t x, int64_t y) {
    const Point p{static_cast<int>(x + dx), static_cast<int>(y + dy)};
    if (loop.empty() || !(loop.back() == p)) loop.push_back(p);
  };
  for (const Point& p : ur) push(p.x, p.y);
  for (auto it = ur.rbegin(); it != ur.rend(); ++it) push(sx - it->x, it->y);
  for (const Point& p : ur) push(sx - p.x, sy - p.y);
  for (auto it = ur.rbegin(); it != ur.rend(); ++it) push(it->x, sy - it->y);
  while (loop.size() > 1 && loop.back() == loop.front()) loop.pop_back();
}

std::vector<Point> EllipseLoopAt(int x0, int y0, int x1, int y1) {
  thread_local std::vector<Point> ur;  // scratch kept from call to call
  EllipseQuarterAt(x0, y0, x1, y1, ur);
  std::vector<Point> loop;
  LoopFromQuarter(ur, int64_t{std::min(x0, x1)} + std::max(x0, x1), int64_t{std::min(y0, y1)} + std::max(y0, y1), 0, 0,
                  loop);
  return loop;
}

// The quarter depends only on the box's size, the corner moving every
// pixel alike: quarters of the last sizes are kept relative to the corner,
// so that a sheet of many circles and arcs traces each size once. Null
// for boxes too large or too far out to keep.
struct CachedOutline {
  const std::vector<Point>* quarter = nullptr;
  std::vector<Point>* loop = nullptr;  // empty until made
  int a = 0, b = 0;
};
CachedOutline CachedEllipse(int x0, int y0, int x1, int y1);

CachedOutline CachedEllipse(int x0, int y0, int x1, int y1) {
  const int64_t a = int64_t{x1} - x0, b = int64_t{y1} - y0;
  constexpr int kFar = 1 << 30;
  if (a < 0 || b < 0 || a > 320 || b > 320 || x0 < -kFar || y0 < -kFar || x1 > kFar || y1 > kFar) return {};
  struct Entry {
    int a = -1, b = -1;
    std::vector<Point> quarter;  // with the corner at 0, 0
    std::vector<Point> loop;     // the whole loop, made when first asked for
  };
  // Small sizes, the most frequent on a sheet seen whole, each have their
  // own place; larger ones share some by a hash of the size.
  constexpr int kSmall = 48;
  thread_local std::vector<Entry> small(size_t{kSmall + 1} * (kSmall + 1));
  thread_local std::array<Entry, 512> large;
  const uint32_t key = static_cast<uint32_t>(a) * 0x9E3779B1u ^ static_cast<uint32_t>(b) * 0x85EBCA77u;
  Entry& c = a <= kSmall && b <= kSmall ? small[static_cast<size_t>(a * (kSmall + 1) + b)] : large[key >> 23];
  if (c.a != a || c.b != b) {
    EllipseQuarterAt(0, 0, static_cast<int>(a), static_cast<int>(b), c.quarter);
    c.loop.clear();
    c.a = static_cast<int>(a);
    c.b = static_cast<int>(b);
  }
  return {&c.quarter, &c.loop, c.a, c.b};
}

}  // namespace

const std::vector<Point>* CachedQuarter(int x0, int y0, int x1, int y1) { return CachedEllipse(x0, y0, x1, y1).quarter; }

// The whole loop relative to the box's corner, kept with its quarter; null
// when the box is not kept.
const std::vector<Point>* CachedLoop(int x0, int y0, int x1, int y1) {
  const CachedOutline c = CachedEllipse(x0, y0, x1, y1);
  if (!c.quarter) return nullptr;
  if (c.loop->empty()) LoopFromQuarter(*c.quarter, c.a, c.b, 0, 0, *c.loop);
  return c.loop;
}

void EllipseLoopInto(int x0, int y0, int x1, int y1, std::vector<Point>& loop) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  if (const std::vector<Point>* rel = CachedLoop(x0, y0, x1, y1)) {
    loop.resize(rel->size());
    for (size_t i = 0; i < loop.size(); ++i) loop[i] = {(*rel)[i].x + x0, (*rel)[i].y + y0};
    return;
  }
  loop = EllipseLoopAt(x0, y0, x1, y1);
}

std::vector<Point> EllipseLoop(int x0, int y0, int x1, int y1) {
  std::vector<Point> loop;
  EllipseLoopInto(x0, y0, x1, y1, loop);
  return loop;
}

// Pixels of a line from a to b without b, appended.
void LinePixels(Point a, Point b, std::vector<Point>& out) {
  for (LineSteps st(a.x, a.y, b.x, b.y); !st.Done(); st.Next())
    out.push_back({static_cast<int>(st.x), static_cast<int>(st.y)});
}

// Those of them inside clip, in the same order.
void LinePixelsIn(Point a, Point b, const Rect& clip, std::vector<Point>& out) {
  LineSteps st(a.x, a.y, b.x, b.y);
  int64_t k0 = 0, k1 = 0;
  if (!st.Inside(clip, k0, k1)) return;
  st.Skip(k0);
  for (int64_t k = k0; k <= k1; ++k, st.Next()) out.push_back({static_cast<int>(st.x), static_cast<int>(st.y)});
}

Point RoundPt(QPointF p) { return {int(std::lround(p.x())), int(std::lround(p.y()))}; }

// A flattened elliptic arc in continuous coordinates.
void ArcPoints(const ArcGeom& g, double offset, Poly& out) {
  const double perim = std::numbers::pi * (g.rx + g.ry) * g.parSweep / (2 * std::numbers::pi);
  const int n = std::max(4, int(std::ceil(perim / 2)));
  for (int i = 0; i <= n; ++i) {
    const double t = g.parStart + g.parSweep * i / n;
    out.push_back({g.cx + g.rx * std::cos(t) + offset, g.cy - g.ry * std::sin(t) + offset});
  }
}

}  // namespace gdi
