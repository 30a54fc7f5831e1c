// Arcs, chords and sectors on the printer, plain and turned, the filled
// fragments exploded parts leave, and single characters.
#include "free/dims/dimension_painter.h"
#include "free/geometry/rotated_shapes.h"
#include "free/render/styled_line.h"
#include "free/render/text_element.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "print/printer_arms.h"
#include "text/free_text.h"
#include "print/printer_pens.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>
#include <span>

namespace printrender {

namespace {

using freerender::detail::N;
using freerender::detail::R;

// The centre cross of an arc style word: present when its digits above
// the units are not all 0.
void ArcCross(const Arm& a, int32_t w, int angle, bool turned) {
  // A word that is zero or negative also fails this test and draws no cross.
  if ((w % 1000000) / 10 <= 0) return;
  // Tens digit dash, hundreds digit pen selector, the three digits above them the arm percentage:
  // 80120 gives dash 2, selector 1 and arms of 80 percent.
  CentreCross(a, (w % 100) / 10, (w % 1000) / 100, (w % 1000000) / 1000, angle, turned);
}

// The end symbols of an arc: each 100 pixels off its end point at right
// angles to the ray from the centre, on the side the arc runs.
void EndSymbols(const Arm& a, int32_t v) {
  const PrinterFrame& f = Frame;
  // The word is read in decimal groups: 21503213 gives ends 3, code 3201, a size of 1500 before
  // scaling to the printer, and extra 2.
  const int ends = v % 10;
  const int code = (v % 100) / 10 + ((v % 10000) / 100) * 100;
  const int size = N(a.LenX(int64_t{(v % 10000000) / 10000} * 10));
  const int extra = v / 10000000;
  const int64_t cx = (int64_t{f.X1} + f.X2) / 2, cy = (int64_t{f.Y1} + f.Y2) / 2;
  // Device y grows downward, so the y difference is taken as centre minus point; angles then run
  // counterclockwise on the page.
  const double a1 = std::atan2(static_cast<double>(cy - f.Y3), static_cast<double>(f.X3 - cx));
  const double a2 = std::atan2(static_cast<double>(cy - f.Y4), static_cast<double>(f.X4 - cx));
  // For a start point straight right of the centre the angle is 0 and the helper point lies 100
  // pixels above it. The end point's helper lies on the opposite side, below, where the arc comes
  // from.
  const int sx = N(f.X3 - int64_t{R(std::sin(a1) * 100)}), sy = N(f.Y3 - int64_t{R(std::cos(a1) * 100)});
  const int ex = N(f.X4 + int64_t{R(std::sin(a2) * 100)}), ey = N(f.Y4 + int64_t{R(std::cos(a2) * 100)});
  if (ends == 1 || ends == 3 || ends == 4) freedims::PaintDimension(6, f.X3, f.Y3, sx, sy, 1, code, size, extra, 1, 1, 0, 0, 0);
  if (ends == 2 || ends == 3) freedims::PaintDimension(6, ex, ey, f.X4, f.Y4, 2, code, size, extra, 1, 1, 0, 0, 0);
  // With ends 4 the start gets the same symbol as with 1, but the end is drawn in mode 4, with
  // size 0 and the code repeated in the place of extra.
  if (ends == 4) freedims::PaintDimension(6, ex, ey, f.X4, f.Y4, 4, code, 0, code, 1, 1, 0, 0, 0);
}

}  // namespace

void ArcPrinterArm(Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  // Equal start and end points print nothing, neither cross nor end symbols.
  if (f.X3 == f.X4 && f.Y3 == f.Y4) return;
  const int d = a.DashKind();
  // Dash kind 0 goes straight to the canvas; any other kind has the styled line routine trace the
  // same box and end points.
  if (d == 0) a.c->Arc(f.X1, f.Y1, f.X2, f.Y2, f.X3, f.Y3, f.X4, f.Y4);
  else freerender::DrawStyledLine(f.X1, f.Y1, f.X2, f.Y2, f.X3, f.Y3, f.X4, f.Y4, 0, d, freerender::kEllipseArc);
  ArcCross(a, e.LineStyle, 0, false);
  if (e.Param5 != 0) EndSymbols(a, e.Param5);
}

void ChordPrinterArm(Arm& a) {
  const PrinterFrame& f = Frame;
  // Kinds 22 and 23 close through the centre as sectors; the other kinds close with a straight
  // line between the end points.
  const bool sector = a.e->Kind == 22 || a.e->Kind == 23;
  const int d = a.DashKind();
  if (d == 0) {
    // Pie and Chord fill their inside with the current brush, so it is cleared first to leave just
    // the outline.
    a.c->SetBrushStyle(gdi::BrushStyle::Clear);
    if (sector) a.c->Pie(f.X1, f.Y1, f.X2, f.Y2, f.X3, f.Y3, f.X4, f.Y4);
    else a.c->Chord(f.X1, f.Y1, f.X2, f.Y2, f.X3, f.Y3, f.X4, f.Y4);
    return;
  }
  using freerender::DrawStyledLine;
  // A dashed figure is put together from parts: the arc first, then two radii for a sector or one
  // line for a chord.
  DrawStyledLine(f.X1, f.Y1, f.X2, f.Y2, f.X3, f.Y3, f.X4, f.Y4, 0, d, freerender::kEllipseArc);
  if (sector) {
    // The sum is widened to 64 bits before halving, so large printer coordinates cannot overflow
    // an int.
    const int cx = N((int64_t{f.X1} + f.X2) / 2), cy = N((int64_t{f.Y1} + f.Y2) / 2);
    DrawStyledLine(f.X3, f.Y3, cx, cy, 0, 0, 0, 0, 0, d, freerender::kFreeLine);
    DrawStyledLine(f.X4, f.Y4, cx, cy, 0, 0, 0, 0, 0, d, freerender::kFreeLine);
  } else {
    DrawStyledLine(f.X3, f.Y3, f.X4, f.Y4, 0, 0, 0, 0, 0, d, freerender::kFreeLine);
  }
}

void RotatedArcPrinterArm(Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  const int cx = N((int64_t{f.X1} + f.X2) / 2), cy = N((int64_t{f.Y1} + f.Y2) / 2);
  // Param5 is the turning angle here and goes to the cross as well, whereas ArcPrinterArm reads
  // the same field as its end symbols.
  freegeom::DrawRotatedEllipticArc(f.X1, f.Y1, f.X2, f.Y2, e.Param1, e.Param2, cx, cy, e.Param5,
                                   freegeom::RotatedShapeDevice::Printer, e.Kind, a.DashKind());
  ArcCross(a, e.LineStyle, e.Param5, true);
}

void FragmentPrinterArm(Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  gdi::Canvas* c = a.c;
  // LineStyle holds the fill colour for these kinds; the mask keeps its low 24 bits.
  const gdi::ColorRef fill = static_cast<gdi::ColorRef>(e.LineStyle) & 0xFFFFFFu;
  switch (e.Kind) {
    case 125:
    case 119:
    case 124:
      c->SetBrushColor(fill);
      c->SetBrushStyle(gdi::BrushStyle::Solid);
      c->SetPenStyle(gdi::PenStyle::Solid);
      if (e.Kind == 125) c->Pie(f.X1, f.Y1, f.X2, f.Y2, f.X3, f.Y3, f.X4, f.Y4);
      else c->Chord(f.X1, f.Y1, f.X2, f.Y2, f.X3, f.Y3, f.X4, f.Y4);
      // Cleared again so that closed figures drawn later are not filled in this colour.
      c->SetBrushStyle(gdi::BrushStyle::Clear);
      break;
    case 107:
    case 108: {
      // A negative LineStyle sets no brush, so the polygon is drawn with whatever brush the canvas
      // has on entry.
      if (e.LineStyle >= 0) {
        c->SetBrushColor(fill);
        c->SetBrushStyle(gdi::BrushStyle::Solid);
      }
      c->SetPenStyle(gdi::PenStyle::Solid);
      const gdi::Point pts[4] = {{f.X1, f.Y1}, {f.X2, f.Y2}, {f.X3, f.Y3}, {f.X4, f.Y4}};
      // Kind 107 is a triangle and uses the first three points; the fourth is ignored.
      c->Polygon(std::span<const gdi::Point>(pts, e.Kind == 107 ? 3 : 4));
      c->SetBrushColor(0);
      c->SetBrushStyle(gdi::BrushStyle::Clear);
      break;
    }
    default:
      break;
  }
}

// Turns the arc into a chain of points one degree apart, then uses that chain for both the fill
// and the outline, so the two edges coincide.
void FilledArcPrinterArm(Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  gdi::Canvas* c = a.c;
  const int64_t cx = (int64_t{f.X1} + f.X2) / 2, cy = (int64_t{f.Y1} + f.Y2) / 2;
  // A point at the centre has no direction and a box without width no
  // curve: such an element prints nothing.
  if (f.X1 == f.X2 || f.Y1 == f.Y2 || (f.X3 == cx && f.Y3 == cy) || (f.X4 == cx && f.Y4 == cy)) return;
  const double rx = static_cast<double>(std::llabs(cx - f.X1));
  // k is the height to width ratio: a box 400 wide and 200 high has rx 200 and k 0.5, which brings
  // the vertical radius to 100.
  const double k = std::fabs(static_cast<double>(int64_t{f.Y2} - f.Y1) / static_cast<double>(int64_t{f.X2} - f.X1));
  const double a1 = std::atan2(static_cast<double>(cy - f.Y3), static_cast<double>(f.X3 - cx));
  const double a2 = std::atan2(static_cast<double>(cy - f.Y4), static_cast<double>(f.X4 - cx));
  const int d1 = R(a1 * 180 / std::numbers::pi);
  int d2 = R(a2 * 180 / std::numbers::pi);
  // atan2 yields -180 to 180 degrees, so one added turn is enough for an arc across the left side:
  // 170 to -170 becomes 170 to 190, 21 points.
  if (d1 > d2) d2 += 360;
  std::vector<gdi::Point> pts;
  // One point per degree with both ends counted, plus room for the centre and the closing point.
  pts.reserve(static_cast<size_t>(d2 - d1 + 3));
  for (int d = d1; d <= d2; ++d) {
    const double t = d * std::numbers::pi / 180;
    pts.push_back({N(cx + R(std::cos(t) * rx)), N(cy - R(std::sin(t) * rx * k))});
  }
  // Kinds 160 and 168 go through the centre and become sectors; for the others the repeated first
  // point closes the figure with a chord.
  if (e.Kind == 160 || e.Kind == 168) pts.push_back({N(cx), N(cy)});
  pts.push_back(pts.front());
  auto trace = [&] {
    c->MoveTo(pts.front().x, pts.front().y);
    for (size_t i = 1; i < pts.size(); ++i) c->LineTo(pts[i].x, pts[i].y);
  };
  // The value 20000000 means no fill, and the outline alone is printed.
  if (e.LineStyle != 20000000) {
    c->SetBrushStyle(gdi::BrushStyle::Solid);
    c->SetBrushColor(static_cast<gdi::ColorRef>(e.LineStyle) & 0xFFFFFFu);
    c->BeginPath();
    // Between BeginPath and EndPath the lines are collected and not drawn, which is why the
    // outline needs a second trace after the fill.
    trace();
    c->CloseFigure();
    c->EndPath();
    c->FillPath();
    c->SetBrushStyle(gdi::BrushStyle::Clear);
  }
  // The outline comes after the fill, which would otherwise cover the inner half of the line.
  SetPrinterPenColor(e.Color);
  trace();
}

void FilledRotatedArcPrinterArm(Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  gdi::Canvas* c = a.c;
  const int cx = N((int64_t{f.X1} + f.X2) / 2), cy = N((int64_t{f.Y1} + f.Y2) / 2);
  // The outline is solid: the dash kind goes in as an argument, the user's
  // line style is left alone.
  auto arc = [&] {
    // Called once inside the path for the fill and once directly for the outline, with the same
    // arguments, so both follow the same curve.
    freegeom::DrawRotatedEllipticArc(f.X1, f.Y1, f.X2, f.Y2, e.Param1, e.Param2, cx, cy, e.Param5,
                                     freegeom::RotatedShapeDevice::Printer, e.Kind, 0);
  };
  if (e.LineStyle != 20000000) {
    c->SetBrushStyle(gdi::BrushStyle::Solid);
    c->SetBrushColor(static_cast<gdi::ColorRef>(e.LineStyle) & 0xFFFFFFu);
    c->BeginPath();
    arc();
    c->CloseFigure();
    c->EndPath();
    c->FillPath();
    c->SetBrushStyle(gdi::BrushStyle::Clear);
  }
  SetPrinterPenColor(e.Color);
  arc();
}

void ParagraphPrinterArm(Arm& a) {
  // The sheet windows' text layout on the printer's scale.
  text::DrawFreeTextPrinter(a.s, a.index);
}

void CharacterPrinterArm(Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  // A lead byte of 0 means a single-byte character and selects mode 1; any other lead selects mode
  // 2, with both bytes handed on.
  const int lead = e.Param1 & 0xFF, trail = e.Param2 & 0xFF;
  // The character writer divides by the printer view's zoom: printer
  // pixels are its own units.
  sheets::View(6).ZoomDivisor = 1;
  // The box goes in as corner plus width and height, not as two corners. The divisor of view 6 is
  // still 1 after this call.
  freerender::DrawTextElement(6, lead == 0 ? 1 : 2, f.X1, f.Y1, N(int64_t{f.X2} - f.X1), N(int64_t{f.Y2} - f.Y1),
                              e.Param3, e.Param4, e.LineStyle, e.Color, e.Param5, lead, trail);
}

}  // namespace printrender
