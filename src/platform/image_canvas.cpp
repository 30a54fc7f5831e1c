// ImageCanvas: GDI's pixel rules on a QImage. Lines, outlines and fills go
// through our own scan routines so that thin lines leave out their end pixel,
// boxes leave out their right and bottom edge, and every pixel of one call is
// touched once (so XOR and not-XOR drawing undo themselves exactly). Text is
// drawn with a QPainter that stays open for the life of the image.
//
// This file holds the canvas calls of lines, figures and fills, and the
// image's own housekeeping (size, dirty box, whole fills and their rows).
// The pixel store and the engine's declaration are in
// image_canvas_internal.h; pixel geometry, the engine, text, images and
// paths, and regions are in image_canvas_geometry.cpp,
// image_canvas_engine.cpp, image_canvas_text.cpp, image_canvas_blit.cpp and
// image_canvas_region.cpp.
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/image_canvas_internal.h"

namespace gdi {

// ------------------------------------------------------------ ImageCanvas

namespace {

// Pixels of the arc of an outline loop, in order from the start ray, into out.
// The loop's points are taken plus (ox, oy): a kept loop is used in place.
void ArcRunInto(const std::vector<Point>& loop, int ox, int oy, const ArcGeom& g, std::vector<Point>& out) {
  out.clear();
  auto at = [&](size_t i) { return Point{loop[i].x + ox, loop[i].y + oy}; };
  auto whole = [&] {
    out.resize(loop.size());
    for (size_t i = 0; i < loop.size(); ++i) out[i] = at(i);
  };
  // The centre relative to the points as they are stored (exact: halves of
  // integers).
  const double cx = g.cx - ox, cy = g.cy - oy;
  const size_t n = loop.size();
  if (n == 0) return;
  if (g.full) {
    whole();
    return;
  }
  thread_local std::vector<char> on;  // scratch kept from call to call
  on.resize(n);
  // First the quick answers of OnArcAt for every pixel, then the exact
  // angle for those near a ray: the same answers, pixel for pixel.
  for (size_t i = 0; i < n; ++i)
    on[i] = static_cast<char>(detail::QuickOnArc(g, loop[i].x - cx, cy - loop[i].y));
  bool anyOn = false;
  for (size_t i = 0; i < n; ++i) {
    if (on[i] == 2) {
      const double dx = loop[i].x - cx, dy = loop[i].y - cy;
      on[i] = (dx == 0 && dy == 0) ? 1 : detail::OnArc(g, std::atan2(-dy, dx));
    }
    anyOn |= on[i] != 0;
  }
  // An arc so short that no pixel of the outline lies on it draws nothing
  // (not the whole ellipse).
  if (!anyOn) return;
  auto angleOff = [&](size_t i) {
    const double v = std::atan2(-(loop[i].y - cy), loop[i].x - cx);
    double x = std::fmod(v - g.dirStart, 2 * std::numbers::pi);
    return x < 0 ? x + 2 * std::numbers::pi : x;
  };
  // The run starts where the loop enters the arc; of several entries, the
  // one nearest the start ray (angles are needed only then).
  size_t start = n;
  bool offKnown = false;
  double startOff = 0;
  for (size_t i = 0, prev = n - 1; i < n; prev = i++) {
    if (!on[i] || on[prev]) continue;
    if (start == n) {
      start = i;
      continue;
    }
    if (!offKnown) {
      startOff = angleOff(start);
      offKnown = true;
    }
    const double o = angleOff(i);
    if (o < startOff) {
      start = i;
      startOff = o;
    }
  }
  if (start == n) {  // every pixel lies on the arc
    whole();
    return;
  }
  for (size_t k = 0, i = start; k < n; ++k) {
    if (!on[i]) break;
    out.push_back(at(i));
    if (++i == n) i = 0;
  }
}

std::vector<Point> ArcRun(const std::vector<Point>& loop, const ArcGeom& g) {
  std::vector<Point> out;
  ArcRunInto(loop, 0, 0, g, out);
  return out;
}

}  // namespace

ImageCanvas::ImageCanvas(int width, int height, ColorRef fill) : d_(std::make_unique<Impl>()) {
  Resize(width, height, fill);
}
ImageCanvas::~ImageCanvas() {
  if (d_->painter.isActive()) d_->painter.end();
}

const QImage& ImageCanvas::Image() const { return d_->img; }

void ImageCanvas::Resize(int width, int height, ColorRef fill) {
  if (d_->painter.isActive()) d_->painter.end();
  d_->img = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  d_->img.fill(ToQRgb(fill));
  d_->Attach();
  d_->stamp.clear();
  d_->ResetClip();
  MarkDirty(Rect{0, 0, d_->w, d_->h});
  d_->whole = false;
}

void ImageCanvas::FillWhole(ColorRef colour, bool sinceLast) {
  Impl& d = *d_;
  const QRgb c = ToQRgb(colour);
  d.dashPos = 0;  // as after any rectangle
  if (PathOpen()) {
    // As the rectangle it stands for: recorded into the path.
    PathRectangle(0, 0, d.w, d.h);
    return;
  }
  if (d.hasClip && (d.clipComplex || !(d.clipBox == Rect{0, 0, d.w, d.h}))) {
    // Under a clip only its pixels are written: no record.
    const Brush kept = brush_;
    brush_ = Brush{colour, BrushStyle::Solid, {}};
    FillRect(Rect{0, 0, d.w, d.h});
    brush_ = kept;
    d.whole = false;
    return;
  }
  // Outside the boxes written since the last whole fill in this colour
  // every pixel still has it.
  auto fill = [&](int l, int t, int r, int b) {
    for (int y = t; y < b; ++y)
      FillWords(d.bits + static_cast<qsizetype>(y) * d.stride + l, static_cast<size_t>(r - l), c);
  };
  Rect box{0, 0, d.w, d.h};
  const bool again = sinceLast && d.whole && d.wholeColour == c;
  if (again) box = d.wholeR < d.wholeL ? Rect{} : Rect{d.wholeL, d.wholeT, d.wholeR + 1, d.wholeB + 1};
  if (!box.Empty()) {
    d.Ready();
    d.dedupe = false;
    if (again && d.wholePartCount <= Impl::kWholeParts) {
      // A piece inside the largest is laid with it: the outlines inside a
      // hatch's box are not written twice, row by row.
      auto area = [](const Impl::Part& p) { return int64_t{p.x1 - p.x0 + 1} * (p.y1 - p.y0 + 1); };
      int largest = 0;
      for (int k = 1; k < d.wholePartCount; ++k)
        if (area(d.wholeParts[static_cast<size_t>(k)]) > area(d.wholeParts[static_cast<size_t>(largest)])) largest = k;
      const Impl::Part& big = d.wholeParts[static_cast<size_t>(largest)];
      for (int k = 0; k < d.wholePartCount; ++k) {
        const Impl::Part& p = d.wholeParts[static_cast<size_t>(k)];
        if (k != largest && p.x0 >= big.x0 && p.y0 >= big.y0 && p.x1 <= big.x1 && p.y1 <= big.y1) continue;
        fill(p.x0, p.y0, p.x1 + 1, p.y1 + 1);
      }
    } else {
      fill(box.left, box.top, box.right, box.bottom);
    }
    d.Touch(box.left, box.top, box.right - 1, box.bottom - 1);
  }
  d.whole = true;
  d.wholeColour = c;
  d.wholeL = 0, d.wholeT = 0, d.wholeR = -1, d.wholeB = -1;
}

std::optional<ImageCanvas::Rows> ImageCanvas::TakeRows(size_t most) const {
  const Impl& d = *d_;
  if (!d.whole) return std::nullopt;
  Rows rows;
  rows.width = d.w;
  rows.height = d.h;
  rows.colour = d.wholeColour;
  if (d.wholeL <= d.wholeR) rows.drawn = Rect{d.wholeL, d.wholeT, d.wholeR + 1, d.wholeB + 1};
  const size_t w = static_cast<size_t>(d.w);
  std::vector<size_t> kinds;  // where each distinct row starts
  size_t last = 0;            // the kind of the row above
  rows.rowStart.reserve(static_cast<size_t>(d.h));
  for (int y = 0; y < d.h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(d.img.constScanLine(y));
    auto same = [&](size_t k) { return std::equal(row, row + w, rows.pixels.data() + kinds[k]); };
    // Mostly the row above again; rows of another kind differ early on.
    size_t k = kinds.empty() || same(last) ? last : kinds.size();
    for (size_t i = 0; k == kinds.size() && i < kinds.size(); ++i)
      if (i != last && same(i)) k = i;
    if (k == kinds.size()) {
      if (kinds.size() == most) return std::nullopt;
      kinds.push_back(rows.pixels.size());
      rows.pixels.insert(rows.pixels.end(), row, row + w);
    }
    last = k;
    rows.rowStart.push_back(kinds[k]);
  }
  return rows;
}

bool ImageCanvas::LayRows(const Rows& rows, bool sinceLast) {
  Impl& d = *d_;
  if (PathOpen() || rows.width != d.w || rows.height != d.h ||
      rows.rowStart.size() != static_cast<size_t>(d.h) ||
      (d.hasClip && (d.clipComplex || !(d.clipBox == Rect{0, 0, d.w, d.h}))))
    return false;
  // The box the fill would write, as FillWhole works it out.
  Rect box{0, 0, d.w, d.h};
  if (sinceLast && d.whole && d.wholeColour == rows.colour)
    box = d.wholeR < d.wholeL ? Rect{} : Rect{d.wholeL, d.wholeT, d.wholeR + 1, d.wholeB + 1};
  d.dashPos = 0;
  d.Ready();
  d.dedupe = false;
  // Outside both boxes every pixel has the fill's colour already and in the
  // rows alike, so writing every row changes no pixel there.
  for (int y = 0; y < d.h; ++y)
    CopyWords(d.bits + static_cast<qsizetype>(y) * d.stride, rows.pixels.data() + rows.rowStart[static_cast<size_t>(y)],
              static_cast<size_t>(d.w));
  if (!box.Empty()) d.Touch(box.left, box.top, box.right - 1, box.bottom - 1);
  d.whole = true;
  d.wholeColour = rows.colour;
  d.wholeL = 0, d.wholeT = 0, d.wholeR = -1, d.wholeB = -1;
  if (!rows.drawn.Empty()) d.Touch(rows.drawn.left, rows.drawn.top, rows.drawn.right - 1, rows.drawn.bottom - 1);
  return true;
}

Rect ImageCanvas::DirtyRect() const {
  if (d_->dirtyR < d_->dirtyL) return {};
  return Rect{d_->dirtyL, d_->dirtyT, d_->dirtyR + 1, d_->dirtyB + 1};
}

Rect ImageCanvas::TakeDirty() {
  const Rect r = DirtyRect();
  d_->dirtyL = 0, d_->dirtyT = 0, d_->dirtyR = -1, d_->dirtyB = -1;
  return r;
}

void ImageCanvas::MarkDirty(const Rect& rc) {
  const int x0 = std::max(rc.left, 0), y0 = std::max(rc.top, 0);
  const int x1 = std::min(rc.right, d_->w) - 1, y1 = std::min(rc.bottom, d_->h) - 1;
  if (x0 <= x1 && y0 <= y1) d_->Touch(x0, y0, x1, y1);
}

void ImageCanvas::SetOnDirty(std::function<void()> onDirty) {
  d_->onDirty = std::move(onDirty);
  // What is already drawn and not yet taken is news to the new listener.
  if (d_->onDirty && d_->dirtyR >= d_->dirtyL) d_->onDirty();
}

int ImageCanvas::Width() const { return d_->img.width(); }
int ImageCanvas::Height() const { return d_->img.height(); }

void ImageCanvas::MoveTo(int x, int y) {
  if (PathOpen()) PathMoveTo(x, y);
  cur_ = {x, y};
  d_->dashPos = 0;
}

void ImageCanvas::LineTo(int x, int y) {
  if (PathOpen()) {
    PathLineTo(x, y);
    cur_ = {x, y};
    return;
  }
  KV_ENGINE(pen_.mode);
  if (e.SolidThinPath()) {
    // The common thin solid line, without building a point list.
    const uint32_t fg = ToQRgb(pen_.color);
    d_->pix.clear();
    e.SolidSegment(cur_.x, cur_.y, x, y, fg, !d_->dedupe && e.mode == PenMode::Copy);
    d_->PlotSolid(d_->pix.data(), d_->pix.size(), fg, e.mode);
  } else if (e.SolidThinRagged()) {
    e.RaggedSegment(cur_.x, cur_.y, x, y);
  } else {
    const Point pts[2] = {cur_, {x, y}};
    e.StrokePoints(pts, false);
  }
  cur_ = {x, y};
}

void ImageCanvas::DiagonalLines(int x, int y, int step, int count, int dir, int length) {
  if (count <= 0) return;
  if (PathOpen() || pen_.mode != PenMode::Copy || step <= 0 || length <= 0 || (dir != 1 && dir != -1))
    return Canvas::DiagonalLines(x, y, step, count, dir, length);
  // The lines' far ends must be what the plain calls compute.
  const int64_t lastX = x + int64_t{count - 1} * step, lastEnd = lastX + int64_t{dir} * length;
  const int64_t lo = std::min<int64_t>(x, x + int64_t{dir} * length), hi = std::max(lastX, lastEnd);
  if (lo < INT_MIN || hi > INT_MAX || int64_t{y} + length > INT_MAX)
    return Canvas::DiagonalLines(x, y, step, count, dir, length);
  KV_ENGINE(pen_.mode);
  if ((!e.SolidThinPath() && !e.SolidThinRagged()) || d_->dedupe)
    return Canvas::DiagonalLines(x, y, step, count, dir, length);
  // A 45-degree line without its end holds (x0 + dir * t, y + t) for
  // t = 0 .. length - 1. Row by row, the lines' pixels on a row lie `step`
  // apart, so each span of the clip is written at that stride: the pixels
  // of the lines one after the other, in memory order, with one dirty box.
  const uint32_t fg = ToQRgb(pen_.color);
  const Rect& clip = d_->clipBox;
  const int64_t top = std::max<int64_t>(y, clip.top), bottom = std::min<int64_t>(int64_t{y} + length, clip.bottom);
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  auto floorDiv = [](int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  for (int64_t row = top; row < bottom; ++row) {
    const int64_t base = x + int64_t{dir} * (row - y);  // line 0 on this row
    uint32_t* const bits = d_->bits + row * d_->stride;
    auto run = [&](int64_t a, int64_t b) {  // pixels a..b of the row
      a = std::max<int64_t>(a, clip.left), b = std::min<int64_t>(b, clip.right - 1);
      const int64_t k0 = std::max<int64_t>(0, floorDiv(a - base + step - 1, step));
      const int64_t k1 = std::min<int64_t>(count - 1, floorDiv(b - base, step));
      if (k0 > k1) return;
      const int64_t first = base + k0 * step, last = base + k1 * step;
      for (int64_t px = first; px <= last; px += step) bits[px] = fg;
      x0 = std::min(x0, static_cast<int>(first)), x1 = std::max(x1, static_cast<int>(last));
      y0 = std::min(y0, static_cast<int>(row)), y1 = std::max(y1, static_cast<int>(row));
    };
    if (!d_->clipComplex) run(clip.left, clip.right - 1);
    else
      for (const auto& [a, b] : d_->ClipRow(static_cast<int>(row))) run(a, b);
  }
  if (x0 <= x1) d_->Touch(x0, y0, x1, y1);
  cur_ = {static_cast<int>(lastEnd), static_cast<int>(int64_t{y} + length)};
  d_->dashPos = 0;
}

void ImageCanvas::Crosses(std::span<const Point> centres, int arm) {
  if (centres.empty()) return;
  // In copy mode every arm writes one colour, so the call's setup is made
  // once for all of them; each arm is the segment LineTo would draw. The
  // other modes keep one call per arm: an XOR pen meets the centre twice.
  if (PathOpen() || pen_.mode != PenMode::Copy) return Canvas::Crosses(centres, arm);
  KV_ENGINE(pen_.mode);
  if (!e.SolidThinPath() || d_->dedupe) return Canvas::Crosses(centres, arm);
  const uint32_t fg = ToQRgb(pen_.color);
  const Rect& clip = d_->clipBox;
  uint32_t* const bits = d_->bits;
  const size_t stride = static_cast<size_t>(d_->stride);
  // The box of the crosses written straight, marked dirty once at the end.
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  auto inside = [&](const Point& p) {
    return arm > 0 && p.x - arm >= clip.left && p.x + arm <= clip.right && p.y - arm >= clip.top &&
           p.y + arm <= clip.bottom;
  };
  // Inside the clip: the row x - arm .. x + arm - 1 and the column
  // y - arm .. y + arm - 1, each without its end pixel.
  auto write = [&](int x, int y) {
    uint32_t* row = bits + static_cast<size_t>(y) * stride;
    for (int k = x - arm; k < x + arm; ++k) row[k] = fg;
    uint32_t* column = bits + static_cast<size_t>(y - arm) * stride + static_cast<size_t>(x);
    for (int k = 0; k < 2 * arm; ++k, column += stride) *column = fg;
    x0 = std::min(x0, x - arm), x1 = std::max(x1, x + arm - 1);
    y0 = std::min(y0, y - arm), y1 = std::max(y1, y + arm - 1);
  };
  // Crosses outside or across the clip edge: the segments LineTo draws.
  auto cut = [&](const Point& p) {
    // None of its pixels inside: nothing to draw.
    if (arm > 0 &&
        (p.x + arm <= clip.left || p.x - arm >= clip.right || p.y + arm <= clip.top || p.y - arm >= clip.bottom))
      return;
    d_->pix.clear();
    e.SolidSegment(p.x - arm, p.y, p.x + arm, p.y, fg, true);
    e.SolidSegment(p.x, p.y - arm, p.x, p.y + arm, fg, true);
    d_->PlotSolid(d_->pix.data(), d_->pix.size(), fg, e.mode);
  };
  const int rows = clip.bottom - clip.top;
  // A lattice handed column by column, every column with the same rows (as
  // the sheet's lattice comes), is written row by row straight from the
  // list; crosses already in row order as they come.
  size_t k = 1;
  while (k < centres.size() && centres[k].x == centres[0].x) ++k;
  bool lattice = k > 1 && centres.size() % k == 0, rowOrder = true;
  for (size_t a = k; lattice && a < centres.size(); a += k)
    for (size_t b = 0; b < k; ++b)
      lattice = lattice && centres[a + b].y == centres[b].y && centres[a + b].x == centres[a].x;
  for (size_t i = 1; !lattice && rowOrder && i < centres.size(); ++i) rowOrder = centres[i - 1].y <= centres[i].y;
  if (lattice) {
    const size_t columns = centres.size() / k;
    for (size_t b = 0; b < k; ++b)
      for (size_t a = 0; a < columns; ++a) {
        const Point& p = centres[a * k + b];
        inside(p) ? write(p.x, p.y) : cut(p);
      }
  } else if (centres.size() < 64 || rows <= 0 || rowOrder) {
    for (const Point& p : centres) inside(p) ? write(p.x, p.y) : cut(p);
  } else {
    // Many crosses (a lattice, handed column by column) are written row by
    // row: one colour in copy mode makes the order of the writes
    // irrelevant, and going down a column touches new memory at every
    // cross. A counting sort on the row keeps each row's crosses in their
    // given order.
    std::vector<int>& start = d_->crossRows;
    std::vector<int>& xs = d_->crossColumns;
    std::vector<int>& rowOf = d_->crossRowOf;  // the row from the clip's top, -1 for a cross drawn already
    start.assign(static_cast<size_t>(rows) + 1, 0);
    rowOf.resize(centres.size());
    size_t n = 0;
    for (size_t i = 0; i < centres.size(); ++i) {
      const Point& p = centres[i];
      if (inside(p)) {
        ++start[static_cast<size_t>(rowOf[i] = p.y - clip.top) + 1], ++n;
      } else {
        rowOf[i] = -1;
        cut(p);
      }
    }
    for (int r = 0; r < rows; ++r) start[static_cast<size_t>(r) + 1] += start[static_cast<size_t>(r)];
    xs.resize(n);
    for (size_t i = 0; i < centres.size(); ++i)
      if (rowOf[i] >= 0) xs[static_cast<size_t>(start[static_cast<size_t>(rowOf[i])]++)] = centres[i].x;
    // start[r] is now where row r + 1's crosses begin.
    size_t at = 0;
    for (int r = 0; r < rows && at < n; ++r)
      for (const size_t end = static_cast<size_t>(start[static_cast<size_t>(r)]); at < end; ++at)
        write(xs[at], clip.top + r);
  }
  if (x0 <= x1) d_->Touch(x0, y0, x1, y1);
  cur_ = {centres.back().x, centres.back().y + arm};
  d_->dashPos = 0;
}

void ImageCanvas::Polyline(std::span<const Point> pts) {
  if (PathOpen()) return PathPolyline(pts);
  if (pts.size() < 2) return;
  KV_ENGINE(pen_.mode);
  d_->dashPos = 0;
  e.StrokePoints(pts, false);
}

void ImageCanvas::PolyBezier(std::span<const Point> pts) {
  if (PathOpen()) return PathPolyBezier(pts);
  if (pts.size() < 4) return;
  QPainterPath p;
  p.moveTo(pts[0].x, pts[0].y);
  for (size_t i = 1; i + 2 < pts.size(); i += 3)
    p.cubicTo(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
  std::vector<Point> ip;
  for (const QPolygonF& f : p.toSubpathPolygons())
    for (const QPointF& q : f) {
      const Point r = RoundPt(q);
      if (ip.empty() || !(ip.back() == r)) ip.push_back(r);
    }
  KV_ENGINE(pen_.mode);
  d_->dashPos = 0;
  e.StrokePoints(ip, false);
}

void ImageCanvas::Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  if (PathOpen()) return PathArc(ArcKind::Arc, l, t, r, b, xs, ys, xe, ye);
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return;
  KV_ENGINE(pen_.mode);
  if (!e.PenVisible()) return;
  d_->dashPos = 0;
  if (e.Thin()) {
    const ArcGeom g = detail::MakeArcRays(n.left, n.top, n.right - 1, n.bottom - 1, xs, ys, xe, ye);
    // Scratch kept from call to call: a sheet draws many small arcs.
    thread_local std::vector<Point> loop, run;
    if (const std::vector<Point>* rel = CachedLoop(n.left, n.top, n.right - 1, n.bottom - 1)) {
      ArcRunInto(*rel, n.left, n.top, g, run);
    } else {
      EllipseLoopInto(n.left, n.top, n.right - 1, n.bottom - 1, loop);
      ArcRunInto(loop, 0, 0, g, run);
    }
    e.PenPixels(run);
  } else {
    const ArcGeom g = detail::MakeArc(n.left, n.top, n.right - 1, n.bottom - 1, xs, ys, xe, ye);
    Poly p;
    ArcPoints(g, e.Offset(), p);
    e.WideSegments(p, g.full);
  }
}

void ImageCanvas::ArcTo(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  if (PathOpen()) {
    PathArc(ArcKind::ArcTo, l, t, r, b, xs, ys, xe, ye);
  } else {
    const Rect n = detail::Normalized(l, t, r, b);
    const ArcGeom g = detail::MakeArc(n.left, n.top, n.right - 1, n.bottom - 1, xs, ys, xe, ye);
    const Point s = RoundPt(g.start);
    LineTo(s.x, s.y);
    Arc(l, t, r, b, xs, ys, xe, ye);
  }
  const Rect n = detail::Normalized(l, t, r, b);
  const ArcGeom g = detail::MakeArc(n.left, n.top, n.right - 1, n.bottom - 1, xs, ys, xe, ye);
  cur_ = RoundPt(g.end);
}

void ImageCanvas::Polygon(std::span<const Point> pts) {
  if (PathOpen()) return PathPolygon(pts);
  if (pts.size() < 2) return;
  KV_ENGINE(pen_.mode);
  d_->dashPos = 0;
  Poly p;
  for (const Point& q : pts) p.push_back({double(q.x), double(q.y)});
  const std::vector<Poly> polys{p};
  if (e.dedupe()) {
    e.StrokePoints(pts, true);
    e.FillPolys(polys, fillMode_);
  } else {
    e.FillPolys(polys, fillMode_);
    e.StrokePoints(pts, true);
  }
}

void ImageCanvas::Rectangle(int l, int t, int r, int b) {
  if (PathOpen()) return PathRectangle(l, t, r, b);
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return;
  KV_ENGINE(pen_.mode);
  d_->dashPos = 0;
  const bool pen = e.PenVisible();
  const int fr = pen ? n.right : n.right - 1, fb = pen ? n.bottom : n.bottom - 1;
  const Point c[4] = {{n.left, n.top}, {n.right - 1, n.top}, {n.right - 1, n.bottom - 1}, {n.left, n.bottom - 1}};
  auto outline = [&] { e.StrokePoints(c, true); };
  if (e.dedupe()) {
    outline();
    e.FillBox(n.left, n.top, fr, fb);
  } else {
    e.FillBox(n.left, n.top, fr, fb);
    outline();
  }
}

namespace {

// Shared by Ellipse and RoundRect: outline loop, fill inside its rows.
void DrawLoopShape(Engine& e, const Rect& n, const std::vector<Point>& loop, const std::vector<Point>& nullLoop,
                   const Poly& wideOutline) {
  const bool pen = e.PenVisible();
  const std::vector<Point>& fillLoop = pen ? loop : nullLoop;
  auto outline = [&] {
    if (!pen) return;
    if (e.Thin()) e.PenPixels(loop);
    else e.WideSegments(wideOutline, true);
  };
  auto fill = [&] {
    if (e.brush.style == BrushStyle::Clear) return;
    e.RowExtent(fillLoop, n.top, n.bottom - 1);
    e.FillRowExtent(n.top);
  };
  if (e.dedupe()) {
    outline();
    fill();
  } else {
    fill();
    outline();
  }
}

}  // namespace

void ImageCanvas::RoundRect(int l, int t, int r, int b, int ew, int eh) {
  if (PathOpen()) return PathRoundRect(l, t, r, b, ew, eh);
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return;
  KV_ENGINE(pen_.mode);
  d_->dashPos = 0;
  const std::vector<Point> loop = RoundRectLoop(n.left, n.top, n.right - 1, n.bottom - 1, ew, eh);
  std::vector<Point> nullLoop;
  if (!e.PenVisible() && n.Width() > 1 && n.Height() > 1)
    nullLoop = RoundRectLoop(n.left, n.top, n.right - 2, n.bottom - 2, ew, eh);
  Poly wide;
  if (!e.Thin()) {
    const double o = e.Offset() - 0.5;
    for (size_t i = 0; i < loop.size(); i += 2) wide.push_back({loop[i].x + 0.5 + o, loop[i].y + 0.5 + o});
  }
  DrawLoopShape(e, n, loop, nullLoop, wide);
}

void ImageCanvas::Ellipse(int l, int t, int r, int b) {
  if (PathOpen()) return PathEllipse(l, t, r, b);
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return;
  KV_ENGINE(pen_.mode);
  d_->dashPos = 0;
  if (e.SolidThinPath() && brush_.style == BrushStyle::Clear) {
    // An outline alone: its pixels straight from the loop's quarter.
    const int x0 = n.left, y0 = n.top, x1 = n.right - 1, y1 = n.bottom - 1;
    if (const std::vector<Point>* q = CachedQuarter(x0, y0, x1, y1)) {
      e.PlotMirrored(*q, int64_t{x1} - x0, int64_t{y1} - y0, x0, y0);
    } else {
      thread_local std::vector<Point> quarter;  // scratch kept from call to call
      EllipseQuarterAt(x0, y0, x1, y1, quarter);
      e.PlotMirrored(quarter, int64_t{x0} + x1, int64_t{y0} + y1, 0, 0);
    }
    return;
  }
  thread_local std::vector<Point> loop;  // scratch kept from call to call
  EllipseLoopInto(n.left, n.top, n.right - 1, n.bottom - 1, loop);
  std::vector<Point> nullLoop;
  if (!e.PenVisible() && n.Width() > 1 && n.Height() > 1)
    nullLoop = EllipseLoop(n.left, n.top, n.right - 2, n.bottom - 2);
  Poly wide;
  if (!e.Thin()) {
    const ArcGeom g = detail::MakeArc(n.left, n.top, n.right - 1, n.bottom - 1, 0, 0, 0, 0);
    ArcPoints(g, e.Offset(), wide);
  }
  DrawLoopShape(e, n, loop, nullLoop, wide);
}

namespace {

void DrawChordOrPie(Engine& e, bool pie, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return;
  const bool pen = e.PenVisible();
  const int shrink = pen ? 1 : 2;
  const ArcGeom g = detail::MakeArc(n.left, n.top, n.right - shrink, n.bottom - shrink, xs, ys, xe, ye);
  const std::vector<Point> loop = EllipseLoop(n.left, n.top, n.right - shrink, n.bottom - shrink);
  const Point ps = RoundPt(g.start), pe = RoundPt(g.end);
  const Point pc{int(std::floor(g.cx)), int(std::floor(g.cy))};
  auto outline = [&] {
    if (!pen) return;
    if (e.Thin()) {
      std::vector<Point> px = ArcRun(loop, g);
      if (!g.full || pie) {
        if (pie) {
          LinePixels(pe, pc, px);
          LinePixels(pc, ps, px);
        } else {
          LinePixels(pe, ps, px);
        }
      }
      e.PenPixels(px);
    } else {
      Poly p;
      ArcPoints(g, e.Offset(), p);
      if (pie) p.push_back({g.cx + e.Offset(), g.cy + e.Offset()});
      e.WideSegments(p, true);
    }
  };
  auto fill = [&] {
    // The pixels of the ellipse's rows that lie in the sector (pie) or on
    // the arc's side of the chord.
    if (e.brush.style == BrushStyle::Clear) return;
    e.RowExtent(loop, n.top, n.bottom - 1);
    const BrushSource src = e.Source();
    const double mid = g.parStart + g.parSweep / 2;
    const double mx = g.cx + g.rx * std::cos(mid), my = g.cy - g.ry * std::sin(mid);
    const double ex = g.end.x() - g.start.x(), ey = g.end.y() - g.start.y();
    const double len = std::hypot(ex, ey);
    const double side = ex * (my - g.start.y()) - ey * (mx - g.start.x());
    auto inside = [&](int x, int y) {
      if (g.full) return true;
      if (pie) {
        const double dx = x - g.cx, dy = y - g.cy;
        if (std::abs(dx) < 0.5 && std::abs(dy) < 0.5) return true;
        return detail::OnArcAt(g, dx, dy);
      }
      const double c = ex * (y - g.start.y()) - ey * (x - g.start.x());
      return len == 0 || c * side > 0 || std::abs(c) / len <= 0.5;
    };
    for (size_t i = 0; i < e.d.rowSpan.size(); ++i) {
      const auto [a, b2] = e.d.rowSpan[i];
      const int y = n.top + int(i);
      int runStart = 0;
      bool inRun = false;
      for (int x = a; x <= b2 + 1; ++x) {
        const bool in = x <= b2 && inside(x, y);
        if (in && !inRun) runStart = x;
        if (!in && inRun) e.d.Span(y, runStart, x - 1, e.mode, src);
        inRun = in;
      }
    }
  };
  if (e.dedupe()) {
    outline();
    fill();
  } else {
    fill();
    outline();
  }
}

}  // namespace

void ImageCanvas::Chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  if (PathOpen()) return PathArc(ArcKind::Chord, l, t, r, b, xs, ys, xe, ye);
  KV_ENGINE(pen_.mode);
  d_->dashPos = 0;
  DrawChordOrPie(e, false, l, t, r, b, xs, ys, xe, ye);
}

void ImageCanvas::Pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  if (PathOpen()) return PathArc(ArcKind::Pie, l, t, r, b, xs, ys, xe, ye);
  KV_ENGINE(pen_.mode);
  d_->dashPos = 0;
  DrawChordOrPie(e, true, l, t, r, b, xs, ys, xe, ye);
}

void ImageCanvas::FillRect(const Rect& rc) {
  const Rect n = detail::Normalized(rc.left, rc.top, rc.right, rc.bottom);
  if (n.Empty()) return;
  KV_ENGINE(PenMode::Copy);  // FillRect copies the brush whatever the pen mode
  const BrushSource src = e.Source();
  if (brush_.style == BrushStyle::Clear) return;
  for (int y = n.top; y < n.bottom; ++y) d_->Span(y, n.left, n.right - 1, PenMode::Copy, src);
}

void ImageCanvas::FrameRect(const Rect& rc) {
  const Rect n = detail::Normalized(rc.left, rc.top, rc.right, rc.bottom);
  if (n.Empty()) return;
  KV_ENGINE(PenMode::Copy);
  const BrushSource src = e.Source();
  if (brush_.style == BrushStyle::Clear) return;
  d_->Span(n.top, n.left, n.right - 1, PenMode::Copy, src);
  if (n.Height() > 1) d_->Span(n.bottom - 1, n.left, n.right - 1, PenMode::Copy, src);
  for (int y = n.top + 1; y < n.bottom - 1; ++y) {
    d_->Span(y, n.left, n.left, PenMode::Copy, src);
    if (n.Width() > 1) d_->Span(y, n.right - 1, n.right - 1, PenMode::Copy, src);
  }
}

void ImageCanvas::SetPixel(int x, int y, ColorRef c) {
  d_->Ready();
  d_->dedupe = false;
  d_->Plot(x, y, ToQRgb(c), PenMode::Copy);
}

ColorRef ImageCanvas::GetPixel(int x, int y) const {
  // The pixels as last attached: every write and every new image attach
  // first, and reading needs no detach. A region trace reads tens of
  // thousands one by one.
  if (x < 0 || y < 0 || x >= d_->w || y >= d_->h) return kInvalidColor;
  return FromQRgb(d_->bits[static_cast<size_t>(y) * static_cast<size_t>(d_->stride) + static_cast<size_t>(x)]);
}

}  // namespace gdi
