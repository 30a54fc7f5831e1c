/*
 * Reflects the run of just dropped elements across a wall's line or across the normal to it at the
 * snap point. The snap state names the wall and the point, and the edit state gives the element
 * range and the group, so both must be set before the call. The axis is fixed once, then the group
 * box and each element are passed through it, with their old and new states recorded for undo.
 * Joining walls and redrawing the window come last, when all new positions are in the store.
 */
#include <algorithm>
#include <cstdlib>

#include "free/sheet/sheet_repaint.h"
#include "free/edit/edit_common.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/wall_joins.h"
#include "free/geometry/snap_state.h"
#include "free/transform/mirror.h"
#include "free/transform/transform_common.h"
#include "free/transform/transform_draw.h"
#include "model/surface_state.h"

namespace freetransform {
namespace {

// A point's mirror image lies as far beyond the foot of its perpendicular as the point lies before
// it, hence twice the foot minus q. The foot is rounded first: foot 10.4 and q = 3 give 2 * 10 - 3
// = 17.
int32_t Twice(double foot, int32_t q) { return Clamp32(2 * RoundHalfEven(foot) - static_cast<int64_t>(q)); }

}  // namespace

// Finds the x of the perpendicular foot from the slope of the line. For the line (0,0)-(10,10) and
// the point (4,0), s = 1 and the foot is 4 / 2 = 2, so x becomes 0; ReflectPointY gives 4. A
// vertical line has no slope and is handled first.
int32_t ReflectPointX(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t qx, int32_t qy) {
  if (x1 == x2) return Clamp32(2 * static_cast<int64_t>(x1) - qx);
  const double s = (static_cast<double>(y1) - y2) / (static_cast<double>(x1) - x2);
  return Twice((qx + s * qy - s * y1 + s * s * x1) / (s * s + 1), qx);
}

// Works with x and y exchanged, so here the horizontal line is the special case. If both line
// points coincide, both functions return early and together turn the point half round about them.
int32_t ReflectPointY(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t qx, int32_t qy) {
  if (y1 == y2) return Clamp32(2 * static_cast<int64_t>(y1) - qy);
  const double s = (static_cast<double>(x1) - x2) / (static_cast<double>(y1) - y2);
  return Twice((qy + s * qx - s * x1 + s * s * y1) / (s * s + 1), qy);
}

// The mirror line is the perpendicular to (x1,y1)-(x2,y2) through (cx,cy), so s is the negative
// reciprocal of the given line's slope. A horizontal line has a vertical normal, which is why
// equal y values are tested.
int32_t ReflectPointXAcrossNormal(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t qx, int32_t qy, int32_t cx,
                                  int32_t cy) {
  if (y1 == y2) return Clamp32(2 * static_cast<int64_t>(cx) - qx);
  const double s = (static_cast<double>(x2) - x1) / (static_cast<double>(y1) - y2);
  return Twice((qx + s * qy - s * cy + s * s * cx) / (s * s + 1), qx);
}

int32_t ReflectPointYAcrossNormal(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t qx, int32_t qy, int32_t cx,
                                  int32_t cy) {
  if (x1 == x2) return Clamp32(2 * static_cast<int64_t>(cy) - qy);
  const double s = (static_cast<double>(y2) - y1) / (static_cast<double>(x1) - x2);
  return Twice((qy + s * qx - s * cx + s * s * cy) / (s * s + 1), qy);
}

namespace {

// The axis of the flip, from the wall element and the snap point.
struct Axis {
  int wallKind = 0, mode = 0;
  int32_t ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0;  // the adjusted wall line
  int32_t px = 0, py = 0;                      // the snap point
  int32_t cx = 0, cy = 0;                      // the wall's box centre

  // For kinds 10 and 15 the reference line runs from the box centre to the snap point: mode 0
  // mirrors across its normal at the snap point, mode 1 across the line itself. For other kinds
  // mode 0 uses the wall line and mode 1 its normal through the snap point.
  void Point(int32_t& x, int32_t& y) const {
    // Both results need the old point, and x is overwritten before y is worked out.
    const int32_t qx = x, qy = y;
    if (wallKind == 10 || wallKind == 15) {
      if (mode == 0) {
        x = ReflectPointXAcrossNormal(cx, cy, px, py, qx, qy, px, py);
        y = ReflectPointYAcrossNormal(cx, cy, px, py, qx, qy, px, py);
      } else {
        x = ReflectPointX(cx, cy, px, py, qx, qy);
        y = ReflectPointY(cx, cy, px, py, qx, qy);
      }
    } else if (mode == 0) {
      x = ReflectPointX(ax1, ay1, ax2, ay2, qx, qy);
      y = ReflectPointY(ax1, ay1, ax2, ay2, qx, qy);
    } else {
      x = ReflectPointXAcrossNormal(ax1, ay1, ax2, ay2, qx, qy, px, py);
      y = ReflectPointYAcrossNormal(ax1, ay1, ax2, ay2, qx, qy, px, py);
    }
  }
  // The group box goes across the wall line, whatever the wall's kind.
  void WallLine(int32_t& x, int32_t& y) const {
    const int32_t qx = x, qy = y;
    x = ReflectPointX(ax1, ay1, ax2, ay2, qx, qy);
    y = ReflectPointY(ax1, ay1, ax2, ay2, qx, qy);
  }
};

void FlipMember(freedata::FreeDataElement& e, const Axis& ax) {
  if (e.Kind == 2) {
    ax.Point(e.X1, e.Y1);
    ax.Point(e.X2, e.Y2);
  } else if (e.Kind == 15) {
    // The box stays parallel to the axes: its centre is reflected, and it is rebuilt from the half
    // extents around the new centre.
    int32_t mx = Clamp32((static_cast<int64_t>(e.X1) + e.X2) / 2), my = Clamp32((static_cast<int64_t>(e.Y1) + e.Y2) / 2);
    const int64_t h = std::llabs(static_cast<int64_t>(e.X2) - e.X1) / 2, v = std::llabs(static_cast<int64_t>(e.Y2) - e.Y1) / 2;
    ax.Point(mx, my);
    e.X1 = Clamp32(mx - h);
    e.Y1 = Clamp32(my - v);
    e.X2 = Clamp32(mx + h);
    e.Y2 = Clamp32(my + v);
    int32_t sx = e.Param1, sy = e.Param2, ex = e.Param3, ey = e.Param4;
    ax.Point(sx, sy);
    ax.Point(ex, ey);
    // A reflection reverses the sense of turning, so the two reflected points change places to
    // keep the sweep running the same way.
    e.Param1 = ex;
    e.Param2 = ey;
    e.Param3 = sx;
    e.Param4 = sy;
    if (e.X2 < e.X1) std::swap(e.X1, e.X2);
    if (e.Y2 < e.Y1) std::swap(e.Y1, e.Y2);
  }
}

}  // namespace

void FlipInsideOut(int s, int mode) {
  if (s < 1 || s > 4 || !freedata::FreeDataStore.Allocated()) return;
  const int end = ElementEnd(s);
  const int wall = freegeom::Snap.SnapElement;
  // The wall must be an element of this sheet that is still there.
  if (wall < 1 || wall >= end || El(s, wall).Deleted()) return;
  const freedata::FreeDataElement& E = El(s, wall);
  Axis ax;
  ax.mode = mode == 1 ? 1 : 0;
  ax.wallKind = E.Kind;
  ax.px = freegeom::Snap.SnapPointX;
  ax.py = freegeom::Snap.SnapPointY;
  // Copies, so that the axis stays put even if the wall itself lies in the flipped range. An end
  // level with the snap point straightens the line: x1 = 100, x2 = 103 and a snap x of 100 make x2
  // = 100.
  int32_t x1 = E.X1, y1 = E.Y1, x2 = E.X2, y2 = E.Y2;
  if (x1 == ax.px) x2 = x1;
  if (x2 == ax.px) x1 = x2;
  if (y1 == ax.py) y2 = y1;
  if (y2 == ax.py) y1 = y2;
  ax.ax1 = x1;
  ax.ay1 = y1;
  ax.ax2 = x2;
  ax.ay2 = y2;
  ax.cx = Clamp32((static_cast<int64_t>(x1) + x2) / 2);
  ax.cy = Clamp32((static_cast<int64_t>(y1) + y2) / 2);
  const freeedit::SavedSheetPen pen;

  // The range is cut to the rows in use, starting at 1; if last ends up below first, no element is
  // flipped.
  const int first = std::max(1, freeedit::Edit.FirstDroppedElement);
  const int last = std::min(freeedit::Edit.LastDroppedElement, end - 1);
  const int g = freeedit::Edit.FlipGroupNumber;
  const bool box = ax.mode == 0 && g >= 1 && g < freedata::GroupLimit && freedata::GroupTable.Allocated() &&
                   !freedata::GroupTable.At(g, s).Chain.empty();
  // The snapshot form covers the selection: it serves only when every
  // member is selected.
  int members = 0;
  bool allSelected = true;
  for (int j = first; j <= last; ++j) {
    ++members;
    allSelected = allSelected && El(s, j).State == 1;
  }
  freeedit::SelectionBounds(s, freeedit::kElementsAndGroupBoxes);
  // Each element needs one record before and one after, and the group box two more. Passing 0 as
  // the first count marks that not every member is selected.
  CommandUndo rec(s, allSelected ? members : 0, 2 * members + (box ? 2 : 0));
  rec.Before();

  if (box) {
    freedata::TPdata& p = freedata::GroupTable.At(g, s);
    rec.GroupBefore(g);
    ax.WallLine(p.MinX, p.MinY);
    ax.WallLine(p.MaxX, p.MaxY);
    ax.WallLine(p.CornerX, p.CornerY);
    // Reflection can exchange the box's ends. Across a vertical wall at x = 20, a box from 0 to 10
    // becomes 40 and 30; the swap restores 30 to 40, and the corner moves to the new MaxX.
    if (p.MinY == p.CornerY) {
      if (p.MinY > p.MaxY) {
        std::swap(p.MinY, p.MaxY);
        p.CornerY = p.MinY;
      }
      if (p.MinX > p.MaxX) {
        std::swap(p.MinX, p.MaxX);
        p.CornerX = p.MaxX;
      }
    }
    rec.GroupAfter(g);
  }
  for (int j = first; j <= last; ++j) {
    // The undo record is handed over after the flip, so the old state must be copied first.
    const freedata::FreeDataElement before = El(s, j);
    DrawElement(s, j, 0, 1);
    OverviewElement(s, j, 0);
    FlipMember(El(s, j), ax);
    rec.ElementBefore(j, before);
    rec.ElementAfter(j);
    DrawElement(s, j, 1, 1);
    OverviewElement(s, j, 1);
  }
  rec.Finish();
  // Flipped walls meet the walls they now come near; the window is drawn below.
  const bool joined = freeedit::JoinWallsAfterEdit(s);
  // The drop before the flip has marked the drawing; the flip marks it too,
  // so that a flip after a save is not lost.
  if (last >= first || box) sheets::Doc(s).Modified = true;
  if (joined) block::RepaintSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth);
  else block::RedrawSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth);
}

}  // namespace freetransform
