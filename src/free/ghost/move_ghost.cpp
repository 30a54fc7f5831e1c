/*
 * Draws the outline of a move or paste drag as it would land at the mouse, and erases it by
 * drawing the same outline again in XOR. DrawMoveGhost works out the size factor between the
 * sheets, takes the selected rows from a cache, settles snap and axis in the shared free mode
 * state and builds one landing. DrawElement then picks a drawing routine by kind and gives it a
 * landed copy of the row, while chains land vertex by vertex. Large selections show only a box.
 * The cached rows last until ForgetMoveGhostRows or a change that RowsOf notices.
 */
#include "free/ghost/move_ghost.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "block/sheet_pens.h"
#include "free/edit/edit_common.h"
#include "free/edit/element_kinds.h"
#include "free/edit/move_offset.h"
#include "free/edit/selection_bounds.h"
#include "free/geometry/point_figures.h"
#include "free/geometry/rotated_shapes.h"
#include "model/spline.h"
#include "free/ghost/ghost_common.h"
#include "free/ghost/ghost_dimensions.h"
#include "free/input/free_input.h"
#include "free/input/input_state.h"
#include "model/generator_state.h"
#include "model/block_state.h"
#include "model/command_state.h"
#include "model/selection_state.h"
#include "model/surface_state.h"
#include "model/group_table.h"
#include "model/live_settings.h"
#include "parts/target_pens.h"
#include "platform/alt_keys.h"

namespace freeghost {
namespace {

using freedata::FreeDataElement;
using freeedit::El;
using freeedit::WinX;
using freeedit::WinY;

// As x or y this value means there is no point: DrawMoveGhost then returns before it records the
// last ghost position.
constexpr int kNoPoint = 100000000;
// The test is strictly greater, so 200 selected elements are still drawn one by one and 201 become
// a box.
constexpr int kBoxOnlyAbove = 200;
// World units: Dimension divides it by the zoom, so at zoom 10 an extension line runs 40 pixels
// past the dimension line.
constexpr int kDimensionOvershoot = 400;
// A closed spline writes one knot more than its vertex count, index 501 at this limit, so
// kSplineKnotCapacity must stay at least one above it.
constexpr int kMaxChainPoints = 500;

freeinput::FreeModeState& F() { return freeinput::Free; }

// The rows of the source that the ghost draws, collected once per move.
struct Rows {
  bool valid = false;
  // Together with paste these form the key of the cache: a different source, row count or
  // selection count makes RowsOf collect again.
  int source = 0, count = 0, selected = 0;
  bool paste = false;
  std::vector<int> rows;
  freeinput::MeasureBox box;  // their extent, for a paste buffer without a measured box
};
Rows g_rows;

// RowsOf uses this test twice, to choose the rows and to check that the cached ones still qualify,
// so both must share it.
bool Drawn(const FreeDataElement& e) { return e.State >= 1 && e.State != 10; }

// Returns the cached rows while the key matches and each of them still passes Drawn; otherwise it
// scans the slot from row 1 and measures the box on the way. Moved coordinates are not noticed,
// which would leave the box stale until ForgetMoveGhostRows. The result refers to g_rows itself,
// so a later call can change it.
const Rows& RowsOf(int S) {
  const int n = std::min(freeedit::Count(S), freedata::FreeDataStore.MaxFreeData);
  const bool paste = F().PasteDrag;
  Rows& r = g_rows;
  bool ok = r.valid && r.source == S && r.count == n && r.paste == paste && r.selected == F().SelectedCount;
  // A row that left the selection since: collect again.
  for (size_t k = 0; ok && k < r.rows.size(); ++k) ok = Drawn(El(S, r.rows[k]));
  if (ok) return r;
  r = Rows{};
  r.valid = true;
  r.source = S;
  r.count = n;
  r.paste = paste;
  r.selected = F().SelectedCount;
  for (int i = 1; i < n; ++i) {
    const FreeDataElement& e = El(S, i);
    if (!Drawn(e)) continue;
    r.rows.push_back(i);
    freeedit::AddElementExtent(e, r.box);
    // Kind 180 adds its region outline to the box although DrawElement draws nothing for kinds
    // above 171.
    if (e.Kind == 180) freeedit::AddRegionOutlineExtent(S, i, r.box);
  }
  return r;
}

// Everything one call works with.
struct Call {
  // T is the sheet drawn on and S the slot the rows are read from. In a paste, or a move to
  // another sheet, they differ, so positions go through T and row lookups through S.
  int T = 0, S = 0;
  int64_t x = 0, y = 0;
  int z = 1;
  // Source drawing scale over target drawing scale; box distances are divided by it, so it must
  // not be zero.
  double f = 1.0;
  freeedit::MoveLanding m;
  // May be null: the drag state is still worked out then, and only the drawing is left out.
  gdi::Canvas* c = nullptr;
  freegeom::RotatedShapeDevice dev = freegeom::RotatedShapeDevice::Surface1;
  Px P(int64_t wx, int64_t wy) const { return {WinX(T, wx), WinY(T, wy)}; }
};

int64_t R(double v) { return freeedit::Nearest(v); }

// --------------------------------------------------------------- arms

void Line(const Call& k, const FreeDataElement& e, const FreeDataElement& L) {
  // Here and in the routines below, e is the document's row and L its landed copy: kind, colour,
  // style and angles are read from e, positions from L. White lines leave no ghost.
  if (e.Color == freeedit::kWhite) return;
  const Px a = k.P(L.X1, L.Y1), b = k.P(L.X2, L.Y2);
  Outline(*k.c, {a, b});
  if (e.Kind == 81)
    PaintDimensionPlain(k.T, N(a.x), N(a.y), N(b.x), N(b.y), e.Param1, e.Param2, e.Param3, e.Param4, 0, 0, 0, 0);
  else if (e.Kind == 82)
    PaintDimension(k.T, N(a.x), N(a.y), N(b.x), N(b.y), e.Param1, e.Param2, e.Param3, e.Param4, 0, 0, 0, 0, 0);
}

// White boxes are skipped except for kind 3 with line style 16 or 17. A box without an angle, or
// of kind 3 with style 10, is a plain rectangle; the others are turned about the middle of their
// two corners by Param5.
void Box(const Call& k, const FreeDataElement& e, const FreeDataElement& L) {
  if (e.Color == freeedit::kWhite && !(e.Kind == 3 && (e.LineStyle == 16 || e.LineStyle == 17))) return;
  const Px a = k.P(L.X1, L.Y1), b = k.P(L.X2, L.Y2);
  if (e.Param5 == 0 || (e.Kind == 3 && e.LineStyle == 10)) {
    // GDI leaves out the right and bottom edge of a rectangle, hence the added pixel: with b.x at
    // 50, 51 is passed and the edge falls on 50.
    k.c->Rectangle(N(a.x), N(a.y), N(b.x + 1), N(b.y + 1));
    return;
  }
  freegeom::DrawRotatedRoundRect(N(a.x), N(a.y), N(b.x), N(b.y), 0, 0, N((a.x + b.x) / 2), N((a.y + b.y) / 2), e.Param5,
                                 k.dev);
}

void FilledPolygon(const Call& k, const FreeDataElement& e, const FreeDataElement& L) {
  const Px a = k.P(L.X1, L.Y1), b = k.P(L.X2, L.Y2), p3 = k.P(L.Param1, L.Param2);
  // The first corner is repeated at the end because Outline is given an open run of points; kind
  // 107 has three corners, the other kind four.
  if (e.Kind == 107) Outline(*k.c, {a, b, p3, a});
  else Outline(*k.c, {a, b, p3, k.P(L.Param3, L.Param4), a});
}

void Dimension(const Call& k, const FreeDataElement& e, const FreeDataElement& L) {
  const Px p1 = k.P(L.X1, L.Y1), p3 = k.P(L.Param1, L.Param2);
  // Word 3 of the radius dimension is its value: its P2 takes only x.
  const Px p2 = e.Kind == 79 ? Px{WinX(k.T, L.X2), 0} : k.P(L.X2, L.Y2);
  const int64_t O = kDimensionOvershoot / k.z;
  switch (e.Kind) {
    case 70: {
      // The extension lines start at the measured points and overshoot the dimension line on the
      // side away from p1. With p1.y 100, p3.y 60 and an overshoot of 40, d is -40 and they end at
      // 20.
      const int64_t d = p3.y > p1.y ? O : -O;
      Outline(*k.c, {p1, {p1.x, p3.y + d}});
      Outline(*k.c, {p2, {p2.x, p3.y + d}});
      Outline(*k.c, {{p1.x, p3.y}, {p2.x, p3.y}});
      break;
    }
    case 73: {
      const int64_t d = p3.x > p1.x ? O : -O;
      Outline(*k.c, {p1, {p3.x + d, p1.y}});
      Outline(*k.c, {p2, {p3.x + d, p2.y}});
      Outline(*k.c, {{p3.x, p1.y}, {p3.x, p2.y}});
      break;
    }
    case 76: {
      // Turns the direction of the measured line by a quarter turn, so that (cos phi, -sin phi) is
      // perpendicular to it in window pixels. For a line running straight right, phi is 90 degrees
      // and the offset is purely vertical.
      const double phi = std::numbers::pi / 2 -
                         std::atan2(static_cast<double>(p2.y - p1.y), static_cast<double>(p2.x - p1.x));
      // The sign sends the overshoot away from the measured line. With p1 (0, 0), p2 (100, 0) and
      // p3 (0, -50), d is +40 at zoom 10 and the first extension line ends at y -90.
      const int64_t d = (p3.y < p1.y && p2.x > p1.x) || (p3.y >= p1.y && p2.x < p1.x) ? O : -O;
      const int64_t a = R(std::cos(phi) * static_cast<double>(d)), b = R(std::sin(phi) * static_cast<double>(d));
      const int64_t dx = p2.x - p1.x, dy = p2.y - p1.y;
      Outline(*k.c, {p1, {p3.x + a, p3.y - b}});
      Outline(*k.c, {p2, {p3.x + dx + a, p3.y + dy - b}});
      Outline(*k.c, {p3, {p3.x + dx, p3.y + dy}});
      break;
    }
    case 79:
      // The leader bends at the x of p2 and the height of p3, then runs level to p3.
      Outline(*k.c, {p1, {p2.x, p3.y}, p3});
      break;
    default:
      break;
  }
}

// Draws the full ellipse in the box p1 to p2, two straight sides starting at its middle, and a
// half ellipse at the far end p3. Values 0 and 1 of o stretch the body along x, 2 and 3 along y;
// any other value leaves just the ellipse.
void Cylinder(gdi::Canvas& c, Px p1, Px p2, Px p3, int o, bool extraPixel) {
  const int e = extraPixel ? 1 : 0;
  c.Ellipse(N(p1.x), N(p1.y), N(p2.x + e), N(p2.y + e));
  if (o == 0 || o == 1) {
    const int64_t m = (p1.x + p2.x) / 2, w = (p2.x - p1.x) / 2;
    Outline(c, {{m, p2.y}, {p3.x, p2.y}});
    Outline(c, {{m, p1.y}, {p3.x, p1.y}});
    // GDI arcs run counter-clockwise, so the order of the two end points decides the bulge: from
    // bottom to top it bows right for o 0, and the swapped order below bows left for o 1.
    if (o == 0) c.Arc(N(p3.x - w), N(p1.y), N(p3.x + w), N(p2.y), N(p3.x), N(p2.y), N(p3.x), N(p1.y));
    else c.Arc(N(p3.x - w), N(p1.y), N(p3.x + w), N(p2.y), N(p3.x), N(p1.y), N(p3.x), N(p2.y));
  } else if (o == 2 || o == 3) {
    const int64_t m = (p1.y + p2.y) / 2, h = (p2.y - p1.y) / 2;
    Outline(c, {{p1.x, m}, {p1.x, p3.y}});
    Outline(c, {{p2.x, m}, {p2.x, p3.y}});
    // By the same rule, starting at the left end bows the arc down for o 2, and starting at the
    // right end bows it up for o 3.
    if (o == 2) c.Arc(N(p1.x), N(p3.y - h), N(p2.x), N(p3.y + h), N(p1.x), N(p3.y), N(p2.x), N(p3.y));
    else c.Arc(N(p1.x), N(p3.y - h), N(p2.x), N(p3.y + h), N(p2.x), N(p3.y), N(p1.x), N(p3.y));
  }
}

void Shape(const Call& k, const FreeDataElement& e, const FreeDataElement& L) {
  const Px p1 = k.P(L.X1, L.Y1), p2 = k.P(L.X2, L.Y2), p3 = k.P(L.Param1, L.Param2);
  const Px c{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
  switch (e.Kind) {
    case 42:
      Cylinder(*k.c, p1, p2, p3, e.Param3, false);
      break;
    case 44:
      Outline(*k.c, {p1, p2, p3, {p3.x - (p2.x - p1.x), p1.y}, p1});
      break;
    case 46: {
      // Half the length of the two upright sides. With the centre at y 100 and the Param2 point at
      // 80, d is 20 and the sides run from 80 to 120.
      const int64_t d = c.y - WinY(k.T, L.Param2);
      Outline(*k.c, {{c.x, p1.y}, {p2.x, c.y - d}, {p2.x, c.y + d}, {c.x, p2.y}, {p1.x, c.y + d}, {p1.x, c.y - d},
                     {c.x, p1.y}});
      break;
    }
    case 47:
      Outline(*k.c, {{c.x, p1.y}, {p2.x, c.y}, {c.x, p2.y}, {p1.x, c.y}, {c.x, p1.y}});
      break;
    case 49: {
      // The inset of the edge at p1.y, mirrored on the right. With p1.x 0, p2.x 100 and p3.x 20,
      // that edge runs from 20 to 80 while the one at p2.y keeps the full width.
      const int64_t a = p3.x - p1.x;
      Outline(*k.c, {{p1.x, p2.y}, {p3.x, p1.y}, {p2.x - a, p1.y}, p2, {p1.x, p2.y}});
      break;
    }
    default:
      break;
  }
}

void PointFigures(const Call& k, const FreeDataElement& e, const FreeDataElement& L, int index) {
  const Px a = k.P(L.X1, L.Y1), b = k.P(L.X2, L.Y2), t = k.P(L.Param1, L.Param2);
  const int64_t y3 = WinY(k.T, L.Param2);
  switch (e.Kind) {
    case 5:
      freegeom::DrawPointFigure(N(a.x), N(a.y), e.Param3, e.Param4 / k.z, index, k.dev);
      break;
    case 43:
      freegeom::DrawTriangleOutline(N(a.x), N(a.y), N(b.x), N(b.y), N(t.x), N(t.y), k.dev);
      break;
    case 45:
      // Only the last digit of Param3 is passed on, so 12 acts as 2.
      freegeom::DrawBlockArrow(N(a.x), N(a.y), N(b.x), N(b.y), N(t.x), N(t.y), e.Param3 % 10, k.dev);
      break;
    case 54:
      freegeom::DrawCuboid(N(a.x), N(a.y), N(b.x), N(b.y), N(y3), k.dev);
      break;
    case 61:
      freegeom::DrawRotatedCuboid(N(a.x), N(a.y), N(b.x), N(b.y), N(y3), N((a.x + b.x) / 2), N((a.y + b.y) / 2),
                                  e.Param5, k.dev);
      break;
    default:
      break;
  }
}

void Rotated(const Call& k, const FreeDataElement& e, const FreeDataElement& L) {
  const Px a = k.P(L.X1, L.Y1), b = k.P(L.X2, L.Y2), t = k.P(L.Param1, L.Param2);
  const int cx = N((a.x + b.x) / 2), cy = N((a.y + b.y) / 2), ang = e.Param5;
  switch (e.Kind) {
    case 63: case 163:
      freegeom::DrawRotatedRoundRect(N(a.x), N(a.y), N(b.x), N(b.y), 0, 0, cx, cy, ang, k.dev);
      break;
    case 39: case 40: case 64: case 164:
      // The landed corner sizes are divided by the zoom and halved: 80 at zoom 4 gives 10. Round
      // passes the same words unhalved to RoundRect, because GDI takes the full width and height
      // of the corner ellipse there.
      freegeom::DrawRotatedRoundRect(N(a.x), N(a.y), N(b.x), N(b.y), N(L.Param1 / k.z / 2), N(L.Param2 / k.z / 2), cx,
                                     cy, ang, k.dev);
      break;
    case 60:
      freegeom::DrawRotatedCylinder(N(a.x), N(a.y), N(b.x), N(b.y), N(t.x), N(t.y), cx, cy, e.Param3, ang, k.dev);
      break;
    case 65:
      freegeom::DrawRotatedArrow(N(a.x), N(a.y), N(b.x), N(b.y), N(t.x), N(t.y), e.Param3, cx, cy, ang, k.dev);
      break;
    case 66:
      freegeom::DrawRotatedHexagon(N(a.x), N(a.y), N(b.x), N(b.y), N(WinY(k.T, L.Param2)), cx, cy, ang, k.dev);
      break;
    case 67:
      freegeom::DrawRotatedRhombus(N(a.x), N(a.y), N(b.x), N(b.y), cx, cy, ang, k.dev);
      break;
    case 68:
      // Unlike the other kinds here, this one turns about the middle between the first and third
      // points, so cx and cy do not apply.
      freegeom::DrawRotatedParallelogram(N(a.x), N(a.y), N(b.x), N(b.y), N(t.x), N(t.y), N((a.x + t.x) / 2),
                                         N((a.y + t.y) / 2), ang, k.dev);
      break;
    case 69:
      freegeom::DrawRotatedTrapezoid(N(a.x), N(a.y), N(b.x), N(b.y), N(t.x), cx, cy, ang, k.dev);
      break;
    default:
      break;
  }
}

void Round(const Call& k, const FreeDataElement& e, const FreeDataElement& L) {
  const Px a = k.P(L.X1, L.Y1), b = k.P(L.X2, L.Y2);
  const int cx = N((a.x + b.x) / 2), cy = N((a.y + b.y) / 2);
  const Px s = k.P(L.Param1, L.Param2), en = k.P(L.Param3, L.Param4);
  switch (e.Kind) {
    case 4: case 36: case 104: case 106: case 154:
      // With an angle these kinds are drawn with corner sizes of 0, as turned rectangles. Kind 4
      // with Param3 16 or 17 stays upright whatever its Param5 holds.
      if (e.Param5 == 0 || (e.Kind == 4 && (e.Param3 == 16 || e.Param3 == 17)))
        k.c->RoundRect(N(a.x), N(a.y), N(b.x + 1), N(b.y + 1), N(L.Param1 / k.z), N(L.Param2 / k.z));
      else
        freegeom::DrawRotatedRoundRect(N(a.x), N(a.y), N(b.x), N(b.y), 0, 0, cx, cy, e.Param5, k.dev);
      break;
    case 10: case 20: case 21: case 34: case 35: case 110: case 111: case 120: case 121: case 122: case 123:
    case 152: case 155: case 156:
      k.c->Ellipse(N(a.x), N(a.y), N(b.x + 1), N(b.y + 1));
      break;
    case 15: case 25:
      // GDI uses the start and end points of an arc, chord or pie only for their direction from
      // the centre, so s and en need not lie exactly on the ellipse after rounding to pixels.
      k.c->Arc(N(a.x), N(a.y), N(b.x + 1), N(b.y + 1), N(s.x), N(s.y), N(en.x), N(en.y));
      break;
    case 19: case 26: case 32: case 119: case 124: case 151: case 166:
      k.c->Chord(N(a.x), N(a.y), N(b.x + 1), N(b.y + 1), N(s.x), N(s.y), N(en.x), N(en.y));
      break;
    case 22: case 23: case 125: case 160: case 168:
      k.c->Pie(N(a.x), N(a.y), N(b.x + 1), N(b.y + 1), N(s.x), N(s.y), N(en.x), N(en.y));
      break;
    case 27: case 41: case 165:
      freegeom::DrawRotatedEllipse(N(a.x), N(a.y), N(b.x), N(b.y), cx, cy, e.Param5, k.dev);
      break;
    case 24: case 28: case 29: case 167: case 169: {
      const int dash = e.Kind == 167 || e.Kind == 169 ? 0 : e.LineStyle % 10;
      // Param1 and Param2 go in as stored in e, not through the landing: for these kinds they are
      // not positions, unlike the words behind s and en.
      freegeom::DrawRotatedEllipticArc(N(a.x), N(a.y), N(b.x), N(b.y), e.Param1, e.Param2, cx, cy, e.Param5, k.dev,
                                       e.Kind, dash);
      break;
    }
    default:
      break;
  }
}

// The auxiliary lines reach from window edge to window edge.
void AuxLineAcross(gdi::Canvas& c, int s, Px a, int angleWord) {
  const int64_t W = sheets::View(s).ClientWidth, H = sheets::View(s).ClientHeight;
  // The remainder of a negative number is negative in C++, so -30 becomes 330 here and the range
  // tests below can rely on 0 to 359.
  int a360 = angleWord % 360;
  if (a360 < 0) a360 += 360;
  const double ax = static_cast<double>(a.x), ay = static_cast<double>(a.y);
  // Flat lines are cut with the left and right window edges, steep ones with the top and bottom.
  // This keeps the tangent between -1 and 1, where a single formula would run to infinity at 90
  // degrees.
  if (a360 < 45 || (a360 > 135 && a360 < 225) || a360 > 315) {
    const double t = std::tan(a360 * std::numbers::pi / 180);
    Outline(c, {{0, R(ay + ax * t)}, {W, R(ay - (static_cast<double>(W) - ax) * t)}});
  } else {
    // At 45 degrees through (100, 200) u is 1, so the line meets the top edge at x 300; with a
    // window height of 600 it meets the bottom at x -300.
    const double u = std::tan((90 - a360) * std::numbers::pi / 180);
    Outline(c, {{R(ax + ay * u), 0}, {R(ax - (static_cast<double>(H) - ay) * u), H}});
  }
}

void TextsAndAux(const Call& k, const FreeDataElement& e, const FreeDataElement& L) {
  const Px a = k.P(L.X1, L.Y1), b = k.P(L.X2, L.Y2);
  switch (e.Kind) {
    case 50:
      k.c->Rectangle(N(a.x), N(a.y), N(b.x + 1), N(b.y + 1));
      break;
    case 51:
      if (e.LineStyle == 0) {
        k.c->Rectangle(N(a.x), N(a.y), N(b.x + 1), N(b.y + 1));
      } else {
        // For kind 51 LineStyle is an angle in degrees, and the box turns counter-clockwise about
        // its first corner. At 90 with a (0, 0), width 100 and height 20, the corners are (0, 0),
        // (0, -100), (20, -100) and (20, 0).
        const double th = e.LineStyle * std::numbers::pi / 180;
        const double w = static_cast<double>(b.x - a.x), h = static_cast<double>(b.y - a.y);
        const Px p2{a.x + R(std::cos(th) * w), a.y - R(std::sin(th) * w)};
        const Px p3{p2.x + R(std::sin(th) * h), p2.y + R(std::cos(th) * h)};
        const Px p4{a.x + R(std::sin(th) * h), a.y + R(std::cos(th) * h)};
        const gdi::Point pts[] = {{N(a.x), N(a.y)}, {N(p2.x), N(p2.y)}, {N(p3.x), N(p3.y)}, {N(p4.x), N(p4.y)}};
        k.c->Polygon(pts);
      }
      break;
    case 90:
      Outline(*k.c, {{0, a.y}, {sheets::View(k.T).ClientWidth, a.y}});
      break;
    case 91:
      Outline(*k.c, {{a.x, 0}, {a.x, sheets::View(k.T).ClientHeight}});
      break;
    case 93:
      // Normalised for the drawing only: the ghost leaves the document alone.
      AuxLineAcross(*k.c, k.T, a, e.Param3);
      break;
    case 98: {
      // Param3 is the radius in world units around X1, Y1. The sums are made in 64 bits so that a
      // far-off centre plus its radius cannot overflow.
      const Px p = k.P(static_cast<int64_t>(L.X1) - L.Param3, static_cast<int64_t>(L.Y1) - L.Param3);
      const Px q = k.P(static_cast<int64_t>(L.X1) + L.Param3, static_cast<int64_t>(L.Y1) + L.Param3);
      k.c->Ellipse(N(p.x), N(p.y), N(q.x + 1), N(q.y + 1));
      break;
    }
    default:
      break;
  }
}

// ------------------------------------------------------------- chains

// The vertex count of the chain starting at i, bounded by the rows of the
// slot and by the point arrays.
int ChainLength(int S, int i) {
  // With Count 100 and a chain head at row 97 that claims 10 vertices, 3 are used, rows 97 to 99.
  // Rows from RowsOf lie below Count, so the upper bound stays above 0, as std::clamp needs.
  const int n = El(S, i).Param2;
  return std::clamp(n, 0, std::min(kMaxChainPoints, freeedit::Count(S) - i));
}

// Word +24 of the chain's third vertex (open when there is none).
int CloseMode(int S, int i, int n) { return n >= 3 ? El(S, i + 2).Param3 : 0; }

// The selection lists the vertices of a chain as rows of their own, but a chain is drawn whole
// from its head. Requiring Param1 to be 1 keeps the other rows from starting it again, which in
// XOR would spoil the outline.
bool ChainShown(const FreeDataElement& h) {
  if (h.Param2 < 2) return false;
  // Param4 at 1 hides the chain, except with Param3 16 or 17.
  if (h.Param3 != 16 && h.Param3 != 17 && h.Param4 == 1) return false;
  return h.Param1 == 1;
}

void ChainImageFrame(const Call& k, int kind, const FreeDataElement& h, Px a) {
  if (h.Param3 != 11 || !freeselect::Selection.ImageHit) return;
  if (kind != 6 && kind != 7 && kind != 8 && kind != 9 && kind != 12) return;
  // The frame hangs on the landed first vertex by the pixel offset in Selection, so it follows the
  // drag without landing the image itself.
  const int64_t l = a.x - freeselect::Selection.ImageHitOffsetX, t = a.y - freeselect::Selection.ImageHitOffsetY;
  k.c->Rectangle(N(l), N(t), N(l + freeselect::Selection.ImageHitWidth), N(t + freeselect::Selection.ImageHitHeight));
}

// j counts from 1, so vertex 1 is the head row i. Each vertex gets the raw offset directly, since
// LandElement handles a single row and not a run of them.
Px Vertex(const Call& k, int i, int j) {
  const FreeDataElement& v = El(k.S, i + j - 1);
  return k.P(freeedit::LandedX(k.m.raw, v.X1), freeedit::LandedY(k.m.raw, v.Y1));
}

// The turn centre of an orthogonal chain, in world units.
Px TurnCentre(const Call& k, int i, int n) {
  // Prefers the centre of a group box: the last three characters of the group's Chain are read as
  // a group number, so an ending of 012 means group 12. Anything unusable, including text that
  // atoi turns into 0, falls through to the mean of the vertices.
  const FreeDataElement& h = El(k.S, i);
  if (h.State > 0 && h.GroupNo > 0 && freeedit::WorkSurface(k.S) && freedata::GroupTable.Allocated() &&
      h.GroupNo < freedata::GroupLimit) {
    const std::string& chain = freedata::GroupTable.At(h.GroupNo, k.S).Chain;
    if (chain.size() >= 3) {
      const int g = std::atoi(chain.substr(chain.size() - 3).c_str());
      if (g >= 1 && g < freedata::GroupLimit) {
        const freedata::TPdata& p = freedata::GroupTable.At(g, k.S);
        return {(static_cast<int64_t>(p.MinX) + p.MaxX) / 2, (static_cast<int64_t>(p.MinY) + p.MaxY) / 2};
      }
    }
  }
  // The sums are 64 bits wide because up to 500 coordinates are added. Vertices at x 0, 100 and
  // 200 give 100.
  int64_t sx = 0, sy = 0;
  for (int j = 0; j < n; ++j) sx += El(k.S, i + j).X1, sy += El(k.S, i + j).Y1;
  return {sx / std::max(1, n), sy / std::max(1, n)};
}

void Polyline(const Call& k, const FreeDataElement& h, int i) {
  const int n = ChainLength(k.S, i);
  if (n < 2) return;
  // Only orthogonal chains are turned here, by Param5 degrees; their stored vertices are unturned.
  // The centre is found in source units and landed with the same offset as the vertices, so both
  // move together.
  const bool turned = freeedit::IsOrthogonalChainKind(h.Kind) && h.Param3 != 0 && h.Param5 != 0;
  Px C{};
  double th = 0;
  if (turned) {
    th = h.Param5 * std::numbers::pi / 180;
    const Px w = TurnCentre(k, i, n);
    C = k.P(freeedit::LandedX(k.m.raw, w.x), freeedit::LandedY(k.m.raw, w.y));
  }
  Px S{}, A{};
  for (int j = 1; j <= n; ++j) {
    Px W = Vertex(k, i, j);
    // A keeps the first vertex before the turn for the image frame, while S below keeps the turned
    // one, where the closing line must end.
    if (j == 1) A = W;
    if (turned) {
      // Window y grows downwards, so dy is flipped before the turn and flipped back after it,
      // which makes the turn counter-clockwise. At 90 degrees about (100, 100) the point (150,
      // 100) goes to (100, 50).
      const double dx = static_cast<double>(W.x - C.x), dy = static_cast<double>(C.y - W.y);
      W = {C.x + R(std::cos(th) * dx - std::sin(th) * dy), C.y - R(std::sin(th) * dx + std::cos(th) * dy)};
    }
    if (j == 1) {
      S = W;
      k.c->MoveTo(N(W.x), N(W.y));
    } else {
      k.c->LineTo(N(W.x), N(W.y));
    }
    if (j == n && CloseMode(k.S, i, n) == 1) k.c->LineTo(N(S.x), N(S.y));
  }
  ChainImageFrame(k, h.Kind, h, A);
}

// The spline knots are the input's point buffer: kept and put back.
struct KeptKnots {
  // The initialisers copy both arrays, so the object has to exist before the first knot is written
  // and live until the last curve point is read. Only the knots come back; other results in Spline
  // keep the ghost's values.
  std::array<int32_t, freedata::kSplineKnotCapacity + 1> x = freedata::Spline.KnotX, y = freedata::Spline.KnotY;
  ~KeptKnots() {
    freedata::Spline.KnotX = x;
    freedata::Spline.KnotY = y;
  }
};

// Closing mode 2 goes through an extra point stored in X2, Y2 of the third vertex row. CloseMode
// returns 0 for chains shorter than three, so that row belongs to the chain when this is called.
// The flag chooses which of the two offsets of the landing applies.
Px ExtraPoint(const Call& k, int i, bool snapped) {
  const FreeDataElement& t = El(k.S, i + 2);
  const freeedit::MoveOffset& o = snapped ? k.m.snapped : k.m.raw;
  return k.P(freeedit::LandedX(o, t.X2), freeedit::LandedY(o, t.Y2));
}

void Spline(const Call& k, const FreeDataElement& h, int i) {
  const int n = ChainLength(k.S, i);
  if (n < 2) return;
  const KeptKnots kept;
  const int close = CloseMode(k.S, i, n);
  for (int j = 1; j <= n; ++j) {
    const Px g = Vertex(k, i, j);
    // Knots are numbered from 1 and hold window pixels, so the points that come back need no
    // further conversion.
    freedata::Spline.KnotX[static_cast<size_t>(j)] = N(g.x);
    freedata::Spline.KnotY[static_cast<size_t>(j)] = N(g.y);
  }
  // Mode 1 repeats the first knot at the end, and this has to happen before the setup, which is
  // told the larger count.
  if (close == 1) {
    freedata::Spline.KnotX[static_cast<size_t>(n + 1)] = freedata::Spline.KnotX[1];
    freedata::Spline.KnotY[static_cast<size_t>(n + 1)] = freedata::Spline.KnotY[1];
    freedata::SplineSetup(n + 1);
  } else {
    freedata::SplineSetup(n);
  }
  Px s0{};
  // The curve is drawn as 100 straight pieces over the parameter range 0 to 1, whatever its
  // length.
  for (int j = 0; j <= 100; ++j) {
    freedata::SplinePoint(j / 100.0);
    const Px p{R(freedata::Spline.ResultX), R(freedata::Spline.ResultY)};
    if (j == 0) {
      s0 = p;
      k.c->MoveTo(N(p.x), N(p.y));
    } else {
      k.c->LineTo(N(p.x), N(p.y));
    }
  }
  // Mode 2 leaves the curve open and joins its ends by two straight lines through the extra point,
  // ending at the first computed curve point.
  if (close == 2) {
    const Px x = ExtraPoint(k, i, true);
    k.c->LineTo(N(x.x), N(x.y));
    k.c->LineTo(N(s0.x), N(s0.y));
  }
  ChainImageFrame(k, h.Kind, h, Vertex(k, i, 1));
}

// Draws a half circle over the segment from a to b. The arc runs counter-clockwise from b back to
// a: for a (0, 0) and b (100, 0) the radius is 50 and the bow points up. Swapping the points would
// turn it inwards on a chain that runs clockwise.
void CloudArc(gdi::Canvas& c, Px a, Px b) {
  const Px m{(b.x + a.x) / 2, (b.y + a.y) / 2};
  const double dx = static_cast<double>(a.x - b.x), dy = static_cast<double>(a.y - b.y);
  const int64_t r = R(std::sqrt(dx * dx + dy * dy) / 2);
  c.Arc(N(m.x - r), N(m.y - r), N(m.x + r), N(m.y + r), N(b.x), N(b.y), N(a.x), N(a.y));
}

void Cloud(const Call& k, const FreeDataElement& h, int i) {
  const int n = ChainLength(k.S, i);
  if (n < 2) return;
  const int close = CloseMode(k.S, i, n);
  Px prev = Vertex(k, i, 1);
  const Px first = prev;
  k.c->MoveTo(N(first.x), N(first.y));
  for (int j = 2; j <= n; ++j) {
    const Px g = Vertex(k, i, j);
    CloudArc(*k.c, prev, g);
    prev = g;
  }
  // Mode 1 closes with one more arc, mode 2 with two straight lines through the extra point.
  if (close == 1) {
    CloudArc(*k.c, prev, first);
  } else if (close == 2) {
    const Px x = ExtraPoint(k, i, true);
    Outline(*k.c, {prev, x, first});
  }
  ChainImageFrame(k, h.Kind, h, first);
}

void Bezier(const Call& k, const FreeDataElement& h, int i) {
  const int n = ChainLength(k.S, i);
  if (n < 2) return;
  const int close = CloseMode(k.S, i, n);
  auto bez = [&](Px a, Px b, Px c, Px d) {
    const gdi::Point pts[] = {{N(a.x), N(a.y)}, {N(b.x), N(b.y)}, {N(c.x), N(c.y)}, {N(d.x), N(d.y)}};
    k.c->PolyBezier(pts);
  };
  Px q2{}, q3{};
  int e = 0;
  // The first segment takes vertices 1 to 4, each later one two more: its second control point and
  // its end. With 7 vertices, segments end at 4 and 6 and vertex 7 stays unused; e remembers 6 for
  // the closing line.
  for (int j = 4; j <= n; j += 2) {
    if (j == 4) {
      bez(Vertex(k, i, 1), Vertex(k, i, 2), Vertex(k, i, 3), Vertex(k, i, 4));
    } else {
      // The first control point is the previous one mirrored in the joint, which keeps the curve
      // smooth. With q2 (80, 40) and q3 (100, 50) it is (120, 60).
      bez(q3, {2 * q3.x - q2.x, 2 * q3.y - q2.y}, Vertex(k, i, j - 1), Vertex(k, i, j));
    }
    q2 = Vertex(k, i, j - 1);
    q3 = Vertex(k, i, j);
    e = j;
  }
  // No segment drawn: nothing to close from.
  if (e != 0 && close == 1) {
    const FreeDataElement& w1 = El(k.S, i);
    const FreeDataElement& w2 = El(k.S, i + 1);
    // For a smooth joint at the start, the last control point is vertex 2 mirrored in vertex 1. It
    // is computed in source units and then landed like a vertex: (0, 0) and (10, 5) give (-10,
    // -5).
    const int64_t mx = 2 * static_cast<int64_t>(w1.X1) - w2.X1, my = 2 * static_cast<int64_t>(w1.Y1) - w2.Y1;
    bez(q3, {2 * q3.x - q2.x, 2 * q3.y - q2.y},
        k.P(freeedit::LandedX(k.m.raw, mx), freeedit::LandedY(k.m.raw, my)), Vertex(k, i, 1));
  } else if (e != 0 && close == 2) {
    Outline(*k.c, {Vertex(k, i, e), ExtraPoint(k, i, false), Vertex(k, i, 1)});
  }
  ChainImageFrame(k, h.Kind, h, Vertex(k, i, 1));
}

// ------------------------------------------------------------ dispatch

enum class Arm { None, Line, Box, Filled, Dimension, Shape, Polyline, Spline, Cloud, Bezier, Point, Rotated, Round, Text };

// A kind has to be listed both here and in the switch of its drawing routine; if either lacks it,
// the default branch draws nothing.
Arm ArmOf(int kind) {
  switch (kind) {
    case 1: case 2: case 81: case 82: return Arm::Line;
    case 3: case 33: case 59: case 85: case 99: case 103: case 105: case 153: return Arm::Box;
    case 107: case 108: return Arm::Filled;
    case 70: case 73: case 76: case 79: return Arm::Dimension;
    case 42: case 44: case 46: case 47: case 49: return Arm::Shape;
    case 6: case 7: case 109: case 113: case 157: case 170: return Arm::Polyline;
    case 8: case 158: return Arm::Spline;
    case 9: case 159: return Arm::Cloud;
    case 12: case 171: return Arm::Bezier;
    case 5: case 43: case 45: case 54: case 61: return Arm::Point;
    case 63: case 163: case 39: case 40: case 64: case 164: case 60: case 65: case 66: case 67: case 68: case 69:
      return Arm::Rotated;
    case 4: case 36: case 104: case 106: case 154: case 10: case 20: case 21: case 34: case 35: case 110: case 111:
    case 120: case 121: case 122: case 123: case 152: case 155: case 156: case 15: case 25: case 19: case 26:
    case 32: case 119: case 124: case 151: case 166: case 22: case 23: case 125: case 160: case 168: case 27:
    case 41: case 165: case 24: case 28: case 29: case 167: case 169:
      return Arm::Round;
    case 50: case 51: case 90: case 91: case 93: case 98: return Arm::Text;
    default: return Arm::None;
  }
}

void DrawElement(const Call& k, int i) {
  const FreeDataElement& e = El(k.S, i);
  if (e.Kind > 171) return;
  const Arm arm = ArmOf(e.Kind);
  if (arm == Arm::None) return;
  if ((e.Kind == 103 || e.Kind == 105) && e.Param2 == 1) return;
  // A disc in the paper colour, outline and fill (the mask under a placed
  // part's circle), is left out like the white boxes: it shows nothing on
  // the sheet, and its outline is the circle's own, so the two XOR ellipses
  // would cancel.
  auto paper = [](int32_t c) { return c == freeedit::kWhite || c == app::Live.SheetBackgroundColor; };
  if (e.Kind == 110 && paper(e.Color) && paper(e.Param3)) return;
  // Chains leave before the landing below because their vertices sit in the rows after i and are
  // landed one at a time.
  if (arm == Arm::Polyline || arm == Arm::Spline || arm == Arm::Cloud || arm == Arm::Bezier) {
    if (!ChainShown(e)) return;
    if (arm == Arm::Polyline) Polyline(k, e, i);
    else if (arm == Arm::Spline) Spline(k, e, i);
    else if (arm == Arm::Cloud) Cloud(k, e, i);
    else Bezier(k, e, i);
    return;
  }
  // The landing is written into a copy, so the document stays untouched and the routines can still
  // read the stored values from e.
  FreeDataElement L = e;
  freeedit::LandElement(k.m, e, L);
  switch (arm) {
    case Arm::Line: Line(k, e, L); break;
    case Arm::Box: Box(k, e, L); break;
    case Arm::Filled: FilledPolygon(k, e, L); break;
    case Arm::Dimension: Dimension(k, e, L); break;
    case Arm::Shape: Shape(k, e, L); break;
    case Arm::Point: PointFigures(k, e, L, i); break;
    case Arm::Rotated: Rotated(k, e, L); break;
    case Arm::Round: Round(k, e, L); break;
    case Arm::Text: TextsAndAux(k, e, L); break;
    default: break;
  }
}

int SnapX(int v, int s) { return freeinput::SnapGridX(v, s); }
int SnapY(int v, int s) { return freeinput::SnapGridY(v, s); }

// The dotted box of a large selection.
void BoxOnly(Call& k, const freeinput::MeasureBox& sb, int64_t gx, int64_t gy) {
  freeinput::FreeModeState& f = F();
  block::SetSheetPenColor(7);
  block::SetSheetPenStyle(2);
  block::SetCanvasBrushStyle(7);
  parts::SetSheetPenMode(1, k.T);
  // Turns a world distance into target pixels: 800 at zoom 4 with a factor of 2 gives 100. The
  // division by the zoom is a whole-number one and comes first.
  auto Rl = [&](int64_t d) { return R(static_cast<double>(d / k.z) / k.f); };
  // Each edge keeps its distance from the grab point. With the mouse at 500, the grab at world
  // 1000 and MinX 600, at zoom 4 and factor 1, the left edge falls on 400.
  int64_t left = k.x - Rl(gx - sb.MinX), right = k.x - Rl(gx - sb.MaxX);
  int64_t top = k.y - Rl(gy - sb.MinY), bottom = k.y - Rl(gy - sb.MaxY);
  if (f.ShiftHeld || f.ShiftCtrlHeld) {
    const int64_t dx = freeedit::WorldX(k.T, k.x) - gx, dy = freeedit::WorldY(k.T, k.y) - gy;
    // The longer motion wins and a tie counts as vertical. Axis 0 puts top and bottom back at
    // their source position, axis 2 does so for left and right.
    f.MoveAxis = std::llabs(dx) > std::llabs(dy) ? 0 : 2;
    if (f.MoveAxis == 0) top = WinY(k.T, sb.MinY), bottom = WinY(k.T, sb.MaxY);
    else left = WinX(k.T, sb.MinX), right = WinX(k.T, sb.MaxX);
  }
  f.GridSnapCorrectionX = f.GridSnapCorrectionY = 0;
  if (freeedit::GridSnapOn() && freeinput::FreeModeFlag) {
    const int64_t sl = SnapX(N(left), k.T), st = SnapY(N(top), k.T);
    f.GridSnapCorrectionX = freeedit::Word32((left - sl) * k.z);
    f.GridSnapCorrectionY = freeedit::Word32((top - st) * k.z);
    // Right and bottom shift by the same amount as left and top, so the size stays. This must come
    // before left and top are overwritten: a left edge of 103 snapped to 100 takes a right edge of
    // 203 to 200.
    right += sl - left, bottom += st - top;
    left = sl, top = st;
  }
  if (k.c) k.c->RoundRect(N(left), N(top), N(right), N(bottom), 1, 1);
  // Stored even without a canvas, so the box matches the current mouse position in that case too.
  f.GhostBox = {N(left), N(top), N(right), N(bottom)};
}

}  // namespace

// Needed when selected elements have changed position while the counts stayed the same, since
// RowsOf would then go on using the old extent.
void ForgetMoveGhostRows() { g_rows = Rows{}; }

// Repeats the drawing at the point kept in Feedback, on the recorded ghost surface or on w if that
// is not valid. It erases only if the second outline equals the first, so zoom, selection and axis
// must not change in between. GhostErased is read but not set here; drawing once more after an
// erase would bring the ghost back.
void EraseMoveGhost(int w) {
  const freeinput::FreeModeState& f = F();
  const int g = sheets::ValidSurface(freeinput::Input.GhostSurface) ? freeinput::Input.GhostSurface : w;
  if (!f.GhostErased) DrawMoveGhost(g, f.Feedback[2], f.Feedback[3]);
}

// Besides drawing, this leaves the last point, size factor, axis, grid correction and ghost box in
// the free mode state. Surfaces 5 and 6 are accepted as far as the size factor and the copy count,
// then the function returns.
void DrawMoveGhost(int surface, int x, int y) {
  freeinput::FreeModeState& f = F();
  // 1.
  if (x == kNoPoint || y == kNoPoint || surface < 1 || surface > 6) return;
  // The key handlers erase and redraw the ghost at the point it was last drawn.
  f.LastGhostX = x;
  f.LastGhostY = y;
  const bool paste = f.PasteDrag;
  const int S = paste ? freedata::kPasteSlot : f.MoveVector.SourceSurface;
  if (S < 1 || S > 6 || !freedata::FreeDataStore.Allocated()) return;
  Call k;
  k.T = surface;
  k.S = S;
  // Clamped because surfaces 5 and 6 still get this far, while the zoom is asked for sheets 1 to
  // 4.
  k.z = freeedit::Zoom(std::clamp(surface, 1, 4));
  // 2. The size factor: the source's drawing scale over the target's.
  if (surface <= 4) {
    const sheets::SurfaceDocument& t = sheets::Doc(surface);
    double factor = f.PasteSizeFactor;
    // A source at 1:100 moved to a target at 1:50 gives (1 * 50) / (100 * 1) = 0.5, and dividing
    // by it draws the ghost twice as large. If a scale word needed here is zero, the factor of the
    // previous call stays.
    if (!paste && S <= 4) {
      const sheets::SurfaceDocument& s = sheets::Doc(S);
      if (s.ScaleDenominator != 0 && t.ScaleNumerator != 0)
        factor = static_cast<double>(static_cast<int64_t>(s.ScaleNumerator) * t.ScaleDenominator) /
                 static_cast<double>(static_cast<int64_t>(s.ScaleDenominator) * t.ScaleNumerator);
    } else if (paste && t.ScaleDenominator != 0 && freeedit::Edit.PasteScaleDen != 0 && t.ScaleNumerator != 0) {
      factor = static_cast<double>(static_cast<int64_t>(freeedit::Edit.PasteScaleNum) * t.ScaleDenominator) /
               static_cast<double>(static_cast<int64_t>(freeedit::Edit.PasteScaleDen) * t.ScaleNumerator);
    }
    // Zero, infinity and NaN become 1, because box distances are divided by this value.
    f.PasteSizeFactor = factor == 0.0 || !std::isfinite(factor) ? 1.0 : factor;
  }
  k.f = f.PasteSizeFactor;
  // 3.
  if (app::Commands.CopyCount == -1) app::Commands.CopyCount = 1;
  // A surface outside the sheet windows computes nothing further.
  if (surface > 4) return;
  // 4.
  const KeptPen kept(surface);
  // 5. Block Mode region frames pass block-aligned points.
  if (!freeinput::FreeModeFlag && (block::BlockMode.BlockToolMode == 11 || block::BlockMode.BlockToolMode == 12)) {
    // LastGhostX and LastGhostY keep the point as passed in, so a redraw from them adds this
    // fraction once and not twice.
    x += sheets::View(surface).OriginFracX;
    y += sheets::View(surface).OriginFracY;
  }
  k.x = x;
  k.y = y;
  k.c = SheetCanvasOf(surface);
  k.dev = freegeom::SurfaceDevice(surface);
  const int64_t gx = f.MoveVector.FromX, gy = f.MoveVector.FromY;
  const Rows& rows = RowsOf(S);
  // The measured selection box has priority; the extent gathered by RowsOf steps in when its MinX
  // still holds the empty mark.
  const freeinput::MeasureBox sb = freeedit::Edit.SelectionBox.MinX != freeedit::kEmptyBox ? freeedit::Edit.SelectionBox
                                                                                           : rows.box;
  // 6. The box of a large selection, and nothing else.
  if (f.SelectedCount > kBoxOnlyAbove) {
    // Cleared because this path shows a plain moved box and does not read the Alt keys.
    f.MoveAltSide = 0;
    BoxOnly(k, sb, gx, gy);
    return;
  }
  // 7.
  auto Rl = [&](int64_t d) { return R(static_cast<double>(d / k.z) / k.f); };
  f.GhostBox = {N(x - Rl(gx - sb.MinX)), N(y - Rl(gy - sb.MinY)), N(x - Rl(gx - sb.MaxX)), N(y - Rl(gy - sb.MaxY))};
  SetFeedbackPen(surface);
  // 8.
  // The reference point of the offsets: the grab point (every operation
  // that starts a move or moves on after a copy keeps the move anchor equal
  // to it, and the drop measures from it too).
  const int64_t rx = gx, ry = gy;
  // 9. The grid-snap shift brings the moved box's left and top edge onto the grid.
  f.GridSnapCorrectionX = f.GridSnapCorrectionY = 0;
  if (freeedit::GridSnapOn() && freeinput::FreeModeFlag) {
    const int64_t vx = x - R(static_cast<double>(sb.MinX / k.z) / k.f);
    const int64_t vy = y - R(static_cast<double>(sb.MinY / k.z) / k.f);
    // The shift is found in pixels and kept in world units: 3 pixels at zoom 4 are stored as 12.
    f.GridSnapCorrectionX = freeedit::Word32((SnapX(N(vx), surface) - vx) * k.z);
    f.GridSnapCorrectionY = freeedit::Word32((SnapY(N(vy), surface) - vy) * k.z);
  }
  // 10. The axis of a Shift move and of the Alt stretch.
  const plat::AltKeyState alt = plat::AltKeys();
  f.MoveAltSide = alt.left ? 1 : alt.right ? 2 : 0;
  if (!freeedit::Edit.FreePlacement) {
    const int64_t dx = freeedit::WorldX(surface, x) - gx, dy = freeedit::WorldY(surface, y) - gy;
    // 0 means mostly horizontal motion and 2 mostly vertical; equal distances give 2.
    const int byMotion = std::llabs(dx) > std::llabs(dy) ? 0 : 2;
    const bool placing = f.PartPlacementDrag || freeedit::Edit.FreePlacement;
    // Without a modifier key MoveAxis is left as it was. Part placement and fitting templates
    // ignore Shift here.
    if (!placing && (f.ShiftHeld || f.ShiftCtrlHeld) && !generators::Generators.FittingTemplatePlacement) f.MoveAxis = byMotion;
    if (alt.right) f.MoveAxis = byMotion;
    // The left Alt key uses the odd values, 1 for horizontal and 3 for vertical motion. It is
    // tested last, so it wins when both Alt keys are down, in line with MoveAltSide above.
    if (alt.left) f.MoveAxis = byMotion + 1;
  }
  // 11. The elements, each landed as the drop will land it.
  k.m = freeedit::MoveLandingAt(surface, x, y, rx, ry, k.f);
  if (k.c) {
    for (int i : rows.rows) {
      // While a fitting template is being placed, row 1 is left out of the ghost, though it still
      // counts in the extent measured by RowsOf.
      if (generators::Generators.FittingTemplatePlacement && i == 1) continue;
      DrawElement(k, i);
    }
  }
}

}  // namespace freeghost
