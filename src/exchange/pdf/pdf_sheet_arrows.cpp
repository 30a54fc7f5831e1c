// Block arrows, plain and turned (kinds 45, 65).
#include "exchange/pdf/pdf_rotate.h"
#include "exchange/pdf/pdf_sheet_internal.h"
#include "exchange/pdf/pdf_styled.h"

namespace pdf::sheet {

// Both directions fill the same seven corners in the same order (tail, neck, barb, tip, barb,
// neck, tail), so the code after them needs no case for the direction. Param3 = 11 is a filled
// arrow pointing along X.
void ArrowBranch(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  const int d = e.Param3 % 10;
  if (d != 0 && d != 1) return;
  const bool filled = e.Param3 / 10 == 1;
  const double X1 = el.X1, Y1 = el.Y1, X2 = el.X2, Y2 = el.Y2, X3 = el.X3, Y3 = el.Y3;
  // Q and R mirror P3 about the box centre: in a box from 0 to 100, X3 = 20 gives Q = 80.
  const double M = (X1 + X2) / 2, N = (Y1 + Y2) / 2, Q = X1 + X2 - X3, R = Y1 + Y2 - Y3;
  double vx[7], vy[7];
  if (d == 0) {
    const double x[7] = {X3, X3, X1, M, X2, Q, Q}, y[7] = {Y1, Y3, Y3, Y2, Y3, Y3, Y1};
    for (int i = 0; i < 7; ++i) vx[i] = x[i], vy[i] = y[i];
  } else {
    const double x[7] = {X1, X3, X3, X2, X3, X3, X1}, y[7] = {Y3, Y3, Y1, N, Y2, R, R};
    for (int i = 0; i < 7; ++i) vx[i] = x[i], vy[i] = y[i];
  }
  const int dash = el.Dash();
  auto path = [&](const char* paint) {
    Pt(vx[0], vy[0], "m");
    for (int i = 1; i < 7; ++i) Pt(vx[i], vy[i], "l");
    Op(paint);
  };
  if (e.Kind == 45) {
    if (dash == 0) {
      const int32_t c = FillColour(e.Param4);
      if (c != Pdf.CachedFill) FillAlways(c);
      path(filled ? "b*\n" : "s\n");
      return;
    }
    // Each row is from, to and shape: 1 for edges along the page axes, 2 for the two slanted ones
    // that meet at the tip.
    const int order[7][3] = {{2, 1, 1}, {1, 0, 1}, {0, 6, 1}, {6, 5, 1}, {5, 4, 1}, {2, 3, 2}, {4, 3, 2}};
    for (const auto& o : order)
      PdfStyledLine(0, dash, vx[o[0]], vy[o[0]], vx[o[1]], vy[o[1]], 0, 0, 0, 0, o[2], el.s, el.index);
    return;
  }
  const double cx = M, cy = N, a = e.Param5 * kPi / 180;
  for (int i = 0; i < 7; ++i) {
    // Both old coordinates are kept, as each rotated one needs the pair.
    const double x = vx[i], y = vy[i];
    vx[i] = PdfRotateX(x, y, cx, cy, a);
    vy[i] = PdfRotateY(x, y, cx, cy, a);
  }
  // A filled turned arrow gets a solid outline even when a dash is set.
  if (dash == 0 || filled) {
    if (filled) FillAlways(FillColour(e.Param4));
    path(filled ? "b*\n" : "s\n");
    return;
  }
  for (int i = 0; i < 7; ++i) {
    const int j = (i + 1) % 7;
    PdfStyledLine(0, dash, vx[i], vy[i], vx[j], vy[j], 0, 0, 0, 0, kStyledSegment, el.s, el.index);
  }
}

}  // namespace pdf::sheet
