/*
 * Outlines the members of a group as they would look with the dragged corner at the mouse.
 * DrawGroupGhost checks the group's box, snaps the mouse point, computes one scaling for the whole
 * group and puts it with the window's origin and zoom into a Ctx. It then passes each row from
 * MembersOf to DrawMember, which scales the points, skips what lies outside the window and hands
 * vertex chains to Chain. The row list survives between calls in g_members until its checks fail
 * or ForgetGroupGhostRows drops it.
 */
#include "free/ghost/group_ghost.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "block/sheet_pens.h"
#include "free/edit/edit_common.h"
#include "free/edit/element_kinds.h"
#include "free/edit/move_offset.h"
#include "free/geometry/point_figures.h"
#include "free/geometry/rotated_shapes.h"
#include "free/geometry/spline.h"
#include "free/ghost/ghost_common.h"
#include "free/ghost/ghost_dimensions.h"
#include "free/input/free_input.h"
#include "model/command_state.h"
#include "model/group_table.h"
#include "model/live_settings.h"
#include "parts/target_pens.h"
#include "model/vertex_chain.h"

namespace freeghost {
namespace {

using freedata::FreeDataElement;
using freeedit::El;

// A group box with a bound above this is not drawn at all.
constexpr int64_t kBoxLimit = 1000000;
// The size of the fixed point array in Chain; a longer chain is drawn up to its 500th vertex.
constexpr int kMaxChainPoints = 500;

freeinput::FreeModeState& F() { return freeinput::Free; }

// The member rows of one surface together with the values they were collected under, so that a
// mouse move need not scan the whole slot again.
struct Members {
  bool valid = false;
  int s = 0, count = 0, selected = 0;
  std::vector<int> rows;
};
Members g_members;

// Decides what follows the group. State 10 is left out although it is above 0, and kind 85 is left
// out in every state.
bool Member(const FreeDataElement& e) { return e.State > 0 && e.State != 10 && e.Kind != 85; }

// Reuses the list while the surface, the row count and the selected count are the same and each
// listed row still passes Member. Otherwise it scans again from row 1; row 0 is never taken. The
// reference points at the shared cache, so the next rebuild changes what it shows.
const Members& MembersOf(int s) {
  const int n = std::min(freeedit::Count(s), freedata::FreeDataStore.MaxFreeData);
  Members& m = g_members;
  bool ok = m.valid && m.s == s && m.count == n && m.selected == F().SelectedCount;
  for (size_t k = 0; ok && k < m.rows.size(); ++k) ok = Member(El(s, m.rows[k]));
  if (ok) return m;
  m = Members{};
  m.valid = true;
  m.s = s;
  m.count = n;
  m.selected = F().SelectedCount;
  for (int i = 1; i < n; ++i)
    if (Member(El(s, i))) m.rows.push_back(i);
  return m;
}

struct Ctx {
  int s = 0, z = 1;
  int64_t ox = 0, oy = 0;
  int64_t W = 0, H = 0, margin = 2;
  freeedit::GroupScaling c;
  gdi::Canvas* cv = nullptr;
  freegeom::RotatedShapeDevice dev = freegeom::RotatedShapeDevice::Surface1;
  // World to window pixel: with ox 1000 and z 10, world 1250 gives 25. The division drops the
  // fraction toward zero.
  int64_t Wx(int64_t v) const { return (v - ox) / z; }
  int64_t Wy(int64_t v) const { return (v - oy) / z; }
};

// A conservative pixel box of what a member draws; false when it is not known.
struct Extent {
  // Starts inside out, so the first Add sets all four sides.
  int64_t l = INT64_MAX, t = INT64_MAX, r = INT64_MIN, b = INT64_MIN;
  void Add(Px p) { l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y); }
  void Grow(int64_t d) { l -= d, t -= d, r += d, b += d; }
  // The margin keeps a member whose line lies just beyond the edge but whose pen width still
  // shows. A box that only touches the margin counts as visible.
  bool Outside(const Ctx& k) const { return r < -k.margin || b < -k.margin || l > k.W + k.margin || t > k.H + k.margin; }
};

// However a box is turned about its centre, it stays within this distance. A box of 30 x 40 has a
// half diagonal of 25 and gives 26; rounding up and the extra pixel cover the lost fractions.
int64_t HalfDiagonal(const Extent& e) {
  const double w = static_cast<double>(e.r - e.l), h = static_cast<double>(e.b - e.t);
  return static_cast<int64_t>(std::ceil(std::sqrt(w * w + h * h) / 2)) + 1;
}

// The kinds for which DrawMember passes Param5 on as an angle. A rotating kind missing here would
// be tested with its upright box and could be skipped while part of it is in view.
bool RotatedKind(int k) {
  switch (k) {
    case 3: case 4: case 33: case 36: case 59: case 99: case 103: case 104: case 105: case 106: case 153: case 154:
    case 39: case 40: case 63: case 64: case 163: case 164: case 60: case 61: case 65: case 66: case 67: case 68:
    case 69: case 27: case 41: case 165: case 24: case 28: case 29: case 167: case 169:
      return true;
    default:
      return false;
  }
}

// One full ellipse, two sides to q3 and a half ellipse at the far end. o gives the direction: 0
// and 1 along x, 2 and 3 along y, with the arc's end points exchanged within each pair. Another
// value leaves only the ellipse.
void Cylinder(gdi::Canvas& c, Px q1, Px q2, Px q3, int o) {
  const int64_t cx = (q1.x + q2.x) / 2, cy = (q1.y + q2.y) / 2;
  const int64_t hw = (q2.x - q1.x) / 2, hh = (q2.y - q1.y) / 2;
  c.Ellipse(N(q1.x), N(q1.y), N(q2.x), N(q2.y));
  if (o == 0 || o == 1) {
    Outline(c, {{cx, q2.y}, {q3.x, q2.y}});
    Outline(c, {{cx, q1.y}, {q3.x, q1.y}});
    if (o == 0) c.Arc(N(q3.x - hw), N(q1.y), N(q3.x + hw), N(q2.y), N(q3.x), N(q2.y), N(q3.x), N(q1.y));
    else c.Arc(N(q3.x - hw), N(q1.y), N(q3.x + hw), N(q2.y), N(q3.x), N(q1.y), N(q3.x), N(q2.y));
  } else if (o == 2 || o == 3) {
    Outline(c, {{q1.x, cy}, {q1.x, q3.y}});
    Outline(c, {{q2.x, cy}, {q2.x, q3.y}});
    if (o == 2) c.Arc(N(q1.x), N(q3.y - hh), N(q2.x), N(q3.y + hh), N(q1.x), N(q3.y), N(q2.x), N(q3.y));
    else c.Arc(N(q1.x), N(q3.y - hh), N(q2.x), N(q3.y + hh), N(q2.x), N(q3.y), N(q1.x), N(q3.y));
  }
}

// A vertex chain from its head; the closing point of a closed spline or
// cloud is word 2, 3 of the third vertex, always scaled by the height ratio.
void Chain(const Ctx& k, const FreeDataElement& h, int e) {
  if (h.Param1 != 1 || h.Param2 < 2 || h.Param4 == 1) return;
  // The vertices stand in consecutive rows from the head on. The run is limited by the used rows
  // and by the array, whose extra slot lets the points count from 1.
  const int n = std::min(kMaxChainPoints, freedata::ChainRunLength(k.s, e, freeedit::Count(k.s)));
  if (n < 2) return;
  std::array<Px, kMaxChainPoints + 1> v{};
  Extent ext;
  for (int i = 1; i <= n; ++i) {
    const FreeDataElement& p = El(k.s, e + i - 1);
    v[static_cast<size_t>(i)] = {k.Wx(k.c.Sx(p.X1)), k.Wy(k.c.Y(p.Y1))};
    ext.Add(v[static_cast<size_t>(i)]);
  }
  // The mark and the closing point sit in the third record, so a chain of two points cannot be
  // closed.
  const bool closed = n >= 3 && El(k.s, e + 2).Param3 == 2;
  Px closing{};
  if (closed) {
    const FreeDataElement& t = El(k.s, e + 2);
    closing = {k.Wx(k.c.Sx(t.X2)), k.Wy(k.c.Sy(t.Y2))};
  }
  const int kind = h.Kind;
  gdi::Canvas& c = *k.cv;
  const bool spline = kind == 8 || kind == 158;
  // A spline may swing out beyond its knots, so a box of the knots proves nothing and the curve is
  // drawn without this test.
  if (!spline) {
    if (closed) ext.Add(closing);
    int64_t grow = 0;
    // Each arc has its segment as diameter and bulges by half the segment's length. The sum of the
    // two extents is always at least that: a segment of 30 by 40 adds 70, while its arc needs 25.
    if (kind == 9 || kind == 159)
      for (int i = 2; i <= n; ++i)
        grow = std::max<int64_t>(grow, std::llabs(v[i].x - v[i - 1].x) + std::llabs(v[i].y - v[i - 1].y));
    // The mirrored control points are not vertices of the chain. A Bezier curve stays within the
    // hull of its control points, so the box holds the curve only with these added.
    if (kind == 12 || kind == 171)
      for (int i = 6; i <= n; i += 2) ext.Add({2 * v[i - 2].x - v[i - 3].x, 2 * v[i - 2].y - v[i - 3].y});
    ext.Grow(grow + 1);
    if (ext.Outside(k)) return;
  }
  switch (kind) {
    case 6: case 7: case 109: case 113: case 157: case 170:
      c.MoveTo(N(v[1].x), N(v[1].y));
      for (int i = 2; i <= n; ++i) c.LineTo(N(v[i].x), N(v[i].y));
      break;
    case 8: case 158: {
      // The spline routines work on one shared set of knots. The old knots are copied here and put
      // back below, so that a ghost does not disturb another user of them.
      const std::array<int32_t, freedata::kSplineKnotCapacity + 1> kx = freedata::Spline.KnotX, ky = freedata::Spline.KnotY;
      for (int i = 1; i <= n; ++i) {
        const FreeDataElement& p = El(k.s, e + i - 1);
        // The knots are scaled but stay in world units; the pixels are made from the computed
        // curve points.
        freedata::Spline.KnotX[static_cast<size_t>(i)] = freeedit::Word32(k.c.Sx(p.X1));
        freedata::Spline.KnotY[static_cast<size_t>(i)] = freeedit::Word32(k.c.Y(p.Y1));
      }
      freedata::SplineSetup(n);
      Px first{};
      // 101 points at parameters 0.00 to 1.00. Each is divided by the zoom as a double and rounded
      // last, which keeps the curve smoother than whole-number division would.
      for (int j = 0; j <= 100; ++j) {
        freedata::SplinePoint(j / 100.0);
        const Px p{freeedit::Nearest((freedata::Spline.ResultX - static_cast<double>(k.ox)) / k.z),
                   freeedit::Nearest((freedata::Spline.ResultY - static_cast<double>(k.oy)) / k.z)};
        if (j == 0) {
          first = p;
          c.MoveTo(N(p.x), N(p.y));
        } else {
          c.LineTo(N(p.x), N(p.y));
        }
      }
      // The closing part is two straight lines, through the closing point and back to the start of
      // the curve.
      if (closed) {
        c.LineTo(N(closing.x), N(closing.y));
        c.LineTo(N(first.x), N(first.y));
      }
      freedata::Spline.KnotX = kx;
      freedata::Spline.KnotY = ky;
      break;
    }
    case 9: case 159:
      c.MoveTo(N(v[1].x), N(v[1].y));
      for (int i = 2; i <= n; ++i) {
        const Px u = v[i - 1], w = v[i];
        const double dx = static_cast<double>(u.x - w.x), dy = static_cast<double>(u.y - w.y);
        // Half the length of the segment, used as radius about its middle. From (0, 0) to (60, 80)
        // r is 50 and the circle's box runs from (-20, -10) to (80, 90). The arc starts at the
        // later vertex; exchanging the two points would turn the bulge to the other side.
        const int64_t r = freeedit::Nearest(std::sqrt(dx * dx + dy * dy) / 2);
        const Px m{(w.x + u.x) / 2, (w.y + u.y) / 2};
        c.Arc(N(m.x - r), N(m.y - r), N(m.x + r), N(m.y + r), N(w.x), N(w.y), N(u.x), N(u.y));
      }
      if (closed) Outline(c, {v[n], closing, v[1]});
      break;
    case 12: case 171: {
      auto bez = [&](Px a, Px b, Px cc, Px d) {
        const gdi::Point pts[] = {{N(a.x), N(a.y)}, {N(b.x), N(b.y)}, {N(cc.x), N(cc.y)}, {N(d.x), N(d.y)}};
        c.PolyBezier(pts);
      };
      if (n >= 4) bez(v[1], v[2], v[3], v[4]);
      // After the first four vertices each further pair adds a curve. Its first control point is C
      // mirrored through P, so the join has no kink: P (50, 50) and C (40, 30) give (60, 70). A
      // single vertex left over draws nothing.
      for (int i = 6; i <= n; i += 2) {
        const Px P = v[i - 2], C = v[i - 3];
        bez(P, {2 * P.x - C.x, 2 * P.y - C.y}, v[i - 1], v[i]);
      }
      break;
    }
    default:
      break;
  }
}

void DrawMember(const Ctx& k, int e) {
  const FreeDataElement& m = El(k.s, e);
  const int kind = m.Kind;
  // This also drops the records of closed-region fills, kind 180 and up, which have no ghost in a
  // group.
  if (kind > 171) return;
  if (freedata::IsVertexChainKind(kind)) return Chain(k, m, e);
  const freeedit::GroupScaling& c = k.c;
  // Points are scaled in world units first and then turned into pixels.
  const Px q1{k.Wx(c.Sx(m.X1)), k.Wy(c.Y12(m.Y1))};
  const Px q2{k.Wx(c.Sx(m.X2)), k.Wy(c.Y12(m.Y2))};
  const Px q3{k.Wx(c.Sx(m.Param1)), k.Wy(c.Y(m.Param2))};
  const Px q4{k.Wx(c.Sx(m.Param3)), k.Wy(c.Y(m.Param4))};
  const int cx = N((q1.x + q2.x) / 2), cy = N((q1.y + q2.y) / 2);
  const int ang = m.Param5;
  const int64_t dx = c.gx - c.ax;

  // What the member draws lies in this box; outside the window it is skipped.
  Extent ext;
  ext.Add(q1);
  ext.Add(q2);
  // Param1 to Param4 are points for some kinds only, and adding other values would spoil the box.
  // The hexagon and the cuboid use just the row of q3, so it is paired with q1.x and does not
  // widen the box.
  switch (freeedit::ExtraWordsOf(kind)) {
    case freeedit::ExtraWords::TwoPoints: ext.Add(q3), ext.Add(q4); break;
    case freeedit::ExtraWords::OnePoint: ext.Add(q3); break;
    case freeedit::ExtraWords::Hexagon: case freeedit::ExtraWords::Cuboid: ext.Add({q1.x, q3.y}); break;
    default: break;
  }
  // The far end is a half ellipse reaching beyond q3 by half the width or height; the full sum of
  // both covers either direction.
  if (kind == 42 || kind == 60) ext.Grow(std::llabs(q2.x - q1.x) + std::llabs(q2.y - q1.y));
  if (RotatedKind(kind) && ang != 0) {
    const Px ctr{cx, cy};
    const int64_t r = HalfDiagonal(ext) + std::max(std::llabs(ctr.x - (ext.l + ext.r) / 2), std::llabs(ctr.y - (ext.t + ext.b) / 2));
    ext = Extent{};
    ext.Add(ctr);
    ext.Grow(r);
  }
  int64_t pointSize = 0;
  if (kind == 5) {
    // Multiplied before the division so the ratio keeps its fraction: 150 against a dx of 100
    // turns Param4 40 into 60. A dx of 0 would divide by zero and gives size 0 instead.
    pointSize = dx == 0 ? 0 : ((static_cast<int64_t>(c.x) - c.awx) * m.Param4) / dx;
    ext.Grow(std::llabs(pointSize) + 2);
  }
  const bool arrowed = kind == 81 || kind == 82;  // the arrowheads reach past the line
  if (!arrowed && ext.Outside(k)) return;

  gdi::Canvas& cv = *k.cv;
  switch (kind) {
    case 1: case 81:
      if (std::llabs(q2.x - q1.x) > std::llabs(q2.y - q1.y)) Outline(cv, {q1, {q2.x, q1.y}});
      else if (std::llabs(q2.y - q1.y) > std::llabs(q2.x - q1.x)) Outline(cv, {q1, {q1.x, q2.y}});
      if (kind == 81)
        PaintDimensionPlain(k.s, N(q1.x), N(q1.y), N(q2.x), N(q2.y), m.Param1, m.Param2, m.Param3, m.Param4, 1, 0, 0, 0);
      break;
    case 2: case 82:
      Outline(cv, {q1, q2});
      if (kind == 82) {
        // The units digit of Param2 is kept apart and only the rest is scaled. With Param2 253, a
        // difference of 20, zoom 10 and dx 100, 25 becomes 50 and t is 503.
        const int64_t t = dx == 0 ? 0
                                  : ((static_cast<int64_t>(c.x) - c.awx) * (m.Param2 / 10) * c.zoom) / dx * 10 +
                                        m.Param2 % 10;
        PaintDimension(k.s, N(q1.x), N(q1.y), N(q2.x), N(q2.y), m.Param1, N(t), m.Param3, m.Param4, 1, 0, 0, 0, 0);
      }
      break;
    case 3: case 4: case 33: case 36: case 59: case 99: case 103: case 104: case 105: case 106: case 153: case 154:
      // Corner radii are left out, so the rounded kinds 4 and 36 appear with square corners while
      // the group is dragged.
      if (ang != 0) freegeom::DrawRotatedRoundRect(N(q1.x), N(q1.y), N(q2.x), N(q2.y), 0, 0, cx, cy, ang, k.dev);
      else cv.Rectangle(N(q1.x), N(q1.y), N(q2.x), N(q2.y));
      break;
    case 39: case 40: case 63: case 64: case 163: case 164:
      // The radii come from the stored element and are not scaled with the group; only the box is.
      freegeom::DrawRotatedRoundRect(N(q1.x), N(q1.y), N(q2.x), N(q2.y), (m.Param1 / k.z) / 2, (m.Param2 / k.z) / 2, cx,
                                     cy, ang, k.dev);
      break;
    case 42: Cylinder(cv, q1, q2, q3, m.Param3); break;
    case 43: freegeom::DrawTriangleOutline(N(q1.x), N(q1.y), N(q2.x), N(q2.y), N(q3.x), N(q3.y), k.dev); break;
    case 44: Outline(cv, {q1, q2, q3, {q1.x + q3.x - q2.x, q1.y}, q1}); break;
    case 45:
      freegeom::DrawBlockArrow(N(q1.x), N(q1.y), N(q2.x), N(q2.y), N(q3.x), N(q3.y), m.Param3 % 10, k.dev);
      break;
    case 46: {
      const int64_t d = cy - q3.y;
      Outline(cv, {{cx, q1.y}, {q2.x, cy - d}, {q2.x, cy + d}, {cx, q2.y}, {q1.x, cy + d}, {q1.x, cy - d}, {cx, q1.y}});
      break;
    }
    case 47: Outline(cv, {{cx, q1.y}, {q2.x, cy}, {cx, q2.y}, {q1.x, cy}, {cx, q1.y}}); break;
    case 49: Outline(cv, {{q1.x, q2.y}, {q3.x, q1.y}, {q1.x + q2.x - q3.x, q1.y}, q2, {q1.x, q2.y}}); break;
    case 54: freegeom::DrawCuboid(N(q1.x), N(q1.y), N(q2.x), N(q2.y), N(q3.y), k.dev); break;
    case 60:
      freegeom::DrawRotatedCylinder(N(q1.x), N(q1.y), N(q2.x), N(q2.y), N(q3.x), N(q3.y), cx, cy, m.Param3, ang, k.dev);
      break;
    case 61: freegeom::DrawRotatedCuboid(N(q1.x), N(q1.y), N(q2.x), N(q2.y), N(q3.y), cx, cy, ang, k.dev); break;
    case 65:
      freegeom::DrawRotatedArrow(N(q1.x), N(q1.y), N(q2.x), N(q2.y), N(q3.x), N(q3.y), m.Param3, cx, cy, ang, k.dev);
      break;
    case 66: freegeom::DrawRotatedHexagon(N(q1.x), N(q1.y), N(q2.x), N(q2.y), N(q3.y), cx, cy, ang, k.dev); break;
    case 67: freegeom::DrawRotatedRhombus(N(q1.x), N(q1.y), N(q2.x), N(q2.y), cx, cy, ang, k.dev); break;
    case 68:
      freegeom::DrawRotatedParallelogram(N(q1.x), N(q1.y), N(q2.x), N(q2.y), N(q3.x), N(q3.y), N((q1.x + q3.x) / 2),
                                         N((q1.y + q3.y) / 2), ang, k.dev);
      break;
    case 69: freegeom::DrawRotatedTrapezoid(N(q1.x), N(q1.y), N(q2.x), N(q2.y), N(q3.x), cx, cy, ang, k.dev); break;
    case 107: case 108: {
      const gdi::Point pts[] = {{N(q1.x), N(q1.y)}, {N(q2.x), N(q2.y)}, {N(q3.x), N(q3.y)}, {N(q4.x), N(q4.y)}};
      // Both kinds share the array; for kind 107 the span ends before q4, whose words are not a
      // corner there. Polygon closes the figure itself.
      cv.Polygon(std::span<const gdi::Point>(pts, kind == 107 ? 3 : 4));
      break;
    }
    case 10: case 20: case 21: case 34: case 35: case 110: case 111: case 120: case 121: case 122: case 123:
    case 152: case 155: case 156:
      cv.Ellipse(N(q1.x), N(q1.y), N(q2.x), N(q2.y));
      break;
    case 15: case 25:
      cv.Arc(N(q1.x), N(q1.y), N(q2.x), N(q2.y), N(q3.x), N(q3.y), N(q4.x), N(q4.y));
      break;
    case 19: case 26: case 32: case 119: case 124: case 151: case 166: case 168:
      cv.Chord(N(q1.x), N(q1.y), N(q2.x), N(q2.y), N(q3.x), N(q3.y), N(q4.x), N(q4.y));
      break;
    case 22: case 23: case 125: case 160:
      cv.Pie(N(q1.x), N(q1.y), N(q2.x), N(q2.y), N(q3.x), N(q3.y), N(q4.x), N(q4.y));
      break;
    case 27: case 41: case 165: freegeom::DrawRotatedEllipse(N(q1.x), N(q1.y), N(q2.x), N(q2.y), cx, cy, ang, k.dev); break;
    case 24: case 28: case 29: case 167: case 169:
      freegeom::DrawRotatedEllipticArc(N(q1.x), N(q1.y), N(q2.x), N(q2.y), m.Param1, m.Param2, cx, cy, ang, k.dev, kind,
                                       kind == 167 || kind == 169 ? m.LineStyle : m.LineStyle % 10);
      break;
    case 5: freegeom::DrawPointFigure(N(q1.x), N(q1.y), m.Param3, N(pointSize), e, k.dev); break;
    case 50: cv.Rectangle(N(q1.x + 1), N(q1.y + 1), N(q2.x - 1), N(q2.y - 1)); break;
    case 51:
      // A paragraph at an angle, which it keeps in LineStyle, shows no ghost in a group.
      if (m.LineStyle != 0) break;
      // With the setting on, the frame is scaled like the other members. With it off, only the
      // start corner moves and the frame keeps its stored size: 600 world units at zoom 10 stay 60
      // pixels, less the inset.
      if (app::Commands.ScaleGroupedText) {
        cv.Rectangle(N(q1.x + 1), N(q1.y + 1), N(q2.x - 1), N(q2.y - 1));
      } else {
        cv.Rectangle(N(q1.x + 1), N(q1.y + 1), N(q1.x + (static_cast<int64_t>(m.X2) - m.X1) / k.z - 1),
                     N(q1.y + (static_cast<int64_t>(m.Y2) - m.Y1) / k.z - 1));
      }
      break;
    default:
      break;
  }
}

int SnapX(int v, int s) { return freeinput::SnapGridX(v, s); }
int SnapY(int v, int s) { return freeinput::SnapGridY(v, s); }

}  // namespace

// Makes the next MembersOf scan the rows again, for changes that its own comparison would not
// notice.
void ForgetGroupGhostRows() { g_members = Members{}; }

void DrawGroupGhost(int surface, int x, int y) {
  // 1.-2.
  if (surface < 1 || surface > 4 || !freedata::FreeDataStore.Allocated() || !freedata::GroupTable.Allocated()) return;
  // Group 0 is refused as well; valid groups run from 1 to one below the limit.
  const int g = freeedit::Edit.CornerDragGroup;
  if (g < 1 || g >= freedata::GroupLimit) return;
  const freedata::TPdata& box = freedata::GroupTable.At(g, surface);
  if (box.MinX > kBoxLimit || box.MinY > kBoxLimit || box.MaxX > kBoxLimit || box.MaxY > kBoxLimit) return;
  // 3.
  const KeptPen kept(surface);
  block::SetSheetPenColor(2);
  block::SetCanvasBrushStyle(7);
  parts::SetSheetPenMode(1, surface);
  // 4.
  if (freeedit::GridSnapOn()) {
    // Snapped before the scaling is computed, so the dragged corner itself lands on the grid and
    // all members follow from it.
    x = SnapX(x, surface);
    y = SnapY(y, surface);
  }
  // 5.-9.
  freeinput::FreeModeState& f = F();
  Ctx k;
  k.s = surface;
  k.c = freeedit::GroupScalingAt(surface, f.DragMode, box.MinX, box.MinY, box.MaxX, box.MaxY, x, y, app::Live.KeepRatio,
                                 f.ShiftHeld);
  // Stored even when the scaling turns out empty, whereas GhostPoints below keeps its old values
  // in that case.
  f.FigurePoints[5] = {k.c.ax, k.c.ay};
  f.FigurePoints[6] = {k.c.gx, k.c.gy};
  if (k.c.Empty()) return;
  f.GhostPoints[0] = {k.c.awx, k.c.awy};
  f.GhostPoints[1] = {k.c.x, k.c.y};
  // 10.
  k.cv = SheetCanvasOf(surface);
  // All shared points have been written by now, so a window without a canvas still reports where
  // the group stands.
  if (!k.cv) return;
  const sheets::SheetView& v = sheets::View(surface);
  k.z = freeedit::Zoom(surface);
  k.ox = v.OriginX;
  k.oy = v.OriginY;
  k.W = k.cv->Width();
  k.H = k.cv->Height();
  // Read after the pen has been set up above, so the margin fits the pen that draws the ghost.
  k.margin = k.cv->GetPen().width + 2;
  k.dev = freegeom::SurfaceDevice(surface);
  for (int e : MembersOf(surface).rows) DrawMember(k, e);
}

}  // namespace freeghost
