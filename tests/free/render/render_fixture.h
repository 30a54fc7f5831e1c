#pragma once
// A work surface for the element renderer tests: a fresh element store and
// group table, surface 1 at a chosen zoom, and either a recording canvas
// (the calls a drawing makes) or an image canvas (the pixels it leaves).
#include "model/live_settings.h"
#include "block/sheet_pens.h"
#include "free/edit/edit_hooks.h"
#include "model/free_edit_state.h"
#include "free/render/handle_marks.h"
#include "free/render/render_hooks.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "free/render/render_state.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "platform/recording_canvas.h"
#include "model/surface_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rendertest {

inline void SetView(int s, int zoomDivisor, int width = 400, int height = 300, int originX = 0, int originY = 0) {
  sheets::SheetView& v = sheets::View(s);
  v = sheets::SheetView{};
  v.ZoomDivisor = zoomDivisor;
  v.BlockPixels = 1200 / zoomDivisor;
  v.OriginX = originX;
  v.OriginY = originY;
  v.ClientWidth = width;
  v.ClientHeight = height;
}

// The MoveTo and LineTo calls of a log as "M x,y" and "L x,y".
inline std::vector<std::string> Strokes(const gdi::CallLog& log) {
  std::vector<std::string> out;
  for (const gdi::RecordedCall& c : log.calls) {
    if (c.name != "MoveTo" && c.name != "LineTo") continue;
    out.push_back(std::string(c.name == "MoveTo" ? "M " : "L ") + std::to_string(c.args[0]) + "," +
                  std::to_string(c.args[1]));
  }
  return out;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
    if (!freedata::GroupTable.Allocated()) freedata::AllocateGroupTable();
    freedata::Store& st = freedata::FreeDataStore;
    for (int s = 0; s <= freedata::kSlotCount; ++s) st.ElementCount[static_cast<size_t>(s)] = 1;
    for (int slot = 1; slot <= freedata::kSlotCount; ++slot)
      for (int i = 0; i < 64; ++i) st.At(slot, i) = freedata::BlankElement();
    st.ReceivingSurface = 1;
    freerender::Render = freerender::RenderState{};
    freeinput::Free = freeinput::FreeModeState{};
    app::Live = app::LiveSettings{};
    block::SheetPens = block::SheetPenRecord{};
    sheets::Surfaces.PrinterScale = 1000;
    for (int s = 1; s <= 4; ++s) {
      sheets::Doc(s) = sheets::SurfaceDocument{};
      sheets::Doc(s).LayerVisible.fill(1);
      SetView(s, 10);
      parts::TargetCanvases.Sheet[static_cast<size_t>(s)] = nullptr;
    }
    recording = std::make_unique<gdi::RecordingCanvas>(400, 300);
    parts::TargetCanvases.Sheet[1] = recording.get();
  }
  void TearDown() override {
    for (auto& c : parts::TargetCanvases.Sheet) c = nullptr;
    parts::TargetCanvases.Printer = nullptr;
    parts::TargetCanvases.PartsBox = nullptr;
    parts::TargetCanvases.PrintView = nullptr;
    parts::TargetCanvases.Metafile = nullptr;
  }
  // Element i of surface 1 (or s), made blank with the kind given.
  freedata::FreeDataElement& Put(int i, uint8_t kind, int s = 1) {
    freedata::Store& st = freedata::FreeDataStore;
    freedata::FreeDataElement& e = st.At(s, i);
    e = freedata::BlankElement();
    e.Kind = kind;
    if (st.ElementCount[static_cast<size_t>(s)] <= i) st.ElementCount[static_cast<size_t>(s)] = i + 1;
    return e;
  }
  // Draws on an image canvas instead of the recording one.
  gdi::ImageCanvas& UseImage(int w = 400, int h = 300, int s = 1) {
    image = std::make_unique<gdi::ImageCanvas>(w, h, 0xFFFFFF);
    parts::TargetCanvases.Sheet[static_cast<size_t>(s)] = image.get();
    return *image;
  }
  std::vector<std::string> Strokes() const { return rendertest::Strokes(recording->Log()); }
  int Count(gdi::ColorRef c, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) const {
    if (x1 < 0) x1 = image->Width();
    if (y1 < 0) y1 = image->Height();
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += image->GetPixel(x, y) == c;
    return n;
  }

  std::unique_ptr<gdi::RecordingCanvas> recording;
  std::unique_ptr<gdi::ImageCanvas> image;
};

// The kind tests: an image canvas, handle marks drawn by the renderer's
// own routine.
class KindTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    UseImage();
    freeedit::Edit = freeedit::EditState{};
    freerender::Hook = freerender::RenderHooks{};
  }
  void TearDown() override {
    freerender::Hook = freerender::RenderHooks{};
    RenderTest::TearDown();
  }
  // Window pixels at zoom 10.
  freedata::FreeDataElement& Shape(int i, int kind, int x1, int y1, int x2, int y2) {
    freedata::FreeDataElement& e = Put(i, static_cast<uint8_t>(kind));
    e.X1 = x1 * 10, e.Y1 = y1 * 10, e.X2 = x2 * 10, e.Y2 = y2 * 10;
    return e;
  }
};

}  // namespace rendertest
