/*
 * Scales an image by averaging, for each result pixel, the source area it covers, the source being
 * taken as a bilinear surface between pixel centres. ResampleBitmap is the whole-image case of
 * ResampleBitmapPart, which maps a result pixel to its footprint and sums the integrals of the
 * cells under it. Overlap tells, one axis at a time, how much of a cell the footprint takes and
 * where the middle of that stretch lies. Refusals come back as a null image.
 */
#include "free/paint/bitmap_resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace freepaint {

namespace {

// Overlap of the footprint [lo, hi] with the cell [j, j + 1]: its width and
// its mean position within the cell.
void Overlap(double j, double lo, double hi, double& w, double& m) {
  const bool startsBefore = j > lo, endsAfter = j + 1 < hi;
  if (startsBefore && endsAfter) {
    w = 1, m = 0.5;
  } else if (endsAfter) {
    w = 1 - (lo - j), m = ((lo - j) + 1) / 2;
  } else if (startsBefore) {
    w = hi - j, m = (hi - j) / 2;
  } else {
    w = hi - lo, m = ((hi - j) + (lo - j)) / 2;
  }
}

}  // namespace

QImage ResampleBitmap(const QImage& source, int w, int h) {
  if (int64_t{w} * h > kMaxResampledPixels) return {};
  return ResampleBitmapPart(source, w, h, 0, 0, w, h);
}

QImage ResampleBitmapPart(const QImage& source, int w, int h, int x0, int y0, int pw, int ph) {
  const int W = source.width(), H = source.height();
  if (w < 2 || h < 2 || W < 2 || H < 2) return {};
  if (w > kMaxResampledSide || h > kMaxResampledSide) return {};
  // Compared by subtraction: x0 + pw could overflow an int, w - pw cannot once pw >= 1.
  if (pw < 1 || ph < 1 || x0 < 0 || y0 < 0 || x0 > w - pw || y0 > h - ph || int64_t{pw} * ph > kMaxResampledPixels)
    return {};
  const double ratio = (static_cast<double>(W) * H) / w / h;
  if (ratio > 100) return {};
  const double sx = static_cast<double>(W) / w, sy = static_cast<double>(H) / h;
  QImage out(pw, ph, QImage::Format_RGB888);
  if (out.isNull()) return {};
  const QImage src = source.convertToFormat(QImage::Format_RGB888);
  if (src.isNull()) return {};
  // Row tables, filled once.
  std::vector<const uchar*> srcRows(static_cast<size_t>(H));
  for (int i = 0; i < H; ++i) srcRows[static_cast<size_t>(i)] = src.constScanLine(i);
  std::vector<uchar*> outRows(static_cast<size_t>(ph));
  for (int i = 0; i < ph; ++i) outRows[static_cast<size_t>(i)] = out.scanLine(i);
  // Coordinates beyond the border repeat the edge pixel; cell -1 and the right neighbour of the
  // last column need this.
  auto px = [&](int j, int i) {
    j = std::clamp(j, 0, W - 1);
    i = std::clamp(i, 0, H - 1);
    return srcRows[static_cast<size_t>(i)] + 3 * static_cast<size_t>(j);
  };
  for (int Y = y0; Y < y0 + ph; ++Y) {
    // Pixel centres lie at whole coordinates, hence the half. The end stops a hair short so that a
    // footprint ending on a cell border takes no empty extra cell: sy = 1.5 and Y = 0 give
    // -0.5..0.999999, cells -1 and 0.
    const double ya = Y * sy - 0.5, yb = (Y + 1) * sy - 0.500001;
    uchar* row = outRows[static_cast<size_t>(Y - y0)];
    for (int X = x0; X < x0 + pw; ++X) {
      const double xa = X * sx - 0.5, xb = (X + 1) * sx - 0.500001;
      double acc[3] = {0, 0, 0};
      for (int i = static_cast<int>(std::floor(ya)); i <= static_cast<int>(std::floor(yb)); ++i) {
        double wy, my;
        Overlap(i, ya, yb, wy, my);
        for (int j = static_cast<int>(std::floor(xa)); j <= static_cast<int>(std::floor(xb)); ++j) {
          double wx, mx;
          Overlap(j, xa, xb, wx, mx);
          const uchar *p00 = px(j, i), *p10 = px(j + 1, i), *p01 = px(j, i + 1), *p11 = px(j + 1, i + 1);
          const double area = wx * wy;
          for (int k = 0; k < 3; ++k) {
            const double c0 = p00[k], cx = double(p10[k]) - p00[k], cy = double(p01[k]) - p00[k];
            const double cxy = double(p00[k]) + p11[k] - p10[k] - p01[k];
            // The mean of a bilinear function over a rectangle is its value at the rectangle's
            // middle, so one evaluation per cell is enough.
            acc[k] += area * (c0 + cx * mx + cy * my + cxy * mx * my);
          }
        }
      }
      for (int k = 0; k < 3; ++k)
        row[3 * (X - x0) + k] = static_cast<uchar>(std::clamp(std::nearbyint(acc[k] / ratio), 0.0, 255.0));
    }
  }
  return out;
}

}  // namespace freepaint
