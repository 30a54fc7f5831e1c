// Insert and delete one block row or column on every surface that shows
// the same drawing, with the block texts, the continuation of line parts
// across an inserted row or column, and the Free Mode elements beyond the
// cut line moved by one block.
#include "block/block_hooks.h"
#include "model/command_state.h"
#include "free/sheet/block_cell.h"
#include "model/block_state.h"
#include "free/block_mode/block_text.h"
#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "platform/message_box.h"
#include "undo/action_undo.h"
#include "sheets/overview.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "sheets/view_math.h"
#include "undo/undo_snapshot.h"
#include "free/edit/selection_clear.h"
#include "free/edit/selection_move.h"

#include <QApplication>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace sheets {

using block::BlockMode;

using freeinput::Free;

namespace {

using Range = std::pair<int, int>;

// Both ends of a range count, so a single part is written as a pair of equal numbers, such as {66,
// 66}.
bool InRanges(int p, std::initializer_list<Range> ranges) {
  for (const auto& [lo, hi] : ranges)
    if (p >= lo && p <= hi) return true;
  return false;
}

// Parts above an inserted row whose vertical main line goes on (part 226)
// or whose sub line goes on (part 234).
bool InS226(int p) {
  // The two tables overlap: parts 234 .. 238, for example, stand in both. The caller tests this
  // one first and lets the other overwrite its result.
  return InRanges(p, {{1, 80},      {161, 224},   {226, 232},   {234, 240},   {273, 298},   {801, 816},
                      {819, 820},   {832, 845},   {850, 850},   {857, 857},   {866, 872},   {881, 889},
                      {892, 893},   {898, 898},   {913, 918},   {927, 928},   {935, 935},   {937, 944},
                      {961, 1000},  {1009, 1024}, {1041, 1056}, {1074, 1074}, {1078, 1078}, {1089, 1090},
                      {1106, 1112}, {1201, 1232}, {1265, 1266}, {1269, 1270}});
}

bool InS234(int p) {
  return InRanges(p, {{66, 66},     {234, 238},   {282, 282},   {286, 286},   {290, 290},   {294, 294},
                      {298, 298},   {859, 859},   {874, 879},   {890, 890},   {894, 894},   {900, 900},
                      {938, 939},   {942, 942},   {996, 996},   {1021, 1021}, {1057, 1072}, {1082, 1082},
                      {1086, 1086}, {1097, 1098}, {1114, 1120}, {1233, 1264}, {1273, 1274}, {1277, 1278}});
}

// True for s itself as well, provided its file is open, so loops using this test cover s without a
// special case.
bool SameFileOpen(int i, int s) { return Doc(i).FileOpen && Doc(i).FileName == Doc(s).FileName; }

struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// ShiftElementsBeyondLine moves its elements without setting these points, so each row or column
// operation must call this first. Offsets of an earlier move are reset.
void PrepareMove(int fromX, int fromY, int toX, int toY) {
  freeinput::MoveVectorState& mv = Free.MoveVector;
  mv.FromX = fromX;
  mv.FromY = fromY;
  mv.ToX = toX;
  mv.ToY = toY;
  mv.OffsetX = mv.OffsetY = 0;
}

void ClearSelectionOf(int s) {
  freeedit::ClearSelection(s);
}

void RepaintSameFile(int s) {
  for (int i = 1; i <= SurfaceCount; ++i) {
    if (!SameFileOpen(i, s)) continue;
    // The repaint runs with CurrentSurface on the surface being drawn. Afterwards s is the current
    // one, whichever was current before.
    Surfaces.CurrentSurface = i;
    RepaintSurface(i);
  }
  Surfaces.CurrentSurface = s;
}

void UndoBefore(int s, int mode, int firstColumn, int firstRow, int lastColumn, int lastRow) {
  const undo::BlockRect r{firstColumn, firstRow, lastColumn, lastRow};
  undo::PushSnapshot(undo::OpSnapRegionBefore, s, mode, 1, &r);
}

// Undo after, the overview and the flags that end every row or column operation.
void Finish(int s, int firstColumn, int firstRow, int lastColumn, int lastRow) {
  // The caller passes the rectangle that holds the shifted content. This record must be pushed
  // before the group ends, to stay together with the one from UndoBefore.
  const undo::BlockRect r{firstColumn, firstRow, lastColumn, lastRow};
  undo::PushSnapshot(undo::OpSnapRegionAfter, s, 1, 1, &r);
  undo::EndUndoGroup();
  undo::TrimUndoHistory();
  undo::EnableUndoUi();
  RedrawOverview();
  for (int i = 1; i <= SurfaceCount; ++i) Doc(i).SheetChanged = true;
  BlockMode.SourceSurface = BlockMode.TargetSurface = s;
  Ctl.GhostState = 1;
}

// The two snapshot records of the operation must fit, or it is refused.
bool RoomForOperation() { return undo::ReserveUndo(2); }

}  // namespace

// Inserts an empty row at a by moving row a and everything below it down by one, then lets lines
// run on through the gap. With 112 as the last row, a may be 0 .. 110. lineY is the same cut in
// view pixels, for the Free Mode elements.
void InsertBlockRow(int a, int lineY, int s) {
  if (!ValidSurface(s) || a < 0 || a + 1 >= block::LastBlockRow) return;
  if (!RoomForOperation()) return;
  WaitCursor wait;
  // Opened before the first change and joined once the elements have moved, so it spans both the
  // block change and the element move.
  ActionUndoGroup group;
  ClearSelectionOf(s);
  // One block down: for a = 5 the vector runs from 4 to 5 block units. The deletion swaps the ends
  // and gives one block up.
  PrepareMove(0, (a - 1) * kBlockUnits, 0, a * kBlockUnits);
  // One row more than the used extent, because the last used row is about to move there.
  UndoBefore(s, 1, 0, a, block::UsedExtent(s).Column, block::UsedExtent(s).Row + 1);
  block::Grid& g = block::BlockGrid();
  for (int i = 1; i <= SurfaceCount; ++i) {
    if (!SameFileOpen(i, s)) continue;
    // The grid has no row 113: content pushed past row 112 is dropped.
    const int lastRow = std::min(block::UsedExtent(i).Row, block::LastBlockRow - 1);
    const int lastColumn = std::min(block::UsedExtent(i).Column, block::LastBlockColumn);
    // From the bottom up, so that each row is copied before it is overwritten. From the top down,
    // row a would be repeated in all the rows below.
    for (int r = lastRow; r >= a; --r)
      for (int level = 0; level < block::kLevels; ++level) {
        if (BlockMode.BlockLevelLocked[level]) continue;
        for (int c = 0; c <= lastColumn; ++c) g.Cell(i, level, c, r + 1) = g.Cell(i, level, c, r);
      }
    for (int level = 0; level < block::kLevels; ++level) {
      for (int c = 0; c <= lastColumn; ++c) {
        if (!BlockMode.BlockLevelLocked[level]) g.Cell(i, level, c, a) = block::BlockCell{};
        // The check at the top already keeps a + 1 under the last row, so a >= 1 decides here: row
        // 0 has nothing above it that could run on.
        if (!(a + 1 < block::LastBlockRow && a >= 1)) continue;
        // Row a + 1 now holds what stood in row a. Where that is blank, no line has to cross the
        // gap.
        if (g.Cell(i, level, c, a + 1).Part == 0) continue;
        block::BlockCell& cell = g.Cell(i, level, c, a);
        const block::BlockCell above = g.Cell(i, level, c, a - 1);
        if (above.Part != 0) {
          const int p = above.Part;
          // The new cell takes the offset of the part above, so that the line goes on in the same
          // position. Its other fields are left alone.
          auto put = [&](int part) {
            cell.Part = static_cast<uint16_t>(part);
            cell.OffsetCode = above.OffsetCode;
          };
          // The tests run in order and a later match overwrites an earlier one. Part 80 above
          // gives 226; part 234 is in both tables and ends as 234; part 946 matches only the third
          // test and gives 546.
          if (InS226(p)) put(226);
          if (InS234(p)) put(234);
          if (InRanges(p, {{546, 550}, {946, 950}, {1075, 1075}, {1079, 1079}})) put(546);
          if (InRanges(p, {{554, 558}, {954, 958}, {1083, 1083}, {1087, 1087}})) put(554);
        }
        // These parts act from two rows up, even when the row between is blank. The test comes
        // last and overrides the result from the row above: part 90 in row a - 2 gives 226 with
        // the offset of that part.
        if (a > 1) {
          const block::BlockCell twoAbove = g.Cell(i, level, c, a - 2);
          if (InRanges(twoAbove.Part, {{81, 112}, {129, 133}, {145, 160}, {353, 360}, {481, 512}})) {
            cell.Part = 226;
            cell.OffsetCode = twoAbove.OffsetCode;
          }
        }
      }
    }
    // Texts have no level, so they move in a separate pass that ignores the locks, again from the
    // bottom up.
    for (int r = lastRow; r >= a; --r)
      for (int c = 0; c <= lastColumn; ++c) g.Text(i, c, r + 1) = g.Text(i, c, r);
    for (int c = 0; c <= block::LastBlockColumn; ++c) g.Text(i, c, a).fill(' ');
    // Grows only after the loops that used the old value, and stops at the last row. The record at
    // the end reads this new extent.
    block::UsedExtent(i).Row = std::min(block::UsedExtent(i).Row + 1, block::LastBlockRow);
  }
  // Axis 1 compares y values only, so the zero for lineX plays no part in choosing elements.
  ShiftElementsBeyondLine(s, 1, 0, lineY);
  group.Join();
  RepaintSameFile(s);
  Finish(s, 0, a + 1, block::UsedExtent(s).Column, block::UsedExtent(s).Row);
}

// Closes the gap by moving the rows below a up by one on every surface with this file open. No
// continuation parts are needed, as the neighbours of the removed row now touch.
void DeleteBlockRow(int a, int lineY, int s) {
  if (!ValidSurface(s) || a < 0 || a > block::LastBlockRow) return;
  if (!RoomForOperation()) return;
  WaitCursor wait;
  ActionUndoGroup group;
  ClearSelectionOf(s);
  PrepareMove(0, a * kBlockUnits, 0, (a - 1) * kBlockUnits);
  UndoBefore(s, 0, 0, a, block::UsedExtent(s).Column, block::UsedExtent(s).Row);
  block::Grid& g = block::BlockGrid();
  for (int i = 1; i <= SurfaceCount; ++i) {
    if (!SameFileOpen(i, s)) continue;
    const int last = std::min(block::UsedExtent(i).Row, block::LastBlockRow);
    const int lastColumn = std::min(block::UsedExtent(i).Column, block::LastBlockColumn);
    // A row beyond the used extent holds nothing: there is nothing to close up.
    if (a > last) continue;
    // From the top down, the reverse of inserting. With a = 5 and last = 8, row 5 takes 6, 6 takes
    // 7 and 7 takes 8.
    for (int r = a; r < last; ++r) {
      for (int level = 0; level < block::kLevels; ++level) {
        if (BlockMode.BlockLevelLocked[level]) continue;
        for (int c = 0; c <= lastColumn; ++c) g.Cell(i, level, c, r) = g.Cell(i, level, c, r + 1);
      }
      for (int c = 0; c <= lastColumn; ++c) g.Text(i, c, r) = g.Text(i, c, r + 1);
    }
    // The last row has been copied up and would otherwise stand twice. When a is the last row
    // itself, the loop above does nothing and this clearing is the whole deletion.
    for (int level = 0; level < block::kLevels; ++level) {
      if (BlockMode.BlockLevelLocked[level]) continue;
      for (int c = 0; c <= lastColumn; ++c) g.Cell(i, level, c, last) = block::BlockCell{};
    }
    for (int c = 0; c <= lastColumn; ++c) g.Text(i, c, last).fill(' ');
  }
  ShiftElementsBeyondLine(s, 1, 0, lineY);
  group.Join();
  RepaintSameFile(s);
  Finish(s, 0, a, block::UsedExtent(s).Column, block::UsedExtent(s).Row - 1);
}

// Works like InsertBlockRow turned by 90 degrees, but the continuation follows its own rules: the
// part to the right of the gap picks the new one. With 160 as the last column, c may be 0 .. 159.
void InsertBlockColumn(int c, int lineX, int s) {
  if (!ValidSurface(s) || c < 0 || c >= block::LastBlockColumn) return;
  if (!RoomForOperation()) return;
  WaitCursor wait;
  ActionUndoGroup group;
  ClearSelectionOf(s);
  PrepareMove((c - 1) * kBlockUnits, 0, c * kBlockUnits, 0);
  // One column beyond the used extent, where the last used column will stand afterwards.
  UndoBefore(s, 0, c, 0, block::UsedExtent(s).Column + 1, block::UsedExtent(s).Row);
  block::Grid& g = block::BlockGrid();
  for (int i = 1; i <= SurfaceCount; ++i) {
    if (!SameFileOpen(i, s)) continue;
    // The grid has no column 161: content pushed past column 160 is dropped.
    const int lastColumn = std::min(block::UsedExtent(i).Column, block::LastBlockColumn - 1);
    const int lastRow = std::min(block::UsedExtent(i).Row, block::LastBlockRow);
    // From right to left, so that each column is copied before its neighbour is written over it.
    for (int k = lastColumn; k >= c; --k)
      for (int level = 0; level < block::kLevels; ++level) {
        if (BlockMode.BlockLevelLocked[level]) continue;
        for (int r = 0; r <= lastRow; ++r) g.Cell(i, level, k + 1, r) = g.Cell(i, level, k, r);
      }
    for (int level = 0; level < block::kLevels; ++level) {
      for (int r = 0; r <= lastRow; ++r) {
        if (!BlockMode.BlockLevelLocked[level]) g.Cell(i, level, c, r) = block::BlockCell{};
        // Column 0 has no left neighbour, so no line can enter the gap from there.
        if (c < 1) continue;
        const block::BlockCell left = g.Cell(i, level, c - 1, r);
        // On a shifted level R is the part that stood in column c before. Both sides must hold a
        // part: L = 0 ends the test, and R = 0 falls in none of the ranges below.
        const int R = g.Cell(i, level, c + 1, r).Part, L = left.Part;
        if (L == 0) continue;
        int part = 0;
        // False only when the left part is lp with OrientationCode 1, which stops the line at the
        // gap. With R = 226, a left 228 of orientation 1 leaves the cell empty; orientation 0
        // gives 225.
        auto unless = [&](int lp) { return !(L == lp && left.OrientationCode == 1); };
        // The ranges do not overlap, so their order is free. R = 300 gives 233 whatever part
        // stands on the left, and 945 .. 950 share the result 545 with 545 .. 550.
        if (R >= 225 && R <= 230) part = unless(228) ? 225 : 0;
        else if (R >= 233 && R <= 238) part = unless(236) ? 233 : 0;
        else if (R >= 241 && R <= 400) part = 233;
        else if (R >= 545 && R <= 550) part = unless(548) ? 545 : 0;
        else if (R >= 553 && R <= 558) part = unless(556) ? 553 : 0;
        else if (R >= 945 && R <= 950) part = unless(948) ? 545 : 0;
        else if (R >= 953 && R <= 958) part = unless(956) ? 553 : 0;
        // Sets the part number alone, so the offset of the left part is not carried over as it is
        // for rows.
        if (part) g.Cell(i, level, c, r).Part = static_cast<uint16_t>(part);
      }
    }
    for (int k = lastColumn; k >= c; --k)
      for (int r = 0; r <= lastRow; ++r) g.Text(i, k + 1, r) = g.Text(i, k, r);
    // Blanks the column over the full grid height, including rows below the used extent.
    for (int r = 0; r <= block::LastBlockRow; ++r) g.Text(i, c, r).fill(' ');
    block::UsedExtent(i).Column = std::min(block::UsedExtent(i).Column + 1, block::LastBlockColumn);
  }
  // Axis 0 compares x values only. This runs once for s, outside the loop over the surfaces that
  // show the file.
  ShiftElementsBeyondLine(s, 0, lineX, 0);
  group.Join();
  RepaintSameFile(s);
  Finish(s, c + 1, 0, block::UsedExtent(s).Column, block::UsedExtent(s).Row);
}

// The counterpart of DeleteBlockRow: the columns to the right of c move left by one, and the
// element vector points one block left.
void DeleteBlockColumn(int c, int lineX, int s) {
  if (!ValidSurface(s) || c < 0 || c > block::LastBlockColumn) return;
  if (!RoomForOperation()) return;
  WaitCursor wait;
  ActionUndoGroup group;
  ClearSelectionOf(s);
  PrepareMove(c * kBlockUnits, 0, (c - 1) * kBlockUnits, 0);
  UndoBefore(s, 0, c, 0, block::UsedExtent(s).Column, block::UsedExtent(s).Row);
  block::Grid& g = block::BlockGrid();
  for (int i = 1; i <= SurfaceCount; ++i) {
    if (!SameFileOpen(i, s)) continue;
    const int last = std::min(block::UsedExtent(i).Column, block::LastBlockColumn);
    const int lastRow = std::min(block::UsedExtent(i).Row, block::LastBlockRow);
    if (c > last) continue;
    // From left to right, so that each column is read before it is overwritten. With c equal to
    // last there is nothing to move.
    for (int k = c; k < last; ++k) {
      for (int level = 0; level < block::kLevels; ++level) {
        if (BlockMode.BlockLevelLocked[level]) continue;
        for (int r = 0; r <= lastRow; ++r) g.Cell(i, level, k, r) = g.Cell(i, level, k + 1, r);
      }
      for (int r = 0; r <= lastRow; ++r) g.Text(i, k, r) = g.Text(i, k + 1, r);
    }
    // Empties the column that was copied left, on unlocked levels only, since locked ones did not
    // move.
    for (int level = 0; level < block::kLevels; ++level) {
      if (BlockMode.BlockLevelLocked[level]) continue;
      for (int r = 0; r <= lastRow; ++r) g.Cell(i, level, last, r) = block::BlockCell{};
    }
    for (int r = 0; r <= lastRow; ++r) g.Text(i, last, r).fill(' ');
  }
  ShiftElementsBeyondLine(s, 0, lineX, 0);
  group.Join();
  RepaintSameFile(s);
  Finish(s, c, 0, block::UsedExtent(s).Column - 1, block::UsedExtent(s).Row);
}

namespace {

// Says which points of an element must lie beyond the cut line for it to move along. Chain stands
// for an element stored in several rows that is judged as a whole.
enum class Test { Never, FirstPoint, TwoPoints, ThreePoints, FourPoints, Chain };

Test TestOfKind(int k) {
  switch (k) {
    case 5: case 51: return Test::FirstPoint;
    case 42: case 43: case 44: case 53: case 60: case 68: case 70: case 71: case 72: case 73: case 74: case 75:
    case 76: case 107:
      return Test::ThreePoints;
    case 108: return Test::FourPoints;
    case 6: case 7: case 8: case 9: case 12: case 109: case 113: case 157: case 158: case 159: case 170: case 171:
      return Test::Chain;
    case 0: case 11: case 13: case 14: case 16: case 17: case 18: case 30: case 31: case 37: case 38: case 48: case 52:
    case 55: case 56: case 57: case 58: case 62: case 77: case 78: case 79: case 80: case 106: case 112: case 161:
    case 162: case 167: case 169:
      return Test::Never;
    default:
      // Kinds not named above and outside these ranges are judged by their two end points: 99
      // falls between two ranges and gives TwoPoints, while 100 gives Never.
      if ((k >= 83 && k <= 98) || (k >= 100 && k <= 102) || (k >= 114 && k <= 118) || (k >= 125 && k <= 150) ||
          k >= 172)
        return Test::Never;
      return Test::TwoPoints;
  }
}

}  // namespace

// Marks the elements and groups beyond the line with State 1, lets MoveCopySelection shift them by
// the prepared move vector, then drops the marks. The caller must have called PrepareMove. Axis 0
// looks at x, any other value at y.
void ShiftElementsBeyondLine(int s, int axis, int lineX, int lineY) {
  if (!ValidSurface(s)) return;
  freedata::Store& st = freedata::FreeDataStore;
  // Without the element move nothing can follow the blocks.
  if (!st.Allocated()) return;
  // Marks left from the user's own selection would move along with the new ones, so they are
  // dropped first.
  ClearSelectionOf(s);
  const SheetView& v = View(s);
  // From view pixels to sheet units: lineX 100 with ZoomDivisor 8 and OriginX 400 gives 1200.
  const int X = lineX * v.ZoomDivisor + v.OriginX, Y = lineY * v.ZoomDivisor + v.OriginY;
  // A point exactly on the line counts as beyond it.
  auto beyond = [&](int x, int y) { return axis == 0 ? x >= X : y >= Y; };
  auto before = [&](int x, int y) { return axis == 0 ? x < X : y < Y; };
  const SurfaceDocument& d = Doc(s);
  // Capped so that the highest index used is MaxFreeData. The loops start at 1 and leave out
  // element 0.
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
  auto movable = [&](const freedata::FreeDataElement& e) {
    // Deleted elements, those with State 10 and those on hidden or locked layers stay where they
    // are.
    return !e.Deleted() && e.State != 10 && d.LayerVisible[e.Layer] && !d.LayerLocked[e.Layer];
  };
  for (int i = 1; i < count; ++i) {
    freedata::FreeDataElement& e = st.At(s, i);
    if (!movable(e)) continue;
    switch (TestOfKind(e.Kind)) {
      case Test::Never: break;
      case Test::FirstPoint:
        if (beyond(e.X1, e.Y1)) e.State = 1;
        break;
      case Test::TwoPoints:
        // An element crossing the line stays put: with X = 1200, one from 900 to 1500 fails on its
        // first point.
        if (beyond(e.X1, e.Y1) && beyond(e.X2, e.Y2)) e.State = 1;
        break;
      case Test::ThreePoints:
        if (beyond(e.X1, e.Y1) && beyond(e.X2, e.Y2) && beyond(e.Param1, e.Param2)) e.State = 1;
        break;
      case Test::FourPoints:
        if (beyond(e.X1, e.Y1) && beyond(e.X2, e.Y2) && beyond(e.Param1, e.Param2) && beyond(e.Param3, e.Param4))
          e.State = 1;
        break;
      case Test::Chain: {
        // Only the row with Param1 = 1 stands for the chain, and its Param2 gives the number of
        // rows. The other rows are passed over here and marked through it.
        if (e.Param1 != 1) break;
        const int n = e.Param2;
        bool selected = true;
        // The second limit stops a row count that would run past the stored elements.
        for (int k = 0; k < n && i + k < count; ++k) {
          const freedata::FreeDataElement& row = st.At(s, i + k);
          if (before(row.X1, row.Y1) && before(e.X2, e.Y2)) {
            selected = false;
            break;
          }
        }
        // All rows are marked together, so that a chain moves whole or not at all.
        if (selected)
          for (int k = 0; k < n && i + k < count; ++k) st.At(s, i + k).State = 1;
        break;
      }
    }
  }
  if (freedata::GroupTable.Allocated()) {
    for (int grp = 1; grp < freedata::GroupLimit; ++grp) {
      freedata::TPdata& t = freedata::GroupTable.At(grp, s);
      // An empty chain would be a prefix of every other one and match every group in the test
      // below, so it must be left out.
      if (t.Chain.empty() || t.Chain.size() > 3) continue;
      // Both edges are tested, so a group that the line cuts through stays in place.
      const bool wholly = axis == 0 ? (t.MinX >= X && t.MaxX >= X) : (t.MinY >= Y && t.MaxY >= Y);
      if (!wholly) continue;
      t.State = 1;
      // One element on a locked layer holds the whole group back. It may belong to the group
      // itself or to one whose chain begins with this group's chain: for "AB" a member of "ABC"
      // counts, one of "AC" does not.
      for (int i = 1; i < count; ++i) {
        const freedata::FreeDataElement& e = st.At(s, i);
        if (e.GroupNo <= 0 || e.GroupNo >= freedata::GroupLimit || !d.LayerLocked[e.Layer]) continue;
        const std::string& chain = freedata::GroupTable.At(e.GroupNo, s).Chain;
        if (e.GroupNo == grp || chain.compare(0, t.Chain.size(), t.Chain) == 0) {
          t.State = 0;
          break;
        }
      }
    }
  }
  // A fixed figure, not a count: the loops above do not add up what they mark.
  Free.SelectedCount = 10000;
  // Copy settings of an earlier command are reset before the call and are not restored afterwards.
  app::Commands.CopyMode = 0;
  app::Commands.RepeatCopyMode = 0;
  // Source and target are made the same surface, so the elements stay on their sheet.
  Free.MoveVector.SourceSurface = Free.MoveVector.TargetSurface;
  freeedit::MoveCopySelection(s, lineX, lineY);
  // The marks served this move only; left set, they would remain as a selection.
  ClearSelectionOf(s);
}

}  // namespace sheets
