// Parallelograms, hexagons, rhombi and trapezoids, plain and turned (kinds
// 44, 46, 47, 49, 66 to 69), and the filled triangles and quadrilaterals of
// exploded parts (kinds 107, 108).
#include "exchange/pdf/pdf_rotate.h"
#include "exchange/pdf/pdf_sheet_internal.h"
#include "exchange/pdf/pdf_styled.h"

namespace pdf::sheet {

// Builds the corners of a four- or six-sided shape from the element's page points, turns them
// about a centre and paints the outline. Kinds 107 and 108 take their points as stored, unturned,
// and a negative LineStyle leaves them unfilled. The other kinds fill when Param3 is 1, which also
// makes the outline solid; an unfilled dashed shape is written edge by edge.
void PolygonBranch(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  const int k = e.Kind;
  const double X1 = el.X1, Y1 = el.Y1, X2 = el.X2, Y2 = el.Y2, X3 = el.X3, Y3 = el.Y3;
  if (k == 107 || k == 108) {
    const bool filled = e.LineStyle >= 0;
    if (filled) FillAlways(FillColour(e.LineStyle));
    Pt(X1, Y1, "m");
    Pt(X2, Y2, "l");
    Pt(X3, Y3, "l");
    if (k == 108) Pt(el.X4, el.Y4, "l");
    Pt(X1, Y1, "l");
    Op(filled ? "b*\n" : "S\n");
    return;
  }
  const double cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2;
  double vx[6], vy[6], rx = cx, ry = cy;
  int n = 4;
  switch (k) {
    case 44: case 68: {
      // Sides 2-3 and 4-1 get equal length: X1 = 0, X2 = 3 and X3 = 13 put the fourth corner at
      // 10.
      const double x[4] = {X1, X2, X3, X3 - X2 + X1}, y[4] = {Y1, Y2, Y3, Y1};
      for (int i = 0; i < 4; ++i) vx[i] = x[i], vy[i] = y[i];
      // Turns about the middle of the diagonal, as corners 1 and 2 span just one side.
      rx = (X1 + X3) / 2, ry = (Y1 + Y3) / 2;
      break;
    }
    case 46: case 66: {
      // Y3 is mirrored about the centre: Y1 = 100, Y2 = 0 and Y3 = 75 give 25.
      const double x[6] = {cx, X2, X2, cx, X1, X1}, y[6] = {Y1, Y3, 2 * cy - Y3, Y2, 2 * cy - Y3, Y3};
      for (int i = 0; i < 6; ++i) vx[i] = x[i], vy[i] = y[i];
      n = 6;
      break;
    }
    case 47: case 67: {
      const double x[4] = {cx, X2, cx, X1}, y[4] = {Y1, cy, Y2, cy};
      for (int i = 0; i < 4; ++i) vx[i] = x[i], vy[i] = y[i];
      break;
    }
    default: {  // 49, 69
      const double x[4] = {X1, X3, X2 - X3 + X1, X2}, y[4] = {Y2, Y1, Y1, Y2};
      for (int i = 0; i < 4; ++i) vx[i] = x[i], vy[i] = y[i];
      break;
    }
  }
  const double a = e.Param5 * kPi / 180;
  for (int i = 0; i < n; ++i) {
    // Copied first, because the second rotation still needs the unturned x.
    const double x = vx[i], y = vy[i];
    vx[i] = PdfRotateX(x, y, rx, ry, a);
    vy[i] = PdfRotateY(x, y, rx, ry, a);
  }
  const bool filled = e.Param3 == 1;
  if (filled) FillAlways(FillColour(e.LineStyle));
  if (filled || el.Dash() == 0) {
    Pt(vx[0], vy[0], "m");
    for (int i = 1; i < n; ++i) Pt(vx[i], vy[i], "l");
    Pt(vx[0], vy[0], "l");
    Op(filled ? "b*\n" : "S\n");
    return;
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    PdfStyledLine(0, el.Dash(), vx[i], vy[i], vx[j], vy[j], 0, 0, 0, 0, kStyledSegment, el.s, el.index);
  }
}

}  // namespace pdf::sheet
