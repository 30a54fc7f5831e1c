// Polylines, orthogonal polylines and splines: vertex chains drawn from
// their first vertex.
#include "free/render/arm_support.h"

#include "block/sheet_pens.h"
#include "free/geometry/polyline_chains.h"
#include "model/spline.h"
#include "free/render/curve_ticks.h"
#include "free/render/image_cutout.h"
#include "free/render/target_paths.h"
#include "model/group_table.h"
#include "parts/target_pens.h"
#include "model/vertex_chain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace freerender::detail {

namespace {

// Draws whole vertex chains from their first vertex: polylines with straight or arc edges, rounded
// orthogonal chains and splines. PolylineArm and SplineArm turn the vertices into window pixels,
// stroke or fill them, and then place arrowheads, ticks, pictures and marks. Settings of the chain
// lie on its first vertices: arrow data on 1 and 2, closure and apex on 3. Two pieces of state
// outlive a call: the static buffer of WindowPoints and the shared spline knots, which SplineArm
// saves and puts back.
constexpr int32_t kArcSegmentMarker = 123456789;
constexpr int kMaxSplineVertices = 500;  // the knot arrays hold 501 knots, one for the closing point

// Vertex count of the chain at a.index: its own run of vertices, within the elements stored.
int ChainLength(const Arm& a) {
  const int count = freedata::FreeDataStore.ElementCount[static_cast<size_t>(a.s)];
  return freedata::ChainRunLength(a.s, a.index, count);
}

// The window points of the chain, in a buffer of the renderer's own (the
// shared knot arrays keep the points of a figure being entered).
std::vector<gdi::Point>& WindowPoints(const Arm& a, int n) {
  // The buffer is static, so a returned reference holds these points only until the next call.
  // Vertex k sits at pts[k - 1].
  static std::vector<gdi::Point> pts;
  pts.resize(static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k) {
    const freedata::FreeDataElement& v = a.Vertex(k);
    pts[static_cast<size_t>(k - 1)] = {N(a.WX(v.X1)), N(a.WY(v.Y1))};
  }
  return pts;
}

// 1 joins the end to vertex 1, and 2 makes SplineArm go through the apex on vertex 3. A chain too
// short to have a vertex 3 counts as open.
int Closure(const Arm& a, int n) { return n >= 3 ? a.Vertex(3).Param3 : 0; }

// 35472 splits into A = 2, B = 7, C = 4 and D = 3; the thousands digit is dropped.
void TickDigits(int w7, int& A, int& B, int& C, int& D) {
  A = w7 % 10;
  B = (w7 / 10) % 10;
  C = (w7 / 100) % 10;
  D = w7 / 10000;
}

// s1 and e2 are the ends of the chain, s2 and e1 the neighbours that give the directions. Kind 1
// heads the start, 2 the end, 3 both; 4 heads the start and passes 4 and a length of 0 for the
// end.
void Arrowheads(const Arm& a, gdi::Point s1, gdi::Point s2, gdi::Point e1, gdi::Point e2) {
  const freedata::FreeDataElement& v1 = a.Vertex(1);
  const freedata::FreeDataElement& v2 = a.Vertex(2);
  Render.FilledArrowFlag = v2.LineStyle / 100000000 == 1;
  const int kind = v1.X2, shape = v1.Y2, length = v2.X2, angle = v2.Y2;
  if (kind == 1 || kind == 3 || kind == 4) PaintArrow(a, s1.x, s1.y, s2.x, s2.y, 1, shape, length, angle);
  if (kind == 2 || kind == 3) PaintArrow(a, e1.x, e1.y, e2.x, e2.y, 2, shape, length, angle);
  if (kind == 4) PaintArrow(a, e1.x, e1.y, e2.x, e2.y, 4, shape, 0, angle);
}

// The turning centre of a rounded orthogonal chain, sheet units.
void ChainCentre(const Arm& a, int n, int64_t& cx, int64_t& cy) {
  const freedata::FreeDataElement& e = *a.e;
  freedata::Groups& g = freedata::GroupTable;
  // GroupNo is tested against the limit, and the table for being allocated, before At is called.
  // If a test here or below fails, the mean of the vertices is used.
  if (e.State > 0 && e.GroupNo > 0 && e.GroupNo < freedata::GroupLimit && g.Allocated()) {
    const std::string& chain = g.At(e.GroupNo, a.s).Chain;
    if (chain.size() >= 3) {
      const std::string tail = chain.substr(chain.size() - 3);
      // Only a group number of three digits naming a group of the table.
      if (tail.find_first_not_of("0123456789") == std::string::npos) {
        // Cannot throw, as the tail is three digits; 012 gives 12.
        const int gn = std::stoi(tail);
        if (gn >= 1 && gn < freedata::GroupLimit) {
          const freedata::TPdata& p = g.At(gn, a.s);
          cx = (int64_t{p.MinX} + p.MaxX) / 2;
          cy = (int64_t{p.MinY} + p.MaxY) / 2;
          return;
        }
      }
    }
  }
  int64_t sx = 0, sy = 0;
  for (int k = 1; k <= n; ++k) {
    sx += a.Vertex(k).X1;
    sy += a.Vertex(k).Y1;
  }
  // n is at least 2, as PolylineArm returns below that. Vertices (0, 0), (100, 0) and (100, 50)
  // give (66, 16).
  cx = sx / n;
  cy = sy / n;
}

}  // namespace

// Draws the edge from P, which must be the canvas's current position, to Q. bulge is 1000 times
// the tangent of a quarter of the arc's angle, so 1000 is a half circle: from (0, 0) to (200, 0)
// it gives radius 100 and centre (100, 0).
void ChainArcSegment(const Arm& a, gdi::Point P, gdi::Point Q, int32_t bulge) {
  const double pi = std::numbers::pi;
  // The y difference is reversed because window y grows downward, while the angles here turn
  // counterclockwise.
  const double alpha = std::atan2(static_cast<double>(int64_t{P.y} - Q.y), static_cast<double>(int64_t{Q.x} - P.x));
  const double theta = 4 * std::atan(bulge / 1000.0);
  // 1.3962634 is 80 degrees in radians, so an arc of up to about 20 degrees, or of 340 and more,
  // becomes its chord. That also keeps sin(theta / 2) away from zero in the division for r.
  if (bulge == 0 || std::fabs(pi / 2 - std::fabs(theta) / 2) >= 1.3962634) {
    a.c->LineTo(Q.x, Q.y);
    return;
  }
  const double d = std::hypot(static_cast<double>(int64_t{Q.x} - P.x), static_cast<double>(int64_t{Q.y} - P.y)) / 2;
  const double r = d / std::sin(theta / 2);
  // 64 bits until the box reaches the canvas: at zoom divisor 1 the centre
  // and the box of a wide bulge lie beyond 32 bits.
  const int64_t Rr = std::llabs(int64_t{R(r)});
  // A negative bulge makes r negative, which puts the centre on the other side of the chord; the
  // box therefore uses the absolute value Rr.
  const double phi = pi / 2 - theta / 2;
  const int64_t cx = P.x + int64_t{R(r * std::cos(phi + alpha))}, cy = P.y - int64_t{R(r * std::sin(phi + alpha))};
  // Swapping the end points for a negative bulge picks the arc that curves to the other side.
  if (bulge > 0) a.c->Arc(N(cx - Rr), N(cy - Rr), N(cx + Rr), N(cy + Rr), P.x, P.y, Q.x, Q.y);
  else a.c->Arc(N(cx - Rr), N(cy - Rr), N(cx + Rr), N(cy + Rr), Q.x, Q.y, P.x, P.y);
  // Leaves the position at Q, where the next edge starts.
  a.c->MoveTo(Q.x, Q.y);
}

void PolylineArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  if (e.Param1 != 1) return;
  const int n = ChainLength(a);
  if (n < 2) return;
  const int w6 = e.Param3;
  const bool cutout = w6 == 16 || w6 == 17;
  if (!cutout && e.Param4 == 1) return;
  const std::vector<gdi::Point>& p = WindowPoints(a, n);
  const int closure = Closure(a, n);
  // An orthogonal chain with a cut-out is stored as a free polyline since
  // it was read or committed; one that slips through is traced as one.
  const bool rounded = e.Kind == 6 && w6 != 0 && w6 != 10 && !cutout;
  int64_t cx = 0, cy = 0;
  // Opened before the first stroke, so that the outline below is collected in the path.
  if (cutout) BeginPathOnTarget(a.paths);
  if (rounded) {
    if (e.Param5 == 0) {
      freegeom::DrawPolylineChain(a.s, a.index);
    } else {
      // Worked out only for a turned chain, and used again below to turn its marks.
      ChainCentre(a, n, cx, cy);
      freegeom::DrawRotatedPolylineChain(static_cast<freegeom::ChainDevice>(a.chain), a.s, a.index, e.Param5, N(cx), N(cy));
    }
  } else if (a.DashKind() == 0) {
    a.c->MoveTo(p[0].x, p[0].y);
    for (int k = 2; k <= n; ++k) {
      const freedata::FreeDataElement& prev = a.Vertex(k - 1);
      // An edge belongs to the vertex it leaves: the marker in that vertex's Y2 makes it an arc,
      // with the bulge in X2.
      if (prev.Y2 == kArcSegmentMarker) ChainArcSegment(a, p[static_cast<size_t>(k - 2)], p[static_cast<size_t>(k - 1)], prev.X2);
      else a.c->LineTo(p[static_cast<size_t>(k - 1)].x, p[static_cast<size_t>(k - 1)].y);
    }
    if (closure == 1) a.c->LineTo(p[0].x, p[0].y);
  } else {
    const int shape = e.Kind == 6 ? 1 : 2;
    for (int k = 2; k <= n; ++k)
      Styled(a, p[static_cast<size_t>(k - 2)].x, p[static_cast<size_t>(k - 2)].y, p[static_cast<size_t>(k - 1)].x,
             p[static_cast<size_t>(k - 1)].y, a.DashKind(), shape);
    if (closure == 1) Styled(a, p[static_cast<size_t>(n - 1)].x, p[static_cast<size_t>(n - 1)].y, p[0].x, p[0].y, a.DashKind(), 2);
  }
  if (cutout) {
    a.c->CloseFigure();
    a.c->EndPath();
  }
  // The heads take their directions from neighbouring vertices, so on an arc edge they follow the
  // chord.
  if (!(e.Kind == 6 && w6 != 0 && !cutout) && e.X2 > 0 && e.Y2 > 0)
    Arrowheads(a, p[0], p[1], p[static_cast<size_t>(n - 2)], p[static_cast<size_t>(n - 1)]);
  if (e.Param4 >= 2 && w6 != 10 && w6 != 11 && !cutout) {
    int A, B, C, D;
    TickDigits(e.Param4, A, B, C, D);
    for (int k = 2; k <= n; ++k) {
      const freedata::FreeDataElement& u = a.Vertex(k - 1);
      const freedata::FreeDataElement& v = a.Vertex(k);
      // The length is measured between sheet coordinates, while the ends of the edge are passed in
      // pixels.
      DrawLineTicks(a.s, ThousandsLength(u.X1, u.Y1, v.X1, v.Y1), p[static_cast<size_t>(k - 2)].x,
                    p[static_cast<size_t>(k - 2)].y, p[static_cast<size_t>(k - 1)].x, p[static_cast<size_t>(k - 1)].y, A, B,
                    C, D);
    }
    if (closure == 1) {
      const freedata::FreeDataElement& u = a.Vertex(n);
      DrawLineTicks(a.s, ThousandsLength(u.X1, u.Y1, e.X1, e.Y1), p[static_cast<size_t>(n - 1)].x,
                    p[static_cast<size_t>(n - 1)].y, p[0].x, p[0].y, A, B, C, D);
    }
  }
  if (w6 == 16) DrawImageInShape(a.s, 0, a.index);
  else if (w6 == 17) DrawImageOutsideShape(a.s, 0, a.index);
  if (!a.Marks()) return;
  const bool turned = rounded && e.Param5 != 0;
  const double ang = e.Param5 * std::numbers::pi / 180;
  const int64_t wcx = a.WX(cx), wcy = a.WY(cy);
  for (const gdi::Point& q : p) {
    if (!turned) {
      Mark(a, q.x, q.y);
      continue;
    }
    const double dx = static_cast<double>(q.x - wcx), dy = static_cast<double>(wcy - q.y);
    // p holds the unturned points, so the marks are turned here by Param5 degrees: at 90, a point
    // 100 pixels right of the centre moves to 100 above it.
    Mark(a, wcx + R(dx * std::cos(ang) - dy * std::sin(ang)), wcy - R(dx * std::sin(ang) + dy * std::cos(ang)));
  }
}

void SplineArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  if (e.Param1 != 1) return;
  const int n = std::min(ChainLength(a), kMaxSplineVertices);
  if (n < 2) return;
  const int w6 = e.Param3;
  const bool cutout = w6 == 16 || w6 == 17;
  if (!cutout && e.Param4 == 1) return;
  const int closure = Closure(a, n);
  // Filled two-point splines are stored unfilled since they were read or
  // committed; one that slips through is drawn unfilled.
  const bool filled = (w6 == 1 && n >= 3) || cutout;

  // The knot arrays double as the input's point buffer: all of it is kept
  // and put back, so a figure being entered keeps every point.
  freedata::SplineState& sp = freedata::Spline;
  // Static copies, so this function must not be entered again before they are put back.
  static std::array<int32_t, freedata::kSplineKnotCapacity + 1> keepX, keepY;
  keepX = sp.KnotX;
  keepY = sp.KnotY;
  for (int k = 1; k <= n; ++k) {
    sp.KnotX[static_cast<size_t>(k)] = a.Vertex(k).X1;
    sp.KnotY[static_cast<size_t>(k)] = a.Vertex(k).Y1;
  }
  // Vertex 1 is repeated as the last knot, so the samples close the curve themselves and the solid
  // branches add no line for it.
  if (closure == 1) {
    sp.KnotX[static_cast<size_t>(n + 1)] = e.X1;
    sp.KnotY[static_cast<size_t>(n + 1)] = e.Y1;
    freedata::SplineSetup(n + 1);
  } else {
    freedata::SplineSetup(n);
  }
  std::array<gdi::Point, 101> s{};
  std::array<double, 101> worldX{};
  const double zoom = a.zoom;
  // The 101 samples cover the whole chain, not one span as in a Bezier chain, so more vertices
  // leave fewer samples between them.
  for (int i = 0; i <= 100; ++i) {
    freedata::SplinePoint(i / 100.0);
    worldX[static_cast<size_t>(i)] = sp.ResultX;
    s[static_cast<size_t>(i)] = {R((sp.ResultX - a.OriginX()) / zoom), R((sp.ResultY - a.OriginY()) / zoom)};
  }
  // Put back only after the last sample; no return lies between the saving and this point.
  sp.KnotX = keepX;
  sp.KnotY = keepY;
  // With two vertices this is vertex 1; closure is then 0, so the apex made from it goes unused.
  const freedata::FreeDataElement& v3 = n >= 3 ? a.Vertex(3) : e;
  const gdi::Point apex{N(a.WX(v3.X2)), N(a.WY(v3.Y2))};
  const int d = a.DashKind();
  if (filled) {
    if (a.flag == 1) {
      if (a.mode == 0) {
        parts::SetTargetBrushColor(Background(), a.Target());
        block::SheetPens.SheetPenColorIndex = Background();
        PenCode(a, Background());
      } else {
        BrushCode(a, a.Vertex(2).Param3);
      }
      SetBrushStyleOnTarget(a.paths, 1);
      BeginPathOnTarget(a.paths);
      a.c->MoveTo(s[0].x, s[0].y);
      for (int i = 1; i <= 100; ++i) a.c->LineTo(s[static_cast<size_t>(i)].x, s[static_cast<size_t>(i)].y);
      // Without the apex the fill would end at the straight line between the two ends of the
      // curve.
      if (closure == 2) {
        a.c->LineTo(apex.x, apex.y);
        a.c->LineTo(s[0].x, s[0].y);
      }
      if (cutout) {
        a.c->CloseFigure();
        a.c->EndPath();
      } else {
        FillPathOnTarget(a.paths);
      }
      // The outline comes after the fill, which would otherwise paint over part of it, and needs
      // the element's own pen again.
      SetBrushStyleOnTarget(a.paths, 0);
      if (a.mode == 0) block::SetSheetPenColor(7);
      else {
        PenCode(a, e.Color);
        if (a.mode == 2) block::SetSheetPenColor(2);
      }
      if (d == 0) {
        a.c->MoveTo(s[0].x, s[0].y);
        for (int i = 1; i <= 100; ++i) a.c->LineTo(s[static_cast<size_t>(i)].x, s[static_cast<size_t>(i)].y);
        if (closure == 2) {
          a.c->LineTo(apex.x, apex.y);
          a.c->LineTo(s[0].x, s[0].y);
        }
      } else {
        for (int i = 1; i <= 100; ++i)
          Styled(a, s[static_cast<size_t>(i)].x, s[static_cast<size_t>(i)].y, s[static_cast<size_t>(i - 1)].x,
                 s[static_cast<size_t>(i - 1)].y, d, 2);
        if (closure == 1) Styled(a, s[100].x, s[100].y, s[0].x, s[0].y, d, 2);
        if (closure == 2) {
          Styled(a, s[100].x, s[100].y, apex.x, apex.y, d, 2);
          Styled(a, apex.x, apex.y, s[0].x, s[0].y, d, 2);
        }
      }
    }
  } else {
    if (d == 0) {
      for (int i = 0; i <= 100; ++i) {
        // Param5 is a limit on sheet x: with 5000 and samples at 4900 and 5050 the curve ends at
        // 4900. Sample 100 is then not reached, so the lines through the apex are left out too.
        if (e.Param5 != 0 && w6 != 10 && worldX[static_cast<size_t>(i)] > e.Param5) break;
        if (i == 0) a.c->MoveTo(s[0].x, s[0].y);
        else a.c->LineTo(s[static_cast<size_t>(i)].x, s[static_cast<size_t>(i)].y);
        if (i == 100 && closure == 2) {
          a.c->LineTo(apex.x, apex.y);
          a.c->LineTo(s[0].x, s[0].y);
        }
      }
    } else {
      for (int i = 1; i <= 100; ++i)
        Styled(a, s[static_cast<size_t>(i - 1)].x, s[static_cast<size_t>(i - 1)].y, s[static_cast<size_t>(i)].x,
               s[static_cast<size_t>(i)].y, d, 2);
      if (closure == 1) Styled(a, s[100].x, s[100].y, s[0].x, s[0].y, d, 2);
      if (closure == 2) {
        Styled(a, s[100].x, s[100].y, apex.x, apex.y, d, 2);
        Styled(a, apex.x, apex.y, s[0].x, s[0].y, d, 2);
      }
    }
    // The first and last pairs of samples stand close together, so the heads follow the curve's
    // direction at its ends.
    if (e.X2 > 0) Arrowheads(a, s[0], s[1], s[99], s[100]);
  }
  if (e.Param4 >= 2 && w6 != 10 && w6 != 11 && !cutout) {
    int A, B, C, D;
    TickDigits(e.Param4, A, B, C, D);
    for (int i = 1; i <= 100; ++i)
      DrawCurveTicks(a.s, i, s[static_cast<size_t>(i - 1)].x, s[static_cast<size_t>(i - 1)].y,
                     s[static_cast<size_t>(i)].x, s[static_cast<size_t>(i)].y, A, B, C, D);
  }
  if (cutout && a.flag == 1) {
    if (w6 == 16) DrawImageInShape(a.s, 0, a.index);
    else DrawImageOutsideShape(a.s, 0, a.index);
  }
  if (!a.Marks()) return;
  // Marks sit on the stored vertices and not on the samples; vertices past the limit of 500 get
  // none.
  for (int k = 1; k <= n; ++k) Mark(a, a.WX(a.Vertex(k).X1), a.WY(a.Vertex(k).Y1));
  if (closure == 2) Mark(a, apex.x, apex.y);
}

}  // namespace freerender::detail
