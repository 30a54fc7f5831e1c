// Block region operations: grab and paste a region, move it, erase it and
// give its cells a forced colour or line width, with undo snapshots.
#include "free/sheet/block_cell.h"
#include "parts/part_state.h"
#include "model/block_state.h"
#include "free/block_mode/block_text.h"
#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "model/live_settings.h"
#include "model/block_grid.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "sheets/overview.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "undo/undo_snapshot.h"

#include <QApplication>

#include <algorithm>
#include <memory>

namespace sheets {

using block::BlockMode;

namespace {

// The region buffer, indexed by the source cell itself.
struct RegionBufferData {
  // Indexed level, row, column, whereas Grid::Cell takes the column before the row. Swapping the
  // two here would run past the array.
  std::array<std::array<std::array<block::BlockCell, block::kColumns>, block::kRows>, block::kLevels> cells{};
  std::array<std::array<block::CellText, block::kColumns>, block::kRows> text{};
};

RegionBufferData& Buffer() {
  // Built at the first use and kept until the program ends, so a grabbed region survives between
  // calls. The texts are filled with spaces because a blank cell text is spaces here, not zero
  // bytes.
  static auto* b = [] {
    auto* p = new RegionBufferData;
    for (auto& row : p->text)
      for (auto& t : row) t.fill(' ');
    return p;
  }();
  return *b;
}

// Tied to the scope, so the override cursor is taken back on each way out of an operation.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Compares names only; the callers test FileOpen themselves.
bool SameFile(int i, int s) { return Doc(i).FileName == Doc(s).FileName; }

// A region framed from right to left or bottom to top covers every cell
// between its two corners; the destination moves with the left or top edge.
void OrderRegion() {
  if (BlockMode.RegionRight < BlockMode.RegionLeft) {
    // Framed from column 8 back to 5: change is -3, the region becomes 5 .. 8 and a DestLeft of 20
    // becomes 17. An ordered region passes through unchanged, so calling this again does no harm.
    const int change = BlockMode.RegionRight - BlockMode.RegionLeft;
    std::swap(BlockMode.RegionLeft, BlockMode.RegionRight);
    BlockMode.DestLeft += change;
  }
  if (BlockMode.RegionBottom < BlockMode.RegionTop) {
    const int change = BlockMode.RegionBottom - BlockMode.RegionTop;
    std::swap(BlockMode.RegionTop, BlockMode.RegionBottom);
    BlockMode.DestTop += change;
  }
}

// The region cut to the grid: false when nothing of it lies inside.
bool RegionInGrid(int& l, int& t, int& r, int& b) {
  // The cut goes to the caller's variables; BlockMode keeps the region as framed, because the
  // destination size and the buffer offsets are worked out from it.
  l = std::max(BlockMode.RegionLeft, 0);
  t = std::max(BlockMode.RegionTop, 0);
  r = std::min(BlockMode.RegionRight, block::LastBlockColumn);
  b = std::min(BlockMode.RegionBottom, block::LastBlockRow);
  return l <= r && t <= b;
}

// Destination of the same size as the region, clipped to the grid.
void PlaceDestination() {
  // The far edges come from the unclipped near edges, so they must be set before the clamps. With
  // region columns 3 .. 6 and DestLeft -2, DestRight is 1 and the destination becomes 0 .. 1. A
  // destination wholly outside ends with its near edge beyond its far edge, which makes the loops
  // over it empty. The region must be ordered first.
  BlockMode.DestRight = BlockMode.DestLeft + BlockMode.RegionRight - BlockMode.RegionLeft;
  BlockMode.DestBottom = BlockMode.DestTop + BlockMode.RegionBottom - BlockMode.RegionTop;
  BlockMode.DestLeft = std::max(BlockMode.DestLeft, 0);
  BlockMode.DestTop = std::max(BlockMode.DestTop, 0);
  BlockMode.DestRight = std::min(BlockMode.DestRight, block::LastBlockColumn);
  BlockMode.DestBottom = std::min(BlockMode.DestBottom, block::LastBlockRow);
}

// Both surfaces end with the higher of their two styles.
void MergeBlockStyles() {
  const int merged = std::max(Doc(BlockMode.SourceSurface).BlockStyle, Doc(BlockMode.TargetSurface).BlockStyle);
  Doc(BlockMode.SourceSurface).BlockStyle = Doc(BlockMode.TargetSurface).BlockStyle = merged;
}

// Buffer cell (RegionLeft + i, RegionTop + j) into destination cell
// (DestLeft + i, DestTop + j) of surface s.
void WriteBufferAtDestination(int s) {
  block::Grid& g = block::BlockGrid();
  RegionBufferData& buf = Buffer();
  for (int i = 0; BlockMode.DestLeft + i <= BlockMode.DestRight; ++i)
    for (int j = 0; BlockMode.DestTop + j <= BlockMode.DestBottom; ++j) {
      const int sc = BlockMode.RegionLeft + i, sr = BlockMode.RegionTop + j;
      // The region itself is not clipped, so its source cell can lie off the grid; skipping it
      // keeps the buffer index in range.
      if (!block::ValidCell(sc, sr)) continue;
      const int dc = BlockMode.DestLeft + i, dr = BlockMode.DestTop + j;
      // Locked levels keep what the destination holds. The text belongs to no level and is
      // replaced whatever the locks say.
      for (int level = 0; level < block::kLevels; ++level)
        if (!BlockMode.BlockLevelLocked[level])
          g.Cell(s, level, dc, dr) =
              buf.cells[static_cast<size_t>(level)][static_cast<size_t>(sr)][static_cast<size_t>(sc)];
      g.Text(s, dc, dr) = buf.text[static_cast<size_t>(sr)][static_cast<size_t>(sc)];
    }
}

// Clamps the rectangle itself, so callers may pass corners that lie off the grid. Locked levels
// stay, the text goes in any case.
void ClearCells(int s, int l, int t, int r, int b) {
  block::Grid& g = block::BlockGrid();
  for (int c = std::max(l, 0); c <= std::min(r, block::LastBlockColumn); ++c)
    for (int row = std::max(t, 0); row <= std::min(b, block::LastBlockRow); ++row) {
      for (int level = 0; level < block::kLevels; ++level)
        if (!BlockMode.BlockLevelLocked[level]) g.Cell(s, level, c, row) = block::BlockCell{};
      g.Text(s, c, row).fill(' ');
    }
}

void CommonTail() {
  RedrawOverview();
  // Flags every surface, not just those the operation touched.
  for (int i = 1; i <= SurfaceCount; ++i) Doc(i).SheetChanged = true;
}

void SetBrushClear(int s) {
  if (gdi::Canvas* c = block::SheetCanvas(s)) c->SetBrushStyle(gdi::BrushStyle::Clear);
}

void Snapshot(undo::UndoOp op, int s, int mode, int l, int t, int r, int b) {
  const undo::BlockRect rect{l, t, r, b};
  undo::PushSnapshot(op, s, mode, 1, &rect);
}

// Undo after an operation: the snapshot, the group id, the trim.
void UndoAfter(undo::UndoOp op, int s, int l, int t, int r, int b, int groupStep) {
  // The record of the new state is pushed before the group ends, so that it falls into the same
  // group as the records taken before the change.
  Snapshot(op, s, 1, l, t, r, b);
  for (int k = 0; k < groupStep; ++k) undo::EndUndoGroup();
  undo::TrimUndoHistory();
  undo::EnableUndoUi();
}

// The records of an operation must fit, or it is refused (the reserve beeps).
bool RoomFor(int records) { return undo::ReserveUndo(records); }

// While a moved or copied region is written into its cells the part
// characters are drawn in full, not as the outlines of the region ghost.
struct RegionDrop {
  // A plain flag without a count: nesting two of these would switch it off when the inner one
  // ends.
  RegionDrop() { parts::BlockTool.RegionDropFlag = true; }
  ~RegionDrop() { parts::BlockTool.RegionDropFlag = false; }
  RegionDrop(const RegionDrop&) = delete;
  RegionDrop& operator=(const RegionDrop&) = delete;
};

}  // namespace

// With paste 0 the source region is grabbed into the buffer, with paste 1 the buffer is written at
// the destination. The buffer is indexed by source cell, so a paste must run with the same region
// corners as the grab before it.
void CopyBlockRegion(int s, int paste) {
  if (!ValidSurface(s) || !ValidSurface(BlockMode.SourceSurface) || !ValidSurface(BlockMode.TargetSurface)) return;
  // Only a paste makes records, one before and one after the write. Asking here refuses it before
  // anything has changed.
  if (paste == 1 && !RoomFor(2)) return;
  WaitCursor wait;
  OrderRegion();
  PlaceDestination();
  block::BlockExtent& target = block::UsedExtent(BlockMode.TargetSurface);
  // The extent only grows: 12 with a DestRight of 20 becomes 20, with a DestRight of 5 it stays
  // 12.
  target.Column = std::max(target.Column, BlockMode.DestRight);
  target.Row = std::max(target.Row, BlockMode.DestBottom);
  MergeBlockStyles();
  block::Grid& g = block::BlockGrid();
  if (paste == 0) {
    int l, t, r, b;
    if (RegionInGrid(l, t, r, b)) {
      RegionBufferData& buf = Buffer();
      for (int c = l; c <= r; ++c)
        for (int row = t; row <= b; ++row) {
          for (int level = 0; level < block::kLevels; ++level)
            if (!BlockMode.BlockLevelLocked[level])
              buf.cells[static_cast<size_t>(level)][static_cast<size_t>(row)][static_cast<size_t>(c)] =
                  g.Cell(BlockMode.SourceSurface, level, c, row);
          buf.text[static_cast<size_t>(row)][static_cast<size_t>(c)] = g.Text(BlockMode.SourceSurface, c, row);
        }
    }
  } else if (paste == 1) {
    // Lives to the end of this branch, so the cell drawing at its end still runs with the flag
    // set.
    const RegionDrop drop;
    const SheetView& v = View(s);
    if (gdi::Canvas* cv = block::SheetCanvas(s);
        cv && BlockMode.DestLeft <= BlockMode.DestRight && BlockMode.DestTop <= BlockMode.DestBottom) {
      const auto bg = static_cast<gdi::ColorRef>(app::Live.SheetBackgroundColor);
      cv->SetPenColor(bg);
      cv->SetBrushColor(bg);
      cv->SetBrushStyle(gdi::BrushStyle::Solid);
      // Cell to view pixels: with DestLeft 5, ScrollColumn 2, BlockPixels 20 and OriginFracX 4 the
      // left edge is 3 * 20 - 4 = 56. The far edges add one cell so that the last column and row
      // are covered whole.
      const int l = (BlockMode.DestLeft - v.ScrollColumn) * v.BlockPixels - v.OriginFracX;
      const int t = (BlockMode.DestTop - v.ScrollRow) * v.BlockPixels - v.OriginFracY;
      const int r = (BlockMode.DestRight + 1 - v.ScrollColumn) * v.BlockPixels - v.OriginFracX;
      const int b = (BlockMode.DestBottom + 1 - v.ScrollRow) * v.BlockPixels - v.OriginFracY;
      cv->FillRect(gdi::Rect{l, t, r, b});
      cv->SetPenColor(0);
    }
    // Must come before the write, since it records the cells that the paste is about to replace.
    Snapshot(undo::OpSnapRegionLift, s, 1, BlockMode.DestLeft, BlockMode.DestTop, BlockMode.DestRight,
             BlockMode.DestBottom);
    WriteBufferAtDestination(s);
    UndoAfter(undo::OpSnapRegionLifted, s, BlockMode.DestLeft, BlockMode.DestTop, BlockMode.DestRight,
              BlockMode.DestBottom, 1);
    // Only the destination cells are drawn, over the background filled above, which saves
    // repainting the whole sheet.
    for (int c = BlockMode.DestLeft; c <= BlockMode.DestRight; ++c)
      for (int row = BlockMode.DestTop; row <= BlockMode.DestBottom; ++row)
        block::DrawBlockCell(c, row, Surfaces.CurrentSurface, 0);
  }
  CommonTail();
  SetBrushClear(s);
}

// Moves what an earlier grab left in the buffer: this method does not fill it, so CopyBlockRegion
// with paste 0 has to come first. The cells are then emptied at both places and written at the
// destination.
void MoveBlockRegion(int s) {
  const int src = BlockMode.SourceSurface, dst = BlockMode.TargetSurface;
  if (!ValidSurface(s) || !ValidSurface(src) || !ValidSurface(dst)) return;
  // Three records: the source before, the target before and the target after.
  if (!RoomFor(3)) return;
  WaitCursor wait;
  const RegionDrop drop;
  OrderRegion();
  PlaceDestination();
  MergeBlockStyles();
  // Both old states are recorded before the first cell is cleared; taken later they would hold
  // blanks.
  Snapshot(undo::OpSnapRegionBefore, src, 1, BlockMode.RegionLeft, BlockMode.RegionTop, BlockMode.RegionRight,
           BlockMode.RegionBottom);
  Snapshot(undo::OpSnapRegionTarget, dst, 1, BlockMode.DestLeft, BlockMode.DestTop, BlockMode.DestRight,
           BlockMode.DestBottom);
  if (BlockMode.DestRight > BlockMode.RegionRight || BlockMode.DestBottom > BlockMode.RegionBottom) {
    for (int i = 1; i <= SurfaceCount; ++i) {
      // The target surface takes part in any case, another surface only when it has the same file
      // open.
      if (i != dst && !(Doc(i).FileOpen && SameFile(i, dst))) continue;
      block::UsedExtent(i).Column = std::max(block::UsedExtent(i).Column, BlockMode.DestRight);
      block::UsedExtent(i).Row = std::max(block::UsedExtent(i).Row, BlockMode.DestBottom);
    }
  }
  // Clearing comes before writing because the two places may overlap. Moving columns 3 .. 6 to 5
  // .. 8 and clearing the source last would wipe the new columns 5 and 6.
  for (int i = 1; i <= SurfaceCount; ++i)
    if (i == src || (Doc(i).FileOpen && SameFile(i, src)))
      ClearCells(i, BlockMode.RegionLeft, BlockMode.RegionTop, BlockMode.RegionRight, BlockMode.RegionBottom);
  for (int i = 1; i <= SurfaceCount; ++i)
    if (i == dst || (Doc(i).FileOpen && SameFile(i, dst)))
      ClearCells(i, BlockMode.DestLeft, BlockMode.DestTop, BlockMode.DestRight, BlockMode.DestBottom);
  WriteBufferAtDestination(dst);
  UndoAfter(undo::OpSnapRegionAfter, dst, BlockMode.DestLeft, BlockMode.DestTop, BlockMode.DestRight,
            BlockMode.DestBottom, 1);
  block::Grid& g = block::BlockGrid();
  for (int i = 1; i <= SurfaceCount; ++i) {
    // The write above reached one surface only. The other surfaces with the file of s open take
    // the destination cells from s, here on all levels, locked ones included.
    if (i == s || !Doc(i).FileOpen || !SameFile(i, s)) continue;
    for (int c = BlockMode.DestLeft; c <= BlockMode.DestRight; ++c)
      for (int row = BlockMode.DestTop; row <= BlockMode.DestBottom; ++row) {
        for (int level = 0; level < block::kLevels; ++level) g.Cell(i, level, c, row) = g.Cell(s, level, c, row);
        g.Text(i, c, row) = g.Text(s, c, row);
      }
  }
  // The repaints run with CurrentSurface set to the surface being drawn, so the user's one is kept
  // and put back.
  const int current = Surfaces.CurrentSurface;
  auto repaintFileOf = [](int k) {
    for (int i = 1; i <= SurfaceCount; ++i) {
      if (!Doc(i).FileOpen || !SameFile(i, k)) continue;
      Surfaces.CurrentSurface = i;
      RepaintSurface(i);
    }
  };
  repaintFileOf(src);
  // When source and target are the same surface, the first pass has already painted it.
  if (src != dst) repaintFileOf(dst);
  Surfaces.CurrentSurface = current;
  CommonTail();
  SetBrushClear(s);
}

void ClearBlockRect(int s) {
  if (!ValidSurface(s)) return;
  if (!RoomFor(1)) return;
  WaitCursor wait;
  OrderRegion();
  int l, t, r, b;
  const bool inside = RegionInGrid(l, t, r, b);
  // Recorded while the cells are still filled, and with the corners as framed. This happens even
  // when the region lies wholly off the grid and nothing is cleared.
  Snapshot(undo::OpSnapDeletion, s, 0, BlockMode.RegionLeft, BlockMode.RegionTop,
           BlockMode.RegionRight, BlockMode.RegionBottom);
  undo::TrimUndoHistory();
  undo::EnableUndoUi();
  if (inside) ClearCells(s, l, t, r, b);
  RepaintSurface(s);
  CommonTail();
}

namespace {

// Forced values live in a level of their own, at index PartLevelCount just after the part levels.
// In its cells OffsetCode holds the colour and OrientationCode the width, so the parts themselves
// are not changed.
void SetRegionOverride(int s, bool colour) {
  if (!ValidSurface(s)) return;
  if (!RoomFor(2)) return;
  WaitCursor wait;
  OrderRegion();
  Snapshot(undo::OpSnapRegionBefore, s, 1, BlockMode.RegionLeft, BlockMode.RegionTop, BlockMode.RegionRight,
           BlockMode.RegionBottom);
  // The override belongs to no single part level, so one unlocked level is enough to allow it.
  // With all of them locked nothing is written, though the records and the repaint still run.
  bool anyUnlocked = false;
  for (int level = 0; level < block::PartLevelCount; ++level)
    anyUnlocked = anyUnlocked || !BlockMode.BlockLevelLocked[level];
  int l, t, r, b;
  if (anyUnlocked && RegionInGrid(l, t, r, b)) {
    block::Grid& g = block::BlockGrid();
    for (int c = l; c <= r; ++c)
      for (int row = t; row <= b; ++row) {
        block::BlockCell& o = g.Cell(s, block::PartLevelCount, c, row);
        // Only one of the two codes is written, so a forced width survives a new colour and the
        // other way round. Each is stored in one byte, so the choice must lie within 0 .. 255.
        if (colour) o.OffsetCode = static_cast<uint8_t>(BlockMode.BlockColorChoice);
        else o.OrientationCode = static_cast<uint8_t>(BlockMode.BlockWidthChoice);
      }
  }
  UndoAfter(undo::OpSnapRegionAfter, s, BlockMode.RegionLeft, BlockMode.RegionTop, BlockMode.RegionRight,
            BlockMode.RegionBottom, 1);
  RepaintSurface(s);
  CommonTail();
}

}  // namespace

void SetBlockRegionColor(int s) { SetRegionOverride(s, true); }
void SetBlockRegionWidth(int s) { SetRegionOverride(s, false); }

}  // namespace sheets
