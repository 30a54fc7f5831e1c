/*
 * Writes stored line work as DXF entities: lines with ticks and arrows, polylines, filled and
 * outlined triangles and quads, and point figures. The element writers pass sheet coordinates on
 * unflipped; y is flipped as the group is written. All text goes in call order to the shared
 * output, so a text scope must be open. The point writer emits no groups itself: it rewrites a
 * copy of its element and hands that to the other shape writers.
 */
#include "exchange/dxf_export/dxf_elements.h"
#include "exchange/dxf_export/dxf_file.h"
#include "exchange/dxf_export/dxf_shapes.h"
#include "exchange/dxf_export/dxf_style.h"
#include "model/vertex_chain.h"

#include <cmath>
#include <numbers>

namespace dxfout {
namespace {

constexpr int32_t kWhite = 0xFFFFFF;

// Takes sheet coordinates, so callers must not flip y first. With a flip height of 34400, a sheet
// y of 400 is written as 34000.0.
void Corner(const char* xc, const char* yc, const char* zc, int64_t x, int64_t y) {
  DxfGroupInt(xc, x);
  DxfGroupY(yc, y);
  DxfGroup(zc, "0.0");
}

// The colour is a parameter because elements keep it in different fields: Param1 for the
// rectangle, LineStyle for the triangle and quad. The four corners must follow at once, as the
// entity is still incomplete here.
void SolidHead(const freedata::FreeDataElement& e, int32_t colour, bool linetype) {
  DxfGroup("0", "SOLID");
  DxfGroup("  8", DxfLayerName(e));
  DxfGroup(" 62", DxfFillColorToAci(colour));
  if (linetype) DxfGroup("  6", "CONTINUOUS");
}

}  // namespace

void DxfTicks(const freedata::FreeDataElement& style, int64_t xa, int64_t ya, int64_t xb, int64_t yb, int32_t code) {
  if (code <= 1) return;
  const int units = code % 10, tens = (code / 10) % 10, tilt = (code / 100) % 10, half = code / 10000;
  const double dxs = double(xa - xb), dys = double(ya - yb);
  // Rounded, not truncated: 1600 counts as 2, while a line of 500 or less counts as 0 and gets no
  // ticks.
  const int64_t L = Rnd(std::sqrt(dxs * dxs + dys * dys) / 1000);
  const int64_t count = tens * L;
  const double phi = std::atan2(double(yb - ya), double(xb - xa)) + (tilt - 5) * std::numbers::pi / 18 +
                     half * std::numbers::pi;
  const int64_t dx = Rnd(std::sin(phi) * units * 100), dy = Rnd(std::cos(phi) * units * 100);
  // Runs from 1 to count - 1, so both ends of the line stay bare and a count of 0 never reaches
  // the division.
  for (int64_t k = 1; k < count; ++k) {
    const int64_t px = xa + (xb - xa) * k / count, py = ya + (yb - ya) * k / count;
    DxfLineOf(style, px, py, px - dx, py + dy);
  }
}

void DxfLineOf(const DxfElementRef& r) {
  const freedata::FreeDataElement& e = r.e;
  if (e.Kind == 1 && e.Param1 == 1) return;
  // Returning here drops the ticks together with the line.
  if (e.Color == kWhite) return;
  DxfLineOf(e, e.X1, e.Y1, e.X2, e.Y2);
  DxfTicks(e, e.X1, e.Y1, e.X2, e.Y2, e.Param4);
}

void DxfArrowLineOf(const DxfElementRef& r) {
  const freedata::FreeDataElement& e = r.e;
  DxfLineOf(e, e.X1, e.Y1, e.X2, e.Y2);
  DxfBalloonFill(e.Param5);
  DxfPaint(r, e.X1, e.Y1, e.X2, e.Y2, e.Param1, e.Param2, e.Param3, e.Param4, 0, 1, 0, 0, 0);
}

void DxfPolylineOf(const DxfElementRef& r) {
  const freedata::FreeDataElement& a = r.e;
  // Only the row with vertex number 1 writes the chain. Without this test the later rows would
  // each start a polyline of their own.
  if (a.Param1 != 1) return;
  const freedata::Store& st = freedata::FreeDataStore;
  // The chain is the rows that really follow: same kind, vertex numbers
  // counting up, within the stated count.
  const int n = freedata::ChainRunLength(r.surface, r.index, r.end);
  if (n < 2) return;
  auto row = [&](int k) -> const freedata::FreeDataElement& { return st.At(r.surface, r.index + k); };
  // The closing mark sits in the third row, so a chain of two vertices is never closed.
  const bool closed = n >= 3 && row(2).Param3 == 1;
  DxfGroup("0", "POLYLINE");
  DxfWriteLine("66");
  DxfWriteLine("  1");
  DxfStyleOf(a);
  for (int k = 0; k < n; ++k) {
    const freedata::FreeDataElement& v = row(k);
    DxfGroup("0", "VERTEX");
    DxfGroup("  8", DxfLayerName(v));
    Corner(" 10", " 20", " 30", v.X1, v.Y1);
  }
  // The outline is closed by writing the first point again: a closed chain of 3 rows gives 4
  // vertices.
  if (closed) {
    DxfGroup("0", "VERTEX");
    DxfGroup("  8", DxfLayerName(row(n - 1)));
    Corner(" 10", " 20", " 30", a.X1, a.Y1);
  }
  DxfGroup("0", "SEQEND");

  // In the first two rows X2 and Y2 are not coordinates: row 0 holds the end mode and terminator,
  // row 1 the length and angle, with the fill word in its LineStyle.
  const int mode = a.X2, terminator = a.Y2;
  if (!(a.Kind == 6 && a.Param3 != 0) && mode > 0 && terminator > 0) {
    const freedata::FreeDataElement &v0 = row(0), &v1 = row(1), &vm = row(n - 2), &vn = row(n - 1);
    const int length = v1.X2, angle = v1.Y2;
    DxfBalloonFill(v1.LineStyle);
    auto start = [&] { DxfPaint(r, v0.X1, v0.Y1, v1.X1, v1.Y1, 1, terminator, length, angle, 1, 0, 0, 0, 0); };
    // Mode 1 paints the start, 2 the end, 3 both; mode 4 paints the start as usual and the end
    // with its own painter code and length 0. In a chain of two rows both ends use the same
    // segment.
    if (mode == 1 || mode == 3 || mode == 4) start();
    if (mode == 2 || mode == 3)
      DxfPaint(r, vm.X1, vm.Y1, vn.X1, vn.Y1, 2, terminator, length, angle, 1, 0, 0, 0, 0);
    if (mode == 4) DxfPaint(r, vm.X1, vm.Y1, vn.X1, vn.Y1, 4, terminator, 0, angle, 1, 0, 0, 0, 0);
  }
  // Each segment is ticked by itself, so vertices get no tick. The closing edge is no pair of
  // neighbouring rows and needs its own call.
  if (a.Param4 > 1) {
    for (int k = 0; k + 1 < n; ++k) DxfTicks(a, row(k).X1, row(k).Y1, row(k + 1).X1, row(k + 1).Y1, a.Param4);
    if (closed) DxfTicks(a, row(n - 1).X1, row(n - 1).Y1, a.X1, a.Y1, a.Param4);
  }
}

void DxfFilledRectSolidOf(const DxfElementRef& r) {
  const freedata::FreeDataElement& e = r.e;
  if (DxfFillLeftOut(e.Param1)) return;
  SolidHead(e, e.Param1, true);
  Corner(" 10", " 20", " 30", e.X1, e.Y1);
  Corner(" 11", " 21", " 31", e.X2, e.Y1);
  // A SOLID is filled in the corner order 1, 2, 4, 3, so the third corner lies below the first.
  // Going round the box instead would give a crossed bow tie.
  Corner(" 12", " 22", " 32", e.X1, e.Y2);
  Corner(" 13", " 23", " 33", e.X2, e.Y2);
}

void DxfTriangleSolidOf(const DxfElementRef& r) {
  const freedata::FreeDataElement& e = r.e;
  if (DxfFillLeftOut(e.LineStyle)) return;
  SolidHead(e, e.LineStyle, false);
  Corner(" 10", " 20", " 30", e.X1, e.Y1);
  Corner(" 11", " 21", " 31", e.X2, e.Y2);
  Corner(" 12", " 22", " 32", e.Param1, e.Param2);
  // A SOLID takes four corners; repeating the third makes it a triangle.
  Corner(" 13", " 23", " 33", e.Param1, e.Param2);
}

void DxfQuadSolidOf(const DxfElementRef& r) {
  const freedata::FreeDataElement& e = r.e;
  if (DxfFillLeftOut(e.LineStyle)) return;
  SolidHead(e, e.LineStyle, true);
  Corner(" 10", " 20", " 30", e.X1, e.Y1);
  Corner(" 11", " 21", " 31", e.X2, e.Y2);
  // The element stores its corners in order round the outline, as DxfQuadOutlineOf walks them, so
  // the last two are swapped for the SOLID order.
  Corner(" 12", " 22", " 32", e.Param3, e.Param4);
  Corner(" 13", " 23", " 33", e.Param1, e.Param2);
}

void DxfTriangleOutlineOf(const DxfElementRef& r) {
  const freedata::FreeDataElement& e = r.e;
  DxfLineOf(e, e.X1, e.Y1, e.X2, e.Y2);
  DxfLineOf(e, e.X2, e.Y2, e.Param1, e.Param2);
  DxfLineOf(e, e.Param1, e.Param2, e.X1, e.Y1);
}

void DxfQuadOutlineOf(const DxfElementRef& r) {
  const freedata::FreeDataElement& e = r.e;
  DxfLineOf(e, e.X1, e.Y1, e.X2, e.Y2);
  DxfLineOf(e, e.X2, e.Y2, e.Param1, e.Param2);
  DxfLineOf(e, e.Param1, e.Param2, e.Param3, e.Param4);
  DxfLineOf(e, e.Param3, e.Param4, e.X1, e.Y1);
}

// Param3 picks the figure and Param4 is its half size. Size 0 and a figure number without a case
// write nothing.
void DxfPointOf(const DxfElementRef& r) {
  const int32_t s = r.e.Param4;
  if (s == 0) return;
  const int64_t cx = r.e.X1, cy = r.e.Y1;
  const int64_t M = cx - s, K = cx + s, T = cy - s, B = cy + s;
  // The figure is written from a rewritten copy; the store stays as it is.
  freedata::FreeDataElement c = r.e;
  const DxfElementRef cr{c, r.index, r.surface, r.end};
  auto set = [&](std::initializer_list<int64_t> words) {
    int k = 0;
    for (int64_t w : words) c.Word(k++) = static_cast<int32_t>(w);
  };
  auto box = [&] {
    set({M, T, K, B});
    // Param4 still holds the size, which the circle and rectangle writers would read as a tick
    // code: 253 would mean ticks 300 long, 5 per 1000.
    c.Param4 = 0;
  };
  // Radius of the notches of a five-pointed star whose tips lie at radius s, about 0.382 s: a size
  // of 1000 gives 382.
  const double ri = double(Rnd(s * std::sin(18 * std::numbers::pi / 180) / std::cos(36 * std::numbers::pi / 180)));
  auto deg = [](double d) { return d * std::numbers::pi / 180; };
  auto cs = [&](double a) { return Rnd(s * std::cos(deg(a))); };
  auto ss = [&](double a) { return Rnd(s * std::sin(deg(a))); };
  auto ci = [&](double a) { return Rnd(ri * std::cos(deg(a))); };
  auto si = [&](double a) { return Rnd(ri * std::sin(deg(a))); };
  struct Pt {
    int64_t x, y;
  };
  // The tips, anticlockwise from the top. Sheet y grows downwards, so the upper points subtract
  // from cy.
  const Pt Ot{cx, cy - s}, Ol{cx - cs(18), cy - ss(18)}, Oll{cx - ss(36), cy + cs(36)}, Olr{cx + ss(36), cy + cs(36)},
      Or{cx + cs(18), cy - ss(18)};
  const int64_t rin = static_cast<int64_t>(ri);
  const Pt Iul{cx - ci(54), cy - si(54)}, Ill{cx - ci(18), cy + si(18)}, Ib{cx, cy + rin},
      Ilr{cx + ci(18), cy + si(18)}, Iur{cx + ci(54), cy - si(54)};
  auto tri = [&](Pt a, Pt b, Pt d) { set({a.x, a.y, b.x, b.y, d.x, d.y}); };
  switch (r.e.Param3) {
    case 0: box(); DxfCircleOf(cr, 10); break;
    case 1: box(); DxfRectangleOf(cr); break;
    case 3: box(); DxfPolygonShapeOf(cr, 47); break;
    case 6: box(); DxfCircleOf(cr, 110); break;
    case 2: set({M, B, cx, T, K, B}); DxfPolygonShapeOf(cr, 43); break;
    case 8: set({M, B, cx, T, K, B}); DxfTriangleSolidOf(cr); break;
    case 5:
      set({M, cy, K, cy});
      DxfLineOf(cr);
      set({cx, T, cx, B});
      DxfLineOf(cr);
      break;
    case 11:
      set({M, T, K, B});
      DxfLineOf(cr);
      set({M, B, K, T});
      DxfLineOf(cr);
      break;
    case 7: set({M, T, K, T, M, B, K, B}); DxfQuadSolidOf(cr); break;
    case 9: set({M, cy, cx, T, cx, B, K, cy}); DxfQuadSolidOf(cr); break;
    case 4:
      // Each piece runs from a tip through the notch to the next tip; the five together lead round
      // the star and back to the top.
      for (const auto& t : {std::array<Pt, 3>{Ot, Iul, Ol}, std::array<Pt, 3>{Ol, Ill, Oll},
                            std::array<Pt, 3>{Oll, Ib, Olr}, std::array<Pt, 3>{Olr, Ilr, Or},
                            std::array<Pt, 3>{Or, Iur, Ot}}) {
        tri(t[0], t[1], t[2]);
        DxfPolygonShapeOf(cr, 5);
      }
      break;
    case 10:
      set({Ot.x, Ot.y, Oll.x, Oll.y, Olr.x, Olr.y, Ib.x, Ib.y});
      DxfQuadSolidOf(cr);
      tri(Iul, Ol, Ill);
      DxfTriangleSolidOf(cr);
      tri(Ilr, Or, Iur);
      DxfTriangleSolidOf(cr);
      break;
    default: break;
  }
}

}  // namespace dxfout
