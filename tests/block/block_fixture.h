/*
 * Puts the process-wide block, sheet, undo and settings state back to a known start before each
 * test and lets the test read the outcome as cells, text or pixels. SetUp clears the globals, sets
 * up surfaces 1 to 4 and attaches a canvas to surface 1, which is made current. A derived fixture
 * that overrides SetUp has to call this one before adding its own state.
 */
#pragma once
// A work surface with a backing image canvas, a fresh grid and element
// store, for the block tests.
#include "model/app_state.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "free/block_mode/block_text.h"
#include "parts/parts_box_state.h"
#include "block/target_canvases.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "platform/canvas.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <memory>

namespace blocktest {

// Replaces the whole view, so set any scroll position afterwards. A block is 1200 units wide:
// divisor 30 gives 40 pixels, 50 gives 24.
inline void SetView(int s, int zoomDivisor, int clientWidth = 400, int clientHeight = 300) {
  sheets::SheetView& v = sheets::View(s);
  v = sheets::SheetView{};
  v.ZoomDivisor = zoomDivisor;
  v.BlockPixels = 1200 / zoomDivisor;
  v.ClientWidth = clientWidth;
  v.ClientHeight = clientHeight;
}

class BlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This store and the group table outlive a test and are allocated only once, so old elements
    // are dropped by resetting the counts below.
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
    if (!freedata::GroupTable.Allocated()) freedata::AllocateGroupTable();
    undo::AllocateUndoStore(freedata::kMinFreeData);
    app::App.UndoWorkFolder = testenv::ScratchDir("undo");
    // Elements are numbered from 1 and the count is the next free index, so 1 means empty.
    for (int s = 0; s <= 6; ++s) freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] = 1;
    block::InitBlockGrids();
    block::BlockMode = block::BlockModeState{};
    block::Caret = block::CaretState{};
    block::PartsBox = block::PartsBoxState{};
    block::UserParts = parts::UserPartTables{};
    block::ResetSlotMap();
    app::Live = app::LiveSettings{};
    app::Environment = app::EnvironmentSettings{};
    app::Live.BlockSeparatorStyle = 0;
    for (int s = 1; s <= 4; ++s) {
      sheets::Doc(s) = sheets::SurfaceDocument{};
      sheets::Doc(s).LayerVisible.fill(1);
      SetView(s, 30);
      // Cleared before the canvas is replaced below, since a test may call SetUp again and the old
      // canvas is freed then.
      block::TargetCanvases.Sheet[static_cast<size_t>(s)] = nullptr;
    }
    canvas = std::make_unique<gdi::ImageCanvas>(400, 300, 0xFFFFFF);
    block::TargetCanvases.Sheet[1] = canvas.get();
    sheets::CurrentSurface() = 1;
  }
  // The canvas dies with the fixture after this, and canvases local to a test are already gone, so
  // no global pointer may remain.
  void TearDown() override {
    for (auto& c : block::TargetCanvases.Sheet) c = nullptr;
    block::TargetCanvases.PartsBox = nullptr;
  }
  // Column and row come first here, while the grid itself takes surface, level, column, row.
  block::BlockCell& Cell(int col, int row, int level = 0, int s = 1) { return block::BlockGrid().Cell(s, level, col, row); }
  // Pads with blanks and drops what exceeds the cell. Text returns the padding too, so expected
  // strings need all 15 characters.
  void SetText(int col, int row, const std::string& t, int s = 1) {
    block::CellText& ct = block::BlockGrid().Text(s, col, row);
    ct.fill(' ');
    for (size_t i = 0; i < t.size() && i < ct.size(); ++i) ct[i] = t[i];
  }
  std::string Text(int col, int row, int s = 1) {
    const block::CellText& ct = block::BlockGrid().Text(s, col, row);
    return std::string(ct.data(), ct.size());
  }
  gdi::ColorRef Pixel(int x, int y) const { return canvas->GetPixel(x, y); }
  // x1 and y1 are exclusive.
  int CountColor(gdi::ColorRef c, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += canvas->GetPixel(x, y) == c;
    return n;
  }

  std::unique_ptr<gdi::ImageCanvas> canvas;
};

}  // namespace blocktest
