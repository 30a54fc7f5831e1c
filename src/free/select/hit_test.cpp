/*
 * Finds the first element, in row order, that lies under a click and records it as the current
 * one. A search converts rows to window pixels, drops hidden, locked and off-window ones, and
 * hands the rest to the arm of their kind until one returns a nonzero drag mode. Candidates come
 * either from the spatial index, which asks ClickReach for the area of each row, or from a plain
 * walk over the rows. ClickReach must therefore cover whatever the arms can hit, or the indexed
 * search misses elements that the plain walk finds. The result is shared through DragMode,
 * CurrentElement and the picture fields of Selection.
 */
#include "free/select/hit_test.h"

#include <cmath>

#include <algorithm>
#include <vector>

#include "free/edit/edit_common.h"
#include "free/select/chain_geometry.h"
#include "free/select/describe.h"
#include "free/select/hit_internal.h"
#include "free/select/select_hooks.h"
#include "free/select/toolbar_readout.h"
#include "model/command_state.h"
#include "model/free_mode_state.h"
#include "model/pan_state.h"
#include "model/selection_state.h"
#include "model/vertex_chain.h"
#include "platform/sjis.h"

namespace freeselect {

// Returns 0 for a miss, 1 for the line, 2 for the first end and 3 for the second. The ends are
// tested last so they win over the line, and the second wins when both are near.
int HitTestSegment(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t px, int64_t py) {
  int r = 0;
  if (Abs64(x2 - x1) > 10 && Between(px, x1, x2)) {
    // Compares heights at the click's x: for (0, 0) to (100, 50) and a click at (40, 25), dy is 20
    // and the difference of 5 is a hit.
    const int64_t dy = Rnd(static_cast<double>(y2 - y1) * static_cast<double>(px - x1) / static_cast<double>(x2 - x1));
    if (Abs64(py - y1 - dy) < 10) r = 1;
  }
  if (Abs64(x2 - x1) <= 10 && Between(py, y1, y2) && (Abs64(px - x1) < 10 || Abs64(px - x2) < 10)) r = 1;
  if (Abs64(y2 - y1) <= 10 && Abs64(py - y1) < 10 && Between(px, x1, x2)) r = 1;
  if (Near(px, py, x1, y1)) r = 2;
  if (Near(px, py, x2, y2)) r = 3;
  return r;
}

// t serves both as the tolerance and as the width below which an edge counts as upright. Wider
// edges are measured vertically, not at right angles: from (0, 0) to (100, 50) with t = 5, a click
// at x = 40 hits for y from 16 to 24. The upright case also keeps the division away from zero
// width.
bool ClickNearEdge(int64_t xA, int64_t yA, int64_t xB, int64_t yB, int t, int64_t x, int64_t y) {
  if (Abs64(xB - xA) > t) {
    if (!Between(x, xA, xB)) return false;
    const int64_t dy = Rnd(static_cast<double>(yB - yA) * static_cast<double>(x - xA) / static_cast<double>(xB - xA));
    return Abs64(y - yA - dy) < t;
  }
  if (!Between(y, yA, yB)) return false;
  return Abs64(x - xA) < t || Abs64(x - xB) < t;
}

bool HorizontalStrip(int64_t xA, int64_t yA, int64_t xB, int64_t yB, int64_t x, int64_t y) {
  return Abs64(yB - yA) <= 10 && Abs64(y - yA) < 10 && Between(x, xA, xB);
}

bool ClickAttachedPicture(const Click& c, int64_t wx, int64_t wy, int slot) {
  int w = 0, h = 0;
  // Fails before Selection is touched, so an unreadable picture leaves the state as the caller set
  // it.
  if (!PictureSize(c.s, slot, w, h)) return false;
  const Element& e = *c.e;
  // For a shape with a picture, LineStyle and Param5 hold the picture's offset in sheet units, not
  // a line style or an angle.
  const int64_t px1 = (wx - e.LineStyle - c.ox) / c.zoom;
  const int64_t py1 = (wy - e.Param5 - c.oy) / c.zoom;
  // Picture sizes are scaled by 30 to sheet units and then by the zoom: w = 100 at zoom 10 is 300
  // pixels wide. The cast comes first so the product cannot overflow an int.
  const int64_t px2 = px1 + (static_cast<int64_t>(w) * 30) / c.zoom;
  const int64_t py2 = py1 + (static_cast<int64_t>(h) * 30) / c.zoom;
  const bool hit = ((Abs64(c.x - px1) < 5 || Abs64(c.x - px2) < 5) && Between(c.y, py1, py2)) ||
                   ((Abs64(c.y - py1) < 5 || Abs64(c.y - py2) < 5) && Between(c.x, px1, px2)) ||
                   (Between(c.x, px1, px2) && Between(c.y, py1, py2));
  if (!hit) return false;
  SelectionResult& r = Selection;
  r.ImageHit = 1;
  r.ImageHitOffsetX = e.LineStyle / c.zoom;
  r.ImageHitOffsetY = e.Param5 / c.zoom;
  r.ImageHitWidth = static_cast<int32_t>(px2 - px1);
  r.ImageHitHeight = static_cast<int32_t>(py2 - py1);
  return true;
}

namespace {

// Kinds whose stored corners need not bound the figure: only the right and
// bottom edges of the window cull them.
bool CullsRightAndBottomOnly(int k) {
  switch (k) {
    case 6: case 7: case 8: case 9: case 12: case 42: case 60: case 109: case 113: case 157: case 158: case 159:
    case 170: case 171:
      return true;
    default:
      return false;
  }
}

// A kind that is not listed returns 0, and the search simply goes on to the next row.
int Dispatch(Click& c) {
  switch (c.e->Kind) {
    case 1: case 81: case 90: case 91: case 2: case 82: case 93: case 5: case 3: case 4: case 33: case 36: case 103:
    case 104: case 153: case 154: case 50: case 51: case 59: case 85: case 99: case 180:
      return ClickLinesAndBoxes(c);
    case 70: case 73: case 76: case 79:
      return ClickDimension(c);
    case 12: case 171:
      return ClickBezier(c);
    case 6: case 7: case 109: case 113: case 157: case 170:
      return ClickPolyline(c);
    case 107: case 108:
      return ClickFilledPolygon(c);
    case 8: case 158:
      return ClickSpline(c);
    case 9: case 159:
      return ClickCloud(c);
    case 10: case 34: case 98: case 110: case 111: case 155:
      return ClickCircle(c);
    case 20: case 21: case 35: case 120: case 121: case 122: case 123: case 152: case 156:
      return ClickEllipse(c);
    case 27: case 41: case 165:
      return ClickRotatedEllipse(c);
    case 15: case 19: case 22: case 23: case 25: case 26: case 32: case 119: case 124: case 125: case 151: case 160:
    case 166: case 168:
      return ClickArc(c);
    case 24: case 28: case 29: case 167: case 169:
      return ClickRotatedArc(c);
    case 43: case 44: case 45: case 46: case 47: case 49:
      return ClickPolygonShape(c);
    case 39: case 40: case 63: case 64: case 105: case 106: case 163: case 164:
      return ClickRotatedRect(c);
    case 42: case 53: case 54: case 60: case 61:
      return ClickSolid(c);
    case 65: case 66: case 67: case 68: case 69:
      return ClickRotatedPolygon(c);
    default:
      return 0;
  }
}

// The normalised angle of an inclined auxiliary line, 0 .. 359.
int NormalAngle(int a) {
  int r = a % 360;
  return r < 0 ? r + 360 : r;
}

bool IsPolylineKind(int k) { return k == 6 || k == 7 || k == 109 || k == 113 || k == 157 || k == 170; }

}  // namespace

// Gives the index the area, in sheet units, where a click can meet row i. The box may be larger
// than the figure but must not be smaller. Row 0 is refused here, which is why HitTestRows adds it
// by hand.
freedata::Reach ClickReach(int s, int i, int count) {
  using freedata::Reach;
  const freedata::Store& st = freedata::FreeDataStore;
  Reach r;
  if (!st.Allocated() || s < 1 || s > 4 || i < 1 || i >= count || i > st.MaxFreeData) return r;
  const Element& e = st.Get(s, i);
  const int k = e.Kind;
  // A deleted first vertex still brings the rest of its polyline.
  if (k == 0 || (e.Deleted() && !IsPolylineKind(k))) return r;
  const int64_t x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2;
  r.kind = Reach::Box;
  r.box = {Min64(x1, x2), Min64(y1, y2), Max64(x1, x2), Max64(y1, y2)};
  auto add = [&r](int64_t x, int64_t y) {
    r.box = {Min64(r.box.minX, x), Min64(r.box.minY, y), Max64(r.box.maxX, x), Max64(r.box.maxY, y)};
  };
  auto around = [&add](int64_t x, int64_t y, int64_t d) {
    add(x - d, y - d);
    add(x + d, y + d);
  };
  // Used where the extent cannot be told from the row alone or is not worked out here; such a row
  // stays a candidate for every click.
  auto anywhere = [&r] {
    r.kind = Reach::Anywhere;
    return r;
  };
  const int64_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  switch (k) {
    case 1: case 81: case 90: case 91: case 2: case 82: case 50: case 59: case 85: case 99:
      return r;
    case 3: case 4: case 33: case 36: case 103: case 104: case 153: case 154:
      if ((k == 3 || k == 4) && e.Param3 == 11) return anywhere();  // a picture sized from its file
      // The rounding handle sits half of Param1 and Param2 in from the first corner, and can leave
      // the box when these are large.
      if (k == 4 || k == 36 || k == 104 || k == 154) add(x1 + e.Param1 / 2, y1 + e.Param2 / 2);
      return r;
    case 5:
      around(x1, y1, Abs64(e.Param4));
      return r;
    case 51:
      // Turned about its first point, the text stays within its width and
      // height of it.
      around(x1, y1, Abs64(x2 - x1) + Abs64(y2 - y1));
      return r;
    case 10: case 34: case 110: case 111: case 155:
      if (k == 10 && e.Param3 == 11) return anywhere();
      // The extra unit makes up for the halves lost in the integer centre and radius.
      around(cx, cy, Abs64(x2 - x1) / 2 + 1);
      return r;
    case 15: case 19: case 22: case 32: case 119: case 124: case 125: case 151: case 160:
      around(cx, cy, Abs64(x2 - x1) / 2 + 1);
      // The stored start and end points need not lie on the circle, yet they are handles and chord
      // ends, so the box must take them in.
      add(e.Param1, e.Param2);
      add(e.Param3, e.Param4);
      return r;
    case 39: case 40: case 63: case 64: case 105: case 106: case 163: case 164:
      around(cx, cy, Abs64(x2 - x1) + Abs64(y2 - y1) + Abs64(e.Param1) / 2 + Abs64(e.Param2) / 2 + 1);
      return r;
    default:
      break;
  }
  if (IsPolylineKind(k)) {
    if ((k == 6 || k == 7) && e.Param3 == 11) return anywhere();
    if ((k == 6 || k == 109 || k == 170) && e.Param3 != 0 && e.Param5 != 0) return anywhere();  // turned
    if (e.Param1 <= 0) return anywhere();
    // Set before the vertex number is checked: later vertices get no area of their own and come in
    // through the first one, as does a run shorter than two vertices.
    r.kind = Reach::None;
    if (e.Param1 != 1) return r;  // reached through its first vertex
  } else if (k == 8 || k == 158) {
    if (k == 8 && e.Param3 == 11) return anywhere();
    r.kind = Reach::None;
    if (e.Param1 != 1) return r;  // only the first vertex is tested
  } else {
    return anywhere();
  }
  const int n = freedata::ChainRunLength(s, i, count);
  if (n < 2) return r;
  r.kind = Reach::Box;
  // Starts afresh from the first vertex, so its second corner no longer widens the box.
  r.box = {x1, y1, x1, y1};
  for (int j = 1; j < n; ++j) add(st.Get(s, i + j).X1, st.Get(s, i + j).Y1);
  if (k == 8 || k == 158) {
    // The tip of an arrow closure (its mark on the third vertex).
    if (n >= 3 && st.Get(s, i + 2).Param3 == 2) add(st.Get(s, i + 2).X2, st.Get(s, i + 2).Y2);
    double bx0 = 0, bx1 = 0, by0 = 0, by1 = 0;
    // The curve can swing outside its vertices, so the box also takes in its sampled extent,
    // rounded outwards with one unit to spare.
    if (SplineSampleBox(s, i, n, bx0, bx1, by0, by1)) {
      add(static_cast<int64_t>(std::floor(bx0)) - 1, static_cast<int64_t>(std::floor(by0)) - 1);
      add(static_cast<int64_t>(std::ceil(bx1)) + 1, static_cast<int64_t>(std::ceil(by1)) + 1);
    }
  }
  return r;
}

namespace {

int HitTestRows(int surface, int x, int y, int first, int last, bool nearOnly) {
  if (surface > 4 || surface < 1) return 0;
  freedata::Store& st = freedata::FreeDataStore;
  // Row 0 is the print frame, so a search from 0 starts at 1. The print range test further down
  // sets both limits back to 0 and must stay after this line.
  if (first == 0) first = 1;
  // Cleared before the remaining early return, so that a search without data reports 0 and not the
  // mode of an earlier click.
  freeinput::Free.DragMode = 0;
  // A miss must not leave the picture flag of an earlier hit behind.
  Selection.ImageHit = 0;
  if (Hooks.SetStatusText)
    for (int k = 1; k <= 4; ++k) Hooks.SetStatusText(k, std::string());
  if (Hooks.NumericInputExists && Hooks.NumericInputExists() && Hooks.SetupValueInput) Hooks.SetupValueInput();
  if (app::Commands.PrintRangeEdit) first = last = 0;
  if (!st.Allocated()) return 0;

  const sheets::SheetView& view = sheets::View(surface);
  const sheets::SurfaceDocument& doc = sheets::Doc(surface);
  Click c;
  c.s = surface;
  c.x = x;
  c.y = y;
  c.zoom = ZoomOf(surface);
  c.ox = view.OriginX;
  c.oy = view.OriginY;
  // Rows past the surface's count hold no elements of it.
  const int end = std::min(last, std::min(st.MaxFreeData - 1, CountOf(surface) - 1));
  int hitAt = 0;
  // The rows that can be hit: those the index places near the click, and
  // the later vertices of the polylines among them, in index order.
  static std::vector<int> near;
  if (nearOnly) {
    // The inverse of PX and PY: x = 50 at zoom 10 with origin 100 is 600. The window around it is
    // one pixel wider than the click reach, since those divisions drop a remainder.
    const int64_t px = x * int64_t{c.zoom} + c.ox, py = y * int64_t{c.zoom} + c.oy;
    const int64_t w = (kClickReachPixels + 1) * int64_t{c.zoom};
    freedata::ElementsMeeting(surface, {px - w, py - w, px + w, py + w}, near, ClickReach);
    // The count is fixed before the loop because the loop appends to near; only the rows the index
    // returned are examined for chains.
    const std::size_t found = near.size();
    for (std::size_t q = 0; q < found; ++q) {
      const int h = near[q];
      const Element& e = El(surface, h);
      if (!IsPolylineKind(e.Kind) || e.Param1 != 1) continue;
      const int n = ChainLength(surface, h);
      for (int k = 1; k < n; ++k) near.push_back(h + k);
    }
    // Row 0, the print frame, is examined while its range is edited.
    if (first <= 0) near.push_back(0);
    if (near.size() > found) {
      // The binary search below needs ascending rows, and an appended vertex may already be in the
      // list.
      std::sort(near.begin(), near.end());
      near.erase(std::unique(near.begin(), near.end()), near.end());
    }
  }
  std::size_t q = 0;
  for (int i = std::max(first, 0); i <= end; ++i) {
    if (nearOnly) {
      // Jumps to the next candidate at or after i, starting from the last position since rows only
      // grow. The filters below then apply alike to both ways of searching.
      q = static_cast<std::size_t>(std::lower_bound(near.begin() + static_cast<std::ptrdiff_t>(q), near.end(), i) -
                                   near.begin());
      if (q == near.size()) break;
      i = near[q];
      if (i > end) break;
    }
    const Element& e = El(surface, i);
    if (e.State == 10 || e.Deleted() || e.Kind == 0) continue;
    if (doc.LayerVisible[e.Layer] != 1 || doc.LayerLocked[e.Layer] == 1) continue;
    c.i = i;
    c.e = &e;
    c.picked = i;
    c.X1 = c.PX(e.X1);
    c.Y1 = c.PY(e.Y1);
    c.X2 = c.PX(e.X2);
    c.Y2 = c.PY(e.Y2);
    if (e.Kind == 93) {
      // The line through its point, 20,000 pixels long in its main direction.
      const int a = NormalAngle(e.Param3);
      // Steps along the axis nearer to the line, which keeps the tangent between -1 and 1. At 90
      // degrees the line runs from Y1 - 10000 to Y1 + 10000 with X unchanged. The second point is
      // computed before the first is moved, as it depends on it.
      if ((a >= 45 && a <= 135) || (a >= 225 && a <= 315)) {
        c.Y2 = c.Y1 + 10000;
        c.X2 = c.X1 - Rnd(std::tan((90 - a) * kDeg) * 10000);
        c.Y1 = c.Y1 - 10000;
        c.X1 = 2 * c.X1 - c.X2;
      } else {
        c.X2 = c.X1 + 10000;
        c.Y2 = c.Y1 - Rnd(std::tan(a * kDeg) * 10000);
        c.X1 = c.X1 - 10000;
        c.Y1 = 2 * c.Y1 - c.Y2;
      }
    } else if (e.Kind == 98) {
      // This kind stores one point and a radius in Param3; the box is built around that point, far
      // corner first because it needs the unmoved X1 and Y1.
      const int64_t r = e.Param3 / c.zoom;
      c.X2 = c.X1 + r;
      c.Y2 = c.Y1 + r;
      c.X1 -= r;
      c.Y1 -= r;
    } else if (e.Kind == 180) {
      c.X1 = c.PX(e.Param3);
      c.Y1 = c.PY(e.Param4);
    }
    // Comes after the adjustments above, so the corners compared are those the arms will see.
    if (!CullsRightAndBottomOnly(e.Kind) && ((c.X1 < 0 && c.X2 < 0) || (c.Y1 < 0 && c.Y2 < 0))) continue;
    if ((c.X1 > view.ClientWidth && c.X2 > view.ClientWidth) || (c.Y1 > view.ClientHeight && c.Y2 > view.ClientHeight))
      continue;
    c.MinX = Min64(c.X1, c.X2);
    c.MaxX = Max64(c.X1, c.X2);
    c.MinY = Min64(c.Y1, c.Y2);
    c.MaxY = Max64(c.Y1, c.Y2);
    // The first hit ends the walk, so among overlapping elements the lowest row wins.
    const int mode = Dispatch(c);
    if (mode > 0) {
      freeinput::Free.DragMode = mode;
      st.CurrentElement[static_cast<size_t>(surface)] = c.picked;
      hitAt = i;
      break;
    }
  }

  if (freeinput::Free.DragMode > 0) {
    if (Hooks.EnableEditCommands) Hooks.EnableEditCommands(false);
    if (freeinput::Free.SelectedCount < 2) {
      // The description uses the row that was hit, while the toolbar uses CurrentElement, which an
      // arm may have pointed at another row through picked. Both are skipped when two or more
      // elements are selected.
      DescribeElement(hitAt, surface);
      const int current = st.CurrentElement[static_cast<size_t>(surface)];
      ShowElementColorInToolbar(current, surface);
      ShowElementLineTypeInToolbar(current, surface);
      ShowElementLineWidthInToolbar(current, surface);
    }
  }
  return freeinput::Free.DragMode;
}

}  // namespace

int HitTestElements(int surface, int x, int y, int first, int last) {
  return HitTestRows(surface, x, y, first, last, true);
}

// Runs the same tests as HitTestElements but walks the rows directly, so it does not depend on the
// index or on ClickReach.
int HitTestEveryElement(int surface, int x, int y, int first, int last) {
  return HitTestRows(surface, x, y, first, last, false);
}

}  // namespace freeselect
