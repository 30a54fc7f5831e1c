// Dimensions: horizontal, vertical, aligned and radius or diameter (kinds
// 70, 73, 76, 79): extension lines, the dimension line or leader, then the
// value text and the marks.
#include "exchange/pdf/pdf_dimension.h"
#include "exchange/pdf/pdf_sheet_internal.h"
#include "free/dims/dimension_settings.h"

namespace pdf::sheet {
namespace {

// Strokes the extension lines and the dimension line, or one bent leader for kind 79, then gives
// the end points to PdfDimension with the mark and format settings. Kinds 70 and 73 share Sheet
// between calls: each stores its second foot there, and the next one starting at exactly that foot
// leaves out its first extension line. The result therefore depends on the order in which elements
// arrive.
void Seg(double x1, double y1, double x2, double y2) {
  Pt(x1, y1, "m");
  Pt(x2, y2, "l");
  Op("S\n");
}

}  // namespace

void DimensionBranch(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  const double k = PdfScale();
  const double X1 = el.X1, Y1 = el.Y1, X2 = el.X2, Y2 = el.Y2, X3 = el.X3, Y3 = el.Y3;
  const double over = freedims::kExtensionOvershoot * k;
  const int shape = freedims::DimensionTerminator(), half = freedims::DimensionArrowAngle();
  const double markLen = freedims::DimensionArrowLength() * k;
  const int format = e.Param4 * 100 + 1;
  SheetState& st = Sheet;
  auto remembered = [&] { return st.HaveRemembered && st.RememberedX == X1 && st.RememberedY == Y1; };
  auto remember = [&] {
    st.HaveRemembered = true;
    st.RememberedX = X2;
    st.RememberedY = Y2;
  };
  switch (e.Kind) {
    case 70: {
      // The overshoot runs on past the dimension line, away from the foot: with Y1 = 100, Y3 = 60
      // and over = 2 the line ends at 58, with Y3 = 140 at 142.
      const double ov = Y3 < Y1 ? over : -over;
      if (!remembered()) Seg(X1, Y1, X1, Y3 - ov);
      // Has to follow the test above, since it overwrites the point being tested.
      remember();
      Seg(X2, Y2, X2, Y3 - ov);
      Seg(X1, Y3, X2, Y3);
      PdfDimension(3, shape, X1, Y3, X2, Y3, Rnd(markLen), half, format, 70, e.Param3, RoundInt(X3), 0, el.s,
                   el.index);
      break;
    }
    case 73: {
      const double ov = X3 > X1 ? over : -over;
      if (!remembered()) Seg(X1, Y1, X3 + ov, Y1);
      remember();
      Seg(X2, Y2, X3 + ov, Y2);
      Seg(X3, Y1, X3, Y2);
      PdfDimension(3, shape, X3, Y1, X3, Y2, markLen, half, format, 73, e.Param3, RoundInt(Y3), 0, el.s, el.index);
      break;
    }
    case 76: {
      // phi is the normal of the measured line; the sign of ov then turns it towards the side
      // where the dimension line lies.
      const double alpha = std::atan2(Y1 - Y2, X2 - X1), phi = kPi / 2 - alpha;
      const bool positive = Y3 > Y1 ? X2 > X1 : X2 < X1;
      const double ov = positive ? over : -over;
      // Point 2 moved by the same offset keeps the dimension line parallel to the measured one.
      const double dx = X3 - X1, dy = Y3 - Y1;
      Seg(X1, Y1, X3 + ov * std::cos(phi), Y3 + ov * std::sin(phi));
      Seg(X2, Y2, X2 + dx + ov * std::cos(phi), Y2 + dy + ov * std::sin(phi));
      Seg(X3, Y3, X2 + dx, Y2 + dy);
      // The value's point goes through the page mapping like every other
      // point of the element (print origin included).
      const int tx = RoundInt(PdfX(e.Param5)), ty = RoundInt(PdfY(int64_t{e.LineStyle} + 500));
      PdfDimension(3, shape, X3, Y3, X2 + dx, Y2 + dy, markLen, half, format, 76, e.Param3, tx, ty, el.s, el.index);
      break;
    }
    default: {  // 79
      Pt(X1, Y1, "m");
      Pt(X2, Y3, "l");
      Pt(X3, Y3, "l");
      Op("S\n");
      PdfDimension(1, shape, X1, Y1, X2, Y3, markLen, half, format, 79, e.Y2, RoundInt(el.X4), 0, el.s, el.index);
      break;
    }
  }
}

}  // namespace pdf::sheet
