#include "generators/building/wall_hatch.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "free/edit/selection_clear.h"
#include "free/geometry/appenders.h"
#include "free/geometry/geometry_helpers.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/canvas.h"
#include "platform/message_box.h"

namespace generators {

namespace {

struct Offset {
  int dx, dy;
};

// A rule of the trace: every listed pixel on. skip > 0 moves on by
// (-skip, +skip) without recording; skip 0 records the point.
struct TraceRule {
  std::initializer_list<Offset> pixels;
  int skip;
};

// Rules 1..10 pass the corners that a diagonal from upper right to lower
// left only touches (arms right and down, or left and up); 11..22 record a
// corner the diagonal passes through (arms right and up, or left and down);
// the last one records a plain crossing. Tested in this order.
constexpr TraceRule kRules[] = {
    {{{0, 1}, {0, 2}, {1, 0}, {2, 0}}, 1},
    {{{0, 2}, {0, 3}, {2, 0}, {3, 0}}, 1},
    {{{-1, 2}, {-1, 3}, {1, 0}, {2, 0}}, 2},
    {{{-2, 2}, {-2, 3}, {1, 0}}, 3},
    {{{0, 2}, {0, 3}, {1, 0}, {2, 0}}, 2},
    {{{-1, 0}, {-2, 0}, {0, -1}, {0, -2}}, 1},
    {{{-2, 0}, {-3, 0}, {0, -2}, {0, -3}}, 2},
    {{{-2, 1}, {-3, 1}, {0, -1}, {0, -2}}, 2},
    {{{-2, 2}, {-3, 2}, {0, -1}}, 3},
    {{{-2, 0}, {-3, 0}, {0, -1}, {0, -2}}, 2},
    {{{0, -1}, {0, -2}, {1, 0}, {2, 0}}, 0},
    {{{0, -2}, {0, -3}, {2, 0}, {3, 0}}, 0},
    {{{0, -1}, {0, -2}, {2, 0}, {3, 0}}, 0},
    {{{-1, -2}, {-1, -3}, {1, 0}, {2, 0}}, 0},
    {{{0, -1}, {2, 2}, {2, 3}}, 0},
    {{{-2, -2}, {-2, -3}, {1, 0}}, 0},
    {{{-1, 0}, {-2, 0}, {0, 1}, {0, 2}}, 0},
    {{{-2, 0}, {-3, 0}, {0, 2}, {0, 3}}, 0},
    {{{-1, 0}, {-2, 0}, {1, 2}, {1, 3}}, 0},
    {{{-2, -1}, {-3, -1}, {0, 1}, {0, 2}}, 0},
    {{{-2, -2}, {-3, -2}, {0, 1}}, 0},
    {{{-1, 0}, {2, 2}, {2, 3}}, 0},
    {{{0, 0}}, 0},
};

// A rule's pixels as bits of the 7 x 7 window about the point: bit
// (dy + 3) * 7 + (dx + 3).
constexpr int WindowBit(int dx, int dy) { return (dy + 3) * 7 + (dx + 3); }

constexpr std::array<uint64_t, std::size(kRules)> kRuleMasks = [] {
  std::array<uint64_t, std::size(kRules)> m{};
  for (size_t i = 0; i < std::size(kRules); ++i)
    for (const Offset& o : kRules[i].pixels) m[i] |= uint64_t{1} << WindowBit(o.dx, o.dy);
  return m;
}();

// The first rule whose pixels are all on among the window's bits, or -1.
inline int FirstRule(uint64_t bits) {
#if defined(__SSE2__)
  // Two rules to a compare: a rule holds where both 32-bit halves of its
  // mask are kept whole. The odd last place is a mask no window fills.
  alignas(16) static constexpr auto kPairs = [] {
    std::array<uint64_t, (std::size(kRuleMasks) + 1) / 2 * 2> m{};
    for (size_t i = 0; i < m.size(); ++i) m[i] = i < kRuleMasks.size() ? kRuleMasks[i] : ~uint64_t{0};
    return m;
  }();
  static_assert(kPairs.size() <= 32);
  const __m128i v = _mm_set1_epi64x(static_cast<long long>(bits));
  uint64_t halves = 0;
  for (size_t i = 0; i < kPairs.size(); i += 2) {
    const __m128i m = _mm_load_si128(reinterpret_cast<const __m128i*>(kPairs.data() + i));
    const int eq = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(v, m), m)));
    halves |= static_cast<uint64_t>(eq) << (2 * i);
  }
  const uint64_t held = halves & (halves >> 1) & 0x5555555555555555u;
  return held == 0 ? -1 : std::countr_zero(held) / 2;
#else
  for (size_t i = 0; i < kRuleMasks.size(); ++i)
    if ((bits & kRuleMasks[i]) == kRuleMasks[i]) return static_cast<int>(i);
  return -1;
#endif
}

// Every rule needs one of seven pixels: the point's own row from dx -2 to
// +2, or the pixels just above and below the point. Where all seven are off
// no rule applies and the plain move follows.
constexpr uint64_t kCrossMask = [] {
  uint64_t m = uint64_t{1} << WindowBit(0, -1) | uint64_t{1} << WindowBit(0, 1);
  for (int dx = -2; dx <= 2; ++dx) m |= uint64_t{1} << WindowBit(dx, 0);
  return m;
}();
static_assert([] {
  for (uint64_t m : kRuleMasks)
    if ((m & kCrossMask) == 0) return false;
  return true;
}());

// Bit k set when pixel k of the eight from p has the colour (RGB) want.
inline uint8_t Outline8(const QRgb* p, QRgb want) {
#if defined(__SSE2__)
  const __m128i mask = _mm_set1_epi32(0xFFFFFF), key = _mm_set1_epi32(static_cast<int>(want));
  const __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), mask);
  const __m128i b = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)), mask);
  const int lo = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a, key)));
  const int hi = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(b, key)));
  return static_cast<uint8_t>(lo | (hi << 4));
#else
  uint8_t m = 0;
  for (int k = 0; k < 8; ++k) m |= static_cast<uint8_t>(((p[k] & 0xFFFFFF) == want) << k);
  return m;
#endif
}

// Byte k of out from pixels 8 k .. 8 k + 7 of p, for k below n.
void OutlineBytesPlain(const QRgb* p, uint8_t* out, int n, QRgb want) {
  for (int k = 0; k < n; ++k) out[k] = Outline8(p + 8 * k, want);
}
#if defined(__x86_64__)
__attribute__((target("avx2"))) void OutlineBytesAvx2(const QRgb* p, uint8_t* out, int n, QRgb want) {
  const __m256i mask = _mm256_set1_epi32(0xFFFFFF), key = _mm256_set1_epi32(static_cast<int>(want));
  for (int k = 0; k < n; ++k) {
    const __m256i v = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 8 * k)), mask);
    out[k] = static_cast<uint8_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(v, key))));
  }
}
#endif
void OutlineBytes(const QRgb* p, uint8_t* out, int n, QRgb want) {
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return OutlineBytesAvx2(p, out, n, want);
#endif
  OutlineBytesPlain(p, out, n, want);
}

// No window: every rule reads its pixels one by one.
struct NoWindow {
  bool operator()(int64_t, int64_t, uint64_t&) const { return false; }
};

// No knowledge of empty stretches: every move is tested.
struct NoClearRun {
  int64_t operator()(int64_t, int64_t) const { return 0; }
};

}  // namespace

namespace {

// The trace over any pixel test. `width` and `height` bound the painting
// (0: unbounded): a point whose every rule pixel lies right of it or below it
// is off for good, so such stretches are passed without testing.
// near(x, y): false only when no rule can apply at (x, y), so that the plain
// move follows. window(x, y, bits) may give the on pixels of the 7 x 7 window
// about (x, y) at once (then the rules are tested on those bits, in their
// order) or return false. clear(x, y) gives a count k of moves from (x, y) on
// at which no rule can apply (0 when it does not know of any), so that they
// are passed at once.
template <typename On, typename Near, typename Window = NoWindow, typename Clear = NoClearRun>
HatchTrace Trace(const On& on, const Near& near, int x0, int top, int right, int width, int height,
                 const Window& window = {}, const Clear& clear = {}) {
  HatchTrace t;
  const int64_t limit = static_cast<int64_t>(right) * 15 / 10;
  if (limit < 0) return t;
  int64_t X = x0, Y = top;
  auto lit = [&](const Offset& o) {
    const int64_t x = X + o.dx, y = Y + o.dy;
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return false;
    return on(static_cast<int>(x), static_cast<int>(y));
  };
  for (int64_t move = 0; move <= limit; ++move) {
    if (width > 0) {
      // The moves go left and down: once below the painting or left of it
      // (beyond the rules' reach of 3 pixels) nothing can be on any more.
      if (Y - 3 >= height || X + 3 < 0) break;
      // Right of it: the plain moves until the rules can reach it.
      if (X - 3 >= width) {
        const int64_t skip = std::min(X - 3 - width + 1, limit - move + 1);
        X -= skip;
        Y += skip;
        move += skip - 1;
        continue;
      }
    }
    if (const int64_t k = clear(X, Y); k > 0) {
      const int64_t skip = std::min(k, limit - move + 1);
      X -= skip;
      Y += skip;
      move += skip - 1;
      continue;
    }
    int step = 1;
    if (!near(static_cast<int>(X), static_cast<int>(Y))) {
      X -= 1;
      Y += 1;
      continue;
    }
    int matched = -1;
    uint64_t bits = 0;
    if (window(X, Y, bits)) {
      matched = FirstRule(bits);
    } else {
      for (size_t i = 0; i < std::size(kRules); ++i)
        if (std::all_of(kRules[i].pixels.begin(), kRules[i].pixels.end(), lit)) {
          matched = static_cast<int>(i);
          break;
        }
    }
    if (matched >= 0) {
      if (kRules[matched].skip > 0) {
        step = kRules[matched].skip;
      } else {
        t.points[static_cast<size_t>(t.count)] = {static_cast<int>(X), static_cast<int>(Y)};
        ++t.count;
        step = 2;
      }
    }
    if (t.count == 32) break;
    X -= step;
    Y += step;
  }
  return t;
}

template <typename On, typename Near, typename Window = NoWindow, typename Clear = NoClearRun>
void Passes(const On& on, const Near& near, const HatchScan& scan, int lineCount, int width, int height,
            const std::function<void(const HatchSegment&)>& draw, const Window& window = {},
            const Clear& clear = {}) {
  const int passes = lineCount == 3 ? 3 : 2;
  const int64_t end = static_cast<int64_t>(scan.right) + (scan.bottom - scan.top);
  for (int pass = 1; pass <= passes; ++pass) {
    for (int j = 0; j <= 500; ++j) {
      const int64_t x0 = scan.left + static_cast<int64_t>(j) * scan.step + static_cast<int64_t>(pass - 1) * scan.offset;
      if (x0 > end) break;
      const HatchTrace t = Trace(on, near, static_cast<int>(x0), scan.top, scan.right, width, height, window, clear);
      for (size_t k = 0; k + 1 < t.points.size(); k += 2) {
        const HatchPoint& a = t.points[k];
        const HatchPoint& b = t.points[k + 1];
        if (a.x != 0 && b.x != 0) draw({a, b, pass});
      }
    }
  }
}

}  // namespace

HatchTrace TraceHatchDiagonal(const std::function<bool(int x, int y)>& on, int x0, int top, int right) {
  return Trace(on, [](int, int) { return true; }, x0, top, right, 0, 0);
}

HatchScan HatchScanBox(int64_t minX, int64_t maxX, int64_t minY, int64_t maxY, int64_t originX, int64_t originY,
                       int zoom) {
  const int64_t z = zoom > 0 ? zoom : 1;
  auto clamp = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 4, INT32_MAX / 4)); };
  HatchScan s;
  s.left = clamp(std::max<int64_t>(0, (minX - originX) / z - 10));
  s.top = clamp(std::max<int64_t>(0, (minY - originY) / z - 10));
  s.right = clamp((maxX - originX) / z + 10);
  s.bottom = clamp((maxY - originY) / z + 10);
  // At coarse zooms the spacing would round to 0 and every diagonal would
  // repeat the first: the sets and lines stay a pixel apart at least.
  s.step = static_cast<int>(std::max<int64_t>(1, 600 / z));
  s.offset = static_cast<int>(std::max<int64_t>(1, 100 / z));
  return s;
}

void RunHatchPasses(const std::function<bool(int x, int y)>& on, const HatchScan& scan, int lineCount,
                    const std::function<void(const HatchSegment&)>& draw) {
  Passes(on, [](int, int) { return true; }, scan, lineCount, 0, 0, draw);
}

void HatchWallsAndColumns(int lineCount) {
  if (sheets::CurrentSurface() != 1) {
    plat::MessageBox(QStringLiteral("この機能は第１編集画面のみ使用可能です"), plat::MbButtons::Ok,
                     plat::MbIcon::Warning, QStringLiteral("KORVAL2"));
    return;
  }
  const bool zoomedWidths = app::Live.ZoomedLineWidth;
  freedata::Store& st = freedata::FreeDataStore;
  // The model wall: the first selected wall gives the scan colour, the
  // width and the layer of the hatch.
  int32_t d = 1;
  int width = 0, layer = 0;
  if (st.Allocated()) {
    const int end = std::min(st.ElementCount[1], st.MaxFreeData + 1);
    for (int i = 1; i < end; ++i) {
      const freedata::FreeDataElement& e = st.At(1, i);
      if (e.State >= 1 && e.State != 10 && e.Kind == 2 && (e.Param1 == 1 || e.Param1 == 2)) {
        d = e.Color;
        width = e.WidthIndex;
        layer = e.Layer;
        break;
      }
    }
  }
  const freeinput::MeasureBox& box = freeinput::Free.WindowSelectRect;
  const sheets::SheetView& v = sheets::View(1);
  const HatchScan scan = HatchScanBox(box.MinX, box.MaxX, box.MinY, box.MaxY, v.OriginX, v.OriginY, v.ZoomDivisor);
  // Window 1 is repainted whole just below: the clear draws on the others only.
  freeedit::ClearSelectionBeforeRepaint(1, 1);
  // One-pixel lines for the scan.
  app::Live.ZoomedLineWidth = false;
  block::RepaintSheet(1, v.ClientHeight, v.ClientWidth);
  // The pixels are read from the sheet window's own off-screen painting,
  // which the appends below draw into as they go.
  auto* painting = dynamic_cast<gdi::ImageCanvas*>(block::SheetCanvas(1));
  auto append = [&](const HatchSegment& s) {
    const int32_t color = s.pass == 1 ? d + 1 : d;
    freegeom::AppendFreeShapeEx(2, freegeom::WindowToWorldX(1, s.a.x), freegeom::WindowToWorldY(1, s.a.y),
                                freegeom::WindowToWorldX(1, s.b.x), freegeom::WindowToWorldY(1, s.b.y), 0, 0, 0, 0,
                                color, 0, 0, width, layer, 0);
  };
  if (painting && painting->Image().format() == QImage::Format_RGB32) {
    // Read straight from the painting's rows. The appends draw into the same
    // image, so later diagonals see the lines already made.
    const QImage& img = painting->Image();
    const int w = img.width(), h = img.height();
    const QRgb want = gdi::ToQRgb(static_cast<gdi::ColorRef>(d)) & 0xFFFFFF;
    const bool screenColour = d >= 0 && d <= 0xFFFFFF;
    const uchar* bits = img.constBits();
    const qsizetype stride = img.bytesPerLine();
    auto on = [&bits, stride, w, h, want, screenColour](int x, int y) {
      if (!screenColour || x < 0 || y < 0 || x >= w || y >= h) return false;
      return (reinterpret_cast<const QRgb*>(bits + stride * y)[x] & 0xFFFFFF) == want;
    };
    // The outline pixels as bits, kept equal to the painting: pixel (x, y)
    // is bit x + 8 of row y, rows and bits beyond the painting stay 0 (off),
    // and the rows have room for an 8-byte read at any window the trace
    // tests. The 7 x 7 window about a point is then seven reads.
    constexpr int kPadBits = 8;
    const size_t rowBytes = static_cast<size_t>((w + 2 * kPadBits + 7) / 8 + 8);
    std::vector<uint8_t> outline(rowBytes * static_cast<size_t>(h + 9), 0);
    auto rowOf = [&outline, rowBytes](int64_t y) { return outline.data() + static_cast<size_t>(y) * rowBytes; };
    // The same bits along the diagonals a trace follows (every move keeps
    // x + y): diagonal x + y is row x + y + 4 here, pixel (x, y) its bit
    // y + 64, with four empty diagonals and a word of zeros at either end, so
    // that a trace finds the next point where a rule can apply a word of 64
    // moves at a time.
    constexpr int kPadDiagonals = 4;
    const int diagonals = w + h - 1 + 2 * kPadDiagonals;
    const size_t diagWords = static_cast<size_t>((h + 63) / 64 + 2);
    std::vector<uint64_t> alongDiagonals(static_cast<size_t>(diagonals) * diagWords, 0);
    auto diagonal = [&](int64_t s) { return alongDiagonals.data() + static_cast<size_t>(s + kPadDiagonals) * diagWords; };
    auto flip = [&](int x, int y) {
      const size_t b = static_cast<size_t>(y) + 64;
      diagonal(int64_t{x} + y)[b / 64] ^= uint64_t{1} << (b % 64);
    };
    // Pixels x0..x1 of painting row y read again.
    auto readRow = [&](int y, int x0, int x1) {
      if (!screenColour || y < 0 || y >= h) return;
      // Whole bytes of the row: the pixels beside the run are read again too.
      x0 = std::max(x0, 0) & ~7, x1 = std::min(x1 | 7, w - 1);
      if (x0 > x1) return;
      const QRgb* row = reinterpret_cast<const QRgb*>(bits + stride * y);
      uint8_t* out = rowOf(y);
      auto one = [&](int x) {
        const int q = x + kPadBits;
        const uint8_t bit = static_cast<uint8_t>(1u << (q % 8));
        const uint8_t now = ((row[x] & 0xFFFFFF) == want) ? (out[q / 8] | bit) : (out[q / 8] & ~bit);
        if (now != out[q / 8]) flip(x, y);
        out[q / 8] = now;
      };
      int x = x0;
      for (; x <= x1 && x % 8 != 0; ++x) one(x);
      // Whole bytes: eight pixels compared at once.
      for (; x + 7 <= x1; x += 8) {
        const uint8_t now = Outline8(row + x, want);
        for (unsigned changed = now ^ out[x / 8 + 1]; changed != 0; changed &= changed - 1)
          flip(x + std::countr_zero(changed), y);
        out[x / 8 + 1] = now;
      }
      for (; x <= x1; ++x) one(x);
    };
    // The first read: all bits are still 0, so every bit found on is set
    // along its diagonal too.
    if (screenColour)
      for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(bits + stride * y);
        uint8_t* out = rowOf(y);
        OutlineBytes(row, out + 1, w / 8, want);
        for (int k = 0; k < w / 8; k += 8) {
          uint64_t v;
          std::memcpy(&v, out + 1 + k, sizeof v);
          for (; v != 0; v &= v - 1) flip(8 * k + std::countr_zero(v), y);
        }
        if (w % 8 != 0) readRow(y, w & ~7, w - 1);
      }
    // The window's bits about (x, y) (bit (dy + 3) * 7 + dx + 3); false
    // where the rows do not reach (the rules then read pixel by pixel).
    auto windowBits = [&](int64_t x, int64_t y, uint64_t& m) {
      if (y < 3 || y > h + 5 || x < 3 - kPadBits || x > w + 2) return false;
      const int64_t p = x - 3 + kPadBits;
      m = 0;
      for (int dy = 0; dy < 7; ++dy) {
        uint64_t v;
        std::memcpy(&v, rowOf(y - 3 + dy) + p / 8, sizeof v);
        m |= ((v >> (p % 8)) & 0x7F) << (dy * 7);
      }
      return true;
    };
    // near reads the window; the rules of the same move take it from there.
    int64_t heldX = INT64_MIN, heldY = INT64_MIN;
    uint64_t held = 0;
    auto near = [&](int x, int y) {
      heldX = INT64_MIN;
      if (!screenColour) return false;
      if (!windowBits(x, y, held)) return true;
      heldX = x, heldY = y;
      return held != 0;
    };
    auto window = [&](int64_t x, int64_t y, uint64_t& out) {
      if (x != heldX || y != heldY) return false;
      out = held;
      return true;
    };
    // What each line drew is read again only once a trace is to look there:
    // the lines of a pass lie on diagonals the pass's later traces, further
    // right, mostly do not read, and those of the last pass are read by none.
    // Each waits here with the diagonals its pixels can lie on; a trace about
    // diagonal s reads diagonals s - 6 .. s + 6 (its window), and before it
    // reads one that a waiting line's can reach, all are read again.
    struct Reread {
      HatchPoint a, b;       // a above b
      gdi::Rect wrote;       // the box the line's append wrote
      int64_t reach;         // its pen's reach and a pixel of rounding
      bool thin;             // a one-pixel pen
      int64_t below, above;  // the diagonals its pixels can lie on
    };
    std::vector<Reread> waiting;
    int64_t waitingBelow = INT64_MAX, waitingAbove = INT64_MIN;
    std::function<void()> readWaiting;
    // The moves from (x, y) on before the next point whose kCrossMask pixels
    // are not all off: at those no rule applies. Pixel (x + dx, y + dy) lies
    // on diagonal x + y + dx + dy.
    auto clear = [&](int64_t x, int64_t y) -> int64_t {
      constexpr int64_t kNone = INT64_MAX / 4;
      const int64_t s = x + y;
      // The trace's window and cross read diagonals s - 6 .. s + 6 only.
      if (s - 6 <= waitingAbove && s + 6 >= waitingBelow) readWaiting();
      if (y < 0) return 0;
      // Diagonals s - 2 .. s + 2 are all empty beyond these.
      if (s < -2 || s > w + h || y >= h + 1) return kNone;
      // Each word j is rows 64 (j - 1) .. 64 j - 1 of diagonals s - 2 .. s + 2.
      const uint64_t* d[5] = {diagonal(s - 2), diagonal(s - 1), diagonal(s), diagonal(s + 1), diagonal(s + 2)};
      auto crossWord = [&](size_t j) {
        const uint64_t above = (d[1][j] << 1) | (d[1][j - 1] >> 63);  // (x, y - 1)
        const uint64_t below = (d[3][j] >> 1) | (d[3][j + 1] << 63);  // (x, y + 1)
        return d[0][j] | d[1][j] | d[2][j] | d[3][j] | d[4][j] | above | below;
      };
      const size_t b = static_cast<size_t>(y) + 64;
      size_t j = b / 64;
      uint64_t c = crossWord(j) & (~uint64_t{0} << (b % 64));
      while (c == 0) {
        if (++j + 1 >= diagWords) return kNone;
        c = crossWord(j);
      }
      return static_cast<int64_t>(j * 64 + static_cast<size_t>(std::countr_zero(c)) - b);
    };
    // The canvas's dirty box tells where each append wrote: the box the
    // window has yet to show is taken here and given back, grown by every
    // append's, once the lines are drawn.
    gdi::Rect toShow = painting->TakeDirty();
    // The rows the line can have changed, each over the pixels the line can
    // reach there: its pen's width and a pixel of rounding about the
    // segment. A line in another colour hides outline pixels, one in the
    // scan colour adds some.
    auto reread = [&](const Reread& r) {
      const HatchPoint a = r.a, b = r.b;
      const int64_t reach = r.reach;
      const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
      // Every segment of the trace lies on its diagonal (x + y the same at
      // both ends): its x at row y is a whole pixel, and over the rows
      // y - reach .. y + reach it spans the x of the two ends of that
      // stretch. Any other segment is given the whole span of its ends.
      const bool onDiagonal = dx == -dy;
      // A one-pixel pen writes one pixel a row between the ends, within the
      // rounding of the ends' round trip (a pixel each way at either end) of
      // the segment's own x at that row: those rows need only the reach
      // about that x. Beyond the ends, and for wider pens, every pixel within
      // the reach of any pixel of the segment.
      const int64_t spanLo = std::min(a.x, b.x), spanHi = std::max(a.x, b.x);
      // Within the box of what the append wrote, too.
      const int64_t y1 = std::max<int64_t>({0, a.y - reach, r.wrote.top});
      const int64_t y2 = std::min<int64_t>({h - 1, b.y + reach, r.wrote.bottom - 1});
      for (int64_t y = y1; y <= y2; ++y) {
        int64_t lo = spanLo, hi = spanHi;
        if (onDiagonal && dy != 0) {
          const int64_t c = int64_t{a.x} + a.y;
          if (r.thin && y >= a.y && y <= b.y) {
            lo = hi = c - y;
          } else {
            lo = c - std::clamp<int64_t>(y + reach, a.y, b.y), hi = c - std::clamp<int64_t>(y - reach, a.y, b.y);
          }
        }
        const int64_t x0 = std::max<int64_t>(lo - reach, r.wrote.left), x1 = std::min<int64_t>(hi + reach, r.wrote.right - 1);
        if (x1 < 0 || x0 >= w || x0 > x1) continue;
        readRow(static_cast<int>(y), static_cast<int>(std::max<int64_t>(x0, 0)), static_cast<int>(std::min<int64_t>(x1, w - 1)));
      }
    };
    readWaiting = [&] {
      for (const Reread& r : waiting) reread(r);
      waiting.clear();
      waitingBelow = INT64_MAX, waitingAbove = INT64_MIN;
    };
    Passes(on, near, scan, lineCount, w, h, [&](const HatchSegment& seg) {
      append(seg);
      bits = img.constBits();
      heldX = INT64_MIN;
      const gdi::Rect wrote = painting->TakeDirty();
      if (wrote.Empty()) return;
      if (toShow.Empty()) {
        toShow = wrote;
      } else {
        toShow = {std::min(toShow.left, wrote.left), std::min(toShow.top, wrote.top),
                  std::max(toShow.right, wrote.right), std::max(toShow.bottom, wrote.bottom)};
      }
      const int penWidth = painting->GetPen().width;
      Reread r{seg.a, seg.b, wrote, 2 + std::max(1, penWidth), penWidth <= 1, 0, 0};
      if (r.a.y > r.b.y) std::swap(r.a, r.b);
      // Every pixel read again lies within two reaches of the diagonal of a
      // segment on one (x + y the same at both ends), within the box of the
      // rows and span read for any other.
      if (int64_t{r.a.x} + r.a.y == int64_t{r.b.x} + r.b.y && r.a.y != r.b.y) {
        r.below = int64_t{r.a.x} + r.a.y - 2 * r.reach, r.above = int64_t{r.a.x} + r.a.y + 2 * r.reach;
      } else {
        r.below = int64_t{std::min(r.a.x, r.b.x)} + r.a.y - 2 * r.reach;
        r.above = int64_t{std::max(r.a.x, r.b.x)} + r.b.y + 2 * r.reach;
      }
      waitingBelow = std::min(waitingBelow, r.below), waitingAbove = std::max(waitingAbove, r.above);
      waiting.push_back(r);
    }, window, clear);
    painting->MarkDirty(toShow);
  } else if (painting) {
    auto on = [painting, d](int x, int y) {
      const QImage& img = painting->Image();
      if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return false;
      return static_cast<int64_t>(gdi::FromQRgb(img.pixel(x, y))) == static_cast<int64_t>(d);
    };
    Passes(on, [](int, int) { return true; }, scan, lineCount, painting->Image().width(), painting->Image().height(),
           append);
  }
  if (zoomedWidths) {
    app::Live.ZoomedLineWidth = true;
    block::RepaintSheet(1, v.ClientHeight, v.ClientWidth);
  }
  // One run, one undo step.
  undo::EndUndoGroup();
}

}  // namespace generators
