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
#include <QCoreApplication>
#include <QGlyphRun>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <optional>
#include <cmath>
#include <numbers>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"
#include "platform/canvas_geometry.h"
#include "platform/page_raster.h"
#include "platform/sjis.h"
#include "platform/worker.h"

namespace gdi {

struct PrinterCanvas::Impl {
  QPaintDevice* dev = nullptr;
  QPainter painter;
  bool hasClip = false;
  Region clip;
  // What the painter was last set to.
  bool toolsValid = false;
  Pen pen;
  Brush brush;
  BkMode bkMode = BkMode::Transparent;
  ColorRef bkColor = 0;
  Point brushOrg;

  // ---- the page image ----
  // The clip as the operations drawn under it keep it.
  struct PageClip {
    QRegion region;
    detail::ClipRows rows;
    explicit PageClip(const QRegion& r) : region(r), rows(r) {}
  };
  // One drawing on the page: the rows it may touch, the clip it was drawn
  // under, and what it writes: pixels written directly (strokes, boxes,
  // fills, images, glyphs from their coverage) or painter calls.
  using PainterPaint = std::function<void(QPainter&)>;
  enum class OpKind : uint8_t { Stroke, Box, Fill, Image, Glyphs, Painter };
  struct PageOp {
    int top = 0, bottom = 0;
    OpKind kind = OpKind::Painter;
    uint8_t mirror = 0;  // Image: 1 across, 2 down
    uint32_t colour = 0;
    float radius = 0;               // Stroke: the pen's half width
    bool flatEnds = false;          // Stroke: the pen's ends are flat
    uint32_t first = 0, count = 0;  // Stroke: its lines in `lines`
    QRect box;                      // Box: the pixels; Image: the target
    uint32_t data = 0;              // Fill, Image, Glyphs: in `shared`; Painter: in `paints`
    uint32_t clip = 0;              // in `clips`; 0: none
  };
  // What drawings keep besides their few numbers, in the order drawn.
  std::vector<std::shared_ptr<const void>> shared;
  std::vector<PainterPaint> paints;
  std::vector<std::shared_ptr<const PageClip>> clips{nullptr};
  // Keeps a drawing's data; its number for the drawing.
  uint32_t Keep(std::shared_ptr<const void> p) {
    shared.push_back(std::move(p));
    return static_cast<uint32_t>(shared.size() - 1);
  }
  // Polylines of the kept strokes: runs of `points`.
  struct Line {
    uint32_t first, count;
  };
  bool raster = false;  // the device is a page image
  detail::PageBand page;
  std::shared_ptr<const PageClip> pageClip;  // the current clip (null: none)
  std::vector<PageOp> ops;
  std::vector<QPointF> points;
  std::vector<Line> lines;

  QImage::Format pageFormat = QImage::Format_RGB32;
  std::mutex painterCalls;
  struct BandWriter;
  // A new drawing over rows [top, bottom), or null where nothing of it can
  // show.
  PageOp* Add(int top, int bottom, OpKind kind);
  void AddPainter(int top, int bottom, PainterPaint paint) {
    if (PageOp* op = Add(top, bottom, OpKind::Painter)) {
      op->data = static_cast<uint32_t>(paints.size());
      paints.push_back(std::move(paint));
    }
  }
  void Flush();
  void Run(const PageOp& op, const detail::PageBand& band, BandWriter& w);

  // The coverage the painter gives one glyph of a text drawn alone: rows of
  // bytes relative to the text's origin. The painter rounds a glyph's
  // outline in floating point where the glyph sits in the text (to the 1/64
  // pixel) and again where it lands on the page; the second rounding comes
  // out alike for any whole-pixel move that keeps every coordinate within
  // the same power of two. So a glyph's pixels are kept per place in the
  // text and per power of two of its page box; across a power of two, per
  // place of the text on the page (a table's column keeps it).
  struct GlyphKey {
    uint32_t engine, glyph;
    int32_t x64, y64;
    // Either the power of two of the page box's side, or (exact) the page
    // coordinate of the text's origin.
    int32_t atX, atY;
    bool exactX, exactY;
    bool operator==(const GlyphKey&) const = default;
  };
  struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const {
      uint64_t h = (uint64_t{k.engine} << 32 | k.glyph) * 0x9E3779B97F4A7C15ull;
      h ^= (uint64_t(uint32_t(k.x64)) << 32 | uint32_t(k.y64)) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
      h ^= ((uint64_t(uint32_t(k.atX)) << 33 | uint64_t(uint32_t(k.atY)) << 2 | uint64_t(k.exactX) << 1 | k.exactY) +
            0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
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
  using GlyphMap = std::unordered_map<GlyphKey, GlyphCoverage, GlyphKeyHash>;
  // What the texts of one font need on page images, kept while the program
  // runs (pages are printed on one thread): a text is laid out once, and
  // every glyph's coverage is made once per place, not again for each page
  // or copy.
  struct GlyphStore {
    struct TextGlyph {
      uint32_t engine, id;
      int32_t x64, y64;  // its place in the text, 1/64 pixels, baseline at the ascent
    };
    std::vector<QRawFont> engines;               // the engines its texts use, fallbacks included
    std::unordered_map<uint64_t, QRectF> bounds;  // engine << 32 | glyph
    // Empty where the painter must write the text itself.
    struct TextHash {
      using is_transparent = void;
      size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
    };
    std::unordered_map<std::string, std::optional<std::vector<TextGlyph>>, TextHash, std::equal_to<>> texts;
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> widths;  // measured texts
    // Shared with the kept drawings that blend from it, which keep it when
    // the glyphs are dropped.
    std::shared_ptr<GlyphMap> glyphs = std::make_shared<GlyphMap>();
  };
  static std::shared_ptr<GlyphStore> StoreFor(const Font& f, int extra, QPaintDevice* dev);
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
    // on every call; on a page image they are blended from their coverage.
    bool outlined = false;
    std::shared_ptr<GlyphStore> store;
  };
  std::array<std::optional<CachedFont>, 8> fonts;
  size_t nextFont = 0;

  CachedFont& Resolved(const Font& f, int extra) {
    for (auto& c : fonts)
      if (c && c->extra == extra && c->font == f) return *c;
    auto& slot = fonts[nextFont];
    nextFont = (nextFont + 1) % fonts.size();
    slot.emplace();
    slot->font = f;
    slot->extra = extra;
    slot->rf = detail::Resolve(f, true, extra);
    slot->outlined = OutlinedSize(slot->rf.qfont.pixelSize());
    if (dev) slot->store = StoreFor(f, extra, dev);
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
  bool PlaceFromCoverage(int x, int y, std::string_view cp932, CachedFont& cf);
  std::optional<std::vector<GlyphStore::TextGlyph>> LayOut(const QString& text, CachedFont& cf);
  static size_t& CoverageBytes();
  const GlyphCoverage& Coverage(CachedFont& cf, const GlyphKey& key, const QRectF& bounds);
};

namespace {

using PageBand = detail::PageBand;
using ClipRows = detail::ClipRows;

double Offset(const Pen& p) { return (std::max(1, p.width) % 2) ? 0.5 : 0.0; }

// Styled pens draw as styles only one pixel wide, as GDI does.
bool Styled(const Pen& p) { return std::max(1, p.width) <= 1 && p.style != PenStyle::Solid && p.style != PenStyle::Null; }

QPen MakeQPen(const Pen& p) {
  if (p.style == PenStyle::Null) return QPen(Qt::NoPen);
  QPen q(ToQColor(p.color));
  const int w = std::max(1, p.width);
  q.setWidth(w);
  q.setCapStyle(p.flatEnds ? Qt::FlatCap : Qt::RoundCap);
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

// The figure a closed shape fills (in box coordinates) and the outline its
// pen strokes (through pixel centres), the same for both kinds of device.
struct ShapePaths {
  QPainterPath fill, line;
};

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

ShapePaths ChordPaths(const detail::ArcGeom& g, double o) {
  ShapePaths s{ArcPath(g, 0.5), ArcPath(g, o)};
  s.line.closeSubpath();
  s.fill.closeSubpath();
  return s;
}

ShapePaths PiePaths(const detail::ArcGeom& g, double o) {
  auto pie = [&](double off) {
    QPainterPath q = ArcPath(g, off);
    q.lineTo(g.cx + off, g.cy + off);
    q.closeSubpath();
    return q;
  };
  return ShapePaths{pie(0.5), pie(o)};
}

// Fill of a shape in box coordinates, then its outline through pixel centres.
void FillAndStroke(QPainter& p, const Pen& pen, const Brush& brush, const QPainterPath& fill,
                   const QPainterPath& outline) {
  if (brush.style != BrushStyle::Clear) p.fillPath(fill, p.brush());
  if (pen.style != PenStyle::Null) p.strokePath(outline, p.pen());
}

// Every figure of a path closed, for an outline stroked all round.
QPainterPath ClosedFigures(const QPainterPath& path) {
  QPainterPath closed;
  for (const QPolygonF& f : path.toSubpathPolygons()) {
    QPolygonF g = f;
    if (g.size() > 1 && g.front() != g.back()) g << g.front();
    closed.addPolygon(g);
  }
  return closed;
}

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

// The widest room a glyph gets where it is drawn alone.
constexpr int kGlyphRoom = 2048;

// The power of two a page coordinate lies under: -1 for 0 and below.
int Octave(int v) { return v <= 0 ? -1 : std::bit_width(unsigned(v)) - 1; }

// Drawings kept before they are written out anyway.
constexpr size_t kKeptOps = size_t{1} << 19;

// Rows of a band: about 8 MB of the page stays in the processor's shared
// cache while every drawing that reaches it is written; smaller bands cost
// more in drawings met again band after band than they save.
int BandRows(int width) { return std::clamp((8 << 20) / std::max(1, width * 4), 16, 4096); }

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
  GlyphMap& glyphs = *cf.store->glyphs;
  if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
  auto unusable = [&]() -> const GlyphCoverage& { return glyphs.emplace(key, GlyphCoverage{}).first->second; };
  if (!ScratchReady()) return unusable();
  const QRawFont& raw = cf.store->engines[key.engine];
  const QPointF at(key.x64 / 64.0, key.y64 / 64.0);
  // The box checked on the page, in text coordinates, and room around it.
  const QRect box(QPoint(int(std::floor(bounds.left())) - 3, int(std::floor(bounds.top())) - 3),
                  QPoint(int(std::ceil(bounds.right())) + 3, int(std::ceil(bounds.bottom())) + 3));
  const int pad = 4 + cf.rf.qfont.pixelSize() / 8;
  const QRect room = box.adjusted(-pad, -pad, pad, pad);
  if (room.width() > kGlyphRoom || room.height() > kGlyphRoom) return unusable();
  // The whole-pixel move that puts the box at the start of its powers of
  // two (the page box lies within them, so this box does too), or, across
  // one, where it is on the page.
  if ((!key.exactX && (key.atX < 0 || key.atX > 30)) || (!key.exactY && (key.atY < 0 || key.atY > 30)))
    return unusable();
  const int tx = key.exactX ? key.atX : (1 << key.atX) - box.left();
  const int ty = key.exactY ? key.atY : (1 << key.atY) - box.top();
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
  CoverageBytes() += g.Bytes();
  return glyphs.emplace(key, std::move(g)).first->second;
}

// A text's glyphs as the painter lays them out in the font, or nothing
// where it must write the text itself.
std::optional<std::vector<PrinterCanvas::Impl::GlyphStore::TextGlyph>> PrinterCanvas::Impl::LayOut(
    const QString& text, CachedFont& cf) {
  for (const QChar ch : text)
    if (ch.unicode() < 0x20) return std::nullopt;
  GlyphStore& store = *cf.store;
  QTextLayout layout(text, cf.rf.qfont, dev);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return std::nullopt;
  const double baseline = line.y() + line.ascent();
  std::vector<GlyphStore::TextGlyph> glyphs;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    if (run.overline() || run.underline() || run.strikeOut()) return std::nullopt;
    const QRawFont raw = run.rawFont();
    size_t e = 0;
    while (e < store.engines.size() && !(store.engines[e] == raw)) ++e;
    if (e == store.engines.size()) {
      if (e >= 16) return std::nullopt;
      store.engines.push_back(raw);
    }
    const QList<quint32> ids = run.glyphIndexes();
    const QList<QPointF> pos = run.positions();
    if (ids.size() != pos.size()) return std::nullopt;
    for (qsizetype i = 0; i < ids.size(); ++i) {
      // Places in 1/64 pixels, the baseline where the painter puts it.
      const double px = std::round(pos[i].x() * 64);
      const double py = std::round((pos[i].y() - baseline) * 64) + cf.rf.ascent * 64.0;
      if (std::abs(px) > 1e8 || std::abs(py) > 1e8) return std::nullopt;
      glyphs.push_back({uint32_t(e), ids[i], static_cast<int32_t>(px), static_cast<int32_t>(py)});
    }
  }
  return glyphs;
}

namespace {

// Kept stores of fonts, the most recently used first, and the bytes of
// coverage all of them hold.
std::vector<std::pair<std::tuple<Font, int, int, int>, std::shared_ptr<PrinterCanvas::Impl::GlyphStore>>>& Stores() {
  static std::vector<std::pair<std::tuple<Font, int, int, int>, std::shared_ptr<PrinterCanvas::Impl::GlyphStore>>> s;
  // The font engines they hold go before the application does.
  static const bool once = [] {
    qAddPostRoutine([] { Stores().clear(); });
    return true;
  }();
  (void)once;
  return s;
}
constexpr size_t kKeptStores = 64;
constexpr size_t kKeptTexts = 16384;  // laid-out texts per font

}  // namespace

size_t& PrinterCanvas::Impl::CoverageBytes() {
  static size_t bytes = 0;
  return bytes;
}

std::shared_ptr<PrinterCanvas::Impl::GlyphStore> PrinterCanvas::Impl::StoreFor(const Font& f, int extra,
                                                                              QPaintDevice* dev) {
  // A layout follows the device's resolution.
  auto key = std::make_tuple(f, extra, dev->logicalDpiX(), dev->logicalDpiY());
  auto& stores = Stores();
  for (size_t i = 0; i < stores.size(); ++i)
    if (stores[i].first == key) {
      std::rotate(stores.begin(), stores.begin() + static_cast<std::ptrdiff_t>(i),
                  stores.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return stores.front().second;
    }
  if (stores.size() >= kKeptStores) {
    for (const auto& [k, g] : *stores.back().second->glyphs) CoverageBytes() -= g.Bytes();
    stores.pop_back();
  }
  stores.insert(stores.begin(), {std::move(key), std::make_shared<GlyphStore>()});
  return stores.front().second;
}

bool PrinterCanvas::Impl::PlaceFromCoverage(int x, int y, std::string_view cp932, CachedFont& cf) {
  placed.clear();
  if (CoverageBytes() > kCoverageBudget) {
    for (auto& [k, store] : Stores()) store->glyphs = std::make_shared<GlyphMap>();
    CoverageBytes() = 0;
  }
  GlyphStore& store = *cf.store;
  auto laid = store.texts.find(cp932);
  if (laid == store.texts.end()) {
    if (store.texts.size() >= kKeptTexts) store.texts.clear();
    laid = store.texts.emplace(std::string(cp932), LayOut(sjis::ToUnicode(cp932), cf)).first;
  }
  if (!laid->second) return false;
  for (const GlyphStore::TextGlyph& tg : *laid->second) {
    const QRawFont& raw = store.engines[tg.engine];
    const uint64_t id = uint64_t{tg.engine} << 32 | tg.id;
    auto bit = store.bounds.find(id);
    if (bit == store.bounds.end()) bit = store.bounds.emplace(id, raw.boundingRect(tg.id)).first;
    const QRectF bounds = bit->second.translated(tg.x64 / 64.0, tg.y64 / 64.0);
    // The glyph's box on the page.
    const int l = x + int(std::floor(bounds.left())) - 3, r = x + int(std::ceil(bounds.right())) + 3;
    const int t = y + int(std::floor(bounds.top())) - 3, b = y + int(std::ceil(bounds.bottom())) + 3;
    // A glyph wholly off the page writes nothing (a sheet's texts often lie
    // beyond the paper).
    if (r < 0 || b < 0 || l >= dev->width() || t >= dev->height()) continue;
    const QPointF at(tg.x64 / 64.0, tg.y64 / 64.0);
    const bool alone = l < 0 || t < 0 || r >= dev->width() || b >= dev->height();
    // At the page's edge the painter draws the glyph alone where it lands:
    // the same pixels as in the text. Its pixels drawn elsewhere still tell
    // what it may touch.
    const bool exactX = !alone && Octave(l) != Octave(r), exactY = !alone && Octave(t) != Octave(b);
    const GlyphKey key{tg.engine, tg.id, tg.x64, tg.y64, alone ? 10 : exactX ? x : Octave(l),
                       alone ? 10 : exactY ? y : Octave(t), exactX, exactY};
    const GlyphCoverage& g = Coverage(cf, key, bounds);
    if (!alone && g.usable) {
      placed.push_back({&g, x, y, g.box, tg.engine, tg.id, at});
      continue;
    }
    const QRect reach = g.usable ? g.box.adjusted(-1, -1, 1, 1) : QRect(QPoint(l, t), QPoint(r, b)).translated(-x, -y);
    placed.push_back({nullptr, x, y, reach, tg.engine, tg.id, at});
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

// ------------------------------------------------------------ page drawings

PrinterCanvas::Impl::PageOp* PrinterCanvas::Impl::Add(int top, int bottom, OpKind kind) {
  top = std::max(top, 0);
  bottom = std::min(bottom, page.height);
  if (pageClip) {
    top = std::max(top, pageClip->rows.Top());
    bottom = std::min(bottom, pageClip->rows.Bottom());
  }
  if (top >= bottom) return nullptr;
  if (ops.size() >= kKeptOps) Flush();
  PageOp& op = ops.emplace_back();
  op.top = top;
  op.bottom = bottom;
  op.kind = kind;
  if (pageClip) {
    // One entry for each clip the page's drawings were made under.
    if (clips.back() != pageClip) clips.push_back(pageClip);
    op.clip = static_cast<uint32_t>(clips.size() - 1);
  }
  return &op;
}

// Where one thread writes bands: painter calls go through a painter of its
// own on the page's pixels, made when its first band needs one.
struct PrinterCanvas::Impl::BandWriter {
  QImage image;
  QPainter painter;
};

namespace {

// Glyphs of a text blended from their coverage.
struct GlyphOp {
  std::vector<PrinterCanvas::Impl::Placed> placed;
  std::shared_ptr<const PrinterCanvas::Impl::GlyphMap> keep;  // what `placed` points into
};
void BlendGlyphs(const PageBand& band, const ClipRows* clip, const std::vector<PrinterCanvas::Impl::Placed>& placed,
                 uint32_t c);

}  // namespace

void PrinterCanvas::Impl::Run(const PageOp& op, const PageBand& band, BandWriter& w) {
  const PageClip* pc = clips[op.clip].get();
  const ClipRows* clip = pc ? &pc->rows : nullptr;
  switch (op.kind) {
    case OpKind::Stroke:
      for (uint32_t i = op.first; i < op.first + op.count; ++i)
        detail::StrokePolyline(band, clip, std::span<const QPointF>(points.data() + lines[i].first, lines[i].count),
                               false, op.radius, op.colour, op.flatEnds);
      return;
    case OpKind::Box:
      return detail::PaintBox(band, clip, op.box.left(), op.box.top(), op.box.left() + op.box.width(),
                              op.box.top() + op.box.height(), op.colour);
    case OpKind::Fill: return static_cast<const detail::PolygonFill*>(shared[op.data].get())->Paint(band, clip, op.colour);
    case OpKind::Image:
      return detail::StretchImage(band, clip, op.box, *static_cast<const QImage*>(shared[op.data].get()), op.mirror & 1,
                                  op.mirror & 2);
    case OpKind::Glyphs:
      return BlendGlyphs(band, clip, static_cast<const GlyphOp*>(shared[op.data].get())->placed, op.colour);
    case OpKind::Painter: break;
  }
  // Qt's fonts and glyph caches are shared by the threads: one painter
  // call at a time.
  const std::lock_guard<std::mutex> lock(painterCalls);
  if (!w.painter.isActive()) {
    w.image = QImage(reinterpret_cast<uchar*>(page.bits), page.width, page.height, page.stride * 4, pageFormat);
    if (!w.painter.begin(&w.image)) return;
    w.painter.setRenderHint(QPainter::Antialiasing, false);
    w.painter.setRenderHint(QPainter::TextAntialiasing, true);
  }
  // The clip is taken in the painter's coordinates of the moment.
  w.painter.resetTransform();
  const QRegion rows(0, band.rowLo, band.width, band.rowHi - band.rowLo);
  w.painter.setClipRegion(pc ? pc->region.intersected(rows) : rows);
  paints[op.data](w.painter);
}

void PrinterCanvas::Impl::Flush() {
  if (ops.empty()) return;
  const int rows = BandRows(page.width);
  const int bands = (page.height + rows - 1) / rows;
  // Each drawing under every band it reaches, in the order drawn.
  std::vector<uint32_t> count(static_cast<size_t>(bands) + 1, 0);
  for (const PageOp& op : ops)
    for (int k = op.top / rows; k <= (op.bottom - 1) / rows; ++k) ++count[static_cast<size_t>(k) + 1];
  for (size_t k = 1; k < count.size(); ++k) count[k] += count[k - 1];
  std::vector<uint32_t> order(count.back());
  std::vector<uint32_t> fill(count.begin(), count.end() - 1);
  for (size_t i = 0; i < ops.size(); ++i)
    for (int k = ops[i].top / rows; k <= (ops[i].bottom - 1) / rows; ++k)
      order[fill[static_cast<size_t>(k)]++] = static_cast<uint32_t>(i);
  // Bands share no pixels: they are written side by side, each in the
  // order drawn, the busiest first, so that no thread is left with a busy
  // band at the end.
  std::vector<int> busiest(static_cast<size_t>(bands));
  for (int k = 0; k < bands; ++k) busiest[static_cast<size_t>(k)] = k;
  std::stable_sort(busiest.begin(), busiest.end(), [&](int a, int b) {
    return count[static_cast<size_t>(a) + 1] - count[static_cast<size_t>(a)] >
           count[static_cast<size_t>(b) + 1] - count[static_cast<size_t>(b)];
  });
  std::atomic<int> next{0};
  auto work = [&](BandWriter& w) {
    for (int n; (n = next++) < bands;) {
      const int k = busiest[static_cast<size_t>(n)];
      PageBand band = page;
      band.rowLo = k * rows;
      band.rowHi = std::min(page.height, band.rowLo + rows);
      // A band's drawings lie scattered over the list: each is asked for
      // ahead of its turn, and the line of a stroke a little later.
      const uint32_t end = count[static_cast<size_t>(k) + 1];
      for (uint32_t j = count[static_cast<size_t>(k)]; j < end; ++j) {
        if (j + 16 < end) __builtin_prefetch(&ops[order[j + 16]]);
        if (j + 8 < end) {
          const PageOp& soon = ops[order[j + 8]];
          if (soon.kind == OpKind::Stroke && soon.first < lines.size()) __builtin_prefetch(&lines[soon.first]);
        }
        Run(ops[order[j]], band, w);
      }
    }
  };
  const size_t threads =
      std::min<size_t>(std::clamp(QThread::idealThreadCount(), 1, 16), static_cast<size_t>(std::max(1, bands / 2)));
  std::vector<BandWriter> writers(threads);
  {
    // What a band's drawing throws comes back here once every band writer
    // has stopped, for the page's caller to report.
    std::vector<plat::Worker> helpers;
    helpers.reserve(threads);
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back([&, t] { work(writers[t]); });
    work(writers[0]);
    for (plat::Worker& h : helpers) h.Join();
  }
  for (BandWriter& w : writers)
    if (w.painter.isActive()) w.painter.end();
  ops.clear();
  points.clear();
  lines.clear();
  shared.clear();
  paints.clear();
  clips.assign(1, nullptr);
}

namespace {

uint32_t Opaque(ColorRef c) { return ToQRgb(c) | 0xFF000000u; }

// The rows points may touch, grown by the reach of a pen.
std::pair<int, int> RowsOf(std::span<const QPointF> pts, double reach) {
  double lo = 1e18, hi = -1e18;
  for (const QPointF& p : pts) lo = std::min(lo, p.y()), hi = std::max(hi, p.y());
  if (lo > hi) return {0, 0};
  lo = std::clamp(lo - reach - 2, -1e9, 1e9);
  hi = std::clamp(hi + reach + 3, -1e9, 1e9);
  return {static_cast<int>(std::floor(lo)), static_cast<int>(std::ceil(hi))};
}

std::pair<int, int> RowsOf(const QRectF& r, double reach) {
  return {static_cast<int>(std::floor(std::clamp(r.top() - reach - 2, -1e9, 1e9))),
          static_cast<int>(std::ceil(std::clamp(r.bottom() + reach + 3, -1e9, 1e9)))};
}

}  // namespace

// ------------------------------------------------------------ page image strokes and fills

namespace {

// The pen along polylines (device points, closing points included).
void PageStroke(PrinterCanvas::Impl& d, const Pen& pen, BkMode bkMode, ColorRef bkColor,
                std::span<const std::span<const QPointF>> figures) {
  if (pen.style == PenStyle::Null || figures.empty()) return;
  const double r = std::max(1, pen.width) / 2.0;
  int top = INT_MAX, bottom = INT_MIN;
  for (const auto& f : figures) {
    if (f.empty()) continue;
    const auto [t, b] = RowsOf(f, r);
    top = std::min(top, t), bottom = std::max(bottom, b);
  }
  if (Styled(pen)) {
    QPainterPath path;
    for (const auto& f : figures) path.addPolygon(QPolygonF(QList<QPointF>(f.begin(), f.end())));
    d.AddPainter(top, bottom, [path, pen, bkMode, bkColor](QPainter& p) {
      p.setPen(MakeQPen(pen));
      p.setBrush(Qt::NoBrush);
      p.setBackgroundMode(bkMode == BkMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
      p.setBackground(ToQColor(bkColor));
      p.strokePath(path, p.pen());
    });
    return;
  }
  PrinterCanvas::Impl::PageOp* op = d.Add(top, bottom, PrinterCanvas::Impl::OpKind::Stroke);
  if (!op) return;
  op->colour = Opaque(pen.color);
  op->radius = static_cast<float>(r);
  op->flatEnds = pen.flatEnds;
  op->first = static_cast<uint32_t>(d.lines.size());
  for (const auto& f : figures) {
    if (f.empty()) continue;
    d.lines.push_back({static_cast<uint32_t>(d.points.size()), static_cast<uint32_t>(f.size())});
    d.points.insert(d.points.end(), f.begin(), f.end());
  }
  op->count = static_cast<uint32_t>(d.lines.size()) - op->first;
}

void PageStroke(PrinterCanvas::Impl& d, const Pen& pen, BkMode bkMode, ColorRef bkColor,
                std::span<const QPointF> line) {
  PageStroke(d, pen, bkMode, bkColor, std::span<const std::span<const QPointF>>(&line, 1));
}

void PageStrokePath(PrinterCanvas::Impl& d, const Pen& pen, BkMode bkMode, ColorRef bkColor,
                    const QPainterPath& path) {
  if (pen.style == PenStyle::Null || path.isEmpty()) return;
  const QList<QPolygonF> figures = path.toSubpathPolygons();
  std::vector<std::span<const QPointF>> spans;
  spans.reserve(size_t(figures.size()));
  for (const QPolygonF& f : figures) spans.emplace_back(f.constData(), size_t(f.size()));
  PageStroke(d, pen, bkMode, bkColor, spans);
}

// The brush over a path's figures by the rule.
void PageFill(PrinterCanvas::Impl& d, const Brush& brush, Point org, BkMode bkMode, ColorRef bkColor,
              const QPainterPath& path) {
  if (brush.style == BrushStyle::Clear || path.isEmpty()) return;
  const bool winding = path.fillRule() == Qt::WindingFill;
  if (brush.style == BrushStyle::Solid) {
    const QList<QPolygonF> figures = path.toSubpathPolygons();
    auto fill = std::make_shared<const detail::PolygonFill>(
        std::span<const QPolygonF>(figures.constData(), size_t(figures.size())), winding);
    if (PrinterCanvas::Impl::PageOp* op = d.Add(fill->Top(), fill->Bottom(), PrinterCanvas::Impl::OpKind::Fill)) {
      op->colour = Opaque(brush.color);
      op->data = d.Keep(std::move(fill));
    }
    return;
  }
  const auto [top, bottom] = RowsOf(path.controlPointRect(), 1);
  d.AddPainter(top, bottom, [path, brush, org, bkMode, bkColor](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrushOrigin(org.x, org.y);
    p.setBackgroundMode(bkMode == BkMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    p.setBackground(ToQColor(bkColor));
    p.fillPath(path, MakeQBrush(brush));
  });
}

// The brush over whole pixels l..r-1, t..b-1.
void PageBox(PrinterCanvas::Impl& d, const Brush& brush, Point org, BkMode bkMode, ColorRef bkColor, int l, int t,
             int r, int b) {
  if (brush.style == BrushStyle::Clear || r <= l || b <= t) return;
  if (brush.style == BrushStyle::Solid) {
    if (PrinterCanvas::Impl::PageOp* op = d.Add(t, b, PrinterCanvas::Impl::OpKind::Box)) {
      op->colour = Opaque(brush.color);
      op->box = QRect(l, t, r - l, b - t);
    }
    return;
  }
  d.AddPainter(t, b, [l, t, r, b, brush, org, bkMode, bkColor](QPainter& p) {
    p.setBrushOrigin(org.x, org.y);
    p.setBackgroundMode(bkMode == BkMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    p.setBackground(ToQColor(bkColor));
    p.fillRect(QRect(l, t, r - l, b - t), MakeQBrush(brush));
  });
}

// Points along an ellipse about (cx, cy) from the parametric angle `start`
// over `sweep` (radians, counter-clockwise on the page), so close that a
// chord's middle lies within a sixteenth of a pixel of the curve; the
// points lie that much outside it, so that the chords straddle the curve
// rather than cut inside it. A whole turn ends where it starts.
void EllipsePoints(double cx, double cy, double rx, double ry, double start, double sweep, std::vector<QPointF>& out) {
  const double r = std::max({std::abs(rx), std::abs(ry), 0.5});
  const double step = 2 * std::acos(std::max(-1.0, 1 - 0.125 / r));
  const int n = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / step)), 1, 8192);
  const double grow = 2 / (1 + std::cos(sweep / n / 2));
  rx *= grow, ry *= grow;
  const double c = std::cos(sweep / n), sn = std::sin(sweep / n);
  double ux = std::cos(start), uy = std::sin(start);
  const size_t first = out.size();
  out.emplace_back(cx + rx * ux, cy - ry * uy);
  for (int i = 1; i <= n; ++i) {
    const double vx = ux * c - uy * sn;
    uy = ux * sn + uy * c;
    ux = vx;
    out.emplace_back(cx + rx * ux, cy - ry * uy);
  }
  if (std::abs(sweep) >= 2 * std::numbers::pi) out.back() = out[first];
}

// A curved figure on the page: its fill from its own points where the
// brush is solid (the painter's path otherwise), then its outline.
void PageCurve(PrinterCanvas::Impl& d, const Pen& pen, const Brush& brush, Point org, BkMode bkMode, ColorRef bkColor,
               std::vector<QPointF> fill, const std::vector<QPointF>& line, const std::function<QPainterPath()>& path) {
  if (brush.style == BrushStyle::Solid) {
    const QPolygonF figure(QList<QPointF>(fill.begin(), fill.end()));
    auto f = std::make_shared<const detail::PolygonFill>(std::span<const QPolygonF>(&figure, 1), false);
    if (PrinterCanvas::Impl::PageOp* op = d.Add(f->Top(), f->Bottom(), PrinterCanvas::Impl::OpKind::Fill)) {
      op->colour = Opaque(brush.color);
      op->data = d.Keep(std::move(f));
    }
  } else if (brush.style != BrushStyle::Clear) {
    PageFill(d, brush, org, bkMode, bkColor, path());
  }
  PageStroke(d, pen, bkMode, bkColor, std::span<const QPointF>(line));
}


// A chord (the arc and back to its start) or a sector (the arc, the centre
// and back) on the page.
void PageArcShape(PrinterCanvas::Impl& d, const Pen& pen, const Brush& brush, Point org, BkMode bkMode,
                  ColorRef bkColor, const detail::ArcGeom& g, double o, bool pie) {
  std::vector<QPointF> fill, line;
  EllipsePoints(g.cx + 0.5, g.cy + 0.5, g.rx, g.ry, g.parStart, g.parSweep, fill);
  EllipsePoints(g.cx + o, g.cy + o, g.rx, g.ry, g.parStart, g.parSweep, line);
  if (pie) {
    fill.emplace_back(g.cx + 0.5, g.cy + 0.5);
    line.emplace_back(g.cx + o, g.cy + o);
  }
  line.push_back(line.front());
  PageCurve(d, pen, brush, org, bkMode, bkColor, std::move(fill), line,
            [&] { return (pie ? PiePaths(g, o) : ChordPaths(g, o)).fill; });
}
}  // namespace

PrinterCanvas::PrinterCanvas(QPaintDevice* device) : d_(std::make_unique<Impl>()) {
  d_->dev = device;
  if (device && d_->painter.begin(device)) {
    d_->painter.setRenderHint(QPainter::Antialiasing, false);
    d_->painter.setRenderHint(QPainter::TextAntialiasing, true);
    auto* img = dynamic_cast<QImage*>(device);
    if (img && (img->format() == QImage::Format_RGB32 || img->format() == QImage::Format_ARGB32_Premultiplied) &&
        img->bytesPerLine() % 4 == 0) {
      d_->raster = true;
      // The painter made the pixels the image's own; they stay where they are.
      d_->page.bits = reinterpret_cast<uint32_t*>(img->bits());
      d_->page.stride = img->bytesPerLine() / 4;
      d_->page.width = img->width();
      d_->page.height = img->height();
      d_->page.rowLo = 0;
      d_->page.rowHi = img->height();
      d_->pageFormat = img->format();
    }
  }
}

PrinterCanvas::~PrinterCanvas() { End(); }

bool PrinterCanvas::Active() const { return d_->painter.isActive(); }

bool PrinterCanvas::NewPage() {
  auto* paged = dynamic_cast<QPagedPaintDevice*>(d_->dev);
  if (!paged || !d_->painter.isActive()) return false;
  return paged->newPage();
}

void PrinterCanvas::Flush() {
  if (d_->raster && d_->painter.isActive()) d_->Flush();
}

void PrinterCanvas::End() {
  Flush();
  if (d_->painter.isActive()) d_->painter.end();
}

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

// On a page image: drawn by the page's own operations, nothing once
// painting has ended.
#define KV_PAGE(...)                                  \
  if (d_->raster) {                                   \
    if (d_->painter.isActive()) { __VA_ARGS__; }      \
    return;                                           \
  }

void PrinterCanvas::MoveTo(int x, int y) {
  if (PathOpen()) PathMoveTo(x, y);
  cur_ = {x, y};
}

void PrinterCanvas::LineTo(int x, int y) {
  if (PathOpen()) {
    PathLineTo(x, y);
  } else if (d_->raster) {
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
  const detail::ArcGeom g = detail::MakeArc(n.left, n.top, n.right - 1, n.bottom - 1, xs, ys, xe, ye);
  const double o = Offset(pen_);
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
    LineTo(int(std::lround(g.start.x())), int(std::lround(g.start.y())));
    Arc(l, t, r, b, xs, ys, xe, ye);
  }
  cur_ = {int(std::lround(g.end.x())), int(std::lround(g.end.y()))};
}

void PrinterCanvas::Polygon(std::span<const Point> pts) {
  if (PathOpen()) return PathPolygon(pts);
  if (pts.size() < 2) return;
  QPolygonF fill, line;
  const double o = Offset(pen_);
  for (const Point& q : pts) {
    fill << QPointF(q.x, q.y);
    line << QPointF(q.x + o, q.y + o);
  }
  const Qt::FillRule rule = fillMode_ == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill;
  QPainterPath f;
  if (brush_.style != BrushStyle::Clear) {
    f.addPolygon(fill);
    f.closeSubpath();
    f.setFillRule(rule);
  }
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
    if (brush_.style == BrushStyle::Solid)
      EllipsePoints(n.left + n.Width() / 2.0, n.top + n.Height() / 2.0, n.Width() / 2.0, n.Height() / 2.0, 0, kTurn, fill);
    if (pen_.style != PenStyle::Null)
      EllipsePoints(n.left + o + (n.Width() - 1) / 2.0, n.top + o + (n.Height() - 1) / 2.0, (n.Width() - 1) / 2.0,
                    (n.Height() - 1) / 2.0, 0, kTurn, line);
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
  const ShapePaths s = PiePaths(g, o);
  KV_TOOLS;
  FillAndStroke(p, pen_, brush_, s.fill, s.line);
}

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
  if (n.Width() > 2 && n.Height() > 2) frame -= QRegion(n.left + 1, n.top + 1, n.Width() - 2, n.Height() - 2);
  KV_PAGE(for (const QRect& r : frame) PageBox(*d_, brush_, brushOrg_, bkMode_, bkColor_, r.left(), r.top(),
                                                 r.left() + r.width(), r.top() + r.height()));
  KV_TOOLS;
  for (const QRect& r : frame) p.fillRect(r, p.brush());
}

void PrinterCanvas::SetPixel(int x, int y, ColorRef c) {
  if (!d_->painter.isActive()) return;
  if (d_->raster) {
    const uint32_t v = Opaque(c);
    if (Impl::PageOp* op = d_->Add(y, y + 1, Impl::OpKind::Box)) {
      op->colour = v;
      op->box = QRect(x, y, 1, 1);
    }
    return;
  }
  d_->painter.fillRect(QRect(x, y, 1, 1), ToQColor(c));
}

ColorRef PrinterCanvas::GetPixel(int x, int y) const {
  // Only an image has pixels to read back.
  const auto* img = dynamic_cast<const QImage*>(d_->dev);
  if (!img || x < 0 || y < 0 || x >= img->width() || y >= img->height()) return kInvalidColor;
  if (d_->raster && d_->painter.isActive()) d_->Flush();
  return FromQRgb(img->pixel(x, y));
}

namespace {

// The rows a text of the extent may touch when written at (x, y) turned by
// the escapement, with room for overhanging glyphs.
std::pair<int, int> TextRows(int x, int y, double width, int height, int escapement, int pixelSize) {
  QTransform t;
  t.translate(x, y);
  if (escapement != 0) t.rotate(-escapement / 10.0);
  return RowsOf(t.mapRect(QRectF(0, 0, std::max(1.0, width), std::max(1, height))), 4 + pixelSize / 2);
}

// A text written by the painter, as the canvas writes it on any device.
void PaintText(QPainter& p, int x, int y, const QString& text, const detail::ResolvedFont& rf, int escapement,
               bool opaque, ColorRef bkColor, ColorRef textColor, QPaintDevice* dev) {
  p.save();
  p.translate(x, y);
  if (escapement != 0) p.rotate(-escapement / 10.0);
  p.setFont(rf.qfont);
  if (opaque)
    p.fillRect(QRectF(0, 0, QFontMetricsF(rf.qfont, dev).horizontalAdvance(text), rf.ascent + rf.descent),
               ToQColor(bkColor));
  p.setPen(ToQColor(textColor));
  p.setBackgroundMode(Qt::TransparentMode);
  p.drawText(QPointF(0, rf.ascent), text);
  p.restore();
}

// Glyphs blended from their coverage on the band's rows.
void BlendGlyphs(const PageBand& band, const ClipRows* clip, const std::vector<PrinterCanvas::Impl::Placed>& placed,
                 uint32_t c) {
  for (const PrinterCanvas::Impl::Placed& pl : placed) {
    const PrinterCanvas::Impl::GlyphCoverage& g = *pl.glyph;
    for (const PrinterCanvas::Impl::GlyphCoverage::Row& r : g.rows) {
      const int row = pl.y + r.dy;
      if (row < band.rowLo || row >= band.rowHi) continue;
      uint32_t* line = band.bits + row * band.stride;
      const int a0 = pl.x + r.dx, a1 = a0 + r.len;
      const uint8_t* cov = g.cover.data() + r.at;
      auto blend = [&](int s, int e) {
        for (int px = s; px < e; ++px) {
          const uint32_t a = cov[px - a0];
          line[px] = a == 255 ? c : ByteMul(c, a) + ByteMul(line[px], 255 - a);
        }
      };
      const int s = std::max(a0, 0), e = std::min(a1, band.width);
      if (!clip) {
        if (s < e) blend(s, e);
        continue;
      }
      for (const auto& [ka, ke] : clip->Row(row)) {
        if (ka >= e) break;
        const int cs = std::max(s, ka), ce = std::min(e, ke);
        if (cs < ce) blend(cs, ce);
      }
    }
  }
}

}  // namespace

void PrinterCanvas::TextOut(int x, int y, std::string_view cp932) {
  if (PathOpen()) return PathText(x, y, cp932);
  if (!d_->painter.isActive() || cp932.empty()) return;
  Impl::CachedFont& cf = d_->Resolved(font_, charExtra_);
  const detail::ResolvedFont& rf = cf.rf;
  const bool opaque = bkMode_ == BkMode::Opaque;
  if (!d_->raster) {
    // A text wholly off the page writes nothing: the paint engine would
    // keep every character of a long text, the page shows a few of them.
    const int W = d_->dev->width(), H = d_->dev->height(), cell = rf.ascent + rf.descent;
    const int reach = 4 + rf.qfont.pixelSize() / 2;  // overhanging glyphs
    if (font_.escapement == 0) {
      if (y - reach >= H || y + cell + reach < 0 || x - reach >= W) return;
      if (x < 0 && x + TextExtent(cp932).cx + reach < 0) return;
    } else {
      const QRectF box = QTransform::fromTranslate(x, y)
                             .rotate(-font_.escapement / 10.0)
                             .mapRect(QRectF(0, 0, std::max(1, TextExtent(cp932).cx), std::max(1, cell)));
      if (box.top() - reach >= H || box.bottom() + reach < 0 || box.left() - reach >= W || box.right() + reach < 0)
        return;
    }
    PaintText(d_->painter, x, y, sjis::ToUnicode(cp932), rf, font_.escapement, opaque, bkColor_, textColor_, d_->dev);
    d_->toolsValid = false;
    return;
  }
  // A text laid out before is placed without being converted again.
  if (cf.outlined && cf.store && font_.escapement == 0 && !font_.underline && !font_.strikeOut &&
      d_->PlaceFromCoverage(x, y, cp932, cf)) {
    if (opaque) {
      const QRectF box(x, y, QFontMetricsF(rf.qfont, d_->dev).horizontalAdvance(sjis::ToUnicode(cp932)),
                       rf.ascent + rf.descent);
      const auto [top, bottom] = RowsOf(box, 1);
      d_->AddPainter(top, bottom, [box, bk = bkColor_](QPainter& p) { p.fillRect(box, ToQColor(bk)); });
    }
    // Glyphs from their coverage, and those the painter draws alone.
    std::vector<Impl::Placed> covered, alone;
    int top = INT_MAX, bottom = INT_MIN, aloneTop = INT_MAX, aloneBottom = INT_MIN;
    for (const Impl::Placed& pl : d_->placed) {
      const bool own = pl.glyph != nullptr;
      (own ? covered : alone).push_back(pl);
      if (pl.box.isNull()) continue;
      int& t = own ? top : aloneTop;
      int& b = own ? bottom : aloneBottom;
      t = std::min(t, y + pl.box.top() - 2), b = std::max(b, y + pl.box.bottom() + 3);
    }
    const uint32_t c = Opaque(textColor_);
    if (!covered.empty() && top < bottom)
      if (Impl::PageOp* op = d_->Add(top, bottom, Impl::OpKind::Glyphs)) {
        op->colour = c;
        op->data = d_->Keep(std::make_shared<const GlyphOp>(GlyphOp{std::move(covered), cf.store->glyphs}));
      }
    if (!alone.empty()) {
      if (aloneTop >= aloneBottom) std::tie(aloneTop, aloneBottom) = TextRows(x, y, 0, rf.ascent + rf.descent, 0, rf.qfont.pixelSize());
      std::vector<QRawFont> engines;
      for (const Impl::Placed& pl : alone) engines.push_back(cf.store->engines[pl.engine]);
      d_->AddPainter(aloneTop, aloneBottom,
                 [alone = std::move(alone), engines = std::move(engines), colour = textColor_](QPainter& p) {
                   p.setPen(ToQColor(colour));
                   for (size_t i = 0; i < alone.size(); ++i) {
                     p.setTransform(QTransform::fromTranslate(alone[i].x, alone[i].y));
                     QGlyphRun run;
                     run.setRawFont(engines[i]);
                     run.setGlyphIndexes({alone[i].id});
                     run.setPositions({alone[i].at});
                     p.drawGlyphRun(QPointF(0, 0), run);
                   }
                 });
    }
    return;
  }
  // The rows it may touch, from the measure kept for the text.
  const double width = TextExtent(cp932).cx + 1;
  const auto [top, bottom] = TextRows(x, y, width, rf.ascent + rf.descent, font_.escapement, rf.qfont.pixelSize());
  const QString text = sjis::ToUnicode(cp932);
  d_->AddPainter(top, bottom,
             [x, y, text, rf, esc = font_.escapement, opaque, bk = bkColor_, tc = textColor_, dev = d_->dev](
                 QPainter& p) { PaintText(p, x, y, text, rf, esc, opaque, bk, tc, dev); });
}

Size PrinterCanvas::TextExtent(std::string_view cp932) {
  const Impl::CachedFont& cf = d_->Resolved(font_, charExtra_);
  // Pages and copies measure the same texts again.
  if (!cf.store) return detail::Extent(cf.rf, sjis::ToUnicode(cp932));
  auto& widths = cf.store->widths;
  if (auto it = widths.find(cp932); it != widths.end()) return Size{it->second, cf.rf.ascent + cf.rf.descent};
  const Size e = detail::Extent(cf.rf, sjis::ToUnicode(cp932));
  if (widths.size() >= kKeptTexts) widths.clear();
  widths.emplace(std::string(cp932), e.cx);
  return e;
}

TextMetric PrinterCanvas::GetTextMetrics() { return detail::Metrics(d_->Resolved(font_, charExtra_).rf); }

namespace {

// DrawText's lines written by the painter at their places.
struct TextLines {
  std::vector<QString> lines;
  std::vector<QPoint> at;  // each line's top left
  std::vector<int> width;
  int lineHeight = 0;
};

void PaintTextLines(QPainter& p, const TextLines& t, const detail::ResolvedFont& rf, std::optional<QRect> clipBox,
                    bool opaque, ColorRef bkColor, ColorRef textColor) {
  p.save();
  if (clipBox) p.setClipRect(*clipBox, Qt::IntersectClip);
  p.setFont(rf.qfont);
  p.setPen(ToQColor(textColor));
  p.setBackgroundMode(Qt::TransparentMode);
  for (size_t i = 0; i < t.lines.size(); ++i) {
    if (opaque) p.fillRect(QRect(t.at[i].x(), t.at[i].y(), t.width[i], t.lineHeight), ToQColor(bkColor));
    p.drawText(QPointF(t.at[i].x(), t.at[i].y() + rf.ascent), t.lines[i]);
  }
  p.restore();
}

}  // namespace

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
  TextLines t;
  t.lineHeight = lh;
  int y = rc.top;
  if ((flags & dt::kSingleLine) && (flags & dt::kVCenter)) y = rc.top + (rc.Height() - lh) / 2;
  else if ((flags & dt::kSingleLine) && (flags & dt::kBottom)) y = rc.bottom - lh;
  for (const QString& l : lines) {
    const int w = int(std::lround(fm.horizontalAdvance(l)));
    int x = rc.left;
    if (flags & dt::kCenter) x = rc.left + (rc.Width() - w) / 2;
    else if (flags & dt::kRight) x = rc.right - w;
    t.lines.push_back(l);
    t.at.emplace_back(x, y);
    t.width.push_back(w);
    y += lh;
  }
  const std::optional<QRect> clipBox =
      (flags & dt::kNoClip) ? std::nullopt : std::optional<QRect>(QRect(rc.left, rc.top, rc.Width(), rc.Height()));
  const bool opaque = bkMode_ == BkMode::Opaque;
  if (!d_->raster) {
    PaintTextLines(d_->painter, t, rf, clipBox, opaque, bkColor_, textColor_);
    d_->toolsValid = false;
    return h;
  }
  if (!t.lines.empty()) {
    const int pad = 4 + rf.qfont.pixelSize() / 2;
    const int top = std::min(rc.top, t.at.front().y()) - pad, bottom = std::max(rc.bottom, y) + pad;
    d_->AddPainter(top, bottom, [t = std::move(t), rf, clipBox, opaque, bk = bkColor_, tc = textColor_](QPainter& p) {
      PaintTextLines(p, t, rf, clipBox, opaque, bk, tc);
    });
  }
  return h;
}

namespace {

// The part src of the image as it is drawn: the key colour left out,
// mirrored where the target's corners are exchanged.
struct ImagePart {
  QImage image;
  Rect target;  // normalised
};

std::optional<ImagePart> PartOf(const Rect& dst, const QImage& image, const Rect& src, std::optional<ColorRef> key,
                                bool mirror) {
  if (image.isNull() || dst.Width() == 0 || dst.Height() == 0) return std::nullopt;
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
  if (mirror && (mx || my)) part = part.mirrored(mx, my);
  return ImagePart{part, detail::Normalized(dst.left, dst.top, dst.right, dst.bottom)};
}

void DrawImage(QPainter& p, const Rect& dst, const QImage& image, const Rect& src, std::optional<ColorRef> key) {
  const std::optional<ImagePart> part = PartOf(dst, image, src, key, true);
  if (!part) return;
  const Rect& n = part->target;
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
    d.AddPainter(n.top, n.bottom, [dst, image, src, key](QPainter& p) { DrawImage(p, dst, image, src, key); });
    return;
  }
  std::optional<ImagePart> part = PartOf(dst, image, src, key, false);
  if (!part) return;
  if (!key) part->image = part->image.convertToFormat(QImage::Format_RGB32);
  const Rect& n = part->target;
  const QRect box(n.left, n.top, n.Width(), n.Height());
  const bool mx = dst.right < dst.left, my = dst.bottom < dst.top;
  if (PrinterCanvas::Impl::PageOp* op = d.Add(n.top, n.bottom, PrinterCanvas::Impl::OpKind::Image)) {
    op->box = box;
    op->mirror = (mx ? 1 : 0) | (my ? 2 : 0);
    op->data = d.Keep(std::make_shared<const QImage>(std::move(part->image)));
  }
}

}  // namespace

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

void PrinterCanvas::SelectClipRgn(const Region& rgn, RegionOp op) {
  if (op == RegionOp::Copy) d_->clip = rgn;
  else d_->clip = Region::Combine(d_->hasClip ? d_->clip : Region::FromRect(0, 0, Width(), Height()), rgn, op);
  d_->hasClip = true;
  if (d_->raster) d_->pageClip = std::make_shared<const Impl::PageClip>(d_->clip.Q());
  else if (d_->painter.isActive()) d_->painter.setClipRegion(d_->clip.Q());
}

void PrinterCanvas::ClearClip() {
  d_->hasClip = false;
  d_->clip = Region();
  d_->pageClip.reset();
  if (!d_->raster && d_->painter.isActive()) d_->painter.setClipping(false);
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
  path.setFillRule(fillMode_ == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  KV_PAGE(PageFill(*d_, brush_, brushOrg_, bkMode_, bkColor_, path));
  KV_TOOLS;
  if (brush_.style != BrushStyle::Clear) p.fillPath(path, p.brush());
}

void PrinterCanvas::StrokePath() {
  const QPainterPath path = TakePath();
  if (path.isEmpty()) return;
  const double o = Offset(pen_);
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
  KV_PAGE(PageFill(*d_, brush_, brushOrg_, bkMode_, bkColor_, path); PageStrokePath(*d_, pen_, bkMode_, bkColor_, closed));
  KV_TOOLS;
  if (brush_.style != BrushStyle::Clear) p.fillPath(path, p.brush());
  if (pen_.style != PenStyle::Null) p.strokePath(closed, p.pen());
}

Region PrinterCanvas::PathToRegion() { return Region::FromPath(TakePath()); }

void PrinterCanvas::SelectClipPath(RegionOp op) { SelectClipRgn(Region::FromPath(TakePath()), op); }

}  // namespace gdi
