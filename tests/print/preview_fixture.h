#pragma once
// Sheet 1 drawn into a print view image: a fresh element store, the print
// mapping of one preview pixel per ten sheet units (ratio 100, factors
// 10,000, no origin or offset), a colour printer, the pen black, solid and
// one pixel wide and the brush clear, as the print view leaves them.
#include "free/render/render_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "parts/part_draw.h"
#include "parts/part_state.h"
#include "platform/canvas.h"
#include "platform/recording_canvas.h"
#include "print/preview_render.h"
#include "tables/target_primitives.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace previewtest {

constexpr gdi::ColorRef kWhite = 0xFFFFFF, kBlack = 0, kRed = 0x0000FF, kSilver = 0xC0C0C0, kGreen = 0x00FF00;

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
    freedata::Store& st = freedata::FreeDataStore;
    for (int s = 0; s <= freedata::kSlotCount; ++s) st.ElementCount[static_cast<size_t>(s)] = 1;
    for (int slot = 1; slot <= freedata::kSlotCount; ++slot)
      for (int i = 0; i < 64; ++i) st.At(slot, i) = freedata::BlankElement();
    freerender::Render = freerender::RenderState{};
    tables::TableModel = tables::TableArrays{};
    tables::Caches = tables::TargetCaches{};
    app::Environment = app::EnvironmentSettings{};
    app::Live = app::LiveSettings{};
    printrender::Preview = printrender::PreviewState{};
    sheets::Doc(1).PrintRatio = 100;
    parts::PrintMapping = parts::PrintMappingState{};
    parts::PrintMapping.PrinterColorMode = 2;
    UseImage(400, 300);
  }
  void TearDown() override {
    parts::TargetCanvases = parts::TargetCanvasTable{};
    parts::PrintMapping = parts::PrintMappingState{};
    sheets::Doc(1) = sheets::SurfaceDocument{};
  }
  void Leave(gdi::Canvas& c) {
    c.SetPenColor(kBlack);
    c.SetPenStyle(gdi::PenStyle::Solid);
    c.SetPenWidth(1);
    c.SetBrushStyle(gdi::BrushStyle::Clear);
  }
  void UseImage(int w, int h) {
    image_ = std::make_unique<gdi::ImageCanvas>(w, h);
    Leave(*image_);
    parts::TargetCanvases.PrintView = image_.get();
  }
  gdi::RecordingCanvas& UseRecorder() {
    recorder_ = std::make_unique<gdi::RecordingCanvas>(400, 300);
    Leave(*recorder_);
    parts::TargetCanvases.PrintView = recorder_.get();
    return *recorder_;
  }
  // A new element of sheet 1 with the box (x1, y1)-(x2, y2), sheet units.
  freedata::FreeDataElement& Add(int kind, int x1, int y1, int x2, int y2, int32_t colour = 0) {
    freedata::Store& st = freedata::FreeDataStore;
    const int i = st.ElementCount[1]++;
    freedata::FreeDataElement& e = st.At(1, i);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
    e.Color = colour;
    return e;
  }
  int Last() const { return freedata::FreeDataStore.ElementCount[1] - 1; }
  void DrawAll() {
    for (int i = 1; i < freedata::FreeDataStore.ElementCount[1]; ++i) printrender::DrawFreeElementPreview(i, 1);
  }
  gdi::ColorRef Px(int x, int y) const { return image_->GetPixel(x, y); }
  // Pixels of the box (x1, y1)-(x2, y2), both inclusive, that are not `bg`.
  int Ink(int x1, int y1, int x2, int y2, gdi::ColorRef bg = kWhite) const {
    int n = 0;
    for (int x = x1; x <= x2; ++x)
      for (int y = y1; y <= y2; ++y) n += image_->GetPixel(x, y) != bg;
    return n;
  }

  std::unique_ptr<gdi::ImageCanvas> image_;
  std::unique_ptr<gdi::RecordingCanvas> recorder_;
};

}  // namespace previewtest
