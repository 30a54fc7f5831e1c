#include "platform/page_raster.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>

namespace gdi::detail {

namespace {

// Whole numbers of coordinates far beyond any page, without a library call.
inline int CeilInt(double v) {
  v = std::clamp(v, -1e9, 1e9);
  const int i = static_cast<int>(v);
  return i + (v > i);
}
inline int FloorInt(double v) {
  v = std::clamp(v, -1e9, 1e9);
  const int i = static_cast<int>(v);
  return i - (v < i);
}

inline void Fill(uint32_t* row, int x0, int x1, uint32_t c) {
  static_assert(sizeof(wchar_t) == sizeof(uint32_t));
  // The C library's wide fill is its fastest way to fill 32-bit words.
  if (x1 - x0 >= 32) {
    std::wmemset(reinterpret_cast<wchar_t*>(row + x0), static_cast<wchar_t>(c), static_cast<size_t>(x1 - x0));
    return;
  }
  for (int x = x0; x < x1; ++x) row[x] = c;
}

// The few pixels a thin stroke puts on a row: their count changes from row
// to row, so up to four are written without a branch on it, by four
// overlapping stores from both ends.
inline void FillFew(uint32_t* row, int x0, int x1, uint32_t c) {
  const int n = x1 - x0;
  if (n > 4) return Fill(row, x0, x1, c);
  if (n <= 0) return;
  uint32_t* p = row + x0;
  p[0] = c;
  p[n > 1] = c;
  p[n - 1 - (n > 1)] = c;
  p[n - 1] = c;
}

// Paints x0..x1-1 of row y, which lies in the band, cut to the clip.
inline void Span(const PageBand& b, const ClipRows* clip, int y, int x0, int x1, uint32_t c) {
  x0 = std::max(x0, 0);
  x1 = std::min(x1, b.width);
  if (x0 >= x1) return;
  uint32_t* row = b.bits + y * b.stride;
  if (!clip) return Fill(row, x0, x1, c);
  for (const auto& [a, e] : clip->Row(y)) {
    if (a >= x1) break;
    const int s = std::max(x0, a), t = std::min(x1, e);
    if (s < t) Fill(row, s, t, c);
  }
}

// The rows of the band that the clip leaves, within [y0, y1].
inline void CutRows(const PageBand& b, const ClipRows* clip, int& y0, int& y1) {
  y0 = std::max(y0, b.rowLo);
  y1 = std::min(y1, b.rowHi - 1);
  if (clip) {
    y0 = std::max(y0, clip->Top());
    y1 = std::min(y1, clip->Bottom() - 1);
  }
}

// Pixels whose centres lie in [lo, hi].
inline void PaintClosed(const PageBand& b, const ClipRows* clip, int y, double lo, double hi, uint32_t c) {
  if (lo > hi) return;
  Span(b, clip, y, CeilInt(lo - 0.5), FloorInt(hi - 0.5) + 1, c);
}

// The points within r of the segment p-q on the band's rows: its body
// (the strip along it between the perpendiculars at its ends) and the
// discs at its ends, whose spans on a row overlap since the whole is convex.
// The disc at q is left out when the next segment of a line draws it, the
// disc at p where the line ends flat.
void Capsule(const PageBand& b, const ClipRows* clip, QPointF p, QPointF q, double r, uint32_t c, bool capQ = true,
             bool capP = true) {
  bool capA = capP, capB = capQ;
  if (p.y() > q.y()) std::swap(p, q), std::swap(capA, capB);
  const double ax = p.x(), ay = p.y(), bx = q.x(), by = q.y();
  int y0 = CeilInt(ay - r - 0.5), y1 = FloorInt(by + r - 0.5);
  CutRows(b, clip, y0, y1);
  if (y0 > y1) return;
  const double dx = bx - ax, dy = by - ay, r2 = r * r;
  const double len2 = dx * dx + dy * dy, len = std::sqrt(len2);
  constexpr double kInf = std::numeric_limits<double>::infinity();
  auto caps = [&](double yc, double& lo, double& hi) {
    const double ta = yc - ay, tb = yc - by;
    if (capA && ta * ta <= r2) {
      const double h = std::sqrt(r2 - ta * ta);
      lo = std::min(lo, ax - h), hi = std::max(hi, ax + h);
    }
    if (capB && tb * tb <= r2) {
      const double h = std::sqrt(r2 - tb * tb);
      lo = std::min(lo, bx - h), hi = std::max(hi, bx + h);
    }
  };
  if (len < 1e-9) {
    for (int y = y0; y <= y1; ++y) {
      double lo = kInf, hi = -kInf;
      caps(y + 0.5, lo, hi);
      PaintClosed(b, clip, y, lo, hi, c);
    }
    return;
  }
  if (dy == 0) {
    // Level: the body covers the rows within r of it from end to end.
    const double l = std::min(ax, bx), rr = std::max(ax, bx);
    for (int y = y0; y <= y1; ++y) {
      const double yc = y + 0.5;
      double lo = kInf, hi = -kInf;
      if (std::abs(yc - ay) <= r) lo = l, hi = rr;
      caps(yc, lo, hi);
      PaintClosed(b, clip, y, lo, hi, c);
    }
    return;
  }
  // The strip |cross| <= r * len between the lines at distance r, and the
  // slab 0 <= dot <= len2 between the perpendiculars at the ends; both are
  // linear in the row, the slab's bounds x = base - sy * (yc - ay).
  const double sx = dx / dy, w = r * len / dy;
  const double sy = dx != 0 ? dy / dx : 0;
  const double loBase = dx > 0 ? ax : dx < 0 ? ax + len2 / dx : -kInf;
  const double hiBase = dx > 0 ? ax + len2 / dx : dx < 0 ? ax : kInf;
  auto strip = [&](double t, double& lo, double& hi) {
    const double m = ax + sx * t;
    lo = std::max(m - w, loBase - sy * t);
    hi = std::min(m + w, hiBase - sy * t);
  };
  // Rows within r of an end meet its disc, and a level-less vertical
  // segment's slab holds only the rows between its ends: those take every
  // part; the rows between take the strip and the slab alone.
  const int topEnd = FloorInt(ay + r - 0.5), bottomEnd = CeilInt(by - r - 0.5);
  auto full = [&](int y) {
    const double yc = y + 0.5, t = yc - ay;
    double lo, hi;
    strip(t, lo, hi);
    if (dx == 0 && (yc < ay || yc > by)) lo = kInf, hi = -kInf;
    if (lo > hi) lo = kInf, hi = -kInf;
    caps(yc, lo, hi);
    PaintClosed(b, clip, y, lo, hi, c);
  };
  int y = y0;
  for (; y <= std::min(y1, topEnd); ++y) full(y);
  // Between them the perpendiculars at the ends lie beyond the strip's
  // reach along the segment: the strip alone is the span, its ends moving
  // by sx a row, stepped in 32.32 fixed point from 16 pixels left of the
  // page (where the segment stays near it).
  const int inner = std::min(y1, bottomEnd - 1);
  if (!clip && y <= inner && std::abs(ax) < 1e6 && std::abs(bx) < 1e6) {
    constexpr double kOne = 4294967296.0;
    const double m = ax + sx * (y + 0.5 - ay);
    int64_t lo = static_cast<int64_t>((m - w - 0.5 + 16) * kOne), hi = static_cast<int64_t>((m + w - 0.5 + 16) * kOne);
    const int64_t step = static_cast<int64_t>(sx * kOne);
    uint32_t* row = b.bits + y * b.stride;
    for (; y <= inner; ++y, row += b.stride, lo += step, hi += step) {
      const int x0 = std::max(static_cast<int>((lo + (int64_t{1} << 32) - 1) >> 32) - 16, 0);
      const int x1 = std::min(static_cast<int>(hi >> 32) - 15, b.width);
      FillFew(row, x0, x1, c);
    }
  }
  for (; y <= inner; ++y) {
    const double m = ax + sx * (y + 0.5 - ay);
    PaintClosed(b, clip, y, m - w, m + w, c);
  }
  for (; y <= y1; ++y) full(y);
}

}  // namespace

ClipRows::ClipRows(const QRegion& region) {
  bool first = true;
  for (const QRect& r : region) {
    const int t = r.top(), bt = r.top() + r.height();
    if (bands_.empty() || bands_.back().top != t || bands_.back().bottom != bt)
      bands_.push_back({t, bt, static_cast<uint32_t>(spans_.size()), 0});
    spans_.emplace_back(r.left(), r.left() + r.width());
    ++bands_.back().count;
    if (first) top_ = t, first = false;
    bottom_ = std::max(bottom_, bt);
  }
  if (first) top_ = bottom_ = 0;
}

std::span<const std::pair<int, int>> ClipRows::Row(int y) const {
  auto it = std::upper_bound(bands_.begin(), bands_.end(), y, [](int v, const Band& k) { return v < k.bottom; });
  if (it == bands_.end() || y < it->top) return {};
  return {spans_.data() + it->first, it->count};
}

void PaintSpan(const PageBand& b, const ClipRows* clip, int y, int x0, int x1, uint32_t c) {
  if (y < b.rowLo || y >= b.rowHi) return;
  Span(b, clip, y, x0, x1, c);
}

void PaintBox(const PageBand& b, const ClipRows* clip, int l, int t, int r, int bottom, uint32_t c) {
  int y0 = t, y1 = bottom - 1;
  CutRows(b, clip, y0, y1);
  for (int y = y0; y <= y1; ++y) Span(b, clip, y, l, r, c);
}

void StrokePolyline(const PageBand& b, const ClipRows* clip, std::span<const QPointF> pts, bool closed,
                    double radius, uint32_t c, bool flatEnds) {
  if (pts.empty()) return;
  if (pts.size() == 1) {
    if (!flatEnds) Capsule(b, clip, pts[0], pts[0], radius, c);  // a flat-ended point has no length to cover
    return;
  }
  // Segments wholly above or below the band are passed over here: a long
  // figure meets many bands.
  const double lo = b.rowLo - radius - 1, hi = b.rowHi + radius + 1;
  auto segment = [&](const QPointF& p, const QPointF& q, bool capQ, bool capP) {
    if ((p.y() < lo && q.y() < lo) || (p.y() > hi && q.y() > hi)) return;
    Capsule(b, clip, p, q, radius, c, capQ, capP);
  };
  // Each joint's disc is drawn once, by the segment that starts there.
  const bool loop = closed || pts.front() == pts.back();
  const bool ends = !loop && !flatEnds;
  const size_t last = pts.size() - 2;
  for (size_t i = 0; i <= last; ++i) segment(pts[i], pts[i + 1], i == last && ends, i > 0 || loop || !flatEnds);
  if (closed && pts.front() != pts.back()) segment(pts.back(), pts.front(), false, true);
}

PolygonFill::PolygonFill(std::span<const QPolygonF> polygons, bool winding) : winding_(winding) {
  top_ = std::numeric_limits<int>::max();
  bottom_ = std::numeric_limits<int>::min();
  for (const QPolygonF& poly : polygons) {
    const qsizetype n = poly.size();
    for (qsizetype i = 0; i < n; ++i) {
      QPointF p = poly[i], q = poly[(i + 1) % n];
      int dir = 1;
      if (p.y() > q.y()) std::swap(p, q), dir = -1;
      // Rows whose centres lie in [top, bottom): each crossing is counted once.
      const int first = CeilInt(p.y() - 0.5), last = CeilInt(q.y() - 0.5) - 1;
      if (first > last) continue;
      edges_.push_back({p.x(), p.y(), (q.x() - p.x()) / (q.y() - p.y()), first, last, dir});
      top_ = std::min(top_, first);
      bottom_ = std::max(bottom_, last + 1);
    }
  }
  std::stable_sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& e) { return a.first < e.first; });
  if (edges_.empty()) top_ = bottom_ = 0;
}

void PolygonFill::Paint(const PageBand& b, const ClipRows* clip, uint32_t c) const {
  int y0 = top_, y1 = bottom_ - 1;
  CutRows(b, clip, y0, y1);
  if (y0 > y1) return;
  thread_local std::vector<const Edge*> active;
  thread_local std::vector<std::pair<double, int>> xs;
  active.clear();
  size_t next = 0;
  for (; next < edges_.size() && edges_[next].first <= y0; ++next)
    if (edges_[next].last >= y0) active.push_back(&edges_[next]);
  for (int y = y0; y <= y1; ++y) {
    for (; next < edges_.size() && edges_[next].first <= y; ++next) active.push_back(&edges_[next]);
    std::erase_if(active, [y](const Edge* e) { return e->last < y; });
    const double yc = y + 0.5;
    xs.clear();
    for (const Edge* e : active) xs.emplace_back(e->x0 + (yc - e->y0) * e->slope, e->dir);
    // Crossings move little from row to row: insertion sort.
    for (size_t i = 1; i < xs.size(); ++i)
      for (size_t j = i; j > 0 && xs[j].first < xs[j - 1].first; --j) std::swap(xs[j], xs[j - 1]);
    int wind = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      wind = winding_ ? wind + xs[i].second : wind ^ 1;
      if (wind != 0) Span(b, clip, y, CeilInt(xs[i].first - 0.5), CeilInt(xs[i + 1].first - 0.5), c);
    }
  }
}

void StretchImage(const PageBand& b, const ClipRows* clip, const QRect& dst, const QImage& src, bool mirrorX,
                  bool mirrorY) {
  const int sw = src.width(), sh = src.height();
  if (dst.width() <= 0 || dst.height() <= 0 || sw <= 0 || sh <= 0) return;
  const bool keyed = src.format() != QImage::Format_RGB32;
  int y0 = dst.top(), y1 = dst.top() + dst.height() - 1;
  CutRows(b, clip, y0, y1);
  const int x0 = std::max(dst.left(), 0), x1 = std::min(dst.left() + dst.width(), b.width);
  if (y0 > y1 || x0 >= x1) return;
  // The source column under the centre of each target column.
  thread_local std::vector<int> column;
  column.resize(static_cast<size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    int s = static_cast<int>((int64_t{2} * (x - dst.left()) + 1) * sw / (int64_t{2} * dst.width()));
    s = std::clamp(s, 0, sw - 1);
    column[static_cast<size_t>(x - x0)] = mirrorX ? sw - 1 - s : s;
  }
  // An enlarged image repeats its rows: unclipped, a row from the same
  // source row as the row above copies the runs that row wrote.
  thread_local std::vector<std::pair<int, int>> runs;
  int last = -1;
  for (int y = y0; y <= y1; ++y) {
    int s = static_cast<int>((int64_t{2} * (y - dst.top()) + 1) * sh / (int64_t{2} * dst.height()));
    s = std::clamp(s, 0, sh - 1);
    if (mirrorY) s = sh - 1 - s;
    const auto* in = reinterpret_cast<const uint32_t*>(src.constScanLine(s));
    uint32_t* row = b.bits + y * b.stride;
    if (!clip && s == last) {
      for (const auto& [a, e] : runs) std::copy(row - b.stride + a, row - b.stride + e, row + a);
      continue;
    }
    auto copy = [&](int a, int e) {
      for (int x = a; x < e; ++x) {
        const uint32_t v = in[column[static_cast<size_t>(x - x0)]];
        if (!keyed || (v >> 24)) row[x] = v | 0xFF000000u;
      }
    };
    if (clip) {
      last = -1;
      for (const auto& [a, e] : clip->Row(y)) {
        if (a >= x1) break;
        const int s0 = std::max(x0, a), s1 = std::min(x1, e);
        if (s0 < s1) copy(s0, s1);
      }
      continue;
    }
    last = s;
    runs.clear();
    if (!keyed) {
      copy(x0, x1);
      runs.emplace_back(x0, x1);
      continue;
    }
    for (int x = x0; x < x1;) {
      if (!(in[column[static_cast<size_t>(x - x0)]] >> 24)) {
        ++x;
        continue;
      }
      const int a = x;
      for (; x < x1; ++x) {
        const uint32_t v = in[column[static_cast<size_t>(x - x0)]];
        if (!(v >> 24)) break;
        row[x] = v | 0xFF000000u;
      }
      runs.emplace_back(a, x);
    }
  }
}

}  // namespace gdi::detail
