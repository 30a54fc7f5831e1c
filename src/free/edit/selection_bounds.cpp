/*
 * Measures what is selected on a surface, and marks or paints over the area found. SelectionBounds
 * clears Edit.SelectionBox, merges the extent of each selected element and then the corners of the
 * selected groups, and leaves the result in shared state. EraseSelectionBox reads that state, so a
 * measure has to come before an erase. The painting functions turn sheet units into window pixels
 * and draw through BackgroundCanvas, which changes the sheet's pen and brush without putting them
 * back.
 */
#include "free/edit/selection_bounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "free/edit/edit_common.h"
#include "free/edit/element_kinds.h"
#include "free/render/handle_marks.h"
#include "model/group_table.h"
#include "model/free_mode_state.h"
#include "model/vertex_chain.h"
#include "parts/part_draw.h"
#include "parts/target_pens.h"

namespace freeedit {
namespace {

// Clamps before narrowing, so that a widened coordinate past the 32-bit range stops at its limit
// instead of wrapping round to the other side of the sheet.
void Merge(freeinput::MeasureBox& b, int64_t x, int64_t y) {
  const auto cx = static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
  const auto cy = static_cast<int32_t>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));
  b.MinX = std::min(b.MinX, cx);
  b.MaxX = std::max(b.MaxX, cx);
  b.MinY = std::min(b.MinY, cy);
  b.MaxY = std::max(b.MaxY, cy);
}

void MergeBox(freeinput::MeasureBox& b, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  Merge(b, x1, y1);
  Merge(b, x2, y2);
}

// Widens the box of the points merged into `part` by d on every side.
void MergeWidened(freeinput::MeasureBox& b, const freeinput::MeasureBox& part, int dl, int dt, int dr, int db) {
  Merge(b, static_cast<int64_t>(part.MinX) - dl, static_cast<int64_t>(part.MinY) - dt);
  Merge(b, static_cast<int64_t>(part.MaxX) + dr, static_cast<int64_t>(part.MaxY) + db);
}

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// Angle of a point seen from the centre, counter-clockwise on the sheet.
double PointAngle(int64_t cx, int64_t cy, int64_t px, int64_t py) {
  // A point straight above or below the centre is settled here; the centre itself gives -90. Sheet
  // y grows downwards, hence cy - py below: seen from (0, 0), the point (10, -10) lies at 45
  // degrees.
  if (px == cx) return py < cy ? 90.0 : -90.0;
  return Degrees(std::atan2(static_cast<double>(cy - py), static_cast<double>(px - cx)));
}

// Walks the arc counter-clockwise in whole degrees and merges each point of the ellipse inscribed
// in the box. Whole degrees include 0, 90, 180 and 270, where the curve touches the sides of its
// box, so a side counts only if the arc reaches it.
void MergeArc(freeinput::MeasureBox& b, const freedata::FreeDataElement& e) {
  const int64_t cx = (static_cast<int64_t>(e.X1) + e.X2) / 2, cy = (static_cast<int64_t>(e.Y1) + e.Y2) / 2;
  const int64_t rx = (static_cast<int64_t>(e.X2) - e.X1) / 2, ry = (static_cast<int64_t>(e.Y2) - e.Y1) / 2;
  double start = PointAngle(cx, cy, e.Param1, e.Param2);
  double end = PointAngle(cx, cy, e.Param3, e.Param4);
  // Keeps the walk going upwards across the 180 degree seam: a start of 170 and an end of -170
  // become 170 to 190.
  if (start > end) end += 360.0;
  const int64_t d0 = Nearest(start), d1 = Nearest(end);
  for (int64_t d = d0; d <= d1; ++d) {
    const double a = static_cast<double>(d) * std::numbers::pi / 180.0;
    Merge(b, cx + Nearest(std::cos(a) * static_cast<double>(rx)), cy - Nearest(std::sin(a) * static_cast<double>(ry)));
  }
}

// Turns the four corners about the box centre by Param5 degrees, counter-clockwise on the sheet.
// With the box (0, 0) to (200, 100) and 90 degrees, the corner (0, 0) lands on (50, 150).
void MergeTurnedRect(freeinput::MeasureBox& b, const freedata::FreeDataElement& e) {
  const int64_t cx = (static_cast<int64_t>(e.X1) + e.X2) / 2, cy = (static_cast<int64_t>(e.Y1) + e.Y2) / 2;
  const double a = e.Param5 * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  const int64_t px[4] = {e.X1, e.X2, e.X2, e.X1}, py[4] = {e.Y1, e.Y1, e.Y2, e.Y2};
  for (int k = 0; k < 4; ++k) {
    const double dx = static_cast<double>(px[k] - cx), dy = static_cast<double>(cy - py[k]);
    Merge(b, cx + Nearest(c * dx - s * dy), cy - Nearest(s * dx + c * dy));
  }
}

// A text turns about its first corner (X1, Y1), not about its centre. At 90 degrees a text 300
// wide and 100 high has its far corner at X1 + 100, Y1 - 300, so it runs up the sheet.
void MergeText(freeinput::MeasureBox& b, const freedata::FreeDataElement& e) {
  const double a = e.LineStyle * std::numbers::pi / 180.0;  // word 8: the angle of a text
  const double c = std::cos(a), s = std::sin(a);
  const int64_t dx = static_cast<int64_t>(e.X2) - e.X1, dy = static_cast<int64_t>(e.Y2) - e.Y1;
  Merge(b, e.X1, e.Y1);
  const int64_t offs[3][2] = {{dx, dy}, {dx, 0}, {0, dy}};
  for (const auto& o : offs) {
    const double ox = static_cast<double>(o[0]), oy = static_cast<double>(o[1]);
    Merge(b, e.X1 + Nearest(c * ox) + Nearest(s * oy), e.Y1 + Nearest(c * oy) - Nearest(s * ox));
  }
}

}  // namespace

// Only widens the box, so extents can be gathered over several calls. Which fields are coordinates
// depends on the kind: a new kind whose Param fields hold points needs its own case, since the
// default looks at the two corners alone.
void AddElementExtent(const freedata::FreeDataElement& e, freeinput::MeasureBox& box) {
  switch (e.Kind) {
    case 3: case 4: case 63: case 64: case 103: case 104: case 105: case 106: case 163: case 164:
      if (e.Param5 != 0) {
        MergeTurnedRect(box, e);
      } else {
        const int grow = e.Kind == 3 && e.Param3 == 1 ? 300 : 0;  // the shadow of a rectangle
        MergeBox(box, e.X1, e.Y1, static_cast<int64_t>(e.X2) + grow, static_cast<int64_t>(e.Y2) + grow);
      }
      return;
    case 5: case 6: case 7: case 109: case 113: case 157: case 170: case 180:
      Merge(box, e.X1, e.Y1);
      return;
    case 8: case 9: case 12: case 158: case 159: case 171:
      MergeBox(box, static_cast<int64_t>(e.X1) - 1200, static_cast<int64_t>(e.Y1) - 1200,
               static_cast<int64_t>(e.X1) + 1200, static_cast<int64_t>(e.Y1) + 1200);
      return;
    case 10: case 20: case 27: case 110: case 111: case 120: case 155: {
      int64_t wx = 0, wy = 0;
      // Param1 / 100000 is a whole percentage of the half width and half height, added on each
      // side. For a width of 1000 and Param1 = 2000000 that is 500 * 20 / 100 = 100 units. The
      // integer division makes any Param1 below 100000 add nothing.
      if (e.Param1 > 1) {
        wx = (std::abs(static_cast<int64_t>(e.X2) - e.X1) / 2) * (e.Param1 / 100000) / 100;
        wy = (std::abs(static_cast<int64_t>(e.Y2) - e.Y1) / 2) * (e.Param1 / 100000) / 100;
      }
      MergeBox(box, std::min(e.X1, e.X2) - wx, std::min(e.Y1, e.Y2) - wy, std::max(e.X1, e.X2) + wx,
               std::max(e.Y1, e.Y2) + wy);
      return;
    }
    case 15: case 19: case 23: case 25: case 26: case 32: case 119: case 124: case 151: case 166: case 168:
      MergeArc(box, e);
      return;
    case 37: case 42: case 43: case 44: case 53: case 60: case 68: case 107:
      MergeBox(box, e.X1, e.Y1, e.X2, e.Y2);
      Merge(box, e.Param1, e.Param2);
      return;
    case 38: case 108:
      MergeBox(box, e.X1, e.Y1, e.X2, e.Y2);
      Merge(box, e.Param1, e.Param2);
      Merge(box, e.Param3, e.Param4);
      return;
    case 51:
      MergeText(box, e);
      return;
    case 70: {
      freeinput::MeasureBox p;
      MergeBox(p, e.X1, e.Y1, e.X2, e.Y2);
      // Only the y of the third point is stored here, so it is paired with X1; kind 73 below
      // stores only the x and pairs it with Y1.
      Merge(p, e.X1, e.Param2);
      MergeWidened(box, p, 1200, 1200, 1200, 1200);
      return;
    }
    case 73: {
      freeinput::MeasureBox p;
      MergeBox(p, e.X1, e.Y1, e.X2, e.Y2);
      Merge(p, e.Param1, e.Y1);
      MergeWidened(box, p, 1200, 1200, 1200, 1200);
      return;
    }
    case 76: {
      freeinput::MeasureBox p;
      MergeBox(p, e.X1, e.Y1, e.X2, e.Y2);
      Merge(p, e.Param1, e.Param2);
      MergeWidened(box, p, 10000, 10000, 10000, 10000);
      return;
    }
    case 79: {
      // Word 3 holds the measured value, not a coordinate.
      freeinput::MeasureBox p;
      Merge(p, e.X1, e.Y1);
      Merge(p, e.X2, e.Param2);
      MergeWidened(box, p, 1200, 1200, 10000, 1200);
      return;
    }
    default:
      // Records inside a fill run add nothing by themselves; their points are merged from the head
      // by AddRegionOutlineExtent.
      if (IsFillRunRecord(e.Kind)) return;
      MergeBox(box, e.X1, e.Y1, e.X2, e.Y2);
      return;
  }
}

void AddRegionOutlineExtent(int s, int head, freeinput::MeasureBox& box) {
  const int end = FillRunEnd(s, head);
  for (int r = head + 1; r < end; ++r) {
    const freedata::FreeDataElement& e = El(s, r);
    if (e.Kind == 181 || e.Kind == 184) {
      // Up to four outline points; an unused pair is 0, 0.
      const int32_t p[4][2] = {{e.X1, e.Y1}, {e.X2, e.Y2}, {e.Param1, e.Param2}, {e.Param3, e.Param4}};
      for (const auto& pt : p)
        if (pt[0] != 0 || pt[1] != 0) Merge(box, pt[0], pt[1]);
    } else if (e.Kind == 183) {
      Merge(box, e.X1, e.Y1);  // where a hole's outline starts
    }
  }
}

// The box and count are reset before the store is looked at, so an unallocated store reads as an
// empty selection. Current(s) ends as the last selected element and keeps its old value if there
// is none.
void SelectionBounds(int s, int groupSelector, int from) {
  if (s < 1 || s > freedata::kSlotCount) return;
  freedata::Store& st = St();
  Edit.SelectionBox.Clear();
  freeinput::Free.SelectedCount = 0;
  if (!st.Allocated()) return;
  const int count = std::min(Count(s), st.MaxFreeData);
  from = std::max(from, 1);
  for (int i = from; i < count; ++i) {
    const freedata::FreeDataElement& e = st.At(s, i);
    // States 1 to 9 count as selected; 10 and anything below 1 do not.
    if (e.State == 10 || e.State < 1) continue;
    AddElementExtent(e, Edit.SelectionBox);
    // A region picked by its head is as wide as its outline.
    if (e.Kind == 180) AddRegionOutlineExtent(s, i, Edit.SelectionBox);
    // A vertex chain counts once, at its first vertex: a selected polyline of five records adds 1
    // to the count, though all five widen the box.
    if (!freedata::IsVertexChainKind(e.Kind) || e.Param1 == 1) ++freeinput::Free.SelectedCount;
    Current(s) = i;
  }
  if (groupSelector == kElementsOnly || !WorkSurface(s) || !freedata::GroupTable.Allocated()) return;
  for (int g = 1; g < freedata::GroupLimit; ++g) {
    const freedata::TPdata& p = freedata::GroupTable.At(g, s);
    if (p.State != 1) continue;
    Merge(Edit.SelectionBox, p.MinX, p.MinY);
    Merge(Edit.SelectionBox, p.MaxX, p.MaxY);
    Merge(Edit.SelectionBox, p.CornerX, p.CornerY);
  }
  if (groupSelector == kElementsAndGroupBoxes) return;
  // Pads the selector to the three digits used in group chains: 7 becomes "007", 42 becomes "042".
  std::string tail = "00" + std::to_string(groupSelector);
  tail = tail.substr(tail.size() - 3);
  std::vector<int> family;
  for (int g = 1; g < freedata::GroupLimit; ++g) {
    const freedata::TPdata& p = freedata::GroupTable.At(g, s);
    // A chain is a row of three-digit group numbers. For selector 7, both "007" and "012007" end
    // in "007", so groups 7 and 12 join the family under their leading numbers.
    if (p.State == 0 || p.Chain.size() < 3 || p.Chain.compare(p.Chain.size() - 3, 3, tail) != 0) continue;
    const std::string own = p.Chain.substr(0, 3);
    // std::stoi throws on text without leading digits, so such chains are passed over.
    if (own.find_first_not_of("0123456789") != std::string::npos) continue;
    family.push_back(std::stoi(own));
  }
  if (family.empty()) return;
  std::sort(family.begin(), family.end());
  for (int i = from; i < count; ++i) {
    // Marking comes after the measure, so elements that only become selected here are in neither
    // the box nor the count.
    freedata::FreeDataElement& e = st.At(s, i);
    if (e.GroupNo > 0 && std::binary_search(family.begin(), family.end(), e.GroupNo)) e.State = 2;
  }
}

// The marks are XOR: a second call with the same corners and view removes them. Callers therefore
// have to erase with the old corners before they change a box.
void DrawBoxCornerMarks(int s, int x1, int y1, int x2, int y2, int x3, int y3) {
  if (!WorkSurface(s)) return;
  const int64_t ax = WinX(s, x1), ay = WinY(s, y1);
  const int64_t bx = WinX(s, x2), by = WinY(s, y2);
  const int64_t cx = WinX(s, x3), cy = WinY(s, y3);
  const int64_t pts[4][2] = {{ax, ay}, {bx, by}, {cx, cy}, {ax + bx - cx, ay + by - cy}};
  for (const auto& p : pts) {
    if (p[0] < INT32_MIN || p[0] > INT32_MAX || p[1] < INT32_MIN || p[1] > INT32_MAX) continue;
    freerender::DrawHandleMarkXor(s, static_cast<int>(p[0]), static_cast<int>(p[1]));
  }
}

namespace {

// Half the 32-bit range, so that the width or height between two clamped values still fits an int.
int Clamp32(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); }

}  // namespace

gdi::Canvas* BackgroundCanvas(int s, gdi::BrushStyle brush) {
  if (!WorkSurface(s)) return nullptr;
  const auto target = parts::SurfaceTarget(s);
  parts::SetTargetPenColorCode(app::Live.SheetBackgroundColor, target);
  parts::SetTargetBrushColor(app::Live.SheetBackgroundColor, target);
  gdi::Canvas* c = parts::CanvasOf(target);
  if (!c) return nullptr;
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetPenMode(gdi::PenMode::Copy);
  c->SetBrushStyle(brush);
  return c;
}

void EraseSelectionBox(int s) {
  if (!freeinput::FreeModeFlag) return;
  gdi::Canvas* c = BackgroundCanvas(s, gdi::BrushStyle::Solid);
  if (!c) return;
  const freeinput::MeasureBox& b = Edit.SelectionBox;
  // The margin of 1200 units and one pixel reaches past lines and marks drawn on the edge of the
  // measured box.
  c->Rectangle(Clamp32(WinX(s, static_cast<int64_t>(b.MinX) - 1200) - 1),
               Clamp32(WinY(s, static_cast<int64_t>(b.MinY) - 1200) - 1),
               Clamp32(WinX(s, static_cast<int64_t>(b.MaxX) + 1200) + 1),
               Clamp32(WinY(s, static_cast<int64_t>(b.MaxY) + 1200) + 1));
}

void FillWindowRect(int s, int x1, int y1, int x2, int y2) {
  if (!freeinput::FreeModeFlag) return;
  gdi::Canvas* c = BackgroundCanvas(s, gdi::BrushStyle::Solid);
  if (!c) return;
  c->Rectangle(x1, y1, x2, y2);
  // Leaves the brush clear so that outlines drawn next are not filled; EraseSelectionBox leaves it
  // solid.
  c->SetBrushStyle(gdi::BrushStyle::Clear);
}

// Expects x1, y1 as the left and top: widening moves the first corner up and left and the second
// down and right.
void FillWindowRectOfBox(int s, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int widen) {
  FillWindowRect(s, Clamp32(WinX(s, x1 - widen)), Clamp32(WinY(s, y1 - widen)), Clamp32(WinX(s, x2 + widen)),
                 Clamp32(WinY(s, y2 + widen)));
}

// Measures afresh, so it also replaces the shared box, the count and Current(s). The box is tested
// besides the count because a selected group, or a chain vertex other than the first, widens the
// box without being counted.
bool SelectionBox(int s, int& minX, int& minY, int& maxX, int& maxY) {
  SelectionBounds(s, 0);
  const freeinput::MeasureBox& b = Edit.SelectionBox;
  minX = b.MinX;
  minY = b.MinY;
  maxX = b.MaxX;
  maxY = b.MaxY;
  return freeinput::Free.SelectedCount > 0 || b.MinX != kEmptyBox;
}

}  // namespace freeedit
