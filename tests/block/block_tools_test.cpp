#include "model/app_state.h"
#include "model/command_state.h"
#include "free/block_mode/block_tools.h"
#include "free/block_mode/jis_conversion.h"
#include "block/part_bridge.h"
#include "free/block_mode/placement.h"
#include "block/ui/parts_box.h"
#include "block_fixture.h"
#include "model/free_mode_state.h"
#include "platform/message_box.h"

using namespace block;
using blocktest::BlockTest;

namespace {

class BlockTools : public BlockTest {
 protected:
  void SetUp() override {
    BlockTest::SetUp();
    for (int s = 1; s <= 2; ++s) {
      sheets::Doc(s).FileOpen = true;
      sheets::Doc(s).FileName = "a.KV2";
    }
  }
  // The six saved words and the record of undo entry t.
  void ExpectRecord(int t, int col, int row, int level, int part, int orient, int offset, int group) {
    const freedata::FreeDataElement& e = freedata::FreeDataStore.At(freedata::kUndoSlot, t);
    EXPECT_EQ(e.Word(0), col);
    EXPECT_EQ(e.Word(1), row);
    EXPECT_EQ(e.Word(2), level);
    EXPECT_EQ(e.Word(3), part);
    EXPECT_EQ(e.Word(4), orient);
    EXPECT_EQ(e.Word(5), offset);
    const undo::UndoRecord& r = undo::UndoStore.records[static_cast<size_t>(t)];
    EXPECT_EQ(r.Op, 100);
    EXPECT_EQ(r.Subject, 0u);
    EXPECT_EQ(r.Surface, 1);
    EXPECT_EQ(r.GroupId, group);
  }
};

}  // namespace

TEST_F(BlockTools, MirrorAndShiftWriteAnUndoPairPerEdit) {
  Cell(5, 5) = {25, 1, 2};
  MirrorBlockPart(5, 5, 0, 1);
  EXPECT_EQ(Cell(5, 5), (BlockCell{25, 7, 4}));
  EXPECT_EQ(undo::UndoStore.UndoTop, 3);
  EXPECT_EQ(undo::UndoStore.UndoGroupId, 2);
  ExpectRecord(1, 5, 5, 0, 25, 1, 2, 1);
  ExpectRecord(2, 5, 5, 0, 25, 7, 4, 1);

  // A shift already at +60 keeps its code but still records and redraws.
  Cell(6, 6) = {30, 0, 12};
  ShiftBlockPartLeft(6, 6, 0, 1);
  EXPECT_EQ(Cell(6, 6).OffsetCode, 12);
  EXPECT_EQ(undo::UndoStore.UndoTop, 5);
  ShiftBlockPartUp(6, 6, 0, 1);
  EXPECT_EQ(Cell(6, 6).OffsetCode, 16);
  ShiftBlockPartRight(6, 6, 0, 1);
  ShiftBlockPartDown(6, 6, 0, 1);
  EXPECT_EQ(Cell(6, 6).OffsetCode, 4);

  // An empty cell mirrors its orientation too.
  MirrorBlockPart(7, 7, 0, 1);
  EXPECT_EQ(Cell(7, 7).OrientationCode, 4);

  // A locked B-layer changes nothing and records nothing.
  const int top = undo::UndoStore.UndoTop;
  BlockMode.BlockLevelLocked[0] = 1;
  MirrorBlockPart(5, 5, 0, 1);
  RotateBlockPart(5, 5, 0, 1, 1);
  EXPECT_EQ(Cell(5, 5), (BlockCell{25, 7, 4}));
  EXPECT_EQ(undo::UndoStore.UndoTop, top);

  // A full undo store takes no records; the edit is still made.
  BlockMode.BlockLevelLocked[0] = 0;
  freedata::FreeDataStore.MaxFreeData = top;  // the undo capacity is the element capacity
  ShiftBlockPartDown(8, 8, 0, 1);
  EXPECT_EQ(Cell(8, 8).OffsetCode, 3);
  EXPECT_EQ(undo::UndoStore.UndoTop, top);
}

TEST_F(BlockTools, RotateCarriesTheElectrodeOfAnArrester) {
  Cell(10, 10) = {169, 0, 0};
  Cell(10, 11) = {851, 0, 5};
  RotateBlockPart(10, 10, 0, 1, 1);
  EXPECT_EQ(Cell(10, 10).OrientationCode, 1);
  EXPECT_EQ(Cell(10, 11).Part, 0);
  EXPECT_EQ(Cell(9, 10).Part, 173);
  EXPECT_EQ(Cell(9, 10).OrientationCode, 1);
  // The undo pair holds the rotated cell alone.
  ExpectRecord(1, 10, 10, 0, 169, 0, 0, 1);
  ExpectRecord(2, 10, 10, 0, 169, 1, 0, 1);
  for (int k = 0; k < 3; ++k) RotateBlockPart(10, 10, 0, 1, 0);
  EXPECT_EQ(Cell(10, 10).OrientationCode, 0);
  EXPECT_EQ(Cell(10, 11).Part, 173);
  EXPECT_EQ(Cell(10, 11).OrientationCode, 0);
  EXPECT_EQ(Cell(9, 10).Part, 0);
  EXPECT_EQ(undo::UndoStore.UndoTop, 3);  // turns without undo leave the history alone

  // A mirrored arrester turns within 4..7 and leaves the electrode.
  Cell(20, 20) = {170, 4, 1};
  Cell(20, 21) = {174, 0, 0};
  RotateBlockPart(20, 20, 0, 1, 0);
  EXPECT_EQ(Cell(20, 20), (BlockCell{170, 5, 2}));
  EXPECT_EQ(Cell(20, 21).Part, 174);

  // At the edges of the grid nothing outside it is read or written.
  Cell(0, 112) = {172, 0, 0};
  Cell(0, 111) = {852, 0, 0};
  RotateBlockPart(0, 112, 0, 1, 0);  // lead below the last row: no electrode
  RotateBlockPart(0, 112, 0, 1, 0);  // 1 -> 2 examines column -1
  EXPECT_EQ(Cell(0, 112).OrientationCode, 2);
  RotateBlockPart(0, 112, 0, 1, 0);  // 2 -> 3: electrode above goes right
  EXPECT_EQ(Cell(0, 111).Part, 0);
  EXPECT_EQ(Cell(1, 112).Part, 174);
}

TEST_F(BlockTools, NeighbourhoodRepaintReachesWindowsOfTheSameDrawing) {
  gdi::ImageCanvas second(400, 300, 0);
  gdi::ImageCanvas third(400, 300, 0);
  TargetCanvases.Sheet[2] = &second;
  TargetCanvases.Sheet[3] = &third;
  sheets::Doc(3).FileOpen = true;
  sheets::Doc(3).FileName = "b.KV2";
  canvas->Resize(400, 300, 0);
  MirrorBlockPart(2, 2, 0, 1);
  // The 3 x 3 cells around (2, 2) are painted in the paper colour on both
  // windows of the drawing; the other drawing's window is untouched.
  EXPECT_EQ(Pixel(45, 45), 0xFFFFFFu);
  EXPECT_EQ(second.GetPixel(45, 45), 0xFFFFFFu);
  EXPECT_EQ(second.GetPixel(165, 165), 0u);
  EXPECT_EQ(third.GetPixel(45, 45), 0u);
}

TEST_F(BlockTools, StartersSetTheToolAndTheRegionState) {
  freeinput::FreeModeFlag = 1;
  freeinput::FreeToolCode = 3;
  StartBlockCopy();
  EXPECT_EQ(BlockMode.BlockToolMode, tool::RegionCopy);
  EXPECT_EQ(BlockMode.RegionState, 1);
  EXPECT_TRUE(BlockMode.SavedFreeMode);
  EXPECT_EQ(freeinput::FreeModeFlag, 0);
  EXPECT_EQ(freeinput::SavedFreeTool, 3);
  // Copy and move keep a region being selected; the others restart it.
  BlockMode.RegionState = 2;
  BlockMode.RegionLeft = 4;
  StartBlockMove();
  EXPECT_EQ(BlockMode.RegionState, 2);
  EXPECT_EQ(BlockMode.RegionLeft, 4);
  StartBlockErase();
  EXPECT_EQ(BlockMode.RegionState, 1);
  EXPECT_EQ(BlockMode.RegionLeft, 4);
  ChooseBlockColor(21);
  EXPECT_EQ(BlockMode.BlockToolMode, tool::RegionColor);
  EXPECT_EQ(BlockMode.BlockColorChoice, 21);
  StartColumnDelete();
  EXPECT_EQ(BlockMode.BlockToolMode, tool::ColumnDelete);
  EXPECT_EQ(BlockMode.RowColumnToolFlags, (std::array<uint8_t, 4>{0, 0, 0, 1}));

  // A copy command armed before the cancel is given up with it.
  app::Commands.CopyMode = app::Commands.RepeatCopyMode = 1;
  CancelBlockTools();
  EXPECT_EQ(BlockMode.BlockToolMode, tool::Place);
  EXPECT_EQ(BlockMode.RegionState, 0);
  EXPECT_EQ(app::Commands.CopyMode, 0);
  EXPECT_EQ(app::Commands.RepeatCopyMode, 0);
  EXPECT_EQ(BlockMode.RowColumnToolFlags, (std::array<uint8_t, 4>{}));
  EXPECT_TRUE(BlockMode.BlockCursorOn);

  SelectCellTool(2);
  EXPECT_EQ(BlockMode.BlockToolMode, tool::Mirror);
  SelectZoomInTool();
  EXPECT_TRUE(BlockMode.ZoomInMode);
  SelectZoomOutTool();
  EXPECT_FALSE(BlockMode.ZoomInMode);
  EXPECT_TRUE(BlockMode.ZoomOutMode);
  CancelBlockTools();
  EXPECT_EQ(BlockMode.BlockToolMode, tool::Place);
  EXPECT_FALSE(BlockMode.ZoomOutMode);

  StartBlockText();
  EXPECT_TRUE(BlockMode.BlockTextMode);
  EXPECT_FALSE(BlockMode.BlockCursorOn);
  CancelBlockTools();
  EXPECT_FALSE(BlockMode.BlockTextMode);

  BlockMode.CurrentBlockLevel = 2;
  LockBlockLevel();
  EXPECT_EQ(BlockMode.BlockLevelLocked[2], 1);
  OpenBlockLevel();
  EXPECT_EQ(BlockMode.BlockLevelLocked[2], 0);
  SelectBlockLevelButton(3);
  EXPECT_EQ(BlockMode.CurrentBlockLevel, 3);
}

TEST_F(BlockTools, PlacementStoresTurnsAndRefuses) {
  // The library drawings are not all there: placement goes by the flag the
  // parts box leaves clear after drawing its page.
  ClearUnknownPart();
  PartsBox.CurrentPart = 801;  // stored as its group A twin
  PlaceBlockPart(1, 85, 45, 0);  // 40-pixel blocks: cell (2, 1)
  EXPECT_EQ(Cell(2, 1), (BlockCell{33, 0, 0}));
  EXPECT_EQ(PartsBox.CurrentPart, 33);
  EXPECT_TRUE(sheets::Doc(1).Modified);
  EXPECT_EQ(UsedExtent(1).Column, 2);
  ExpectRecord(1, 2, 1, 0, 0, 0, 0, 1);
  ExpectRecord(2, 2, 1, 0, 33, 0, 0, 1);
  EXPECT_EQ(undo::UndoStore.UndoGroupId, 2);
  // The same part again turns it.
  ClearUnknownPart();
  PlaceBlockPart(1, 85, 45, 0);
  EXPECT_EQ(Cell(2, 1).OrientationCode, 1);
  ExpectRecord(4, 2, 1, 0, 33, 1, 0, 2);

  // A turned GVT is stored turned and mirrored.
  PartsBox.CurrentPart = 255;
  ClearUnknownPart();
  PlaceBlockPart(1, 5, 5, 1);
  EXPECT_EQ(Cell(0, 0, 1), (BlockCell{255, 7, 0}));

  // Beyond the grid: a message, the cursor on (159, 111), nothing stored.
  QString asked;
  plat::SetMessageResponder([&](const plat::MessageRequest& r) {
    asked = r.text;
    return plat::MbAnswer::Ok;
  });
  sheets::View(1).ScrollColumn = 150;
  const int top = undo::UndoStore.UndoTop;
  ClearUnknownPart();
  PlaceBlockPart(1, 11 * 40 + 5, 5, 0);
  plat::SetMessageResponder({});
  EXPECT_TRUE(asked.startsWith(QStringLiteral("ブロックに部品を置けるのは")));
  EXPECT_EQ(BlockCursor.Column, 159);
  EXPECT_EQ(undo::UndoStore.UndoTop, top);
  ClearUnknownPart();
  PlaceBlockPart(1, 10 * 40 + 5, 5, 0);  // column 160 is still on the grid
  EXPECT_EQ(Cell(160, 0).Part, 255);

  // A locked layer and no current part change nothing.
  sheets::View(1).ScrollColumn = 0;
  BlockMode.BlockLevelLocked[0] = 1;
  PlaceBlockPart(1, 205, 205, 0);
  EXPECT_EQ(Cell(5, 5).Part, 0);
  BlockMode.BlockLevelLocked[0] = 0;
  PartsBox.CurrentPart = 0;
  PlaceBlockPart(1, 205, 205, 0);
  EXPECT_EQ(Cell(5, 5).Part, 0);
}

TEST_F(BlockTools, CompanionsWalkRightAndStopAtTheEdge) {
  PartsBox.CurrentPart = 2;
  ClearUnknownPart();
  PlaceBlockPart(1, 45, 45, 0);
  ClearUnknownPart();
  PlaceCompanionRight(226);
  ClearUnknownPart();
  PlaceCompanionRight(226);
  EXPECT_EQ(Cell(2, 1).Part, 226);
  EXPECT_EQ(Cell(3, 1).Part, 226);
  EXPECT_EQ(BlockCursor.Column, 3);
  ClearUnknownPart();
  PlaceCompanionAt(173, 0, 1, 2, 3);
  EXPECT_EQ(Cell(3, 2), (BlockCell{173, 2, 3}));
  BlockCursor = {160, 5, 0};
  ClearUnknownPart();
  PlaceCompanionRight(226);
  EXPECT_EQ(BlockCursor.Column, 160);
  EXPECT_TRUE(IsDragWirePart(4961));
  EXPECT_FALSE(IsDragWirePart(227));
}

TEST_F(BlockTools, JisConversionFollowsItsTablesAndLocks) {
  EXPECT_EQ(ConvertedJisPart(0, 38), 1);
  EXPECT_EQ(ConvertedJisPart(1, 1), 33);
  EXPECT_EQ(ConvertedJisPart(0, 263), 1526);
  EXPECT_EQ(ConvertedJisPart(1, 1526), 1526);
  EXPECT_EQ(ConvertedJisPart(0, 842), 164);
  EXPECT_EQ(ConvertedJisPart(1, 164), 165);
  EXPECT_EQ(ConvertedJisPart(0, 267), 267);
  EXPECT_EQ(ConvertedJisPart(1, 925), 267);
  EXPECT_EQ(ConvertedJisPart(1, 926), 268);
  int sources = 0;
  for (int p = 1; p <= 9944; ++p) sources += ConvertedJisPart(0, p) != p;
  EXPECT_EQ(sources, 88);
  sources = 0;
  for (int p = 1; p <= 9944; ++p) sources += ConvertedJisPart(1, p) != p;
  EXPECT_EQ(sources, 50);
}
