// PrinterCanvas: the canvas rules over a QPainter, for printer pages, PDF
// writers and other paint devices. Geometry follows the GDI conventions of
// ImageCanvas (strokes through pixel centres, boxes without their right and
// bottom edge); the pixels are left to the device. The pen mode is ignored.
#include <QGlyphRun>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdlib>
#include <optional>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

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
  // The clip as rectangles, for texts written from their coverage.
  std::vector<QRect> clipRects;

  // The coverage the painter gives one glyph of a text drawn alone: rows of
  // bytes relative to the text's origin. The painter rounds a glyph's
  // outline in floating point where the glyph sits in the text (to the 1/64
  // pixel) and again where it lands on the page; the second rounding comes
  // out alike for any whole-pixel move that keeps every coordinate within
  // the same power of two. So a glyph's pixels are kept per place in the
  // text and per power of two of its page box.
  struct GlyphKey {
    uint32_t engine, glyph;
    int32_t x64, y64;
    int8_t octaveX, octaveY;
    bool operator==(const GlyphKey&) const = default;
  };
  struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const {
      uint64_t h = (uint64_t{k.engine} << 32 | k.glyph) * 0x9E3779B97F4A7C15ull;
      h ^= (uint64_t(uint32_t(k.x64)) << 32 | uint32_t(k.y64)) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
      h ^= uint64_t(uint8_t(k.octaveX)) << 8 | uint8_t(k.octaveY);
      return size_t(h * 0x9E3779B97F4A7C15ull >> 7);
    }
  };
  struct GlyphCoverage {
    bool usable = false;
    QRect box;  // pixels with coverage, grown by the reach of the outline
    struct Row {
      int dy, dx, len;
      uint32_t at;  // first byte in `cover`
    };
    std::vector<Row> rows;
    std::vector<uint8_t> cover;
    size_t Bytes() const { return cover.size() + rows.size() * sizeof(Row) + 64; }
  };
  // Fonts resolved for this page's texts: resolving builds a Qt font and
  // looks up its metrics, which costs more than a short text takes to draw.
  struct CachedFont {
    // Declared, so that the slots below can be made while this class is
    // still being defined.
    CachedFont() {}
    Font font;
    int extra = 0;
    detail::ResolvedFont rf;
    // Glyphs too large for the painter's glyph cache are filled as outlines
    // on every call; their coverage is kept here instead, per font engine
    // the texts of this font use (fallbacks included).
    bool outlined = false;
    std::vector<QRawFont> engines;
    std::unordered_map<uint64_t, QRectF> bounds;  // engine << 32 | glyph
    std::unordered_map<GlyphKey, GlyphCoverage, GlyphKeyHash> glyphs;
  };
  std::array<std::optional<CachedFont>, 8> fonts;
  size_t nextFont = 0;
  size_t coverageBytes = 0;  // held by all fonts' glyphs

  CachedFont& Resolved(const Font& f, int extra) {
    for (auto& c : fonts)
      if (c && c->extra == extra && c->font == f) return *c;
    auto& slot = fonts[nextFont];
    nextFont = (nextFont + 1) % fonts.size();
    if (slot)
      for (const auto& [key, g] : slot->glyphs) coverageBytes -= g.Bytes();
    slot.emplace();
    slot->font = f;
    slot->extra = extra;
    slot->rf = detail::Resolve(f, true, extra);
    slot->outlined = OutlinedSize(slot->rf.qfont.pixelSize());
    return *slot;
  }

  // The painter fills glyphs as paths above this size (its glyph cache's
  // limit, which the environment may move).
  static bool OutlinedSize(int pixelSize) {
    static const int limit = [] {
      const int env = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
      return env ? env : 64;
    }();
    return pixelSize > limit;
  }

  // Where glyphs are drawn alone: an image as far across and down as the
  // page's largest power of two plus room for a glyph. Only the rows a
  // glyph is drawn on are ever touched, so its memory is mostly never
  // mapped.
  struct FreeMemory {
    void operator()(uchar* p) const { std::free(p); }
  };
  std::unique_ptr<uchar, FreeMemory> scratchMemory;
  QImage scratch;
  QPainter scratchPainter;
  bool scratchFailed = false;
  bool ScratchReady();

  // A text's glyphs as the painter would place them, each with its
  // coverage; false where the painter must draw the text itself.
  struct Placed {
    const GlyphCoverage* glyph;  // null: the painter draws this glyph alone
    int x, y;                    // the text's origin on the page
    QRect box;                   // what the glyph may touch, from the origin
    uint32_t engine, id;
    QPointF at;                  // its place in the text
  };
  std::vector<Placed> placed;
  bool PlaceFromCoverage(int x, int y, const QString& text, CachedFont& cf);
  void BlendPlaced(ColorRef colour, CachedFont& cf);
  const GlyphCoverage& Coverage(CachedFont& cf, const GlyphKey& key, const QRectF& bounds);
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

namespace {

// Coverage bytes a canvas keeps for its glyphs before starting afresh.
constexpr size_t kCoverageBudget = size_t{64} << 20;

// The painter's blend of an opaque colour over a pixel at a coverage.
inline uint32_t ByteMul(uint32_t x, uint32_t a) {
  uint32_t t = (x & 0xff00ffu) * a;
  t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
  x = ((x >> 8) & 0xff00ffu) * a;
  x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
  return x | t;
}

}  // namespace

namespace {

// The widest room a glyph gets where it is drawn alone.
constexpr int kGlyphRoom = 2048;

// The power of two a page coordinate lies under: -1 for 0 and below.
int Octave(int v) { return v <= 0 ? -1 : std::bit_width(unsigned(v)) - 1; }

}  // namespace

bool PrinterCanvas::Impl::ScratchReady() {
  if (scratchPainter.isActive()) return true;
  if (scratchFailed) return false;
  scratchFailed = true;
  const int w = (1 << Octave(std::max(1, dev->width() - 1))) + 2 * kGlyphRoom;
  const int h = (1 << Octave(std::max(1, dev->height() - 1))) + 2 * kGlyphRoom;
  const qsizetype bpl = qsizetype{w} * 4;
  // The painter addresses rows with 32-bit offsets.
  if (bpl * h > INT_MAX) return false;
  scratchMemory.reset(static_cast<uchar*>(std::malloc(size_t(bpl) * size_t(h))));
  if (!scratchMemory) return false;
  scratch = QImage(scratchMemory.get(), w, h, bpl, QImage::Format_RGB32);
  if (scratch.isNull() || !scratchPainter.begin(&scratch)) return false;
  scratchPainter.setRenderHint(QPainter::Antialiasing, false);
  scratchPainter.setRenderHint(QPainter::TextAntialiasing, true);
  scratchPainter.setPen(QColor(0, 0, 0));
  scratchFailed = false;
  return true;
}

// The glyph drawn alone in black on white by a painter set up as the page's,
// at its place in the text and with its box in the same powers of two as
// on the page: what is left of white is what the glyph covers.
const PrinterCanvas::Impl::GlyphCoverage& PrinterCanvas::Impl::Coverage(CachedFont& cf, const GlyphKey& key,
                                                                         const QRectF& bounds) {
  if (auto it = cf.glyphs.find(key); it != cf.glyphs.end()) return it->second;
  auto unusable = [&]() -> const GlyphCoverage& { return cf.glyphs.emplace(key, GlyphCoverage{}).first->second; };
  if (!ScratchReady()) return unusable();
  const QRawFont& raw = cf.engines[key.engine];
  const QPointF at(key.x64 / 64.0, key.y64 / 64.0);
  // The box checked on the page, in text coordinates, and room around it.
  const QRect box(QPoint(int(std::floor(bounds.left())) - 3, int(std::floor(bounds.top())) - 3),
                  QPoint(int(std::ceil(bounds.right())) + 3, int(std::ceil(bounds.bottom())) + 3));
  const int pad = 4 + cf.rf.qfont.pixelSize() / 8;
  const QRect room = box.adjusted(-pad, -pad, pad, pad);
  if (room.width() > kGlyphRoom || room.height() > kGlyphRoom) return unusable();
  // The whole-pixel move that puts the box at the start of its powers of
  // two (the page box lies within them, so this box does too).
  if (key.octaveX < 0 || key.octaveY < 0) return unusable();
  const int tx = (1 << key.octaveX) - box.left(), ty = (1 << key.octaveY) - box.top();
  const QRect area = room.translated(tx, ty);
  if (!scratch.rect().contains(area)) return unusable();
  auto* bits = const_cast<uchar*>(scratch.constBits());
  const qsizetype bpl = scratch.bytesPerLine();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(bits + y * bpl);
    std::fill(row + area.left(), row + area.right() + 1, 0xFFFFFFFFu);
  }
  QGlyphRun run;
  run.setRawFont(raw);
  run.setGlyphIndexes({key.glyph});
  run.setPositions({at});
  scratchPainter.setTransform(QTransform::fromTranslate(tx, ty));
  scratchPainter.drawGlyphRun(QPointF(0, 0), run);
  GlyphCoverage g;
  int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(bits + y * bpl);
    for (int x = area.left(); x <= area.right();) {
      if (row[x] == 0xFFFFFFFFu) {
        ++x;
        continue;
      }
      const int x0 = x;
      const auto first = static_cast<uint32_t>(g.cover.size());
      for (; x <= area.right() && row[x] != 0xFFFFFFFFu; ++x) {
        const uint32_t v = row[x], k = v & 0xFF;
        // Grey only: a colour glyph or another blend is left to the painter.
        if ((v >> 24) != 0xFF || ((v >> 8) & 0xFF) != k || ((v >> 16) & 0xFF) != k) return unusable();
        g.cover.push_back(static_cast<uint8_t>(255 - k));
      }
      g.rows.push_back({y - ty, x0 - tx, x - x0, first});
      l = std::min(l, x0 - tx), r = std::max(r, x - 1 - tx), t = std::min(t, y - ty), b = std::max(b, y - ty);
    }
  }
  if (r >= l) {
    // Ink outside the box checked on the page: the glyph's box was wrong.
    if (!box.contains(QRect(QPoint(l, t), QPoint(r, b)))) return unusable();
    // Pixels next to the covered ones may hold a sliver of the outline too
    // small to show alone.
    g.box = QRect(QPoint(l, t), QPoint(r, b)).adjusted(-1, -1, 1, 1);
  }
  g.usable = true;
  coverageBytes += g.Bytes();
  return cf.glyphs.emplace(key, std::move(g)).first->second;
}

bool PrinterCanvas::Impl::PlaceFromCoverage(int x, int y, const QString& text, CachedFont& cf) {
  placed.clear();
  auto* img = dynamic_cast<QImage*>(dev);
  if (!img || !painter.isActive() ||
      (img->format() != QImage::Format_RGB32 && img->format() != QImage::Format_ARGB32_Premultiplied))
    return false;
  if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0 ||
      !painter.worldTransform().isIdentity() || painter.hasClipping() != hasClip || clipRects.size() > 64)
    return false;
  for (const QChar ch : text)
    if (ch.unicode() < 0x20) return false;
  if (coverageBytes > kCoverageBudget) {
    for (auto& f : fonts)
      if (f) f->glyphs.clear();
    coverageBytes = 0;
  }
  QTextLayout layout(text, cf.rf.qfont, dev);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return false;
  const double baseline = line.y() + line.ascent();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  for (const QGlyphRun& run : runs) {
    if (run.overline() || run.underline() || run.strikeOut()) return false;
    const QRawFont raw = run.rawFont();
    size_t e = 0;
    while (e < cf.engines.size() && !(cf.engines[e] == raw)) ++e;
    if (e == cf.engines.size()) {
      if (e >= 16) return false;
      cf.engines.push_back(raw);
    }
    const QList<quint32> ids = run.glyphIndexes();
    const QList<QPointF> pos = run.positions();
    if (ids.size() != pos.size()) return false;
    for (qsizetype i = 0; i < ids.size(); ++i) {
      // Places in 1/64 pixels, the baseline where the painter puts it.
      const double px = std::round(pos[i].x() * 64);
      const double py = std::round((pos[i].y() - baseline) * 64) + cf.rf.ascent * 64.0;
      if (std::abs(px) > 1e8 || std::abs(py) > 1e8) return false;
      const uint64_t id = uint64_t{e} << 32 | ids[i];
      auto bit = cf.bounds.find(id);
      if (bit == cf.bounds.end()) bit = cf.bounds.emplace(id, raw.boundingRect(ids[i])).first;
      const QRectF bounds = bit->second.translated(px / 64, py / 64);
      // The glyph's box on the page.
      const int l = x + int(std::floor(bounds.left())) - 3, r = x + int(std::ceil(bounds.right())) + 3;
      const int t = y + int(std::floor(bounds.top())) - 3, b = y + int(std::ceil(bounds.bottom())) + 3;
      const QPointF at(px / 64, py / 64);
      const bool alone = l < 0 || t < 0 || r >= dev->width() || b >= dev->height() || Octave(l) != Octave(r) ||
                         Octave(t) != Octave(b);
      // At the page's edge or across a power of two the painter draws the
      // glyph alone where it lands: the same pixels as in the text. Its
      // pixels drawn elsewhere still tell what it may touch.
      const int8_t ox = alone ? 10 : static_cast<int8_t>(Octave(l)), oy = alone ? 10 : static_cast<int8_t>(Octave(t));
      const GlyphCoverage& g = Coverage(
          cf, GlyphKey{uint32_t(e), ids[i], static_cast<int32_t>(px), static_cast<int32_t>(py), ox, oy}, bounds);
      if (!alone && g.usable) {
        placed.push_back({&g, x, y, g.box, uint32_t(e), ids[i], at});
        continue;
      }
      const QRect reach =
          g.usable ? g.box.adjusted(-1, -1, 1, 1) : QRect(QPoint(l, t), QPoint(r, b)).translated(-x, -y);
      placed.push_back({nullptr, x, y, reach, uint32_t(e), ids[i], at});
    }
  }
  // Glyphs sharing pixels are blended by the painter as one outline, which
  // is not one coverage over the other.
  if (placed.size() > 64) return false;
  for (size_t i = 0; i < placed.size(); ++i) {
    if (placed[i].box.isNull()) continue;
    for (size_t j = i + 1; j < placed.size(); ++j)
      if (!placed[j].box.isNull() && placed[i].box.intersects(placed[j].box)) return false;
  }
  return true;
}

void PrinterCanvas::Impl::BlendPlaced(ColorRef colour, CachedFont& cf) {
  auto* img = static_cast<QImage*>(dev);
  // The buffer the painter writes to: no detach while it paints.
  uchar* bits = const_cast<uchar*>(img->constBits());
  const qsizetype bpl = img->bytesPerLine();
  const int w = img->width(), h = img->height();
  const uint32_t c = ToQRgb(colour) | 0xFF000000u;
  const QRect whole[1] = {QRect(0, 0, w, h)};
  const std::span<const QRect> clips = hasClip ? std::span<const QRect>(clipRects) : std::span<const QRect>(whole);
  bool painted = false;
  for (const Placed& pl : placed) {
    if (!pl.glyph) {
      if (!painted) {
        painter.setPen(ToQColor(colour));
        painter.setTransform(QTransform::fromTranslate(pl.x, pl.y));
        painted = true;
      }
      QGlyphRun run;
      run.setRawFont(cf.engines[pl.engine]);
      run.setGlyphIndexes({pl.id});
      run.setPositions({pl.at});
      painter.drawGlyphRun(QPointF(0, 0), run);
      continue;
    }
    const GlyphCoverage& g = *pl.glyph;
    for (const GlyphCoverage::Row& r : g.rows) {
      const int row = pl.y + r.dy;
      if (row < 0 || row >= h) continue;
      auto* line = reinterpret_cast<uint32_t*>(bits + row * bpl);
      const int a0 = pl.x + r.dx, a1 = a0 + r.len;
      for (const QRect& k : clips) {
        if (row < k.top() || row > k.bottom()) continue;
        const int s = std::max({a0, k.left(), 0}), e = std::min({a1, k.right() + 1, w});
        const uint8_t* cov = g.cover.data() + r.at;
        for (int px = s; px < e; ++px) {
          const uint32_t a = cov[px - a0];
          line[px] = a == 255 ? c : ByteMul(c, a) + ByteMul(line[px], 255 - a);
        }
      }
    }
  }
  if (painted) painter.setTransform(QTransform());
}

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
  Impl::CachedFont& cf = d_->Resolved(font_, charExtra_);
  const detail::ResolvedFont& rf = cf.rf;
  const QString text = sjis::ToUnicode(cp932);
  if (cf.outlined && font_.escapement == 0 && !font_.underline && !font_.strikeOut &&
      d_->PlaceFromCoverage(x, y, text, cf)) {
    if (bkMode_ == BkMode::Opaque)
      p.fillRect(QRectF(x, y, QFontMetricsF(rf.qfont, d_->dev).horizontalAdvance(text), rf.ascent + rf.descent),
                 ToQColor(bkColor_));
    d_->BlendPlaced(textColor_, cf);
    d_->toolsValid = false;
    return;
  }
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
  return detail::Extent(d_->Resolved(font_, charExtra_).rf, sjis::ToUnicode(cp932));
}

TextMetric PrinterCanvas::GetTextMetrics() { return detail::Metrics(d_->Resolved(font_, charExtra_).rf); }

int PrinterCanvas::DrawText(std::string_view cp932, Rect& rc, unsigned flags) {
  const detail::ResolvedFont rf = d_->Resolved(font_, charExtra_).rf;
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
  d_->clipRects.assign(d_->clip.Q().begin(), d_->clip.Q().end());
  if (d_->painter.isActive()) d_->painter.setClipRegion(d_->clip.Q());
}

void PrinterCanvas::ClearClip() {
  d_->hasClip = false;
  d_->clip = Region();
  d_->clipRects.clear();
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
