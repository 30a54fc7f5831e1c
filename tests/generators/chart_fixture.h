#pragma once
// A work surface for the generator tests: a fresh element store, text table
// and undo store, surface 1 open and current, texts measured by the text
// layout, nothing drawn unless a test gives the sheet a canvas.
#include "free/render/element_render.h"
#include "block/block_hooks.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "model/undo_store.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "text/free_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace gentest {

class SheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freedata::AllocateStore(freedata::kMinFreeData);
    if (!freedata::GroupTable.Allocated()) freedata::AllocateGroupTable();
    freedata::InitTextTable();
    undo::AllocateUndoStore(freedata::kMinFreeData);
    block::InitBlockGrids();
    freeinput::Free = freeinput::FreeModeState{};
    for (int s = 1; s <= 4; ++s) {
      sheets::Doc(s) = sheets::SurfaceDocument{};
      sheets::Doc(s).LayerVisible.fill(1);
    }
    sheets::Doc(1).FileOpen = true;
    sheets::CurrentSurface() = 1;
  }
  void TearDown() override {
    for (auto& c : parts::TargetCanvases.Sheet) c = nullptr;
    undo::FreeUndoStore();
    freedata::FreeStore();
  }
  static int Count(int s = 1) { return freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)]; }
  static freedata::FreeDataElement& El(int i, int s = 1) { return freedata::FreeDataStore.At(s, i); }
  // The live elements of surface 1 from index `from` on.
  static std::vector<freedata::FreeDataElement> Live(int from = 1) {
    std::vector<freedata::FreeDataElement> out;
    for (int i = from; i < Count(); ++i)
      if (!El(i).Deleted()) out.push_back(El(i));
    return out;
  }
  // Renders surface 1 into an image of w x h pixels at the given zoom.
  std::unique_ptr<gdi::ImageCanvas> Render(int zoom, int w, int h, int originX = 0, int originY = 0) {
    auto c = std::make_unique<gdi::ImageCanvas>(w, h);
    sheets::SheetView& v = sheets::View(1);
    v.ZoomDivisor = zoom;
    v.BlockPixels = std::max(1, 1200 / zoom);
    v.OriginX = originX;
    v.OriginY = originY;
    v.ClientWidth = w;
    v.ClientHeight = h;
    c->SetPen(gdi::Pen{0xFFFFFF, 1, gdi::PenStyle::Solid, gdi::PenMode::Copy});
    c->SetBrush(gdi::Brush{0xFFFFFF, gdi::BrushStyle::Solid, {}});
    c->Rectangle(0, 0, w, h);
    parts::TargetCanvases.Sheet[1] = c.get();
    freerender::DrawFreeElements(1);
    parts::TargetCanvases.Sheet[1] = nullptr;
    return c;
  }
};

}  // namespace gentest
