// The click-by-click region tools of Block Mode driven through the real
// press handler: copy with repeats until a right click, move, Ctrl turning
// a move into a copy, erase, the reversed-corner warning and the cancel.
#include "parts/parts_box_state.h"
#include "block/ui/parts_box.h"
#include "model/block_state.h"
#include "model/free_mode_state.h"
#include "platform/message_box.h"
#include "platform/canvas.h"
#include "block/target_canvases.h"
#include "free/sheet/sheet_repaint.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "undo/undo_fixture.h"

#include <QString>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

using block::BlockMode;
using sheets::Ctl;

struct Click {
  int column, row;
  bool right = false, ctrl = false;
};

struct Case {
  const char* name;
  std::function<void()> start;
  std::vector<Click> clicks;
  std::vector<std::pair<int, int>> withPart;     // cells that hold part 30 afterwards
  std::vector<std::pair<int, int>> withoutPart;  // cells that are empty afterwards
  int regionState, tool;                         // the state machine afterwards
  bool warned = false;
};

class RegionClicks : public UndoModel {
 protected:
  void SetUp() override {
    UndoModel::SetUp();
    BlockMode = block::BlockModeState{};
    Ctl = sheets::SheetController{};
    sheets::Hook = sheets::SheetHooks{};
    freeinput::Free = freeinput::FreeModeState{};
    sheets::View(1) = sheets::SheetView{};
    sheets::View(1).ZoomDivisor = 40;
    sheets::View(1).BlockPixels = 30;
    sheets::View(1).ClientWidth = 600;
    sheets::View(1).ClientHeight = 400;
    sheets::Doc(1).LayerVisible.fill(1);
    block::UsedExtent(1) = {20, 20, 0};
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      asked.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
  }
  void TearDown() override { plat::SetMessageResponder({}); }
  static void Press(const Click& c) {
    Ctl.MouseButton = c.right ? sheets::kButtonRight : sheets::kButtonLeft;
    Ctl.CtrlHeld = c.ctrl;
    sheets::BlockMouseDown(1, c.column * 30 + 15, c.row * 30 + 15);
    Ctl.CtrlHeld = false;
  }
  static int PartAt(int column, int row) { return block::BlockGrid().Cell(1, 0, column, row).Part; }
  std::vector<QString> asked;
};

TEST_F(RegionClicks, TheRegionToolsRunClickByClick) {
  const QString reversed = QString::fromUtf8("ブロック移動・複写・削除は、左上から右下ブロックへの指定です。");
  const Case cases[] = {
      // Two clicks fix the region, every further click drops a copy, the
      // right click ends the run.
      {"copy with repeats", block::StartBlockCopy,
       {{2, 2}, {3, 2}, {6, 4}, {9, 6}, {0, 0, true}},
       {{2, 2}, {3, 2}, {6, 4}, {7, 4}, {9, 6}, {10, 6}}, {{4, 2}, {8, 4}}, 0, sheets::kToolNone},
      {"copy before the right click", block::StartBlockCopy,
       {{2, 2}, {3, 2}, {6, 4}},
       {{2, 2}, {6, 4}, {7, 4}}, {}, 3, sheets::kToolRegionCopy},
      {"move", block::StartBlockMove,
       {{2, 2}, {3, 2}, {6, 4}},
       {{6, 4}, {7, 4}}, {{2, 2}, {3, 2}}, 0, sheets::kToolNone},
      {"Ctrl turns the move into a copy", block::StartBlockMove,
       {{2, 2}, {3, 2}, {6, 4, false, true}},
       {{2, 2}, {3, 2}, {6, 4}, {7, 4}}, {}, 3, sheets::kToolRegionCopy},
      {"erase", block::StartBlockErase,
       {{2, 2}, {3, 3}},
       {}, {{2, 2}, {3, 2}}, 0, sheets::kToolNone},
      {"reversed corners warn and cancel", block::StartBlockErase,
       {{3, 3}, {2, 2}},
       {{2, 2}, {3, 2}}, {}, 0, sheets::kToolNone, true},
      {"reversed corners of a move", block::StartBlockMove,
       {{3, 2}, {2, 2}},
       {{2, 2}, {3, 2}}, {{6, 4}}, 0, sheets::kToolNone, true},
      // After the cancel a click is a plain placement (no part is chosen).
      {"right click after the first corner cancels", block::StartBlockMove,
       {{2, 2}, {0, 0, true}, {6, 4}},
       {{2, 2}, {3, 2}}, {{6, 4}}, 0, sheets::kToolPlaced},
      {"right click with a fixed region cancels", block::StartBlockMove,
       {{2, 2}, {3, 2}, {0, 0, true}, {6, 4}},
       {{2, 2}, {3, 2}}, {{6, 4}, {7, 4}}, 0, sheets::kToolPlaced},
  };
  for (const Case& c : cases) {
    block::InitBlockGrids();
    BlockMode = block::BlockModeState{};
    Ctl = sheets::SheetController{};
    freeinput::Free = freeinput::FreeModeState{};
    asked.clear();
    block::PartsBox.CurrentPart = 0;
    block::BlockGrid().Cell(1, 0, 2, 2).Part = 30;
    block::BlockGrid().Cell(1, 0, 3, 2).Part = 30;
    c.start();
    for (const Click& k : c.clicks) Press(k);
    for (auto [col, row] : c.withPart) EXPECT_EQ(PartAt(col, row), 30) << c.name << " at " << col << "," << row;
    for (auto [col, row] : c.withoutPart) EXPECT_EQ(PartAt(col, row), 0) << c.name << " at " << col << "," << row;
    EXPECT_EQ(BlockMode.RegionState, c.regionState) << c.name;
    EXPECT_EQ(BlockMode.BlockToolMode, c.tool) << c.name;
    EXPECT_EQ(!asked.empty() && asked.front() == reversed, c.warned) << c.name;
  }
}

// A zoom or scroll while the band of a region or the destination of a
// region copy follows the pointer: the repaint took the feedback away or drew
// it afresh, so the next moves show one band or frame at the pointer and
// leave none at the old place.
TEST_F(RegionClicks, TheFeedbackFollowsThePointerAfterTheViewMoved) {
  const std::pair<const char*, std::function<void()>> moves[] = {
      {"wheel zoom", [] { sheets::ZoomSheetAt(1, 310, 210, 1); }},
      {"arrow scroll", [] { sheets::ScrollSheet(1, 11); }},
      {"scroll bar", [] { sheets::HorzScrollBarChanged(1, 3); }},
      {"back to the origin", [] { sheets::ScrollSheetToOrigin(1, 1, 1, 1); }},
  };
  for (const bool destination : {false, true})
    for (const auto& [name, move] : moves) {
      SCOPED_TRACE(testing::Message() << name << (destination ? ", destination" : ", band"));
      gdi::ImageCanvas canvas(600, 400, 0xFFFFFF);
      block::TargetCanvases.Sheet[1] = &canvas;
      block::InitBlockGrids();
      BlockMode = block::BlockModeState{};
      Ctl = sheets::SheetController{};
      freeinput::Free = freeinput::FreeModeState{};
      sheets::View(1) = sheets::SheetView{};
      sheets::View(1).ZoomDivisor = 40;
      sheets::View(1).BlockPixels = 30;
      sheets::View(1).ClientWidth = 600;
      sheets::View(1).ClientHeight = 400;
      block::PartsBox.CurrentPart = 0;
      block::BlockGrid().Cell(1, 0, 2, 2).Part = 30;
      sheets::ScrollSheet(1, 11);  // away from the origin, for the way back
      block::StartBlockCopy();
      Press({2, 2});
      if (destination) Press({3, 3});
      sheets::SheetMouseMove(1, 305, 205);
      move();
      for (auto [x, y] : {std::pair{400, 300}, {402, 302}, {480, 330}}) sheets::SheetMouseMove(1, x, y);
      const QImage shown = canvas.Image().copy();
      // The sheet drawn afresh without feedback, and the one band or frame.
      BlockMode.ViewMoved = 1;
      sheets::RepaintSurface(1);
      block::DrawBlockRegionFrame(BlockMode.FrameColumn, BlockMode.FrameRow,
                                  destination ? sheets::kFrameDestination : sheets::kFrameRubberBand);
      EXPECT_EQ(shown, canvas.Image());
      block::TargetCanvases.Sheet[1] = nullptr;
    }
}

}  // namespace
