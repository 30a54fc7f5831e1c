// Cuboids in oblique view, plain and turned (kinds 54, 61): the front face
// in the fill colour, the top lighter, the side darker.
#include "exchange/pdf/pdf_rotate.h"
#include "exchange/pdf/pdf_sheet_internal.h"
#include "exchange/pdf/pdf_styled.h"
#include "free/render/shading.h"

namespace pdf::sheet {
namespace {

struct P {
  double x, y;
};

}  // namespace

// The corners are worked out once, upright, and both kinds share them: F1 to F4 go round the front
// face, B1 to B3 are the visible back corners. Kind 61 passes each point through a rotation about
// the box centre.
void CuboidBranch(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  const double X1 = el.X1, Y1 = el.Y1, X2 = el.X2, Y2 = el.Y2, Y3 = el.Y3;
  // A box without width or height has no orientation: nothing is drawn.
  if (X1 == X2 || Y1 == Y2) return;
  // The depth shifts the back face by the same amount in X and Y. Corners (0, 100) and (100, 0)
  // with Y3 = 80 give D = 20, a front face from (0, 0) to (80, 80) and B2 at (100, 100).
  const double D = std::fabs(Y1 - Y3);
  // The signs let the box be drawn from any corner.
  const double sx = X2 > X1 ? 1 : -1, sy = Y1 > Y2 ? 1 : -1;
  const P F1{X1, Y2}, F2{X2 - sx * D, Y2}, F3{X2 - sx * D, Y3}, F4{X1, Y3};
  const P B1{X1 + sx * D, Y1}, B2{X2, Y1}, B3{X2, Y2 + sy * D};
  const bool filled = e.Param3 == 1;
  const int32_t fill = FillColour(e.Param4);
  const int dash = el.Dash();
  const bool turned = e.Kind == 61;
  const double cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2, a = e.Param5 * kPi / 180;
  auto R = [&](P p) {
    if (!turned) return p;
    return P{PdfRotateX(p.x, p.y, cx, cy, a), PdfRotateY(p.x, p.y, cx, cy, a)};
  };
  auto poly = [&](std::initializer_list<P> pts, const char* paint) {
    bool first = true;
    for (P p : pts) {
      const P q = R(p);
      Pt(q.x, q.y, first ? "m" : "l");
      first = false;
    }
    Op(paint);
  };
  if (dash != 0) {
    // The nine visible edges, each listed once so that no dashes overlap. Shape 2 marks the three
    // receding edges; after a turn none is sure to follow an axis, so all take it.
    const struct {
      P a, b;
      int shape;
    } edges[9] = {{F4, F3, 1}, {F3, F2, 1}, {F4, F1, 1}, {F1, F2, 1}, {F4, B1, 2},
                  {B1, B2, 1}, {B2, B3, 1}, {B3, F2, 2}, {F3, B2, 2}};
    for (const auto& g : edges) {
      const P p = R(g.a), q = R(g.b);
      PdfStyledLine(0, dash, p.x, p.y, q.x, q.y, 0, 0, 0, 0, turned ? 2 : g.shape, el.s, el.index);
    }
    return;
  }
  if (filled) FillAlways(fill);
  if (!turned) {
    double x, y, w, h;
    // The rectangle needs its lower left corner and positive sizes, so each drawing direction has
    // its own case. The example above takes the first: 0, 0, 80, 80.
    if (X2 > X1 && Y1 > Y2) x = X1, y = Y2, w = (X2 - X1) - D, h = (Y1 - Y2) - D;
    else if (X2 > X1) x = X1, y = Y1 + D, w = (X2 - X1) - D, h = (Y2 - Y1) - D;
    else if (Y1 > Y2) x = X2 + D, y = Y2, w = (X1 - X2) - D, h = (Y1 - Y2) - D;
    else x = X2 + D, y = Y1 + D, w = (X1 - X2) - D, h = (Y2 - Y1) - D;
    if (filled) {
      Re(x, y, w, h, "b*");
    } else {
      Re(x, y, w, h, X2 > X1 && Y1 > Y2 ? " " : "");
      Op("S\n");
    }
    if (filled) {
      // The fill colour can change only between paths, so each face is a path of its own.
      FillAlways(freerender::LightenColor(fill));
      poly({F4, B1, B2, F3}, "b*\n");
      FillAlways(freerender::DarkenColor(fill));
      poly({F3, B2, B3, F2}, "b*\n");
    } else {
      poly({F4, B1, B2, B3, F2}, "S\n");
      poly({F3, B2}, "S\n");
    }
    return;
  }
  // The upper corners come from D rather than Y3, and match F3 and F4 as long as Y3 lies between
  // Y1 and Y2.
  poly({F1, F2, P{X2 - sx * D, Y1 - sy * D}, P{X1, Y1 - sy * D}}, filled ? "b*\n" : "s\n");
  poly({F4, B1, B2, B3, F2}, "S\n");
  poly({F3, B2}, "S\n");
  if (filled) {
    FillAlways(freerender::LightenColor(fill));
    poly({F4, B1, B2, F3}, "b*\n");
    FillAlways(freerender::DarkenColor(fill));
    poly({F3, B2, B3, F2}, "b*\n");
  }
}

}  // namespace pdf::sheet
