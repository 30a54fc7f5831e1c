// Polylines and orthogonal polylines on the printer: vertex chains drawn
// from their first vertex, plain (with arc segments), turned, or with
// rounded corners; arrowheads and shadow ticks.
#include "free/dims/dimension_painter.h"
#include "free/geometry/polyline_chains.h"
#include "free/render/render_state.h"
#include "free/render/styled_line.h"
#include "free/render/target_paths.h"
#include "model/element_store.h"
#include "print/printer_arms.h"
#include "print/printer_pens.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace printrender {

using freerender::detail::N;
using gdi::Point;

// Vertex count of the chain at a.index, held to the elements stored: a
// damaged count never reads past the surface, and long chains print whole.
int ChainLength(const Arm& a) {
  const int count = freedata::FreeDataStore.ElementCount[static_cast<size_t>(a.s)];
  return static_cast<int>(std::clamp<int64_t>(a.e->Param2, 0, int64_t{count} - a.index));
}

// The chain guards: false when nothing of it prints.
bool ChainPrints(const Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  if (e.Param2 < 2) return false;
  if (e.Param3 != 16 && e.Param3 != 17 && e.Param4 == 1) return false;
  return e.Param1 == 1;
}

void ChainArrowheads(const Arm& a, Point s1, Point s2, Point e1, Point e2) {
  const freedata::FreeDataElement& v1 = a.Vertex(1);
  const freedata::FreeDataElement& v2 = a.Vertex(2);
  const int size = N(a.LenX(v2.X2));
  freerender::Render.FilledArrowFlag = v2.LineStyle / 100000000 == 1 ? 1 : 0;
  const int code = v1.X2, style = v1.Y2, attr = v2.Y2;
  auto paint = [&](Point p, Point q, int sel, int len) {
    freedims::PaintDimension(6, p.x, p.y, q.x, q.y, sel, style, len, attr, 1, 0, 0, 0, 0);
  };
  if (code == 1 || code == 3 || code == 4) paint(s1, s2, 1, size);
  if (code == 2 || code == 3) paint(e1, e2, 2, size);
  if (code == 4) paint(e1, e2, 4, 0);
}

std::vector<Point> ChainPoints(const Arm& a, int n) {
  std::vector<Point> p(static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k) p[static_cast<size_t>(k - 1)] = {N(a.X(a.Vertex(k).X1)), N(a.Y(a.Vertex(k).Y1))};
  return p;
}

Point ChainCentre(const Arm& a, int n) {
  int64_t sx = 0, sy = 0;
  for (int k = 1; k <= n; ++k) {
    sx += a.Vertex(k).X1 - a.originX;
    sy += a.Vertex(k).Y1 - a.originY;
  }
  return {N(sx / n), N(sy / n)};
}

namespace {

using freerender::detail::R;
using gdi::Point;
constexpr int32_t kArcMarker = 123456789;

int Sign(int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// A moved by d along its axis towards B.
Point Towards(Point A, Point B, int d) {
  if (A.y == B.y) return {N(A.x + int64_t{Sign(int64_t{B.x} - A.x)} * d), A.y};
  if (A.x == B.x) return {A.x, N(A.y + int64_t{Sign(int64_t{B.y} - A.y)} * d)};
  return A;
}

bool RightAngle(Point prev, Point c, Point next) {
  const bool inH = prev.y == c.y && prev.x != c.x, inV = prev.x == c.x && prev.y != c.y;
  const bool outH = next.y == c.y && next.x != c.x, outV = next.x == c.x && next.y != c.y;
  return (inH && outV) || (inV && outH);
}

void RoundedChain(const Arm& a, const std::vector<Point>& p, int radius) {
  const int n = static_cast<int>(p.size());
  const int dash = a.DashKind();
  const freedata::FreeDataElement& first = a.Vertex(1);
  const freedata::FreeDataElement& last = a.Vertex(n);
  const bool closed = first.X1 == last.X1 && first.Y1 == last.Y1;
  Point start = closed ? Towards(p[0], p[1], radius) : p[0];
  a.c->MoveTo(start.x, start.y);
  auto straight = [&](Point to) {
    if (dash == 0) a.c->LineTo(to.x, to.y);
    else freerender::DrawStyledLine(start.x, start.y, to.x, to.y, 0, 0, 0, 0, 0, dash, freerender::kAxisLine);
  };
  for (int k = 2; k <= n; ++k) {
    const Point C = p[static_cast<size_t>(k - 1)], prev = p[static_cast<size_t>(k - 2)];
    const bool hasNext = k < n || closed;
    const Point next = k < n ? p[static_cast<size_t>(k)] : p[1];
    if (!hasNext || !RightAngle(prev, C, next)) {
      straight(C);
      start = C;
      continue;
    }
    const Point T1 = Towards(C, prev, radius), T2 = Towards(C, next, radius);
    straight(T1);
    const int64_t mx = int64_t{T1.x} + T2.x - C.x, my = int64_t{T1.y} + T2.y - C.y;
    // Counter-clockwise on the page (y down) from the start to the end.
    const int64_t ux = T1.x - mx, uy = my - T1.y, wx = T2.x - mx, wy = my - T2.y;
    const bool t1First = ux * wy - uy * wx > 0;
    const Point s = t1First ? T1 : T2, e = t1First ? T2 : T1;
    const int l = N(mx - radius), t = N(my - radius), r = N(mx + radius), b = N(my + radius);
    if (dash == 0) a.c->Arc(l, t, r, b, s.x, s.y, e.x, e.y);
    else freerender::DrawStyledLine(l, t, r, b, s.x, s.y, e.x, e.y, 0, dash, freerender::kEllipseArc);
    a.c->MoveTo(T2.x, T2.y);
    start = T2;
  }
}

}  // namespace

void PolylinePrinterArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  if (!ChainPrints(a)) return;
  const int n = ChainLength(a);
  if (n < 2) return;
  const std::vector<Point> p = ChainPoints(a, n);
  // Only a chain of three or more vertices has a closure word.
  const int closure = n >= 3 ? a.Vertex(3).Param3 : 0;
  const int r = e.Param3;
  const bool picture = r == 16 || r == 17;
  // A picture chain's outline is the picture's path, never ink.
  if (picture) freerender::BeginPathOnTarget(a.paths);
  const bool plain = r == 0 || (e.Kind == 7 && picture);
  if (!plain && e.Kind == 6 && e.Param5 != 0) {
    const Point centre = ChainCentre(a, n);
    freegeom::DrawRotatedPolylineChain(static_cast<freegeom::ChainDevice>(a.chain), a.s, a.index, e.Param5, centre.x,
                                       centre.y);
    if (picture) a.c->AbortPath();
    return;
  }
  const int dash = a.DashKind();
  if (!plain) {
    RoundedChain(a, p, N(a.LenX(r)));
  } else if (dash == 0) {
    a.c->MoveTo(p[0].x, p[0].y);
    for (int k = 2; k <= n; ++k) {
      const freedata::FreeDataElement& prev = a.Vertex(k - 1);
      const Point q = p[static_cast<size_t>(k - 1)];
      if (prev.Y2 == kArcMarker) freerender::detail::ChainArcSegment(a, p[static_cast<size_t>(k - 2)], q, prev.X2);
      else a.c->LineTo(q.x, q.y);
    }
    if (closure == 1) a.c->LineTo(p[0].x, p[0].y);
  } else {
    const int shape = e.Kind == 6 ? freerender::kAxisLine : freerender::kFreeLine;
    for (int k = 2; k <= n; ++k) {
      const Point u = p[static_cast<size_t>(k - 2)], v = p[static_cast<size_t>(k - 1)];
      freerender::DrawStyledLine(u.x, u.y, v.x, v.y, 0, 0, 0, 0, 0, dash, shape);
    }
    if (closure == 1)
      freerender::DrawStyledLine(p[0].x, p[0].y, p[static_cast<size_t>(n - 1)].x, p[static_cast<size_t>(n - 1)].y, 0, 0,
                                 0, 0, 0, dash, freerender::kFreeLine);
  }
  if (e.X2 > 0 && e.Y2 > 0) ChainArrowheads(a, p[0], p[1], p[static_cast<size_t>(n - 2)], p[static_cast<size_t>(n - 1)]);
  if (picture) {
    // The outline was the path: only the picture shows. One that cannot
    // be had ends the element.
    a.c->CloseFigure();
    a.c->EndPath();
    if (!PictureFillPrinter(a, freerender::PictureShape::Path, r == 17)) return;
  }
  if (e.Param4 > 1) {
    auto m = [&](int i, int j) {
      const freedata::FreeDataElement& u = a.Vertex(i);
      const freedata::FreeDataElement& v = a.Vertex(j);
      return R(std::hypot(static_cast<double>(int64_t{v.X1} - u.X1), static_cast<double>(int64_t{v.Y1} - u.Y1)) / 1000.0);
    };
    for (int k = 1; k < n; ++k) {
      const Point u = p[static_cast<size_t>(k - 1)], v = p[static_cast<size_t>(k)];
      ShadowTicks(a, m(k, k + 1), u.x, u.y, v.x, v.y);
    }
    if (closure == 1) ShadowTicks(a, m(n, 1), p[static_cast<size_t>(n - 1)].x, p[static_cast<size_t>(n - 1)].y, p[0].x, p[0].y);
  }
}

void FilledPolylinePrinterArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  if (e.Param2 < 2 || e.Param4 == 1 || e.Param1 != 1) return;
  const int n = ChainLength(a);
  if (n < 2) return;
  const std::vector<Point> p = ChainPoints(a, n);
  const int closure = n >= 3 ? a.Vertex(3).Param3 : 0;
  const bool rounded = e.Param3 != 0;
  const bool turnedChain = e.Kind == 109 && rounded;
  const Point centre = turnedChain ? ChainCentre(a, n) : Point{};
  const int cx = centre.x, cy = centre.y;
  auto straightChain = [&] {
    a.c->MoveTo(p[0].x, p[0].y);
    for (int k = 2; k <= n; ++k) a.c->LineTo(p[static_cast<size_t>(k - 1)].x, p[static_cast<size_t>(k - 1)].y);
    if (closure == 1) a.c->LineTo(p[0].x, p[0].y);
  };
  auto chainDevice = static_cast<freegeom::ChainDevice>(a.chain);
  if (e.LineStyle != 20000000) {
    a.c->SetBrushStyle(gdi::BrushStyle::Solid);
    a.c->SetBrushColor(static_cast<gdi::ColorRef>(a.Vertex(2).Param3) & 0xFFFFFFu);
    a.c->BeginPath();
    if (turnedChain) freegeom::DrawRotatedPolylineChain(chainDevice, a.s, a.index, e.Param5, cx, cy);
    else straightChain();
    a.c->CloseFigure();
    a.c->EndPath();
    a.c->FillPath();
    a.c->SetBrushStyle(gdi::BrushStyle::Clear);
  }
  SetPrinterPenColor(e.Color);
  const int dash = a.DashKind();
  if (!rounded) {
    if (dash == 0) {
      straightChain();
    } else {
      for (int k = 2; k <= n; ++k) {
        const Point u = p[static_cast<size_t>(k - 2)], v = p[static_cast<size_t>(k - 1)];
        freerender::DrawStyledLine(u.x, u.y, v.x, v.y, 0, 0, 0, 0, 0, dash, freerender::kFreeLine);
      }
      if (closure == 1)
        freerender::DrawStyledLine(p[static_cast<size_t>(n - 1)].x, p[static_cast<size_t>(n - 1)].y, p[0].x, p[0].y, 0,
                                   0, 0, 0, 0, dash, freerender::kFreeLine);
    }
  } else if (e.Kind == 109 && e.Param5 != 0) {
    // The turned rounded chain is solid and ends the element.
    freegeom::DrawRotatedPolylineChain(chainDevice, a.s, a.index, e.Param5, cx, cy);
    return;
  } else {
    RoundedChain(a, p, N(a.LenX(e.Param3)));
  }
  if (e.Param4 > 1) {
    auto m = [&](int i, int j) {
      const freedata::FreeDataElement& u = a.Vertex(i);
      const freedata::FreeDataElement& v = a.Vertex(j);
      return R(std::hypot(static_cast<double>(int64_t{v.X1} - u.X1), static_cast<double>(int64_t{v.Y1} - u.Y1)) / 1000.0);
    };
    for (int k = 1; k < n; ++k)
      ShadowTicks(a, m(k, k + 1), p[static_cast<size_t>(k - 1)].x, p[static_cast<size_t>(k - 1)].y,
                  p[static_cast<size_t>(k)].x, p[static_cast<size_t>(k)].y);
    if (closure == 1) ShadowTicks(a, m(n, 1), p[static_cast<size_t>(n - 1)].x, p[static_cast<size_t>(n - 1)].y, p[0].x, p[0].y);
  }
}

}  // namespace printrender
