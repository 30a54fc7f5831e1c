// Cylinders, plain and turned, and triangles (kinds 42, 60, 43, 53).
#include "exchange/pdf/pdf_paths.h"
#include "exchange/pdf/pdf_rotate.h"
#include "exchange/pdf/pdf_sheet_internal.h"
#include "exchange/pdf/pdf_styled.h"

namespace pdf::sheet {
namespace {

void Cylinder(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  const double X1 = el.X1, Y1 = el.Y1, X2 = el.X2, Y2 = el.Y2, X3 = el.X3, Y3 = el.Y3;
  // Half sizes keep their sign here, so the boxes built from them may have swapped corners; the
  // solid branch sorts them before use.
  const double M = (X1 + X2) / 2, N = (Y1 + Y2) / 2, w = (X2 - X1) / 2, h = (Y2 - Y1) / 2;
  const int code = e.Param3, dash = el.Dash();
  // Sides and the far end by orientation: box, start, end.
  double side[2][4] = {}, box[4] = {}, st[2] = {}, en[2] = {};
  // X3 places the far end for codes 0 and 1, Y3 for codes 2 and 3. With any other code only the
  // near ellipse is drawn.
  const bool across = code == 0 || code == 1, along = code == 2 || code == 3;
  if (across) {
    const double s[2][4] = {{M, Y2, X3, Y2}, {M, Y1, X3, Y1}};
    std::copy(&s[0][0], &s[0][0] + 8, &side[0][0]);
    box[0] = X3 - w, box[1] = Y1, box[2] = X3 + w, box[3] = Y2;
    // The arc runs counter-clockwise from start to end. With Y1 above Y2, code 0 goes from the
    // bottom point to the top one and so gives the right half; code 1 swaps the points and gives
    // the left half.
    st[0] = X3, st[1] = code == 0 ? Y2 : Y1, en[0] = X3, en[1] = code == 0 ? Y1 : Y2;
  } else if (along) {
    const double s[2][4] = {{X1, N, X1, Y3}, {X2, N, X2, Y3}};
    std::copy(&s[0][0], &s[0][0] + 8, &side[0][0]);
    box[0] = X1, box[1] = Y3 - h, box[2] = X2, box[3] = Y3 + h;
    // Code 2 runs from the left point to the right one, the lower half; code 3 gives the upper
    // half.
    st[0] = code == 2 ? X1 : X2, st[1] = Y3, en[0] = code == 2 ? X2 : X1, en[1] = Y3;
  }
  if (dash == 0) {
    PdfEllipsePath(1, X1, Y1, X2, Y2);
    if (!across && !along) return;
    for (const auto& s : side) {
      Pt(s[0], s[1], "m");
      Pt(s[2], s[3], "l");
      Op("S\n");
    }
    // The arc writer takes left < right and bottom < top.
    PdfEllipseArcPath(1, std::min(box[0], box[2]), std::max(box[1], box[3]), std::max(box[0], box[2]),
                      std::min(box[1], box[3]), st[0], st[1], en[0], en[1]);
    return;
  }
  // The boxes can go in unsorted, since the styled writer takes the middle and the absolute width
  // and height of the two corners.
  PdfStyledLine(0, dash, X1, Y1, X2, Y2, 0, 0, 0, 0, kStyledEllipse, el.s, el.index);
  if (!across && !along) return;
  for (const auto& s : side) PdfStyledLine(0, dash, s[0], s[1], s[2], s[3], 0, 0, 0, 0, kStyledAxisSegment, el.s, el.index);
  PdfStyledLine(0, dash, box[0], box[1], box[2], box[3], st[0], st[1], en[0], en[1], kStyledArc, el.s, el.index);
}

// The turned cylinder, from the same outline the screen turns: the two
// sides, the far half end and the near end, each turned about the box
// centre.
void TurnedCylinder(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  const double X1 = el.X1, Y1 = el.Y1, X2 = el.X2, Y2 = el.Y2, X3 = el.X3, Y3 = el.Y3;
  const double cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2, hw = std::fabs(X2 - X1) / 2, hh = std::fabs(Y2 - Y1) / 2;
  const int code = e.Param3;
  // Dots and dashes as the screen's cylinder knows them; chain kinds solid.
  const int dash = el.Dash() <= 2 ? el.Dash() : 0;
  const double a = e.Param5 * kPi / 180;
  // Turns both ends before drawing, so callers pass upright coordinates. The result is seldom
  // parallel to an axis, hence kStyledSegment for the dashed case.
  auto side = [&](double x1, double y1, double x2, double y2) {
    const double p = PdfRotateX(x1, y1, cx, cy, a), q = PdfRotateY(x1, y1, cx, cy, a);
    const double r = PdfRotateX(x2, y2, cx, cy, a), t = PdfRotateY(x2, y2, cx, cy, a);
    if (dash == 0) {
      PdfSegment(p, q, r, t);
    } else {
      PdfStyledLine(0, dash, p, q, r, t, 0, 0, 0, 0, kStyledSegment, el.s, el.index);
    }
  };
  double l = 0, t = 0, r = 0, b = 0, s = 0, f = 0;
  bool far = true;
  switch (code) {
    case 0: case 1:
      side(cx, Y1, X3, Y1);
      side(cx, Y2, X3, Y2);
      l = X3 - hw, r = X3 + hw, t = Y1, b = Y2;
      // Angles are in degrees, counter-clockwise. From 270 to 90 the end lies behind the start,
      // and the arc writer adds a turn, giving the right half.
      s = code == 0 ? 270 : 90, f = code == 0 ? 90 : 270;
      break;
    case 2: case 3:
      side(X1, cy, X1, Y3);
      side(X2, cy, X2, Y3);
      l = X1, r = X2, t = Y3 + hh, b = Y3 - hh;
      s = code == 2 ? 180 : 0, f = code == 2 ? 360 : 180;
      break;
    default: far = false; break;
  }
  // The box is passed upright with the angle and the pivot, because the arc writer does the
  // turning itself. The pivot is the near end's centre, so the far end swings round with the
  // sides.
  if (far) PdfStyledLine(e.Param5, dash, l, t, r, b, s, f, cx, cy, kStyledRotatedArc, el.s, el.index);
  PdfStyledLine(e.Param5, dash, X1, Y1, X2, Y2, 0, 360, cx, cy, kStyledRotatedArc, el.s, el.index);
}

void Triangle(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  // The pivot is the midpoint of the first two points, not the centre of all three.
  const double cx = (el.X1 + el.X2) / 2, cy = (el.Y1 + el.Y2) / 2, a = e.Param5 * 0.017453292519943295;
  const double px[3] = {el.X1, el.X2, el.X3}, py[3] = {el.Y1, el.Y2, el.Y3};
  double vx[3], vy[3];
  for (int i = 0; i < 3; ++i) {
    vx[i] = PdfRotateX(px[i], py[i], cx, cy, a);
    vy[i] = PdfRotateY(px[i], py[i], cx, cy, a);
  }
  // LineStyle is read as the fill colour when Param3 is 1, and the outline of a filled triangle is
  // therefore drawn solid whatever Dash() returns.
  const bool filled = e.Param3 == 1;
  if (filled) FillAlways(FillColour(e.LineStyle));
  if (filled || el.Dash() == 0) {
    Pt(vx[0], vy[0], "m");
    Pt(vx[1], vy[1], "l");
    Pt(vx[2], vy[2], "l");
    // Back to the first corner, since "S" does not close a path by itself.
    Pt(vx[0], vy[0], "l");
    Op(filled ? "b*\n" : "S\n");
    return;
  }
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    PdfStyledLine(0, el.Dash(), vx[i], vy[i], vx[j], vy[j], 0, 0, 0, 0, kStyledSegment, el.s, el.index);
  }
}

}  // namespace

void SolidBranch(const Element& el) {
  switch (el.E().Kind) {
    case 42: Cylinder(el); break;
    case 60: TurnedCylinder(el); break;
    default: Triangle(el); break;  // 43, and 53 drawn as 43
  }
}

}  // namespace pdf::sheet
