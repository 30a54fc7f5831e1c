// ImageCanvas's drawing engine: the pen along pixels (thin, dashed, wide),
// the brush over boxes, rows and polygons (the polygon scan), and the
// rounded rectangle's outline. The pixel store and the line and ellipse
// pixels it uses are in image_canvas_internal.h and
// image_canvas_geometry.cpp; the canvas calls that build an engine are in
// image_canvas.cpp.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/image_canvas_internal.h"

namespace gdi {
namespace {

// Row spans of a set of polygons (continuous coordinates, pixel centres at
// +0.5) under a fill rule; calls out(y, x0, x1) with inclusive pixel ends.
template <class Out>
void ScanPolygons(const std::vector<Poly>& polys, FillMode mode, int ymin, int ymax, const Out& out) {
  struct Edge {
    double x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  double top = 1e300, bottom = -1e300;
  for (const Poly& p : polys) {
    const size_t n = p.size();
    if (n < 2) continue;
    for (size_t i = 0; i < n; ++i) {
      const PointF& a = p[i];
      const PointF& b = p[(i + 1) % n];
      if (a.y == b.y) continue;
      if (a.y < b.y) edges.push_back({a.x, a.y, b.x, b.y, 1});
      else edges.push_back({b.x, b.y, a.x, a.y, -1});
      top = std::min(top, std::min(a.y, b.y));
      bottom = std::max(bottom, std::max(a.y, b.y));
    }
  }
  if (edges.empty()) return;
  const int y0 = std::max(ymin, int(std::ceil(top - 0.5)));
  const int y1 = std::min(ymax, int(std::ceil(bottom - 0.5)) - 1);
  std::vector<std::pair<double, int>> xs;
  for (int y = y0; y <= y1; ++y) {
    const double yc = y + 0.5;
    xs.clear();
    for (const Edge& e : edges) {
      if (yc < e.y0 || yc >= e.y1) continue;
      xs.push_back({e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
    }
    if (xs.size() < 2) continue;
    std::sort(xs.begin(), xs.end());
    int wind = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      wind += mode == FillMode::Winding ? xs[i].second : 1;
      const bool inside = mode == FillMode::Winding ? wind != 0 : (wind & 1);
      if (!inside) continue;
      const int a = int(std::ceil(xs[i].first - 0.5));
      const int b = int(std::ceil(xs[i + 1].first - 0.5)) - 1;
      if (a <= b) out(y, a, b);
    }
  }
}

}  // namespace

std::vector<Poly> PathPolys(const QPainterPath& path) {
  std::vector<Poly> out;
  for (const QPolygonF& f : path.toSubpathPolygons()) {
    Poly p;
    p.reserve(f.size());
    for (const QPointF& q : f) p.push_back({q.x(), q.y()});
    out.push_back(std::move(p));
  }
  return out;
}

// ------------------------------------------------------------ drawing engine
// Free functions over the canvas state and the pixel store.

// Thin pen along an ordered run of pixels, with the dash pattern.
void Engine::PenPixels(const std::vector<Point>& px) {
  const uint32_t fg = ToQRgb(pen.color);
  const std::span<const int> pat = detail::DashPattern(pen.style);
  if (pat.empty()) {
    d.PlotSolid(px.data(), px.size(), fg, mode);
    return;
  }
  int period = 0;
  for (int v : pat) period += v;
  const bool opaque = bkMode == BkMode::Opaque;
  const uint32_t bg = ToQRgb(bkColor);
  for (const Point& p : px) {
    int pos = dashPos % period;
    size_t i = 0;
    while (pos >= pat[i]) pos -= pat[i++];
    const bool on = (i % 2) == 0;
    if (on) d.Plot(p.x, p.y, fg, mode);
    else if (opaque) d.Plot(p.x, p.y, bg, mode);
    dashPos = (dashPos + 1) % period;
  }
}

// Wide pen: round-capped segments through pixel centres (odd widths) or
// pixel corners (even widths), so the stroke is width pixels across. A
// flat-ended pen leaves out the discs at an open line's two ends.
void Engine::WideSegments(const Poly& pts, bool closed) {
  const double r = PenWidth() / 2.0;
  const uint32_t fg = ToQRgb(pen.color);
  const size_t n = pts.size();
  if (n == 0) return;
  const bool flat = pen.flatEnds && !closed;
  if (flat && n == 1) return;
  const size_t segs = closed ? n : (n == 1 ? 1 : n - 1);
  for (size_t i = 0; i < segs; ++i) {
    const PointF a = pts[i];
    const PointF b = n == 1 ? pts[0] : pts[(i + 1) % n];
    Capsule(a, b, r, fg, !(flat && i == 0), !(flat && i + 1 == segs));
  }
}

void Engine::Capsule(PointF a, PointF b, double r, uint32_t fg, bool capA, bool capB) {
  const int y0 = std::max(d.clipBox.top, int(std::floor(std::min(a.y, b.y) - r - 1)));
  const int y1 = std::min(d.clipBox.bottom - 1, int(std::ceil(std::max(a.y, b.y) + r + 1)));
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double len = std::hypot(vx, vy);
  auto solid = [fg](int, int, uint32_t& s) {
    s = fg;
    return true;
  };
  for (int y = y0; y <= y1; ++y) {
    const double yc = y + 0.5;
    double lo = 1e300, hi = -1e300;
    for (int end = 0; end < 2; ++end) {
      if (!(end == 0 ? capA : capB)) continue;
      const PointF& c = end == 0 ? a : b;
      const double dy = yc - c.y;
      if (std::abs(dy) < r) {
        const double half = std::sqrt(r * r - dy * dy);
        lo = std::min(lo, c.x - half);
        hi = std::max(hi, c.x + half);
      }
    }
    if (len > 0) {
      // Band: |n.(p-a)| < r and 0 <= u.(p-a) <= len, linear in x.
      const double ux = vx / len, uy = vy / len;
      const double nx = -uy, ny = ux;
      double blo = -1e300, bhi = 1e300;
      auto clamp = [&](double k, double c, double mn, double mx) {  // mn < k*x + c < mx
        if (std::abs(k) < 1e-12) {
          if (c <= mn || c >= mx) {
            blo = 1;
            bhi = 0;
          }
          return;
        }
        double xa = (mn - c) / k, xb = (mx - c) / k;
        if (xa > xb) std::swap(xa, xb);
        blo = std::max(blo, xa);
        bhi = std::min(bhi, xb);
      };
      clamp(nx, ny * (yc - a.y) - nx * a.x, -r, r);
      clamp(ux, uy * (yc - a.y) - ux * a.x, 0, len);
      if (blo < bhi) {
        lo = std::min(lo, blo);
        hi = std::max(hi, bhi);
      }
    }
    if (lo >= hi) continue;
    const int xa = int(std::floor(lo - 0.5)) + 1;
    const int xb = int(std::ceil(hi - 0.5)) - 1;
    if (xa <= xb) d.Span(y, xa, xb, mode, solid);
  }
}

// Pen along integer points: thin lines leave out each end point (a closed
// figure thus draws every vertex once).
void Engine::StrokePoints(std::span<const Point> pts, bool closed) {
  if (!PenVisible() || pts.empty()) return;
  if (SolidThinPath()) {
    StrokeSolidThin(pts, closed);
    return;
  }
  if (Thin()) {
    d.pix.clear();
    for (size_t i = 0; i + 1 < pts.size(); ++i) LinePixels(pts[i], pts[i + 1], d.pix);
    if (closed && pts.size() > 1) LinePixels(pts.back(), pts.front(), d.pix);
    if (closed && d.pix.empty()) d.pix.push_back(pts[0]);  // a one-pixel figure
    PenPixels(d.pix);
    return;
  }
  Poly p;
  p.reserve(pts.size());
  const double o = Offset();
  for (const Point& q : pts) p.push_back({q.x + o, q.y + o});
  WideSegments(p, closed);
}

// A solid thin pen under a plain clip: straight rows and columns are
// written as runs, slanted segments pixel by pixel. The pixels are the
// same as the general path's (each segment without its end point), and
// their order does not matter: copy mode writes one colour, XOR modes
// touch each pixel once.
void Engine::StrokeSolidThin(std::span<const Point> pts, bool closed) {
  const uint32_t fg = ToQRgb(pen.color);
  d.pix.clear();
  bool any = false;
  const bool copy = !d.dedupe && mode == PenMode::Copy;
  for (size_t i = 0; i + 1 < pts.size(); ++i) any |= SolidSegment(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, fg, copy);
  if (closed && pts.size() > 1) any |= SolidSegment(pts.back().x, pts.back().y, pts.front().x, pts.front().y, fg, copy);
  if (closed && !any) d.pix.push_back(pts[0]);  // a one-pixel figure
  d.PlotSolid(d.pix.data(), d.pix.size(), fg, mode);
}

// One segment of StrokeSolidThin from (ax, ay) to (bx, by) without its end
// point; pixels that need the clip go to d.pix. False for a segment of
// no length.
bool Engine::SolidSegment(int ax, int ay, int bx, int by, uint32_t fg, bool copy) {
  if (ax == bx && ay == by) return false;
  if (ay == by) {
    if (ax < bx) d.PenRunH(ay, ax, bx - 1, fg, mode);
    else d.PenRunH(ay, bx + 1, ax, fg, mode);
  } else if (ax == bx) {
    if (ay < by) d.PenRunV(ax, ay, by - 1, fg, mode);
    else d.PenRunV(ax, by + 1, ay, fg, mode);
  } else if (copy && Inside(ax, ay) && Inside(bx, by)) {
    // Both ends inside the clip box, so every pixel between is: the
    // same Bresenham steps as LinePixels, written as they are found.
    int64_t lastX = ax, lastY = ay;
    for (LineSteps st(ax, ay, bx, by); !st.Done(); st.Next()) {
      d.bits[st.y * d.stride + st.x] = fg;
      lastX = st.x, lastY = st.y;
    }
    // The first and last pixels span the box.
    d.Touch(static_cast<int>(std::min<int64_t>(ax, lastX)), static_cast<int>(std::min<int64_t>(ay, lastY)),
            static_cast<int>(std::max<int64_t>(ax, lastX)), static_cast<int>(std::max<int64_t>(ay, lastY)));
  } else if (copy) {
    // An end outside the clip box: only the steps inside it are taken.
    LineSteps st(ax, ay, bx, by);
    int64_t k0 = 0, k1 = 0;
    if (st.Inside(d.clipBox, k0, k1)) {
      st.Skip(k0);
      const int64_t firstX = st.x, firstY = st.y;
      for (int64_t k = k0; k < k1; ++k) {
        d.bits[st.y * d.stride + st.x] = fg;
        st.Next();
      }
      d.bits[st.y * d.stride + st.x] = fg;
      d.Touch(static_cast<int>(std::min(firstX, st.x)), static_cast<int>(std::min(firstY, st.y)),
              static_cast<int>(std::max(firstX, st.x)), static_cast<int>(std::max(firstY, st.y)));
    }
  } else {
    LinePixelsIn({ax, ay}, {bx, by}, d.clipBox, d.pix);
  }
  return true;
}

// A thin solid outline from the upper right quarter of its loop (points
// plus ox, oy; the other quarters mirrored about sx - x and sy - y), in
// any order: copy mode writes one colour, the XOR modes each pixel once.
void Engine::PlotMirrored(const std::vector<Point>& q, int64_t sx, int64_t sy, int ox, int oy) {
  if (q.empty()) return;
  const uint32_t fg = ToQRgb(pen.color);
  int64_t x0 = q[0].x, x1 = x0, y0 = q[0].y, y1 = y0;
  for (const Point& p : q) {
    x0 = std::min<int64_t>(x0, p.x), x1 = std::max<int64_t>(x1, p.x);
    y0 = std::min<int64_t>(y0, p.y), y1 = std::max<int64_t>(y1, p.y);
  }
  const int64_t l = std::min(x0, sx - x1) + ox, r = std::max(x1, sx - x0) + ox;
  const int64_t t = std::min(y0, sy - y1) + oy, b = std::max(y1, sy - y0) + oy;
  const Rect& c = d.clipBox;
  if (!d.dedupe && mode == PenMode::Copy && !d.clipComplex && l >= c.left && r < c.right && t >= c.top &&
      b < c.bottom) {
    for (const Point& p : q) {
      const int64_t X = p.x + ox, Y = p.y + oy, MX = sx - p.x + ox, MY = sy - p.y + oy;
      d.bits[Y * d.stride + X] = fg;
      d.bits[Y * d.stride + MX] = fg;
      d.bits[MY * d.stride + MX] = fg;
      d.bits[MY * d.stride + X] = fg;
    }
    d.Touch(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b));
    return;
  }
  if (!d.dedupe && mode == PenMode::Copy && !d.clipComplex) {
    // Partly outside the clip box: each pixel is tested against it as it
    // is written, and the dirty box is settled once, as the box of the
    // pixels written.
    int64_t bx0 = INT64_MAX, by0 = INT64_MAX, bx1 = INT64_MIN, by1 = INT64_MIN;
    auto put = [&](int64_t x, int64_t y) {
      if (x < c.left || x >= c.right || y < c.top || y >= c.bottom) return;
      d.bits[y * d.stride + x] = fg;
      bx0 = std::min(bx0, x), bx1 = std::max(bx1, x);
      by0 = std::min(by0, y), by1 = std::max(by1, y);
    };
    for (const Point& p : q) {
      const int64_t X = p.x + ox, Y = p.y + oy, MX = sx - p.x + ox, MY = sy - p.y + oy;
      put(X, Y);
      put(MX, Y);
      put(MX, MY);
      put(X, MY);
    }
    if (bx0 <= bx1)
      d.Touch(static_cast<int>(bx0), static_cast<int>(by0), static_cast<int>(bx1), static_cast<int>(by1));
    return;
  }
  auto plot = [&](int64_t x, int64_t y) {
    if (x < INT_MIN || x > INT_MAX || y < INT_MIN || y > INT_MAX) return;
    d.Plot(static_cast<int>(x), static_cast<int>(y), fg, mode);
  };
  for (const Point& p : q) {
    plot(p.x + ox, p.y + oy);
    plot(sx - p.x + ox, p.y + oy);
    plot(sx - p.x + ox, sy - p.y + oy);
    plot(p.x + ox, sy - p.y + oy);
  }
}

// A segment of that pen without its end point. In copy mode the steps
// inside the clip box are written as they are found, each tested against
// its row's spans, and the dirty box is settled once; the XOR modes go
// through PlotSolid, which touches each pixel once per call.
void Engine::RaggedSegment(int ax, int ay, int bx, int by) {
  const uint32_t fg = ToQRgb(pen.color);
  d.pix.clear();
  if (ax == bx && ay == by) return;
  if (d.dedupe || mode != PenMode::Copy) {
    LinePixelsIn({ax, ay}, {bx, by}, d.clipBox, d.pix);
    d.PlotSolid(d.pix.data(), d.pix.size(), fg, mode);
    return;
  }
  LineSteps st(ax, ay, bx, by);
  int64_t k0 = 0, k1 = 0;
  if (!st.Inside(d.clipBox, k0, k1)) return;
  st.Skip(k0);
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  for (int64_t k = k0;; st.Next()) {
    const int x = static_cast<int>(st.x), y = static_cast<int>(st.y);
    for (const auto& [a, b] : d.ClipRow(y))
      if (x >= a && x <= b) {
        d.bits[y * d.stride + x] = fg;
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
        break;
      }
    if (++k > k1) break;
  }
  if (x0 <= x1) d.Touch(x0, y0, x1, y1);
}

// The brush over the box l..r-1, t..b-1: a rectangle's fill, row by row.
void Engine::FillBox(int l, int t, int r, int b) {
  if (brush.style == BrushStyle::Clear) return;
  const BrushSource src = Source();
  const int y0 = std::max(t, d.clipBox.top), y1 = std::min(b, d.clipBox.bottom);
  for (int y = y0; y < y1; ++y) d.Span(y, l, r - 1, mode, src);
}

void Engine::StrokePolys(const std::vector<Poly>& polys, const QPainterPath& path) {
  if (!PenVisible()) return;
  // Closed figures of the path are those whose last point returns to the first.
  (void)path;
  for (const Poly& f : polys) {
    if (f.empty()) continue;
    if (Thin()) {
      std::vector<Point> ip;
      for (const PointF& q : f) {
        const Point r{int(std::lround(q.x)), int(std::lround(q.y))};
        if (ip.empty() || !(ip.back() == r)) ip.push_back(r);
      }
      d.pix.clear();
      for (size_t i = 0; i + 1 < ip.size(); ++i) LinePixels(ip[i], ip[i + 1], d.pix);
      if (ip.size() == 1) d.pix.push_back(ip[0]);
      PenPixels(d.pix);
    } else {
      Poly p = f;
      const double o = Offset();
      for (PointF& q : p) {
        q.x += o;
        q.y += o;
      }
      WideSegments(p, false);
    }
  }
}

void Engine::FillPolys(const std::vector<Poly>& polys, FillMode rule) {
  if (brush.style == BrushStyle::Clear) return;
  const BrushSource src = Source();
  if (polys.size() == 1 && polys[0].size() == 4) {
    // Four whole-pixel corners of an upright box (a wall's band, a box
    // turned by a right angle): the scan's rows are those from the top
    // to the row above the bottom, from the left to the pixel before the
    // right, under either rule.
    const Poly& q = polys[0];
    const bool whole = std::all_of(q.begin(), q.end(), [](const PointF& p) {
      return p.x == std::floor(p.x) && p.y == std::floor(p.y) && std::abs(p.x) < 1e9 && std::abs(p.y) < 1e9;
    });
    const bool rowFirst = q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x;
    const bool columnFirst = q[0].x == q[1].x && q[1].y == q[2].y && q[2].x == q[3].x && q[3].y == q[0].y;
    if (whole && (rowFirst || columnFirst)) {
      const int l = int(std::min(q[0].x, q[2].x)), r = int(std::max(q[0].x, q[2].x));
      const int t = int(std::min(q[0].y, q[2].y)), b = int(std::max(q[0].y, q[2].y));
      if (l < r)
        for (int y = std::max(t, d.clipBox.top); y <= std::min(b - 1, d.clipBox.bottom - 1); ++y)
          d.Span(y, l, r - 1, mode, src);
      return;
    }
  }
  ScanPolygons(polys, rule, d.clipBox.top, d.clipBox.bottom - 1,
               [&](int y, int a, int b) { d.Span(y, a, b, mode, src); });
}

// Per-row extent of an outline's pixels, for filling inside it.
void Engine::RowExtent(const std::vector<Point>& px, int top, int bottom) {
  d.rowSpan.assign(std::max(0, bottom - top + 1), {1 << 30, -(1 << 30)});
  for (const Point& p : px) {
    if (p.y < top || p.y > bottom) continue;
    auto& s = d.rowSpan[p.y - top];
    s.first = std::min(s.first, p.x);
    s.second = std::max(s.second, p.x);
  }
}

void Engine::FillRowExtent(int top) {
  if (brush.style == BrushStyle::Clear) return;
  const BrushSource src = Source();
  for (size_t i = 0; i < d.rowSpan.size(); ++i)
    if (d.rowSpan[i].first <= d.rowSpan[i].second)
      d.Span(top + int(i), d.rowSpan[i].first, d.rowSpan[i].second, mode, src);
}

// Outline pixels of a rounded rectangle (inclusive box), ordered.
std::vector<Point> RoundRectLoop(int l, int t, int r, int b, int ew, int eh) {
  ew = std::min(std::abs(ew), r - l + 1);
  eh = std::min(std::abs(eh), b - t + 1);
  std::vector<Point> out;
  if (ew < 2 || eh < 2) {
    const Point c[4] = {{r, t}, {l, t}, {l, b}, {r, b}};
    for (int i = 0; i < 4; ++i) LinePixels(c[i], c[(i + 1) % 4], out);
    if (out.empty()) out.push_back({l, t});
    return out;
  }
  const std::vector<Point> e = EllipseLoop(0, 0, ew - 1, eh - 1);
  const int dxr = r - (ew - 1), dyb = b - (eh - 1);
  const double mx = (ew - 1) / 2.0, my = (eh - 1) / 2.0;
  Point prev{};
  bool have = false;
  auto add = [&](Point p) {
    if (have && !(prev == p)) {
      // Straight edge between corners.
      if (std::abs(p.x - prev.x) > 1 || std::abs(p.y - prev.y) > 1) {
        std::vector<Point> seg;
        LinePixels(prev, p, seg);
        for (size_t i = 1; i < seg.size(); ++i) out.push_back(seg[i]);
      }
    }
    if (!have || !(prev == p)) out.push_back(p);
    prev = p;
    have = true;
  };
  // A point on the middle column or row of an odd corner ellipse belongs to
  // both halves: it stands at both ends of the straight edge, the one nearer
  // the loop so far first (else a small corner ellipse cuts a corner off).
  const auto at = [&](Point q, int k) {
    const bool midX = q.x == mx;
    const bool midY = q.y == my;
    Point p{q.x + (q.x > mx ? dxr : l), q.y + (q.y > my ? dyb : t)};
    if (k == 1) p = midX ? Point{q.x + dxr, p.y} : Point{p.x, q.y + dyb};
    return std::pair{p, midX || midY};
  };
  const auto d2 = [](Point u, Point v) {
    return int64_t{u.x - v.x} * (u.x - v.x) + int64_t{u.y - v.y} * (u.y - v.y);
  };
  for (size_t i = 0; i < e.size(); ++i) {
    const auto [p0, both] = at(e[i], 0);
    if (!both) {
      add(p0);
      continue;
    }
    Point first = p0, second = at(e[i], 1).first;
    if (have) {
      if (d2(second, prev) < d2(first, prev)) std::swap(first, second);
    } else if (e.size() > 1) {
      // The first point: the variant nearer the next point comes second.
      const Point n0 = at(e[1], 0).first, n1 = at(e[1], 1).first;
      if (std::min(d2(first, n0), d2(first, n1)) < std::min(d2(second, n0), d2(second, n1)))
        std::swap(first, second);
    }
    add(first);
    add(second);
  }
  if (!out.empty()) add(out.front());
  while (out.size() > 1 && out.back() == out.front()) out.pop_back();
  return out;
}

}  // namespace gdi
