// Block row and column insert and delete, block region operations and the
// block-cursor keys on a small grid: line continuation, the same-file rule,
// the grid edges, level locks and the undo records.
#include "model/block_state.h"
#include "free/block_mode/block_text.h"
#include "block/target_canvases.h"
#include "parts/part_state.h"
#include "platform/recording_canvas.h"
#include "model/free_mode_state.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "undo/undo_fixture.h"

#include <gtest/gtest.h>

namespace {

using block::BlockCell;
using block::BlockMode;
using sheets::Ctl;

class BlockOps : public UndoModel {
 protected:
  void SetUp() override {
    UndoModel::SetUp();
    BlockMode = block::BlockModeState{};
    Ctl = sheets::SheetController{};
    sheets::Hook = sheets::SheetHooks{};
    freeinput::Free = freeinput::FreeModeState{};
    Open(1, "a.kv2");
    Open(2, "a.kv2");
    Open(3, "b.kv2");
    for (int s = 1; s <= 4; ++s) {
      sheets::SheetView& v = sheets::View(s);
      v = sheets::SheetView{};
      v.ZoomDivisor = 40;
      v.BlockPixels = 30;
      block::UsedExtent(s) = {20, 20, 0};
      sheets::Doc(s).LayerVisible.fill(1);
    }
  }
  static BlockCell& C(int s, int col, int row, int level = 0) { return block::BlockGrid().Cell(s, level, col, row); }
  static void Text(int s, int col, int row, char c) { block::BlockGrid().Text(s, col, row).fill(c); }
  static char TextOf(int s, int col, int row) { return block::BlockGrid().Text(s, col, row)[0]; }
  static void Region(int l, int t, int r, int b) {
    BlockMode.RegionLeft = l;
    BlockMode.RegionTop = t;
    BlockMode.RegionRight = r;
    BlockMode.RegionBottom = b;
  }
};

TEST_F(BlockOps, InsertRowShiftsEveryWindowOfTheFileAndContinuesLines) {
  for (int s = 1; s <= 3; ++s) {
    C(s, 5, 3) = {226, 0, 7};  // a vertical main line above the new row
    C(s, 5, 4) = {225, 2, 0};  // and a part below it
    Text(s, 5, 4, 'T');
  }
  sheets::InsertBlockRow(4, 120, 1);
  for (int s = 1; s <= 2; ++s) {
    EXPECT_EQ(C(s, 5, 5), (BlockCell{225, 2, 0})) << s;
    EXPECT_EQ(C(s, 5, 4), (BlockCell{226, 0, 7})) << s;  // offset of the part above, orientation cleared
    EXPECT_EQ(TextOf(s, 5, 5), 'T');
    EXPECT_EQ(TextOf(s, 5, 4), ' ');
    EXPECT_EQ(block::UsedExtent(s).Row, 21);
  }
  // Another drawing keeps its grid and its used extent.
  EXPECT_EQ(C(3, 5, 4), (BlockCell{225, 2, 0}));
  EXPECT_EQ(block::UsedExtent(3).Row, 20);
  // One step of undo: the snapshot before and after share the group.
  const undo::History& h = undo::UndoStore;
  ASSERT_EQ(h.UndoTop, 3);
  EXPECT_EQ(h.records[1].Op, undo::OpSnapRegionBefore);
  EXPECT_EQ(h.records[2].Op, undo::OpSnapRegionAfter);
  EXPECT_EQ(h.records[1].GroupId, h.records[2].GroupId);
  EXPECT_EQ(h.UndoGroupId, h.records[2].GroupId + 1);
}

TEST_F(BlockOps, RowContinuationRules) {
  struct Case {
    int above, twoAbove, expected;
  } cases[] = {
      {226, 0, 226}, {236, 0, 234}, {239, 0, 226}, {548, 0, 546}, {1083, 0, 554},
      {0, 90, 226},  {3000, 0, 0},  {0, 0, 0},
  };
  for (const Case& c : cases) {
    block::InitBlockGrids();
    C(1, 2, 8) = {static_cast<uint16_t>(c.twoAbove), 0, 3};
    C(1, 2, 9) = {static_cast<uint16_t>(c.above), 0, 5};
    C(1, 2, 10) = {300, 0, 0};
    sheets::InsertBlockRow(10, 0, 1);
    EXPECT_EQ(C(1, 2, 10).Part, c.expected) << c.above << " / " << c.twoAbove;
    EXPECT_EQ(C(1, 2, 11).Part, 300);
  }
}

TEST_F(BlockOps, ColumnContinuationRules) {
  struct Case {
    int left, leftOrientation, right, expected;
  } cases[] = {
      {5, 0, 225, 225}, {228, 1, 225, 0}, {228, 0, 227, 225}, {236, 1, 233, 0},
      {5, 0, 300, 233}, {5, 0, 948, 545}, {0, 0, 225, 0},     {5, 0, 600, 0},
  };
  for (const Case& c : cases) {
    block::InitBlockGrids();
    C(1, 6, 3) = {static_cast<uint16_t>(c.left), static_cast<uint8_t>(c.leftOrientation), 0};
    C(1, 7, 3) = {static_cast<uint16_t>(c.right), 0, 0};
    sheets::InsertBlockColumn(7, 0, 1);
    EXPECT_EQ(C(1, 7, 3).Part, c.expected) << c.left << " " << c.right;
    EXPECT_EQ(C(1, 8, 3).Part, c.right);
  }
}

TEST_F(BlockOps, LockedLevelStaysButTakesTheContinuation) {
  BlockMode.BlockLevelLocked[1] = 1;
  C(1, 5, 3, 1) = {226, 0, 0};
  C(1, 5, 4, 1) = {40, 0, 0};
  C(1, 5, 5, 1) = {42, 0, 0};
  C(1, 5, 4, 0) = {41, 0, 0};
  sheets::InsertBlockRow(4, 0, 1);
  EXPECT_EQ(C(1, 5, 5, 0).Part, 41);  // unlocked level moved
  EXPECT_EQ(C(1, 5, 5, 1).Part, 42);  // locked level kept its rows
  EXPECT_EQ(C(1, 5, 4, 1).Part, 226);  // and its cell in the new row continues the line
}

TEST_F(BlockOps, GridEdgesAreNeverCrossed) {
  // A used extent at the last row: the shift stops at the grid and drops
  // what it pushes past row 112.
  block::UsedExtent(1) = {160, 112, 0};
  C(1, 160, 112) = {7, 0, 0};
  C(1, 160, 111) = {8, 0, 0};
  sheets::InsertBlockRow(50, 0, 1);
  EXPECT_EQ(C(1, 160, 112).Part, 8);
  EXPECT_EQ(block::UsedExtent(1).Row, 112);
  sheets::InsertBlockColumn(10, 0, 1);
  EXPECT_EQ(block::UsedExtent(1).Column, 160);
  sheets::DeleteBlockRow(100, 0, 1);
  EXPECT_EQ(C(1, 160, 111).Part, 0);  // row 112 moved up, the last row cleared
  sheets::DeleteBlockColumn(160, 0, 1);
  // The refused places change nothing and write no record.
  const int top = undo::UndoStore.UndoTop;
  sheets::InsertBlockRow(111, 0, 1);
  sheets::InsertBlockColumn(160, 0, 1);
  sheets::DeleteBlockRow(113, 0, 1);
  sheets::DeleteBlockColumn(161, 0, 1);
  EXPECT_EQ(undo::UndoStore.UndoTop, top);
}

TEST_F(BlockOps, DeletingARowBeyondTheUsedExtentKeepsTheLastUsedRow) {
  block::UsedExtent(1) = {20, 10, 0};
  C(1, 3, 10) = {12, 0, 0};
  sheets::DeleteBlockRow(50, 0, 1);
  EXPECT_EQ(C(1, 3, 10).Part, 12);
  sheets::DeleteBlockRow(9, 0, 1);
  EXPECT_EQ(C(1, 3, 9).Part, 12);
  EXPECT_EQ(C(1, 3, 10).Part, 0);
}

TEST_F(BlockOps, ElementsWhollyBeyondTheLineAreMoved) {
  const int crossing = Add(1, 2, 1000, 100, 5000, 100);  // crosses x = 2400
  const int beyond = Add(1, 2, 3000, 100, 5000, 900);
  const int text = Add(1, 51, 2500, 0, 100, 100);  // texts test their first point only
  const int aux = Add(1, 17, 3000, 0, 4000, 0);     // never moved
  // The cut line at window x 60 = sheet x 2400 (divisor 40): what lies
  // wholly beyond it moves on by the inserted column, 1200.
  sheets::InsertBlockColumn(2, 60, 1);
  EXPECT_EQ((std::array{El(1, beyond).X1, El(1, beyond).X2}), (std::array{4200, 6200}));
  EXPECT_EQ(El(1, text).X1, 3700);
  EXPECT_EQ((std::array{El(1, crossing).X1, El(1, crossing).X2}), (std::array{1000, 5000}));
  EXPECT_EQ(El(1, aux).X1, 3000);
  const freeinput::MoveVectorState& mv = freeinput::Free.MoveVector;
  EXPECT_EQ(mv.ToX - mv.FromX, 1200);
}

TEST_F(BlockOps, RegionCopyNearTheEdgeWritesWhatFits) {
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 5; ++r) C(1, 10 + c, 10 + r) = {static_cast<uint16_t>(100 + c * 5 + r), 0, 0};
  Region(10, 10, 14, 14);
  BlockMode.SourceSurface = BlockMode.TargetSurface = 1;
  sheets::CopyBlockRegion(1, 0);
  BlockMode.DestLeft = 158;
  BlockMode.DestTop = 110;
  sheets::CopyBlockRegion(1, 1);
  EXPECT_EQ(C(1, 158, 110).Part, 100);
  EXPECT_EQ(C(1, 160, 112).Part, 112);
  EXPECT_EQ(BlockMode.DestRight, 160);
  EXPECT_EQ(BlockMode.DestBottom, 112);
  // Pasting again and again leaves the buffer as it was: three pairs of records.
  BlockMode.DestLeft = 30;
  BlockMode.DestTop = 30;
  sheets::CopyBlockRegion(1, 1);
  BlockMode.DestLeft = 40;
  BlockMode.DestTop = 40;
  sheets::CopyBlockRegion(1, 1);
  EXPECT_EQ(C(1, 44, 44).Part, 124);
  int lifts = 0, lifted = 0;
  for (int t = 1; t < undo::UndoStore.UndoTop; ++t) {
    lifts += undo::UndoStore.records[static_cast<size_t>(t)].Op == undo::OpSnapRegionLift;
    lifted += undo::UndoStore.records[static_cast<size_t>(t)].Op == undo::OpSnapRegionLifted;
  }
  EXPECT_EQ(lifts, 3);
  EXPECT_EQ(lifted, 3);
}

TEST_F(BlockOps, AReversedRegionCoversBothCorners) {
  BlockMode.BlockColorChoice = 5;
  Region(5, 5, 3, 3);
  sheets::SetBlockRegionColor(1);
  for (int c = 2; c <= 6; ++c)
    for (int r = 2; r <= 6; ++r) {
      const bool inside = c >= 3 && c <= 5 && r >= 3 && r <= 5;
      EXPECT_EQ(C(1, c, r, 4).OffsetCode, inside ? 5 : 0) << c << "," << r;
    }
}

TEST_F(BlockOps, ColourOverrideNeedsAnUnlockedBLayer) {
  BlockMode.BlockWidthChoice = 9;
  for (int l = 0; l < 4; ++l) BlockMode.BlockLevelLocked[l] = 1;
  Region(1, 1, 2, 2);
  sheets::SetBlockRegionWidth(1);
  EXPECT_EQ(C(1, 1, 1, 4).OrientationCode, 0);
  BlockMode.BlockLevelLocked[2] = 0;
  sheets::SetBlockRegionWidth(1);
  EXPECT_EQ(C(1, 1, 1, 4).OrientationCode, 9);
  EXPECT_EQ(C(1, 2, 2, 4).OrientationCode, 9);
}

TEST_F(BlockOps, MoveOntoAnOverlappingDestinationKeepsTheWholeRegion) {
  for (int c = 0; c < 3; ++c) {
    C(1, 10 + c, 10) = {static_cast<uint16_t>(50 + c), 0, 0};
    Text(1, 10 + c, 10, static_cast<char>('A' + c));
  }
  Region(10, 10, 12, 10);
  BlockMode.SourceSurface = BlockMode.TargetSurface = 1;
  sheets::CopyBlockRegion(1, 0);
  BlockMode.DestLeft = 11;
  BlockMode.DestTop = 10;
  sheets::MoveBlockRegion(1);
  EXPECT_EQ(C(1, 10, 10).Part, 0);
  EXPECT_EQ(TextOf(1, 10, 10), ' ');
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(C(1, 11 + c, 10).Part, 50 + c);
    EXPECT_EQ(TextOf(1, 11 + c, 10), 'A' + c);
  }
  // Window 2 shows the same drawing and receives the moved cells too.
  EXPECT_EQ(C(2, 13, 10).Part, 52);
}

TEST_F(BlockOps, ClearingARegionKeepsLockedLevelsAndBlanksTexts) {
  C(1, 4, 4, 0) = {10, 0, 0};
  C(1, 4, 4, 3) = {11, 0, 0};
  Text(1, 4, 4, 'X');
  BlockMode.BlockLevelLocked[3] = 1;
  Region(4, 4, 4, 4);
  sheets::ClearBlockRect(1);
  EXPECT_EQ(C(1, 4, 4, 0).Part, 0);
  EXPECT_EQ(C(1, 4, 4, 3).Part, 11);
  EXPECT_EQ(TextOf(1, 4, 4), ' ');
  EXPECT_EQ(undo::UndoStore.records[1].Op, undo::OpSnapDeletion);
}

// Space and Delete at the block cursor.
class CursorKeys : public BlockOps {
 protected:
  void SetUp() override {
    BlockOps::SetUp();
    Ctl.BlockPartMode = true;
    Ctl.CursorColumn = 6;
    Ctl.CursorRow = 7;
  }
};

TEST_F(CursorKeys, SpaceDeletesThePartOfTheCurrentLevelWithARecord) {
  BlockMode.CurrentBlockLevel = 1;
  C(1, 6, 7, 1) = {33, 2, 4};
  C(1, 6, 7, 0) = {34, 0, 0};
  sheets::SheetKeyPress(1, ' ');
  EXPECT_EQ(C(1, 6, 7, 1), BlockCell{});
  EXPECT_EQ(C(1, 6, 7, 0).Part, 34);
  ASSERT_EQ(undo::UndoStore.UndoTop, 2);
  const undo::UndoRecord& r = undo::UndoStore.records[1];
  EXPECT_EQ(r.Op, undo::OpBlockCellErased);
  const freedata::FreeDataElement& copy = freedata::FreeDataStore.At(freedata::kUndoSlot, 1);
  EXPECT_EQ(copy.Word(0), 6);
  EXPECT_EQ(copy.Word(3), 33);
  EXPECT_TRUE(sheets::Doc(1).Modified);
  // An empty cell still records its (empty) part.
  sheets::SheetKeyPress(1, ' ');
  EXPECT_EQ(undo::UndoStore.UndoTop, 3);
  // A locked level does nothing.
  BlockMode.BlockLevelLocked[1] = 1;
  sheets::SheetKeyPress(1, ' ');
  EXPECT_EQ(undo::UndoStore.UndoTop, 3);
}

TEST_F(CursorKeys, WithoutAnUndoStoreNothingIsDeleted) {
  C(1, 6, 7, 0) = {33, 0, 0};
  undo::FreeUndoStore();
  sheets::SheetKeyPress(1, ' ');
  sheets::SheetKeyDown(1, 46);
  EXPECT_EQ(C(1, 6, 7, 0).Part, 33);
}

TEST_F(CursorKeys, DeleteClearsUnlockedLevelsAndTheText) {
  C(1, 6, 7, 0) = {33, 0, 0};
  C(1, 6, 7, 2) = {35, 0, 0};
  Text(1, 6, 7, 'Q');
  BlockMode.BlockLevelLocked[2] = 1;
  sheets::SheetKeyDown(1, 46);
  EXPECT_EQ(C(1, 6, 7, 0).Part, 0);
  EXPECT_EQ(C(1, 6, 7, 2).Part, 35);
  EXPECT_EQ(TextOf(1, 6, 7), ' ');
  EXPECT_EQ(undo::UndoStore.UndoTop, 5);  // levels 0, 1, 3, 4
  // Every level locked: only the text goes, without a record.
  for (int l = 0; l < 5; ++l) BlockMode.BlockLevelLocked[l] = 1;
  Text(1, 6, 7, 'R');
  sheets::SheetKeyDown(1, 46);
  EXPECT_EQ(TextOf(1, 6, 7), ' ');
  EXPECT_EQ(undo::UndoStore.UndoTop, 5);
}

TEST_F(CursorKeys, LetterKeysInBlockTextModeTypeText) {
  BlockMode.BlockTextMode = true;
  Ctl.BlockPartMode = false;
  block::Caret = block::CaretState{};
  C(1, 0, 0, 0) = {225, 0, 0};
  sheets::SheetKeyPress(1, 'k');
  EXPECT_EQ(C(1, 0, 0, 0).OrientationCode, 0);  // not rotated
  EXPECT_EQ(block::BlockGrid().Text(1, 0, 0)[0], 'k');
}

}  // namespace

// The dropped cells of a region copy or move get the characters of their
// parts; only the ghost that follows the mouse draws them as outlines.
TEST_F(BlockOps, DroppedRegionCellsDrawTheirPartCharacters) {
  gdi::RecordingCanvas rec(640, 480);
  block::TargetCanvases.Sheet[1] = &rec;
  sheets::View(1).ClientWidth = 640;
  sheets::View(1).ClientHeight = 480;
  struct Case {
    int tool;
  };
  for (const Case& k : {Case{sheets::kToolRegionCopy}, Case{sheets::kToolRegionMove}}) {
    SCOPED_TRACE(k.tool);
    C(1, 2, 2) = {324, 0, 0};  // the ammeter: a circle with the letter A
    Region(2, 2, 2, 2);
    BlockMode.SourceSurface = BlockMode.TargetSurface = 1;
    sheets::CopyBlockRegion(1, 0);
    BlockMode.BlockToolMode = k.tool;
    BlockMode.DestLeft = 5;
    BlockMode.DestTop = 2;
    rec.Clear();
    if (k.tool == sheets::kToolRegionCopy) sheets::CopyBlockRegion(1, 1);
    else sheets::MoveBlockRegion(1);
    EXPECT_EQ(C(1, 5, 2).Part, 324);
    EXPECT_NE(rec.Text().find("TextOut"), std::string::npos);
    EXPECT_NE(rec.Text().find("\"A\""), std::string::npos);
    EXPECT_FALSE(parts::BlockTool.RegionDropFlag);
    BlockMode.BlockToolMode = 0;
  }
  block::TargetCanvases.Sheet[1] = nullptr;
}
