// The print view's arms of lines and dimensions, arcs and polygon fills,
// and polylines (plain, filled and hatched). Splines and curves are in
// preview_render_curves.cpp; shadow strokes and hatch fills in
// preview_render_strokes.cpp; the mapping and the entry in
// preview_render.cpp.
#include "print/preview_render_internal.h"
#include "free/dims/dimension_painter.h"
#include "free/dims/dimension_settings.h"
#include "free/geometry/polyline_chains.h"
#include "free/render/target_paths.h"
#include "model/element_store.h"
#include "parts/target_pens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace printrender {

// ------------------------------------------------------------ lines and dimensions

void Stroke(gdi::Canvas& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  // The ends are fitted to canvas integers here, so callers can hand over 64-bit sums such as p.Y3
  // + ev as they are.
  c.MoveTo(Fit(x1), Fit(y1));
  c.LineTo(Fit(x2), Fit(y2));
}

namespace {

// Sets the shared filled-arrow flag from the digits of Param5 above the eighth: 123456789 /
// 100000000 is 1 and sets it, 200000000 gives 2 and clears it. The flag is global drawing state,
// so it is written before the PaintDimension call it belongs to.
void EndSymbolFill(const freedata::FreeDataElement& e) {
  freerender::Render.FilledArrowFlag = e.Param5 / 100000000 == 1 ? 1 : 0;
}

}  // namespace

// Draws kinds 1, 81, 2 and 82. In kinds 1 and 2 a Param4 above 1 is a shadow code; in 81 and 82
// the same word goes to PaintDimension as an argument, which is why neither of those reaches the
// shadow calls.
void LineBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  switch (e.Kind) {
    case 1:
    case 81:
      if (e.Kind == 1 && e.Param1 == 1) return;
      c.MoveTo(Fit(p.X1), Fit(p.Y1));
      // Kinds 1 and 81 are axis-parallel lines: the stroke needs equal Y or equal X after mapping
      // to pixels. When the ends differ in both, neither LineTo runs and just the position has
      // moved.
      if (p.Y1 == p.Y2) c.LineTo(Fit(p.X2), Fit(p.Y1));
      if (p.X1 == p.X2) c.LineTo(Fit(p.X1), Fit(p.Y2));
      if (e.Kind == 1 && e.Param4 > 1) DrawEdgeShadowPreview(p, p.X1, p.X2, p.Y1, p.Y2);
      EndSymbolFill(e);
      if (e.Kind == 81)
        freedims::PaintDimension(kDimensionDevice, Fit(p.X1), Fit(p.Y1), Fit(p.X2), Fit(p.Y2), e.Param1, e.Param2,
                                 LengthX(p.w, e.Param3), e.Param4, 1, 1, 0, 0, 0);
      break;
    case 2:
      // A nonzero Param1 turns kind 2 into a wall, which is drawn elsewhere in full; the early
      // return keeps the plain stroke and its shadow off it.
      if (e.Param1 != 0) {
        DrawWallPreview(p);
        return;
      }
      Stroke(c, p.X1, p.Y1, p.X2, p.Y2);
      // The step count comes from the stored coordinates, while the strokes are laid along the
      // preview pixels. Swapping one set for the other would change the spacing of the strokes.
      if (e.Param4 > 1)
        DrawSegmentShadowPreview(p, SegmentSteps(e.X1, e.Y1, e.X2, e.Y2), p.X1, p.Y1, p.X2, p.Y2, DigitsOf(e.Param4));
      break;
    case 82:
      Stroke(c, p.X1, p.Y1, p.X2, p.Y2);
      EndSymbolFill(e);
      freedims::PaintDimension(kDimensionDevice, Fit(p.X1), Fit(p.Y1), Fit(p.X2), Fit(p.Y2), e.Param1, e.Param2,
                               LengthX(p.w, e.Param3), e.Param4, 1, 1, 0, 0, 0);
      break;
    default: break;
  }
}

// Draws the horizontal (70), vertical (73), aligned (76) and leader (79) dimensions: first the
// extension and dimension lines, then PaintDimension on the dimension line. The second measured
// point is mapped here from e.X2 and e.Y2 into Q2x and Q2y; p.X2 and p.Y2 are not used.
void DimensionBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  const int64_t ratio = RatioOf(p.w);
  const parts::PrintMappingState& m = parts::PrintMapping;
  const int endStyle = freedims::DimensionTerminator(), arrowAngle = freedims::DimensionArrowAngle();
  const int64_t arrow = freedims::DimensionArrowLength();
  const int64_t over = freedims::kExtensionOvershoot;
  // The product is formed in 64 bits so that a large Param4 reaches Fit unwrapped: 30000000 gives
  // 3000000001, which no longer fits 32 bits. A Param4 of 2 gives 201.
  const int format = Fit(int64_t{e.Param4} * 100 + 1);
  const int64_t Q2x = PreviewX(p.w, e.X2), Q2y = PreviewY(p.w, e.Y2);
  switch (e.Kind) {
    case 70: {
      // The extension lines run a little past the dimension line, on the side away from the first
      // measured point. Multiplying before the two divisions keeps the precision: an overshoot of
      // 20 with ratio 100 and factor 10000 gives 200000000 / 10000 / 10000 = 2 pixels. Dividing
      // earlier would often truncate it to 0.
      const int64_t ev = (p.Y3 > p.Y1 ? over : -over) * ratio * m.PreviewFactorY * 10 / 10000 / 10000;
      Stroke(c, p.X1, p.Y1, p.X1, p.Y3 + ev);
      Stroke(c, Q2x, Q2y, Q2x, p.Y3 + ev);
      Stroke(c, p.X1, p.Y3, Q2x, p.Y3);
      // The arrow lies along the dimension line, so its length takes the horizontal factor here
      // and the vertical one in kind 73.
      const int a = Fit(ratio * arrow * m.PreviewFactorX * 10 / 10000 / 10000);
      freedims::PaintDimension(kDimensionDevice, Fit(p.X1), Fit(p.Y3), Fit(Q2x), Fit(p.Y3), 3, endStyle, a,
                               arrowAngle + 5, format, 70, e.Param3, Fit(p.X3), 0);
      break;
    }
    // Kind 70 with the axes exchanged: the dimension line stands at X3, the extension lines are
    // level, and the text position argument is Y3 in place of X3.
    case 73: {
      const int64_t ev = (p.X3 > p.X1 ? over : -over) * ratio * m.PreviewFactorX * 10 / 10000 / 10000;
      Stroke(c, p.X1, p.Y1, p.X3 + ev, p.Y1);
      Stroke(c, Q2x, Q2y, p.X3 + ev, Q2y);
      Stroke(c, p.X3, p.Y1, p.X3, Q2y);
      const int a = Fit(ratio * arrow * m.PreviewFactorY * 10 / 10000 / 10000);
      freedims::PaintDimension(kDimensionDevice, Fit(p.X3), Fit(p.Y1), Fit(p.X3), Fit(Q2y), 3, endStyle, a,
                               arrowAngle + 5, format, 73, e.Param3, Fit(p.Y3), 0);
      break;
    }
    case 76: {
      // The angle of the normal to the measured line, with pixel Y growing downwards. For points
      // (0,0) and (100,0) atan2 is 0, so th is 90 degrees, cx becomes 0 and sy becomes ev: the
      // overshoot is purely vertical. With the third point above that line sgn is 1, and
      // subtracting sy lengthens the extension lines upwards.
      const double th = std::numbers::pi / 2 - std::atan2(static_cast<double>(Q2y - p.Y1), static_cast<double>(Q2x - p.X1));
      const int64_t sgn = (p.Y3 < p.Y1 && Q2x > p.X1) || (p.Y3 >= p.Y1 && Q2x < p.X1) ? 1 : -1;
      const int64_t ev = ratio * sgn * over * 10 * m.PreviewFactorX / 10000 / 10000 / 10;
      // The shift from the first measured point to the dimension line. Applying it to the second
      // point as well keeps the dimension line parallel: (10,10), (110,10) and a third point
      // (10,40) give a shift of (0,30) and a line from (10,40) to (110,40).
      const int64_t dx = p.X3 - p.X1, dy = p.Y3 - p.Y1;
      const int64_t cx = std::llrint(std::cos(th) * static_cast<double>(ev));
      const int64_t sy = std::llrint(std::sin(th) * static_cast<double>(ev));
      Stroke(c, p.X1, p.Y1, p.X3 + cx, p.Y3 - sy);
      Stroke(c, Q2x, Q2y, Q2x + dx + cx, Q2y + dy - sy);
      Stroke(c, p.X3, p.Y3, Q2x + dx, Q2y + dy);
      // In this kind Param5 and LineStyle hold a stored position, not a style, so they are mapped
      // like coordinates and handed on as the last two arguments.
      const int64_t Tx = PreviewX(p.w, e.Param5), Ty = PreviewY(p.w, e.LineStyle);
      freedims::PaintDimension(kDimensionDevice, Fit(p.X3), Fit(p.Y3), Fit(Q2x + dx), Fit(Q2y + dy), 3, endStyle,
                               LengthX(p.w, arrow), arrowAngle, format, 76, e.Param3, Fit(Tx), Fit(Ty));
      break;
    }
    // A bent leader: from the first point to (Q2x, Y3), then level to X3. Y2 is no coordinate here
    // but is passed on in the place where the other kinds pass Param3, so Q2y stays unused. The
    // symbol code is 1 and the segment given is the slanted one.
    case 79: {
      c.MoveTo(Fit(p.X1), Fit(p.Y1));
      c.LineTo(Fit(Q2x), Fit(p.Y3));
      c.LineTo(Fit(p.X3), Fit(p.Y3));
      const int a = Fit(ratio * arrow * m.PreviewFactorY * 10 / 10000 / 10000);
      freedims::PaintDimension(kDimensionDevice, Fit(p.X1), Fit(p.Y1), Fit(Q2x), Fit(p.Y3), 1, endStyle, a,
                               arrowAngle + 5, format, 79, e.Y2, Fit(p.X4), 0);
      break;
    }
    default: break;
  }
}

// ------------------------------------------------------------ arcs and polygon fills

void ArcBranch(Element& p) {
  // Handles open arcs with their centre cross and end symbols, unfilled chords and pies, and falls
  // through to the filled ones. The eight coordinates are fitted before the first canvas call, so
  // one that does not fit is met before anything is drawn.
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1), X2 = Fit(p.X2), Y2 = Fit(p.Y2);
  const int X3 = Fit(p.X3), Y3 = Fit(p.Y3), X4 = Fit(p.X4), Y4 = Fit(p.Y4);
  switch (e.Kind) {
    case 15:
    case 25: {
      // By GDI convention an arc with equal start and end is the whole ellipse, so a very short
      // arc on a small preview would turn into a full circle. The return also leaves out the
      // centre cross and the end symbols.
      if (X3 == X4 && Y3 == Y4) return;
      c.Arc(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
      const int64_t C_x = (p.X1 + p.X2) / 2, C_y = (p.Y1 + p.Y2) / 2;
      const int32_t w8 = e.LineStyle;
      // The last digit takes no part in the cross. For 45020 the test sees 4502, the arms are 45
      // percent and the pen style digit is 2; with H = 200 that makes L = 90. A value of 7 leaves
      // 0 and no cross.
      if (w8 % 1000000 / 10 > 0) {
        // The arms in percent of the horizontal radius, from the thousands
        // up, as the sheet windows and the printer read the word.
        const int64_t H = std::llabs(p.X2 - p.X1) / 2;
        const int L = Fit(int64_t{w8 % 1000000 / 1000} * H / 100);
        parts::SetTargetPenStyle(w8 % 100 / 10, kView);
        Stroke(c, C_x - L, C_y, C_x + L, C_y);
        Stroke(c, C_x, C_y - L, C_x, C_y + L);
      }
      const int32_t w10 = e.Param5;
      if (w10 == 0) return;
      // Both angles are counterclockwise from the right, hence centre minus point for Y.
      const double a1 = std::atan2(static_cast<double>(C_y - Y3), static_cast<double>(X3 - C_x));
      const double a2 = std::atan2(static_cast<double>(C_y - Y4), static_cast<double>(X4 - C_x));
      // An arc has no straight segment to orient a symbol by, so a 100-pixel piece of the tangent
      // stands in for it. T1 lies ahead of the start and T2 before the end, both for a
      // counterclockwise arc: a start directly right of the centre has angle 0 and gives T1 = (X3,
      // Y3 - 100), straight up.
      const int T1x = Fit(X3 - std::llrint(std::sin(a1) * 100)), T1y = Fit(Y3 - std::llrint(std::cos(a1) * 100));
      const int T2x = Fit(X4 + std::llrint(std::sin(a2) * 100)), T2y = Fit(Y4 + std::llrint(std::cos(a2) * 100));
      // Param5 packs the end symbols in decimal digits. 300121213 reads as ends 3, shape 1 + 12 *
      // 100 = 1201, a stored size of 12 * 10 = 120 and angle 30.
      const int ends = w10 % 10, shape = w10 % 100 / 10 + w10 % 10000 / 100 * 100;
      const int size = LengthX(p.w, int64_t{w10 % 10000000 / 10000} * 10), angle = w10 / 10000000;
      // Ends 1 marks the start, 2 the end and 3 both. Ends 4 marks the start as usual and gives
      // the end its own symbol code 4 with size 0.
      if (ends == 1 || ends == 3 || ends == 4)
        freedims::PaintDimension(kDimensionDevice, X3, Y3, T1x, T1y, 1, shape, size, angle, 1, 1, 0, 0, 0);
      if (ends == 2 || ends == 3)
        freedims::PaintDimension(kDimensionDevice, T2x, T2y, X4, Y4, 2, shape, size, angle, 1, 1, 0, 0, 0);
      if (ends == 4) freedims::PaintDimension(kDimensionDevice, T2x, T2y, X4, Y4, 4, shape, 0, angle, 1, 1, 0, 0, 0);
      return;
    }
    // These kinds return before the brush is set up, so they are drawn with the brush as it
    // stands.
    case 19: case 26: case 32: c.Chord(X1, Y1, X2, Y2, X3, Y3, X4, Y4); return;
    case 22: case 23: c.Pie(X1, Y1, X2, Y2, X3, Y3, X4, Y4); return;
    default: break;
  }
  // The fills: inside in word 8, outlined solid in the element's pen colour.
  c.SetBrushColor(static_cast<gdi::ColorRef>(e.LineStyle) & 0xFFFFFFu);
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  c.SetPenStyle(gdi::PenStyle::Solid);
  if (e.Kind == 160 || e.Kind == 168 || e.Kind == 125) c.Pie(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  else c.Chord(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  // The brush goes back to Clear, otherwise closed shapes drawn later would be filled with this
  // colour.
  c.SetBrushStyle(gdi::BrushStyle::Clear);
}

// Draws a filled triangle, or a quadrilateral for kind 108. The point list need not repeat the
// first corner, since Polygon closes the figure itself.
void PolygonFillBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  std::vector<gdi::Point> pts = {{Fit(p.X1), Fit(p.Y1)}, {Fit(p.X2), Fit(p.Y2)}, {Fit(p.X3), Fit(p.Y3)}};
  if (e.Kind == 108) pts.push_back({Fit(p.X4), Fit(p.Y4)});
  // A negative LineStyle means no fill colour: the brush is left as it was and the outline is
  // still drawn.
  if (e.LineStyle >= 0) {
    c.SetBrushColor(static_cast<gdi::ColorRef>(e.LineStyle) & 0xFFFFFFu);
    c.SetBrushStyle(gdi::BrushStyle::Solid);
  }
  c.SetPenStyle(gdi::PenStyle::Solid);
  c.Polygon(pts);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
}

// ------------------------------------------------------------ polylines

namespace {

// The arc of a bulged segment from S to E (bulge b x 1000), or a straight
// segment when it is nearly straight; the position ends at E.
void BulgeSegment(gdi::Canvas& c, int64_t Sx, int64_t Sy, int64_t Ex, int64_t Ey, int32_t b) {
  // The bulge is the tangent of a quarter of the arc's angle, times 1000: 1000 gives 4 * 45 = 180
  // degrees, a half circle. The sign carries the direction.
  const double th = 4 * std::atan(b / 1000.0);
  // The limit is 80 degrees, so arcs of up to 20 degrees become straight lines: a bulge of 87
  // gives about 19.9 degrees and a line, 88 about 20.1 and an arc. Arcs of 340 degrees or more are
  // caught too. This also keeps the sine in the radius division away from 0.
  if (b == 0 || std::abs(std::numbers::pi / 2 - std::abs(th) / 2) >= 1.3962634) {
    c.LineTo(Fit(Ex), Fit(Ey));
    return;
  }
  const double a = std::atan2(static_cast<double>(Sy - Ey), static_cast<double>(Ex - Sx));
  const double dx = static_cast<double>(Ex - Sx), dy = static_cast<double>(Ey - Sy);
  // From (0,0) to (200,0) with bulge 1000 the half chord is 100 and the sine 1, so r is 100, phi
  // is 0 and the centre falls on (100,0). A negative bulge makes r negative as well, and the
  // changed phi compensates for it in the centre.
  const double r = (std::sqrt(dx * dx + dy * dy) / 2) / std::sin(th / 2);
  const double phi = std::numbers::pi / 2 - th / 2;
  const int64_t Cx = Sx + std::llrint(std::cos(phi + a) * r), Cy = Sy - std::llrint(std::sin(phi + a) * r);
  const int64_t R = std::llrint(r);
  const int l = Fit(Cx - R), t = Fit(Cy - R), rr = Fit(Cx + R), bb = Fit(Cy + R);
  // The arc is drawn counterclockwise, so a negative bulge is drawn from E back to S.
  if (b > 0) c.Arc(l, t, rr, bb, Fit(Sx), Fit(Sy), Fit(Ex), Fit(Ey));
  else c.Arc(l, t, rr, bb, Fit(Ex), Fit(Ey), Fit(Sx), Fit(Sy));
  // GDI's Arc does not move the current position, so without this the next LineTo would start from
  // the wrong point.
  c.MoveTo(Fit(Ex), Fit(Ey));
}

// Strokes along the stored segments of a chain (not rounded, not turned),
// the closing one too when the chain is closed.
template <typename Vertex>
void ChainShadows(const Element& p, int n, bool closed, Vertex vertex) {
  // Codes 0 and 1 carry no shadow. Strokes follow the straight line between two vertices, also
  // where the segment itself is bulged.
  if (p.e.Param4 <= 1) return;
  const ShadowDigits d = DigitsOf(p.e.Param4);
  auto segment = [&](const freedata::FreeDataElement& a, const freedata::FreeDataElement& b) {
    DrawSegmentShadowPreview(p, SegmentSteps(a.X1, a.Y1, b.X1, b.Y1), PreviewX(p.w, a.X1), PreviewY(p.w, a.Y1),
                             PreviewX(p.w, b.X1), PreviewY(p.w, b.Y1), d);
  };
  for (int k = 2; k <= n; ++k) segment(vertex(k - 1), vertex(k));
  if (closed) segment(vertex(n), vertex(1));
}

}  // namespace

void PolylineBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  const freedata::Store& st = freedata::FreeDataStore;
  // The chain's vertices as far as the sheet holds them, however many.
  const int64_t left = int64_t{st.ElementCount[static_cast<size_t>(p.w)]} - p.index;
  // With ElementCount 10, index 7 and a stored count of 5, three vertices are left and n is 3. The
  // upper bound must not fall below 0, as std::clamp requires, so p.index must not exceed
  // ElementCount.
  const int n = static_cast<int>(std::clamp<int64_t>(e.Param2, 0, std::min<int64_t>(left, st.MaxFreeData - p.index + 1)));
  if (n < 2) return;
  const bool picture = e.Param3 == 16 || e.Param3 == 17;
  // Param4 = 1 suppresses a plain chain but not a picture-filled one.
  if (!picture && e.Param4 == 1) return;
  if (e.Param1 != 1) return;
  gdi::Canvas& c = *p.c;
  // Vertices count from 1, with vertex 1 the element at p.index. The reference points into the
  // store, not to the copy in p.
  auto vertex = [&](int k) -> const freedata::FreeDataElement& { return st.At(p.w, p.index + k - 1); };
  // The closed flag is kept in the third vertex; testing n first avoids reading an element beyond
  // a two-vertex chain.
  const bool closed = n >= 3 && vertex(3).Param3 == 1;
  // A chain filled with a picture only builds the picture's clip path:
  // the picture shows, the chain is not stroked.
  if (picture) freerender::BeginPathOnTarget(kViewTarget);
  // Both ways through the function end here. For a picture this closes the path begun above and
  // fills it; Param3 = 17 asks for the outside variant.
  auto finish = [&] {
    if (picture) {
      c.CloseFigure();
      c.EndPath();
      PicturePreview(p, freerender::PictureShape::Path, e.Param3 == 17);
    } else {
      ChainShadows(p, n, closed, vertex);
    }
  };
  // The chain routine takes its centre as the mean of the vertices in stored units relative to the
  // print range origin, not in pixels. With origin 100 and X values 100, 300 and 200 the sum is
  // 300 and the centre 100.
  if (e.Kind == 6 && e.Param3 != 0) {
    const parts::PrintMappingState& m = parts::PrintMapping;
    int64_t sx = 0, sy = 0;
    for (int k = 1; k <= n; ++k) {
      sx += int64_t{vertex(k).X1} - m.PrintRangeOriginX;
      sy += int64_t{vertex(k).Y1} - m.PrintRangeOriginY;
    }
    freegeom::DrawRotatedPolylineChain(freegeom::ChainDevice::PrintPreview, p.w, p.index, e.Param5, Fit(sx / n),
                                       Fit(sy / n));
    finish();
    return;
  }
  int64_t firstX = 0, firstY = 0, prevX = 0, prevY = 0, A2x = 0, A2y = 0, B1x = 0, B1y = 0;
  for (int k = 1; k <= n; ++k) {
    const freedata::FreeDataElement& v = vertex(k);
    const int64_t X = PreviewX(p.w, v.X1), Y = PreviewY(p.w, v.Y1);
    if (k == 1) {
      c.MoveTo(Fit(X), Fit(Y));
      firstX = X, firstY = Y;
    } else {
      const freedata::FreeDataElement& before = vertex(k - 1);
      // A bulge is stored at the vertex where its segment starts, so the previous vertex decides
      // how this one is reached.
      if (before.Y2 == kBulgeVertexMarker) BulgeSegment(c, prevX, prevY, X, Y, before.X2);
      else c.LineTo(Fit(X), Fit(Y));
    }
    if (k == 2) A2x = X, A2y = Y;
    // With two vertices B1 is the first and A2 the last, so both end symbols use the same segment.
    if (k == n - 1) B1x = X, B1y = Y;
    prevX = X, prevY = Y;
  }
  if (closed) c.LineTo(Fit(firstX), Fit(firstY));
  // On the head X2 selects the ends and Y2 the shape, unless Y2 holds the bulge marker: then X2 is
  // a bulge, and 500 there must not be read as an end code. Size, angle and fill flag come from
  // the second vertex.
  if (e.X2 > 0 && e.Y2 > 0 && e.Y2 != kBulgeVertexMarker) {
    const freedata::FreeDataElement& second = vertex(2);
    const int size = LengthX(p.w, second.X2), shape = e.Y2, angle = second.Y2;
    freerender::Render.FilledArrowFlag = second.LineStyle / 100000000 == 1 ? 1 : 0;
    const int a1x = Fit(firstX), a1y = Fit(firstY), a2x = Fit(A2x), a2y = Fit(A2y);
    const int b1x = Fit(B1x), b1y = Fit(B1y), b2x = Fit(prevX), b2y = Fit(prevY);
    switch (e.X2) {
      case 1: freedims::PaintDimension(kDimensionDevice, a1x, a1y, a2x, a2y, 1, shape, size, angle, 1, 0, 0, 0, 0); break;
      case 2: freedims::PaintDimension(kDimensionDevice, b1x, b1y, b2x, b2y, 2, shape, size, angle, 1, 0, 0, 0, 0); break;
      case 3:
        freedims::PaintDimension(kDimensionDevice, a1x, a1y, a2x, a2y, 1, shape, size, angle, 1, 0, 0, 0, 0);
        freedims::PaintDimension(kDimensionDevice, b1x, b1y, b2x, b2y, 2, shape, size, angle, 1, 0, 0, 0, 0);
        break;
      case 4:
        freedims::PaintDimension(kDimensionDevice, a1x, a1y, a2x, a2y, 1, shape, size, angle, 1, 0, 0, 0, 0);
        freedims::PaintDimension(kDimensionDevice, b1x, b1y, b2x, b2y, 4, shape, 0, angle, 1, 0, 0, 0, 0);
        break;
      default: break;
    }
  }
  finish();
}

// ------------------------------------------------------------ filled polylines

void FilledChainBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  const freedata::Store& st = freedata::FreeDataStore;
  const int64_t left = int64_t{st.ElementCount[static_cast<size_t>(p.w)]} - p.index;
  const int n = static_cast<int>(std::clamp<int64_t>(e.Param2, 0, std::min<int64_t>(left, st.MaxFreeData - p.index + 1)));
  if (n < 2 || e.Param4 == 1 || e.Param1 != 1) return;
  gdi::Canvas& c = *p.c;
  auto vertex = [&](int k) -> const freedata::FreeDataElement& { return st.At(p.w, p.index + k - 1); };
  // A rounded chain is traced by the chain routine, which reads the store itself; the point list
  // then goes unused.
  const bool rounded = e.Kind == 109 && e.Param3 != 0;
  const bool closed = n >= 3 && vertex(3).Param3 == 1;
  const parts::PrintMappingState& m = parts::PrintMapping;
  int64_t sx = 0, sy = 0;
  std::vector<gdi::Point> pts;
  pts.reserve(static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k) {
    const freedata::FreeDataElement& v = vertex(k);
    sx += int64_t{v.X1} - m.PrintRangeOriginX;
    sy += int64_t{v.Y1} - m.PrintRangeOriginY;
    pts.push_back({Fit(PreviewX(p.w, v.X1)), Fit(PreviewY(p.w, v.Y1))});
  }
  // Runs twice, once to build the fill path and once to stroke the outline. An open chain is still
  // filled, because CloseFigure closes the path, but its outline stays open.
  auto trace = [&] {
    if (rounded) {
      freegeom::DrawRotatedPolylineChain(freegeom::ChainDevice::PrintPreview, p.w, p.index, e.Param5, Fit(sx / n),
                                         Fit(sy / n));
      return;
    }
    c.MoveTo(pts[0].x, pts[0].y);
    for (size_t k = 1; k < pts.size(); ++k) c.LineTo(pts[k].x, pts[k].y);
    if (closed) c.LineTo(pts[0].x, pts[0].y);
  };
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  c.SetPenStyle(gdi::PenStyle::Solid);
  // The fill colour is kept in the second vertex, which exists because n is at least 2.
  c.SetBrushColor(static_cast<gdi::ColorRef>(vertex(2).Param3) & 0xFFFFFFu);
  c.BeginPath();
  trace();
  c.CloseFigure();
  c.EndPath();
  c.FillPath();
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  // Filling needed a solid pen style; the element's own colour and style are set again before the
  // outline is stroked.
  SetPreviewPenColor(p.w, p.index);
  SetPreviewPenStyle(e.LineStyle);
  trace();
  ChainShadows(p, n, closed, vertex);
}

// ------------------------------------------------------------ hatched polylines

void HatchedChainBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  freedata::Store& st = freedata::FreeDataStore;
  const int64_t left = int64_t{st.ElementCount[static_cast<size_t>(p.w)]} - p.index;
  const int n = static_cast<int>(std::clamp<int64_t>(e.Param2, 0, std::min<int64_t>(left, st.MaxFreeData - p.index + 1)));
  if (n < 2 || e.Param4 == 1 || e.Param1 != 1) return;
  gdi::Canvas& c = *p.c;
  auto vertex = [&](int k) -> const freedata::FreeDataElement& { return st.At(p.w, p.index + k - 1); };
  const bool closed = n >= 3 && vertex(3).Param3 == 1;
  // Kind 170 with a turn or a corner radius is traced by the turned chain.
  const bool turned = e.Kind == 170 && (e.Param5 != 0 || e.Param4 != 0);
  const parts::PrintMappingState& m = parts::PrintMapping;
  int64_t cx = 0, cy = 0;
  for (int k = 1; k <= n; ++k) {
    cx += int64_t{vertex(k).X1} - m.PrintRangeOriginX;
    cy += int64_t{vertex(k).Y1} - m.PrintRangeOriginY;
  }
  // The mean is kept in stored units for the chain routine; Cx and Cy below are the same centre in
  // preview pixels. A cx of 1000 with ratio 100, factor 10000 and offset 50 maps to 100 + 50 =
  // 150.
  cx /= n, cy /= n;
  const int64_t Cx = m.PreviewOffsetX + cx * RatioOf(p.w) * 10 / 10000 * m.PreviewFactorX / 10000;
  const int64_t Cy = m.PreviewOffsetY + cy * RatioOf(p.w) * 10 / 10000 * m.PreviewFactorY / 10000;
  const double a = e.Param5 * std::numbers::pi / 180;
  std::vector<gdi::Point> pts;
  pts.reserve(static_cast<size_t>(n));
  int64_t minX = 10000000, minY = 10000000, maxX = 0, maxY = 0;
  for (int k = 1; k <= n; ++k) {
    int64_t X = PreviewX(p.w, vertex(k).X1), Y = PreviewY(p.w, vertex(k).Y1);
    if (turned) {
      // Y is flipped so that a positive angle turns counterclockwise on screen: at 90 degrees a
      // point 10 pixels right of the centre moves to 10 pixels above it. For a turned chain these
      // points serve just to find the box to hatch.
      const double dx = static_cast<double>(X - Cx), dy = static_cast<double>(Cy - Y);
      X = Cx + std::llrint(std::cos(a) * dx - std::sin(a) * dy);
      Y = Cy - std::llrint(std::sin(a) * dx + std::cos(a) * dy);
    }
    minX = std::min(minX, X), minY = std::min(minY, Y), maxX = std::max(maxX, X), maxY = std::max(maxY, Y);
    pts.push_back({Fit(X), Fit(Y)});
  }
  auto trace = [&] {
    if (turned) {
      // The chain routine reads the corner radius from word 6, where this
      // kind keeps its hatch code: lend it word 7 for the call only.
      freedata::FreeDataElement& head = st.At(p.w, p.index);
      const int32_t keep = head.Param3;
      head.Param3 = e.Param4;
      // Both Fit and the chain routine may leave by an exception, and the pass then goes on with
      // other elements. Without the restore the store would keep the radius in place of the hatch
      // code. HatchFill is unaffected by the loan, since it reads the copy in p.e.
      try {
        freegeom::DrawRotatedPolylineChain(freegeom::ChainDevice::PrintPreview, p.w, p.index, e.Param5, Fit(cx),
                                           Fit(cy));
      } catch (...) {
        head.Param3 = keep;
        throw;
      }
      head.Param3 = keep;
      return;
    }
    c.MoveTo(pts[0].x, pts[0].y);
    for (size_t k = 1; k < pts.size(); ++k) c.LineTo(pts[k].x, pts[k].y);
    if (closed) c.LineTo(pts[0].x, pts[0].y);
  };
  // Leaves a finished path on the canvas for the caller to use up. FillPath and PathToRegion each
  // consume it, so it is built anew for either.
  auto area = [&] {
    c.BeginPath();
    trace();
    c.CloseFigure();
    c.EndPath();
  };
  HatchBackground(p, [&] {
    area();
    c.FillPath();
  });
  // HatchBackground may have left a white pen behind.
  SetPreviewPenColor(p.w, p.index);
  area();
  const gdi::Region clip = c.PathToRegion();
  // The box is 200 pixels larger on each side so that the hatch reaches past the edge, and the
  // clip region cuts it to the figure. The trace is handed over as the outline, which HatchFill
  // strokes after removing the clip.
  HatchFill(p, clip, minX - 200, minY - 200, maxX + 200, maxY + 200, trace);
}

}  // namespace printrender
