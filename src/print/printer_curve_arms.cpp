// Splines, cloud lines and Bezier curves on the printer, plain and
// hatched: vertex chains drawn from their first vertex in printer pixels.
#include "model/spline.h"
#include "free/render/bezier.h"
#include "free/render/curve_ticks.h"
#include "free/render/render_state.h"
#include "free/render/styled_line.h"
#include "free/render/target_paths.h"
#include "model/element_store.h"
#include "print/printer_arms.h"
#include "print/printer_pens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace printrender {

namespace {

using freerender::detail::N;
using freerender::detail::R;
using gdi::Point;
constexpr double kPi = std::numbers::pi;
// The knot arrays hold 501 knots: a closed spline repeats its first point.
constexpr int kMaxSplineVertices = 500;

gdi::ColorRef Rgb(int32_t v) { return static_cast<gdi::ColorRef>(v) & 0xFFFFFFu; }

struct ChainWords {
  int n = 0;
  int closure = 0;  // vertex 3's closure code; a two-vertex chain is open
  Point tip;        // the tip point of closure code 2
};

ChainWords Words(const Arm& a, int n) {
  ChainWords w;
  w.n = n;
  if (n >= 3) {
    const freedata::FreeDataElement& v3 = a.Vertex(3);
    w.closure = v3.Param3;
    w.tip = {N(a.X(v3.X2)), N(a.Y(v3.Y2))};
  }
  return w;
}

// The fill's pen and brush: a solid brush in the chain's fill colour
// (vertex 2's word 6, as stored in every colour mode), a white solid pen.
void FillPen(const Arm& a) {
  a.c->SetBrushStyle(gdi::BrushStyle::Solid);
  a.c->SetBrushColor(Rgb(a.Vertex(2).Param3));
  a.c->SetPenStyle(gdi::PenStyle::Solid);
  a.c->SetPenColor(0xFFFFFF);
}

// The chain's fill: `trace` recorded as a path and filled, or, for a
// picture, closed and kept for the picture's clip. The brush is clear after.
void FillChainPath(const Arm& a, bool picture, const std::function<void()>& trace) {
  FillPen(a);
  freerender::BeginPathOnTarget(a.paths);
  trace();
  if (picture) {
    a.c->CloseFigure();
    a.c->EndPath();
  } else {
    freerender::FillPathOnTarget(a.paths);
  }
  a.c->SetBrushStyle(gdi::BrushStyle::Clear);
}

// Shadow ticks draw with the width digit of word 7, the element's pen
// width given back afterwards.
class TickPen {
 public:
  explicit TickPen(const Arm& a) : c_(a.c), kept_(a.c->GetPen().width) { c_->SetPenWidth(a.e->Param4 / 1000 % 10); }
  ~TickPen() { c_->SetPenWidth(kept_); }
  TickPen(const TickPen&) = delete;
  TickPen& operator=(const TickPen&) = delete;

 private:
  gdi::Canvas* c_;
  int kept_;
};

struct TickDigits {
  int length, density, slant, side;
};
TickDigits DigitsOf(int32_t w7) { return {w7 % 10, w7 / 10 % 10, w7 / 100 % 10, w7 / 10000}; }

// The 101 samples of the spline through the chain's points in printer
// pixels. The knot arrays are the Free Mode input's point buffer: they are
// given back as they were.
std::array<Point, 101> SplineSamples(const Arm& a, int n, int closure) {
  freedata::SplineState& sp = freedata::Spline;
  static std::array<int32_t, freedata::kSplineKnotCapacity + 1> keepX, keepY;
  keepX = sp.KnotX;
  keepY = sp.KnotY;
  for (int k = 1; k <= n; ++k) {
    sp.KnotX[static_cast<size_t>(k)] = N(a.X(a.Vertex(k).X1));
    sp.KnotY[static_cast<size_t>(k)] = N(a.Y(a.Vertex(k).Y1));
  }
  if (closure == 1) {
    sp.KnotX[static_cast<size_t>(n + 1)] = sp.KnotX[1];
    sp.KnotY[static_cast<size_t>(n + 1)] = sp.KnotY[1];
    freedata::SplineSetup(n + 1);
  } else {
    freedata::SplineSetup(n);
  }
  std::array<Point, 101> s{};
  for (int i = 0; i <= 100; ++i) {
    freedata::SplinePoint(i / 100.0);
    s[static_cast<size_t>(i)] = {R(sp.ResultX), R(sp.ResultY)};
  }
  sp.KnotX = keepX;
  sp.KnotY = keepY;
  return s;
}

int SplineVertexCount(const Arm& a) { return std::min(ChainLength(a), kMaxSplineVertices); }

// ------------------------------------------------------------ Bezier chain

enum class BezierPass { Plain = 0, Styled = 1, Arrowheads = 2, Ticks = 3 };

// One pass over the chain's segments (the closing one of closure code 1
// last, but not for the arrowheads); closure code 2 adds the two straight
// pieces through the tip point to the outlines.
void BezierChainPrinter(const Arm& a, BezierPass pass) {
  const int n = ChainLength(a);
  if (n < 4) return;
  const ChainWords w = Words(a, n);
  const std::vector<freerender::BezierSamples> segs = freerender::BezierSegments(a, a.s, a.index, n);
  const size_t drawn = pass == BezierPass::Arrowheads && w.closure == 1 ? segs.size() - 1 : segs.size();
  gdi::Canvas* c = a.c;
  const int dash = a.DashKind();
  const TickDigits t = DigitsOf(a.e->Param4);
  for (size_t k = 0; k < drawn; ++k) {
    const freerender::BezierSamples& q = segs[k];
    switch (pass) {
      case BezierPass::Plain:
        // One connected figure: a filled path needs it.
        if (k == 0) c->MoveTo(q[0].x, q[0].y);
        for (size_t i = k == 0 ? 1 : 0; i < q.size(); ++i) c->LineTo(q[i].x, q[i].y);
        break;
      case BezierPass::Styled:
        for (size_t i = 1; i < q.size(); i += 2)
          freerender::DrawStyledLine(q[i - 1].x, q[i - 1].y, q[i].x, q[i].y, 0, 0, 0, 0, 0, dash, freerender::kFreeLine);
        break;
      case BezierPass::Ticks:
        for (size_t i = 1; i < q.size(); i += 2)
          freerender::DrawCurveTicks(6, 0, q[i - 1].x, q[i - 1].y, q[i].x, q[i].y, t.length, t.density, t.slant, t.side);
        break;
      case BezierPass::Arrowheads: break;
    }
  }
  if (pass == BezierPass::Arrowheads) {
    const freerender::BezierSamples& first = segs.front();
    const freerender::BezierSamples& last = segs[drawn - 1];
    ChainArrowheads(a, first[0], first[1], last[99], last[100]);
    return;
  }
  if (w.closure != 2) return;
  const Point end = segs.back()[100], start{N(a.X(a.e->X1)), N(a.Y(a.e->Y1))};
  if (pass == BezierPass::Plain) {
    c->LineTo(w.tip.x, w.tip.y);
    c->LineTo(start.x, start.y);
  } else if (pass == BezierPass::Styled) {
    freerender::DrawStyledLine(end.x, end.y, w.tip.x, w.tip.y, 0, 0, 0, 0, 0, dash, freerender::kFreeLine);
    freerender::DrawStyledLine(w.tip.x, w.tip.y, start.x, start.y, 0, 0, 0, 0, 0, dash, freerender::kFreeLine);
  }
}

}  // namespace

void SplinePrinterArm(Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  if (!ChainPrints(a)) return;
  const int n = SplineVertexCount(a);
  if (n < 2) return;
  const ChainWords w = Words(a, n);
  const std::array<Point, 101> s = SplineSamples(a, n, w.closure);
  gdi::Canvas* c = a.c;
  // 1. The fill (colour fills only: a spline has no picture).
  if (e.Param3 == 1)
    FillChainPath(a, false, [&] {
      c->MoveTo(s[0].x, s[0].y);
      for (size_t i = 1; i < s.size(); ++i) c->LineTo(s[i].x, s[i].y);
      if (w.closure == 2) {
        c->LineTo(w.tip.x, w.tip.y);
        c->LineTo(s[0].x, s[0].y);
      }
    });
  SetPrinterPenColor(e.Color);
  const int dash = a.DashKind();
  // The last two samples drawn carry the end arrowhead.
  size_t lastDrawn = 100;
  if (dash == 0) {
    // A solid outline stops at the first sample right of the x limit.
    const bool limited = e.Param5 != 0;
    const int64_t limit = limited ? a.X(e.Param5) : 0;
    bool stopped = false;
    for (size_t i = 0; i < s.size(); ++i) {
      if (limited && limit < s[i].x) {
        stopped = true;
        lastDrawn = std::max<size_t>(i, 1) - 1;
        break;
      }
      if (i == 0) c->MoveTo(s[0].x, s[0].y);
      else c->LineTo(s[i].x, s[i].y);
    }
    if (!stopped && w.closure == 2) {
      c->LineTo(w.tip.x, w.tip.y);
      c->LineTo(s[0].x, s[0].y);
    }
  } else {
    // The first hundredth of the curve stays empty.
    for (size_t i = 2; i < s.size(); ++i)
      freerender::DrawStyledLine(s[i - 1].x, s[i - 1].y, s[i].x, s[i].y, 0, 0, 0, 0, 0, dash, freerender::kFreeLine);
    auto styled = [&](Point p, Point q) {
      freerender::DrawStyledLine(p.x, p.y, q.x, q.y, 0, 0, 0, 0, 0, dash, freerender::kFreeLine);
    };
    if (w.closure == 1) styled(s[100], s[0]);
    if (w.closure == 2) styled(s[100], w.tip), styled(w.tip, s[0]);
  }
  if (e.X2 > 0) {
    const size_t b = std::max<size_t>(lastDrawn, 1);
    ChainArrowheads(a, s[0], s[1], s[b - 1], s[b]);
  }
  // Shadow ticks on every sample piece, the piece's number choosing them.
  if (e.Param4 > 1) {
    const TickPen pen(a);
    const TickDigits t = DigitsOf(e.Param4);
    for (int i = 1; i <= 100; ++i) {
      const Point prev = s[static_cast<size_t>(i - 1)], cur = s[static_cast<size_t>(i)];
      freerender::DrawCurveTicks(6, i, prev.x, prev.y, cur.x, cur.y, t.length, t.density, t.slant, t.side);
    }
  }
}

void CloudPrinterArm(Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  if (!ChainPrints(a)) return;
  const int n = ChainLength(a);
  if (n < 2) return;
  const ChainWords w = Words(a, n);
  const std::vector<Point> p = ChainPoints(a, n);
  const Point first = p.front(), last = p.back();
  gdi::Canvas* c = a.c;
  const int fill = e.Param3;
  const bool picture = PictureWord(fill);
  // 1. The fill path, walked backwards round the bumps.
  if (fill == 1 || picture)
    FillChainPath(a, picture, [&] {
      c->MoveTo(last.x, last.y);
      for (int k = n - 2; k >= 0; --k) {
        const Point A = p[static_cast<size_t>(k)], B = p[static_cast<size_t>(k + 1)];
        const freerender::detail::CloudBump h = freerender::detail::CloudBumpOf(A, B);
        c->ArcTo(h.l, h.t, h.r, h.b, B.x, B.y, A.x, A.y);
      }
      if (w.closure == 1) {
        const freerender::detail::CloudBump h = freerender::detail::CloudBumpOf(last, first);
        c->ArcTo(h.l, h.t, h.r, h.b, first.x, first.y, last.x, last.y);
      } else if (w.closure == 2) {
        c->LineTo(w.tip.x, w.tip.y);
        c->LineTo(last.x, last.y);
      }
    });
  SetPrinterPenColor(e.Color);
  // 2. The outline: every bump from its chord's end back to its start.
  const int dash = a.DashKind();
  auto bump = [&](Point A, Point B) {
    const freerender::detail::CloudBump h = freerender::detail::CloudBumpOf(A, B);
    if (dash == 0) c->Arc(h.l, h.t, h.r, h.b, B.x, B.y, A.x, A.y);
    else freerender::DrawStyledLine(h.l, h.t, h.r, h.b, B.x, B.y, A.x, A.y, 0, dash, freerender::kEllipseArc);
  };
  if (dash == 0) c->MoveTo(first.x, first.y);
  for (int k = 1; k < n; ++k) bump(p[static_cast<size_t>(k - 1)], p[static_cast<size_t>(k)]);
  if (w.closure == 1) {
    bump(last, first);
  } else if (w.closure == 2) {
    if (dash == 0) {
      // The pen is still at the first vertex: the arcs do not move it.
      c->LineTo(w.tip.x, w.tip.y);
      c->LineTo(last.x, last.y);
    } else {
      freerender::DrawStyledLine(last.x, last.y, w.tip.x, w.tip.y, 0, 0, 0, 0, 0, dash, freerender::kFreeLine);
      freerender::DrawStyledLine(w.tip.x, w.tip.y, first.x, first.y, 0, 0, 0, 0, 0, dash, freerender::kFreeLine);
    }
  }
  // 3. Shadow ticks round every bump, from its chord's start to its end.
  if (e.Param4 > 1) {
    const TickPen pen(a);
    const TickDigits t = DigitsOf(e.Param4);
    auto ticks = [&](Point U, Point V) {
      const freerender::detail::CloudBump h = freerender::detail::CloudBumpOf(U, V);
      const int64_t r = std::max<int64_t>(1, h.rad);
      const double beta = std::atan2(static_cast<double>(int64_t{V.y} - U.y), static_cast<double>(int64_t{U.x} - V.x));
      const int64_t g = (freerender::ArmDevice::Paper((5000 / r) * a.ratio, a.factorX) + 1) * (10 - t.density);
      for (int64_t deg = 0; deg < 181; deg += std::max<int64_t>(1, g)) {
        const double th = beta - static_cast<double>(deg) * kPi / 180;
        const int64_t ax = h.mx + R(std::cos(th) * static_cast<double>(r)), ay = h.my - R(std::sin(th) * static_cast<double>(r));
        const double phi = th + (t.slant - 5) * kPi / 18 + t.side * kPi;
        const int64_t dx = a.LenX(R(std::cos(phi) * t.length * 100)), dy = a.LenY(R(std::sin(phi) * t.length * 100));
        c->MoveTo(N(ax), N(ay));
        c->LineTo(N(ax - dx), N(ay + dy));
      }
    };
    for (int k = 1; k < n; ++k) ticks(p[static_cast<size_t>(k - 1)], p[static_cast<size_t>(k)]);
    if (w.closure == 1) ticks(last, first);
  }
  // 4. The picture in (or around) the fill path.
  if (picture) PictureFillPrinter(a, freerender::PictureShape::Path, fill == 17);
}

void BezierPrinterArm(Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  if (!ChainPrints(a)) return;
  if (ChainLength(a) < 2) return;
  const int fill = e.Param3;
  const bool picture = PictureWord(fill);
  if (fill == 1 || picture) {
    FillChainPath(a, picture, [&] { BezierChainPrinter(a, BezierPass::Plain); });
    SetPrinterPenColor(e.Color);
    // A filled curve has a solid outline whatever its line style.
    BezierChainPrinter(a, BezierPass::Plain);
  } else {
    BezierChainPrinter(a, a.DashKind() == 0 ? BezierPass::Plain : BezierPass::Styled);
  }
  if (picture && !PictureFillPrinter(a, freerender::PictureShape::Path, fill == 17)) return;
  if (e.X2 > 0) BezierChainPrinter(a, BezierPass::Arrowheads);
  if (e.Param4 > 1) {
    const TickPen pen(a);
    BezierChainPrinter(a, BezierPass::Ticks);
  }
}

void HatchedCurvePrinterArm(Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  if (e.Param2 < 2 || e.Param4 == 1 || e.Param1 != 1) return;
  const int k = e.Kind;
  const int n = k == 158 ? SplineVertexCount(a) : ChainLength(a);
  if (n < 2) return;
  const ChainWords w = Words(a, n);
  gdi::Canvas* c = a.c;
  std::vector<Point> pts;
  gdi::Rect box{10000000, 10000000, 0, 0};
  if (k == 158) {
    const std::array<Point, 101> s = SplineSamples(a, n, w.closure);
    pts.assign(s.begin(), s.end());
    // The clip box is the samples' own, the tip point in it whatever the
    // closure (a chain without one has it at the sheet origin).
    auto widen = [&](Point q) {
      box.left = std::min(box.left, q.x), box.top = std::min(box.top, q.y);
      box.right = std::max(box.right, q.x), box.bottom = std::max(box.bottom, q.y);
    };
    for (const Point& q : pts) widen(q);
    const freedata::FreeDataElement& v3 = n >= 3 ? a.Vertex(3) : e;
    widen({N(a.X(v3.X2)), N(a.Y(v3.Y2))});
    if (w.closure == 2) pts.push_back(w.tip), pts.push_back(pts.front());
  } else if (k == 159) {
    const std::vector<Point> v = ChainPoints(a, n);
    pts.push_back(v.front());
    for (int q = 1; q < n; ++q) freerender::detail::CloudBumpPoints(v[static_cast<size_t>(q - 1)], v[static_cast<size_t>(q)], pts);
    if (w.closure == 1) freerender::detail::CloudBumpPoints(v.back(), v.front(), pts);
    else if (w.closure == 2) pts.push_back(w.tip), pts.push_back(v.front());
  }
  auto outline = [&] {
    if (k == 171) {
      BezierChainPrinter(a, BezierPass::Plain);
      return;
    }
    c->MoveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) c->LineTo(pts[i].x, pts[i].y);
  };
  // A Bezier chain of fewer than four vertices has no curve to hatch.
  if (k == 171 && n < 4) return;
  HatchClosedPath(a, outline, k == 158 ? &box : nullptr);
}

}  // namespace printrender
