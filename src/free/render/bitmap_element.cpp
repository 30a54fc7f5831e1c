#include "free/render/bitmap_element.h"

#include "free/render/device_scale.h"
#include "free/render/render_state.h"
#include "model/element_store.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace freerender {

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;

// Cosine and sine of `angle` degrees. Quarter turns are exact, so that a
// turn by 90, 180 or 270 degrees moves every pixel without the one-pixel
// edge shift a rounded cosine of 90 degrees would give under truncation.
void CosSin(int angle, long double& c, long double& s) {
  if (angle % 90 == 0) {
    static constexpr int kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
    const int q = ((angle / 90) % 4 + 4) % 4;
    c = kCos[q];
    s = kSin[q];
    return;
  }
  const long double a = static_cast<long double>(angle) * kPi / 180.0L;
  c = std::cos(a);
  s = std::sin(a);
}

int64_t Trunc(long double v) { return static_cast<int64_t>(v); }

QRgb Tint(int treatment) {
  switch (treatment) {
    case 3: return qRgb(255, 0, 0);
    case 4: return qRgb(0, 0, 255);
    case 5: return qRgb(0, 255, 0);
    case 6: return qRgb(255, 255, 0);
    default: return 0;
  }
}

// Turned pictures kept across repaints, keyed by the picture (its cache key:
// the image cache hands out the same picture until its file changes), the
// angle and the colour treatment; the oldest go once the pixels pass the
// budget.
struct TurnedEntry {
  qint64 key;
  int angle, treatment;
  QImage image;
};
constexpr int64_t kTurnedCachePixels = 32LL * 1024 * 1024;
std::deque<TurnedEntry>& TurnedCache() {
  static std::deque<TurnedEntry> cache;
  return cache;
}

QImage TurnedCached(const QImage& source, int angle, int treatment) {
  std::deque<TurnedEntry>& cache = TurnedCache();
  const qint64 key = source.cacheKey();
  for (const TurnedEntry& t : cache)
    if (t.key == key && t.angle == angle && t.treatment == treatment) return t.image;
  QImage turned = TurnBitmap(source, angle, treatment);
  if (turned.isNull()) return turned;
  cache.push_back({key, angle, treatment, turned});
  int64_t pixels = 0;
  for (const TurnedEntry& t : cache) pixels += int64_t{t.image.width()} * t.image.height();
  while (cache.size() > 1 && pixels > kTurnedCachePixels) {
    pixels -= int64_t{cache.front().image.width()} * cache.front().image.height();
    cache.pop_front();
  }
  return turned;
}

bool IsIndexed(QImage::Format f) {
  return f == QImage::Format_Indexed8 || f == QImage::Format_Mono || f == QImage::Format_MonoLSB;
}

}  // namespace

QImage TurnBitmap(const QImage& source, int angle, int treatment) {
  if (source.isNull()) return {};
  // The work copy: three colour bytes per pixel (the fourth is ignored).
  const QImage work = source.convertToFormat(QImage::Format_RGB32);
  if (work.isNull()) return {};
  const int64_t w = work.width(), h = work.height();
  long double c = 1, s = 0;
  CosSin(angle, c, s);

  // Corner (0, 0) stays where it is, so the box starts from it.
  int64_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  const int64_t corners[3][2] = {{w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
  for (const auto& k : corners) {
    const long double x = static_cast<long double>(k[0]), y = static_cast<long double>(k[1]);
    const int64_t tx = Trunc(x * c - y * s), ty = Trunc(x * s + y * c);
    minX = std::min(minX, tx);
    maxX = std::max(maxX, tx);
    minY = std::min(minY, ty);
    maxY = std::max(maxY, ty);
  }
  const int64_t rw = maxX - minX + 1, rh = maxY - minY + 1;
  if (rw <= 0 || rh <= 0 || rw > kTurnedBitmapPixelCap / rh) return {};

  QImage result(static_cast<int>(rw), static_cast<int>(rh), QImage::Format_RGB32);
  if (result.isNull()) return {};
  result.fill(qRgb(255, 255, 255));
  // Inverse mapping: cos(-a) = c, sin(-a) = -s.
  const long double ns = -s;
  for (int64_t y = minY; y <= maxY; ++y) {
    const long double fy = static_cast<long double>(y);
    auto* out = reinterpret_cast<QRgb*>(result.scanLine(static_cast<int>(y - minY)));
    for (int64_t x = minX; x <= maxX; ++x) {
      const long double fx = static_cast<long double>(x);
      const int64_t sx = Trunc(fx * c - fy * ns), sy = Trunc(fx * ns + fy * c);
      if (sx < 0 || sx >= w || sy < 0 || sy >= h) continue;
      QRgb p = reinterpret_cast<const QRgb*>(work.constScanLine(static_cast<int>(sy)))[sx];
      if (treatment == 2) {
        const int g = (qBlue(p) + qGreen(p) + qRed(p)) / 3;
        p = qRgb(g, g, g);
      }
      out[x - minX] = p | 0xFF000000u;
    }
  }

  if (const QRgb tint = Tint(treatment)) {
    // Only pixels none of whose bytes is saturated: white stays white.
    for (int y = 0; y < result.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
      for (int x = 0; x < result.width(); ++x)
        if (qRed(row[x]) != 255 && qGreen(row[x]) != 255 && qBlue(row[x]) != 255) row[x] = tint;
    }
  }

  if (source.depth() != 24) {
    const QImage::Format f = source.format();
    result = IsIndexed(f) ? result.convertToFormat(f, source.colorTable()) : result.convertToFormat(f);
  }
  return result;
}

void DrawBitmapElement(const QImage& source, int angle, int centreX, int centreY, int index, int device) {
  // The box comes from the element; the centre the callers pass is not needed.
  (void)centreX;
  (void)centreY;
  const freedata::Store& st = freedata::FreeDataStore;
  gdi::Canvas* canvas = nullptr;
  int boxSlot = device, colourSlot = device;
  switch (device) {
    case 1: case 2: case 3: case 4:
      canvas = parts::TargetCanvases.Sheet[static_cast<size_t>(device)];
      break;
    case 6:
      canvas = parts::TargetCanvases.Printer;
      boxSlot = st.ReceivingSurface;
      colourSlot = Render.BitmapElementWindow;
      break;
    case 7:
      canvas = parts::TargetCanvases.PrintView;
      boxSlot = Render.PreviewElementWindow;
      colourSlot = Render.BitmapElementWindow;
      break;
    default:
      return;  // no canvas for this device
  }
  if (!canvas || boxSlot < 1 || boxSlot > 4 || colourSlot < 1 || colourSlot > 4 || !st.ValidIndex(index)) return;
  const freedata::FreeDataElement& box = st.At(boxSlot, index);
  const QImage turned = TurnedCached(source, angle, st.At(colourSlot, index).Param3 / 100);
  if (turned.isNull()) return;

  int A = 0, B = 0, C = 0, D = 0;
  if (device <= 4) {
    A = Narrow(WindowX(device, box.X1));
    B = Narrow(WindowY(device, box.Y1));
    C = Narrow(WindowX(device, box.X2));
    D = Narrow(WindowY(device, box.Y2));
  } else if (device == 6) {
    A = WorldToPrinterX(boxSlot, box.X1);
    B = WorldToPrinterY(boxSlot, box.Y1);
    C = WorldToPrinterX(boxSlot, box.X2);
    D = WorldToPrinterY(boxSlot, box.Y2);
  } else {
    A = WorldToPreviewX(boxSlot, box.X1);
    B = WorldToPreviewY(boxSlot, box.Y1);
    C = WorldToPreviewX(boxSlot, box.X2);
    D = WorldToPreviewY(boxSlot, box.Y2);
  }
  // A reversed rectangle makes the stretch mirror the picture.
  gdi::Rect rc{A, B, C, D};
  switch (box.Param3 % 10) {
    case 1: rc = gdi::Rect{C, B, A, D}; break;
    case 2: rc = gdi::Rect{A, D, C, B}; break;
    case 3: rc = gdi::Rect{C, D, A, B}; break;
    default: break;
  }
  if (device == 6) canvas->StretchDraw(rc, turned);  // paper: opaque
  else canvas->StretchDraw(rc, turned, gdi::AutoTransparentColor(turned));
}

}  // namespace freerender
