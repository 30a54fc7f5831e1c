// Arcs, chords and sectors of circles and ellipses, upright and turned,
// outlined and filled (kinds 15, 19, 22 to 26, 28, 29, 151, 160, 166 to
// 169).
#include "exchange/pdf/pdf_dimension.h"
#include "exchange/pdf/pdf_paths.h"
#include "exchange/pdf/pdf_rotate.h"
#include "exchange/pdf/pdf_sheet_internal.h"
#include "exchange/pdf/pdf_styled.h"
#include "free/render/render_state.h"

#include <cstdlib>

namespace pdf::sheet {
namespace {

// The arc of the box from P3 to P4 continuing the current path.
void ArcPath(const Element& el, int stroke, double xs, double ys, double xe, double ye) {
  // The corners are sorted because the box may have been drawn from any corner: the call gets
  // left, top, right, bottom, and the top is the larger Y as page points grow upward.
  PdfEllipseArcPath(stroke, std::min(el.X1, el.X2), std::max(el.Y1, el.Y2), std::max(el.X1, el.X2),
                    std::min(el.Y1, el.Y2), xs, ys, xe, ye);
}

// The centre lines of an arc: the digits of word 8 above its units digit.
void ArcCentreLines(const Element& el, int32_t w8, double angle, bool turned) {
  // With w8 = 45312 the dash is 1, the width code 3 and the length 45 percent.
  CentreLinesOf(el, (w8 % 100) / 10, (w8 % 1000) / 100, (w8 % 1000000) / 1000, angle, turned);
}

// Param5 packs the end marks in decimal digits. 21234523 gives mode 3, code 4502 (tens digit 2
// plus 45 * 100), length 123 * 10 times the page scale, and 2 for the part above seven digits.
void ArcMarks(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  const int32_t w = e.Param5;
  const int mode = w % 10;
  // Mode 0, modes 5 to 9 and negative words carry no marks.
  if (mode < 1 || mode > 4) return;
  // Arcs draw their end dot unfilled, as on the screen, whatever the line
  // or chain before them left in the switch.
  freerender::Render.FilledArrowFlag = 0;
  const double cx = (el.X1 + el.X2) / 2, cy = (el.Y1 + el.Y2) / 2;
  const double a1 = std::atan2(el.Y3 - cy, el.X3 - cx), a2 = std::atan2(el.Y4 - cy, el.X4 - cx);
  // A mark needs a direction, so each end gets a helper point 100 units off, at right angles to
  // its radius. The arc runs counterclockwise from P3 to P4: q3 lies ahead of the start, q4 behind
  // the end. For a start at the right end of the box a1 is 0 and q3 is straight above P3.
  const double q3x = el.X3 - 100 * std::sin(a1), q3y = el.Y3 + 100 * std::cos(a1);
  const double q4x = el.X4 + 100 * std::sin(a2), q4y = el.Y4 - 100 * std::cos(a2);
  const int code = (w % 100) / 10 + ((w % 10000) / 100) * 100;
  const double len = ((w % 10000000) / 10000) * 10 * PdfScale();
  const int half = w / 10000000;
  // Mode 1 marks the start, 2 the end, 3 both. Mode 4 marks the start and puts a mark of its own
  // sort at the end, with length 0 and the code repeated in the next argument.
  if (mode != 2) PdfDimension(1, code, el.X3, el.Y3, q3x, q3y, len, half, 1, 0, 0, 0, 0, el.s, el.index);
  if (mode == 2 || mode == 3) PdfDimension(2, code, q4x, q4y, el.X4, el.Y4, len, half, 1, 0, 0, 0, 0, el.s, el.index);
  if (mode == 4) PdfDimension(4, code, q4x, q4y, el.X4, el.Y4, 0, code, 1, 0, 0, 0, 0, el.s, el.index);
}

// Kinds 24, 28, 29, 167, 169: arcs between polar angles, turned.
void Turned(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  const int k = e.Kind;
  const double cx = (el.X1 + el.X2) / 2, cy = (el.Y1 + el.Y2) / 2;
  const int rot = e.Param5;
  // Angles into 0 .. 359 (a whole turn stays a whole turn).
  auto wrap = [](int64_t a) { return static_cast<int>(((a % 360) + 360) % 360); };
  const int a0 = wrap(e.Param1);
  int a1 = wrap(e.Param2);
  // 0 to 360 would wrap to 0 and 0 and lose the whole turn, so the second angle becomes 360. Two
  // angles equal in the element stay an empty sweep.
  if (a1 == a0 && e.Param2 != e.Param1) a1 = a0 + 360;
  auto arc = [&](int dash) {
    PdfStyledLine(rot, dash, el.X1, el.Y1, el.X2, el.Y2, a0, a1, cx, cy, kStyledRotatedArc, el.s, el.index);
  };
  if (k == 167 || k == 169) {
    StrokeWhite();
    FillAlways(FillColour(e.LineStyle));
    // A paint operator ends the path, so the arc is built twice: first filled with a white stroke,
    // then outlined in the line colour.
    for (int round = 0; round < 2; ++round) {
      if (round == 1) StrokeAlways(LineColour(el));
      // While the flag is set the arc leaves its path open, so the lines through the centre (169)
      // and back to the first point join it before the operator paints. It must be 0 again for
      // later arcs.
      Pdf.RotatedArcKeepOpen = 1;
      arc(0);
      if (k == 169) Pt(cx, cy, "l");
      Pt(Pdf.RotatedArcFirstX, Pdf.RotatedArcFirstY, "l");
      Op(round == 0 ? "b*\n" : "S\n");
      Pdf.RotatedArcKeepOpen = 0;
    }
    return;
  }
  const int dash = el.Dash();
  if (dash == 0) {
    // Kind 29 is the bare arc and needs no operator here; 28 adds the chord, 24 the two radii.
    if (k == 29) {
      arc(0);
    } else {
      Pdf.RotatedArcKeepOpen = 1;
      arc(0);
      if (k == 24) Pt(cx, cy, "l");
      Pt(Pdf.RotatedArcFirstX, Pdf.RotatedArcFirstY, "l");
      Op("S\n");
      Pdf.RotatedArcKeepOpen = 0;
    }
  } else {
    arc(dash);
    // The ends are copied out before the straight pieces go through the same PdfStyledLine.
    const double sx = Pdf.RotatedArcFirstX, sy = Pdf.RotatedArcFirstY;
    const double ex = Pdf.RotatedArcLastX, ey = Pdf.RotatedArcLastY;
    if (k == 28) PdfStyledLine(0, dash, sx, sy, ex, ey, 0, 0, 0, 0, kStyledSegment, el.s, el.index);
    if (k == 24) {
      PdfStyledLine(0, dash, sx, sy, cx, cy, 0, 0, 0, 0, kStyledSegment, el.s, el.index);
      PdfStyledLine(0, dash, cx, cy, ex, ey, 0, 0, 0, 0, kStyledSegment, el.s, el.index);
    }
  }
  // Any digit from the tens to the hundred thousands asks for centre lines; a LineStyle of 5 has
  // none.
  if ((e.LineStyle % 1000000) / 10 > 0) ArcCentreLines(el, e.LineStyle, rot * kPi / 180, true);
}

}  // namespace

void ArcBranch(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  // Older kind codes a sheet may still hold draw as their present forms,
  // as on the screen.
  const int k = e.Kind == 32 ? 26 : (e.Kind == 119 || e.Kind == 124) ? 151 : e.Kind == 125 ? 160 : e.Kind;
  const double cx = (el.X1 + el.X2) / 2, cy = (el.Y1 + el.Y2) / 2;
  switch (k) {
    case 24: case 28: case 29: case 167: case 169: Turned(el); return;
    case 151: case 166: case 160: case 168:
      FillAlways(FillColour(e.LineStyle));
      // Kinds 151 and 166 are bounded by the chord from P4 back to P3, kinds 160 and 168 by two
      // radii through the centre.
      if (k == 151 || k == 166) {
        Pt(el.X3, el.Y3, "m");
        ArcPath(el, 0, el.X3, el.Y3, el.X4, el.Y4);
        Pt(el.X3, el.Y3, "l");
      } else {
        Pt(cx, cy, "m");
        Pt(el.X3, el.Y3, "l");
        ArcPath(el, 0, el.X3, el.Y3, el.X4, el.Y4);
        Pt(cx, cy, "l");
      }
      Op("b*\n");
      return;
    default: break;
  }
  const int dash = el.Dash();
  auto styledArc = [&](int d) {
    PdfStyledLine(0, d, el.X1, el.Y1, el.X2, el.Y2, el.X3, el.Y3, el.X4, el.Y4, kStyledArc, el.s, el.index);
  };
  if (dash == 0) {
    switch (k) {
      case 15:
        // An arc of kind 15 wider than 50000 sheet units is drawn as its straight chord, without
        // centre lines or marks. The difference is taken in 64 bits so that far apart corners
        // can't overflow it.
        if (std::llabs(int64_t{e.X2} - e.X1) > 50000) {
          Pt(el.X3, el.Y3, "m");
          Pt(el.X4, el.Y4, "l");
          Op("S\n");
          return;
        }
        ArcPath(el, 1, el.X3, el.Y3, el.X4, el.Y4);
        break;
      case 25: styledArc(0); break;
      case 19: case 26:
        Pt(el.X3, el.Y3, "m");
        ArcPath(el, 0, el.X3, el.Y3, el.X4, el.Y4);
        Pt(el.X3, el.Y3, "l");
        Op("S\n");
        break;
      default:  // 22, 23
        Pt(cx, cy, "m");
        Pt(el.X3, el.Y3, "l");
        ArcPath(el, 0, el.X3, el.Y3, el.X4, el.Y4);
        Pt(cx, cy, "l");
        Op("S\n");
        break;
    }
  } else {
    // Dashed chords and radii can't share a path with the arc; each is a styled piece of its own.
    styledArc(dash);
    if (k == 19 || k == 26)
      PdfStyledLine(0, dash, el.X3, el.Y3, el.X4, el.Y4, 0, 0, 0, 0, kStyledSegment, el.s, el.index);
    if (k == 22 || k == 23) {
      PdfStyledLine(0, dash, cx, cy, el.X3, el.Y3, 0, 0, 0, 0, kStyledSegment, el.s, el.index);
      PdfStyledLine(0, dash, cx, cy, el.X4, el.Y4, 0, 0, 0, 0, kStyledSegment, el.s, el.index);
    }
  }
  // Only the open arcs carry centre lines and end marks, and a dashed one keeps just the marks.
  if (k == 15 || k == 25) {
    if (dash == 0 && e.LineStyle > 0) ArcCentreLines(el, e.LineStyle, 0, false);
    if (e.Param5 != 0) ArcMarks(el);
  }
}

}  // namespace pdf::sheet
