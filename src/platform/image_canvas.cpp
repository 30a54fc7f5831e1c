// ImageCanvas: GDI's pixel rules on a QImage. Lines, outlines and fills go
// through our own scan routines so that thin lines leave out their end pixel,
// boxes leave out their right and bottom edge, and every pixel of one call is
// touched once (so XOR and not-XOR drawing undo themselves exactly). Text is
// drawn with a QPainter that stays open for the life of the image.
#include <QPainter>

#include <immintrin.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/canvas.h"

#include <array>
#include "platform/canvas_geometry.h"
#include "platform/figure_region.h"
#include "platform/sjis.h"

namespace gdi {
namespace {

using detail::ArcGeom;

// Texts remembered per cached font (widths, pixels, texts seen once), and
// the longest text written from its pixels: a table repaints thousands of
// different cell texts.
constexpr size_t kCachedTexts = 16384;
constexpr size_t kMaskedTextBytes = 32;
// Runs the masks of longer texts may hold in one canvas (6 bytes each):
// past it, further texts are left to the painter rather than making and
// dropping masks on every repaint.
constexpr size_t kMaskRunBudget = size_t{1} << 20;

// n copies of one 32-bit word from p on: the solid fills' inner loop, with
// wide stores where the processor has them.
__attribute__((target("avx2"))) void FillWordsAvx2(uint32_t* p, size_t n, uint32_t c) {
  const __m256i v = _mm256_set1_epi32(static_cast<int>(c));
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i + 8), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i + 16), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i + 24), v);
  }
  for (; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), v);
  for (; i < n; ++i) p[i] = c;
}

// n words copied from q to p with the fills' wide stores.
__attribute__((target("avx2"))) void CopyWordsAvx2(uint32_t* p, const uint32_t* q, size_t n) {
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + i + 8));
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + i + 16));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + i + 24));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), a);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i + 8), b);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i + 16), c);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i + 24), d);
  }
  for (; i < n; ++i) p[i] = q[i];
}

void CopyWords(uint32_t* p, const uint32_t* q, size_t n) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) CopyWordsAvx2(p, q, n);
  else std::copy(q, q + n, p);
}

void FillManyWords(uint32_t* p, size_t n, uint32_t c) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) FillWordsAvx2(p, n, c);
  else std::fill(p, p + n, c);
}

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

// Pixels of the ellipse inscribed in the inclusive box x0..x1, y0..y1, in
// counter-clockwise order on screen starting at the right end of the middle
// row, consecutive duplicates removed. (Bresenham-type ellipse in a
// rectangle; handles even and odd sizes.)
std::vector<Point> EllipseLoopAt(int x0, int y0, int x1, int y1);

// The upper right quarter of that loop, in its order: the other quarters
// are its mirror images about the box's middle (x0 + x1 - x and y0 + y1 - y),
// so that only this one is traced.
void EllipseQuarterAt(int x0, int y0, int x1, int y1, std::vector<Point>& ur) {
  ur.clear();
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  long a = x1 - x0, b = y1 - y0, b1 = b & 1;
  double dx = 4.0 * (1 - a) * b * b, dy = 4.0 * (b1 + 1) * a * a;
  double err = dx + dy + b1 * a * a;
  long ya = y0 + (b + 1) / 2;  // lower half, going down
  long yb = ya - b1;           // upper half, going up
  long xa = x0, xb = x1;
  const double a8 = 8.0 * a * a, b8 = 8.0 * b * b;
  do {
    ur.push_back({int(xb), int(yb)});
    const double e2 = 2 * err;
    if (e2 <= dy) {
      ++ya;
      --yb;
      err += dy += a8;
    }
    if (e2 >= dx || 2 * err > dy) {
      ++xa;
      --xb;
      err += dx += b8;
    }
  } while (xa <= xb);
  while (ya - yb <= b) {  // flat ellipses: finish the tips
    ++ya;
    ur.push_back({int(xb + 1), int(yb)});
    --yb;
  }
}

// The whole loop from its upper right quarter: that quarter, the upper left
// backwards, the lower left, the lower right backwards.
void LoopFromQuarter(const std::vector<Point>& ur, int64_t sx, int64_t sy, int dx, int dy, std::vector<Point>& loop) {
  loop.clear();
  loop.reserve(ur.size() * 4);
  auto push = [&](int64_t x, int64_t y) {
    const Point p{static_cast<int>(x + dx), static_cast<int>(y + dy)};
    if (loop.empty() || !(loop.back() == p)) loop.push_back(p);
  };
  for (const Point& p : ur) push(p.x, p.y);
  for (auto it = ur.rbegin(); it != ur.rend(); ++it) push(sx - it->x, it->y);
  for (const Point& p : ur) push(sx - p.x, sy - p.y);
  for (auto it = ur.rbegin(); it != ur.rend(); ++it) push(it->x, sy - it->y);
  while (loop.size() > 1 && loop.back() == loop.front()) loop.pop_back();
}

std::vector<Point> EllipseLoopAt(int x0, int y0, int x1, int y1) {
  thread_local std::vector<Point> ur;  // scratch kept from call to call
  EllipseQuarterAt(x0, y0, x1, y1, ur);
  std::vector<Point> loop;
  LoopFromQuarter(ur, int64_t{std::min(x0, x1)} + std::max(x0, x1), int64_t{std::min(y0, y1)} + std::max(y0, y1), 0, 0,
                  loop);
  return loop;
}

// The quarter depends only on the box's size, the corner moving every
// pixel alike: quarters of the last sizes are kept relative to the corner,
// so that a sheet of many circles and arcs traces each size once. Null
// for boxes too large or too far out to keep.
struct CachedOutline {
  const std::vector<Point>* quarter = nullptr;
  std::vector<Point>* loop = nullptr;  // empty until made
  int a = 0, b = 0;
};
CachedOutline CachedEllipse(int x0, int y0, int x1, int y1);

const std::vector<Point>* CachedQuarter(int x0, int y0, int x1, int y1) { return CachedEllipse(x0, y0, x1, y1).quarter; }

// The whole loop relative to the box's corner, kept with its quarter; null
// when the box is not kept.
const std::vector<Point>* CachedLoop(int x0, int y0, int x1, int y1) {
  const CachedOutline c = CachedEllipse(x0, y0, x1, y1);
  if (!c.quarter) return nullptr;
  if (c.loop->empty()) LoopFromQuarter(*c.quarter, c.a, c.b, 0, 0, *c.loop);
  return c.loop;
}

CachedOutline CachedEllipse(int x0, int y0, int x1, int y1) {
  const int64_t a = int64_t{x1} - x0, b = int64_t{y1} - y0;
  constexpr int kFar = 1 << 30;
  if (a < 0 || b < 0 || a > 320 || b > 320 || x0 < -kFar || y0 < -kFar || x1 > kFar || y1 > kFar) return {};
  struct Entry {
    int a = -1, b = -1;
    std::vector<Point> quarter;  // with the corner at 0, 0
    std::vector<Point> loop;     // the whole loop, made when first asked for
  };
  // Small sizes, the most frequent on a sheet seen whole, each have their
  // own place; larger ones share some by a hash of the size.
  constexpr int kSmall = 48;
  thread_local std::vector<Entry> small(size_t{kSmall + 1} * (kSmall + 1));
  thread_local std::array<Entry, 512> large;
  const uint32_t key = static_cast<uint32_t>(a) * 0x9E3779B1u ^ static_cast<uint32_t>(b) * 0x85EBCA77u;
  Entry& c = a <= kSmall && b <= kSmall ? small[static_cast<size_t>(a * (kSmall + 1) + b)] : large[key >> 23];
  if (c.a != a || c.b != b) {
    EllipseQuarterAt(0, 0, static_cast<int>(a), static_cast<int>(b), c.quarter);
    c.loop.clear();
    c.a = static_cast<int>(a);
    c.b = static_cast<int>(b);
  }
  return {&c.quarter, &c.loop, c.a, c.b};
}

void EllipseLoopInto(int x0, int y0, int x1, int y1, std::vector<Point>& loop) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  if (const std::vector<Point>* rel = CachedLoop(x0, y0, x1, y1)) {
    loop.resize(rel->size());
    for (size_t i = 0; i < loop.size(); ++i) loop[i] = {(*rel)[i].x + x0, (*rel)[i].y + y0};
    return;
  }
  loop = EllipseLoopAt(x0, y0, x1, y1);
}

std::vector<Point> EllipseLoop(int x0, int y0, int x1, int y1) {
  std::vector<Point> loop;
  EllipseLoopInto(x0, y0, x1, y1, loop);
  return loop;
}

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

// Pixels of a line from a to b without b, appended.
void LinePixels(Point a, Point b, std::vector<Point>& out) {
  for (LineSteps st(a.x, a.y, b.x, b.y); !st.Done(); st.Next())
    out.push_back({static_cast<int>(st.x), static_cast<int>(st.y)});
}

// Those of them inside clip, in the same order.
void LinePixelsIn(Point a, Point b, const Rect& clip, std::vector<Point>& out) {
  LineSteps st(a.x, a.y, b.x, b.y);
  int64_t k0 = 0, k1 = 0;
  if (!st.Inside(clip, k0, k1)) return;
  st.Skip(k0);
  for (int64_t k = k0; k <= k1; ++k, st.Next()) out.push_back({static_cast<int>(st.x), static_cast<int>(st.y)});
}

Point RoundPt(QPointF p) { return {int(std::lround(p.x())), int(std::lround(p.y()))}; }

// A flattened elliptic arc in continuous coordinates.
void ArcPoints(const ArcGeom& g, double offset, Poly& out) {
  const double perim = std::numbers::pi * (g.rx + g.ry) * g.parSweep / (2 * std::numbers::pi);
  const int n = std::max(4, int(std::ceil(perim / 2)));
  for (int i = 0; i <= n; ++i) {
    const double t = g.parStart + g.parSweep * i / n;
    out.push_back({g.cx + g.rx * std::cos(t) + offset, g.cy - g.ry * std::sin(t) + offset});
  }
}

}  // namespace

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

namespace {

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

// Row spans of a set of polygons (continuous coordinates, pixel centres at
// +0.5) under a fill rule; calls out(y, x0, x1) with inclusive pixel ends.
template <class Out>
void ScanPolygons(const std::vector<Poly>& polys, FillMode mode, int ymin, int ymax, const Out& out) {
  struct Edge {
    double x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  double top = 1e300, bottom = -1e300;
  for (const Poly& p : polys) {
    const size_t n = p.size();
    if (n < 2) continue;
    for (size_t i = 0; i < n; ++i) {
      const PointF& a = p[i];
      const PointF& b = p[(i + 1) % n];
      if (a.y == b.y) continue;
      if (a.y < b.y) edges.push_back({a.x, a.y, b.x, b.y, 1});
      else edges.push_back({b.x, b.y, a.x, a.y, -1});
      top = std::min(top, std::min(a.y, b.y));
      bottom = std::max(bottom, std::max(a.y, b.y));
    }
  }
  if (edges.empty()) return;
  const int y0 = std::max(ymin, int(std::ceil(top - 0.5)));
  const int y1 = std::min(ymax, int(std::ceil(bottom - 0.5)) - 1);
  std::vector<std::pair<double, int>> xs;
  for (int y = y0; y <= y1; ++y) {
    const double yc = y + 0.5;
    xs.clear();
    for (const Edge& e : edges) {
      if (yc < e.y0 || yc >= e.y1) continue;
      xs.push_back({e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
    }
    if (xs.size() < 2) continue;
    std::sort(xs.begin(), xs.end());
    int wind = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      wind += mode == FillMode::Winding ? xs[i].second : 1;
      const bool inside = mode == FillMode::Winding ? wind != 0 : (wind & 1);
      if (!inside) continue;
      const int a = int(std::ceil(xs[i].first - 0.5));
      const int b = int(std::ceil(xs[i + 1].first - 0.5)) - 1;
      if (a <= b) out(y, a, b);
    }
  }
}

std::vector<Poly> PathPolys(const QPainterPath& path) {
  std::vector<Poly> out;
  for (const QPolygonF& f : path.toSubpathPolygons()) {
    Poly p;
    p.reserve(f.size());
    for (const QPointF& q : f) p.push_back({q.x(), q.y()});
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace

// ------------------------------------------------------------ drawing engine
// Free functions over the canvas state and the pixel store.
namespace {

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

  // Thin pen along an ordered run of pixels, with the dash pattern.
  void PenPixels(const std::vector<Point>& px) {
    const uint32_t fg = ToQRgb(pen.color);
    const std::span<const int> pat = detail::DashPattern(pen.style);
    if (pat.empty()) {
      d.PlotSolid(px.data(), px.size(), fg, mode);
      return;
    }
    int period = 0;
    for (int v : pat) period += v;
    const bool opaque = bkMode == BkMode::Opaque;
    const uint32_t bg = ToQRgb(bkColor);
    for (const Point& p : px) {
      int pos = dashPos % period;
      size_t i = 0;
      while (pos >= pat[i]) pos -= pat[i++];
      const bool on = (i % 2) == 0;
      if (on) d.Plot(p.x, p.y, fg, mode);
      else if (opaque) d.Plot(p.x, p.y, bg, mode);
      dashPos = (dashPos + 1) % period;
    }
  }

  // Wide pen: round-capped segments through pixel centres (odd widths) or
  // pixel corners (even widths), so the stroke is width pixels across. A
  // flat-ended pen leaves out the discs at an open line's two ends.
  void WideSegments(const Poly& pts, bool closed) {
    const double r = PenWidth() / 2.0;
    const uint32_t fg = ToQRgb(pen.color);
    const size_t n = pts.size();
    if (n == 0) return;
    const bool flat = pen.flatEnds && !closed;
    if (flat && n == 1) return;
    const size_t segs = closed ? n : (n == 1 ? 1 : n - 1);
    for (size_t i = 0; i < segs; ++i) {
      const PointF a = pts[i];
      const PointF b = n == 1 ? pts[0] : pts[(i + 1) % n];
      Capsule(a, b, r, fg, !(flat && i == 0), !(flat && i + 1 == segs));
    }
  }

  void Capsule(PointF a, PointF b, double r, uint32_t fg, bool capA = true, bool capB = true) {
    const int y0 = std::max(d.clipBox.top, int(std::floor(std::min(a.y, b.y) - r - 1)));
    const int y1 = std::min(d.clipBox.bottom - 1, int(std::ceil(std::max(a.y, b.y) + r + 1)));
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double len = std::hypot(vx, vy);
    auto solid = [fg](int, int, uint32_t& s) {
      s = fg;
      return true;
    };
    for (int y = y0; y <= y1; ++y) {
      const double yc = y + 0.5;
      double lo = 1e300, hi = -1e300;
      for (int end = 0; end < 2; ++end) {
        if (!(end == 0 ? capA : capB)) continue;
        const PointF& c = end == 0 ? a : b;
        const double dy = yc - c.y;
        if (std::abs(dy) < r) {
          const double half = std::sqrt(r * r - dy * dy);
          lo = std::min(lo, c.x - half);
          hi = std::max(hi, c.x + half);
        }
      }
      if (len > 0) {
        // Band: |n.(p-a)| < r and 0 <= u.(p-a) <= len, linear in x.
        const double ux = vx / len, uy = vy / len;
        const double nx = -uy, ny = ux;
        double blo = -1e300, bhi = 1e300;
        auto clamp = [&](double k, double c, double mn, double mx) {  // mn < k*x + c < mx
          if (std::abs(k) < 1e-12) {
            if (c <= mn || c >= mx) {
              blo = 1;
              bhi = 0;
            }
            return;
          }
          double xa = (mn - c) / k, xb = (mx - c) / k;
          if (xa > xb) std::swap(xa, xb);
          blo = std::max(blo, xa);
          bhi = std::min(bhi, xb);
        };
        clamp(nx, ny * (yc - a.y) - nx * a.x, -r, r);
        clamp(ux, uy * (yc - a.y) - ux * a.x, 0, len);
        if (blo < bhi) {
          lo = std::min(lo, blo);
          hi = std::max(hi, bhi);
        }
      }
      if (lo >= hi) continue;
      const int xa = int(std::floor(lo - 0.5)) + 1;
      const int xb = int(std::ceil(hi - 0.5)) - 1;
      if (xa <= xb) d.Span(y, xa, xb, mode, solid);
    }
  }

  double Offset() const { return (PenWidth() % 2) ? 0.5 : 0.0; }

  // Pen along integer points: thin lines leave out each end point (a closed
  // figure thus draws every vertex once).
  void StrokePoints(std::span<const Point> pts, bool closed) {
    if (!PenVisible() || pts.empty()) return;
    if (SolidThinPath()) {
      StrokeSolidThin(pts, closed);
      return;
    }
    if (Thin()) {
      d.pix.clear();
      for (size_t i = 0; i + 1 < pts.size(); ++i) LinePixels(pts[i], pts[i + 1], d.pix);
      if (closed && pts.size() > 1) LinePixels(pts.back(), pts.front(), d.pix);
      if (closed && d.pix.empty()) d.pix.push_back(pts[0]);  // a one-pixel figure
      PenPixels(d.pix);
      return;
    }
    Poly p;
    p.reserve(pts.size());
    const double o = Offset();
    for (const Point& q : pts) p.push_back({q.x + o, q.y + o});
    WideSegments(p, closed);
  }

  // A solid thin pen under a plain clip: straight rows and columns are
  // written as runs, slanted segments pixel by pixel. The pixels are the
  // same as the general path's (each segment without its end point), and
  // their order does not matter: copy mode writes one colour, XOR modes
  // touch each pixel once.
  void StrokeSolidThin(std::span<const Point> pts, bool closed) {
    const uint32_t fg = ToQRgb(pen.color);
    d.pix.clear();
    bool any = false;
    const bool copy = !d.dedupe && mode == PenMode::Copy;
    for (size_t i = 0; i + 1 < pts.size(); ++i) any |= SolidSegment(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, fg, copy);
    if (closed && pts.size() > 1) any |= SolidSegment(pts.back().x, pts.back().y, pts.front().x, pts.front().y, fg, copy);
    if (closed && !any) d.pix.push_back(pts[0]);  // a one-pixel figure
    d.PlotSolid(d.pix.data(), d.pix.size(), fg, mode);
  }

  // One segment of StrokeSolidThin from (ax, ay) to (bx, by) without its end
  // point; pixels that need the clip go to d.pix. False for a segment of
  // no length.
  bool SolidSegment(int ax, int ay, int bx, int by, uint32_t fg, bool copy) {
    if (ax == bx && ay == by) return false;
    if (ay == by) {
      if (ax < bx) d.PenRunH(ay, ax, bx - 1, fg, mode);
      else d.PenRunH(ay, bx + 1, ax, fg, mode);
    } else if (ax == bx) {
      if (ay < by) d.PenRunV(ax, ay, by - 1, fg, mode);
      else d.PenRunV(ax, by + 1, ay, fg, mode);
    } else if (copy && Inside(ax, ay) && Inside(bx, by)) {
      // Both ends inside the clip box, so every pixel between is: the
      // same Bresenham steps as LinePixels, written as they are found.
      int64_t lastX = ax, lastY = ay;
      for (LineSteps st(ax, ay, bx, by); !st.Done(); st.Next()) {
        d.bits[st.y * d.stride + st.x] = fg;
        lastX = st.x, lastY = st.y;
      }
      // The first and last pixels span the box.
      d.Touch(static_cast<int>(std::min<int64_t>(ax, lastX)), static_cast<int>(std::min<int64_t>(ay, lastY)),
              static_cast<int>(std::max<int64_t>(ax, lastX)), static_cast<int>(std::max<int64_t>(ay, lastY)));
    } else if (copy) {
      // An end outside the clip box: only the steps inside it are taken.
      LineSteps st(ax, ay, bx, by);
      int64_t k0 = 0, k1 = 0;
      if (st.Inside(d.clipBox, k0, k1)) {
        st.Skip(k0);
        const int64_t firstX = st.x, firstY = st.y;
        for (int64_t k = k0; k < k1; ++k) {
          d.bits[st.y * d.stride + st.x] = fg;
          st.Next();
        }
        d.bits[st.y * d.stride + st.x] = fg;
        d.Touch(static_cast<int>(std::min(firstX, st.x)), static_cast<int>(std::min(firstY, st.y)),
                static_cast<int>(std::max(firstX, st.x)), static_cast<int>(std::max(firstY, st.y)));
      }
    } else {
      LinePixelsIn({ax, ay}, {bx, by}, d.clipBox, d.pix);
    }
    return true;
  }
  // A thin solid outline from the upper right quarter of its loop (points
  // plus ox, oy; the other quarters mirrored about sx - x and sy - y), in
  // any order: copy mode writes one colour, the XOR modes each pixel once.
  void PlotMirrored(const std::vector<Point>& q, int64_t sx, int64_t sy, int ox, int oy) {
    if (q.empty()) return;
    const uint32_t fg = ToQRgb(pen.color);
    int64_t x0 = q[0].x, x1 = x0, y0 = q[0].y, y1 = y0;
    for (const Point& p : q) {
      x0 = std::min<int64_t>(x0, p.x), x1 = std::max<int64_t>(x1, p.x);
      y0 = std::min<int64_t>(y0, p.y), y1 = std::max<int64_t>(y1, p.y);
    }
    const int64_t l = std::min(x0, sx - x1) + ox, r = std::max(x1, sx - x0) + ox;
    const int64_t t = std::min(y0, sy - y1) + oy, b = std::max(y1, sy - y0) + oy;
    const Rect& c = d.clipBox;
    if (!d.dedupe && mode == PenMode::Copy && !d.clipComplex && l >= c.left && r < c.right && t >= c.top &&
        b < c.bottom) {
      for (const Point& p : q) {
        const int64_t X = p.x + ox, Y = p.y + oy, MX = sx - p.x + ox, MY = sy - p.y + oy;
        d.bits[Y * d.stride + X] = fg;
        d.bits[Y * d.stride + MX] = fg;
        d.bits[MY * d.stride + MX] = fg;
        d.bits[MY * d.stride + X] = fg;
      }
      d.Touch(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b));
      return;
    }
    if (!d.dedupe && mode == PenMode::Copy && !d.clipComplex) {
      // Partly outside the clip box: each pixel is tested against it as it
      // is written, and the dirty box is settled once, as the box of the
      // pixels written.
      int64_t bx0 = INT64_MAX, by0 = INT64_MAX, bx1 = INT64_MIN, by1 = INT64_MIN;
      auto put = [&](int64_t x, int64_t y) {
        if (x < c.left || x >= c.right || y < c.top || y >= c.bottom) return;
        d.bits[y * d.stride + x] = fg;
        bx0 = std::min(bx0, x), bx1 = std::max(bx1, x);
        by0 = std::min(by0, y), by1 = std::max(by1, y);
      };
      for (const Point& p : q) {
        const int64_t X = p.x + ox, Y = p.y + oy, MX = sx - p.x + ox, MY = sy - p.y + oy;
        put(X, Y);
        put(MX, Y);
        put(MX, MY);
        put(X, MY);
      }
      if (bx0 <= bx1)
        d.Touch(static_cast<int>(bx0), static_cast<int>(by0), static_cast<int>(bx1), static_cast<int>(by1));
      return;
    }
    auto plot = [&](int64_t x, int64_t y) {
      if (x < INT_MIN || x > INT_MAX || y < INT_MIN || y > INT_MAX) return;
      d.Plot(static_cast<int>(x), static_cast<int>(y), fg, mode);
    };
    for (const Point& p : q) {
      plot(p.x + ox, p.y + oy);
      plot(sx - p.x + ox, p.y + oy);
      plot(sx - p.x + ox, sy - p.y + oy);
      plot(p.x + ox, sy - p.y + oy);
    }
  }
  bool Inside(int x, int y) const {
    return x >= d.clipBox.left && x < d.clipBox.right && y >= d.clipBox.top && y < d.clipBox.bottom;
  }
  // Whether StrokePoints takes StrokeSolidThin.
  bool SolidThinPath() const { return PenVisible() && Thin() && !d.clipComplex && detail::DashPattern(pen.style).empty(); }
  // The same pen under a clip that is not one rectangle (a hatch drawn
  // inside a region).
  bool SolidThinRagged() const { return PenVisible() && Thin() && d.clipComplex && detail::DashPattern(pen.style).empty(); }

  // A segment of that pen without its end point. In copy mode the steps
  // inside the clip box are written as they are found, each tested against
  // its row's spans, and the dirty box is settled once; the XOR modes go
  // through PlotSolid, which touches each pixel once per call.
  void RaggedSegment(int ax, int ay, int bx, int by) {
    const uint32_t fg = ToQRgb(pen.color);
    d.pix.clear();
    if (ax == bx && ay == by) return;
    if (d.dedupe || mode != PenMode::Copy) {
      LinePixelsIn({ax, ay}, {bx, by}, d.clipBox, d.pix);
      d.PlotSolid(d.pix.data(), d.pix.size(), fg, mode);
      return;
    }
    LineSteps st(ax, ay, bx, by);
    int64_t k0 = 0, k1 = 0;
    if (!st.Inside(d.clipBox, k0, k1)) return;
    st.Skip(k0);
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (int64_t k = k0;; st.Next()) {
      const int x = static_cast<int>(st.x), y = static_cast<int>(st.y);
      for (const auto& [a, b] : d.ClipRow(y))
        if (x >= a && x <= b) {
          d.bits[y * d.stride + x] = fg;
          x0 = std::min(x0, x), x1 = std::max(x1, x);
          y0 = std::min(y0, y), y1 = std::max(y1, y);
          break;
        }
      if (++k > k1) break;
    }
    if (x0 <= x1) d.Touch(x0, y0, x1, y1);
  }

  // The brush over the box l..r-1, t..b-1: a rectangle's fill, row by row.
  void FillBox(int l, int t, int r, int b) {
    if (brush.style == BrushStyle::Clear) return;
    const BrushSource src = Source();
    const int y0 = std::max(t, d.clipBox.top), y1 = std::min(b, d.clipBox.bottom);
    for (int y = y0; y < y1; ++y) d.Span(y, l, r - 1, mode, src);
  }

  void StrokePolys(const std::vector<Poly>& polys, const QPainterPath& path) {
    if (!PenVisible()) return;
    // Closed figures of the path are those whose last point returns to the first.
    (void)path;
    for (const Poly& f : polys) {
      if (f.empty()) continue;
      if (Thin()) {
        std::vector<Point> ip;
        for (const PointF& q : f) {
          const Point r{int(std::lround(q.x)), int(std::lround(q.y))};
          if (ip.empty() || !(ip.back() == r)) ip.push_back(r);
        }
        d.pix.clear();
        for (size_t i = 0; i + 1 < ip.size(); ++i) LinePixels(ip[i], ip[i + 1], d.pix);
        if (ip.size() == 1) d.pix.push_back(ip[0]);
        PenPixels(d.pix);
      } else {
        Poly p = f;
        const double o = Offset();
        for (PointF& q : p) {
          q.x += o;
          q.y += o;
        }
        WideSegments(p, false);
      }
    }
  }

  void FillPolys(const std::vector<Poly>& polys, FillMode rule) {
    if (brush.style == BrushStyle::Clear) return;
    const BrushSource src = Source();
    if (polys.size() == 1 && polys[0].size() == 4) {
      // Four whole-pixel corners of an upright box (a wall's band, a box
      // turned by a right angle): the scan's rows are those from the top
      // to the row above the bottom, from the left to the pixel before the
      // right, under either rule.
      const Poly& q = polys[0];
      const bool whole = std::all_of(q.begin(), q.end(), [](const PointF& p) {
        return p.x == std::floor(p.x) && p.y == std::floor(p.y) && std::abs(p.x) < 1e9 && std::abs(p.y) < 1e9;
      });
      const bool rowFirst = q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x;
      const bool columnFirst = q[0].x == q[1].x && q[1].y == q[2].y && q[2].x == q[3].x && q[3].y == q[0].y;
      if (whole && (rowFirst || columnFirst)) {
        const int l = int(std::min(q[0].x, q[2].x)), r = int(std::max(q[0].x, q[2].x));
        const int t = int(std::min(q[0].y, q[2].y)), b = int(std::max(q[0].y, q[2].y));
        if (l < r)
          for (int y = std::max(t, d.clipBox.top); y <= std::min(b - 1, d.clipBox.bottom - 1); ++y)
            d.Span(y, l, r - 1, mode, src);
        return;
      }
    }
    ScanPolygons(polys, rule, d.clipBox.top, d.clipBox.bottom - 1,
                 [&](int y, int a, int b) { d.Span(y, a, b, mode, src); });
  }

  // Per-row extent of an outline's pixels, for filling inside it.
  void RowExtent(const std::vector<Point>& px, int top, int bottom) {
    d.rowSpan.assign(std::max(0, bottom - top + 1), {1 << 30, -(1 << 30)});
    for (const Point& p : px) {
      if (p.y < top || p.y > bottom) continue;
      auto& s = d.rowSpan[p.y - top];
      s.first = std::min(s.first, p.x);
      s.second = std::max(s.second, p.x);
    }
  }
  void FillRowExtent(int top) {
    if (brush.style == BrushStyle::Clear) return;
    const BrushSource src = Source();
    for (size_t i = 0; i < d.rowSpan.size(); ++i)
      if (d.rowSpan[i].first <= d.rowSpan[i].second)
        d.Span(top + int(i), d.rowSpan[i].first, d.rowSpan[i].second, mode, src);
  }
};

// Outline pixels of a rounded rectangle (inclusive box), ordered.
std::vector<Point> RoundRectLoop(int l, int t, int r, int b, int ew, int eh) {
  ew = std::min(std::abs(ew), r - l + 1);
  eh = std::min(std::abs(eh), b - t + 1);
  std::vector<Point> out;
  if (ew < 2 || eh < 2) {
    const Point c[4] = {{r, t}, {l, t}, {l, b}, {r, b}};
    for (int i = 0; i < 4; ++i) LinePixels(c[i], c[(i + 1) % 4], out);
    if (out.empty()) out.push_back({l, t});
    return out;
  }
  const std::vector<Point> e = EllipseLoop(0, 0, ew - 1, eh - 1);
  const int dxr = r - (ew - 1), dyb = b - (eh - 1);
  const double mx = (ew - 1) / 2.0, my = (eh - 1) / 2.0;
  Point prev{};
  bool have = false;
  auto add = [&](Point p) {
    if (have && !(prev == p)) {
      // Straight edge between corners.
      if (std::abs(p.x - prev.x) > 1 || std::abs(p.y - prev.y) > 1) {
        std::vector<Point> seg;
        LinePixels(prev, p, seg);
        for (size_t i = 1; i < seg.size(); ++i) out.push_back(seg[i]);
      }
    }
    if (!have || !(prev == p)) out.push_back(p);
    prev = p;
    have = true;
  };
  // A point on the middle column or row of an odd corner ellipse belongs to
  // both halves: it stands at both ends of the straight edge, the one nearer
  // the loop so far first (else a small corner ellipse cuts a corner off).
  const auto at = [&](Point q, int k) {
    const bool midX = q.x == mx;
    const bool midY = q.y == my;
    Point p{q.x + (q.x > mx ? dxr : l), q.y + (q.y > my ? dyb : t)};
    if (k == 1) p = midX ? Point{q.x + dxr, p.y} : Point{p.x, q.y + dyb};
    return std::pair{p, midX || midY};
  };
  const auto d2 = [](Point u, Point v) {
    return int64_t{u.x - v.x} * (u.x - v.x) + int64_t{u.y - v.y} * (u.y - v.y);
  };
  for (size_t i = 0; i < e.size(); ++i) {
    const auto [p0, both] = at(e[i], 0);
    if (!both) {
      add(p0);
      continue;
    }
    Point first = p0, second = at(e[i], 1).first;
    if (have) {
      if (d2(second, prev) < d2(first, prev)) std::swap(first, second);
    } else if (e.size() > 1) {
      // The first point: the variant nearer the next point comes second.
      const Point n0 = at(e[1], 0).first, n1 = at(e[1], 1).first;
      if (std::min(d2(first, n0), d2(first, n1)) < std::min(d2(second, n0), d2(second, n1)))
        std::swap(first, second);
    }
    add(first);
    add(second);
  }
  if (!out.empty()) add(out.front());
  while (out.size() > 1 && out.back() == out.front()) out.pop_back();
  return out;
}

}  // namespace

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

#define KV_ENGINE(modeExpr)                                                          \
  d_->Ready();                                                                       \
  Engine e{*d_, pen_, brush_, bkMode_, bkColor_, brushOrg_, d_->dashPos, (modeExpr)}; \
  d_->BeginCall(e.mode)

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

namespace {

const detail::ResolvedFont& CachedFont(ImageCanvas::Impl& d, const Font& f, int extra) {
  auto hit = [&](const ImageCanvas::Impl::CachedFontEntry& e) { return e.valid && e.extra == extra && e.font == f; };
  if (hit(d.fonts[d.lastFont])) return d.fonts[d.lastFont].rf;
  for (size_t i = 0; i < d.fonts.size(); ++i)
    if (hit(d.fonts[i])) {
      d.lastFont = i;
      d.fonts[i].lastUse = ++d.fontClock;
      return d.fonts[i].rf;
    }
  size_t victim = 0;
  for (size_t i = 0; i < d.fonts.size(); ++i) {
    if (!d.fonts[i].valid) {
      victim = i;
      break;
    }
    if (d.fonts[i].lastUse < d.fonts[victim].lastUse) victim = i;
  }
  ImageCanvas::Impl::CachedFontEntry& e = d.fonts[victim];
  if (d.painterFont == &e.rf) d.painterFont = nullptr;
  if (d.maskFont == &e.rf) d.maskFont = nullptr;
  e.rf = detail::Resolve(f, false, extra);
  e.widths.clear();
  e.masks.clear();
  d.maskRuns -= e.maskRuns;
  e.maskRuns = 0;
  e.seenOnce.clear();
  e.font = f;
  e.extra = extra;
  e.valid = true;
  e.lastUse = ++d.fontClock;
  d.lastFont = victim;
  return e.rf;
}

// The extent of a text in the font that CachedFont last returned.
Size CachedExtent(ImageCanvas::Impl& d, std::string_view cp932, const QString& text) {
  ImageCanvas::Impl::CachedFontEntry& e = d.fonts[d.lastFont];
  const int h = e.rf.ascent + e.rf.descent;
  if (auto it = e.widths.find(cp932); it != e.widths.end()) return Size{it->second, h};
  const Size ext = detail::Extent(e.rf, text);
  if (e.widths.size() >= kCachedTexts) e.widths.clear();
  e.widths.emplace(std::string(cp932), ext.cx);
  return ext;
}

// The pixels of a text in a font, found by drawing it once with the same
// painter settings as TextOut on a blank image with room all round. A text
// whose pixels reach the edge of that room, or that leaves anything but
// the pen colour, keeps being drawn by the painter.
ImageCanvas::Impl::GlyphMask MakeGlyphMask(ImageCanvas::Impl& d, const detail::ResolvedFont& rf, const QString& text,
                                           Size ext) {
  ImageCanvas::Impl::GlyphMask m;
  m.ext = ext;
  // Room all round of twice the overhang the dirty box allows a glyph.
  const int pad = 2 * (2 + std::max(rf.ascent, 0) / 4) + 4;
  const int W = ext.cx + 2 * pad, H = ext.cy + 2 * pad;
  if (W > 1200 || H > 1200) return m;
  // The text is drawn into the top left W x H of the kept image, blanked
  // first: the same pixels as on an image of just that size.
  QImage& scratch = d.maskImage;
  QPainter& p = d.maskPainter;
  if (scratch.width() < W || scratch.height() < H) {
    if (p.isActive()) p.end();
    scratch = QImage(std::max(W, scratch.width()), std::max(H, scratch.height()), QImage::Format_RGB32);
    d.maskFont = nullptr;
  }
  if (!p.isActive()) {
    p.begin(&scratch);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setPen(QColor(0, 0, 0));
    d.maskFont = nullptr;
  }
  constexpr uint32_t kBlank = 0xFFFFFFFFu, kInk = 0xFF000000u;
  for (int y = 0; y < H; ++y) FillWords(reinterpret_cast<uint32_t*>(scratch.scanLine(y)), size_t(W), kBlank);
  QTransform t;
  t.translate(pad, pad);
  p.setTransform(t);
  if (d.maskFont != &rf) {
    p.setFont(rf.qfont);
    d.maskFont = &rf;
  }
  p.drawText(QPointF(0, rf.ascent), text);
  for (int y = 0; y < H; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(scratch.constScanLine(y));
    for (int x = 0; x < W;) {
      if (row[x] == kBlank) {
        ++x;
        continue;
      }
      const int x0 = x;
      for (; x < W && row[x] != kBlank; ++x)
        if (row[x] != kInk) return m;
      if (y == 0 || y == H - 1 || x0 == 0 || x == W) return m;
      m.runs.push_back({static_cast<int16_t>(y - pad), static_cast<int16_t>(x0 - pad), static_cast<int16_t>(x - 1 - pad)});
    }
  }
  m.usable = true;
  return m;
}

}  // namespace

void ImageCanvas::TextOut(int x, int y, std::string_view cp932) {
  if (PathOpen()) return PathText(x, y, cp932);
  if (cp932.empty()) return;
  const detail::ResolvedFont& rf = CachedFont(*d_, font_, charExtra_);
  Impl::CachedFontEntry& fe = d_->fonts[d_->lastFont];
  auto it = fe.masks.end();
  if (font_.escapement == 0 && bkMode_ == BkMode::Transparent && cp932.size() <= kMaskedTextBytes) {
    it = fe.masks.find(cp932);
    const bool character = cp932.size() <= 2;
    bool make = false;
    if (it == fe.masks.end() && character) {
      // A character gets its pixels at once, room made if need be.
      make = true;
      if (fe.masks.size() >= kCachedTexts) {
        d_->maskRuns -= fe.maskRuns;
        fe.maskRuns = 0;
        fe.masks.clear();
      }
    } else if (it == fe.masks.end() && fe.masks.size() < kCachedTexts && d_->maskRuns < kMaskRunBudget) {
      // A longer text the second time it is written.
      if (auto seen = fe.seenOnce.find(cp932); seen != fe.seenOnce.end()) {
        fe.seenOnce.erase(seen);
        make = true;
      } else {
        if (fe.seenOnce.size() >= kCachedTexts) fe.seenOnce.clear();
        fe.seenOnce.emplace(cp932);
      }
    }
    if (make) {
      const QString text = sjis::ToUnicode(cp932);
      const Size ext = CachedExtent(*d_, cp932, text);
      it = fe.masks.emplace(std::string(cp932), MakeGlyphMask(*d_, rf, text, ext)).first;
      if (!character) {
        fe.maskRuns += it->second.runs.size();
        d_->maskRuns += it->second.runs.size();
      }
    }
  }
  if (it != fe.masks.end()) {
    const Impl::GlyphMask& m = it->second;
    if (m.usable) {
      Impl& d = *d_;
      d.Ready();
      const uint32_t ink = ToQRgb(textColor_);
      for (const Impl::GlyphRun& r : m.runs) {
        const int row = y + r.dy;
        if (row < d.clipBox.top || row >= d.clipBox.bottom) continue;
        auto put = [&](int a, int b) {
          a = std::max(a, x + r.dx0);
          b = std::min(b, x + r.dx1);
          if (a <= b) FillWords(d.bits + row * d.stride + a, size_t(b - a + 1), ink);
        };
        if (!d.clipComplex) put(d.clipBox.left, d.clipBox.right - 1);
        else
          for (const auto& [a, b] : d.ClipRow(row)) put(a, b);
      }
      // The same dirty box as the painter's drawing marks.
      // (An integer move of an integer box: the painter's aligned box is
      // that box itself.)
      const int grow = 2 + rf.ascent / 4;
      const QRect b = QRect(x, y, m.ext.cx, m.ext.cy).adjusted(-grow, -grow, grow, grow);
      const int x0 = std::max(b.left(), d.clipBox.left), y0 = std::max(b.top(), d.clipBox.top);
      const int x1 = std::min(b.right(), d.clipBox.right - 1), y1 = std::min(b.bottom(), d.clipBox.bottom - 1);
      if (x0 <= x1 && y0 <= y1) d.Touch(x0, y0, x1, y1);
      d.whole = false;
      return;
    }
  }
  const QString text = sjis::ToUnicode(cp932);
  const Size ext = CachedExtent(*d_, cp932, text);
  QPainter& p = d_->Painter();
  // The painter's transform is the identity between calls; the font and
  // pen are set by every call that paints text. (No save/restore: copying
  // the painter state costs more than the character it draws.)
  QTransform t;
  t.translate(x, y);
  if (font_.escapement != 0) t.rotate(-font_.escapement / 10.0);
  p.setTransform(t);
  if (bkMode_ == BkMode::Opaque) p.fillRect(QRect(0, 0, ext.cx, ext.cy), ToQColor(bkColor_));
  if (d_->painterFont != &rf) {
    p.setFont(rf.qfont);
    d_->painterFont = &rf;
  }
  p.setPen(ToQColor(textColor_));
  p.drawText(QPointF(0, rf.ascent), text);
  d_->TouchPainted(QRectF(0, 0, ext.cx, ext.cy), 2 + rf.ascent / 4);
  p.setTransform(QTransform());
}

Size ImageCanvas::TextExtent(std::string_view cp932) {
  CachedFont(*d_, font_, charExtra_);
  // A text measured before is not converted again.
  const ImageCanvas::Impl::CachedFontEntry& e = d_->fonts[d_->lastFont];
  if (auto it = e.widths.find(cp932); it != e.widths.end()) return Size{it->second, e.rf.ascent + e.rf.descent};
  return CachedExtent(*d_, cp932, sjis::ToUnicode(cp932));
}

TextMetric ImageCanvas::GetTextMetrics() { return detail::Metrics(CachedFont(*d_, font_, charExtra_)); }

int ImageCanvas::DrawText(std::string_view cp932, Rect& rc, unsigned flags) {
  const detail::ResolvedFont& rf = CachedFont(*d_, font_, charExtra_);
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
  QPainter& p = d_->Painter();
  p.save();
  if (!(flags & dt::kNoClip)) {
    const QRegion r(rc.left, rc.top, std::max(0, rc.Width()), std::max(0, rc.Height()));
    p.setClipRegion(d_->hasClip ? d_->clip.Q().intersected(r) : r);
  }
  p.setFont(rf.qfont);
  p.setPen(ToQColor(textColor_));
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
    d_->TouchPainted(QRectF(x, y, w, lh), 2 + rf.ascent / 4);
    y += lh;
  }
  p.restore();
  return h;
}

namespace {

// Nearest-pixel stretch of src (part sr of image) into dst, optionally
// leaving out a key colour; mirrored when dst has its corners exchanged.
void Blit(ImageCanvas::Impl& d, const Rect& dst, const QImage& image, const Rect& sr, std::optional<ColorRef> key) {
  if (image.isNull() || dst.Width() == 0 || dst.Height() == 0 || sr.Width() == 0 || sr.Height() == 0) return;
  const QImage src = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                         ? image
                         : image.convertToFormat(QImage::Format_ARGB32);
  d.Ready();
  d.dedupe = false;
  const int dl = std::min(dst.left, dst.right), dr = std::max(dst.left, dst.right);
  const int dtp = std::min(dst.top, dst.bottom), db = std::max(dst.top, dst.bottom);
  const bool mx = dst.right < dst.left, my = dst.bottom < dst.top;
  const long long dw = dr - dl, dh = db - dtp;
  const uint32_t k = key ? (ToQRgb(*key) & 0xFFFFFF) : 0;
  const int y0 = std::max(dtp, d.clipBox.top), y1 = std::min(db, d.clipBox.bottom);
  const int x0 = std::max(dl, d.clipBox.left), x1 = std::min(dr, d.clipBox.right);
  if (x0 >= x1 || y0 >= y1) return;
  d.Touch(x0, y0, x1 - 1, y1 - 1);
  // The source column of every target column, worked out once rather than
  // divided out again on every row (-1: outside the source).
  std::vector<int>& cols = d.blitColumns;
  cols.resize(static_cast<size_t>(x1 - x0));
  const int srcW = src.width(), srcH = src.height();
  for (int x = x0; x < x1; ++x) {
    long long ix = (x - dl) * (long long)sr.Width() / dw;
    if (mx) ix = sr.Width() - 1 - ix;
    const int sx = sr.left + int(ix);
    cols[static_cast<size_t>(x - x0)] = sx < 0 || sx >= srcW ? -1 : sx;
  }
  for (int y = y0; y < y1; ++y) {
    long long iy = (y - dtp) * (long long)sr.Height() / dh;
    if (my) iy = sr.Height() - 1 - iy;
    const int sy = sr.top + int(iy);
    if (sy < 0 || sy >= srcH) continue;
    const uint32_t* srow = reinterpret_cast<const uint32_t*>(src.constScanLine(sy));
    uint32_t* drow = d.bits + y * d.stride;
    for (int x = x0; x < x1; ++x) {
      const int sx = cols[static_cast<size_t>(x - x0)];
      if (sx < 0) continue;
      const uint32_t s = srow[sx];
      if (key && (s & 0xFFFFFF) == k) continue;
      if (d.clipComplex && !d.Visible(x, y)) continue;
      drow[x] = s | 0xFF000000u;
    }
  }
}

}  // namespace

void ImageCanvas::StretchDraw(const Rect& rc, const QImage& image, std::optional<ColorRef> transparent) {
  Blit(*d_, rc, image, Rect{0, 0, image.width(), image.height()}, transparent);
}

void ImageCanvas::CopyRect(const Rect& dst, const QImage& image, const Rect& src) {
  Blit(*d_, dst, image, src, std::nullopt);
}

void ImageCanvas::SelectClipRgn(const Region& rgn, RegionOp op) {
  if (op == RegionOp::Copy) d_->SetClip(rgn);
  else d_->SetClip(Region::Combine(d_->hasClip ? d_->clip : Region::FromRect(0, 0, Width(), Height()), rgn, op));
}

void ImageCanvas::ClearClip() { d_->ResetClip(); }

Rect ImageCanvas::GetClipBox() const { return d_->clipBox; }

void ImageCanvas::BeginPath() { PathBegin(); }
void ImageCanvas::CloseFigure() { PathCloseFigure(); }
void ImageCanvas::EndPath() { PathEnd(); }
void ImageCanvas::AbortPath() { PathAbort(); }

void ImageCanvas::FillPath() {
  const QPainterPath path = TakePath();
  if (path.isEmpty()) return;
  KV_ENGINE(pen_.mode);
  e.FillPolys(PathPolys(path), fillMode_);
}

void ImageCanvas::StrokePath() {
  const QPainterPath path = TakePath();
  if (path.isEmpty()) return;
  KV_ENGINE(pen_.mode);
  d_->dashPos = 0;
  e.StrokePolys(PathPolys(path), path);
}

void ImageCanvas::StrokeAndFillPath() {
  const QPainterPath path = TakePath();
  if (path.isEmpty()) return;
  KV_ENGINE(pen_.mode);
  d_->dashPos = 0;
  const std::vector<Poly> polys = PathPolys(path);
  // Every figure is closed for stroking too.
  std::vector<Poly> closed = polys;
  for (Poly& p : closed)
    if (p.size() > 1 && (p.front().x != p.back().x || p.front().y != p.back().y)) p.push_back(p.front());
  if (e.dedupe()) {
    e.StrokePolys(closed, path);
    e.FillPolys(polys, fillMode_);
  } else {
    e.FillPolys(polys, fillMode_);
    e.StrokePolys(closed, path);
  }
}

namespace {

// The even-odd region of figures with whole-pixel corners and
// only upright, level and 45-degree sides (an outline traced pixel by
// pixel, a box, a zoomed copy of either), from one scan of all the
// figures' sides: the pixels of Region::FromPath, which turns each figure
// into a region of its own and combines them, at a fraction of the cost.
// Row y holds pixel x when an odd number of sides crossing the row (top
// end in, bottom end out) lie at x or left of it, which is the rule of
// those regions for such sides (their x on every row is exact).
// Anything else (curves, other slopes, parts of a pixel, rows beyond
// reason) is left to Region::FromPath: no value.
struct Crossing {
  int y, x;
  bool operator<(const Crossing& o) const { return y != o.y ? y < o.y : x < o.x; }
};

// The sides of one figure, closed back to its first corner, as crossings
// of the rows; false where the scan cannot take them.
bool AddSides(std::span<const Point> figure, std::vector<Crossing>& cross, int64_t& total) {
  constexpr int64_t kMaxCrossings = int64_t{1} << 22;
  const size_t n = figure.size();
  if (n < 3) return true;  // no area, as in Region::FromPath
  for (size_t i = 0; i < n; ++i) {
    const Point a = figure[i], b = figure[i + 1 < n ? i + 1 : 0];
    const int64_t dy = int64_t{b.y} - a.y, dx = int64_t{b.x} - a.x;
    if (dy == 0) continue;
    if (dx != 0 && dx != dy && dx != -dy) return false;
    const Point top = dy > 0 ? a : b;
    const int64_t rows = dy > 0 ? dy : -dy, step = dx == 0 ? 0 : ((dx > 0) == (dy > 0) ? 1 : -1);
    total += rows;
    if (total > kMaxCrossings) return false;
    for (int64_t k = 0; k < rows; ++k) cross.push_back({static_cast<int>(top.y + k), static_cast<int>(top.x + k * step)});
  }
  return true;
}

Region RegionOfCrossings(std::vector<Crossing>& cross) {
  // Sorted by rows through one count per row (an outline crosses each row
  // a few times), then each row by x; a spread of rows far beyond the
  // number of crossings is left to the plain sort.
  if (!cross.empty()) {
    int y0 = cross[0].y, y1 = y0;
    for (const Crossing& k : cross) y0 = std::min(y0, k.y), y1 = std::max(y1, k.y);
    const int64_t rows = int64_t{y1} - y0 + 1;
    if (rows <= 4 * int64_t(cross.size()) + 64) {
      thread_local std::vector<uint32_t> start;
      thread_local std::vector<Crossing> sorted;
      start.assign(size_t(rows) + 1, 0);
      for (const Crossing& k : cross) ++start[size_t(k.y - y0) + 1];
      for (size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
      sorted.resize(cross.size());
      for (const Crossing& k : cross) sorted[start[size_t(k.y - y0)]++] = k;
      // start[r] is now the end of row r.
      // A row's few crossings are put in order in place: equal crossings
      // are the same value, so any sort leaves the same row.
      for (size_t r = 0, b = 0; r + 1 < start.size(); b = start[r++]) {
        if (start[r] - b <= 1) continue;
        if (start[r] - b > 16) {
          std::sort(sorted.begin() + b, sorted.begin() + start[r]);
          continue;
        }
        for (size_t i = b + 1; i < start[r]; ++i)
          for (size_t j = i; j > b && sorted[j].x < sorted[j - 1].x; --j) std::swap(sorted[j], sorted[j - 1]);
      }
      cross.swap(sorted);
    } else {
      std::sort(cross.begin(), cross.end());
    }
  }
  // Rows of spans (pixels [a, b)), joined where they touch; equal rows one
  // under the other make one band, as a region keeps them.
  thread_local std::vector<QRect> rects;
  thread_local std::vector<std::pair<int, int>> row, band;
  rects.clear();
  band.clear();
  int bandTop = 0, bandBottom = 0;  // rows [top, bottom)
  auto flush = [&] {
    for (const auto& [a, b] : band) rects.emplace_back(a, bandTop, b - a, bandBottom - bandTop);
    band.clear();
  };
  for (size_t i = 0; i < cross.size();) {
    const int y = cross[i].y;
    size_t j = i;
    while (j < cross.size() && cross[j].y == y) ++j;
    row.clear();
    for (size_t k = i; k + 1 < j; k += 2) {
      const int a = cross[k].x, b = cross[k + 1].x;
      if (a == b) continue;
      if (!row.empty() && row.back().second == a) row.back().second = b;
      else row.emplace_back(a, b);
    }
    i = j;
    if (row.empty()) continue;
    if (!band.empty() && bandBottom == y && row == band) {
      ++bandBottom;
      continue;
    }
    flush();
    band = row;
    bandTop = y, bandBottom = y + 1;
  }
  flush();
  QRegion r;
  if (!rects.empty()) r.setRects(rects.data(), static_cast<int>(rects.size()));
  return Region(r);
}

// A path's figures through that scan.
std::optional<Region> ScannedPathRegion(const QPainterPath& path) {
  thread_local std::vector<Crossing> cross;
  thread_local std::vector<Point> figure;
  cross.clear();
  int64_t total = 0;
  figure.clear();
  for (int i = 0, n = path.elementCount(); i < n; ++i) {
    const QPainterPath::Element& e = path.elementAt(i);
    if (e.type != QPainterPath::MoveToElement && e.type != QPainterPath::LineToElement) return std::nullopt;
    // Whole pixels well inside int, so that no rounding or overflow decides.
    if (!(std::abs(e.x) < 1e9 && std::abs(e.y) < 1e9)) return std::nullopt;
    const int ix = static_cast<int>(e.x), iy = static_cast<int>(e.y);
    if (ix != e.x || iy != e.y) return std::nullopt;
    if (e.type == QPainterPath::MoveToElement) {
      if (!AddSides(figure, cross, total)) return std::nullopt;
      figure.clear();
    }
    figure.push_back({ix, iy});
  }
  if (!AddSides(figure, cross, total)) return std::nullopt;
  return RegionOfCrossings(cross);
}

}  // namespace

std::optional<Region> ScannedFiguresRegion(std::span<const Point> points, std::span<const uint32_t> starts) {
  thread_local std::vector<Crossing> cross;
  cross.clear();
  int64_t total = 0;
  for (size_t f = 0; f < starts.size(); ++f) {
    const size_t from = starts[f], to = f + 1 < starts.size() ? starts[f + 1] : points.size();
    if (from >= to || to > points.size()) continue;
    const std::span<const Point> figure = points.subspan(from, to - from);
    // |v| < 10^9 exactly when v + (10^9 - 1), taken modulo 2^32, is below
    // 2 * 10^9 - 1: inside, it lies in 0 .. 2 * 10^9 - 2; a 32-bit v from
    // 10^9 up gives 2 * 10^9 - 1 .. 2^31 + 10^9 - 2 < 2^32, one from -10^9
    // down wraps to 2^32 - 2^31 + 10^9 - 1 and above. One test a point, no
    // branch.
    constexpr uint32_t kBias = 999999999u, kSpan = 1999999999u;
    uint32_t far = 0;
    for (const Point& p : figure)
      far |= uint32_t{static_cast<uint32_t>(p.x) + kBias >= kSpan} | uint32_t{static_cast<uint32_t>(p.y) + kBias >= kSpan};
    if (far) return std::nullopt;
    // The path leaves out a line to the point it is at; here such a
    // repeat stays. It adds a side of no rows, and a figure of fewer than
    // three points apart adds each of its crossings twice on the same
    // rows: empty spans, or spans split where the two meet and joined
    // again. The region is the same.
    if (!AddSides(figure, cross, total)) return std::nullopt;
  }
  return RegionOfCrossings(cross);
}

Region ImageCanvas::PathToRegion() {
  const QPainterPath path = TakePath();
  if (std::optional<Region> r = ScannedPathRegion(path)) return *std::move(r);
  return Region::FromPath(path);
}

void ImageCanvas::SelectClipPath(RegionOp op) { SelectClipRgn(PathToRegion(), op); }

}  // namespace gdi
