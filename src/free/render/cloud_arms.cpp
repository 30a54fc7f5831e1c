// Cloud lines: a half circle over every segment of a vertex chain.
#include "free/render/arm_support.h"

#include "block/sheet_pens.h"
#include "free/render/image_cutout.h"
#include "free/render/target_paths.h"
#include "parts/target_pens.h"
#include "model/vertex_chain.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace freerender::detail {

// The centre is the chord's midpoint, the radius half its length, and the box is the centre plus
// and minus the radius. From (0,0) to (30,40) the radius is 25, the centre (15,20) and the box
// (-10,-5) to (40,45).
CloudBump CloudBumpOf(gdi::Point A, gdi::Point B) {
  const int64_t r = R(std::hypot(static_cast<double>(int64_t{B.x} - A.x), static_cast<double>(int64_t{B.y} - A.y)) / 2);
  const int64_t mx = (int64_t{A.x} + B.x) / 2, my = (int64_t{A.y} + B.y) / 2;
  return {N(mx - r), N(my - r), N(mx + r), N(my + r), mx, my, r};
}

// Appends 19 points, ten degrees apart, from A round to B; what out already holds stays. The angle
// falls as j rises, which is clockwise on the screen, so a chord from (0,0) to (100,0) bulges
// upwards through (50,-50).
void CloudBumpPoints(gdi::Point A, gdi::Point B, std::vector<gdi::Point>& out) {
  const CloudBump h = CloudBumpOf(A, B);
  // The direction of A seen from the centre, y upwards. A chord of no
  // length has all its points at the centre, whatever the angle.
  double ang;
  if (A.x == h.mx) ang = A.y < h.my ? std::numbers::pi / 2 : -std::numbers::pi / 2;
  else ang = std::atan2(static_cast<double>(h.my - A.y), static_cast<double>(A.x - h.mx));
  // The start angle is rounded to whole degrees, so on a large radius the end points can lie some
  // pixels off A and B.
  const int d = R(ang * 180 / std::numbers::pi);
  const double r = static_cast<double>(h.rad);
  for (int j = 0; j <= 18; ++j) {
    const double t = (d - 10 * j) * std::numbers::pi / 180;
    out.push_back({R(static_cast<double>(h.mx) + r * std::cos(t)), R(static_cast<double>(h.my) - r * std::sin(t))});
  }
}

void CloudArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  if (e.Param1 != 1) return;
  const int count = freedata::FreeDataStore.ElementCount[static_cast<size_t>(a.s)];
  const int n = freedata::ChainRunLength(a.s, a.index, count);
  if (n < 2) return;
  const int w6 = e.Param3;
  const bool picture = w6 == 16 || w6 == 17;
  if (!picture && e.Param4 == 1) return;
  // Colour-filled clouds of two vertices are stored plain since they were read.
  const bool filled = (w6 == 1 && n >= 3) || picture;
  // The window points in a buffer of the renderer's own, sized to the chain.
  static std::vector<gdi::Point> p;
  // The buffer outlives the call: resizing drops older entries, the loop overwrites the rest, and
  // the marks at the end walk exactly these points.
  p.resize(static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k) p[static_cast<size_t>(k - 1)] = {N(a.WX(a.Vertex(k).X1)), N(a.WY(a.Vertex(k).Y1))};
  const freedata::FreeDataElement& v3 = n >= 3 ? a.Vertex(3) : e;
  // The third vertex tells how the chain closes: 1 adds an arc between last and first, 2 runs
  // straight lines through the apex held in its X2 and Y2. Two vertices stay open.
  const int closure = n >= 3 ? v3.Param3 : 0;
  const gdi::Point apex{N(a.WX(v3.X2)), N(a.WY(v3.Y2))};
  const gdi::Point first = p[0], last = p[static_cast<size_t>(n - 1)];
  const int d = a.DashKind();
  // B is the start and A the end: with GDI's default counterclockwise arcs this puts the bump on
  // the same side as CloudBumpPoints does.
  auto arc = [&](gdi::Point A, gdi::Point B) {
    const CloudBump h = CloudBumpOf(A, B);
    if (d == 0) a.c->Arc(h.l, h.t, h.r, h.b, B.x, B.y, A.x, A.y);
    else Styled(a, h.l, h.t, h.r, h.b, d, 4, B.x, B.y, A.x, A.y);
  };
  auto forwardOutline = [&](bool crosses) {
    if (d == 0) a.c->MoveTo(first.x, first.y);
    for (int k = 0; k + 1 < n; ++k) {
      const gdi::Point A = p[static_cast<size_t>(k)], B = p[static_cast<size_t>(k + 1)];
      arc(A, B);
      if (crosses) {
        a.c->MoveTo(A.x - 1, A.y), a.c->LineTo(A.x + 1, A.y);
        a.c->MoveTo(A.x, A.y - 1), a.c->LineTo(A.x, A.y + 1);
      }
    }
    if (closure == 1) {
      arc(last, first);
      if (crosses) {
        a.c->MoveTo(last.x - 1, last.y), a.c->LineTo(last.x + 1, last.y);
        a.c->MoveTo(last.x, last.y - 1), a.c->LineTo(last.x, last.y + 1);
      }
    } else if (closure == 2) {
      if (d == 0) {
        a.c->MoveTo(last.x, last.y);
        a.c->LineTo(apex.x, apex.y);
        a.c->LineTo(first.x, first.y);
      } else {
        Styled(a, last.x, last.y, apex.x, apex.y, d, 2);
        Styled(a, apex.x, apex.y, first.x, first.y, d, 2);
      }
    }
  };
  if (filled) {
    if (a.flag == 1) {
      if (w6 == 1) {
        if (a.mode == 0) {
          parts::SetTargetBrushColor(Background(), a.Target());
          block::SheetPens.SheetPenColorIndex = Background();
          PenCode(a, Background());
        } else {
          BrushCode(a, a.Vertex(2).Param3);
        }
        SetBrushStyleOnTarget(a.paths, 1);
      }
      BeginPathOnTarget(a.paths);
      a.c->MoveTo(last.x, last.y);
      // The path walks from the last vertex back to the first because each arc starts at B and
      // ends at A. In the other order ArcTo would join the arcs with lines across the shape.
      for (int k = n - 2; k >= 0; --k) {
        const gdi::Point A = p[static_cast<size_t>(k)], B = p[static_cast<size_t>(k + 1)];
        const CloudBump h = CloudBumpOf(A, B);
        a.c->ArcTo(h.l, h.t, h.r, h.b, B.x, B.y, A.x, A.y);
      }
      if (closure == 1) {
        const CloudBump h = CloudBumpOf(last, first);
        a.c->ArcTo(h.l, h.t, h.r, h.b, first.x, first.y, last.x, last.y);
      } else if (closure == 2) {
        a.c->LineTo(apex.x, apex.y);
        a.c->LineTo(last.x, last.y);
      }
      if (picture) {
        // A picture's path is ended but not painted; GDI keeps it on the device, and the outline
        // drawn afterwards is not recorded in it.
        a.c->CloseFigure();
        a.c->EndPath();
      } else {
        FillPathOnTarget(a.paths);
      }
      if (a.mode == 0) block::SetSheetPenColor(7);
      else {
        PenCode(a, e.Color);
        if (a.mode == 2) block::SetSheetPenColor(2);
      }
      forwardOutline(false);
      SetBrushStyleOnTarget(a.paths, 0);
    }
  } else {
    forwardOutline(d == 0);
  }
  if (e.Param4 >= 2 && w6 != 10 && w6 != 11 && !picture) {
    // Param4 packs decimal digits: 538 gives length A 8, density B 3, tilt C 5 (none; each step
    // away is ten degrees) and D 0. A D of 1 turns the tick half round.
    const int t = e.Param4, A = t % 10, B = (t / 10) % 10, C = (t / 100) % 10, D = t / 10000;
    const double pi = std::numbers::pi;
    auto ticks = [&](gdi::Point pa, gdi::Point pb) {
      const CloudBump h = CloudBumpOf(pa, pb);
      const int64_t r = std::max<int64_t>(1, h.rad);
      const double t0 = std::atan2(static_cast<double>(int64_t{pb.y} - pa.y), static_cast<double>(int64_t{pa.x} - pb.x));
      // With zoom 10, radius 50 and B 3 the step is (10 + 1) * 7 = 77, so ticks stand at 0, 77 and
      // 154 degrees from A. The radius floor of 1 keeps coincident vertices from dividing by zero.
      const int64_t step = std::max<int64_t>(1, (5000 / (int64_t{a.zoom} * r) + 1) * (10 - B));
      for (int64_t i = 0; i <= 180; i += step) {
        const double th = t0 - i * pi / 180;
        const double phi = th + (C - 5) * pi / 18 + D * pi;
        DrawTick(a.s, N(h.mx + R(r * std::cos(th))), N(h.my - R(r * std::sin(th))), R(std::cos(phi) * A * 100 / a.zoom),
                 R(std::sin(phi) * A * 100 / a.zoom));
      }
    };
    for (int k = 0; k + 1 < n; ++k) ticks(p[static_cast<size_t>(k)], p[static_cast<size_t>(k + 1)]);
    if (closure == 1) ticks(last, first);
  }
  if (picture && a.flag == 1) {
    if (w6 == 16) DrawImageInShape(a.s, 0, a.index);
    else DrawImageOutsideShape(a.s, 0, a.index);
  }
  if (!a.Marks()) return;
  for (const gdi::Point& q : p) Mark(a, q.x, q.y);
  if (closure == 2) Mark(a, apex.x, apex.y);
}

}  // namespace freerender::detail
