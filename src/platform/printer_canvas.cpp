// PrinterCanvas: the canvas rules over a QPainter, for printer pages, PDF
// writers and other paint devices. Geometry follows the GDI conventions of
// ImageCanvas (strokes through pixel centres, boxes without their right and
// bottom edge); the pixels are left to the device. The pen mode is ignored.
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>
#include <numbers>

#include "platform/canvas.h"
#include "platform/canvas_geometry.h"
#include "platform/sjis.h"

namespace gdi {

struct PrinterCanvas::Impl {
  QPaintDevice* dev = nullptr;
  QPainter painter;
  bool hasClip = false;
  Region clip;
  int dashPos = 0;
  // What the painter was last set to.
  bool toolsValid = false;
  Pen pen;
  Brush brush;
  BkMode bkMode = BkMode::Transparent;
  ColorRef bkColor = 0;
  Point brushOrg;
  // Fonts resolved for this page's texts: resolving builds a Qt font and
  // looks up its metrics, which costs more than a short text takes to draw.
  struct CachedFont {
    Font font;
    int extra = 0;
    detail::ResolvedFont rf;
  };
  std::array<std::optional<CachedFont>, 8> fonts;
  size_t nextFont = 0;

  const detail::ResolvedFont& Resolved(const Font& f, int extra) {
    for (const auto& c : fonts)
      if (c && c->extra == extra && c->font == f) return c->rf;
    auto& slot = fonts[nextFont];
    nextFont = (nextFont + 1) % fonts.size();
    slot = CachedFont{f, extra, detail::Resolve(f, true, extra)};
    return slot->rf;
  }
};

namespace {

double Offset(const Pen& p) { return (std::max(1, p.width) % 2) ? 0.5 : 0.0; }

QPen MakeQPen(const Pen& p) {
  if (p.style == PenStyle::Null) return QPen(Qt::NoPen);
  QPen q(ToQColor(p.color));
  const int w = std::max(1, p.width);
  q.setWidth(w);
  q.setCapStyle(Qt::RoundCap);
  q.setJoinStyle(Qt::RoundJoin);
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
    case BrushStyle::Pattern: return b.pattern.isNull() ? QBrush(Qt::NoBrush) : QBrush(b.pattern);
  }
  return QBrush(Qt::NoBrush);
}

QPainterPath ArcPath(const detail::ArcGeom& g, double o) {
  QPainterPath p;
  const QRectF box(g.cx - g.rx + o, g.cy - g.ry + o, 2 * g.rx, 2 * g.ry);
  const double a0 = g.parStart * 180 / std::numbers::pi, sw = g.parSweep * 180 / std::numbers::pi;
  p.arcMoveTo(box, a0);
  p.arcTo(box, a0, sw);
  return p;
}

}  // namespace

PrinterCanvas::PrinterCanvas(QPaintDevice* device) : d_(std::make_unique<Impl>()) {
  d_->dev = device;
  if (device && d_->painter.begin(device)) {
    d_->painter.setRenderHint(QPainter::Antialiasing, false);
    d_->painter.setRenderHint(QPainter::TextAntialiasing, true);
  }
}

PrinterCanvas::~PrinterCanvas() { End(); }

bool PrinterCanvas::Active() const { return d_->painter.isActive(); }

bool PrinterCanvas::NewPage() {
  auto* paged = dynamic_cast<QPagedPaintDevice*>(d_->dev);
  if (!paged || !d_->painter.isActive()) return false;
  return paged->newPage();
}

void PrinterCanvas::End() {
  if (d_->painter.isActive()) d_->painter.end();
}

QPainter* PrinterCanvas::Painter() { return &d_->painter; }

int PrinterCanvas::Width() const { return d_->dev ? d_->dev->width() : 0; }
int PrinterCanvas::Height() const { return d_->dev ? d_->dev->height() : 0; }

// Brings the painter's pen, brush and background up to the canvas state.
#define KV_TOOLS                                                                              \
  if (!d_->painter.isActive()) return;                                                        \
  QPainter& p = d_->painter;                                                                  \
  if (!d_->toolsValid || !(d_->pen == pen_)) p.setPen(MakeQPen(pen_));                        \
  if (!d_->toolsValid || !(d_->brush == brush_)) p.setBrush(MakeQBrush(brush_));              \
  if (!d_->toolsValid || d_->bkMode != bkMode_ || d_->bkColor != bkColor_) {                  \
    p.setBackgroundMode(bkMode_ == BkMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);    \
    p.setBackground(ToQColor(bkColor_));                                                      \
  }                                                                                           \
  if (!d_->toolsValid || !(d_->brushOrg == brushOrg_)) p.setBrushOrigin(brushOrg_.x, brushOrg_.y); \
  d_->pen = pen_;                                                                             \
  d_->brush = brush_;                                                                         \
  d_->bkMode = bkMode_;                                                                       \
  d_->bkColor = bkColor_;                                                                     \
  d_->brushOrg = brushOrg_;                                                                   \
  d_->toolsValid = true

void PrinterCanvas::MoveTo(int x, int y) {
  if (PathOpen()) PathMoveTo(x, y);
  cur_ = {x, y};
}

void PrinterCanvas::LineTo(int x, int y) {
  if (PathOpen()) {
    PathLineTo(x, y);
  } else {
    KV_TOOLS;
    const double o = Offset(pen_);
    p.drawLine(QPointF(cur_.x + o, cur_.y + o), QPointF(x + o, y + o));
  }
  cur_ = {x, y};
}

void PrinterCanvas::Polyline(std::span<const Point> pts) {
  if (PathOpen()) return PathPolyline(pts);
  if (pts.size() < 2) return;
  KV_TOOLS;
  const double o = Offset(pen_);
  QPolygonF poly;
  for (const Point& q : pts) poly << QPointF(q.x + o, q.y + o);
  p.drawPolyline(poly);
}

void PrinterCanvas::PolyBezier(std::span<const Point> pts) {
  if (PathOpen()) return PathPolyBezier(pts);
  if (pts.size() < 4) return;
  KV_TOOLS;
  const double o = Offset(pen_);
  QPainterPath path;
  path.moveTo(pts[0].x + o, pts[0].y + o);
  for (size_t i = 1; i + 2 < pts.size(); i += 3)
    path.cubicTo(pts[i].x + o, pts[i].y + o, pts[i + 1].x + o, pts[i + 1].y + o, pts[i + 2].x + o, pts[i + 2].y + o);
  p.strokePath(path, p.pen());
}

void PrinterCanvas::Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  if (PathOpen()) return PathArc(ArcKind::Arc, l, t, r, b, xs, ys, xe, ye);
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return;
  KV_TOOLS;
  const detail::ArcGeom g = detail::MakeArc(n.left, n.top, n.right - 1, n.bottom - 1, xs, ys, xe, ye);
  p.strokePath(ArcPath(g, Offset(pen_)), p.pen());
}

void PrinterCanvas::ArcTo(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  const Rect n = detail::Normalized(l, t, r, b);
  const detail::ArcGeom g = detail::MakeArc(n.left, n.top, n.right - 1, n.bottom - 1, xs, ys, xe, ye);
  if (PathOpen()) {
    PathArc(ArcKind::ArcTo, l, t, r, b, xs, ys, xe, ye);
  } else {
    LineTo(int(std::lround(g.start.x())), int(std::lround(g.start.y())));
    Arc(l, t, r, b, xs, ys, xe, ye);
  }
  cur_ = {int(std::lround(g.end.x())), int(std::lround(g.end.y()))};
}

void PrinterCanvas::Polygon(std::span<const Point> pts) {
  if (PathOpen()) return PathPolygon(pts);
  if (pts.size() < 2) return;
  KV_TOOLS;
  QPolygonF fill, line;
  const double o = Offset(pen_);
  for (const Point& q : pts) {
    fill << QPointF(q.x, q.y);
    line << QPointF(q.x + o, q.y + o);
  }
  const Qt::FillRule rule = fillMode_ == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill;
  if (brush_.style != BrushStyle::Clear) {
    QPainterPath f;
    f.addPolygon(fill);
    f.closeSubpath();
    f.setFillRule(rule);
    p.fillPath(f, p.brush());
  }
  if (pen_.style != PenStyle::Null) {
    line << line.front();
    p.drawPolyline(line);
  }
}

namespace {

// Fill of a shape in box coordinates, then its outline through pixel centres.
void FillAndStroke(QPainter& p, const Pen& pen, const Brush& brush, const QPainterPath& fill,
                   const QPainterPath& outline) {
  if (brush.style != BrushStyle::Clear) p.fillPath(fill, p.brush());
  if (pen.style != PenStyle::Null) p.strokePath(outline, p.pen());
}

}  // namespace

void PrinterCanvas::Rectangle(int l, int t, int r, int b) {
  if (PathOpen()) return PathRectangle(l, t, r, b);
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return;
  KV_TOOLS;
  const bool pen = pen_.style != PenStyle::Null;
  QPainterPath fill, line;
  fill.addRect(QRectF(n.left, n.top, n.Width() - (pen ? 0 : 1), n.Height() - (pen ? 0 : 1)));
  const double o = Offset(pen_);
  line.addRect(QRectF(n.left + o, n.top + o, n.Width() - 1, n.Height() - 1));
  FillAndStroke(p, pen_, brush_, fill, line);
}

void PrinterCanvas::RoundRect(int l, int t, int r, int b, int ew, int eh) {
  if (PathOpen()) return PathRoundRect(l, t, r, b, ew, eh);
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return;
  KV_TOOLS;
  const double rx = std::min(std::abs(ew), n.Width()) / 2.0, ry = std::min(std::abs(eh), n.Height()) / 2.0;
  const double o = Offset(pen_);
  QPainterPath line;
  line.addRoundedRect(QRectF(n.left + o, n.top + o, n.Width() - 1, n.Height() - 1), rx, ry, Qt::AbsoluteSize);
  QPainterPath fill;
  fill.addRoundedRect(QRectF(n.left, n.top, n.Width(), n.Height()), rx, ry, Qt::AbsoluteSize);
  FillAndStroke(p, pen_, brush_, fill, line);
}

void PrinterCanvas::Ellipse(int l, int t, int r, int b) {
  if (PathOpen()) return PathEllipse(l, t, r, b);
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return;
  KV_TOOLS;
  const double o = Offset(pen_);
  QPainterPath line, fill;
  line.addEllipse(QRectF(n.left + o, n.top + o, n.Width() - 1, n.Height() - 1));
  fill.addEllipse(QRectF(n.left, n.top, n.Width(), n.Height()));
  FillAndStroke(p, pen_, brush_, fill, line);
}

void PrinterCanvas::Chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  if (PathOpen()) return PathArc(ArcKind::Chord, l, t, r, b, xs, ys, xe, ye);
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return;
  KV_TOOLS;
  const detail::ArcGeom g = detail::MakeArc(n.left, n.top, n.right - 1, n.bottom - 1, xs, ys, xe, ye);
  QPainterPath line = ArcPath(g, Offset(pen_));
  line.closeSubpath();
  QPainterPath fill = ArcPath(g, 0.5);
  fill.closeSubpath();
  FillAndStroke(p, pen_, brush_, fill, line);
}

void PrinterCanvas::Pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  if (PathOpen()) return PathArc(ArcKind::Pie, l, t, r, b, xs, ys, xe, ye);
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return;
  KV_TOOLS;
  const detail::ArcGeom g = detail::MakeArc(n.left, n.top, n.right - 1, n.bottom - 1, xs, ys, xe, ye);
  auto pie = [&](double o) {
    QPainterPath q = ArcPath(g, o);
    q.lineTo(g.cx + o, g.cy + o);
    q.closeSubpath();
    return q;
  };
  FillAndStroke(p, pen_, brush_, pie(0.5), pie(Offset(pen_)));
}

void PrinterCanvas::FillRect(const Rect& rc) {
  const Rect n = detail::Normalized(rc.left, rc.top, rc.right, rc.bottom);
  if (n.Empty()) return;
  KV_TOOLS;
  p.fillRect(QRect(n.left, n.top, n.Width(), n.Height()), p.brush());
}

void PrinterCanvas::FrameRect(const Rect& rc) {
  const Rect n = detail::Normalized(rc.left, rc.top, rc.right, rc.bottom);
  if (n.Empty()) return;
  KV_TOOLS;
  QRegion frame(n.left, n.top, n.Width(), n.Height());
  if (n.Width() > 2 && n.Height() > 2) frame -= QRegion(n.left + 1, n.top + 1, n.Width() - 2, n.Height() - 2);
  for (const QRect& r : frame) p.fillRect(r, p.brush());
}

void PrinterCanvas::SetPixel(int x, int y, ColorRef c) {
  if (!d_->painter.isActive()) return;
  d_->painter.fillRect(QRect(x, y, 1, 1), ToQColor(c));
}

ColorRef PrinterCanvas::GetPixel(int x, int y) const {
  // Only an image has pixels to read back.
  const auto* img = dynamic_cast<const QImage*>(d_->dev);
  if (!img || x < 0 || y < 0 || x >= img->width() || y >= img->height()) return kInvalidColor;
  return FromQRgb(img->pixel(x, y));
}

void PrinterCanvas::TextOut(int x, int y, std::string_view cp932) {
  if (PathOpen()) return PathText(x, y, cp932);
  if (!d_->painter.isActive() || cp932.empty()) return;
  QPainter& p = d_->painter;
  const detail::ResolvedFont& rf = d_->Resolved(font_, charExtra_);
  const QString text = sjis::ToUnicode(cp932);
  p.save();
  p.translate(x, y);
  if (font_.escapement != 0) p.rotate(-font_.escapement / 10.0);
  p.setFont(rf.qfont);
  if (bkMode_ == BkMode::Opaque)
    p.fillRect(QRectF(0, 0, QFontMetricsF(rf.qfont, d_->dev).horizontalAdvance(text), rf.ascent + rf.descent),
               ToQColor(bkColor_));
  p.setPen(ToQColor(textColor_));
  p.setBackgroundMode(Qt::TransparentMode);
  p.drawText(QPointF(0, rf.ascent), text);
  p.restore();
  d_->toolsValid = false;
}

Size PrinterCanvas::TextExtent(std::string_view cp932) {
  return detail::Extent(d_->Resolved(font_, charExtra_), sjis::ToUnicode(cp932));
}

TextMetric PrinterCanvas::GetTextMetrics() { return detail::Metrics(d_->Resolved(font_, charExtra_)); }

int PrinterCanvas::DrawText(std::string_view cp932, Rect& rc, unsigned flags) {
  const detail::ResolvedFont rf = d_->Resolved(font_, charExtra_);
  QFontMetricsF fm(rf.qfont);
  const auto lines = detail::DrawTextLines(detail::StripPrefix(sjis::ToUnicode(cp932), flags), flags, fm, rc.Width());
  const int lh = rf.ascent + rf.descent;
  const int h = lh * int(lines.size());
  if (flags & dt::kCalcRect) {
    int w = 0;
    for (const QString& l : lines) w = std::max(w, int(std::lround(fm.horizontalAdvance(l))));
    rc.right = rc.left + w;
    rc.bottom = rc.top + h;
    return h;
  }
  if (!d_->painter.isActive()) return h;
  QPainter& p = d_->painter;
  p.save();
  if (!(flags & dt::kNoClip)) p.setClipRect(QRect(rc.left, rc.top, rc.Width(), rc.Height()), Qt::IntersectClip);
  p.setFont(rf.qfont);
  p.setPen(ToQColor(textColor_));
  p.setBackgroundMode(Qt::TransparentMode);
  int y = rc.top;
  if ((flags & dt::kSingleLine) && (flags & dt::kVCenter)) y = rc.top + (rc.Height() - lh) / 2;
  else if ((flags & dt::kSingleLine) && (flags & dt::kBottom)) y = rc.bottom - lh;
  for (const QString& l : lines) {
    const int w = int(std::lround(fm.horizontalAdvance(l)));
    int x = rc.left;
    if (flags & dt::kCenter) x = rc.left + (rc.Width() - w) / 2;
    else if (flags & dt::kRight) x = rc.right - w;
    if (bkMode_ == BkMode::Opaque) p.fillRect(QRect(x, y, w, lh), ToQColor(bkColor_));
    p.drawText(QPointF(x, y + rf.ascent), l);
    y += lh;
  }
  p.restore();
  d_->toolsValid = false;
  return h;
}

namespace {

void DrawImage(QPainter& p, const Rect& dst, const QImage& image, const Rect& src, std::optional<ColorRef> key) {
  if (image.isNull() || dst.Width() == 0 || dst.Height() == 0) return;
  QImage part = image.copy(QRect(src.left, src.top, src.Width(), src.Height()));
  if (key) {
    // The key colour becomes transparent.
    part = part.convertToFormat(QImage::Format_ARGB32);
    const QRgb k = ToQRgb(*key) & 0xFFFFFF;
    for (int y = 0; y < part.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(part.scanLine(y));
      for (int x = 0; x < part.width(); ++x)
        if ((row[x] & 0xFFFFFF) == k) row[x] = 0;
    }
  }
  const bool mx = dst.right < dst.left, my = dst.bottom < dst.top;
  if (mx || my) part = part.mirrored(mx, my);
  const Rect n = detail::Normalized(dst.left, dst.top, dst.right, dst.bottom);
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(QRect(n.left, n.top, n.Width(), n.Height()), part);
  p.restore();
}

}  // namespace

void PrinterCanvas::StretchDraw(const Rect& rc, const QImage& image, std::optional<ColorRef> transparent) {
  if (!d_->painter.isActive()) return;
  DrawImage(d_->painter, rc, image, Rect{0, 0, image.width(), image.height()}, transparent);
}

void PrinterCanvas::CopyRect(const Rect& dst, const QImage& image, const Rect& src) {
  if (!d_->painter.isActive()) return;
  DrawImage(d_->painter, dst, image, src, std::nullopt);
}

void PrinterCanvas::SelectClipRgn(const Region& rgn, RegionOp op) {
  if (op == RegionOp::Copy) d_->clip = rgn;
  else d_->clip = Region::Combine(d_->hasClip ? d_->clip : Region::FromRect(0, 0, Width(), Height()), rgn, op);
  d_->hasClip = true;
  if (d_->painter.isActive()) d_->painter.setClipRegion(d_->clip.Q());
}

void PrinterCanvas::ClearClip() {
  d_->hasClip = false;
  d_->clip = Region();
  if (d_->painter.isActive()) d_->painter.setClipping(false);
}

Rect PrinterCanvas::GetClipBox() const {
  const Region dev = Region::FromRect(0, 0, Width(), Height());
  return d_->hasClip ? Region::Combine(d_->clip, dev, RegionOp::And).Box() : dev.Box();
}

void PrinterCanvas::BeginPath() { PathBegin(); }
void PrinterCanvas::CloseFigure() { PathCloseFigure(); }
void PrinterCanvas::EndPath() { PathEnd(); }
void PrinterCanvas::AbortPath() { PathAbort(); }

void PrinterCanvas::FillPath() {
  QPainterPath path = TakePath();
  if (path.isEmpty()) return;
  KV_TOOLS;
  path.setFillRule(fillMode_ == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  if (brush_.style != BrushStyle::Clear) p.fillPath(path, p.brush());
}

void PrinterCanvas::StrokePath() {
  const QPainterPath path = TakePath();
  if (path.isEmpty()) return;
  KV_TOOLS;
  const double o = Offset(pen_);
  if (pen_.style != PenStyle::Null) p.strokePath(path.translated(o, o), p.pen());
}

void PrinterCanvas::StrokeAndFillPath() {
  QPainterPath path = TakePath();
  if (path.isEmpty()) return;
  KV_TOOLS;
  path.setFillRule(fillMode_ == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  if (brush_.style != BrushStyle::Clear) p.fillPath(path, p.brush());
  // Every figure is closed for the outline too.
  QPainterPath closed;
  for (const QPolygonF& f : path.toSubpathPolygons()) {
    QPolygonF g = f;
    if (g.size() > 1 && g.front() != g.back()) g << g.front();
    closed.addPolygon(g);
  }
  const double o = Offset(pen_);
  if (pen_.style != PenStyle::Null) p.strokePath(closed.translated(o, o), p.pen());
}

Region PrinterCanvas::PathToRegion() { return Region::FromPath(TakePath()); }

void PrinterCanvas::SelectClipPath(RegionOp op) { SelectClipRgn(Region::FromPath(TakePath()), op); }

}  // namespace gdi
