/*
 * Turns a click on a sheet into a part stored in one block cell, and lets the drawing aid put
 * companion parts beside it. The click is scaled to a column and row, the cell is recorded for
 * undo, changed, drawn and recorded again, and then the follow-up runs panels, labels and
 * connection rules. The companion functions work from BlockCursor and PartsBox.CurrentPart as the
 * last placement left them, so their results depend on call order. HoldUndoGroup spans the
 * follow-up to keep everything in one undo group.
 */
#include "free/block_mode/placement.h"

#include "block/block_hooks.h"
#include "free/sheet/block_cell.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "free/block_mode/block_tools.h"
#include "free/block_mode/connection_rules.h"
#include "free/block_mode/detail_panel.h"
#include "model/live_settings.h"
#include "block/part_bridge.h"
#include "parts/parts_box_state.h"
#include "free/sheet/sheet_repaint.h"
#include "model/element_store.h"
#include "platform/message_box.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "model/free_mode_state.h"
#include "free/input/free_input.h"
#include "parts/part_state.h"

#include <algorithm>

namespace block {

namespace {

// 0 matches no sheet, so the first placement repaints the whole overview.
int lastOverviewSurface = 0;

void RaiseExtent(int s, int column, int row, int level) {
  BlockExtent& e = UsedExtent(s);
  e.Column = std::max(e.Column, column);
  e.Row = std::max(e.Row, row);
  e.Level = std::max(e.Level, level);
}

bool UndoRoom() { return undo::UndoStore.UndoTop < freedata::FreeDataStore.MaxFreeData; }

// Has to run before the cell changes: it is the first half of the pair that SecondRecord completes
// afterwards.
void FirstRecord(int s, int column, int row, int level) {
  if (!UndoRoom()) return;
  undo::PushBlockCell(undo::OpBlockCell, s, column, row, level);
  undo::EnableUndoUi();
}

// The group stays open when endGroup is false or while HoldUndoGroup is up; whoever keeps it open
// has to end and trim it later, as PlaceBlockPart does.
void SecondRecord(int s, int column, int row, int level, bool endGroup = true) {
  if (!UndoRoom()) return;
  undo::PushBlockCell(undo::OpBlockCell, s, column, row, level);
  if (!endGroup || HoldUndoGroup) return;
  undo::EndUndoGroup();
  undo::TrimUndoHistory();
}

// With the drawing aid on: the detail panel of the placed symbol, the
// window-1 labels and the connection rules. Their cells and texts join
// the undo group of the placement.
void FollowUp(int s) {
  if (!app::Live.DrawingAid) return;
  // Raised before anything below can place a companion, whose SecondRecord would otherwise end the
  // group and split the placement into several undo steps.
  HoldUndoGroup = true;
  const int placed = PartsBox.CurrentPart;
  const std::string kind = DeviceKindOfPart(placed);
  if (!kind.empty()) {
    DeviceKind = kind;
    if (kind == "TR3" || kind == "TR1") SetTransformerFlags(placed);
    if (Hook.OpenDetailPanel) Hook.OpenDetailPanel(s);
  }
  // A cable placed directly opens the cable panel as a cable of its own
  // (the panel itself takes it for a joined run); two heads joined by the
  // rules open it for their run.
  if (RunPlacementLabels(s)) {
    if (Hook.ShowCablePanel) Hook.ShowCablePanel();
    DeviceKind = "CABLE1";
  }
  if (ApplyConnectionRules(s)) {
    DeviceKind = "CABLE0";
    if (Hook.ShowCablePanel) Hook.ShowCablePanel();
  }
  HoldUndoGroup = false;
}

void LevelViewAndOverview(int s, int column, int row) {
  DrawBlockCellLevels(column, row, s);
  if (s != lastOverviewSurface && Hook.RedrawOverview) Hook.RedrawOverview();
  lastOverviewSurface = s;
  if (Hook.DrawOverviewCell) Hook.DrawOverviewCell(column, row, 1);
}

bool Refused(int s) {
  return s > 4 || s < 1 || PartsBox.CurrentPart == 0 || LastPartUnknown();
}

// The lock looked up is that of the current B-layer; `level` only has to be non-negative. A
// current level outside 0..4 counts as unlocked.
bool LevelLocked(int level) {
  const int cur = BlockMode.CurrentBlockLevel;
  return cur >= 0 && cur <= 4 && BlockMode.BlockLevelLocked[static_cast<size_t>(cur)] != 0 && level >= 0;
}

}  // namespace

// Several numbers may share one stored part: 867 and 1107 both become 227. No result is itself a
// key, so applying the function twice changes nothing.
int SubstitutedPart(int p) {
  switch (p) {
    case 801: return 33;
    case 802: return 34;
    case 803: return 35;
    case 809: return 41;
    case 832: return 185;
    case 867: case 1107: return 227;
    case 868: case 1108: return 228;
    case 869: case 1109: return 229;
    case 882: return 1;
    case 883: return 2;
    case 884: return 5;
    case 885: return 6;
    case 887: return 3;
    case 913: return 186;
    case 914: return 197;
    case 915: return 198;
    case 916: return 187;
    case 947: return 547;
    case 948: return 548;
    case 949: return 549;
    case 985: return 178;
    case 993: return 179;
    default: return p;
  }
}

bool IsDragWirePart(int p) {
  static constexpr int kParts[] = {225,  226,  233,  234,  545,  546,  553,  554,  865,  866,  873,  874,  945,  946,
                                   953,  954,  1105, 1106, 1113, 1114, 2465, 2466, 2473, 2474, 2785, 2786, 2793, 2794,
                                   3249, 3250, 4001, 4002, 4009, 4010, 4081, 4082, 4089, 4090, 4161, 4961};
  return std::find(std::begin(kParts), std::end(kParts), p) != std::end(kParts);
}

void PlaceBlockPart(int s, int x, int y, int level) {
  if (Refused(s) || level < 0 || level >= kLevels) return;
  sheets::CurrentSurface() = s;
  const sheets::SheetView& v = sheets::View(s);
  const int bp = std::max(1, v.BlockPixels);
  // With 32-pixel blocks, OriginFracX 10 and ScrollColumn 5, x = 100 gives (100 + 10) / 32 + 5 =
  // column 8.
  const int column = (x + v.OriginFracX) / bp + v.ScrollColumn;
  if (column < 0) return;
  const int row = (y + v.OriginFracY) / bp + v.ScrollRow;
  if (row < 0) return;
  BlockCursor = {column, row, level};
  if (column > LastBlockColumn || row > LastBlockRow) {
    plat::MessageBox(QStringLiteral("ブロックに部品を置けるのは横160ブロック、縦112ブロックまでです。"), plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
    BlockCursor.Column = 159;
    BlockCursor.Row = 111;
    return;
  }
  UsedExtent(s).Level = std::max(UsedExtent(s).Level, level);
  Grid& g = BlockGrid();
  if (!LevelLocked(level)) {
    FirstRecord(s, column, row, level);
    BlockCell& cell = g.Cell(s, level, column, row);
    if (cell.Part == PartsBox.CurrentPart) {
      RotateBlockPart(column, row, level, s, 0);
    } else {
      // The substitute also becomes the current part, so the next click compares like with like:
      // 801 is stored as 33, and clicking the cell again finds 33 and rotates it, unless the
      // follow-up changed the current part.
      PartsBox.CurrentPart = SubstitutedPart(PartsBox.CurrentPart);
      cell.Part = static_cast<uint16_t>(std::clamp(PartsBox.CurrentPart, 0, 0xFFFF));
      PartsBox.PickSurface = s;
      cell.OrientationCode = 0;
      cell.OffsetCode = 0;
      DrawBlockCell(column, row, s, 2);
      // Strictly inside the grid all eight neighbours exist, so the loop needs no bounds test of
      // its own.
      if (column > 0 && column < LastBlockColumn && row > 0 && row < LastBlockRow) {
        static constexpr int kNeighbours[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        for (const auto& d : kNeighbours) DrawBlockCell(column + d[0], row + d[1], s, 1);
      }
      struct Wide {
        int part, minColumn;
        std::initializer_list<int> left;
      };
      // Parts to the left that are redrawn after the new cell, with the distances at which they
      // are looked for. A part placed in column 10 redraws a 4145 found in column 8, 7 or 6 on any
      // level. minColumn keeps column - d from going below 0: for 4145 both it and the largest
      // distance are 4.
      static const Wide kWide[] = {{4113, 3, {1, 2}}, {4117, 3, {1, 2}}, {4121, 3, {1, 2, 3}},
                                   {4129, 3, {2, 3}}, {4137, 3, {2, 3}}, {4145, 4, {2, 3, 4}}};
      for (const Wide& w : kWide) {
        if (column < w.minColumn) continue;
        for (int d : w.left) {
          const int c = column - d;
          bool holds = false;
          for (int l = 0; l < kLevels; ++l) holds = holds || g.Cell(s, l, c, row).Part == w.part;
          if (holds) DrawBlockCell(c, row, s, 1);
        }
      }
      const int p = PartsBox.CurrentPart;
      // These parts are turned and mirrored as soon as they are stored; the transform origin is
      // put back afterwards so that the two calls leave it as it was.
      if (p == 255 || p == 256 || p == 263 || p == 264 || p == 831 || p == 920) {
        const gdi::Point keep = TransformOrigin();
        RotateBlockPart(column, row, level, s, 1);
        MirrorBlockPart(column, row, level, s);
        SetTransformOrigin(keep.x, keep.y);
      }
      RaiseExtent(s, column, row, level);
      // The part detail panels belong to the part placed before.
      if (Hook.HidePartDetailPanels) Hook.HidePartDetailPanels();
      // The placed cell's pair first, then the pairs of what the follow-up
      // writes: undo takes the records back two by two.
      SecondRecord(s, column, row, level, false);
      FollowUp(s);
      // Ends the group SecondRecord left open. With the drawing aid off FollowUp returns at once,
      // and the group holds just the placed cell's pair.
      if (UndoRoom()) {
        undo::EndUndoGroup();
        undo::TrimUndoHistory();
      }
      BlockMode.BlockCursorCovered = 1;
      RedrawSheet(s, v.ClientHeight, v.ClientWidth);
      sheets::Doc(s).Modified = true;
      LevelViewAndOverview(s, column, row);
      return;
    }
    SecondRecord(s, column, row, level);
    sheets::Doc(s).Modified = true;
  }
  LevelViewAndOverview(s, column, row);
}

namespace {
// False when the companion was skipped (refused, outside the grid or on a
// locked B-layer).
bool Put(int s, int x, int y, int level) {
  // Differs from PlaceBlockPart in that it substitutes no part, redraws no neighbours, shows no
  // message and starts no follow-up, so a companion cannot set off further companions. A locked
  // B-layer still moves BlockCursor.
  if (Refused(s) || level < 0 || level >= kLevels) return false;
  sheets::CurrentSurface() = s;
  const sheets::SheetView& v = sheets::View(s);
  const int bp = std::max(1, v.BlockPixels);
  // Exact multiples divide without remainder even left of the view: column 3 with ScrollColumn 5
  // and 32-pixel blocks arrives as -64, and -64 / 32 + 5 is 3 again. Other negative pixels would
  // be cut toward 0, into the next column.
  const int column = x / bp + v.ScrollColumn, row = y / bp + v.ScrollRow;
  if (!ValidCell(column, row)) return false;
  BlockCursor = {column, row, level};
  RaiseExtent(s, column, row, level);
  const bool locked = LevelLocked(level);
  if (!locked) {
    if (!SuppressPlacementUndo) FirstRecord(s, column, row, level);
    BlockCell& cell = BlockGrid().Cell(s, level, column, row);
    if (cell.Part == PartsBox.CurrentPart) {
      RotateBlockPart(column, row, level, s, 0);
    } else {
      cell.Part = static_cast<uint16_t>(std::clamp(PartsBox.CurrentPart, 0, 0xFFFF));
      cell.OrientationCode = 0;
      cell.OffsetCode = 0;
      DrawBlockCell(column, row, s, 2);
    }
    if (!SuppressPlacementUndo) SecondRecord(s, column, row, level);
    sheets::Doc(s).Modified = true;
  }
  LevelViewAndOverview(s, column, row);
  return !locked;
}
}  // namespace

void PutBlockPart(int s, int x, int y, int level) { Put(s, x, y, level); }

void PlaceCompanionRight(int part) {
  PartsBox.CurrentPart = part;
  const int s = sheets::CurrentSurface();
  if (!sheets::ValidSurface(s)) return;
  const sheets::SheetView& v = sheets::View(s);
  PutBlockPart(s, (BlockCursor.Column + 1 - v.ScrollColumn) * v.BlockPixels, (BlockCursor.Row - v.ScrollRow) * v.BlockPixels,
               BlockCursor.Level);
}

void PlaceCompanionAt(int part, int dc, int dr, int orientation, int offset) {
  PartsBox.CurrentPart = part;
  const int s = sheets::CurrentSurface();
  if (!sheets::ValidSurface(s)) return;
  const sheets::SheetView& v = sheets::View(s);
  // A copy, because Put moves BlockCursor to the companion. The offsets of the next call therefore
  // count from this companion, not from the part placed first.
  const BlockCursorCell before = BlockCursor;
  const int column = before.Column + dc, row = before.Row + dr;
  if (!Put(s, (column - v.ScrollColumn) * v.BlockPixels, (row - v.ScrollRow) * v.BlockPixels, before.Level)) return;
  BlockCell& cell = BlockGrid().Cell(s, BlockCursor.Level, BlockCursor.Column, BlockCursor.Row);
  // Written after Put, which resets both codes or, on a cell already holding this part, rotates
  // it; either way the requested codes win.
  cell.OrientationCode = static_cast<uint8_t>(orientation);
  cell.OffsetCode = static_cast<uint8_t>(offset);
  DrawBlockCell(BlockCursor.Column, BlockCursor.Row, s, 2);
}

void EndPartPick() {
  PartsBoxState& b = PartsBox;
  freeinput::FreeModeState& f = freeinput::Free;
  // A part picked for free placement waits for the pointer, or follows it
  // as the paste buffer.
  const int cs = sheets::CurrentSurface();
  if ((f.PartPlacementPending || (f.PasteDrag && parts::Parts.FreePlacement)) && sheets::ValidSurface(cs))
    freeinput::CancelFreeModeOperation(cs);
  b.RepickStored = false;
  if (b.CurrentPart == 0) return;
  b.CurrentPart = 0;
  // Runs while FramedSlot and FramedMyPartsSlot still hold their values; clearing them first would
  // lose which slot was framed.
  if (Hook.UnframePickedPart) Hook.UnframePickedPart();
  b.FramedSlot = 0;
  b.FramedMyPartsSlot = 0;
}

}  // namespace block
