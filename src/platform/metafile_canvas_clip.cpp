// MetafileCanvas's clip: the clip as a region or an outline path, the
// cutting of strokes and fills to it, pattern fills, and the clip calls.
// The records it emits are made in metafile_canvas.cpp and written in
// metafile_canvas_writer.cpp.
#include "platform/metafile_canvas_internal.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace gdi {

void MetafileCanvas::StrokeClipped(const QPainterPath& devicePath) {
  const QList<QPolygonF> lines = devicePath.toSubpathPolygons();
  if (lines.isEmpty()) return;
  if (clipIsPath_) return StrokeClippedToPath(lines);
  const double f = static_cast<double>(num_) / static_cast<double>(den_);
  std::vector<QRectF> boxes;
  boxes.reserve(static_cast<size_t>(clip_.Q().rectCount()));
  for (const QRect& r : clip_.Q()) boxes.emplace_back(r.left() * f, r.top() * f, r.width() * f, r.height() * f);
  const Op proto = Start(OpKind::Polyline, false);
  const auto point = [](const QPointF& p) {
    return Point{std::clamp(static_cast<int>(std::lround(p.x())), kLow, kHigh),
                 std::clamp(static_cast<int>(std::lround(p.y())), kLow, kHigh)};
  };
  for (const QPolygonF& poly : lines)
    for (int i = 0; i + 1 < poly.size(); ++i) {
      // A segment clipped against each clip rectangle (they do not overlap).
      const QLineF line(poly[i], poly[i + 1]);
      for (const QRectF& box : boxes) {
        // Liang-Barsky.
        double t0 = 0, t1 = 1;
        const double dx = line.dx(), dy = line.dy();
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {line.x1() - box.left(), box.right() - line.x1(), line.y1() - box.top(),
                             box.bottom() - line.y1()};
        bool out = false;
        for (int k = 0; k < 4 && !out; ++k) {
          if (p[k] == 0) {
            if (q[k] < 0) out = true;
          } else {
            const double t = q[k] / p[k];
            if (p[k] < 0) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
          }
        }
        if (out || t0 > t1) continue;
        Op op = proto;
        op.first = static_cast<uint32_t>(points_.size());
        Add(point(line.pointAt(t0)));
        Add(point(line.pointAt(t1)));
        Emit(op);
      }
    }
}

// The edges of the path clip's figures in metafile coordinates, each
// figure closed, as the even-odd fill closes it.
const std::vector<MetafileCanvas::Edge>& MetafileCanvas::ClipEdges() {
  if (clipEdgesStale_) {
    clipEdges_.clear();
    for (const QPolygonF& f : ClipDev().toSubpathPolygons())
      for (qsizetype i = 0; i < f.size(); ++i) {
        const QPointF& a = f[i];
        const QPointF& b = f[(i + 1) % f.size()];
        if (a != b) clipEdges_.push_back({a.x(), a.y(), b.x(), b.y()});
      }
    clipEdgeBox_ = ClipDev().boundingRect();
    const size_t bands = std::clamp<size_t>(clipEdges_.size() / 8, 1, 256);
    clipBandScale_ = clipEdgeBox_.height() > 0 ? static_cast<double>(bands) / clipEdgeBox_.height() : 0;
    clipBands_.assign(bands, {});
    for (size_t k = 0; k < clipEdges_.size(); ++k) {
      const Edge& e = clipEdges_[k];
      const int b0 = ClipBand(std::min(e.y1, e.y2)), b1 = ClipBand(std::max(e.y1, e.y2));
      for (int b = b0; b <= b1; ++b) clipBands_[static_cast<size_t>(b)].push_back(static_cast<uint32_t>(k));
    }
    clipEdgeSeen_.assign(clipEdges_.size(), 0);
    clipEdgeVisit_ = 0;
    clipEdgesStale_ = false;
  }
  return clipEdges_;
}

// The band of height y; monotone in y, so an edge over [y0, y1] is listed
// in the band of every y between.
int MetafileCanvas::ClipBand(double y) const {
  const double b = std::floor((y - clipEdgeBox_.top()) * clipBandScale_);
  const int last = static_cast<int>(clipBands_.size()) - 1;
  if (!(b > 0)) return 0;
  return b >= last ? last : static_cast<int>(b);
}

// Even-odd: the edges a ray to the right crosses. Only an edge whose height
// holds p's crosses it, and such an edge is listed in p's band.
bool MetafileCanvas::InsideClipPath(const QPointF& p) const {
  bool inside = false;
  if (clipBands_.empty()) return inside;
  for (const uint32_t k : clipBands_[static_cast<size_t>(ClipBand(p.y()))]) {
    const Edge& e = clipEdges_[k];
    if ((e.y1 > p.y()) != (e.y2 > p.y()) && p.x() < e.x1 + (p.y() - e.y1) * (e.x2 - e.x1) / (e.y2 - e.y1))
      inside = !inside;
  }
  return inside;
}

// Under a path clip each segment is cut where it crosses the outline; the
// pieces whose middles lie inside are kept, those that meet as one line.
void MetafileCanvas::StrokeClippedToPath(const QList<QPolygonF>& lines) {
  ClipEdges();
  const Op proto = Start(OpKind::Polyline, false);
  for (const QPolygonF& poly : lines)
    for (int i = 0; i + 1 < poly.size(); ++i) ClipSegmentToPath(poly[i], poly[i + 1], proto);
}

void MetafileCanvas::ClipSegmentToPath(const QPointF& a, const QPointF& b, const Op& proto) {
  const std::vector<Edge>& edges = clipEdges_;
  const QRectF box = clipEdgeBox_;
  const auto point = [](const QPointF& p) {
    return Point{std::clamp(static_cast<int>(std::lround(p.x())), kLow, kHigh),
                 std::clamp(static_cast<int>(std::lround(p.y())), kLow, kHigh)};
  };
  const double l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
  const double t = std::min(a.y(), b.y()), btm = std::max(a.y(), b.y());
  if (r < box.left() || l > box.right() || btm < box.top() || t > box.bottom()) return;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  // Each cut with whether it crosses its edge clear of the edge's ends.
  std::vector<std::pair<double, bool>>& cuts = clipCuts_;
  cuts.assign({{0.0, false}, {1.0, false}});
  // The edges of the bands the segment's height meets, each once.
  if (++clipEdgeVisit_ == 0) {
    std::fill(clipEdgeSeen_.begin(), clipEdgeSeen_.end(), 0);
    clipEdgeVisit_ = 1;
  }
  const int b0 = ClipBand(t), b1 = ClipBand(btm);
  for (int band = b0; band <= b1; ++band)
    for (const uint32_t k : clipBands_[static_cast<size_t>(band)]) {
      if (clipEdgeSeen_[k] == clipEdgeVisit_) continue;
      clipEdgeSeen_[k] = clipEdgeVisit_;
      const Edge& e = edges[k];
      if (std::max(e.x1, e.x2) < l || std::min(e.x1, e.x2) > r || std::max(e.y1, e.y2) < t ||
          std::min(e.y1, e.y2) > btm)
        continue;
      const double ex = e.x2 - e.x1, ey = e.y2 - e.y1, den = dx * ey - dy * ex;
      if (den == 0) continue;  // parallel: the pieces' middles decide
      const double wx = e.x1 - a.x(), wy = e.y1 - a.y();
      const double s = (wx * ey - wy * ex) / den, u = (wx * dy - wy * dx) / den;
      if (s > 0 && s < 1 && u >= 0 && u <= 1) cuts.emplace_back(s, u > 1e-9 && u < 1 - 1e-9);
    }
  std::sort(cuts.begin(), cuts.end());
  const QLineF line(a, b);
  const auto keep = [&](double from, double to) {
    const Point p0 = point(line.pointAt(from)), p1 = point(line.pointAt(to));
    if (p0 == p1) return;  // a line to its own start draws nothing
    Op op = proto;
    op.first = static_cast<uint32_t>(points_.size());
    Add(p0);
    Add(p1);
    Emit(op);
  };
  // A middle outside the outline's box is outside the outline: no edge is
  // at its height, or it lies left of every edge there, which the ray then
  // crosses an even number of times.
  const auto inside = [&](const QPointF& p) {
    if (p.x() < box.left() || p.x() > box.right() || p.y() < box.top() || p.y() > box.bottom()) return false;
    return InsideClipPath(p);
  };
  // Across a cut clear of its edge's ends, with no other cut near it, the
  // piece after is inside exactly when the piece before is not; elsewhere
  // (a vertex, edges that meet or lie on each other) its middle is tested.
  double from = -1;
  int before = -1;  // the piece before: 1 inside, 0 outside, -1 not known
  for (size_t k = 0; k + 1 < cuts.size(); ++k) {
    const double t0 = cuts[k].first, t1 = cuts[k + 1].first;
    if (t1 - t0 < 1e-12) {
      before = -1;
      continue;
    }
    const bool flips = before >= 0 && cuts[k].second && k >= 1 && t0 - cuts[k - 1].first > 1e-9 && t1 - t0 > 1e-9;
    const bool in = flips ? before == 0 : inside(line.pointAt((t0 + t1) / 2));
    before = in ? 1 : 0;
    if (in && from < 0) from = t0;
    if (!in && from >= 0) {
      keep(from, t0);
      from = -1;
    }
  }
  if (from >= 0) keep(from, 1);
}

void MetafileCanvas::FillClipped(const QPainterPath& devicePath, bool outline) {
  QPainterPath p = devicePath;
  p.setFillRule(fillMode_ == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  if (brush_.style == BrushStyle::Pattern) {
    PatternFill(p);
  } else if (brush_.style != BrushStyle::Clear) {
    const QPainterPath inside = p.intersected(ClipDev());
    const QList<QPolygonF> polys = inside.toFillPolygons();
    if (!polys.isEmpty()) {
      State st = Current(true);
      st.pen.style = PenStyle::Null;
      Op op = Start(OpKind::PolyPolygon, st);
      for (const QPolygonF& poly : polys) {
        AddRounded(poly);
        counts_.push_back(static_cast<int>(poly.size()));
      }
      Emit(op);
    }
  }
  if (outline && pen_.style != PenStyle::Null) StrokeClipped(devicePath);
}

// The figures of a path (metafile coordinates) as one PolyPolygon record
// drawn in `st`; none when no figure has an inside.
void MetafileCanvas::FillFigures(const QPainterPath& devicePath, const State& st) {
  Op op = Start(OpKind::PolyPolygon, st);
  for (const QPolygonF& poly : devicePath.toSubpathPolygons()) {
    if (poly.size() < 3) continue;
    AddRounded(poly);
    counts_.push_back(static_cast<int>(poly.size()));
  }
  if (counts_.size() > op.firstCount) Emit(op);
  else Drop(op);
}

// The format's pattern brushes have no brush origin (there is no
// SetBrushOrgEx record), and readers show them in ways of their own, some
// as one flat colour. So the region the fill covers is written as images
// of the tiled pattern, one a rectangle of equal rows: a pixel of the
// picture shows the pattern's pixel of the input point it stands for,
// counted from the brush origin, as the screen tiles it.
// A fill larger than kPatternPixels (a picture of 4,096 x 4,096 units) is
// written in the brush's colour instead: its images would hold
// hundreds of megabytes.
void MetafileCanvas::PatternFill(const QPainterPath& devicePath) {
  constexpr int64_t kPatternPixels = int64_t{4096} * 4096;
  const QImage& pattern = brush_.pattern;
  const QRect bounds = devicePath.boundingRect().toAlignedRect().intersected(QRect(0, 0, width_, height_));
  if (pattern.isNull() || bounds.isEmpty()) return;
  if (int64_t{bounds.width()} * bounds.height() > kPatternPixels) {
    const Brush kept = brush_;
    brush_.style = BrushStyle::Solid;
    if (clipped_) {
      FillClipped(devicePath, false);
    } else {
      State st = Current(true);
      st.pen.style = PenStyle::Null;
      st.fillMode = devicePath.fillRule() == Qt::WindingFill ? FillMode::Winding : FillMode::Alternate;
      FillFigures(devicePath, st);
    }
    brush_ = kept;
    return;
  }
  // The pixels the fill covers, as an aliased fill of the path marks them.
  QImage mask(bounds.size(), QImage::Format_Grayscale8);
  mask.fill(0);
  {
    QPainter m(&mask);
    m.translate(-bounds.left(), -bounds.top());
    if (clipped_) m.setClipPath(ClipDev());
    m.fillPath(devicePath, Qt::white);
  }
  const QImage tile = pattern.convertToFormat(QImage::Format_RGB32);
  const int pw = tile.width(), ph = tile.height();
  const auto inputOf = [&](int v) {  // the input coordinate of a picture pixel
    const int64_t n = int64_t{v} * den_;
    return n >= 0 ? n / num_ : -((-n + num_ - 1) / num_);
  };
  const auto phase = [](int64_t v, int period) { return static_cast<int>((v % period + period) % period); };
  const Point org = BrushOrg();
  const auto runsOf = [&](int y) {
    std::vector<std::pair<int, int>> runs;
    const uchar* row = mask.constScanLine(y);
    for (int x = 0; x < mask.width();) {
      if (!row[x]) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < mask.width() && row[x]) ++x;
      runs.emplace_back(from, x);
    }
    return runs;
  };
  for (int y = 0; y < mask.height();) {
    const std::vector<std::pair<int, int>> runs = runsOf(y);
    int end = y + 1;
    while (end < mask.height() && runsOf(end) == runs) ++end;
    for (const auto& [x0, x1] : runs) {
      QImage strip(x1 - x0, end - y, QImage::Format_RGB32);
      for (int j = 0; j < strip.height(); ++j) {
        const QRgb* src = reinterpret_cast<const QRgb*>(
            tile.constScanLine(phase(inputOf(bounds.top() + y + j) - org.y, ph)));
        QRgb* out = reinterpret_cast<QRgb*>(strip.scanLine(j));
        for (int i = 0; i < strip.width(); ++i) out[i] = src[phase(inputOf(bounds.left() + x0 + i) - org.x, pw)];
      }
      Op op = Start(OpKind::Image, false);
      op.a[0] = bounds.left() + x0, op.a[1] = bounds.top() + y;
      op.a[2] = bounds.left() + x1, op.a[3] = bounds.top() + end;
      op.item = static_cast<uint32_t>(images_.size());
      images_.push_back(std::move(strip));
      Emit(std::move(op));
    }
    y = end;
  }
}

// Whether a shape with these bounds (input coordinates) has to be cut:
// only when some of it lies outside the clip. A shape wholly inside one of
// the clip's rectangles is written whole, as without a clip: the clip
// would take nothing away. (A clip that covers the picture, as one left
// after a hatched text, would otherwise break every later outline into
// two-point lines.)
bool MetafileCanvas::Cuts(double l, double t, double r, double b) const {
  if (!clipped_) return false;
  if (clipIsPath_) return true;  // an outline holds no rectangle to test against
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  // The edges count as inside, as they do for the cutting.
  const auto in = [&](const QRect& c) {
    return l >= c.left() && t >= c.top() && r <= c.left() + c.width() && b <= c.top() + c.height();
  };
  const QRegion& q = clip_.Q();
  if (q.isEmpty() || !in(q.boundingRect())) return true;
  if (q.rectCount() == 1) return false;
  for (const QRect& c : q)
    if (in(c)) return false;
  return true;
}

bool MetafileCanvas::Cuts(std::span<const Point> pts) const {
  if (!clipped_ || pts.empty()) return false;
  int l = pts[0].x, r = l, t = pts[0].y, b = t;
  for (const Point& p : pts) {
    l = std::min(l, p.x), r = std::max(r, p.x);
    t = std::min(t, p.y), b = std::max(b, p.y);
  }
  return Cuts(l, t, r, b);
}

bool MetafileCanvas::Cuts(const QPainterPath& input) const {
  if (!clipped_) return false;
  const QRectF r = input.controlPointRect();
  return Cuts(r.left(), r.top(), r.right(), r.bottom());
}

// A closed shape: its own record unless the clip cuts it, then its clipped polygons.
void MetafileCanvas::Shape(OpKind k, const QPainterPath& inputPath, int l, int t, int r, int b, const int* extra) {
  if (Cuts(l, t, r, b)) {
    FillClipped(ToDevice(inputPath), true);
    return;
  }
  Op op = Start(k, k != OpKind::Arc);
  op.a[0] = S(l), op.a[1] = S(t), op.a[2] = S(r), op.a[3] = S(b);
  if (extra)
    for (int i = 0; i < 4; ++i) op.a[4 + i] = S(extra[i]);
  Emit(std::move(op));
}

// A path made by the canvas's own path helpers, the open one kept aside.
void MetafileCanvas::SelectClipRgn(const Region& rgn, RegionOp op) {
  Region next = rgn;
  if (clipped_ && op != RegionOp::Copy) next = Region::Combine(ClipRegion(), rgn, op);
  else if (!clipped_ && op == RegionOp::Diff) next = Region::Combine(Region::FromRect(INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2), rgn, op);
  clip_ = next;
  clipped_ = true;
  clipDevStale_ = true;
  clipIsPath_ = clipRegionStale_ = clipEdgesStale_ = false;
  clipPath_ = QPainterPath();
  clipEdges_.clear();
  clipBands_.clear();
}

// The clip as a path in metafile units, made when a fill first needs it:
// a text's clip is often replaced before anything is filled under it.
const QPainterPath& MetafileCanvas::ClipDev() {
  if (clipDevStale_) {
    QPainterPath p;
    if (clipIsPath_) {
      // The figures at the whole pixels the path's region is made from:
      // the cut falls where a screen's clip of the same path ends.
      for (const QPolygonF& f : clipPath_.toSubpathPolygons()) {
        if (f.size() < 3) continue;
        p.addPolygon(QPolygonF(f.toPolygon()));
        p.closeSubpath();
      }
    } else {
      p.addRegion(clip_.Q());
    }
    clipDev_ = ToDevice(p);
    clipDev_.setFillRule(Qt::OddEvenFill);
    clipDevStale_ = false;
  }
  return clipDev_;
}

// The pixels of a path clip, made when first asked for.
const Region& MetafileCanvas::ClipRegion() {
  if (clipRegionStale_) {
    clip_ = Region::FromPath(clipPath_);
    clipRegionStale_ = false;
  }
  return clip_;
}

void MetafileCanvas::ClearClip() {
  clipped_ = false;
  clip_ = Region();
  clipDev_ = QPainterPath();
  clipDevStale_ = false;
  clipIsPath_ = clipRegionStale_ = clipEdgesStale_ = false;
  clipPath_ = QPainterPath();
  clipEdges_.clear();
  clipBands_.clear();
}

Rect MetafileCanvas::GetClipBox() const {
  if (clipped_ && clipIsPath_) {
    // The outline's box in whole pixels, which holds every pixel of the
    // path's region: making the region only for its box would cost what
    // keeping the path saves.
    if (clipPath_.isEmpty()) return {};
    const QRectF b = clipPath_.boundingRect();
    const auto whole = [](double v) { return static_cast<int>(std::clamp(v, INT32_MIN / 2.0, INT32_MAX / 2.0)); };
    return Rect{whole(std::floor(b.left())), whole(std::floor(b.top())), whole(std::ceil(b.right())) + 1,
                whole(std::ceil(b.bottom())) + 1};
  }
  if (clipped_) return clip_.Box();
  // The picture in input coordinates.
  return Rect{0, 0, static_cast<int>(width_ * den_ / std::max<int64_t>(1, num_)),
              static_cast<int>(height_ * den_ / std::max<int64_t>(1, num_))};
}

void MetafileCanvas::SelectClipPath(RegionOp op) {
  QPainterPath path = TakePath();
  // Combined with the clip there is, it takes the way of its region.
  if (op != RegionOp::Copy) return SelectClipRgn(Region::FromPath(path), op);
  clip_ = Region();
  clipPath_ = std::move(path);
  clipPath_.setFillRule(Qt::OddEvenFill);
  clipped_ = clipIsPath_ = true;
  clipRegionStale_ = clipDevStale_ = clipEdgesStale_ = true;
  clipEdges_.clear();
  clipBands_.clear();
}

}  // namespace gdi
