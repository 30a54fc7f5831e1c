// PrinterCanvas: the canvas rules over a QPainter, for printer pages, PDF
// writers and other paint devices. Geometry follows the GDI conventions of
// ImageCanvas (strokes through pixel centres, boxes without their right and
// bottom edge); the pixels are left to the device. The pen mode is ignored.
//
// On a page image the canvas paints solid strokes, fills and images itself
// (page_raster.h), keeps every drawing as an operation with the rows it
// may touch, and writes them band by band when flushed; what it leaves to
// the painter (styled pens, patterned brushes, texts the painter writes)
// is replayed band by band with the band as the painter's clip.
//
// This file holds the pens, brushes and shape paths, and the canvas calls
// of lines, figures, fills, images, the clip and paths. Text and the glyph
// coverage are in printer_canvas_text.cpp; the page image's drawing queue
// and its own strokes and fills are in printer_canvas_page.cpp; the state
// they share is in printer_canvas_internal.h.
#include "platform/printer_canvas_internal.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <optional>
#include <cmath>
#include <numbers>
#include <vector>

namespace gdi {

namespace {

// Pixel centres lie at half coordinates, so an odd width is centred there and an even one on the
// pixel edge. A width of 3 at x = 10 is centred on 10.5 and covers 9 to 12; a width of 2 is
// centred on 10 and covers 9 to 11. Widths of 0 and below count as 1.
double Offset(const Pen& p) { return (std::max(1, p.width) % 2) ? 0.5 : 0.0; }

}  // namespace

// Styled pens draw as styles only one pixel wide, as GDI does.
bool Styled(const Pen& p) { return std::max(1, p.width) <= 1 && p.style != PenStyle::Solid && p.style != PenStyle::Null; }

QPen MakeQPen(const Pen& p) {
  if (p.style == PenStyle::Null) return QPen(Qt::NoPen);
  QPen q(ToQColor(p.color));
  const int w = std::max(1, p.width);
  q.setWidth(w);
  q.setCapStyle(p.flatEnds ? Qt::FlatCap : Qt::RoundCap);
  q.setJoinStyle(Qt::RoundJoin);
  // QPen measures dashes in pen widths, so the pattern's numbers are pixels only because w is
  // exactly 1 in this branch. The cap turns flat because round caps would lengthen each dash into
  // the gaps beside it. Wider pens skip this and draw solid whatever their style.
  const std::span<const int> pat = detail::DashPattern(p.style);
  if (w <= 1 && !pat.empty()) {
    q.setCapStyle(Qt::FlatCap);
    QList<qreal> dashes;
    for (int v : pat) dashes << v;
    q.setDashPattern(dashes);
  }
  return q;
}

QBrush MakeQBrush(const Brush& b) {
  switch (b.style) {
    case BrushStyle::Solid: return QBrush(ToQColor(b.color));
    case BrushStyle::Clear: return QBrush(Qt::NoBrush);
    case BrushStyle::Cross: return QBrush(ToQColor(b.color), Qt::CrossPattern);
    // A pattern brush without an image paints nothing instead of falling back to the brush's
    // colour.
    case BrushStyle::Pattern: return b.pattern.isNull() ? QBrush(Qt::NoBrush) : QBrush(b.pattern);
  }
  return QBrush(Qt::NoBrush);
}

namespace {

// Rebuilds the ellipse's box from its centre and radii, shifted by o, and turns the radians of
// ArcGeom into the degrees QPainterPath expects: a sweep of pi / 2 becomes 90. arcMoveTo comes
// first so that arcTo adds no line from the path's origin to the start of the arc.
QPainterPath ArcPath(const detail::ArcGeom& g, double o) {
  QPainterPath p;
  const QRectF box(g.cx - g.rx + o, g.cy - g.ry + o, 2 * g.rx, 2 * g.ry);
  const double a0 = g.parStart * 180 / std::numbers::pi, sw = g.parSweep * 180 / std::numbers::pi;
  p.arcMoveTo(box, a0);
  p.arcTo(box, a0, sw);
  return p;
}

// The corner sizes are full ellipse widths and heights, so they are halved, after being cut to the
// box: a box 100 wide with ew = 300 gets rx = 50. The sign of ew and eh does not matter. The
// outline is a pixel smaller than the fill because it runs through the centres of the border
// pixels: for a box from 10 to 20 and a pen of width 1 it goes from 10.5 to 19.5.
ShapePaths RoundRectPaths(const Rect& n, int ew, int eh, double o) {
  const double rx = std::min(std::abs(ew), n.Width()) / 2.0, ry = std::min(std::abs(eh), n.Height()) / 2.0;
  ShapePaths s;
  s.line.addRoundedRect(QRectF(n.left + o, n.top + o, n.Width() - 1, n.Height() - 1), rx, ry, Qt::AbsoluteSize);
  s.fill.addRoundedRect(QRectF(n.left, n.top, n.Width(), n.Height()), rx, ry, Qt::AbsoluteSize);
  return s;
}

ShapePaths EllipsePaths(const Rect& n, double o) {
  ShapePaths s;
  s.line.addEllipse(QRectF(n.left + o, n.top + o, n.Width() - 1, n.Height() - 1));
  s.fill.addEllipse(QRectF(n.left, n.top, n.Width(), n.Height()));
  return s;
}

}  // namespace

// The geometry was made from the last pixel inside the box (right - 1, bottom - 1), so both paths
// need a shift to reach pixel centres: a fixed 0.5 for one, the pen's offset for the other. With
// an odd pen width the two coincide. Closing the subpath adds the straight side of the chord.
ShapePaths ChordPaths(const detail::ArcGeom& g, double o) {
  ShapePaths s{ArcPath(g, 0.5), ArcPath(g, o)};
  s.line.closeSubpath();
  s.fill.closeSubpath();
  return s;
}

// The line to the centre is one radius and closing the subpath adds the other. The centre is
// shifted by the same amount as the arc, or the radii would meet the arc at a slant.
ShapePaths PiePaths(const detail::ArcGeom& g, double o) {
  auto pie = [&](double off) {
    QPainterPath q = ArcPath(g, off);
    q.lineTo(g.cx + off, g.cy + off);
    q.closeSubpath();
    return q;
  };
  return ShapePaths{pie(0.5), pie(o)};
}

namespace {

// Fill of a shape in box coordinates, then its outline through pixel centres.
void FillAndStroke(QPainter& p, const Pen& pen, const Brush& brush, const QPainterPath& fill,
                   const QPainterPath& outline) {
  // The fill comes first so that the outline lies on top of it. The colours come from the
  // painter's own brush and pen, which must be set before the call; the pen and brush arguments
  // only decide whether each step happens.
  if (brush.style != BrushStyle::Clear) p.fillPath(fill, p.brush());
  if (pen.style != PenStyle::Null) p.strokePath(outline, p.pen());
}

// Every figure of a path closed, for an outline stroked all round.
QPainterPath ClosedFigures(const QPainterPath& path) {
  // toSubpathPolygons flattens curves into short lines, so the result has corners only. A figure
  // that already ends at its first point is left as it is, which avoids a segment of zero length.
  QPainterPath closed;
  for (const QPolygonF& f : path.toSubpathPolygons()) {
    QPolygonF g = f;
    if (g.size() > 1 && g.front() != g.back()) g << g.front();
    closed.addPolygon(g);
  }
  return closed;
}

}  // namespace

// The power of two a page coordinate lies under: -1 for 0 and below.
int Octave(int v) { return v <= 0 ? -1 : std::bit_width(unsigned(v)) - 1; }

// Rows of a band: about 8 MB of the page stays in the processor's shared
// cache while every drawing that reaches it is written; smaller bands cost
// more in drawings met again band after band than they save.
int BandRows(int width) { return std::clamp((8 << 20) / std::max(1, width * 4), 16, 4096); }

// A null device, or one the painter cannot begin on, leaves the painter inactive; callers find out
// through Active().
PrinterCanvas::PrinterCanvas(QPaintDevice* device) : d_(std::make_unique<Impl>()) {
  d_->dev = device;
  if (device && d_->painter.begin(device)) {
    d_->painter.setRenderHint(QPainter::Antialiasing, false);
    d_->painter.setRenderHint(QPainter::TextAntialiasing, true);
    auto* img = dynamic_cast<QImage*>(device);
    // Direct writing needs 32-bit pixels in one of these two formats and rows that are a whole
    // number of pixels long, since the stride is kept in pixels. Other images go through the
    // painter like any other device.
    if (img && (img->format() == QImage::Format_RGB32 || img->format() == QImage::Format_ARGB32_Premultiplied) &&
        img->bytesPerLine() % 4 == 0) {
      d_->raster = true;
      // The painter made the pixels the image's own; they stay where they are.
      d_->page.bits = reinterpret_cast<uint32_t*>(img->bits());
      // Bytes become pixels: a row of 400 bytes gives a stride of 100.
      d_->page.stride = img->bytesPerLine() / 4;
      d_->page.width = img->width();
      d_->page.height = img->height();
      // The band starts out as the whole page, rows 0 to height - 1.
      d_->page.rowLo = 0;
      d_->page.rowHi = img->height();
      d_->pageFormat = img->format();
    }
  }
}

// Ending here may still write queued drawings, so the device must outlive the canvas.
PrinterCanvas::~PrinterCanvas() { End(); }

bool PrinterCanvas::Active() const { return d_->painter.isActive(); }

// Works only for paged devices; on a page image the cast gives null and the call fails. The
// painter stays active across pages, which is how PrintJob puts several documents into one file.
bool PrinterCanvas::NewPage() {
  auto* paged = dynamic_cast<QPagedPaintDevice*>(d_->dev);
  if (!paged || !d_->painter.isActive()) return false;
  return paged->newPage();
}

void PrinterCanvas::Flush() {
  if (d_->raster && d_->painter.isActive()) d_->Flush();
}

// The flush has to come before the painter ends, because Flush() does nothing once the painter is
// inactive and the queued drawings would be lost. A second call is harmless: PrintJob::EndDoc
// calls End() and then destroys the canvas, which calls it again.
void PrinterCanvas::End() {
  Flush();
  if (d_->painter.isActive()) d_->painter.end();
}

int PrinterCanvas::Width() const { return d_->dev ? d_->dev->width() : 0; }
int PrinterCanvas::Height() const { return d_->dev ? d_->dev->height() : 0; }

// The current point moves even while a path is open, so it is right for whatever follows the path.
void PrinterCanvas::MoveTo(int x, int y) {
  if (PathOpen()) PathMoveTo(x, y);
  cur_ = {x, y};
}

void PrinterCanvas::LineTo(int x, int y) {
  if (PathOpen()) {
    PathLineTo(x, y);
  } else if (d_->raster) {
    // The pen's offset is added only to the drawn points; cur_ keeps the whole coordinates, so the
    // shift does not add up over a chain of lines.
    const double o = Offset(pen_);
    if (d_->painter.isActive())
      {
      const QPointF line[2] = {QPointF(cur_.x + o, cur_.y + o), QPointF(x + o, y + o)};
      PageStroke(*d_, pen_, bkMode_, bkColor_, std::span<const QPointF>(line));
      }
  } else {
    KV_TOOLS;
    const double o = Offset(pen_);
    p.drawLine(QPointF(cur_.x + o, cur_.y + o), QPointF(x + o, y + o));
  }
  cur_ = {x, y};
}

// Outside a path this neither starts from the current point nor moves it.
void PrinterCanvas::Polyline(std::span<const Point> pts) {
  if (PathOpen()) return PathPolyline(pts);
  if (pts.size() < 2) return;
  const double o = Offset(pen_);
  QPolygonF poly;
  poly.reserve(qsizetype(pts.size()));
  for (const Point& q : pts) poly << QPointF(q.x + o, q.y + o);
  KV_PAGE(PageStroke(*d_, pen_, bkMode_, bkColor_, std::span<const QPointF>(poly.constData(), size_t(poly.size()))));
  KV_TOOLS;
  p.drawPolyline(poly);
}

void PrinterCanvas::PolyBezier(std::span<const Point> pts) {
  if (PathOpen()) return PathPolyBezier(pts);
  if (pts.size() < 4) return;
  const double o = Offset(pen_);
  QPainterPath path;
  path.moveTo(pts[0].x + o, pts[0].y + o);
  // After the first point each curve takes three more: two control points and an end point. The
  // condition drops an incomplete last group: 7 points give two curves (i = 1 and 4), and so do 8,
  // the last point being ignored.
  for (size_t i = 1; i + 2 < pts.size(); i += 3)
    path.cubicTo(pts[i].x + o, pts[i].y + o, pts[i + 1].x + o, pts[i + 1].y + o, pts[i + 2].x + o, pts[i + 2].y + o);
  KV_PAGE(PageStrokePath(*d_, pen_, bkMode_, bkColor_, path));
  KV_TOOLS;
  p.strokePath(path, p.pen());
}

void PrinterCanvas::Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  if (PathOpen()) return PathArc(ArcKind::Arc, l, t, r, b, xs, ys, xe, ye);
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return;
  // The box excludes its right and bottom edge, so the ellipse is laid through the last pixel
  // inside: a box from 10 to 20 gives an arc between 10 and 19, before the pen's offset.
  const detail::ArcGeom g = detail::MakeArc(n.left, n.top, n.right - 1, n.bottom - 1, xs, ys, xe, ye);
  const double o = Offset(pen_);
  // The points take the same centre shift and the same angles as ArcPath, so both branches draw
  // the same curve.
  KV_PAGE(std::vector<QPointF> line; EllipsePoints(g.cx + o, g.cy + o, g.rx, g.ry, g.parStart, g.parSweep, line);
          PageStroke(*d_, pen_, bkMode_, bkColor_, std::span<const QPointF>(line)));
  KV_TOOLS;
  p.strokePath(ArcPath(g, o), p.pen());
}

void PrinterCanvas::ArcTo(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  const Rect n = detail::Normalized(l, t, r, b);
  const detail::ArcGeom g = detail::MakeArc(n.left, n.top, n.right - 1, n.bottom - 1, xs, ys, xe, ye);
  if (PathOpen()) {
    PathArc(ArcKind::ArcTo, l, t, r, b, xs, ys, xe, ye);
  } else {
    // Joins the current point to the start of the arc, rounded to a whole pixel.
    LineTo(int(std::lround(g.start.x())), int(std::lround(g.start.y())));
    Arc(l, t, r, b, xs, ys, xe, ye);
  }
  // Arc() leaves the current point alone and LineTo() left it at the arc's start, so it is set to
  // the arc's end here, for both branches.
  cur_ = {int(std::lround(g.end.x())), int(std::lround(g.end.y()))};
}

void PrinterCanvas::Polygon(std::span<const Point> pts) {
  if (PathOpen()) return PathPolygon(pts);
  if (pts.size() < 2) return;
  // Two copies of the corners are needed: the fill uses the coordinates as given, while the
  // outline is shifted by the pen's offset.
  QPolygonF fill, line;
  const double o = Offset(pen_);
  for (const Point& q : pts) {
    fill << QPointF(q.x, q.y);
    line << QPointF(q.x + o, q.y + o);
  }
  const Qt::FillRule rule = fillMode_ == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill;
  QPainterPath f;
  // With a clear brush f stays empty, and the painter branch below skips the fill.
  if (brush_.style != BrushStyle::Clear) {
    f.addPolygon(fill);
    f.closeSubpath();
    f.setFillRule(rule);
  }
  // A polyline does not close itself, so the first point is repeated. The size check above
  // guarantees that there is one.
  line << line.front();
  KV_PAGE(PageFill(*d_, brush_, brushOrg_, bkMode_, bkColor_, f);
          PageStroke(*d_, pen_, bkMode_, bkColor_, std::span<const QPointF>(line.constData(), size_t(line.size()))));
  KV_TOOLS;
  if (brush_.style != BrushStyle::Clear) p.fillPath(f, p.brush());
  if (pen_.style != PenStyle::Null) p.drawPolyline(line);
}

void PrinterCanvas::Rectangle(int l, int t, int r, int b) {
  if (PathOpen()) return PathRectangle(l, t, r, b);
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return;
  const bool pen = pen_.style != PenStyle::Null;
  const double o = Offset(pen_);
  const QRectF line(n.left + o, n.top + o, n.Width() - 1, n.Height() - 1);
  // Without a pen the box is a pixel smaller, as GDI's is.
  const int in = pen ? 0 : 1;
  // For a box from 10 to 20, the fill covers pixels 10 to 19 with a pen and 10 to 18 without one.
  // Right and bottom are excluded, hence the plain subtraction.
  KV_PAGE(PageBox(*d_, brush_, brushOrg_, bkMode_, bkColor_, n.left, n.top, n.right - in, n.bottom - in);
          const QPolygonF outline(line);
          PageStroke(*d_, pen_, bkMode_, bkColor_, std::span<const QPointF>(outline.constData(), size_t(outline.size()))));
  KV_TOOLS;
  QPainterPath fill, outline;
  fill.addRect(QRectF(n.left, n.top, n.Width() - (pen ? 0 : 1), n.Height() - (pen ? 0 : 1)));
  outline.addRect(line);
  FillAndStroke(p, pen_, brush_, fill, outline);
}

namespace {

void PageShape(PrinterCanvas::Impl& d, const Pen& pen, const Brush& brush, Point org, BkMode bkMode,
               ColorRef bkColor, const ShapePaths& s) {
  // The fill is queued before the stroke so that the outline ends up on top.
  PageFill(d, brush, org, bkMode, bkColor, s.fill);
  PageStrokePath(d, pen, bkMode, bkColor, s.line);
}

}  // namespace

void PrinterCanvas::RoundRect(int l, int t, int r, int b, int ew, int eh) {
  if (PathOpen()) return PathRoundRect(l, t, r, b, ew, eh);
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return;
  const ShapePaths s = RoundRectPaths(n, ew, eh, Offset(pen_));
  KV_PAGE(PageShape(*d_, pen_, brush_, brushOrg_, bkMode_, bkColor_, s));
  KV_TOOLS;
  FillAndStroke(p, pen_, brush_, s.fill, s.line);
}

void PrinterCanvas::Ellipse(int l, int t, int r, int b) {
  if (PathOpen()) return PathEllipse(l, t, r, b);
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return;
  const double o = Offset(pen_);
  if (d_->raster) {
    if (!d_->painter.isActive()) return;
    std::vector<QPointF> fill, line;
    constexpr double kTurn = 2 * std::numbers::pi;
    // Fill points are worked out only for a solid brush; for other brushes the path can be had
    // from the callback passed to PageCurve below.
    if (brush_.style == BrushStyle::Solid)
      EllipsePoints(n.left + n.Width() / 2.0, n.top + n.Height() / 2.0, n.Width() / 2.0, n.Height() / 2.0, 0, kTurn, fill);
    // The radius is half of width - 1, which keeps the outline on pixel centres. For a box from 10
    // to 20 and a pen of width 1, the outline has centre 15 and radius 4.5, from 10.5 to 19.5,
    // while the fill has centre 15 and radius 5.
    if (pen_.style != PenStyle::Null)
      EllipsePoints(n.left + o + (n.Width() - 1) / 2.0, n.top + o + (n.Height() - 1) / 2.0, (n.Width() - 1) / 2.0,
                    (n.Height() - 1) / 2.0, 0, kTurn, line);
    // The callback holds n and o by reference, so it is valid only during this call and must not
    // be kept for a later flush.
    return PageCurve(*d_, pen_, brush_, brushOrg_, bkMode_, bkColor_, std::move(fill), line,
                     [&] { return EllipsePaths(n, o).fill; });
  }
  const ShapePaths s = EllipsePaths(n, o);
  KV_TOOLS;
  FillAndStroke(p, pen_, brush_, s.fill, s.line);
}

void PrinterCanvas::Chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  if (PathOpen()) return PathArc(ArcKind::Chord, l, t, r, b, xs, ys, xe, ye);
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return;
  const detail::ArcGeom g = detail::MakeArc(n.left, n.top, n.right - 1, n.bottom - 1, xs, ys, xe, ye);
  const double o = Offset(pen_);
  if (d_->raster) {
    if (!d_->painter.isActive()) return;
    // The last argument picks the figure: false for a chord, true for a pie.
    return PageArcShape(*d_, pen_, brush_, brushOrg_, bkMode_, bkColor_, g, o, false);
  }
  const ShapePaths s = ChordPaths(g, o);
  KV_TOOLS;
  FillAndStroke(p, pen_, brush_, s.fill, s.line);
}

void PrinterCanvas::Pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  if (PathOpen()) return PathArc(ArcKind::Pie, l, t, r, b, xs, ys, xe, ye);
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return;
  const detail::ArcGeom g = detail::MakeArc(n.left, n.top, n.right - 1, n.bottom - 1, xs, ys, xe, ye);
  const double o = Offset(pen_);
  if (d_->raster) {
    if (!d_->painter.isActive()) return;
    return PageArcShape(*d_, pen_, brush_, brushOrg_, bkMode_, bkColor_, g, o, true);
  }
  // Reached only when the device is not a page image; the branch above returns in both cases.
  const ShapePaths s = PiePaths(g, o);
  KV_TOOLS;
  FillAndStroke(p, pen_, brush_, s.fill, s.line);
}

// Fills the whole box whatever the pen is, unlike Rectangle() without a pen. An open path is not
// consulted: the box is painted at once and does not become part of the path.
void PrinterCanvas::FillRect(const Rect& rc) {
  const Rect n = detail::Normalized(rc.left, rc.top, rc.right, rc.bottom);
  if (n.Empty()) return;
  KV_PAGE(PageBox(*d_, brush_, brushOrg_, bkMode_, bkColor_, n.left, n.top, n.right, n.bottom));
  KV_TOOLS;
  p.fillRect(QRect(n.left, n.top, n.Width(), n.Height()), p.brush());
}

void PrinterCanvas::FrameRect(const Rect& rc) {
  const Rect n = detail::Normalized(rc.left, rc.top, rc.right, rc.bottom);
  if (n.Empty()) return;
  QRegion frame(n.left, n.top, n.Width(), n.Height());
  // Cuts out the inside to leave a border one pixel wide: a box of 5 by 4 loses 3 by 2 and keeps
  // 14 pixels. A box two pixels wide or high, or less, has no inside and is filled whole.
  if (n.Width() > 2 && n.Height() > 2) frame -= QRegion(n.left + 1, n.top + 1, n.Width() - 2, n.Height() - 2);
  // The rectangles of a region do not overlap, so no pixel is painted twice. Left plus width is
  // used because QRect::right() is the last column inside, while PageBox takes an excluded right
  // edge.
  KV_PAGE(for (const QRect& r : frame) PageBox(*d_, brush_, brushOrg_, bkMode_, bkColor_, r.left(), r.top(),
                                                 r.left() + r.width(), r.top() + r.height()));
  KV_TOOLS;
  for (const QRect& r : frame) p.fillRect(r, p.brush());
}

void PrinterCanvas::SetPixel(int x, int y, ColorRef c) {
  if (!d_->painter.isActive()) return;
  if (d_->raster) {
    const uint32_t v = Opaque(c);
    // A single pixel is queued as a box of one row so that it keeps its place among the other
    // drawings. When Add() gives no operation, nothing is drawn.
    if (Impl::PageOp* op = d_->Add(y, y + 1, Impl::OpKind::Box)) {
      op->colour = v;
      op->box = QRect(x, y, 1, 1);
    }
    return;
  }
  d_->painter.fillRect(QRect(x, y, 1, 1), ToQColor(c));
}

// Points outside the image, and devices that are not images, give kInvalidColor.
ColorRef PrinterCanvas::GetPixel(int x, int y) const {
  // Only an image has pixels to read back.
  const auto* img = dynamic_cast<const QImage*>(d_->dev);
  if (!img || x < 0 || y < 0 || x >= img->width() || y >= img->height()) return kInvalidColor;
  // Queued drawings have not reached the pixels yet, so they are written first. Reading pixels
  // between drawings therefore forces a flush each time and gives up the gain of working in bands.
  if (d_->raster && d_->painter.isActive()) d_->Flush();
  return FromQRgb(img->pixel(x, y));
}

namespace {

// The part src of the image as it is drawn: the key colour left out,
// mirrored where the target's corners are exchanged.
struct ImagePart {
  QImage image;
  Rect target;  // normalised
};

// Gives nothing for a null image or a target without width or height. A negative width or height
// is valid and means mirroring. With mirror false the image is left unturned, and the caller has
// to carry the mirroring itself.
std::optional<ImagePart> PartOf(const Rect& dst, const QImage& image, const Rect& src, std::optional<ColorRef> key,
                                bool mirror) {
  if (image.isNull() || dst.Width() == 0 || dst.Height() == 0) return std::nullopt;
  // The copy has its own pixels, so replacing the key colour below does not touch the caller's
  // image.
  QImage part = image.copy(QRect(src.left, src.top, src.Width(), src.Height()));
  if (key) {
    // The key colour becomes transparent.
    part = part.convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked off on both sides, so a pixel matches by its colour alone: for the key
    // 0xFF0000, both 0xFFFF0000 and 0x80FF0000 match. Matches become 0, which is fully
    // transparent.
    const QRgb k = ToQRgb(*key) & 0xFFFFFF;
    for (int y = 0; y < part.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(part.scanLine(y));
      for (int x = 0; x < part.width(); ++x)
        if ((row[x] & 0xFFFFFF) == k) row[x] = 0;
    }
  }
  const bool mx = dst.right < dst.left, my = dst.bottom < dst.top;
  if (mirror && (mx || my)) part = part.mirrored(mx, my);
  return ImagePart{part, detail::Normalized(dst.left, dst.top, dst.right, dst.bottom)};
}

void DrawImage(QPainter& p, const Rect& dst, const QImage& image, const Rect& src, std::optional<ColorRef> key) {
  const std::optional<ImagePart> part = PartOf(dst, image, src, key, true);
  if (!part) return;
  const Rect& n = part->target;
  // Smoothing is switched off so that enlarged pixels stay sharp and no colours are mixed; save
  // and restore keep the change from reaching later drawings.
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(QRect(n.left, n.top, n.Width(), n.Height()), part->image);
  p.restore();
}

void PageImage(PrinterCanvas::Impl& d, const Rect& dst, const QImage& image, const Rect& src,
               std::optional<ColorRef> key) {
  // Pixels of their own transparency are blended by the painter.
  if (image.hasAlphaChannel()) {
    const Rect n = detail::Normalized(dst.left, dst.top, dst.right, dst.bottom);
    // The drawing runs later, when the queue is flushed, so everything is captured by value.
    // Copying a QImage only shares its pixels.
    d.AddPainter(n.top, n.bottom, [dst, image, src, key](QPainter& p) { DrawImage(p, dst, image, src, key); });
    return;
  }
  // The image stays unturned because the operation records the mirroring itself.
  std::optional<ImagePart> part = PartOf(dst, image, src, key, false);
  if (!part) return;
  // With a key the part is already ARGB32, and its transparent pixels must survive so that they
  // can be left out. Without one, RGB32 is enough.
  if (!key) part->image = part->image.convertToFormat(QImage::Format_RGB32);
  const Rect& n = part->target;
  const QRect box(n.left, n.top, n.Width(), n.Height());
  const bool mx = dst.right < dst.left, my = dst.bottom < dst.top;
  if (PrinterCanvas::Impl::PageOp* op = d.Add(n.top, n.bottom, PrinterCanvas::Impl::OpKind::Image)) {
    op->box = box;
    // Bit 1 stands for mirroring in x and bit 2 for y, so an image turned both ways has 3.
    op->mirror = (mx ? 1 : 0) | (my ? 2 : 0);
    // The operation outlives this call, so the pixels are handed over in a shared, constant image.
    // Moving the image out of part leaves the target, which n refers to, intact.
    op->data = d.Keep(std::make_shared<const QImage>(std::move(part->image)));
  }
}

}  // namespace

// Draws the whole image into rc; exchanged corners in rc mirror it.
void PrinterCanvas::StretchDraw(const Rect& rc, const QImage& image, std::optional<ColorRef> transparent) {
  if (!d_->painter.isActive()) return;
  const Rect src{0, 0, image.width(), image.height()};
  if (d_->raster) return PageImage(*d_, rc, image, src, transparent);
  DrawImage(d_->painter, rc, image, src, transparent);
}

void PrinterCanvas::CopyRect(const Rect& dst, const QImage& image, const Rect& src) {
  if (!d_->painter.isActive()) return;
  if (d_->raster) return PageImage(*d_, dst, image, src, std::nullopt);
  DrawImage(d_->painter, dst, image, src, std::nullopt);
}

// Without a clip so far, the region is combined with the whole device, so taking a region away
// leaves the rest of the page. Copy replaces the clip and does not look at the old one.
void PrinterCanvas::SelectClipRgn(const Region& rgn, RegionOp op) {
  if (op == RegionOp::Copy) d_->clip = rgn;
  else d_->clip = Region::Combine(d_->hasClip ? d_->clip : Region::FromRect(0, 0, Width(), Height()), rgn, op);
  d_->hasClip = true;
  // Each change makes a new constant object and never alters the old one, so whatever still holds
  // the earlier clip keeps it unchanged. The painter's own clip is left alone on a page image,
  // because replaying by bands uses it for the band.
  if (d_->raster) d_->pageClip = std::make_shared<const Impl::PageClip>(d_->clip.Q());
  else if (d_->painter.isActive()) d_->painter.setClipRegion(d_->clip.Q());
}

void PrinterCanvas::ClearClip() {
  d_->hasClip = false;
  d_->clip = Region();
  // On a page image, no object here means no clip.
  d_->pageClip.reset();
  if (!d_->raster && d_->painter.isActive()) d_->painter.setClipping(false);
}

Rect PrinterCanvas::GetClipBox() const {
  // A selected clip may reach past the device, so it is cut to it: a clip from 50 to 5000 on a
  // page 1000 wide gives a box ending at 1000.
  const Region dev = Region::FromRect(0, 0, Width(), Height());
  return d_->hasClip ? Region::Combine(d_->clip, dev, RegionOp::And).Box() : dev.Box();
}

void PrinterCanvas::BeginPath() { PathBegin(); }
void PrinterCanvas::CloseFigure() { PathCloseFigure(); }
void PrinterCanvas::EndPath() { PathEnd(); }
void PrinterCanvas::AbortPath() { PathAbort(); }

void PrinterCanvas::FillPath() {
  // The fill uses the path's coordinates unshifted; only outlines get the pen's offset. The fill
  // mode is the one set now, not the one in force when the path was begun.
  QPainterPath path = TakePath();
  if (path.isEmpty()) return;
  path.setFillRule(fillMode_ == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  KV_PAGE(PageFill(*d_, brush_, brushOrg_, bkMode_, bkColor_, path));
  KV_TOOLS;
  if (brush_.style != BrushStyle::Clear) p.fillPath(path, p.brush());
}

void PrinterCanvas::StrokePath() {
  const QPainterPath path = TakePath();
  if (path.isEmpty()) return;
  const double o = Offset(pen_);
  // Path points are recorded without the pen's offset, so it is added here, from the pen selected
  // at the time of stroking.
  KV_PAGE(PageStrokePath(*d_, pen_, bkMode_, bkColor_, path.translated(o, o)));
  KV_TOOLS;
  if (pen_.style != PenStyle::Null) p.strokePath(path.translated(o, o), p.pen());
}

void PrinterCanvas::StrokeAndFillPath() {
  QPainterPath path = TakePath();
  if (path.isEmpty()) return;
  path.setFillRule(fillMode_ == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  const double o = Offset(pen_);
  // Every figure is closed for the outline too.
  const QPainterPath closed = ClosedFigures(path).translated(o, o);
  // The fill takes the path as recorded, since filling closes open figures by itself; only the
  // outline needs the closed copy.
  KV_PAGE(PageFill(*d_, brush_, brushOrg_, bkMode_, bkColor_, path); PageStrokePath(*d_, pen_, bkMode_, bkColor_, closed));
  KV_TOOLS;
  if (brush_.style != BrushStyle::Clear) p.fillPath(path, p.brush());
  if (pen_.style != PenStyle::Null) p.strokePath(closed, p.pen());
}

Region PrinterCanvas::PathToRegion() { return Region::FromPath(TakePath()); }

// Uses the same rules as a region clip. There is no test for an empty path here, so the call
// counts as setting a clip even then.
void PrinterCanvas::SelectClipPath(RegionOp op) { SelectClipRgn(Region::FromPath(TakePath()), op); }

}  // namespace gdi
