#pragma once
// What the pieces of PrinterCanvas share: its state (the painter, the
// page image's kept drawings, the glyph coverage of fonts), the pen, brush
// and shape helpers, and the macros that bring the painter up to the
// canvas state. Not for callers outside the PrinterCanvas files.

#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <array>
#include <atomic>
#include <mutex>
#include <thread>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"
#include "platform/canvas_geometry.h"
#include "platform/page_raster.h"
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

// Pens, brushes and the paths of shapes (printer_canvas.cpp).
using PageBand = detail::PageBand;
using ClipRows = detail::ClipRows;

bool Styled(const Pen& p);
QPen MakeQPen(const Pen& p);
QBrush MakeQBrush(const Brush& b);

// The figure a closed shape fills (in box coordinates) and the outline its
// pen strokes (through pixel centres), the same for both kinds of device.
struct ShapePaths {
  QPainterPath fill, line;
};

ShapePaths ChordPaths(const detail::ArcGeom& g, double o);
ShapePaths PiePaths(const detail::ArcGeom& g, double o);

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

int Octave(int v);

// Drawings kept before they are written out anyway.
constexpr size_t kKeptOps = size_t{1} << 19;

int BandRows(int width);

// Text and glyph coverage (printer_canvas_text.cpp).
void BlendGlyphs(const PageBand& band, const ClipRows* clip, const std::vector<PrinterCanvas::Impl::Placed>& placed,
                 uint32_t c);

// The page image's drawing queue, strokes and fills (printer_canvas_page.cpp).
// Glyphs of a text blended from their coverage.
struct GlyphOp {
  std::vector<PrinterCanvas::Impl::Placed> placed;
  std::shared_ptr<const PrinterCanvas::Impl::GlyphMap> keep;  // what `placed` points into
};

uint32_t Opaque(ColorRef c);
std::pair<int, int> RowsOf(std::span<const QPointF> pts, double reach);
std::pair<int, int> RowsOf(const QRectF& r, double reach);
void PageStroke(PrinterCanvas::Impl& d, const Pen& pen, BkMode bkMode, ColorRef bkColor,
                std::span<const std::span<const QPointF>> figures);
void PageStroke(PrinterCanvas::Impl& d, const Pen& pen, BkMode bkMode, ColorRef bkColor,
                std::span<const QPointF> line);
void PageStrokePath(PrinterCanvas::Impl& d, const Pen& pen, BkMode bkMode, ColorRef bkColor,
                    const QPainterPath& path);
void PageFill(PrinterCanvas::Impl& d, const Brush& brush, Point org, BkMode bkMode, ColorRef bkColor,
              const QPainterPath& path);
void PageBox(PrinterCanvas::Impl& d, const Brush& brush, Point org, BkMode bkMode, ColorRef bkColor, int l, int t,
             int r, int b);
void EllipsePoints(double cx, double cy, double rx, double ry, double start, double sweep, std::vector<QPointF>& out);
void PageCurve(PrinterCanvas::Impl& d, const Pen& pen, const Brush& brush, Point org, BkMode bkMode, ColorRef bkColor,
               std::vector<QPointF> fill, const std::vector<QPointF>& line, const std::function<QPainterPath()>& path);
void PageArcShape(PrinterCanvas::Impl& d, const Pen& pen, const Brush& brush, Point org, BkMode bkMode,
                  ColorRef bkColor, const detail::ArcGeom& g, double o, bool pie);

}  // namespace gdi
