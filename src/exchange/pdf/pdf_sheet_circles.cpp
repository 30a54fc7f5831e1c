// Circles and ellipses, upright, filled and turned (kinds 10, 20, 21, 27,
// 110, 120, 121), with edge decorations, centre lines and shadow ticks.
#include "exchange/pdf/pdf_paths.h"
#include "exchange/pdf/pdf_rotate.h"
#include "exchange/pdf/pdf_sheet_internal.h"
#include "exchange/pdf/pdf_styled.h"

namespace pdf::sheet {

// Draws the centre cross for circles and arcs alike; the callers differ only in where their word
// keeps the digits. The angle is in radians and counts only when turned is set.
void CentreLinesOf(const Element& el, int dash, int widthCode, int percent, double angle, bool turned) {
  const double cx = (el.X1 + el.X2) / 2, cy = (el.Y1 + el.Y2) / 2, hx = std::fabs(el.X2 - el.X1) / 2;
  // Half the length of both lines, as a percentage of half the box width: 120 percent of 50 is 60,
  // so the lines stand 10 out beyond the curve.
  const double s = Rnd(percent * hx / 100);
  // Code 0 is the thinnest line, code 1 half the element's own width (WidthIndex 4 gives 0.22),
  // and any other code keeps the width in force. The width is written directly, so the cache is
  // invalidated or later elements would trust an old value.
  if (widthCode == 0) {
    Op("0.11 w\n");
    Pdf.CachedWidth = -1;
  } else if (widthCode == 1) {
    AppendFixed(Pdf.Content, el.E().WidthIndex * 0.11 / 2, 1, 2);
    Op(" w\n");
    Pdf.CachedWidth = -1;
  }
  double pts[2][4] = {{cx - s, cy, cx + s, cy}, {cx, cy - s, cx, cy + s}};
  for (auto& p : pts) {
    if (turned) {
      for (int i = 0; i < 4; i += 2) {
        const double x = p[i], y = p[i + 1];
        p[i] = PdfRotateX(x, y, cx, cy, angle);
        p[i + 1] = PdfRotateY(x, y, cx, cy, angle);
      }
    }
    if (dash == 0) {
      Pt(p[0], p[1], "m");
      Pt(p[2], p[3], "l");
      Op("S\n");
    } else {
      PdfStyledLineOfStyle(dash, 0, dash, p[0], p[1], p[2], p[3], 0, 0, 0, 0,
                           turned ? kStyledSegment : kStyledAxisSegment, el.s);
    }
  }
}

namespace {

// The centre lines of a circle: the digits of its centre-line word.
void CentreLines(const Element& el, int32_t word, double angle, bool turned) {
  // A word of 12013 gives dash 3, width code 1 and 120 percent.
  CentreLinesOf(el, word % 10, (word % 100) / 10, (word % 100000) / 100, angle, turned);
}

// Param4 packs the ticks: units digit the length, tens the density, hundreds the slant in steps of
// 10 degrees around 5, and from ten thousand up half turns. 10523 has length 3, density 2, no
// slant and points outward.
void Ticks(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  const int32_t w = e.Param4;
  const double cx = (el.X1 + el.X2) / 2, cy = (el.Y1 + el.Y2) / 2;
  const double hx = std::fabs(el.X2 - el.X1) / 2, hy = std::fabs(el.Y2 - el.Y1) / 2;
  const bool circle = e.Kind == 10 || e.Kind == 110;
  const double r = circle ? hx : std::sqrt(hx * hx + hy * hy);
  if (!(r > 0)) return;  // a shape of no size carries no ticks
  const double sc = PdfScale(), T = (w % 10) * 100 * sc;
  const int D = (w / 10) % 10, S = (w / 100) % 10, F = w / 10000;
  // Degrees between ticks, wider on small shapes. At density 2 a large circle gets one every 8
  // degrees.
  const int step = (10 - D) * RoundInt(1000 * sc / r + 1);
  // A step that is not positive would keep the loop from ending.
  if (step <= 0) return;
  for (int i = 0; i <= 360; i += step) {
    // From the left end of the horizontal diameter round the top, as the
    // screen walks them.
    const double a = kPi - i * kPi / 180;
    const double px = cx + hx * std::cos(a), py = cy + (circle ? hx : hy) * std::sin(a);
    // With slant 5 and no half turn t equals a, and the tick runs from the edge towards the
    // centre.
    const double t = a + (5 - S) * kPi / 18 + F * kPi;
    PdfSegment(px, py, px - T * std::cos(t), py - T * std::sin(t));
  }
}

}  // namespace

void CircleBranch(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  const int k = e.Kind;
  const int32_t line = LineColour(el);
  if (k != 27) {
    // The fill goes first under a white stroke and ends its path, so the outline below builds the
    // shape again.
    if (k == 110 || k == 120 || k == 121) {
      StrokeWhite();
      FillAlways(FillColour(e.Param3));
      if (e.Param1 > 0) PdfDecoratedEllipse(el.s, el.index, el.X1, el.Y1, el.X2, el.Y2);
      else PdfEllipsePath(0, el.X1, el.Y1, el.X2, el.Y2);
      Op("b*\n");
    }
    StrokeAlways(line);
    if (e.Param1 > 0) {
      PdfDecoratedEllipse(el.s, el.index, el.X1, el.Y1, el.X2, el.Y2);
      Op("S\n");
    } else if (el.Dash() == 0) {
      // With 1 the path is stroked by the call itself; the 0 above leaves it for the b* that
      // follows.
      PdfEllipsePath(1, el.X1, el.Y1, el.X2, el.Y2);
    } else {
      PdfStyledLine(0, el.Dash(), el.X1, el.Y1, el.X2, el.Y2, 0, 0, 0, 0, kStyledEllipse, el.s, el.index);
    }
    if (e.Param2 > 0) CentreLines(el, e.Param2, 0, false);
    if (e.Param4 > 1) Ticks(el);
    return;
  }
  // Kind 27 uses the words differently: Param2 is the fill switch and Param4 the centre-line word,
  // so it has no shadow ticks.
  const bool filled = e.Param2 == 1;
  if (filled) {
    StrokeWhite();
    FillAlways(FillColour(e.Param3));
  }
  StrokeAlways(line);
  const double alpha = e.Param5 * kPi / 180;
  if (e.Param1 > 0) {
    if (filled) {
      PdfDecoratedEllipse(el.s, el.index, el.X1, el.Y1, el.X2, el.Y2);
      Op("b*\n");
    }
    PdfDecoratedEllipse(el.s, el.index, el.X1, el.Y1, el.X2, el.Y2);
    Op("S\n");
  } else {
    const double cx = (el.X1 + el.X2) / 2, cy = (el.Y1 + el.Y2) / 2;
    const double ax = (el.X2 - el.X1) / 2, ay = (el.Y2 - el.Y1) / 2;
    auto q = [&](int i, double& x, double& y) {
      const double px = cx + ax * std::cos(i * kDeg), py = cy + ay * std::sin(i * kDeg);
      x = PdfRotateX(px, py, cx, cy, alpha);
      y = PdfRotateY(px, py, cx, cy, alpha);
    };
    const int dash = el.Dash();
    double x, y;
    // The dashed outline consists of separate short pieces that enclose nothing, so the whole
    // ellipse is filled beforehand.
    if ((dash == 1 || dash == 2) && filled) {
      for (int i = 0; i <= 360; ++i) {
        q(i, x, y);
        Pt(x, y, i == 0 ? "m" : "l");
      }
      Op("f*\n");
    }
    for (int i = 0; i <= 360; ++i) {
      // Dash 1 keeps every fifth degree and moves at multiples of 10, giving strokes 0 to 5, 10 to
      // 15 and so on. Dash 2 does the same with 2 and 4 degrees.
      if (dash == 1 && i % 5 != 0) continue;
      if (dash == 2 && i % 2 != 0) continue;
      q(i, x, y);
      const bool move = dash == 1 ? i % 10 == 0 : dash == 2 ? i % 4 == 0 : i == 0;
      Pt(x, y, move ? "m" : "l");
    }
    Op(filled ? "b*\n" : "S\n");
  }
  if (e.Param4 > 0) CentreLines(el, e.Param4, alpha, true);
}

}  // namespace pdf::sheet
