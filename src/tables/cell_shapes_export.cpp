// Cell background shapes in a DXF file (outlines only, sheet units) and on
// a PDF page (path operators in page points). Both work from the sheet-unit
// rectangle of the frame; the fixed sizes of each shape on these targets
// differ from the canvas ones where noted.
#include "tables/cell_shape_frame.h"
#include "platform/c_numbers.h"

#include <initializer_list>
#include <string>

namespace tables::shapes {

namespace {

// ---- DXF ---------------------------------------------------------------

struct Dxf {
  DxfTableEmitter& e;
  // A closed polyline (first vertex kind 0) or an open one (kind 3).
  void Poly(std::initializer_list<gdi::Point> pts, bool closed) const {
    size_t i = 0;
    for (const gdi::Point& p : pts) {
      // The kind marks the position in the polyline: a closed one of four points is sent as 0, 1,
      // 1, 2 and an open one as 3, 1, 1, 2. The first point is not repeated at the end of a closed
      // figure; its kind alone carries the closing.
      const int kind = i == 0 ? (closed ? 0 : 3) : i + 1 == pts.size() ? 2 : 1;
      e.DxfPolylineRecord(p.x, p.y, kind);
      ++i;
    }
  }
  void Closed(std::initializer_list<gdi::Point> pts) const { Poly(pts, true); }
  void Open(std::initializer_list<gdi::Point> pts) const { Poly(pts, false); }
  void Line(int x1, int y1, int x2, int y2) const {
    e.DxfLineStart(x1, y1, 0);
    e.DxfLineEnd(x2, y2);
  }
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) const {
    // The arguments follow the canvas arc: two corners of the ellipse's box, then the start and
    // end points. The shapes below pass the two points in the same order as their canvas strokes
    // do.
    e.DxfArcEntity(x1, y1, x2, y2, x3, y3, x4, y4);
  }
};

void CornerArcDxf(const ShapeFrame& f, const Dxf& o) {
  const int L = f.L, T = f.T, R = f.R, B = f.B;
  // The short side is the radius. In a square cell the straight part shrinks to a line of length
  // zero, which is still written.
  const int r = f.portrait ? R - L : B - T;
  switch (f.code) {
    case 19:
      // As in the canvas stroke, each code yields the arc and the one long side it runs into; the
      // other two sides have no entity.
      if (!f.portrait) o.Line(R, T, L + r, T), o.Arc(L, T, L + 2 * r, B + r, L + r, T, L, B);
      else o.Arc(R + r, T, L, T + 2 * r, R, T, L, T + r), o.Line(L, T + r, L, B);
      break;
    case 20:
      if (!f.portrait) o.Arc(R - 2 * r, T, R, B + r, R, B, R - r, T), o.Line(R - r, T, L, T);
      else o.Line(R, B, R, T + r), o.Arc(L - r, T, R, T + 2 * r, R, T + r, L, T);
      break;
    default:
      if (!f.portrait) o.Arc(L, T - r, L + 2 * r + 1, B + 1, L, T, L + r, B), o.Line(L + r, B, R, B);
      else o.Line(L, T, L, B - r), o.Arc(L, B - 2 * r, R + r + 1, B + 1, L, B - r, R, B);
      break;
  }
}

}  // namespace

// Uses the rectangle in sheet units and reads neither f.painted nor f.g, so a filled or graded
// cell gives the same entities as an empty one. Straight-edged outlines become one closed
// polyline. Outlines with arcs are split into separate entities that meet because they repeat the
// same corner expressions.
void DrawShapeDxf(const ShapeFrame& f, DxfTableEmitter& dxf) {
  const Dxf o{dxf};
  const int L = f.L, T = f.T, R = f.R, B = f.B, s = f.s, a = f.a;
  const bool p = f.portrait;
  switch (f.code) {
    case 1:
      if (!p) o.Closed({{L + s, T}, {R, T}, {R, B}, {L + s, B}, {L, T + a}});
      else o.Closed({{L, T + s}, {L, B}, {R, B}, {R, T + s}, {L + a, T}});
      break;
    case 2:
      if (!p) o.Closed({{L, T}, {R - s, T}, {R, T + a}, {R - s, B}, {L, B}});
      else o.Closed({{L, T}, {L, B - s}, {R - a, B}, {R, B - s}, {R, T}});
      break;
    case 3:
      if (!p) o.Closed({{L, T}, {R, T}, {R - s, T + a}, {R, B}, {L, B}, {L - s, T + a}});
      else o.Closed({{L, T}, {L, B}, {L + a, B - s}, {R, B}, {R, T}, {L + a, T - s}});
      break;
    case 4:
      if (!p) o.Closed({{L, T}, {R, T}, {R + s, T + a}, {R, B}, {L, B}, {L + s, T + a}});
      else o.Closed({{L, T}, {L, B}, {L + a, B + s}, {R, B}, {R, T}, {L + a, T + s}});
      break;
    case 5: {
      // With s = 200 and a landscape cell 600 high, a is 300, d = (90000 - 40000) / 400 = 125 and
      // r = 325.
      const int r = ArcsOf(a, s).r;
      if (!p) {
        o.Arc(L - 1, T + a - r - 1, L + 2 * r + 1, T + a + r + 1, L + s, T, L + s, B);
        o.Open({{L + s, B}, {R, B}, {R, T}, {L + s, T}});
      } else {
        o.Arc(L + a - r - 1, T - 1, L + a + r + 1, T + 2 * r + 1, R, T + s, L, T + s);
        o.Open({{L, T + s}, {L, B}, {R, B}, {R, T + s}});
      }
      break;
    }
    case 6: {
      const int r = ArcsOf(a, s).r;
      if (!p) {
        o.Arc(R - 2 * r - 1, T + a - r - 1, R + 1, T + a + r + 1, R - s, B, R - s, T);
        o.Open({{R - s, T}, {L, T}, {L, B}, {R - s, B}});
      } else {
        o.Arc(L + a - r - 1, B - 2 * r - 1, L + a + r + 1, B + 1, L, B - s, R, B - s);
        o.Open({{R, B - s}, {R, T}, {L, T}, {L, B - s}});
      }
      break;
    }
    case 7: {
      const auto [d, r] = ArcsOf(a, s);
      // Four entities: the notch in R, the two long sides and the cap outside L. The short edges
      // at L and R get no line, since it would run across the openings of the arcs.
      if (!p) {
        o.Arc(R - s - 1, T + a - r - 1, R + 2 * d + s + 1, T + a + r + 1, R, T, R, B);
        o.Line(R, B, L, B);
        o.Line(R, T, L, T);
        o.Arc(L - s - 1, T + a - r - 1, L + 2 * d + s + 1, T + a + r + 1, L, T, L, B);
      } else {
        o.Arc(L + a - r - 1, B - s - 1, L + a + r + 1, B + 2 * d + s + 1, R, B, L, B);
        o.Line(L, B, L, T);
        o.Line(R, T, R, B);
        o.Arc(L + a - r - 1, T - s - 1, L + a + r + 1, T + 2 * d + s + 1, R, T, L, T);
      }
      break;
    }
    case 8: {
      const auto [d, r] = ArcsOf(a, s);
      if (!p) {
        // The circles of case 7 reflected: centred at L - d and R - d, they reach s to the right
        // of their chords, which puts the notch at L and the cap at R.
        o.Arc(L - 2 * d - s, T + a - r, L + s + 1, T + a + r + 1, L, B, L, T);
        o.Line(L, T, R, T);
        o.Line(L, B, R, B);
        o.Arc(R - 2 * d - s, T + a - r, R + s + 1, T + a + r + 1, R, B, R, T);
      } else {
        o.Arc(L + a - r, T - 2 * d - s, L + a + r + 1, T + s + 1, L, T, R, T);
        o.Line(R, T, R, B);
        o.Line(L, T, L, B);
        o.Arc(L + a - r, B - 2 * d - s, L + a + r + 1, B + s + 1, L, B, R, B);
      }
      break;
    }
    case 9: {
      const int r = ArcsOf(a, s).r;
      if (!p) {
        o.Arc(L, T + a - r, L + 2 * r + 1, T + a + r + 1, L + s, T, L + s, B);
        o.Line(L + s, B, R - s, B);
        o.Arc(R - 2 * r, T + a - r, R + 1, T + a + r + 1, R - s, B, R - s, T);
        o.Line(R - s, T, L + s, T);
      } else {
        o.Arc(L + a - r - 1, T - 1, L + a + r + 1, T + 2 * r + 1, R, T + s, L, T + s);
        o.Line(L, T + s, L, B - s);
        o.Arc(L + a - r - 1, B - 2 * r - 1, L + a + r + 1, B + 1, L, B - s, R, B - s);
        o.Line(R, B - s, R, T + s);
      }
      break;
    }
    case 10:
      if (!p) {
        const int h = (B - T) / 2;
        o.Closed({{L + s, T}, {R - s, T}, {R, T + h}, {R - s, B}, {L + s, B}, {L, T + h}});
      } else {
        const int w = (R - L) / 2;
        o.Closed({{L, T + s}, {L, B - s}, {L + w, B}, {R, B - s}, {R, T + s}, {L + w, T}});
      }
      break;
    case 11: {
      // The corner radius is 100 units, half of kCellShapeSize, whereas the canvas rounds by the
      // full s. The eight entities run counterclockwise from the upper left corner.
      const int r = kCellShapeSize / 2;
      o.Arc(L, T, L + 2 * r, T + 2 * r, L + r, T, L, T + r);
      o.Line(L, T + r, L, B - r);
      o.Arc(L, B - 2 * r, L + 2 * r, B, L, B - r, L + r, B);
      o.Line(L + r, B, R - r, B);
      o.Arc(R - 2 * r, B - 2 * r, R, B, R - r, B, R, B - r);
      o.Line(R, B - r, R, T + r);
      o.Arc(R - 2 * r, T, R, T + 2 * r, R, T + r, R - r, T);
      o.Line(R - r, T, L + r, T);
      break;
    }
    case 12: {
      const int c = 2 * (kCellShapeSize / 3);
      o.Closed({{L + c, T}, {L, T + c}, {L, B - c}, {L + c, B}, {R - c, B}, {R, B - c}, {R, T + c}, {R - c, T}});
      break;
    }
    case 13:
      // This arc is common to both orientations; the second one is at the upper right in a
      // landscape cell and at the lower left in a portrait one.
      o.Arc(L, T, L + 2 * s + 1, T + 2 * s + 1, L + s, T, L, T + s);
      if (!p) {
        o.Open({{L, T + s}, {L, B}, {R, B}, {R, T + s}});
        o.Arc(R - 2 * s, T, R, T + 2 * s, R, T + s, R - s, T);
        o.Line(R - s, T, L + s, T);
      } else {
        o.Line(L, T + s, L, B - s);
        o.Arc(L, B - 2 * s, L + 2 * s, B, L, B - s, L + s, B);
        o.Open({{L + s, B}, {R, B}, {R, T}, {L + s, T}});
      }
      break;
    case 14:
      if (!p) o.Closed({{L + s, T}, {L, T + s}, {L, B}, {R, B}, {R, T + s}, {R - s, T}});
      else o.Closed({{L + s, T}, {L, T + s}, {L, B - s}, {L + s, B}, {R, B}, {R, T}});
      break;
    case 15:
    case 16: {
      // The slant is half of s, 100 units. Code 16 is tested first because it ignores orientation.
      const int e = s / 2;
      if (f.code == 16) o.Closed({{L + e, T}, {R + e, T}, {R, B}, {L, B}});
      else if (!p) o.Closed({{L + e, T}, {R - e, T}, {R, B}, {L, B}});
      else o.Closed({{L, T + e}, {R, T}, {R, B}, {L, B - e}});
      break;
    }
    case 17: o.Closed({{L, T}, {R, T}, {R, B}, {L, B}}); break;
    case 19:
    case 20:
    case 21: CornerArcDxf(f, o); break;
    case 22: {
      const int r = p ? R - L : B - T;
      if (!p) {
        o.Line(L, B, R - r, B);
        o.Arc(R - 2 * r, T - r, R, B, R - r, B, R, T);
      } else {
        o.Arc(L - r, B - 2 * r, R + 1, B + 1, L, B, R, B - r);
        o.Line(R, B - r, R, T);
      }
      break;
    }
    case 23: o.Closed({{L + s, T}, {R, T}, {R, B - s}, {R - s, B}, {L, B}, {L, T + s}}); break;
    case 24: o.Closed({{L, T}, {R - s, T}, {R, T + s}, {R, B}, {L + s, B}, {L, B - s}}); break;
    case 25:
      o.Arc(L, T, L + 2 * s + 1, T + 2 * s + 1, L + s, T, L, T + s);
      // The two open polylines bridge the arcs: each begins where one arc ends and stops where the
      // other begins.
      o.Open({{L, T + s}, {L, B}, {R - s, B}});
      o.Arc(R - 2 * s, B - 2 * s, R, B, R - s, B, R, B - s);
      o.Open({{R, B - s}, {R, T}, {L + s, T}});
      break;
    case 26:
      o.Arc(L, B - 2 * s, L + 2 * s + 1, B + 1, L, B - s, L + s, B);
      o.Open({{L + s, B}, {R, B}, {R, T + s}});
      o.Arc(R - 2 * s, T, R + 1, T + 2 * s + 1, R, T + s, R - s, T);
      o.Open({{R - s, T}, {L, T}, {L, B - s}});
      break;
    default: break;
  }
}

namespace {

// ---- PDF ---------------------------------------------------------------

// The path writer of one shape: into the page content, or (for a cell with
// a frame ramp, drawn from the gradient pattern's stream) into the file.
struct Pdf {
  PdfTableEmitter& e;
  // Set when the frame has a ramp. It redirects the text and the arcs together; if they went to
  // different places, the path would lose its order.
  bool file;
  bool painted;

  // Sheet units become page points here. Page y grows upwards, so adding points to Y(y) moves up
  // the page and subtracting moves down.
  double X(int64_t x) const { return e.PdfX(x); }
  double Y(int64_t y) const { return e.PdfY(y); }
  void Text(const char* t) const {
    if (file) e.PdfFileStreamWrite(t);
    else e.PdfAppend(t);
  }
  void Op(double x, double y, char op) const {
    Text(plat::CFormat("%4.2f %4.2f %c\n", x, y, op).c_str());
  }
  // Points already in page points.
  void m(double x, double y) const { Op(x, y, 'm'); }
  // Lower case takes points, upper case sheet units. One path may mix them: a corner in sheet
  // units can be followed by one with s added in points.
  void l(double x, double y) const { Op(x, y, 'l'); }
  // Sheet points.
  void M(int64_t x, int64_t y) const { m(X(x), Y(y)); }
  void Lt(int64_t x, int64_t y) const { l(X(x), Y(y)); }
  // A canvas arc in sheet units, continuing the path.
  void Arc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, int64_t x4, int64_t y4) const {
    // Direct writing is on just for the arc and off again before the next operator. The caller
    // must already have brought the path to the arc's start point.
    if (file) e.PdfDirectWrite(true);
    e.PdfEllipseArcSegment(0, X(x1), Y(y1), X(x2), Y(y2), X(x3), Y(y3), X(x4), Y(y4));
    if (file) e.PdfDirectWrite(false);
  }
  // Close, fill and stroke when painted or graded; else close and stroke.
  void End() const { Text(file || painted ? "b\n" : "s\n"); }
  // The separate fill pass of a shape whose stroke differs: with a ramp it
  // is always written.
  bool FillPass() const { return file || painted; }
};

// Builds the path twice: the fill needs the whole area, the stroke shows the arc and one long
// side, and a PDF path is gone once f or S has painted it.
void CornerArcPdf(const ShapeFrame& f, const Pdf& o) {
  const int64_t L = f.L, T = f.T, R = f.R, B = f.B;
  const int64_t r = f.portrait ? R - L : B - T;
  // Appends the quarter circle. Each use below first brings the path to the arc's start, (L + r,
  // T) for code 19 in a landscape cell, and continues from its end, (L, B).
  auto arc = [&] {
    switch (f.code) {
      case 19:
        if (!f.portrait) o.Arc(L, T, L + 2 * r, B + r, L + r, T, L, B);
        else o.Arc(L, T, R + r, T + 2 * r, R, T, L, T + r);
        break;
      case 20:
        if (!f.portrait) o.Arc(R - 2 * r, T, R, B + r, R, B, R - r, T);
        else o.Arc(L - r, T, R, T + 2 * r, R, T + r, L, T);
        break;
      default:
        if (!f.portrait) o.Arc(L - 1, T - r - 1, L + 2 * r + 1, B + 1, L, T, L + r, B);
        else o.Arc(L - 1, B - 2 * r - 1, R + r + 1, B + 1, L, B - r, R, B);
        break;
    }
  };
  if (o.FillPass()) {
    switch (f.code) {
      case 19:
        // From the arc's end the lines visit the remaining corners; f closes the last edge by
        // itself, so no line back to the start is needed.
        if (!f.portrait) o.M(L + r, T), arc(), o.Lt(R, B), o.Lt(R, T);
        else o.M(R, T), arc(), o.Lt(L, B), o.Lt(R, B);
        break;
      case 20:
        if (!f.portrait) o.M(R, B), arc(), o.Lt(L, T), o.Lt(L, B);
        else o.M(R, T + r), arc(), o.Lt(L, B), o.Lt(R, B);
        break;
      default:
        if (!f.portrait) o.M(L, T), arc(), o.Lt(R, B), o.Lt(R, T);
        else o.M(L, B - r), arc(), o.Lt(R, T), o.Lt(L, T);
        break;
    }
    o.Text("f\n");
  }
  switch (f.code) {
    case 19:
      if (!f.portrait) o.M(R, T), o.Lt(L + r, T), arc();
      else o.M(R, T), arc(), o.Lt(L, B);
      break;
    case 20:
      if (!f.portrait) o.M(R, B), arc(), o.Lt(L, T);
      else o.M(R, B), o.Lt(R, T + r), arc();
      break;
    default:
      if (!f.portrait) o.M(L, T), arc(), o.Lt(R, B);
      else o.M(L, T), o.Lt(L, B - r), arc();
      break;
  }
  // S strokes without closing, which keeps the other two sides undrawn. This pass runs for an
  // unpainted cell too.
  o.Text("S\n");
}

}  // namespace

// Closed outlines are filled and stroked in one go by End. Codes 7, 8 and 19 to 22 have strokes
// that differ from their fills, so they write a fill path with f, when needed, and then a stroke
// path with S.
void DrawShapePdf(const ShapeFrame& f, PdfTableEmitter& pdf) {
  // A ramp sets file, which also counts as filled: without a shape colour such a cell still ends
  // its path with b.
  const Pdf o{pdf, f.g > 0, f.painted};
  // Sheet-unit rectangle; s is whole points (added after the conversion)
  // for the shapes that keep it, and c the fixed sheet-unit size.
  const int64_t L = f.L, T = f.T, R = f.R, B = f.B, a = f.a;
  // s and c are different measures. s has the print ratio applied and is added to converted
  // coordinates; c is 200 sheet units and enters before the conversion. Codes 1 to 4, 10 and 14 to
  // 16 use s, codes 5 to 9, 11 to 13 and 23 to 26 use c. Swapping them would mix units.
  const double s = f.s;
  constexpr int64_t c = kCellShapeSize;
  const bool p = f.portrait;
  switch (f.code) {
    case 1:
      // The path ends on the tip and End draws the closing edge. In a portrait cell Y(T) - s is
      // the shoulder below the tip.
      if (!p) o.m(o.X(L) + s, o.Y(T)), o.Lt(R, T), o.Lt(R, B), o.l(o.X(L) + s, o.Y(B)), o.Lt(L, T + a);
      else o.m(o.X(L), o.Y(T) - s), o.Lt(L, B), o.Lt(R, B), o.l(o.X(R), o.Y(T) - s), o.Lt(L + a, T);
      o.End();
      break;
    case 2:
      if (!p) o.m(o.X(R) - s, o.Y(T)), o.Lt(L, T), o.Lt(L, B), o.l(o.X(R) - s, o.Y(B)), o.Lt(R, T + a);
      else o.m(o.X(L), o.Y(B) + s), o.Lt(L, T), o.Lt(R, T), o.l(o.X(R), o.Y(B) + s), o.Lt(L + a, B);
      o.End();
      break;
    case 3:
    case 4: {
      // One sign covers both codes. For code 3, k is -s, so X(L) + k is the tip outside the cell
      // and X(R) + k the notch inside; for code 4 the notch is at L and the tip at R.
      const double k = f.code == 3 ? -s : s;  // the point's and the notch's reach
      if (!p) {
        o.M(L, T), o.l(o.X(L) + k, o.Y(T + a)), o.Lt(L, B), o.Lt(R, B), o.l(o.X(R) + k, o.Y(T + a)), o.Lt(R, T);
      } else {
        // Down the page is minus: the code 3 notch rises s into the cell.
        o.M(L, T), o.Lt(L, B), o.l(o.X(L + a), o.Y(B) - k), o.Lt(R, B), o.Lt(R, T), o.l(o.X(L + a), o.Y(T) - k);
      }
      o.End();
      break;
    }
    case 5: {
      // ArcsOf gets the sheet-unit size, not f.s: a is in sheet units, and a size in points would
      // yield a circle that misses the corners.
      const int64_t S = c, r = ArcsOf(static_cast<int>(a), kCellShapeSize).r;
      if (!p) o.M(L + S, T), o.Arc(L, T + a - r, L + 2 * r, T + a + r, L + S, T, L + S, B), o.Lt(R, B), o.Lt(R, T), o.Lt(L + S, T);
      else o.M(R, T + S), o.Arc(L + a - r, T, L + a + r, T + 2 * r, R, T + S, L, T + S), o.Lt(L, B), o.Lt(R, B), o.Lt(R, T + S);
      o.End();
      break;
    }
    case 6: {
      const int64_t S = c, r = ArcsOf(static_cast<int>(a), kCellShapeSize).r;
      if (!p) o.M(R - S, B), o.Arc(R - 2 * r, T + a - r, R, T + a + r, R - S, B, R - S, T), o.Lt(L, T), o.Lt(L, B), o.Lt(R - S, B);
      else o.M(L, B - S), o.Arc(L + a - r, B - 2 * r, L + a + r, B, L, B - S, R, B - S), o.Lt(R, T), o.Lt(L, T), o.Lt(L, B - S);
      o.End();
      break;
    }
    case 7: {
      const int64_t S = c;
      const auto [di, ri] = ArcsOf(static_cast<int>(a), kCellShapeSize);
      // Widened so that the box sums are formed in 64 bits. The d of a flat arc can far exceed the
      // cell: a = 20000 gives d = 999900.
      const int64_t d = di, r = ri;
      // Both lambdas continue the path and need it at their start corner: (R, T) for the notch and
      // (L, T) for the cap in a landscape cell.
      auto notch = [&] {
        if (!p) o.Arc(R - S, T + a - r, R + 2 * d + S, T + a + r, R, T, R, B);
        else o.Arc(L + a - r, B - S, L + a + r, B + 2 * d + S, R, B, L, B);
      };
      auto cap = [&] {
        if (!p) o.Arc(L - S, T + a - r, L + 2 * d + S, T + a + r, L, T, L, B);
        else o.Arc(L + a - r, T - S, L + a + r, T + 2 * d + S, R, T, L, T);
      };
      // The fill has two parts. The body runs in along the notch and around the other corners; the
      // cap is a second subpath whose chord lies on the cell's edge. The path itself cuts the
      // notch, so no even-odd overlap is needed as on the canvas.
      if (o.FillPass()) {
        if (!p) o.M(R, T), notch(), o.Lt(L, B), o.Lt(L, T), o.Lt(R, T), o.M(L, T), cap();
        else o.M(R, B), notch(), o.Lt(L, T), o.Lt(R, T), o.Lt(R, B), o.M(R, T), cap();
        o.Text("f\n");
      }
      // With a ramp the stroke is ended after each long side.
      const char* mid = o.file ? "S\n" : nullptr;
      // Each half joins one arc to one long side, and its M starts a new subpath. That leaves the
      // chords unstroked, and it lets the second half stand alone when S has already ended the
      // first.
      if (!p) {
        o.M(R, T), notch(), o.Lt(L, B);
        if (mid) o.Text(mid);
        o.M(R, T), o.Lt(L, T), cap();
      } else {
        o.M(R, B), notch(), o.Lt(L, T);
        if (mid) o.Text(mid);
        o.M(R, B), o.Lt(R, T), cap();
      }
      o.Text("S\n");
      break;
    }
    case 8: {
      const int64_t S = c;
      const auto [di, ri] = ArcsOf(static_cast<int>(a), kCellShapeSize);
      const int64_t d = di, r = ri;
      // Mirrors case 7: inner is the notch at L or T, outer the cap beyond R or B. Both start at
      // the bottom corner, or at the left one in a portrait cell.
      auto inner = [&] {
        if (!p) o.Arc(L - 2 * d - S, T + a - r, L + S, T + a + r, L, B, L, T);
        else o.Arc(L + a - r, T - 2 * d - S, L + a + r, T + S, L, T, R, T);
      };
      auto outer = [&] {
        if (!p) o.Arc(R - 2 * d - S, T + a - r, R + S, T + a + r, R, B, R, T);
        else o.Arc(L + a - r, B - 2 * d - S, L + a + r, B + S, L, B, R, B);
      };
      if (o.FillPass()) {
        if (!p) o.M(L, B), inner(), o.Lt(R, T), o.Lt(R, B), o.Lt(L, B), o.M(R, B), outer();
        else o.M(L, T), inner(), o.Lt(R, B), o.Lt(L, B), o.Lt(L, T), o.M(L, B), outer();
        o.Text("f\n");
      }
      const char* mid = o.file ? "S\n" : nullptr;
      if (!p) {
        o.M(R, B), outer(), o.Lt(L, T);
        if (mid) o.Text(mid);
        o.M(R, B), o.Lt(L, B), inner();
      } else {
        o.M(L, T), inner(), o.Lt(R, B);
        if (mid) o.Text(mid);
        o.M(L, T), o.Lt(L, B), outer();
      }
      o.Text("S\n");
      break;
    }
    case 9: {
      // The stroke is a complete closed outline with both caps inside the cell, so one path with
      // End is enough.
      const int64_t S = c, r = ArcsOf(static_cast<int>(a), kCellShapeSize).r;
      if (!p) {
        o.M(L + S, T), o.Arc(L, T + a - r, L + 2 * r, T + a + r, L + S, T, L + S, B);
        o.Lt(R - S, B), o.Arc(R - 2 * r, T + a - r, R, T + a + r, R - S, B, R - S, T);
        o.Lt(L + S, T);
      } else {
        o.M(R, T + S), o.Arc(L + a - r, T, L + a + r, T + 2 * r, R, T + S, L, T + S);
        o.Lt(L, B - S), o.Arc(L + a - r, B - 2 * r, L + a + r, B, L, B - S, R, B - S);
        o.Lt(R, T + S);
      }
      o.End();
      break;
    }
    case 10:
      // The shoulders are offset by s in points, while the tips at T + h or L + w are converted
      // from sheet units.
      if (!p) {
        const int64_t h = (B - T) / 2;
        o.m(o.X(L) + s, o.Y(T)), o.l(o.X(R) - s, o.Y(T)), o.Lt(R, T + h);
        o.l(o.X(R) - s, o.Y(B)), o.l(o.X(L) + s, o.Y(B)), o.Lt(L, T + h);
      } else {
        const int64_t w = (R - L) / 2;
        o.m(o.X(L), o.Y(T) - s), o.l(o.X(L), o.Y(B) + s), o.Lt(L + w, B);
        o.l(o.X(R), o.Y(B) + s), o.l(o.X(R), o.Y(T) - s), o.Lt(L + w, T);
      }
      o.End();
      break;
    case 11: {
      const int64_t r = c / 2;
      o.M(L, T + r), o.Lt(L, B - r), o.Arc(L, B - 2 * r, L + 2 * r, B, L, B - r, L + r, B);
      o.Lt(R - r, B), o.Arc(R - 2 * r, B - 2 * r, R, B, R - r, B, R, B - r);
      o.Lt(R, T + r), o.Arc(R - 2 * r, T, R, T + 2 * r, R, T + r, R - r, T);
      o.Lt(L + r, T), o.Arc(L, T, L + 2 * r, T + 2 * r, L + r, T, L, T + r);
      o.End();
      break;
    }
    case 12: {
      // The cut is 100 units here, against 132 in DXF.
      const int64_t k = c / 2;
      o.M(L + k, T), o.Lt(L, T + k), o.Lt(L, B - k), o.Lt(L + k, B);
      o.Lt(R - k, B), o.Lt(R, B - k), o.Lt(R, T + k), o.Lt(R - k, T);
      o.End();
      break;
    }
    case 13:
      if (!p) {
        // The radius depends on the orientation: 200 units for the two upper corners of a
        // landscape cell, 100 for the two left ones of a portrait cell.
        const int64_t r = c;
        o.M(L, T + r), o.Lt(L, B), o.Lt(R, B), o.Lt(R, T + r);
        o.Arc(R - 2 * r, T, R, T + 2 * r, R, T + r, R - r, T);
        o.Lt(L + r, T), o.Arc(L, T, L + 2 * r, T + 2 * r, L + r, T, L, T + r);
      } else {
        const int64_t r = c / 2;
        o.M(L, T + r), o.Lt(L, B - r), o.Arc(L, B - 2 * r, L + 2 * r, B, L, B - r, L + r, B);
        o.Lt(R, B), o.Lt(R, T), o.Lt(L + r, T), o.Arc(L, T, L + 2 * r, T + 2 * r, L + r, T, L, T + r);
      }
      o.End();
      break;
    case 14:
      // Each cut takes s points on both axes, so it stays at 45 degrees on the page.
      if (!p) {
        o.m(o.X(L) + s, o.Y(T)), o.l(o.X(L), o.Y(T) - s), o.Lt(L, B), o.Lt(R, B);
        o.l(o.X(R), o.Y(T) - s), o.l(o.X(R) - s, o.Y(T));
      } else {
        o.m(o.X(L) + s, o.Y(T)), o.l(o.X(L), o.Y(T) - s), o.l(o.X(L), o.Y(B) + s);
        o.l(o.X(L) + s, o.Y(B)), o.Lt(R, B), o.Lt(R, T);
      }
      o.End();
      break;
    case 15:
    case 16: {
      // Halved as an integer before the conversion: s = 5 gives 2.0, not 2.5.
      const double e = static_cast<double>(f.s / 2);
      if (f.code == 16) o.m(o.X(L) + e, o.Y(T)), o.Lt(L, B), o.Lt(R, B), o.l(o.X(R) + e, o.Y(T));
      else if (!p) o.m(o.X(L) + e, o.Y(T)), o.l(o.X(R) - e, o.Y(T)), o.Lt(R, B), o.Lt(L, B);
      else o.m(o.X(L), o.Y(T) - e), o.l(o.X(L), o.Y(B) + e), o.Lt(R, B), o.Lt(R, T);
      o.End();
      break;
    }
    case 17:
      o.M(L, T), o.Lt(R, T), o.Lt(R, B), o.Lt(L, B);
      o.End();
      break;
    case 19:
    case 20:
    case 21: CornerArcPdf(f, o); break;
    case 22: {
      // As in CornerArcPdf, the short side is the radius, and fill and stroke are separate passes.
      // The rounded corner is the lower right one.
      const int64_t r = p ? R - L : B - T;
      auto arc = [&] {
        if (!p) o.Arc(R - 2 * r, T - r, R + 1, B + 1, R - r, B, R, T);
        else o.Arc(L - r, B - 2 * r, R + 1, B + 1, L, B, R, B - r);
      };
      if (o.FillPass()) {
        if (!p) o.M(R - r, B), arc(), o.Lt(L, T), o.Lt(L, B);
        else o.M(L, B), arc(), o.Lt(R, T), o.Lt(L, T);
        o.Text("f\n");
      }
      if (!p) o.M(L, B), o.Lt(R - r, B), arc();
      else o.M(L, B), arc(), o.Lt(R, T);
      o.Text("S\n");
      break;
    }
    case 23:
      // The cuts are given in sheet units here, so they go through the page conversion together
      // with the corners.
      o.M(L + c, T), o.Lt(R, T), o.Lt(R, B - c), o.Lt(R - c, B), o.Lt(L, B), o.Lt(L, T + c);
      o.End();
      break;
    case 24:
      o.M(L, T), o.Lt(R - c, T), o.Lt(R, T + c), o.Lt(R, B), o.Lt(L + c, B), o.Lt(L, B - c);
      o.End();
      break;
    case 25:
      // The path starts at (R, B - c), where its second arc will end, so each arc begins at a
      // point the path has just reached and the outline closes on itself.
      o.M(R, B - c), o.Lt(R, T), o.Lt(L + c, T), o.Arc(L, T, L + 2 * c, T + 2 * c, L + c, T, L, T + c);
      o.Lt(L, B), o.Lt(R - c, B), o.Arc(R - 2 * c, B - 2 * c, R, B, R - c, B, R, B - c);
      o.End();
      break;
    case 26:
      // The same scheme for the other pair of corners: the path starts and ends at (L + c, B).
      o.M(L + c, B), o.Lt(R, B), o.Lt(R, T + c), o.Arc(R - 2 * c, T, R, T + 2 * c, R, T + c, R - c, T);
      o.Lt(L, T), o.Lt(L, B - c), o.Arc(L, B - 2 * c, L + 2 * c, B, L, B - c, L + c, B);
      o.End();
      break;
    default: break;
  }
}

}  // namespace tables::shapes
