#pragma once
// What the pieces of ImageCanvas share: the pixel store with its clip,
// dirty box and font cache (ImageCanvas::Impl), the word fills, the pixel
// geometry of lines and ellipses (image_canvas_geometry.cpp), the brush as
// a pixel source and the drawing engine (image_canvas_engine.cpp). Not for
// callers outside the ImageCanvas files.
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/canvas_geometry.h"

namespace gdi {

using detail::ArcGeom;

// n words copied from q to p, and n copies of c from p on, with wide stores
// where the processor has them.
void CopyWords(uint32_t* p, const uint32_t* q, size_t n);
void FillManyWords(uint32_t* p, size_t n, uint32_t c);

// Short runs (a glyph's, a thin line's) are written in place: the call and
// the processor check cost more than their few pixels.
inline __attribute__((always_inline)) void FillWords(uint32_t* p, size_t n, uint32_t c) {
  if (n >= 16) return FillManyWords(p, n, c);
  for (size_t i = 0; i < n; ++i) p[i] = c;
}

struct PointF {
  double x, y;
};
using Poly = std::vector<PointF>;

// Pixel geometry (image_canvas_geometry.cpp). The upper right quarter of the
// ellipse loop in the inclusive box x0..x1, y0..y1; kept quarters and loops
// relative to the box's corner (null when the box is not kept); the whole
// loop, counter-clockwise from the right end of the middle row.
void EllipseQuarterAt(int x0, int y0, int x1, int y1, std::vector<Point>& ur);
const std::vector<Point>* CachedQuarter(int x0, int y0, int x1, int y1);
const std::vector<Point>* CachedLoop(int x0, int y0, int x1, int y1);
void EllipseLoopInto(int x0, int y0, int x1, int y1, std::vector<Point>& loop);
std::vector<Point> EllipseLoop(int x0, int y0, int x1, int y1);

// The pixels of a line from (ax, ay) to (bx, by) without the end, one by
// one (Bresenham): every thin line takes the same steps. x and y only ever
// step one way.
struct LineSteps {
  int64_t dx, dy, sx, sy, err, x, y, bx, by;
  LineSteps(int ax, int ay, int bx_, int by_)
      : dx(std::abs(int64_t{bx_} - ax)), dy(-std::abs(int64_t{by_} - ay)), sx(ax < bx_ ? 1 : -1),
        sy(ay < by_ ? 1 : -1), err(dx + dy), x(ax), y(ay), bx(bx_), by(by_) {}
  bool Done() const { return x == bx && y == by; }
  void Next() {
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  // The number of pixels (the end left out): every step moves along the
  // longer axis, and along the other one now and then.
  int64_t Count() const { return std::max(dx, -dy); }
  // The state after k steps, without taking them: along the longer axis k
  // steps, along the other floor((2 k short + long) / (2 long)).
  void Skip(int64_t k) {
    using Wide = __int128;
    const int64_t lo = std::max(dx, -dy), sh = std::min(dx, -dy);
    const int64_t m = lo == 0 ? 0 : static_cast<int64_t>((Wide{2} * sh * k + lo) / (Wide{2} * lo));
    const bool xMajor = dx >= -dy;
    const int64_t nx = xMajor ? k : m, ny = xMajor ? m : k;
    x += sx * nx;
    y += sy * ny;
    // Each step along x adds dy to the error, each along y adds dx.
    err = static_cast<int64_t>(Wide{dx} * (1 + ny) + Wide{dy} * (1 + nx));
  }
  // The steps k0 .. k1 whose pixels lie inside clip; false when none do.
  // Both coordinates only ever step one way, so the pixels inside are one
  // stretch, found by halving instead of walking: a line reaching far
  // outside the window costs no more than its visible part.
  bool Inside(const Rect& clip, int64_t& k0, int64_t& k1) const {
    const int64_t n = Count();
    if (n == 0 || clip.left >= clip.right || clip.top >= clip.bottom) return false;
    auto at = [&](int64_t k) {
      LineSteps s = *this;
      s.Skip(k);
      return s;
    };
    // Reached the near edges (entered on both axes) / passed a far edge.
    auto entered = [&](const LineSteps& s) {
      return (sx > 0 ? s.x >= clip.left : s.x < clip.right) && (sy > 0 ? s.y >= clip.top : s.y < clip.bottom);
    };
    auto left = [&](const LineSteps& s) {
      return (sx > 0 ? s.x >= clip.right : s.x < clip.left) || (sy > 0 ? s.y >= clip.bottom : s.y < clip.top);
    };
    auto first = [&](auto pred) {  // the first step in 0 .. n at which pred holds (n: none)
      int64_t lo = 0, hi = n;
      while (lo < hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (pred(at(mid))) hi = mid;
        else lo = mid + 1;
      }
      return lo;
    };
    k0 = first(entered);
    k1 = first(left) - 1;
    return k0 <= k1;
  }
};

// Pixels of a line from a to b without b, appended; those of them inside
// clip, in the same order.
void LinePixels(Point a, Point b, std::vector<Point>& out);
void LinePixelsIn(Point a, Point b, const Rect& clip, std::vector<Point>& out);
Point RoundPt(QPointF p);
// A flattened elliptic arc in continuous coordinates.
void ArcPoints(const ArcGeom& g, double offset, Poly& out);

struct ImageCanvas::Impl {
  QImage img;
  uint32_t* bits = nullptr;
  qsizetype stride = 0;  // in pixels
  int w = 0, h = 0;

  // Clip: the box always; the rows' spans when the clip is not one rectangle.
  bool hasClip = false;
  Region clip;
  Rect clipBox;
  bool clipComplex = false;
  // Row y's spans (inclusive ends, in x order) are clipSpans[clipRowStart[y]
  // .. clipRowStart[y + 1]), all rows in one array.
  std::vector<std::pair<int, int>> clipSpans;
  std::vector<uint32_t> clipRowStart;
  std::span<const std::pair<int, int>> ClipRow(int y) const {
    return {clipSpans.data() + clipRowStart[size_t(y)], clipRowStart[size_t(y) + 1] - clipRowStart[size_t(y)]};
  }

  // One mark per pixel and call, so that XOR drawing touches a pixel once.
  std::vector<uint16_t> stamp;
  uint16_t gen = 0;
  bool dedupe = false;

  // Scratch, reused.
  std::vector<Point> pix;
  std::vector<std::pair<int, int>> rowSpan;  // per row min/max of an outline
  int dashPos = 0;
  std::vector<int> blitColumns;  // scratch of the stretch
  std::vector<int> crossRows, crossColumns, crossRowOf;  // scratch of Crosses: rows' starts, crosses' x and row

  // Where masks are drawn: kept between masks, as beginning a painter
  // costs more than the text it draws.
  QImage maskImage;
  QPainter maskPainter;
  const detail::ResolvedFont* maskFont = nullptr;

  QPainter painter;
  const uchar* painterBits = nullptr;
  // The cached font the painter holds (setting a font on a painter makes
  // a new font object that loads its engine again, per character).
  const detail::ResolvedFont* painterFont = nullptr;

  // Box of the pixels written since the last TakeDirty, inclusive ends;
  // empty while dirtyR < dirtyL.
  int dirtyL = 0, dirtyT = 0, dirtyR = -1, dirtyB = -1;
  std::function<void()> onDirty;
  // Since the last FillWhole (while `whole`): its colour and the box of
  // the pixels written after it, inclusive ends, empty while wholeR < wholeL.
  // Writes whose box is only estimated (text) end the record.
  bool whole = false;
  QRgb wholeColour = 0;
  int wholeL = 0, wholeT = 0, wholeR = -1, wholeB = -1;
  // The boxes written since that fill, while they are few (inclusive ends):
  // a picture of outlines leaves the inside of the box around them as the
  // fill left it, and a fill again need only lay the paper on these. More
  // than kWholeParts of them, and the box around them all serves. They
  // begin again with the box, whoever empties it.
  static constexpr int kWholeParts = 64;
  struct Part {
    int x0, y0, x1, y1;
  };
  std::array<Part, kWholeParts> wholeParts;
  int wholePartCount = 0;  // kWholeParts + 1: too many
  void NoteWholePart(int x0, int y0, int x1, int y1) {
    if (wholePartCount > kWholeParts) return;
    if (wholePartCount > 0) {
      // Joined to the last box when that costs few pixels more than both
      // (a run of pixels, the steps of a short line, a box within a box).
      Part& last = wholeParts[static_cast<size_t>(wholePartCount - 1)];
      const int ux0 = std::min(last.x0, x0), uy0 = std::min(last.y0, y0);
      const int ux1 = std::max(last.x1, x1), uy1 = std::max(last.y1, y1);
      const int64_t joined = int64_t{ux1 - ux0 + 1} * (uy1 - uy0 + 1);
      const int64_t apart =
          int64_t{last.x1 - last.x0 + 1} * (last.y1 - last.y0 + 1) + int64_t{x1 - x0 + 1} * (y1 - y0 + 1);
      if (joined <= apart + 64) {
        last = {ux0, uy0, ux1, uy1};
        return;
      }
    }
    if (wholePartCount == kWholeParts) {
      wholePartCount = kWholeParts + 1;
      return;
    }
    wholeParts[static_cast<size_t>(wholePartCount++)] = {x0, y0, x1, y1};
  }
  // x0..x1, y0..y1 inclusive, already inside the image.
  inline void Touch(int x0, int y0, int x1, int y1) {
    if (wholeR < wholeL) {
      wholeL = x0, wholeT = y0, wholeR = x1, wholeB = y1;
      wholePartCount = 0;  // a record begun again: its pieces too
    } else {
      if (x0 < wholeL) wholeL = x0;
      if (y0 < wholeT) wholeT = y0;
      if (x1 > wholeR) wholeR = x1;
      if (y1 > wholeB) wholeB = y1;
    }
    NoteWholePart(x0, y0, x1, y1);
    if (dirtyR < dirtyL) {
      dirtyL = x0, dirtyT = y0, dirtyR = x1, dirtyB = y1;
      if (onDirty) onDirty();
      return;
    }
    if (x0 < dirtyL) dirtyL = x0;
    if (y0 < dirtyT) dirtyT = y0;
    if (x1 > dirtyR) dirtyR = x1;
    if (y1 > dirtyB) dirtyB = y1;
  }
  // A device rectangle a painter call covers (with its transform), cut to
  // the clip box; `slack` pixels around it for glyph overhangs.
  void TouchPainted(const QRectF& r, int slack) {
    whole = false;
    const QRect b = painter.transform().mapRect(r).toAlignedRect().adjusted(-slack, -slack, slack, slack);
    const int x0 = std::max(b.left(), clipBox.left), y0 = std::max(b.top(), clipBox.top);
    const int x1 = std::min(b.right(), clipBox.right - 1), y1 = std::min(b.bottom(), clipBox.bottom - 1);
    if (x0 <= x1 && y0 <= y1) Touch(x0, y0, x1, y1);
  }

  // The pixels a text sets, as runs of one row relative to the point the
  // text is written at, with the box TextOut marks dirty. Text is drawn
  // without antialiasing, so a glyph pixel is either the text colour or
  // left alone, and an integer move of the text moves its pixels alike.
  struct GlyphRun {
    int16_t dy, dx0, dx1;  // inclusive; a mask is at most 1200 pixels across
  };
  struct GlyphMask {
    bool usable = false;  // false: the painter draws this text
    Size ext;
    std::vector<GlyphRun> runs;
  };

  // Font cache: the last few fonts by face, size, style, escapement and
  // spacing, so that texts switching between a few fonts per character do
  // not resolve a family each time.
  struct CachedFontEntry {
    Font font;
    int extra = 0;
    bool valid = false;
    uint64_t lastUse = 0;
    detail::ResolvedFont rf;
    // Advance widths of the texts measured in this font: a sheet draws the
    // same few characters many times over.
    struct TextHash {
      using is_transparent = void;
      size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
    };
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> widths;
    // The pixels of short texts in this font, drawn upright: the painter
    // lays out and rasterises a text on every call, while a sheet writes
    // the same few characters thousands of times.
    std::unordered_map<std::string, GlyphMask, TextHash, std::equal_to<>> masks;
    size_t maskRuns = 0;  // runs held by the masks of longer texts
    // Longer texts written once in this font: such a text gets its pixels
    // when it comes again (a repaint of the same table or page), not the
    // first time, so a stream of texts seen once costs no extra work.
    std::unordered_set<std::string, TextHash, std::equal_to<>> seenOnce;
  };
  // The least recently used entry makes room: characters of a sheet in a
  // dozen sizes must not push out the font of a table drawn among them.
  std::array<CachedFontEntry, 32> fonts;
  size_t maskRuns = 0;  // runs held by the masks of longer texts, all fonts
  uint64_t fontClock = 0;
  size_t lastFont = 0;

  void Attach() {
    bits = reinterpret_cast<uint32_t*>(img.bits());
    stride = img.bytesPerLine() / 4;
    w = img.width();
    h = img.height();
  }
  // Must run before every write: a copy of Image() taken by a caller makes
  // the next write detach.
  void Ready() {
    if (img.isDetached()) return;
    if (painter.isActive()) painter.end();
    Attach();
  }
  QPainter& Painter() {
    Ready();
    if (!painter.isActive() || painterBits != img.constBits()) {
      if (painter.isActive()) painter.end();
      painter.begin(&img);
      painterBits = img.constBits();
      painterFont = nullptr;
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setRenderHint(QPainter::TextAntialiasing, false);
      Attach();
    }
    if (hasClip) painter.setClipRegion(clip.Q());
    else painter.setClipping(false);
    return painter;
  }

  void ResetClip() {
    hasClip = false;
    clipComplex = false;
    clipSpans.clear();
    clipRowStart.clear();
    clipBox = Rect{0, 0, w, h};
  }
  void SetClip(const Region& r) {
    hasClip = true;
    clip = r;
    const QRegion q = r.Q().intersected(QRect(0, 0, w, h));
    const QRect b = q.boundingRect();
    clipBox = q.isEmpty() ? Rect{} : Rect{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    clipComplex = q.rectCount() > 1;
    clipSpans.clear();
    clipRowStart.clear();
    if (clipComplex) {
      // Counted per row, then laid out row after row.
      clipRowStart.assign(size_t(h) + 1, 0);
      for (const QRect& rc : q)
        for (int y = rc.top(); y <= rc.bottom(); ++y) ++clipRowStart[size_t(y) + 1];
      for (size_t y = 1; y < clipRowStart.size(); ++y) clipRowStart[y] += clipRowStart[y - 1];
      clipSpans.resize(clipRowStart.back());
      std::vector<uint32_t> fill(clipRowStart.begin(), clipRowStart.end() - 1);
      for (const QRect& rc : q)
        for (int y = rc.top(); y <= rc.bottom(); ++y) clipSpans[fill[size_t(y)]++] = {rc.left(), rc.right()};
      for (int y = 0; y < h; ++y)
        std::sort(clipSpans.begin() + clipRowStart[size_t(y)], clipSpans.begin() + clipRowStart[size_t(y) + 1]);
    }
  }

  void BeginCall(PenMode mode) {
    dedupe = mode != PenMode::Copy;
    if (!dedupe) return;
    if (stamp.size() != size_t(w) * size_t(h)) {
      stamp.assign(size_t(w) * size_t(h), 0);
      gen = 0;
    }
    if (++gen == 0) {
      std::fill(stamp.begin(), stamp.end(), 0);
      gen = 1;
    }
  }

  static inline uint32_t Rop(uint32_t d, uint32_t s, PenMode m) {
    switch (m) {
      case PenMode::Copy: return s;
      case PenMode::Xor: return (d ^ s) | 0xFF000000u;
      case PenMode::NotXor: return ~(d ^ s) | 0xFF000000u;
    }
    return s;
  }

  inline bool Visible(int x, int y) const {
    if (x < clipBox.left || x >= clipBox.right || y < clipBox.top || y >= clipBox.bottom) return false;
    if (!clipComplex) return true;
    for (const auto& [a, b] : ClipRow(y))
      if (x >= a && x <= b) return true;
    return false;
  }

  // One pixel of a pen or brush, s a QRgb, without the dirty box; false
  // when the clip or the call's earlier pixels leave it alone.
  inline bool Write(int x, int y, uint32_t s, PenMode m) {
    if (!Visible(x, y)) return false;
    if (dedupe) {
      uint16_t& st = stamp[size_t(y) * w + x];
      if (st == gen) return false;
      st = gen;
    }
    uint32_t& d = bits[y * stride + x];
    // Copy mode does not read the pixel it replaces: a read of an image
    // line not in the cache holds the drawing up where a write would not.
    d = m == PenMode::Copy ? s : Rop(d, s, m);
    return true;
  }
  inline void Plot(int x, int y, uint32_t s, PenMode m) {
    if (Write(x, y, s, m)) Touch(x, y, x, y);
  }
  // Pixels of a solid thin pen. When they all lie inside a plain clip box,
  // the clip and the dirty box are settled once for the whole call.
  void PlotSolid(const Point* px, size_t n, uint32_t s, PenMode m) {
    if (n == 0) return;
    int x0 = px[0].x, x1 = x0, y0 = px[0].y, y1 = y0;
    for (size_t i = 1; i < n; ++i) {
      x0 = std::min(x0, px[i].x);
      x1 = std::max(x1, px[i].x);
      y0 = std::min(y0, px[i].y);
      y1 = std::max(y1, px[i].y);
    }
    if (clipComplex || x0 < clipBox.left || x1 >= clipBox.right || y0 < clipBox.top || y1 >= clipBox.bottom) {
      // Pixel by pixel through the clip; the dirty box is settled once, as
      // the box of the pixels written.
      int bx0 = INT_MAX, by0 = INT_MAX, bx1 = INT_MIN, by1 = INT_MIN;
      for (size_t i = 0; i < n; ++i) {
        const int x = px[i].x, y = px[i].y;
        if (!Write(x, y, s, m)) continue;
        bx0 = std::min(bx0, x), bx1 = std::max(bx1, x);
        by0 = std::min(by0, y), by1 = std::max(by1, y);
      }
      if (bx0 <= bx1) Touch(bx0, by0, bx1, by1);
      return;
    }
    Touch(x0, y0, x1, y1);
    if (!dedupe && m == PenMode::Copy) {
      for (size_t i = 0; i < n; ++i) bits[px[i].y * stride + px[i].x] = s;
      return;
    }
    for (size_t i = 0; i < n; ++i) {
      const int x = px[i].x, y = px[i].y;
      if (dedupe) {
        uint16_t& st = stamp[size_t(y) * w + x];
        if (st == gen) continue;
        st = gen;
      }
      uint32_t& d = bits[y * stride + x];
      d = Rop(d, s, m);
    }
  }
  // A horizontal (row y, x0..x1) or vertical (column x, y0..y1) run of a
  // solid thin pen, inclusive ends, cut to a plain clip box.
  void PenRunH(int y, int x0, int x1, uint32_t s, PenMode m) {
    if (y < clipBox.top || y >= clipBox.bottom) return;
    x0 = std::max(x0, clipBox.left);
    x1 = std::min(x1, clipBox.right - 1);
    if (x0 > x1) return;
    Touch(x0, y, x1, y);
    uint32_t* row = bits + y * stride;
    if (!dedupe && m == PenMode::Copy) {
      FillWords(row + x0, size_t(x1 - x0 + 1), s);
      return;
    }
    uint16_t* st = dedupe ? stamp.data() + size_t(y) * w : nullptr;
    for (int x = x0; x <= x1; ++x) {
      if (st) {
        if (st[x] == gen) continue;
        st[x] = gen;
      }
      row[x] = Rop(row[x], s, m);
    }
  }
  void PenRunV(int x, int y0, int y1, uint32_t s, PenMode m) {
    if (x < clipBox.left || x >= clipBox.right) return;
    y0 = std::max(y0, clipBox.top);
    y1 = std::min(y1, clipBox.bottom - 1);
    if (y0 > y1) return;
    Touch(x, y0, x, y1);
    uint32_t* p = bits + y0 * stride + x;
    if (!dedupe && m == PenMode::Copy) {
      for (int y = y0; y <= y1; ++y, p += stride) *p = s;
      return;
    }
    for (int y = y0; y <= y1; ++y, p += stride) {
      if (dedupe) {
        uint16_t& st = stamp[size_t(y) * w + x];
        if (st == gen) continue;
        st = gen;
      }
      *p = Rop(*p, s, m);
    }
  }
  // A horizontal run of brush pixels x0..x1 (inclusive).
  template <class Source>
  void Span(int y, int x0, int x1, PenMode m, const Source& src) {
    if (y < clipBox.top || y >= clipBox.bottom) return;
    if (!clipComplex) {
      RunClipped(y, std::max(x0, clipBox.left), std::min(x1, clipBox.right - 1), m, src);
      return;
    }
    for (const auto& [a, b] : ClipRow(y)) RunClipped(y, std::max(x0, a), std::min(x1, b), m, src);
  }
  template <class Source>
  void RunClipped(int y, int x0, int x1, PenMode m, const Source& src) {
    if (x0 > x1) return;
    Touch(x0, y, x1, y);
    uint32_t* row = bits + y * stride;
    // A solid brush in copy mode is one colour written along the run: a
    // memory-speed fill instead of a call per pixel.
    if constexpr (requires(uint32_t c) { src.SolidColor(c); }) {
      uint32_t c;
      if (!dedupe && src.SolidColor(c)) {
        if (m == PenMode::Copy) {
          FillWords(row + x0, size_t(x1 - x0 + 1), c);
          return;
        }
      }
    }
    uint16_t* st = dedupe ? stamp.data() + size_t(y) * w : nullptr;
    for (int x = x0; x <= x1; ++x) {
      if (st) {
        if (st[x] == gen) continue;
        st[x] = gen;
      }
      uint32_t s;
      if (!src(x, y, s)) continue;
      row[x] = Rop(row[x], s, m);
    }
  }
};

// The brush as a pixel source: false where the brush leaves the pixel alone.
struct BrushSource {
  BrushStyle style;
  uint32_t fg, bg;
  bool opaque;
  Point org;
  const QImage* pattern;
  // True, with the colour, when every pixel takes the same colour.
  bool SolidColor(uint32_t& s) const {
    if (style != BrushStyle::Solid) return false;
    s = fg;
    return true;
  }
  bool operator()(int x, int y, uint32_t& s) const {
    switch (style) {
      case BrushStyle::Solid: s = fg; return true;
      case BrushStyle::Clear: return false;
      case BrushStyle::Cross: {
        // GDI's 8 x 8 cross hatch: row 3 and column 4 of the cell.
        const int px = ((x - org.x) % 8 + 8) % 8, py = ((y - org.y) % 8 + 8) % 8;
        if (px == 4 || py == 3) {
          s = fg;
          return true;
        }
        if (!opaque) return false;
        s = bg;
        return true;
      }
      case BrushStyle::Pattern: {
        if (!pattern || pattern->isNull()) return false;
        const int pw = pattern->width(), ph = pattern->height();
        const int px = ((x - org.x) % pw + pw) % pw, py = ((y - org.y) % ph + ph) % ph;
        s = reinterpret_cast<const uint32_t*>(pattern->constScanLine(py))[px] | 0xFF000000u;
        return true;
      }
    }
    return false;
  }
};

std::vector<Poly> PathPolys(const QPainterPath& path);

// Outline pixels of a rounded rectangle (inclusive box), ordered.
std::vector<Point> RoundRectLoop(int l, int t, int r, int b, int ew, int eh);

// The drawing engine: free functions over the canvas state and the pixel
// store.
struct Engine {
  ImageCanvas::Impl& d;
  const Pen& pen;
  const Brush& brush;
  BkMode bkMode;
  ColorRef bkColor;
  Point brushOrg;
  int& dashPos;  // position in the dash pattern, kept between LineTo calls
  PenMode mode;  // the pen mode, or Copy for the calls that ignore it

  bool PenVisible() const { return pen.style != PenStyle::Null; }
  bool dedupe() const { return d.dedupe; }
  int PenWidth() const { return std::max(1, pen.width); }
  bool Thin() const { return PenWidth() <= 1; }
  BrushSource Source() const {
    return BrushSource{brush.style, ToQRgb(brush.color), ToQRgb(bkColor), bkMode == BkMode::Opaque, brushOrg,
                       &brush.pattern};
  }
  double Offset() const { return (PenWidth() % 2) ? 0.5 : 0.0; }
  bool Inside(int x, int y) const {
    return x >= d.clipBox.left && x < d.clipBox.right && y >= d.clipBox.top && y < d.clipBox.bottom;
  }
  // Whether StrokePoints takes StrokeSolidThin.
  bool SolidThinPath() const { return PenVisible() && Thin() && !d.clipComplex && detail::DashPattern(pen.style).empty(); }
  // The same pen under a clip that is not one rectangle (a hatch drawn
  // inside a region).
  bool SolidThinRagged() const { return PenVisible() && Thin() && d.clipComplex && detail::DashPattern(pen.style).empty(); }

  // The drawing itself (image_canvas_engine.cpp, each with its comment there).
  void PenPixels(const std::vector<Point>& px);
  void WideSegments(const Poly& pts, bool closed);
  void Capsule(PointF a, PointF b, double r, uint32_t fg, bool capA = true, bool capB = true);
  void StrokePoints(std::span<const Point> pts, bool closed);
  void StrokeSolidThin(std::span<const Point> pts, bool closed);
  bool SolidSegment(int ax, int ay, int bx, int by, uint32_t fg, bool copy);
  void PlotMirrored(const std::vector<Point>& q, int64_t sx, int64_t sy, int ox, int oy);
  void RaggedSegment(int ax, int ay, int bx, int by);
  void FillBox(int l, int t, int r, int b);
  void StrokePolys(const std::vector<Poly>& polys, const QPainterPath& path);
  void FillPolys(const std::vector<Poly>& polys, FillMode rule);
  void RowExtent(const std::vector<Point>& px, int top, int bottom);
  void FillRowExtent(int top);
};

#define KV_ENGINE(modeExpr)                                                          \
  d_->Ready();                                                                       \
  Engine e{*d_, pen_, brush_, bkMode_, bkColor_, brushOrg_, d_->dashPos, (modeExpr)}; \
  d_->BeginCall(e.mode)

}  // namespace gdi
