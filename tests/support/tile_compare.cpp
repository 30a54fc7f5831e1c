#include "support/tile_compare.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tilecmp {

Class ClassOf(QRgb c) {
  const int r = qRed(c), g = qGreen(c), b = qBlue(c);
  const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
  if (lo >= 248) return kPaper;
  const int chroma = hi - lo;
  // Weakly coloured pixels (antialiasing at the edge of black ink, greys)
  // and very dark ones are black or grey by their lightness.
  if (chroma < 48 || chroma * 4 < hi || hi < 96) return hi < 140 ? kBlack : kGrey;
  // The hue in sixths of the circle, red at 0.
  double h;
  if (hi == r) h = static_cast<double>(g - b) / chroma;
  else if (hi == g) h = 2.0 + static_cast<double>(b - r) / chroma;
  else h = 4.0 + static_cast<double>(r - g) / chroma;
  if (h < 0) h += 6.0;
  static constexpr Class kSixths[6] = {kRed, kYellow, kGreen, kCyan, kBlue, kMagenta};
  return kSixths[static_cast<int>(std::floor(h + 0.5)) % 6];
}

const char* ClassName(int c) {
  static const char* const kNames[kClassCount] = {"paper", "black", "grey",  "red",    "yellow",
                                                  "green", "cyan",  "blue",  "magenta"};
  return c >= 0 && c < kClassCount ? kNames[c] : "?";
}

std::string FitToMarks(Picture& p, const std::array<QPointF, 4>& sheet) {
  const QImage& img = p.image;
  std::vector<QPointF> ink;
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if (ClassOf(line[x]) == kMagenta) ink.emplace_back(x + 0.5, y + 0.5);
  }
  if (ink.size() < 8) return "no reference marks (" + std::to_string(ink.size()) + " magenta pixels)";
  double minX = ink[0].x(), maxX = minX, minY = ink[0].y(), maxY = minY;
  for (const QPointF& q : ink) {
    minX = std::min(minX, q.x()), maxX = std::max(maxX, q.x());
    minY = std::min(minY, q.y()), maxY = std::max(maxY, q.y());
  }
  const double midX = (minX + maxX) / 2, midY = (minY + maxY) / 2;
  std::array<QPointF, 4> sum{};
  std::array<int, 4> n{};
  for (const QPointF& q : ink) {
    const int k = (q.y() > midY ? 2 : 0) + (q.x() > midX ? 1 : 0);
    sum[static_cast<size_t>(k)] += q;
    ++n[static_cast<size_t>(k)];
  }
  std::array<QPointF, 4> at{};
  for (size_t k = 0; k < 4; ++k) {
    if (n[k] < 2) return "reference mark " + std::to_string(k) + " not found";
    at[k] = sum[k] / n[k];
  }
  // Least squares per axis over the four pairs.
  auto fit = [](const double* s, const double* q, double& a, double& b) {
    double ms = 0, mq = 0;
    for (int k = 0; k < 4; ++k) ms += s[k] / 4, mq += q[k] / 4;
    double num = 0, den = 0;
    for (int k = 0; k < 4; ++k) num += (s[k] - ms) * (q[k] - mq), den += (s[k] - ms) * (s[k] - ms);
    a = den > 0 ? num / den : 0;
    b = mq - a * ms;
  };
  double sx[4], sy[4], qx[4], qy[4];
  for (size_t k = 0; k < 4; ++k) sx[k] = sheet[k].x(), sy[k] = sheet[k].y(), qx[k] = at[k].x(), qy[k] = at[k].y();
  fit(sx, qx, p.ax, p.bx);
  fit(sy, qy, p.ay, p.by);
  if (p.ax <= 0 || p.ay <= 0) return "the reference marks lie the wrong way round";
  // The marks must sit where the map puts them: a skewed or cut picture
  // gives residuals.
  for (size_t k = 0; k < 4; ++k) {
    const double dx = p.ax * sx[k] + p.bx - qx[k], dy = p.ay * sy[k] + p.by - qy[k];
    if (std::hypot(dx, dy) > 2.0 + 0.002 * img.width())
      return "reference mark " + std::to_string(k) + " off the fitted map by " + std::to_string(std::hypot(dx, dy)) +
             " pixels";
  }
  return {};
}

QRect Raster::Cells(double x, double y, double w, double h) const {
  const int i0 = static_cast<int>(std::floor((x - x0) / cell)), j0 = static_cast<int>(std::floor((y - y0) / cell));
  const int i1 = static_cast<int>(std::floor((x + w - x0) / cell)), j1 = static_cast<int>(std::floor((y + h - y0) / cell));
  return QRect(QPoint(std::max(0, i0), std::max(0, j0)), QPoint(std::min(width, i1) - 1, std::min(height, j1) - 1));
}

Raster Pool(const Picture& p, double x0, double y0, double cell, int width, int height, const Keep& keep,
            const Classify& classOf) {
  Raster r;
  r.x0 = x0, r.y0 = y0, r.cell = cell, r.width = width, r.height = height;
  r.cls.assign(static_cast<size_t>(width) * static_cast<size_t>(height), kPaper);
  std::vector<std::array<uint32_t, kClassCount>> counts(r.cls.size());
  // Pixel columns and rows whose centres fall into the raster.
  const QImage& img = p.image;
  const int px0 = std::max(0, static_cast<int>(std::floor(p.ax * x0 + p.bx)));
  const int px1 = std::min(img.width(), static_cast<int>(std::ceil(p.ax * (x0 + width * cell) + p.bx)));
  const int py0 = std::max(0, static_cast<int>(std::floor(p.ay * y0 + p.by)));
  const int py1 = std::min(img.height(), static_cast<int>(std::ceil(p.ay * (y0 + height * cell) + p.by)));
  std::vector<int> column(static_cast<size_t>(std::max(0, px1 - px0)), -1);
  for (int x = px0; x < px1; ++x) {
    const int i = static_cast<int>(std::floor(((x + 0.5 - p.bx) / p.ax - x0) / cell));
    column[static_cast<size_t>(x - px0)] = i >= 0 && i < width ? i : -1;
  }
  for (int y = py0; y < py1; ++y) {
    const int j = static_cast<int>(std::floor(((y + 0.5 - p.by) / p.ay - y0) / cell));
    if (j < 0 || j >= height) continue;
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = px0; x < px1; ++x) {
      const QRgb c = line[x];
      if ((c & 0xFFFFFFu) == 0xFFFFFFu) continue;
      const int i = column[static_cast<size_t>(x - px0)];
      if (i < 0) continue;
      if (keep && !keep(x, y, c)) continue;
      const Class k = classOf ? classOf(c) : ClassOf(c);
      if (k != kPaper) ++counts[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)][k];
    }
  }
  // A cell is ink when a fifth of the pixels it takes has ink (any ink
  // pixel when it takes one or two): a thin stroke of a finer picture stays
  // a stroke, and a finer picture's edges do not widen its strokes.
  std::vector<uint32_t> taken(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = py0; y < py1; ++y) {
    const int j = static_cast<int>(std::floor(((y + 0.5 - p.by) / p.ay - y0) / cell));
    if (j < 0 || j >= height) continue;
    for (int x = px0; x < px1; ++x) {
      const int i = column[static_cast<size_t>(x - px0)];
      if (i >= 0) ++taken[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)];
    }
  }
  for (size_t n = 0; n < counts.size(); ++n) {
    int best = kPaper;
    uint32_t most = 0, ink = 0;
    for (int k = 1; k < kClassCount; ++k) {
      ink += counts[n][static_cast<size_t>(k)];
      if (counts[n][static_cast<size_t>(k)] > most) most = counts[n][static_cast<size_t>(k)], best = k;
    }
    if (ink * 5 < taken[n] && taken[n] > 2) best = kPaper;
    r.cls[n] = static_cast<uint8_t>(best);
  }
  return r;
}

namespace {

struct Stats {
  int ink = 0;
  double cx = 0, cy = 0;
  std::array<double, kClassCount> share{};
};

Stats StatsOf(const Raster& r, const QRect& cells) {
  Stats s;
  for (int j = cells.top(); j <= cells.bottom(); ++j)
    for (int i = cells.left(); i <= cells.right(); ++i) {
      const uint8_t k = r.At(i, j);
      if (k == kPaper) continue;
      ++s.ink;
      s.cx += i, s.cy += j;
      s.share[k] += 1;
    }
  if (s.ink) {
    s.cx /= s.ink, s.cy /= s.ink;
    for (double& v : s.share) v /= s.ink;
  }
  return s;
}

// Share of a's ink in the cells that has ink of b within reach (of the same
// class with `sameClass`).
double Cover(const Raster& a, const Raster& b, const QRect& cells, int reach, bool sameClass = false) {
  int ink = 0, hit = 0;
  for (int j = cells.top(); j <= cells.bottom(); ++j)
    for (int i = cells.left(); i <= cells.right(); ++i) {
      const uint8_t k = a.At(i, j);
      if (k == kPaper) continue;
      ++ink;
      bool found = false;
      for (int dj = -reach; dj <= reach && !found; ++dj)
        for (int di = -reach; di <= reach && !found; ++di) {
          const int u = i + di, v = j + dj;
          found = u >= 0 && v >= 0 && u < b.width && v < b.height && b.At(u, v) != kPaper &&
                  (!sameClass || b.At(u, v) == k);
        }
      hit += found;
    }
  return ink ? static_cast<double>(hit) / ink : 1.0;
}

}  // namespace

TileResult CompareTile(const Raster& screen, const Raster& output, const QRect& tile, const Tolerance& t) {
  TileResult r;
  // Over the tile with a margin of the reach: a stroke on the tile's edge
  // drawn a cell further in or out by one output counts in both
  // neighbours. Whether ink lies on ink looks across the margin too.
  const QRect cells = tile.adjusted(-t.reach, -t.reach, t.reach, t.reach) & QRect(0, 0, screen.width, screen.height);
  const Stats s = StatsOf(screen, cells), o = StatsOf(output, cells);
  r.screenInk = s.ink, r.outputInk = o.ink;
  if (s.ink < t.minInk && o.ink < t.minInk) return r;
  r.screenCover = Cover(screen, output, cells, t.reach);
  r.outputCover = Cover(output, screen, cells, t.reach);
  const bool lostScreen = r.screenCover < t.minCover, lostOutput = r.outputCover < t.minCover;
  if (t.oneWay) {
    if (o.ink >= t.minInk && lostOutput) r.faults.push_back("extra");
    else if (s.ink >= 2 * t.minInk && o.ink < t.minInk) r.faults.push_back("missing");
    return r;
  }
  if (t.screenSideOnly) {
    if (s.ink >= t.minInk && lostScreen) r.faults.push_back("missing");
    return r;
  }
  // Below the least ink on one side, the other side's few cells are the
  // edge of an element of the neighbouring tile, unless they lie off the
  // first side's ink.
  if (s.ink < t.minInk || o.ink < t.minInk) {
    if (s.ink < t.minInk && o.ink >= 2 * t.minInk && lostOutput) r.faults.push_back("extra");
    if (o.ink < t.minInk && s.ink >= 2 * t.minInk && lostScreen) r.faults.push_back("missing");
    return r;
  }
  const double side = std::max(tile.width(), tile.height());
  r.shift = std::hypot(s.cx - o.cx, s.cy - o.cy) / side;
  double l1 = 0;
  for (int k = 1; k < kClassCount; ++k) l1 += std::abs(s.share[static_cast<size_t>(k)] - o.share[static_cast<size_t>(k)]);
  r.colour = l1 / 2;
  const double ratio = static_cast<double>(o.ink) / s.ink;
  if (r.shift > t.maxShift || (lostScreen && lostOutput)) r.faults.push_back("moved");
  else if (ratio < t.minRatio || lostScreen) r.faults.push_back("missing");
  // A few cells of thin strokes double with the pixel steps of a reader.
  const bool enough = s.ink >= 3 * t.minInk;
  if ((enough && ratio > t.maxRatio) || (lostOutput && !lostScreen)) r.faults.push_back("filled or thickened");
  // Ink of one colour where the other shows another: a small element
  // recoloured among others (a dot ringed in a wrong colour) moves the
  // shares little.
  if (t.maxColour < 1.0) {
    r.colourCover = std::min(Cover(screen, output, cells, t.reach, true), Cover(output, screen, cells, t.reach, true));
    if (r.colour > t.maxColour || r.colourCover < t.minColourCover) r.faults.push_back("recoloured");
  }
  return r;
}

std::string TileResult::Describe() const {
  std::ostringstream out;
  for (size_t k = 0; k < faults.size(); ++k) out << (k ? ", " : "") << faults[k];
  out << " (ink " << screenInk << " / " << outputInk << ", shift " << shift << ", colour " << colour << ", cover "
      << screenCover << " / " << outputCover << ", colour cover " << colourCover << ")";
  return out.str();
}

}  // namespace tilecmp
