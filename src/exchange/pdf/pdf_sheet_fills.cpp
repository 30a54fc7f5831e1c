// The backgrounds of hatched shapes and closed regions (kinds 152 to 159,
// 163 to 165, 170, 171, 180), written in the first pass under everything;
// the hatch itself is the writer's pattern fill over them.
#include "exchange/pdf/pdf_bezier.h"
#include "exchange/pdf/pdf_paths.h"
#include "exchange/pdf/pdf_rotate.h"
#include "exchange/pdf/pdf_sheet_internal.h"
#include "model/vertex_chain.h"

namespace pdf::sheet {
namespace {

// Fills the inside of a hatched shape or region with its background colour. FillBranch drops
// elements that have no background, sets the fill colour, appends a path chosen by kind and ends
// with one shared "f". RoundedOutline and Region append path pieces without painting, so they rely
// on that last operator. The chain kinds 157, 158, 159 and 170 go to writers of their own and
// return before it.
constexpr int32_t kNoBackground = 20000000;

void RoundedOutline(const Element& el, double angle) {
  const freedata::FreeDataElement& e = el.E();
  // The stored corner sizes are full widths, so they are halved to radii. Control points lie 0.44
  // of a radius from the box corner: for rx = 10 that is 4.4 from the corner and 5.6 from the
  // tangent point, close to a true quarter ellipse.
  const double rx = e.Param1 * PdfScale() / 2, ry = e.Param2 * PdfScale() / 2, q = 0.44;
  const double X1 = el.X1, Y1 = el.Y1, X2 = el.X2, Y2 = el.Y2;
  const double mx = (X1 + X2) / 2, my = (Y1 + Y2) / 2;
  // Point 0 is the start; then come four groups of edge end, two control points and arc end. Point
  // 16 repeats point 0, which closes the outline. The signs expect Y1 above Y2 on the page.
  const double px[17] = {X1 + rx, X2 - rx, X2 - q * rx, X2,          X2,      X2,          X2,          X2 - q * rx, X2 - rx,
                         X1 + rx, X1 + q * rx, X1,      X1,          X1,      X1,          X1 + q * rx, X1 + rx};
  const double py[17] = {Y1,      Y1,      Y1,          Y1 - q * ry, Y1 - ry, Y2 + ry, Y2 + q * ry, Y2,          Y2,
                         Y2,      Y2,          Y2 + q * ry, Y2 + ry, Y1 - ry, Y1 - q * ry, Y1,          Y1};
  double x[17], y[17];
  for (int i = 0; i < 17; ++i) {
    x[i] = PdfRotateX(px[i], py[i], mx, my, angle);
    y[i] = PdfRotateY(px[i], py[i], mx, my, angle);
  }
  Pt(x[0], y[0], "m");
  for (int i = 1; i < 17; i += 4) {
    Pt(x[i], y[i], "l");
    Curve(x[i + 1], y[i + 1], x[i + 2], y[i + 2], x[i + 3], y[i + 3]);
  }
}

void Region(const Element& el) {
  const freedata::Store& st = freedata::FreeDataStore;
  const int last = std::min(st.ElementCount[static_cast<size_t>(el.s)] - 1, st.MaxFreeData);
  auto points = [&](const freedata::FreeDataElement& r) {
    const int32_t xy[8] = {r.X1, r.Y1, r.X2, r.Y2, r.Param1, r.Param2, r.Param3, r.Param4};
    // A pair of zeros is an empty slot and adds no vertex; a pair with one zero still counts.
    for (int k = 0; k < 4; ++k)
      if (xy[2 * k] != 0 || xy[2 * k + 1] != 0) Pt(PdfX(xy[2 * k]), PdfY(xy[2 * k + 1]), "l");
  };
  Pt(el.X1, el.Y1, "m");
  int i = el.index + 1;
  // A run without its end row stops at the sheet's last element.
  for (; i <= last && st.At(el.s, i).Kind != 182; ++i) points(st.At(el.s, i));
  // Steps over the end row; each 183 row that follows opens a further contour in the same path, up
  // to its 185 row.
  ++i;
  while (i <= last && st.At(el.s, i).Kind == 183) {
    Pt(PdfX(st.At(el.s, i).X1), PdfY(st.At(el.s, i).Y1), "m");
    for (++i; i <= last && st.At(el.s, i).Kind != 185; ++i) points(st.At(el.s, i));
    ++i;
  }
}

}  // namespace

void FillBranch(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  const int k = e.Kind;
  if (e.LineStyle == kNoBackground) return;
  const freedata::Store& st = freedata::FreeDataStore;
  if (k == 180) {
    // The next row is read below, so its index is checked against both limits first.
    if (el.index + 1 > st.MaxFreeData || el.index + 1 >= st.ElementCount[static_cast<size_t>(el.s)]) return;
    if (st.At(el.s, el.index + 1).LineStyle % 100 == 25) return;
  }
  const bool chain = freedata::IsHatchedChainKind(k);
  if (chain && (e.Param1 != 1 || e.Param4 == 1 || ChainLength(el.s, el.index) < 2)) return;
  FillAlways(FillColour(e.LineStyle));
  const double a = e.Param5 * 0.017453292519943295;
  const double mx = (el.X1 + el.X2) / 2, my = (el.Y1 + el.Y2) / 2;
  auto R = [&](double x, double y, const char* op) {
    Pt(PdfRotateX(x, y, mx, my, a), PdfRotateY(x, y, mx, my, a), op);
  };
  switch (k) {
    case 153: Re(el.X1, el.Y1, el.X2 - el.X1, el.Y2 - el.Y1, ""); break;
    case 163:
      R(el.X1, el.Y1, "m");
      R(el.X2, el.Y1, "l");
      R(el.X2, el.Y2, "l");
      R(el.X1, el.Y2, "l");
      break;
    case 154: RoundedOutline(el, 0); break;
    case 164: RoundedOutline(el, a); break;
    case 152: case 155: case 156: PdfEllipsePath(0, el.X1, el.Y1, el.X2, el.Y2); break;
    case 165: {
      const double A = std::fabs(el.X2 - el.X1) / 2, B = std::fabs(el.Y1 - el.Y2) / 2;
      // A turned ellipse is written as a polygon in steps of one degree; i = 360 comes back to the
      // start.
      for (int i = 0; i <= 360; ++i) R(mx + A * std::cos(i * kDeg), my + B * std::sin(i * kDeg), i ? "l" : "m");
      break;
    }
    // These writers paint their own path, so the "f" below would find none.
    case 157: case 170: ChainFillPath(el, e.Param4); return;
    case 158: case 159: CurveFillPath(el); return;
    case 171: PdfPolylineElement(nullptr, el.s, el.index, 0); break;
    case 180: Region(el); break;
    default: return;
  }
  Op("f\n");
}

}  // namespace pdf::sheet
