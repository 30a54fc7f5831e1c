/*
 * Puts the global model into a known state before each test, so that a generator can run on sheet
 * 1 and its output be read back from the element store. SetUp first allocates the stores, then
 * resets state per sheet and globally, and lends the model a canvas, a column-insert hook and a
 * message responder. TearDown withdraws those three. In between, a test lays blocks, runs a
 * generator and inspects the elements or the collected messages.
 */
#pragma once
// A fresh document model for the generator tests: element store, groups,
// texts, block grids and undo store; sheet 1 open on its own drawing with
// a backing image canvas; messages answered and kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "free/block_mode/placement.h"
#include "block/target_canvases.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_move.h"
#include "free/geometry/snap_state.h"
#include "generators/grounding/grounding.h"
#include "block/grounding_routers.h"
#include "model/app_state.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/command_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "model/undo_store.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "sheets/sheet_controller.h"
#include "support/test_env.h"

class GeneratorModel : public ::testing::Test {
 protected:
  static constexpr int kMax = 100000;

  void SetUp() override {
    freedata::AllocateStore(kMax);
    freedata::AllocateGroupTable();
    freedata::InitTextTable();
    block::InitBlockGrids();
    undo::AllocateUndoStore(kMax);
    app::App.UndoWorkFolder = testenv::ScratchDir("undo");
    for (int s = 1; s <= 4; ++s) {
      sheets::Doc(s) = sheets::SurfaceDocument{};
      sheets::Doc(s).LayerVisible.fill(1);
      sheets::View(s) = sheets::SheetView{};
      sheets::View(s).ZoomDivisor = 100;
      // Goes with the zoom above as 1200 / ZoomDivisor: 100 gives 12, and a picture test at zoom
      // 20 sets 60. Change the two together.
      sheets::View(s).BlockPixels = 12;
      sheets::View(s).ClientWidth = 640;
      sheets::View(s).ClientHeight = 480;
      block::UsedExtent(s) = block::BlockExtent{};
    }
    sheets::Doc(1).FileOpen = true;
    sheets::Doc(1).FileName = "one.kv2";
    canvas = std::make_unique<gdi::ImageCanvas>(640, 480, 0xFFFFFF);
    // A borrowed pointer: the fixture keeps ownership, so TearDown must null it before the canvas
    // is destroyed.
    block::TargetCanvases.Sheet[1] = canvas.get();
    sheets::CurrentSurface() = 1;
    freegeom::Snap.GridSnapOn = false;
    freeinput::Free = freeinput::FreeModeState{};
    freeinput::FreeModeFlag = 1;
    freeedit::Edit = freeedit::EditState{};
    app::Commands = app::CommandState{};
    app::Live = app::LiveSettings{};
    app::App.GroundingLayer = 1;
    app::App.TitleBlockLayer = 1;
    block::BlockMode.BlockLevelLocked.fill(0);
    block::BlockCursor = block::BlockCursorCell{};
    sheets::Ctl.CableEndGroundOnReceivingSide = true;
    generators::Grounding = generators::GroundingRouterState{};
    generators::GroundingWindows.InsertBlockColumn = sheets::InsertBlockColumn;
    // The lambda captures this fixture, so it must not stay installed beyond the test.
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
  }
  void TearDown() override {
    plat::SetMessageResponder({});
    block::TargetCanvases.Sheet[1] = nullptr;
    generators::GroundingWindows = generators::GroundingHooks{};
  }

  static void Place(int part, int c, int r, int level = 0, int orientation = 0, int s = 1) {
    block::BlockCell& cell = block::BlockGrid().Cell(s, level, c, r);
    cell.Part = static_cast<uint16_t>(part);
    cell.OrientationCode = static_cast<uint8_t>(orientation);
    // Run after the cell is written, since SetUp left the extent blank.
    block::FindUsedBlockExtent(s);
  }
  // One past the last index, as elements start at 1: a count of 4 means elements 1 to 3, deleted
  // ones included.
  static int Count(int s = 1) { return freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)]; }
  static freedata::FreeDataElement& El(int i, int s = 1) { return freedata::FreeDataStore.At(s, i); }
  // Elements from index first on that are not deleted.
  static std::vector<freedata::FreeDataElement> Live(int first = 1, int s = 1) {
    std::vector<freedata::FreeDataElement> out;
    // Passing the Count() taken before a run as first yields just the elements appended since; a
    // first at or beyond the count gives an empty list.
    for (int i = first; i < Count(s); ++i)
      if (!El(i, s).Deleted()) out.push_back(El(i, s));
    return out;
  }
  // For text elements, whose Param1 is an index into the text table of sheet s. The result is
  // UTF-8, not the stored Shift-JIS.
  static std::string TextOf(const freedata::FreeDataElement& e, int s = 1) {
    return sjis::ToUnicode(freedata::TextTable.At(e.Param1, s)).toStdString();
  }

  std::unique_ptr<gdi::ImageCanvas> canvas;
  std::vector<QString> messages;
};
