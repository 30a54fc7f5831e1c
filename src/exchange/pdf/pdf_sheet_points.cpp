// Points: a mark of one of twelve shapes round corner 1 (kind 5).
#include "exchange/pdf/pdf_paths.h"
#include "exchange/pdf/pdf_sheet_internal.h"

namespace pdf::sheet {
namespace {

// Writes the mark of a point centred on corner 1, with Param3 choosing the shape and Param4 giving
// its half size in sheet units. PointBranch settles stroke colour, width and fill colour before
// any path starts, since PDF does not allow those operators between a path and its painting.
// Triangle, Diamond and Star leave their outline open; the "s" or "b*" that follows closes it.
void Triangle(double X, double Y, double d) {
  Pt(X - d, Y - d, "m");
  Pt(X, Y + d, "l");
  Pt(X + d, Y - d, "l");
}
void Diamond(double X, double Y, double d) {
  Pt(X - d, Y, "m");
  Pt(X, Y + d, "l");
  Pt(X + d, Y, "l");
  Pt(X, Y - d, "l");
}
void Star(double X, double Y, double d) {
  // Radius of the inner corners, about 0.382 d, which puts them on the straight lines between the
  // tips: d = 10 gives 3.82.
  const double p = d * std::sin(kPi / 10) / std::cos(kPi / 5);
  const double c18 = std::cos(kPi / 10), s18 = std::sin(kPi / 10), c36 = std::cos(kPi / 5), s36 = std::sin(kPi / 5);
  const double c54 = std::cos(3 * kPi / 10), s54 = std::sin(3 * kPi / 10);
  const double xs[10] = {X,           X - p * c54, X - d * c18, X - p * c18, X - d * s36,
                         X,           X + d * s36, X + p * c18, X + d * c18, X + p * c54};
  const double ys[10] = {Y + d,       Y + p * s54, Y + d * s18, Y - p * s18, Y - d * c36,
                         Y - p,       Y - d * c36, Y - p * s18, Y + d * s18, Y + p * s54};
  Pt(xs[0], ys[0], "m");
  for (int i = 1; i < 10; ++i) Pt(xs[i], ys[i], "l");
}

}  // namespace

void PointBranch(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  if (e.Param4 == 0) return;
  const int shape = e.Param3;
  if (shape < 0 || shape > 11) return;
  // A point is stroked in its own colour and width, never in what the
  // element before it left in force.
  const int32_t c = LineColour(el);
  PdfSetStrokeColor(c);
  PdfSetLineWidth(e.WidthIndex);
  // Shapes 6 to 10 are the filled ones. The operator is written directly, so the cache has to be
  // updated with it.
  if (shape >= 6 && shape <= 10 && c != Pdf.CachedFill) {
    PdfColorOperator(c, "rg");
    Pdf.CachedFill = c;
  }
  const double X = el.X1, Y = el.Y1, d = e.Param4 * PdfScale();
  switch (shape) {
    // With 1 no paint operator is needed here; case 6 passes 0 and adds its own.
    case 0: PdfEllipsePath(1, X - d, Y + d, X + d, Y - d); break;
    // A rectangle path is already closed, so "S" is enough.
    case 1: Re(X - d, Y - d, 2 * d, 2 * d, ""); Op("S\n"); break;
    case 2: Triangle(X, Y, d); Op("s\n"); break;
    case 3: Diamond(X, Y, d); Op("s\n"); break;
    case 4: Star(X, Y, d); Op("s\n"); break;
    case 5:
      PdfSegment(X - d, Y, X + d, Y);
      PdfSegment(X, Y + d, X, Y - d);
      break;
    case 6: PdfEllipsePath(0, X - d, Y + d, X + d, Y - d); Op("b*\n"); break;
    case 7: Re(X - d, Y - d, 2 * d, 2 * d, "b*"); break;
    case 8: Triangle(X, Y, d); Op("b*\n"); break;
    case 9: Diamond(X, Y, d); Op("b*\n"); break;
    case 10: Star(X, Y, d); Op("b*\n"); break;
    case 11:
      PdfSegment(X - d, Y + d, X + d, Y - d);
      PdfSegment(X - d, Y - d, X + d, Y + d);
      break;
  }
}

}  // namespace pdf::sheet
