// Lines, arrows and walls (kinds 1, 81, 2, 82).
#include "exchange/pdf/pdf_dimension.h"
#include "exchange/pdf/pdf_sheet_internal.h"
#include "exchange/pdf/pdf_styled.h"
#include "exchange/pdf/pdf_walls.h"
#include "free/render/render_state.h"

namespace pdf::sheet {
namespace {

// Draws the body of a line, arrow or wall first and its additions afterwards. LineBranch strokes
// solid bodies itself, sends dashed ones to PdfStyledLine and gives a kind 2 element with a
// nonzero Param1 to PdfWall. Kinds 81 and 82 then get end marks, kinds 1 and 2 shadow ticks.
// SetFilledDot writes shared render state, so it runs before Marks to replace what an earlier
// element left there.
void SetFilledDot(const freedata::FreeDataElement& e) {
  // Integer division: 100000000 to 199999999 sets the flag, 200000000 clears it.
  freerender::Render.FilledArrowFlag = e.Param5 / 100000000 == 1 ? 1 : 0;
}

void Marks(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  PdfDimension(e.Param1, e.Param2, el.X1, el.Y1, el.X2, el.Y2, e.Param3 * PdfScale(), e.Param4, 1, 1, 0, 0, 0, el.s,
               el.index);
}

void Ticks(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  if (e.Param4 <= 1) return;
  const double dx = static_cast<double>(e.X2) - e.X1, dy = static_cast<double>(e.Y2) - e.Y1;
  // Counts one tick step per 1000 stored units, independent of the page scale; 2500 units give 2,
  // because halves round to even.
  const int c = RoundInt(std::sqrt(dx * dx + dy * dy) / 1000.0);
  EdgeTicks(el, e.Param4, el.X1, el.Y1, el.X2, el.Y2, c);
}

}  // namespace

void LineBranch(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  const int k = e.Kind;
  if (k == 1 || k == 81) {
    if (k == 1 && e.Param1 == 1) return;
    const int dash = k == 81 || k == 1 ? el.Dash() : 0;
    if (dash == 0) {
      Pt(el.X1, el.Y1, "m");
      if (el.Y1 == el.Y2) Pt(el.X2, el.Y1, "l");
      else if (el.X1 == el.X2) Pt(el.X1, el.Y2, "l");
      Op("S\n");
    } else {
      PdfStyledLine(0, dash, el.X1, el.Y1, el.X2, el.Y2, 0, 0, 0, 0, kStyledAxisSegment, el.s, el.index);
    }
    SetFilledDot(e);
    if (k == 81) Marks(el);
    if (k == 1 && e.Param4 > 1) AxisLineTicks(el, e.X1, e.X2, e.Y1, e.Y2);
    return;
  }
  if (k == 2) {
    if (e.Param1 != 0) {
      PdfWall(el.s, el.index);
      return;
    }
    if (el.Dash() == 0) {
      Pt(el.X1, el.Y1, "m");
      Pt(el.X2, el.Y2, "l");
      Op("S\n");
    } else {
      PdfStyledLine(0, el.Dash(), el.X1, el.Y1, el.X2, el.Y2, 0, 0, 0, 0, kStyledSegment, el.s, el.index);
    }
    Ticks(el);
    return;
  }
  // 82: solid whatever its style, then the marks.
  Pt(el.X1, el.Y1, "m");
  Pt(el.X2, el.Y2, "l");
  Op("S\n");
  SetFilledDot(e);
  Marks(el);
}

}  // namespace pdf::sheet
