/*
 * Edits the part in one block cell by rewriting its orientation and offset codes, then brings the
 * sheets that show it up to date. An edit runs in a fixed order: check the arguments and the level
 * lock, record the cell, change it, repaint its surroundings, record it again, redraw a wider
 * area. The cell tools and the rotation share the undo store, the block grid and the global
 * drawing state in BlockMode. A separate routine draws the levels of one cell side by side on the
 * parts box, borrowing surface 5 and the global part transform for it.
 */
#include "free/block_mode/block_tools.h"

#include "free/sheet/block_cell.h"
#include "block/block_codes.h"
#include "block/block_hooks.h"
#include "block/part_bridge.h"
#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "model/element_store.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/surface_state.h"
#include "model/undo_store.h"

#include <algorithm>

namespace block {

namespace {

// Without room, both record functions return without storing anything, while the edit that called
// them still goes ahead.
bool UndoRoom() { return undo::UndoStore.UndoTop < freedata::FreeDataStore.MaxFreeData; }

// Shared frame of the mirror and shift tools; the change callback gets the live grid cell by
// reference. A locked level is redrawn but neither changed nor recorded.
template <class Change>
void CellTool(int column, int row, int level, int s, Change change) {
  if (!sheets::ValidSurface(s) || !ValidCell(column, row) || level < 0 || level >= kLevels) return;
  if (BlockMode.BlockLevelLocked[static_cast<size_t>(level)]) {
    RedrawBlocksAround(column, row, s);
    return;
  }
  // Must come before the change: the push after it passes the same arguments, so only the moment
  // of the call tells the old cell state from the new one.
  RecordBlockCellUndo(column, row, level, s);
  change(BlockGrid().Cell(s, level, column, row));
  RepaintBlockNeighbourhood(column, row, s);
  RecordBlockCellRedo(column, row, level, s);
  RedrawBlocksAround(column, row, s);
}

bool SameDrawing(int a, int b) { return sheets::ShowsSameDrawing(a, b); }

}  // namespace

// --------------------------------------------------------------- undo records

void RecordBlockCellUndo(int column, int row, int level, int s) {
  if (!UndoRoom() || !ValidCell(column, row) || !sheets::ValidSurface(s)) return;
  undo::PushBlockCell(undo::OpBlockCell, s, column, row, level);
  undo::EnableUndoUi();
}

// Second half of the pair opened by RecordBlockCellUndo. It closes the undo group, so the states
// before and after the edit form one step, and only then trims the history.
void RecordBlockCellRedo(int column, int row, int level, int s) {
  if (!UndoRoom() || !ValidCell(column, row) || !sheets::ValidSurface(s)) return;
  undo::PushBlockCell(undo::OpBlockCell, s, column, row, level);
  undo::EndUndoGroup();
  undo::TrimUndoHistory();
}

// --------------------------------------------------------------- redraws

void RedrawBlocksAround(int column, int row, int s) {
  // The area reaches one row further up than down and is clipped to the grid: around cell (1, 1)
  // only columns 1 to 3 and rows 1 to 3 are drawn.
  for (int r = row - 3; r <= row + 2; ++r)
    for (int c = column - 2; c <= column + 2; ++c)
      if (c >= 1 && r >= 1 && c <= LastBlockColumn && r <= LastBlockRow) DrawBlockCell(c, r, s, 1);
}

void RepaintBlockNeighbourhood(int column, int row, int s) {
  if (!sheets::ValidSurface(s)) return;
  for (int w = 1; w <= 4; ++w) {
    if (!SameDrawing(w, s)) continue;
    const sheets::SheetView& v = sheets::View(w);
    const int k = v.BlockPixels, c0 = v.ScrollColumn, r0 = v.ScrollRow;
    // Covers three by three cells in window pixels. With 30-pixel blocks and no scroll, column 5,
    // row 3 gives left 120, top 60, right 210, bottom 150.
    BlockMode.FreeRedrawRect = {(column - c0 - 1) * k, (row - r0 - 1) * k, (column - c0 + 2) * k, (row - r0 + 2) * k};
    if (gdi::Canvas* c = SheetCanvas(w)) {
      const gdi::ColorRef paper = PaperColor();
      c->SetPenColor(paper);
      c->SetPenStyle(gdi::PenStyle::Solid);
      c->SetPenMode(gdi::PenMode::Copy);
      c->SetBrushColor(paper);
      c->SetBrushStyle(gdi::BrushStyle::Solid);
      const gdi::Rect& r = BlockMode.FreeRedrawRect;
      c->Rectangle(r.left, r.top, r.right, r.bottom);
    }
    // The paper fill wiped the neighbours too, so they are drawn again first and the edited cell
    // last, on top of them. Positions outside the grid are skipped.
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc)
        if ((dr || dc) && ValidCell(column + dc, row + dr)) DrawBlockCell(column + dc, row + dr, w, 0);
    DrawBlockCell(column, row, w, 2);
    if (gdi::Canvas* c = SheetCanvas(w)) {
      c->SetPenColor(0);
      c->SetBrushStyle(gdi::BrushStyle::Clear);
    }
  }
  // The sheet is painted afresh: a pass over the picture on the screen
  // would draw the picked element's XOR handle marks a second time, taking
  // them off (and the paper above took those in the cells away).
  const sheets::SheetView& v = sheets::View(s);
  RepaintSheet(s, v.ClientHeight, v.ClientWidth);
}

// Borrows the current surface, transform centre and transform origin, which are global, so they
// must be set back before returning.
void DrawBlockCellLevels(int column, int row, int s) {
  if (!sheets::ValidSurface(s) || !ValidCell(column, row)) return;
  gdi::Canvas* c = TargetCanvases.PartsBox;
  const gdi::Point keepOrigin = TransformOrigin();
  const int keepCenter = TransformCenter();
  sheets::CurrentSurface() = 5;
  sheets::SheetView& v5 = sheets::View(5);
  v5.ZoomDivisor = 40;
  v5.BlockPixels = 30;
  SetTransformCenter(60);
  if (c) {
    c->SetBrushColor(0xFFFFFF);
    c->SetBrushStyle(gdi::BrushStyle::Solid);
  }
  for (int i = 0; i < PartLevelCount; ++i) {
    if (c) {
      c->SetPenColor(gdi::Rgb(128, 128, 128));
      c->SetPenMode(gdi::PenMode::Copy);
      c->SetBrushColor(0xFFFFFF);
      c->SetBrushStyle(gdi::BrushStyle::Solid);
      // Boxes start 32 pixels apart: level 2 spans x 66 to 97 and level 3 starts at 98. An empty
      // level keeps its blank box.
      c->Rectangle(2 + 32 * i, 1, 33 + 32 * i, 32);
    }
    const BlockCell& cell = BlockGrid().Cell(s, i, column, row);
    if (cell.Part == 0) continue;
    LoadCellTransform(cell.OrientationCode, cell.OffsetCode);
    SetTransformOrigin(2 + 32 * i, 1);
    DrawPartOn(cell.Part, 5);
  }
  // Clears the last part's orientation and offset so that they don't carry over into later
  // drawing. The current surface becomes s, whichever one was current before.
  ResetCellTransform();
  SetTransformCenter(keepCenter);
  sheets::CurrentSurface() = s;
  SetTransformOrigin(keepOrigin.x, keepOrigin.y);
  if (Hook.RepaintPartsBox) Hook.RepaintPartsBox();
}

// --------------------------------------------------------------- cell tools

void RotateBlockPart(int c, int r, int level, int s, int recordUndo) {
  // Kept apart from CellTool because recording is optional here and a neighbouring cell may change
  // too. Any recordUndo value other than 1 leaves the history untouched.
  if (!sheets::ValidSurface(s) || !ValidCell(c, r) || level < 0 || level >= kLevels) return;
  if (BlockMode.BlockLevelLocked[static_cast<size_t>(level)]) {
    RedrawBlocksAround(c, r, s);
    BlockMode.BlockCursorCovered = 1;
    return;
  }
  if (recordUndo == 1) RecordBlockCellUndo(c, r, level, s);
  Grid& g = BlockGrid();
  BlockCell& cell = g.Cell(s, level, c, r);
  // Saved before the rotation because the electrode tables below are indexed by the old
  // orientation.
  const int oldCode = cell.OrientationCode;
  cell.OrientationCode = static_cast<uint8_t>(RotatedOrientation(oldCode));
  const int part = cell.Part;
  // The limit of 3 also keeps the index inside the four-row tables. For a part at (5, 5) with old
  // code 0, the electrode is looked for at (5, 6) and moved to (4, 5), which is where code 1 looks
  // next.
  if (oldCode <= 3 && ((part >= 169 && part <= 172) || part == 844)) {
    // The earth electrode under the arrester's lower lead turns with it.
    static constexpr int kExamined[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    static constexpr int kTarget[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    const int ec = c + kExamined[oldCode][0], er = r + kExamined[oldCode][1];
    const int tc = c + kTarget[oldCode][0], tr = r + kTarget[oldCode][1];
    // At the edges of the grid the electrode stays where it is.
    if (ValidCell(ec, er) && ValidCell(tc, tr)) {
      const int newCode = cell.OrientationCode;
      BlockCell& examined = g.Cell(s, level, ec, er);
      BlockCell& target = g.Cell(s, level, tc, tr);
      // An alias is stored under its base code, so 851 found here becomes 173 in the target.
      // Whatever part the target held is replaced.
      for (int electrode : {173, 174}) {
        const int alias = electrode == 173 ? 851 : 852;
        if (examined.Part == electrode || examined.Part == alias) {
          examined.Part = 0;
          target.Part = static_cast<uint16_t>(electrode);
          target.OrientationCode = static_cast<uint8_t>(newCode);
        }
      }
    }
  }
  // The offset turns along with the orientation, so a shifted part keeps its place relative to the
  // turn.
  cell.OffsetCode = static_cast<uint8_t>(RotatedOffset(cell.OffsetCode));
  RepaintBlockNeighbourhood(c, r, s);
  if (recordUndo == 1) RecordBlockCellRedo(c, r, level, s);
  RedrawBlocksAround(c, r, s);
  BlockMode.BlockCursorCovered = 1;
}

// Mirroring converts both codes, while the four shifts below change only the offset.
void MirrorBlockPart(int c, int r, int level, int s) {
  CellTool(c, r, level, s, [](BlockCell& cell) {
    cell.OrientationCode = static_cast<uint8_t>(MirroredOrientation(cell.OrientationCode));
    cell.OffsetCode = static_cast<uint8_t>(MirroredOffset(cell.OffsetCode));
  });
}
void ShiftBlockPartLeft(int c, int r, int level, int s) {
  CellTool(c, r, level, s, [](BlockCell& cell) { cell.OffsetCode = static_cast<uint8_t>(ShiftedOffsetLeft(cell.OffsetCode)); });
}
void ShiftBlockPartRight(int c, int r, int level, int s) {
  CellTool(c, r, level, s, [](BlockCell& cell) { cell.OffsetCode = static_cast<uint8_t>(ShiftedOffsetRight(cell.OffsetCode)); });
}
void ShiftBlockPartUp(int c, int r, int level, int s) {
  CellTool(c, r, level, s, [](BlockCell& cell) { cell.OffsetCode = static_cast<uint8_t>(ShiftedOffsetUp(cell.OffsetCode)); });
}
void ShiftBlockPartDown(int c, int r, int level, int s) {
  CellTool(c, r, level, s, [](BlockCell& cell) { cell.OffsetCode = static_cast<uint8_t>(ShiftedOffsetDown(cell.OffsetCode)); });
}

}  // namespace block
