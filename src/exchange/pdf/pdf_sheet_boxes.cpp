// Rectangles, rotated rectangles, filled rectangles and tables (kinds 3,
// 63, 103, 105).
#include "exchange/pdf/pdf_rotate.h"
#include "exchange/pdf/pdf_sheet_internal.h"
#include "exchange/pdf/pdf_styled.h"
#include "exchange/pdf/pdf_table.h"
#include "exchange/pdf/pdf_walls.h"


namespace pdf::sheet {
namespace {

// StyledEdges, WallCuts and the dashed upright box index the corners by this order.
struct Corners {
  double x[4], y[4];  // UL, UR, LR, LL
};

// Rotates about the box centre; the factor turns degrees into radians. With 0 degrees it just
// lists the corners.
Corners Turned(const Element& el, int degrees) {
  const double mx = (el.X1 + el.X2) / 2, my = (el.Y1 + el.Y2) / 2, a = degrees * 0.017453292519943295;
  const double px[4] = {el.X1, el.X2, el.X2, el.X1}, py[4] = {el.Y1, el.Y1, el.Y2, el.Y2};
  Corners c;
  for (int i = 0; i < 4; ++i) {
    c.x[i] = PdfRotateX(px[i], py[i], mx, my, a);
    c.y[i] = PdfRotateY(px[i], py[i], mx, my, a);
  }
  return c;
}

// The path is left open after the fourth corner, so the operator that follows has to close it, as
// b*, s and f do.
void Path(const Corners& c) {
  Pt(c.x[0], c.y[0], "m");
  for (int i = 1; i < 4; ++i) Pt(c.x[i], c.y[i], "l");
}

void StyledEdges(const Element& el, const Corners& c) {
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    PdfStyledLine(0, el.Dash(), c.x[i], c.y[i], c.x[j], c.y[j], 0, 0, 0, 0, kStyledSegment, el.s, el.index);
  }
}

// Opposite edges are passed in the same direction, left to right and then top to bottom, rather
// than round the box. The colour is that of the box's own fill.
void WallCuts(const Element& el, const Corners& c) {
  const int colour = FillColour(el.E().Param1);
  PdfClipLineAtWalls(el.s, colour, c.x[0], c.y[0], c.x[1], c.y[1]);
  PdfClipLineAtWalls(el.s, colour, c.x[3], c.y[3], c.x[2], c.y[2]);
  PdfClipLineAtWalls(el.s, colour, c.x[0], c.y[0], c.x[3], c.y[3]);
  PdfClipLineAtWalls(el.s, colour, c.x[1], c.y[1], c.x[2], c.y[2]);
}

// The ticks take sheet coordinates, not page points. The four edges run once round the box, so the
// interior lies on the same side of each.
void BoxTicks(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  AxisLineTicks(el, e.X1, e.X2, e.Y1, e.Y1);
  AxisLineTicks(el, e.X2, e.X2, e.Y1, e.Y2);
  AxisLineTicks(el, e.X2, e.X1, e.Y2, e.Y2);
  AxisLineTicks(el, e.X1, e.X1, e.Y2, e.Y1);
}

}  // namespace

void RectangleBranch(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  const int k = e.Kind;
  const bool solid = el.Dash() == 0;
  const int32_t line = LineColour(el);
  // A turned filled box finishes here, so below this block kind 105 is upright.
  if (k == 105 && e.Param5 != 0) {
    const Corners c = Turned(el, e.Param5);
    if (solid) StrokeAlways(line);
    else StrokeWhite();
    FillAlways(FillColour(e.Param1));
    Path(c);
    if (solid) {
      Op("b*\n");
    } else {
      // The f operator paints no outline, which leaves the edges free for the dashes drawn next in
      // the line colour.
      Op("f\n");
      StrokeAlways(line);
      StyledEdges(el, c);
    }
    // Shadow ticks along the unturned box, as the screen draws them.
    if (e.Param4 > 1) BoxTicks(el);
    if (e.Param3 >= 10) WallCuts(el, c);
    return;
  }
  // Kind 63 is an outline only: it gets no fill, shadow, ticks or wall cuts.
  if (k == 63) {
    const Corners c = Turned(el, e.Param5);
    StrokeAlways(line);
    if (solid) {
      Path(c);
      Op("s\n");
    } else {
      StyledEdges(el, c);
    }
    return;
  }
  const bool table = k == 3 && e.Param1 > 100000;
  if (table) {
    PdfWriteTable(el.s, el.index);
    // The table writer leaves its own colours and width in force.
    Pdf.CachedStroke = Pdf.CachedFill = -1;
    // A value of -1 matches no real width or colour, so the next comparison with the cache fails
    // and the operator is written again.
    Pdf.CachedWidth = -1;
    return;
  }
  const double S = 300 * PdfScale();
  // The drop shadow is two grey strips painted first, so the figure lies over them. For a box from
  // (0, 0) to (100, 50) and S = 3 the right strip covers X 100 to 103 and Y -3 to 47, the lower
  // one X 3 to 103 and Y -3 to 0.
  if (e.Param3 == 1) {
    StrokeAlways(0xC0C0C0);
    FillAlways(0xC0C0C0);
    Re(el.X2, el.Y2 - S, S, el.Y1 - el.Y2, "b*");
    Re(el.X1 + S, el.Y2 - S, el.X2 - el.X1, S, "b*");
    Op("S\n");
  }
  const Corners c = Turned(el, 0);
  if (e.Param5 == 0 || k == 3 || k == 103) {
    // An upright figure (kinds 3 and 103 are never turned).
    if (k == 103 || k == 105) {
      // The b* operator strokes as well as fills; white keeps that stroke from showing as an
      // outline before the real one is drawn.
      StrokeWhite();
      FillAlways(FillColour(e.Param1));
      Re(el.X1, el.Y2, el.X2 - el.X1, el.Y1 - el.Y2, "b*");
    }
    StrokeAlways(line);
    if (solid) {
      Re(el.X1, el.Y2, el.X2 - el.X1, el.Y1 - el.Y2, "S");
    } else {
      const int d = el.Dash();
      // The lower and left edges run in the same direction as their opposites (3 to 2, 0 to 3), so
      // the dash patterns start at matching ends.
      PdfStyledLine(0, d, c.x[0], c.y[0], c.x[1], c.y[1], 0, 0, 0, 0, kStyledAxisSegment, el.s, el.index);
      PdfStyledLine(0, d, c.x[1], c.y[1], c.x[2], c.y[2], 0, 0, 0, 0, kStyledAxisSegment, el.s, el.index);
      PdfStyledLine(0, d, c.x[3], c.y[3], c.x[2], c.y[2], 0, 0, 0, 0, kStyledAxisSegment, el.s, el.index);
      PdfStyledLine(0, d, c.x[0], c.y[0], c.x[3], c.y[3], 0, 0, 0, 0, kStyledAxisSegment, el.s, el.index);
    }
  }
  // Along the edges as on the screen, which gives an outlined box with a
  // shadow or wall cuts none.
  if (e.Param4 > 1 && (k != 3 || e.Param3 == 0)) BoxTicks(el);
  // Has to follow the fill and the outline, since it works on edges that are already drawn.
  if (e.Param3 >= 10) WallCuts(el, c);
}

}  // namespace pdf::sheet
