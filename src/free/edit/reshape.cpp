/*
 * Writes the result of a handle drag into the current element's row. ReshapeElement sorts the
 * element's kind into a family, and that family's helper sets new coordinates from the click point
 * or from the shared working points in Free.FigurePoints, reached through P. The handle number
 * comes from Free.DragMode, and its meaning depends on the family. Row Count(s), just past the
 * last element, has to hold the element as it was before the drag, because redrawing uses it to
 * take the old shape off. The before record, the change, the redraw and the after record must run
 * in that order.
 */
#include "free/edit/reshape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "free/sheet/sheet_repaint.h"
#include "free/dims/dimension_value.h"
#include "free/edit/edit_common.h"
#include "free/edit/element_kinds.h"
#include "free/edit/move_offset.h"
#include "free/edit/reshape_input.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/undo_records.h"
#include "free/feedback/handle_preview.h"
#include "free/geometry/snap_search.h"
#include "free/geometry/snap_state.h"
#include "free/select/describe.h"
#include "parts/part_draw.h"
#include "undo/undo_snapshot.h"
#include "model/table_model.h"
#include "model/vertex_chain.h"

namespace freeedit {

// Kinds in one family share the meaning of their handles and fields. A kind not listed gives None:
// ReshapeElement then changes no coordinates but still records, redraws and describes the element.
ReshapeFamily ReshapeFamilyOf(int k) {
  using F = ReshapeFamily;
  switch (k) {
    case 70: return F::HorizontalDimension;
    case 73: return F::VerticalDimension;
    case 76: return F::AlignedDimension;
    case 79: return F::RadiusDimension;
    case 1: case 81: return F::AxisLine;
    case 2: case 82: return F::FreeLine;
    case 46: return F::Hexagon;
    case 7: case 8: case 9: case 12: case 113: case 157: case 158: case 159: case 171: return F::PointChain;
    case 3: case 4: case 33: case 36: case 59: case 85: case 99: case 103: case 104: case 153: case 154: return F::Box;
    case 39: case 40: case 63: case 64: case 105: case 106: case 163: case 164: return F::RotatedBox;
    case 66: return F::RotatedHexagon;
    case 42: case 43: case 45: case 49: case 53: case 60: case 65: case 68: case 69: return F::ThreePoint;
    case 54: case 61: return F::Cuboid;
    case 5: return F::Point;
    case 10: case 34: case 110: case 111: case 155: return F::Circle;
    case 107: case 108: return F::FourPointFill;
    case 15: case 19: case 22: case 23: case 25: case 26: case 32: case 119: case 124: case 125: case 151: case 160:
    case 166: case 168:
      return F::Arc;
    case 20: case 21: case 35: case 47: case 67: case 120: case 121: case 122: case 123: case 152: case 156:
      return F::Ellipse;
    case 27: case 41: case 165: return F::RotatedEllipse;
    case 24: case 28: case 29: case 167: case 169: return F::EllipticPart;
    case 44: return F::Parallelogram;
    case 50: return F::Character;
    default: return F::None;
  }
}

namespace {

using Point = freeinput::Point64;
// Gives a reference into shared state, so a write through P outlives the call. The helpers here
// use points 1 to 4.
Point& P(int k) { return freeinput::Free.FigurePoints[static_cast<size_t>(k)]; }

// True where ReshapeElement must work out a snapped click point and draw the preview. The other
// families read the points already in FigurePoints, except PointChain, which takes the plain pixel
// position in world units.
bool HasClickPoint(ReshapeFamily f, int handle) {
  using F = ReshapeFamily;
  switch (f) {
    case F::HorizontalDimension: case F::VerticalDimension: case F::AlignedDimension: case F::RadiusDimension:
    case F::AxisLine: case F::FreeLine: case F::Hexagon: case F::FourPointFill: case F::Character:
      return true;
    case F::Box:
      // Handle 10 of a box sets the corner rounding from RoundingSizeX and RoundingSizeY, so it
      // needs no click point.
      return handle != 10;
    default:
      return false;
  }
}

// The click point: the object snap point near the pixel, or the pixel in world units.
Point ClickPoint(int s, int x, int y, bool snap) {
  if (snap && ObjectSnapOn()) {
    // The search reports through this flag, so an older hit must be cleared first. It is cleared
    // again after use, so that this hit is not taken for a later one.
    freegeom::Snap.SnapFound = 0;
    freegeom::FindSnapPoint(s, x, y);
    if (freegeom::Snap.SnapFound) {
      freegeom::Snap.SnapFound = 0;
      return {freegeom::Snap.SnapPointX, freegeom::Snap.SnapPointY};
    }
  }
  return {WorldX(s, x), WorldY(s, y)};
}

// A stretched dimension is measured again with its own decimals.
void Remeasure(int s, freedata::FreeDataElement& e, double length) {
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  freedims::RemeasureDimension(e.Param3, e.Param4, length, d.ScaleNumerator, d.ScaleDenominator);
}

// The 64-bit parameters keep the differences from overflowing when two 32-bit coordinates lie far
// apart.
double Distance(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
  return std::hypot(static_cast<double>(bx - ax), static_cast<double>(by - ay));
}

// The point of an aligned dimension's line at distance d from the first
// measured point, always on the same side of the measured line.
void LinePoint(freedata::FreeDataElement& e, double d) {
  // The offset is perpendicular to the measured line. From (0,0) to (100,0) with d = 20, t is 0
  // and a is a quarter turn, which gives (0,-20); from (0,0) to (0,100) it gives (20,0).
  // Coinciding points give t = 0, as for the first case.
  const double t = std::atan2(static_cast<double>(e.Y2) - e.Y1, static_cast<double>(e.X2) - e.X1);
  const double a = std::numbers::pi / 2 - t;
  e.Param1 = Word32(e.X1 + Nearest(d * std::cos(a)));
  e.Param2 = Word32(e.Y1 - Nearest(d * std::sin(a)));
}

// Handles that move a measured point or the dimension line break out of the inner switch and are
// measured again. Those that leave the length alone return early, so the stored value stays as it
// is.
void Dimension(int s, freedata::FreeDataElement& e, int h, const Point& q) {
  const int32_t qx = Word32(q.x), qy = Word32(q.y);
  switch (e.Kind) {
    case 70:
      switch (h) {
        case 2: e.X1 = qx, e.Y1 = qy; break;
        case 3: e.X2 = qx, e.Y2 = qy; break;
        // Handles 4 and 5 move one measured x together with Param2, the y that both ends of the
        // dimension line share.
        case 4: e.X1 = qx, e.Param2 = qy; break;
        case 5: e.X2 = qx, e.Param2 = qy; break;
        case 6: e.Param1 = qx; return;
        default: return;
      }
      // Only the horizontal distance counts: points (10,0) and (70,40) measure 60.
      Remeasure(s, e, static_cast<double>(std::llabs(static_cast<int64_t>(e.X2) - e.X1)));
      return;
    case 73:
      switch (h) {
        case 2: e.X1 = qx, e.Y1 = qy; break;
        case 3: e.X2 = qx, e.Y2 = qy; break;
        case 4: e.Param1 = qx, e.Y1 = qy; break;
        case 5: e.Param1 = qx, e.Y2 = qy; break;
        case 6: e.Param2 = qy; return;
        default: return;
      }
      Remeasure(s, e, static_cast<double>(std::llabs(static_cast<int64_t>(e.Y2) - e.Y1)));
      return;
    case 76: {
      // Read before the switch moves X1 and Y1. Taken afterwards, it would be the distance from
      // the new point, and the dimension line would not keep its offset.
      const double l = Distance(e.X1, e.Y1, e.Param1, e.Param2);
      switch (h) {
        case 2: e.X1 = qx, e.Y1 = qy; LinePoint(e, l); break;
        case 3: e.X2 = qx, e.Y2 = qy; LinePoint(e, l); break;
        // Only the click's distance from the first point is used, not its direction: with that
        // point at (0,0), a click at (30,40) gives 50.
        case 4: LinePoint(e, Distance(e.X1, e.Y1, q.x, q.y)); break;
        // For this kind LineStyle holds a y coordinate that belongs with the x in Param5, so it
        // must not be read as a line style here.
        case 5: e.Param5 = qx, e.LineStyle = qy; return;
        default: return;
      }
      Remeasure(s, e, Distance(e.X1, e.Y1, e.X2, e.Y2));
      return;
    }
    case 79:
      switch (h) {
        case 2: e.X1 = qx, e.Y1 = qy; break;
        case 3: e.X2 = qx, e.Param2 = qy; break;
        case 4: e.Param1 = qx; break;
        case 6: e.Param3 = qx; break;
        default: break;
      }
      return;
    default:
      return;
  }
}

// The dragged end of a line, held horizontal or vertical against the other end.
void AxisEnd(int32_t& ex, int32_t& ey, const Point& other, const Point& q) {
  // The larger distance picks the axis: with the other end at (0,0), a click at (30,10) gives
  // (30,0). When both are equal, as at (10,10), neither test holds and the end stays where it was.
  const int64_t dx = std::llabs(q.x - other.x), dy = std::llabs(q.y - other.y);
  if (dy < dx) ex = Word32(q.x), ey = Word32(other.y);
  if (dx < dy) ex = Word32(other.x), ey = Word32(q.y);
}

void Lines(freedata::FreeDataElement& e, int h, const Point& q) {
  if (h != 2 && h != 3) return;
  // These are references, so the assignments below write straight into the dragged end of the
  // element.
  int32_t& ex = h == 2 ? e.X1 : e.X2;
  int32_t& ey = h == 2 ? e.Y1 : e.Y2;
  if (e.Kind == 1 || e.Kind == 81) {
    AxisEnd(ex, ey, h == 2 ? P(2) : P(1), q);
    return;
  }
  if (!freeinput::Free.ShiftAtFreeClick) {
    ex = Word32(q.x), ey = Word32(q.y);
    return;
  }
  // With Shift held the axis comes from the ghost line's own extent, not from the click, so the
  // result agrees with the ghost. A ghost with equal extents leaves the end unchanged.
  const Point a = freeinput::Free.GhostPoints[0], b = freeinput::Free.GhostPoints[1];
  const int32_t ox = h == 2 ? e.X2 : e.X1, oy = h == 2 ? e.Y2 : e.Y1;
  const int64_t px = std::llabs(b.x - a.x), py = std::llabs(b.y - a.y);
  if (py < px) ex = Word32(q.x), ey = oy;
  if (px < py) ex = ox, ey = Word32(q.y);
}

void PaintBackground(int w, int64_t l, int64_t t, int64_t r, int64_t b) {
  gdi::Canvas* c = BackgroundCanvas(w, gdi::BrushStyle::Solid);
  if (!c) return;
  // Zoomed coordinates can exceed an int. Clamping to half its range keeps the cast valid and
  // leaves headroom for arithmetic on the result.
  auto i = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); };
  c->Rectangle(i(l), i(t), i(r), i(b));
  // The brush goes back to Clear so that shapes drawn later on this canvas are not filled.
  c->SetBrushStyle(gdi::BrushStyle::Clear);
}

// Stores the corners with X1 <= X2 and Y1 <= Y2 even when a handle was dragged past the opposite
// side. P(1) and P(2) themselves keep their order, unlike in Ordered.
void OrderedCorners(freedata::FreeDataElement& e) {
  const Point a = P(1), b = P(2);
  e.X1 = Word32(std::min(a.x, b.x));
  e.X2 = Word32(std::max(a.x, b.x));
  e.Y1 = Word32(std::min(a.y, b.y));
  e.Y2 = Word32(std::max(a.y, b.y));
}

// Handles 2 to 5 are corners and 6 to 9 are edges. A constrained edge moves a second coordinate
// too: with P(1) = (0,0) and P(2) = (100,50), handle 7 dragged to (200,100) gives P(2) = (200,50)
// when free and (200,100) when constrained.
void MoveBoxPoints(int h, const Point& q, bool constrained) {
  switch (h) {
    case 2: P(1) = q; break;
    case 3: P(2) = q; break;
    case 4: P(2).x = q.x, P(1).y = q.y; break;
    case 5: P(1).x = q.x, P(2).y = q.y; break;
    case 6: P(1).y = q.y; if (constrained) P(2).x = q.x; break;
    case 7: P(2).x = q.x; if (constrained) P(2).y = q.y; break;
    case 8: P(2).y = q.y; if (constrained) P(2).x = q.x; break;
    case 9: P(1).x = q.x; if (constrained) P(2).y = q.y; break;
    default: break;
  }
}

void Box(int s, int index, freedata::FreeDataElement& e, int h, const Point& q) {
  // A copy, because e is the live row and the table scaling below needs the old width and height.
  const freedata::FreeDataElement old = e;
  if (IsTable(e)) {
    const int z = Zoom(s);
    const int64_t ox = sheets::View(s).OriginX, oy = sheets::View(s).OriginY;
    // The old table is wiped while e still has its old box, with a margin of 50 pixels on each
    // side.
    FillWindowRect(s, static_cast<int>((old.X1 - ox) / z - 50), static_cast<int>((old.Y1 - oy) / z - 50),
                   static_cast<int>((old.X2 - ox) / z + 50), static_cast<int>((old.Y2 - oy) / z + 50));
  }
  if (h == 10) {
    const int z = Zoom(s);
    e.Param1 = Word32(static_cast<int64_t>(z) * freeinput::Free.RoundingSizeX);
    e.Param2 = Word32(static_cast<int64_t>(z) * freeinput::Free.RoundingSizeY);
    // The rounding may not exceed the box: at zoom 4 a size of 30 becomes 120, and a box 100 wide
    // cuts it to 100.
    e.Param1 = Word32(std::min<int64_t>(e.Param1, std::llabs(static_cast<int64_t>(e.X2) - e.X1)));
    e.Param2 = Word32(std::min<int64_t>(e.Param2, std::llabs(static_cast<int64_t>(e.Y2) - e.Y1)));
  } else if (h >= 2 && h <= 9) {
    // The same condition makes ReshapeElement pass the constrained handle position as q, so the
    // two tests must stay alike.
    const bool constrained =
        app::Commands.PrintRangeEdit || freeinput::Free.ShiftHeld || app::Live.KeepRatio;
    MoveBoxPoints(h, q, constrained);
    OrderedCorners(e);
  }
  // The print range sets the print ratio that fills the paper's width with it.
  if (index == 0 && app::Commands.PrintRangeEdit) {
    const int64_t width = static_cast<int64_t>(e.X2) - e.X1;
    const double factor = sheets::Surfaces.PrinterScale;
    if (width > 0 && factor > 0) {
      // The ratio is inversely proportional to the range's width, so half the width gives twice
      // the ratio; the fraction is cut off. The product is formed in 64 bits because a PageWidth
      // above 2147 would overflow 32.
      const int64_t ratio = static_cast<int64_t>(static_cast<double>(int64_t{sheets::Doc(s).PageWidth} * 100 * 10000) /
                                                 (static_cast<double>(width) * factor));
      sheets::Doc(s).PrintRatio = Word32(ratio);
      if (Hooks.ShowPrintRatio) Hooks.ShowPrintRatio(sheets::Doc(s).PrintRatio);
    }
  }
  // A table's columns and rows follow its box.
  if (IsTable(e) && tables::TableModel.Valid(e.Param2)) {
    tables::Table& t = tables::TableModel.At(e.Param2);
    const int64_t ow = std::llabs(static_cast<int64_t>(old.X2) - old.X1);
    const int64_t oh = std::llabs(static_cast<int64_t>(old.Y2) - old.Y1);
    const double fx = ow ? static_cast<double>(std::llabs(static_cast<int64_t>(e.X2) - e.X1)) / ow : 1.0;
    const double fy = oh ? static_cast<double>(std::llabs(static_cast<int64_t>(e.Y2) - e.Y1)) / oh : 1.0;
    // A table widened from 200 to 300 has fx = 1.5, so an edge at 80 moves to 120. A table with no
    // old width has no factor, and its columns stay unchanged.
    if (ow) for (int32_t& edge : t.ColumnEdges) edge = Word32(Nearest(edge * fx));
    if (oh) for (int32_t& edge : t.RowEdges) edge = Word32(Nearest(edge * fy));
  }
}

void Character(int s, freedata::FreeDataElement& e, int h, const Point& q) {
  switch (h) {
    case 2: P(1) = q; break;
    case 3: P(2) = q; break;
    case 4: P(2).x = q.x, P(1).y = q.y; break;
    case 5: P(1).x = q.x, P(2).y = q.y; break;
    default: break;
  }
  const int scratch = Count(s);
  Draw(s, scratch, 10, 0);
  const freedata::FreeDataElement old = e;
  for (int w = 1; w <= 4; ++w) {
    // Each open window showing the same file also shows the old character, so its old box is
    // cleared there too. The added 1 covers the last pixel column and row, which Rectangle leaves
    // out.
    if (!sheets::Doc(w).FileOpen || sheets::Doc(w).FileName != sheets::Doc(s).FileName) continue;
    PaintBackground(w, WinX(w, old.X1), WinY(w, old.Y1), WinX(w, old.X2) + 1, WinY(w, old.Y2) + 1);
  }
  OrderedCorners(e);
  PaintBackground(s, WinX(s, P(1).x), WinY(s, P(1).y), WinX(s, P(2).x) + 1, WinY(s, P(2).y) + 1);
}

void PointChain(int s, int index, int h, const Point& q) {
  P(2) = q;
  // The lambdas check the row against Count, so a neighbour past the last element is not written.
  auto set01 = [&](int i) {
    if (i < Count(s)) El(s, i).X1 = Word32(q.x), El(s, i).Y1 = Word32(q.y);
  };
  auto set23 = [&](int i) {
    if (i < Count(s)) El(s, i).X2 = Word32(q.x), El(s, i).Y2 = Word32(q.y);
  };
  switch (h) {
    case 2: set01(index); break;
    case 3: set23(index); break;
    // An inner vertex is stored twice, as the end of one row and the start of the next. Dragging
    // it on row 7 writes X2, Y2 of row 7 and X1, Y1 of row 8; changing only one would tear the
    // chain apart.
    case 4: set23(index), set01(index + 1); break;
    case 5: set23(index + 2); break;
    default: break;
  }
}

// Swaps the working points themselves, so that a following Corners stores them in ascending order.
void Ordered() {
  if (P(1).x > P(2).x) std::swap(P(1).x, P(2).x);
  if (P(1).y > P(2).y) std::swap(P(1).y, P(2).y);
}

// Keeps the order of P(1) and P(2). Families that call this without Ordered retain the direction
// in which the figure was drawn.
void Corners(freedata::FreeDataElement& e) {
  e.X1 = Word32(P(1).x), e.Y1 = Word32(P(1).y), e.X2 = Word32(P(2).x), e.Y2 = Word32(P(2).y);
}

// Copies the working points into the fields that each family uses. Apart from FourPointFill, which
// puts q in first, the click point is not used here.
void FromPreview(freedata::FreeDataElement& e, ReshapeFamily f, int h, const Point& q) {
  using F = ReshapeFamily;
  switch (f) {
    case F::Hexagon:
      if (h != 2 && h != 3) return;
      Corners(e);
      e.Param1 = e.X2;
      e.Param2 = Word32(P(3).y);
      return;
    case F::RotatedBox:
      Ordered();
      Corners(e);
      // The third point is taken over only for handle 10; a corner or edge drag leaves Param1 and
      // Param2 as they were.
      if (h == 10) e.Param1 = Word32(P(3).x), e.Param2 = Word32(P(3).y);
      return;
    case F::RotatedHexagon:
      Ordered();
      Corners(e);
      e.Param1 = e.X2;
      e.Param2 = Word32(P(3).y);
      return;
    case F::ThreePoint: case F::Parallelogram:
      Corners(e);
      e.Param1 = Word32(P(3).x), e.Param2 = Word32(P(3).y);
      return;
    case F::Cuboid:
      Corners(e);
      e.Param2 = Word32(P(3).y);
      return;
    case F::Circle:
      Corners(e);
      return;
    case F::Arc:
      Ordered();
      Corners(e);
      e.Param1 = Word32(P(3).x), e.Param2 = Word32(P(3).y), e.Param3 = Word32(P(4).x), e.Param4 = Word32(P(4).y);
      return;
    case F::EllipticPart:
      Corners(e);
      e.Param1 = Word32(P(3).x), e.Param2 = Word32(P(3).y), e.Param3 = Word32(P(4).x), e.Param4 = Word32(P(4).y);
      return;
    case F::Ellipse: case F::RotatedEllipse:
      Ordered();
      Corners(e);
      return;
    case F::Point:
      if (e.Param4 >= 1) e.Param4 = Word32(P(4).y);
      return;
    case F::FourPointFill:
      if (h < 2 || h > 5) return;
      // Handles 2 to 5 stand for points 1 to 4, so handle 4 replaces P(3).
      P(h - 1) = q;
      Corners(e);
      e.Param1 = Word32(P(3).x), e.Param2 = Word32(P(3).y);
      if (e.Kind == 108) e.Param3 = Word32(P(4).x), e.Param4 = Word32(P(4).y);
      else e.Param3 = e.Param4 = 0;
      return;
    default:
      return;
  }
}

// The chain's old shape off the window and the new one on.
void ChainRedraw(int s, int index, int h) {
  const int scratch = Count(s);
  // Drawing starts at the head and reads the rows, so the old row must be in place while the old
  // chain is taken off. The new row waits in SpareRow meanwhile and is put back before the final
  // drawing.
  El(s, SpareRow()) = El(s, index);
  El(s, index) = El(s, scratch);
  const freedata::FreeDataElement& e = El(s, index);
  // Param1 is the row's position in its chain, counted from 1: row 12 with Param1 = 3 gives head
  // 10. A value below 1 counts as 1, and the head never falls below row 1.
  const int head = std::max(1, index - std::max(1, e.Param1) + 1);
  Draw(s, head, 10, 0);
  Draw(s, head, 0, 1);
  El(s, index) = El(s, SpareRow());
  const freedata::FreeDataElement& now = El(s, index);
  if (IsOrthogonalChainKind(now.Kind)) {
    // One drag can shift several vertices of an orthogonal chain, so all are copied from the
    // preview. The count is limited by the chain's length and by the knot capacity.
    const int n = std::min(freedata::kSplineKnotCapacity, freedata::ChainRunLength(s, head, Count(s), now.Param2));
    for (int i = 1; i <= n; ++i) {
      El(s, head + i - 1).X1 = PreviewVertexX(i);
      El(s, head + i - 1).Y1 = PreviewVertexY(i);
    }
  }
  Draw(s, head, 10, 1);
  if (h == 5 || El(s, head).Param3 == 16 || El(s, head).Param3 == 17)
    block::RepaintSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth);
}

}  // namespace

void ReshapeElement(int S, int x, int y) {
  if (!WorkSurface(S) || !St().Allocated()) return;
  const int index = Current(S);
  // Row Count(S) is the scratch copy and SpareRow the swap space of ChainRedraw; the last test
  // keeps the two apart.
  if (!St().ValidIndex(index) || index >= Count(S) || Count(S) + 1 >= SpareRow()) return;
  freedata::FreeDataElement& e = El(S, index);
  const int kind = e.Kind;
  const int h = freeinput::Free.DragMode;
  const ReshapeFamily family = ReshapeFamilyOf(kind);
  const bool ortho = IsOrthogonalChainKind(kind);
  const int head = std::max(1, index - std::max(1, e.Param1) + 1);
  const int topAtEntry = undo::UndoStore.UndoTop;
  // Room for both records is reserved together. If that fails, the reshape still goes ahead, but
  // without undo.
  const bool recorded = undo::ReserveUndo(2);
  // 1. Before the change. An orthogonal polyline changes all its vertices.
  if (recorded) {
    // This must come before the family's rules, since e refers to the live row and its old values
    // would be lost.
    if (ortho) undo::PushSnapshot(undo::OpSnapBefore, S, undo::kSnapAll, head, nullptr);
    else PushUnselected(undo::OpElementBefore, S, index);
    undo::EnableUndoUi();
  }
  // 3. The click point.
  Point q{WorldX(S, x), WorldY(S, y)};
  // Handles 7 and 8 of a dimension are its typed value (of a box, two edges).
  const bool typed = (h == 7 || h == 8) && kind >= 70 && kind <= 79;
  if (HasClickPoint(family, h)) {
    int px = x, py = y;
    if (family == ReshapeFamily::Box && (app::Commands.PrintRangeEdit || freeinput::Free.ShiftHeld || app::Live.KeepRatio)) {
      // While the ratio is held, the constrained handle position replaces the mouse position,
      // which would distort the box.
      px = freeinput::Free.ConstrainedHandleX;
      py = freeinput::Free.ConstrainedHandleY;
    }
    // The hexagon seeks the snap point but does not use it.
    q = ClickPoint(S, px, py, true);
    if (family == ReshapeFamily::Hexagon) q = {WorldX(S, px), WorldY(S, py)};
    freefeedback::DrawHandleDragPreview(S, x, y);
  }
  // 4. The family's rules; a typed dimension value is already in the element.
  if (!typed) {
    using F = ReshapeFamily;
    switch (family) {
      case F::HorizontalDimension: case F::VerticalDimension: case F::AlignedDimension: case F::RadiusDimension:
        Dimension(S, e, h, q);
        break;
      case F::AxisLine: case F::FreeLine: Lines(e, h, q); break;
      case F::Box: Box(S, index, e, h, q); break;
      case F::Character: Character(S, e, h, q); break;
      case F::PointChain: PointChain(S, index, h, q); break;
      case F::None: break;
      default: FromPreview(e, family, h, q); break;
    }
  }
  // 5. Redraw.
  const int scratch = Count(S);
  if (freedata::IsVertexChainKind(kind)) {
    ChainRedraw(S, index, h);
  } else if (kind == 50 || kind == 51 || IsTable(e)) {
    // Character and Box have already wiped the old picture of a character or table, so only the
    // new one is drawn.
    Draw(S, index, 10, 1);
  } else {
    // The old shape is taken off by way of the scratch row, because the element's own row already
    // has the new coordinates.
    Draw(S, scratch, 10, 0);
    Draw(S, scratch, 0, 1);
    if (!app::Commands.PrintRangeEdit) Draw(S, index, 10, 1);
  }
  // 6.
  sheets::Doc(S).Modified = true;
  freeselect::DescribeElement(index, S);
  // 7. After the change: the two records are one step.
  if (recorded) {
    if (ortho) {
      undo::PushSnapshot(undo::OpSnapAfter, S, undo::kSnapAll, head, nullptr);
      // The group is closed only if UndoTop has moved since entry, that is, if the snapshots
      // really added something.
      if (undo::UndoStore.UndoTop != topAtEntry) undo::EndUndoGroup();
    } else {
      PushUnselected(undo::OpElementAfter, S, index);
      undo::EndUndoGroup();
    }
    undo::EnableUndoUi();
  }
  // 8.
  if (El(S, index).Param3 == 16 || El(S, index).Param3 == 17)
    block::RepaintSheet(S, sheets::View(S).ClientHeight, sheets::View(S).ClientWidth);
}

}  // namespace freeedit
