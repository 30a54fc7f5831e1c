// The relay curves of the coordination chart: the coordinate conversions
// of the two formats, one curve (or straight steps) per relay row, the
// instantaneous element and the numbered labels.
#include "generators/chart/ocr_chart.h"

#include <algorithm>
#include <cmath>

#include "model/spline.h"

namespace generators {
namespace {

int32_t Rnd(long double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int32_t>(std::nearbyint(std::clamp(v, -2.0e9L, 2.0e9L)));
}

// The primary current of a secondary current i, referred to the base
// voltage, times f / 100; computed left to right as the chart always has.
long double Primary(int32_t v, int32_t ct, int32_t i, double vb) {
  return static_cast<long double>(v) / vb / 1000 * ct / 1000 * i / 5000;
}
long double Primary(int32_t v, int32_t ct, int32_t i, double vb, int percent) {
  return Primary(v, ct, i, vb) * percent / 100;
}

// The logarithm of a positive value; a value that is not positive (a
// table that slipped past the row test) lands on the left edge, never NaN.
long double Lg(long double v) { return v > 0 ? std::log10(v) : -10.0L; }

struct Format {
  bool jea;
  int32_t X(int32_t v, int32_t ct, int32_t i, int code, double vb) const {
    return jea ? OcrMultipleToX(v, ct, i, code, vb) : OcrStdMultipleToX(v, ct, i, code, vb);
  }
  int32_t Current(int32_t v, int32_t ct, int32_t i, double vb) const {
    return jea ? OcrCurrentToX(v, ct, i, vb) : OcrStdCurrentToX(v, ct, i, vb);
  }
  int32_t Y(int32_t t) const { return jea ? OcrTimeToY(t) : OcrStdTimeToY(t) + 1600; }
  int32_t Edge() const { return jea ? 48083 : 49000; }
  // The instantaneous operating time; below 2 ms it is 50 ms.
  int32_t InstantY(int32_t ti) const {
    if (ti < 2) ti = 50;
    return jea ? 64768 - Rnd(Lg(ti / 10.0L) * 10628) : 1600 + 42000 - Rnd(Lg(ti / 10.0L) * 10000);
  }
};

constexpr int kTimeCodes[8] = {9, 10, 11, 12, 13, 14, 15, 16};

}  // namespace

int OcrMultiplePercent(int code) {
  switch (code) {
    case 1: return 100;
    case 2: return 110;
    case 9: return 150;
    case 10: return 200;
    case 11: return 300;
    case 12: return 400;
    case 13: return 500;
    case 14: return 600;
    case 15: return 700;
    case 16: return 1000;
    default: return 0;
  }
}

int32_t OcrStdCurrentToX(int32_t v, int32_t ct, int32_t i, double vb) {
  return Rnd((Lg(Primary(v, ct, i, vb)) - 1) * 10000) + 6000;
}

int32_t OcrStdMultipleToX(int32_t v, int32_t ct, int32_t i, int code, double vb) {
  return Rnd((Lg(Primary(v, ct, i, vb, OcrMultiplePercent(code))) - 1) * 10000) + 6000;
}

int32_t OcrStdTimeToY(int32_t t) { return 42000 - Rnd((Lg(t / 1000.0L) + 2) * 10000); }

int32_t OcrCurrentToX(int32_t v, int32_t ct, int32_t i, double vb) {
  return Rnd(Lg(Primary(v, ct, i, vb)) * 10628) + 500;
}

int32_t OcrMultipleToX(int32_t v, int32_t ct, int32_t i, int code, double vb) {
  return Rnd(Lg(Primary(v, ct, i, vb, OcrMultiplePercent(code))) * 10628) + 500;
}

int32_t OcrTimeToY(int32_t t) { return 64768 - Rnd((Lg(t / 1000.0L) + 2) * 10628); }

void AddOcrCurves(ChartItems& out, const OcrChartData& c, bool jea) {
  const Format f{jea};
  const double vb = c.OcrBaseVoltage;
  const int32_t y25 = f.Y(25000);
  const int32_t edge = f.Edge();
  auto mark = [&out] {
    ChartItem e;
    e.kind = kOcrCurvesBound;
    e.color = 1;
    out.push_back(e);
  };
  mark();
  struct Label {
    int row;
    int32_t x0;
  };
  std::vector<Label> labels;
  // Every row refers its currents to the base voltage: without a positive
  // one there is nothing to draw.
  const bool voltageOk = std::isfinite(vb) && vb > 0;
  for (int r = 1; r <= kOcrRows && voltageOk; ++r) {
    const int32_t v = c.Value(3, r), ct = c.Value(4, r), tap = c.Value(5, r);
    if (v <= 0 || ct <= 0 || tap <= 0) continue;
    const int32_t color = c.OcrRowColor[static_cast<size_t>(r - 1)];
    const int width = std::clamp(c.OcrRowWidth[static_cast<size_t>(r - 1)], 1, 30);
    auto line = [&](int kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
      ChartItem e;
      e.kind = kind;
      e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
      e.color = color;
      e.width = width;
      out.push_back(e);
    };
    int k = 0;
    for (int code : kTimeCodes)
      if (c.Value(code, r) > 10) ++k;
    const int32_t xInst = c.Value(7, r) > 10 ? f.Current(v, ct, c.Value(7, r), vb) : 0;
    const int32_t yInst = f.InstantY(c.Value(8, r));
    if (k == 0) continue;
    if (k == 1) {
      const int32_t x0 = f.X(v, ct, tap, 1, vb);
      labels.push_back({r, x0});
      int32_t t = 0;
      for (int code : kTimeCodes)
        if (c.Value(code, r) > 10) t = c.Value(code, r);
      const int32_t yt = f.Y(t);
      line(1, x0, y25, x0, yt);
      if (xInst != 0) {
        line(1, x0, yt, xInst, yt);
        line(1, xInst, yt, xInst, yInst);
        line(1, xInst, yInst, edge, yInst);
      } else {
        line(1, x0, yt, edge, yt);
      }
      continue;
    }
    // A spline chain through the 100 % start, a dummy 110 % point a third
    // of the way down and the entered times.
    const int32_t x0 = f.X(v, ct, tap, 1, vb) + 100;
    labels.push_back({r, x0});
    const int n = k + 2;
    std::vector<std::pair<int32_t, int32_t>> vertices{{x0, y25}};
    for (int code : kTimeCodes) {
      const int32_t t = c.Value(code, r);
      if (t <= 10) continue;
      const int32_t yt = f.Y(t);
      if (vertices.size() == 1) vertices.emplace_back(f.X(v, ct, tap, 2, vb), y25 + (yt - y25) / 3);
      vertices.emplace_back(f.X(v, ct, tap, code, vb), yt);
    }
    for (size_t j = 0; j < vertices.size(); ++j) {
      ChartItem e;
      e.kind = 8;
      e.x1 = vertices[j].first;
      e.y1 = vertices[j].second;
      e.p1 = static_cast<int32_t>(j + 1);
      e.p2 = n;
      e.styleWord = j == 0 ? xInst : 0;
      e.color = color;
      e.width = width;
      out.push_back(e);
    }
    if (xInst == 0) continue;
    // The instantaneous element: from the curve down to its time, then
    // level to the right edge.
    freedata::SplineState& sp = freedata::Spline;
    freedata::SplineSaveKnots();
    for (int j = 1; j <= n; ++j) {
      sp.KnotX[static_cast<size_t>(j)] = vertices[static_cast<size_t>(j - 1)].first;
      sp.KnotY[static_cast<size_t>(j)] = vertices[static_cast<size_t>(j - 1)].second;
    }
    freedata::SplineSetup(n);
    const int32_t xLast = vertices.back().first;
    if (xLast < xInst) {
      double xPrev = 0, yPrev = 0, xEnd = 0, yEnd = 0;
      for (int i = 0; i <= 100; ++i) {
        freedata::SplinePoint(i / 100.0);
        xPrev = xEnd, yPrev = yEnd;
        xEnd = sp.ResultX, yEnd = sp.ResultY;
      }
      if (xEnd == xPrev) xPrev += 0.1;
      const double yExt = yPrev + (yEnd - yPrev) * (xInst - xPrev) / (xEnd - xPrev);
      const int32_t yFrom = yExt >= yEnd ? Rnd(yExt) : Rnd(yEnd);
      line(2, Rnd(xEnd), Rnd(yEnd), xInst, yFrom);
      line(1, xInst, yFrom, xInst, yInst);
      line(1, xInst, yInst, edge, yInst);
    } else {
      // The drop starts where the curve reaches the pick-up; when its first
      // point already lies there, at that first point.
      freedata::SplinePoint(0);
      double yPrev = sp.ResultY;
      for (int i = 0; i <= 100; ++i) {
        freedata::SplinePoint(i / 100.0);
        if (sp.ResultX >= xInst || i == 100) {
          line(1, xInst, Rnd(yPrev), xInst, yInst);
          line(1, xInst, yInst, edge, yInst);
          break;
        }
        yPrev = sp.ResultY;
      }
    }
    freedata::SplineRestoreKnots();
  }
  // Labels, left to right, never closer than 1,200 units.
  std::stable_sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.x0 < b.x0; });
  int32_t lx = 0;
  for (size_t j = 0; j < labels.size(); ++j) {
    const int32_t x0 = labels[j].x0;
    if (j == 0) lx = x0 - 2600 > 6000 ? x0 - 2000 : 6600;
    else lx = x0 - 2600 > lx + 600 ? x0 - 2000 : lx + 1200;
    ChartItem leader;
    leader.kind = 82;
    leader.x1 = x0, leader.y1 = y25, leader.x2 = lx, leader.y2 = y25 - 2000;
    leader.p1 = 1, leader.p2 = 6000, leader.p3 = 480, leader.p4 = 20;
    leader.width = 4;
    out.push_back(leader);
    const long double a = std::atan2(2000.0L, static_cast<long double>(lx - x0));
    const int32_t cx = (2 * lx + Rnd(600 * std::cos(a) - 600) + Rnd(600 * std::cos(a) + 600)) / 2;
    const int32_t cy = (2 * (y25 - 2000) + Rnd(-600 * std::sin(a) - 600) + Rnd(-600 * std::sin(a) + 600)) / 2;
    ChartItem circle;
    circle.kind = 110;
    circle.x1 = cx - 600, circle.y1 = cy - 600, circle.x2 = cx + 600, circle.y2 = cy + 600;
    circle.p3 = 16777215;
    circle.width = 4;
    out.push_back(circle);
    ChartItem number;
    number.kind = 51;
    number.x1 = labels[j].row < 10 ? cx - 200 : cx - 400;
    number.y1 = cy - 400;
    number.size = 14;
    number.text = std::to_string(labels[j].row);
    out.push_back(number);
  }
  mark();
}

}  // namespace generators
