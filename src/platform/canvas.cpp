#include "platform/canvas.h"

#include <QBitmap>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <unordered_map>

#include "platform/canvas_geometry.h"
#include "platform/font_substitution.h"
#include "platform/sjis.h"

namespace gdi {

const char* Name(PenStyle s) {
  switch (s) {
    case PenStyle::Solid: return "Solid";
    case PenStyle::Dash: return "Dash";
    case PenStyle::Dot: return "Dot";
    case PenStyle::DashDot: return "DashDot";
    case PenStyle::DashDotDot: return "DashDotDot";
    case PenStyle::Null: return "Null";
  }
  return "?";
}
const char* Name(PenMode m) {
  switch (m) {
    case PenMode::Copy: return "Copy";
    case PenMode::Xor: return "Xor";
    case PenMode::NotXor: return "NotXor";
  }
  return "?";
}
const char* Name(BrushStyle s) {
  switch (s) {
    case BrushStyle::Solid: return "Solid";
    case BrushStyle::Clear: return "Clear";
    case BrushStyle::Cross: return "Cross";
    case BrushStyle::Pattern: return "Pattern";
  }
  return "?";
}
const char* Name(BkMode m) { return m == BkMode::Opaque ? "Opaque" : "Transparent"; }
const char* Name(FillMode m) { return m == FillMode::Winding ? "Winding" : "Alternate"; }
const char* Name(RegionOp op) {
  switch (op) {
    case RegionOp::And: return "And";
    case RegionOp::Or: return "Or";
    case RegionOp::Xor: return "Xor";
    case RegionOp::Diff: return "Diff";
    case RegionOp::Copy: return "Copy";
  }
  return "?";
}

// ------------------------------------------------------------ regions

Region Region::FromRect(int l, int t, int r, int b) {
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return {};
  return Region(QRegion(n.left, n.top, n.Width(), n.Height()));
}

Region Region::FromEllipse(int l, int t, int r, int b) {
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return {};
  return Region(QRegion(n.left, n.top, n.Width(), n.Height(), QRegion::Ellipse));
}

Region Region::FromRoundRect(int l, int t, int r, int b, int ew, int eh) {
  const Rect n = detail::Normalized(l, t, r, b);
  if (n.Empty()) return {};
  QPainterPath p;
  p.addRoundedRect(QRectF(n.left, n.top, n.Width(), n.Height()), std::abs(ew) / 2.0,
                   std::abs(eh) / 2.0, Qt::AbsoluteSize);
  return FromPath(p);
}

Region Region::FromPolygon(std::span<const Point> pts, FillMode mode) {
  if (pts.size() < 3) return {};
  QPolygon poly;
  poly.reserve(static_cast<int>(pts.size()));
  for (const Point& p : pts) poly << QPoint(p.x, p.y);
  return Region(QRegion(poly, mode == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill));
}

Region Region::FromPath(const QPainterPath& path) {
  // Even-odd over all figures: the parity of the sum of crossings is the
  // exclusive-or of the figures' own parities.
  QRegion r;
  for (const QPolygonF& f : path.toSubpathPolygons()) {
    if (f.size() < 3) continue;
    r = r.xored(QRegion(f.toPolygon(), Qt::OddEvenFill));
  }
  return Region(r);
}

Region Region::Combine(const Region& a, const Region& b, RegionOp op) {
  switch (op) {
    case RegionOp::And: return Region(a.r_.intersected(b.r_));
    case RegionOp::Or: return Region(a.r_.united(b.r_));
    case RegionOp::Xor: return Region(a.r_.xored(b.r_));
    case RegionOp::Diff: return Region(a.r_.subtracted(b.r_));
    case RegionOp::Copy: return a;
  }
  return a;
}

Rect Region::Box() const {
  if (r_.isEmpty()) return {};
  const QRect b = r_.boundingRect();
  return Rect{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
}

// ------------------------------------------------------------ canvas state

Canvas::Canvas() { path_.setFillRule(Qt::OddEvenFill); }
Canvas::~Canvas() = default;

void Canvas::Crosses(std::span<const Point> centres, int arm) {
  for (const Point& p : centres) {
    MoveTo(p.x - arm, p.y);
    LineTo(p.x + arm, p.y);
    MoveTo(p.x, p.y - arm);
    LineTo(p.x, p.y + arm);
  }
}

void Canvas::DiagonalLines(int x, int y, int step, int count, int dir, int length) {
  for (int k = 0; k < count; ++k) {
    const int x0 = static_cast<int>(x + int64_t{k} * step);
    MoveTo(x0, y);
    LineTo(static_cast<int>(x0 + int64_t{dir} * length), static_cast<int>(int64_t{y} + length));
  }
}

void Canvas::SetBrush(const Brush& b) {
  brush_ = b;
  if (brush_.style == BrushStyle::Solid) {
    bkMode_ = BkMode::Opaque;
    bkColor_ = brush_.color;
  } else {
    bkMode_ = BkMode::Transparent;
  }
}
void Canvas::SetBrushColor(ColorRef c) {
  Brush b = brush_;
  b.color = c;
  SetBrush(b);
}
void Canvas::SetBrushStyle(BrushStyle s) {
  Brush b = brush_;
  b.style = s;
  SetBrush(b);
}
void Canvas::SetBrushPattern(const QImage& pattern) {
  Brush b = brush_;
  b.pattern = pattern.convertToFormat(QImage::Format_RGB32);
  b.style = BrushStyle::Pattern;
  SetBrush(b);
}

// ------------------------------------------------------------ path recording

void Canvas::PathBegin() {
  path_ = QPainterPath();
  path_.setFillRule(Qt::OddEvenFill);
  pathState_ = PathState::Open;
  pathFigureOpen_ = false;
}

// The open figure ends at the current point: exactly, or off by the
// rounding of an arc's end to the current point's whole pixels.
static bool FigureEndsNear(const QPainterPath& path, bool figureOpen, QPointF c) {
  if (!figureOpen || path.elementCount() == 0) return false;
  const QPointF d = path.currentPosition() - c;
  return std::abs(d.x()) < 1.0 && std::abs(d.y()) < 1.0;
}

void Canvas::PathMoveTo(int, int) {
  // Only the current point moves; the next line starts a new figure there.
  pathFigureOpen_ = false;
}

void Canvas::PathLineTo(int x, int y) {
  // A line continues the open figure only when that figure ends at the
  // current point; otherwise (after MoveTo, Arc, a closed figure) it starts
  // a figure of its own at the current point.
  const QPointF c(cur_.x, cur_.y);
  if (!FigureEndsNear(path_, pathFigureOpen_, c)) path_.moveTo(c);
  path_.lineTo(x, y);
  pathFigureOpen_ = true;
}

void Canvas::PathPolyline(std::span<const Point> pts) {
  if (pts.size() < 2) return;
  if (pts.size() <= 8) {
    path_.moveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) path_.lineTo(pts[i].x, pts[i].y);
  } else {
    // A long figure (a traced outline) is added as one polygon; a point
    // equal to the one before is left out, as lineTo leaves it out, and the
    // last point goes through lineTo, so the path is element for element
    // the one lineTo per point makes.
    thread_local QPolygonF poly;
    poly.clear();
    poly.reserve(qsizetype(pts.size()));
    poly << QPointF(pts[0].x, pts[0].y);
    for (size_t i = 1; i + 1 < pts.size(); ++i)
      if (pts[i].x != pts[i - 1].x || pts[i].y != pts[i - 1].y) poly << QPointF(pts[i].x, pts[i].y);
    path_.addPolygon(poly);
    path_.lineTo(pts.back().x, pts.back().y);
  }
  pathFigureOpen_ = true;
}

void Canvas::PathPolyBezier(std::span<const Point> pts) {
  if (pts.size() < 4) return;
  path_.moveTo(pts[0].x, pts[0].y);
  for (size_t i = 1; i + 2 < pts.size(); i += 3)
    path_.cubicTo(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
  pathFigureOpen_ = true;
}

void Canvas::PathPolygon(std::span<const Point> pts) {
  if (pts.size() < 2) return;
  path_.moveTo(pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i) path_.lineTo(pts[i].x, pts[i].y);
  path_.closeSubpath();
  pathFigureOpen_ = false;
}

// In a path the right and bottom edges are left out by taking the box one
// pixel smaller, as GDI's compatible mode does.
void Canvas::PathRectangle(int l, int t, int r, int b) {
  const Rect n = detail::Normalized(l, t, r, b);
  const Point pts[4] = {{n.left, n.top}, {n.right - 1, n.top}, {n.right - 1, n.bottom - 1}, {n.left, n.bottom - 1}};
  PathPolygon(pts);
}

void Canvas::PathRoundRect(int l, int t, int r, int b, int ew, int eh) {
  const Rect n = detail::Normalized(l, t, r, b);
  path_.addRoundedRect(QRectF(n.left, n.top, n.Width() - 1, n.Height() - 1), std::abs(ew) / 2.0,
                       std::abs(eh) / 2.0, Qt::AbsoluteSize);
  pathFigureOpen_ = false;
}

void Canvas::PathEllipse(int l, int t, int r, int b) {
  const Rect n = detail::Normalized(l, t, r, b);
  path_.addEllipse(QRectF(n.left, n.top, n.Width() - 1, n.Height() - 1));
  pathFigureOpen_ = false;
}

void Canvas::PathArc(ArcKind kind, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  const Rect n = detail::Normalized(l, t, r, b);
  const detail::ArcGeom g = detail::MakeArc(n.left, n.top, n.right - 1, n.bottom - 1, xs, ys, xe, ye);
  const QRectF box(g.cx - g.rx, g.cy - g.ry, 2 * g.rx, 2 * g.ry);
  const double a0 = g.parStart * 180 / std::numbers::pi;
  const double sw = g.parSweep * 180 / std::numbers::pi;
  switch (kind) {
    case ArcKind::Arc:
    case ArcKind::Chord:
      path_.arcMoveTo(box, a0);
      break;
    case ArcKind::ArcTo: {
      const QPointF c(cur_.x, cur_.y);
      if (!FigureEndsNear(path_, pathFigureOpen_, c)) path_.moveTo(c);
      path_.lineTo(g.start);
      break;
    }
    case ArcKind::Pie:
      path_.moveTo(g.cx, g.cy);
      path_.lineTo(g.start);
      break;
  }
  path_.arcTo(box, a0, sw);
  if (kind == ArcKind::Chord || kind == ArcKind::Pie) {
    path_.closeSubpath();
    pathFigureOpen_ = false;
  } else {
    pathFigureOpen_ = true;
  }
}

namespace {

// Text into a path comes in long runs of the same few fonts, and a
// picture of a whole sheet may hold hundreds of sizes: loading a font
// engine (the font matching) costs far more than drawing with it. Resolved
// fonts are kept for the next string and the next picture, keyed by what
// the resolution reads (the escapement only turns the path afterwards);
// the set is emptied when it reaches its bound.
struct PathFontKey {
  Font font;
  int extra = 0;
  friend bool operator==(const PathFontKey&, const PathFontKey&) = default;
};
struct PathFontHash {
  size_t operator()(const PathFontKey& k) const noexcept {
    const Font& f = k.font;
    size_t h = std::hash<std::string>()(f.face);
    for (int v : {f.height, f.width, f.weight, k.extra, int{f.italic} | int{f.underline} << 1 | int{f.strikeOut} << 2})
      h = h * 1000003u ^ static_cast<size_t>(static_cast<unsigned>(v));
    return h;
  }
};

PathFontKey KeyOf(const Font& f, int charExtra) {
  PathFontKey key{f, charExtra};
  key.font.escapement = key.font.orientation = 0;
  key.font.charset = 1;
  return key;
}

const detail::ResolvedFont& PathFont(const PathFontKey& key) {
  constexpr size_t kBound = 1024;
  thread_local std::unordered_map<PathFontKey, detail::ResolvedFont, PathFontHash> cache;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (cache.size() >= kBound) cache.clear();
  return cache.emplace(key, detail::Resolve(key.font, true, key.extra)).first->second;
}

// The outlines of a string in a font, at the origin. A filled, outlined or
// hatched text asks for the same outlines two or three times in a row, and
// a sheet repeats its characters: loading glyph outlines (their hinting)
// is the dearest part of text into a path. Kept up to a bound in strings
// and in characters, then emptied.
struct GlyphKey {
  PathFontKey font;
  std::string text;
  friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};
struct GlyphHash {
  size_t operator()(const GlyphKey& k) const noexcept {
    return PathFontHash()(k.font) * 31u ^ std::hash<std::string>()(k.text);
  }
};

const QPainterPath& Glyphs(const Font& f, int charExtra, std::string_view cp932) {
  constexpr size_t kStrings = 4096, kBytes = 16384;
  thread_local std::unordered_map<GlyphKey, QPainterPath, GlyphHash> cache;
  thread_local size_t bytes = 0;
  GlyphKey key{KeyOf(f, charExtra), std::string(cp932)};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (cache.size() >= kStrings || bytes + cp932.size() > kBytes) {
    cache.clear();
    bytes = 0;
  }
  const detail::ResolvedFont& rf = PathFont(key.font);
  QPainterPath glyphs;
  glyphs.addText(QPointF(0, rf.ascent), rf.qfont, sjis::ToUnicode(cp932));
  bytes += cp932.size();
  return cache.emplace(std::move(key), std::move(glyphs)).first->second;
}

}  // namespace

void Canvas::PathText(int x, int y, std::string_view cp932) {
  const QPainterPath& glyphs = Glyphs(font_, charExtra_, cp932);
  QTransform tr;
  tr.translate(x, y);
  if (font_.escapement != 0) tr.rotate(-font_.escapement / 10.0);
  path_.addPath(tr.map(glyphs));
  path_.setFillRule(Qt::OddEvenFill);
  pathFigureOpen_ = false;
}

void Canvas::PathCloseFigure() {
  if (pathFigureOpen_) path_.closeSubpath();
  pathFigureOpen_ = false;
}

void Canvas::PathEnd() {
  if (pathState_ == PathState::Open) pathState_ = PathState::Closed;
  pathFigureOpen_ = false;
}

void Canvas::PathAbort() {
  path_ = QPainterPath();
  path_.setFillRule(Qt::OddEvenFill);
  pathState_ = PathState::None;
  pathFigureOpen_ = false;
}

QPainterPath Canvas::TakePath() {
  if (pathState_ != PathState::Closed) return {};
  QPainterPath p = path_;
  PathAbort();
  return p;
}

// ------------------------------------------------------------ geometry

namespace detail {

Rect Normalized(int l, int t, int r, int b) {
  return Rect{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

namespace {

// Direction angle of the ray from the centre through (x, y); 0 for the centre.
double RayAngle(const ArcGeom& g, int x, int y) {
  if (x == g.cx && y == g.cy) return 0.0;
  return std::atan2(-(y - g.cy), x - g.cx);
}

double WrapAngle(double a) {
  a = std::fmod(a, 2 * std::numbers::pi);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}

}  // namespace

ArcGeom MakeArcRays(double l, double t, double r, double b, int xs, int ys, int xe, int ye) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  ArcGeom g;
  g.cx = (l + r) / 2;
  g.cy = (t + b) / 2;
  g.rx = (r - l) / 2;
  g.ry = (b - t) / 2;
  const double ds = RayAngle(g, xs, ys);
  const double de = RayAngle(g, xe, ye);
  g.dirStart = WrapAngle(ds);
  g.dirSweep = WrapAngle(de - ds);
  if (g.dirSweep == 0) {
    g.dirSweep = kTwoPi;
    g.full = true;
  }
  // The rays' unit vectors, from the points as their angles are (a point on
  // the centre gives angle 0).
  auto unit = [&](int x, int y, double& ux, double& uy) {
    const double vx = x - g.cx, vy = -(y - g.cy), len = std::hypot(vx, vy);
    ux = len > 0 ? vx / len : 1;
    uy = len > 0 ? vy / len : 0;
  };
  unit(xs, ys, g.startX, g.startY);
  unit(xe, ye, g.endX, g.endY);
  g.wide = g.dirSweep > std::numbers::pi;
  return g;
}

ArcGeom MakeArc(double l, double t, double r, double b, int xs, int ys, int xe, int ye) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  ArcGeom g = MakeArcRays(l, t, r, b, xs, ys, xe, ye);
  auto par = [&](double d) { return std::atan2(g.rx * std::sin(d), g.ry * std::cos(d)); };
  const double ds = RayAngle(g, xs, ys);
  const double de = RayAngle(g, xe, ye);
  const double parS = par(ds);
  g.parStart = WrapAngle(parS);
  g.parSweep = g.full ? kTwoPi : WrapAngle(par(de) - parS);
  if (g.parSweep == 0) g.parSweep = kTwoPi;
  const double ps = g.parStart, pe = g.parStart + g.parSweep;
  g.start = QPointF(g.cx + g.rx * std::cos(ps), g.cy - g.ry * std::sin(ps));
  g.end = QPointF(g.cx + g.rx * std::cos(pe), g.cy - g.ry * std::sin(pe));
  return g;
}

bool OnArc(const ArcGeom& g, double dir) {
  if (g.full) return true;
  constexpr double kTwoPi = 2 * std::numbers::pi;
  double a = std::fmod(dir - g.dirStart, kTwoPi);
  if (a < 0) a += kTwoPi;
  return a <= g.dirSweep + 1e-9;
}

std::span<const int> DashPattern(PenStyle s) {
  // GDI's cosmetic patterns on screen devices.
  static constexpr int kDash[] = {18, 6};
  static constexpr int kDot[] = {3, 3};
  static constexpr int kDashDot[] = {9, 6, 3, 6};
  static constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};
  switch (s) {
    case PenStyle::Dash: return kDash;
    case PenStyle::Dot: return kDot;
    case PenStyle::DashDot: return kDashDot;
    case PenStyle::DashDotDot: return kDashDotDot;
    default: return {};
  }
}

namespace {

// Em height per pixel of cell height (ascent + descent) of a family.
double CellToEm(const QString& family) {
  static std::mutex m;
  static std::map<QString, double> cache;
  std::lock_guard<std::mutex> lock(m);
  auto it = cache.find(family);
  if (it != cache.end()) return it->second;
  QFont f(family);
  f.setPixelSize(1000);
  QFontMetricsF fm(f);
  const double cell = fm.ascent() + fm.descent();
  const double ratio = cell > 0 ? 1000.0 / cell : 1.0;
  cache.emplace(family, ratio);
  return ratio;
}

// Average character width per em pixel, as GDI reports it: half an em for
// the Japanese fixed faces (their half-width characters), the font's own
// average otherwise.
double AveWidthPerEm(const QString& family) {
  static std::mutex m;
  static std::map<QString, double> cache;
  std::lock_guard<std::mutex> lock(m);
  auto it = cache.find(family);
  if (it != cache.end()) return it->second;
  QFont f(family);
  f.setPixelSize(1000);
  QFontMetricsF fm(f);
  double w = fm.horizontalAdvance(QLatin1Char('x'));
  if (family.startsWith(QLatin1String("IPA"))) w = 500;
  else if (fm.averageCharWidth() > 0) w = fm.averageCharWidth();
  const double ratio = w > 0 ? w / 1000.0 : 0.5;
  cache.emplace(family, ratio);
  return ratio;
}

}  // namespace

}  // namespace detail

double EmPerCellHeight(const std::string& face) { return detail::CellToEm(fonts::SubstituteFamily(face)); }
double AverageWidthPerEm(const std::string& face) { return detail::AveWidthPerEm(fonts::SubstituteFamily(face)); }

namespace detail {

ResolvedFont Resolve(const Font& f, bool antialias, int charExtra) {
  ResolvedFont rf;
  const QString family = fonts::SubstituteFamily(f.face);
  int em = 12;
  if (f.height < 0) em = -f.height;
  else if (f.height > 0) em = std::max(1, static_cast<int>(std::lround(f.height * CellToEm(family))));
  QFont q(family);
  q.setPixelSize(std::max(1, em));
  int w = f.weight == 0 ? 400 : std::clamp(f.weight, 1, 1000);
  q.setWeight(static_cast<QFont::Weight>(w));
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  q.setStrikeOut(f.strikeOut);
  q.setKerning(false);
  q.setHintingPreference(QFont::PreferFullHinting);
  q.setStyleStrategy(antialias ? QFont::PreferAntialias : QFont::NoAntialias);
  if (f.width > 0) {
    const double natural = AveWidthPerEm(family) * em;
    if (natural > 0) q.setStretch(std::clamp(static_cast<int>(std::lround(f.width * 100.0 / natural)), 1, 4000));
  }
  if (charExtra != 0) q.setLetterSpacing(QFont::AbsoluteSpacing, charExtra);
  rf.qfont = q;
  QFontMetricsF fm(q);
  rf.ascent = static_cast<int>(std::lround(fm.ascent()));
  rf.descent = static_cast<int>(std::lround(fm.descent()));
  if (f.height > 0) rf.descent = std::max(0, f.height - rf.ascent);  // the cell height asked for
  return rf;
}

TextMetric Metrics(const ResolvedFont& rf) {
  QFontMetricsF fm(rf.qfont);
  TextMetric m;
  m.ascent = rf.ascent;
  m.descent = rf.descent;
  m.height = rf.ascent + rf.descent;
  m.internalLeading = std::max(0, m.height - rf.qfont.pixelSize());
  m.externalLeading = std::max(0, static_cast<int>(std::lround(fm.leading())));
  m.aveCharWidth = static_cast<int>(std::lround(fm.averageCharWidth()));
  m.maxCharWidth = static_cast<int>(std::lround(fm.maxWidth()));
  return m;
}

Size Extent(const ResolvedFont& rf, const QString& text) {
  QFontMetricsF fm(rf.qfont);
  return Size{static_cast<int>(std::lround(fm.horizontalAdvance(text))), rf.ascent + rf.descent};
}

QString StripPrefix(const QString& text, unsigned flags) {
  if (flags & dt::kNoPrefix) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&')) {
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

std::vector<QString> DrawTextLines(const QString& text, unsigned flags, const QFontMetricsF& fm,
                                   int width) {
  std::vector<QString> raw;
  if (flags & dt::kSingleLine) {
    QString s = text;
    s.replace(QLatin1String("\r"), QString()).replace(QLatin1String("\n"), QString());
    raw.push_back(s);
  } else {
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& l : s.split(QLatin1Char('\n'))) raw.push_back(l);
  }
  if (!(flags & dt::kWordBreak) || (flags & dt::kSingleLine) || width <= 0) return raw;
  std::vector<QString> out;
  for (const QString& line : raw) {
    QString rest = line;
    while (!rest.isEmpty() && fm.horizontalAdvance(rest) > width) {
      // Longest head that fits, broken after a space when there is one.
      qsizetype n = 1;
      while (n < rest.size() && fm.horizontalAdvance(rest.left(n + 1)) <= width) ++n;
      qsizetype cut = n;
      const qsizetype sp = rest.left(n + 1).lastIndexOf(QLatin1Char(' '));
      if (sp > 0) cut = sp + 1;
      out.push_back(rest.left(cut));
      rest = rest.mid(cut);
    }
    out.push_back(rest);
  }
  return out;
}

}  // namespace detail

QFont MakeQFont(const Font& f, bool antialias) { return detail::Resolve(f, antialias, 0).qfont; }

ColorRef AutoTransparentColor(const QImage& image) {
  if (image.isNull()) return kInvalidColor;
  return FromQRgb(image.pixel(0, image.height() - 1));
}

}  // namespace gdi
