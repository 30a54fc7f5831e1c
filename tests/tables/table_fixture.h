/*
 * Gives each test a clean table world on surface 1: SetUp resets the global render, table and view
 * state and installs a 400 x 300 image as the sheet canvas. A test then calls MakeTable, which
 * fills one table model and the element that points to it, and draws. The result is read back as
 * pixels through Px. After UseRecorder, drawing goes to a call log instead, which Strokes turns
 * into short strings that are easy to compare.
 */
#pragma once
// A table element on surface 1 drawn into an image or a recording canvas.
#include "free/render/render_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "platform/recording_canvas.h"
#include "tables/table_draw.h"
#include "tables/target_primitives.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tabletest {

constexpr gdi::ColorRef kWhite = 0xFFFFFF, kBlack = 0, kSilver = 0xC0C0C0, kRed = 0x0000FF;

// MoveTo(10, 20) then LineTo(40, 20) gives "M 10,20", "L 40,20". Order is kept, but calls between
// the strokes, such as pen changes, leave no trace.
inline std::vector<std::string> Strokes(const gdi::CallLog& log) {
  std::vector<std::string> out;
  for (const gdi::RecordedCall& c : log.calls) {
    if (c.name != "MoveTo" && c.name != "LineTo") continue;
    out.push_back(std::string(c.name == "MoveTo" ? "M " : "L ") + std::to_string(c.args[0]) + "," +
                  std::to_string(c.args[1]));
  }
  return out;
}

class TableTest : public ::testing::Test {
 protected:
  static constexpr int kElement = 1;
  static constexpr int kTable = 0;

  void SetUp() override {
    // Allocated once and kept for later tests, so elements survive from test to test; MakeTable
    // therefore blanks its own.
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
    freerender::Render = freerender::RenderState{};
    tables::TableModel = tables::TableArrays{};
    tables::Caches = tables::TargetCaches{};
    tables::Emitters = tables::TableEmitters{};
    tables::CellTextGapX = tables::CellTextGapY = 50;
    sheets::Surfaces.PrinterScale = 1000;
    sheets::Doc(1).PrintRatio = 100;
    SetView(10, 400, 300);
    image_ = std::make_unique<gdi::ImageCanvas>(400, 300);
    parts::TargetCanvases.Sheet[1] = image_.get();
  }
  // The canvas tables hold raw pointers. They are emptied here, before the fixture's members free
  // the canvases.
  void TearDown() override {
    parts::TargetCanvases = parts::TargetCanvasTable{};
    tables::CellFormatPreviewCanvas = nullptr;
  }

  // Replaces the whole view, so fields not passed return to their defaults. At zoom 10 and origin
  // 0, sheet unit 100 falls on pixel 10.
  static void SetView(int zoom, int width, int height, int ox = 0, int oy = 0) {
    sheets::SheetView& v = sheets::View(1);
    v = sheets::SheetView{};
    v.ZoomDivisor = zoom;
    v.OriginX = ox;
    v.OriginY = oy;
    v.ClientWidth = width;
    v.ClientHeight = height;
  }

  // A table of equal columns and rows at (x, y) in sheet units.
  tables::Table& MakeTable(int rows, int columns, int colWidth = 300, int rowHeight = 200, int x = 100,
                           int y = 100) {
    tables::Table& t = tables::TableModel.Ensure(kTable);
    t.Resize(rows, columns);
    // There is one more edge than columns, measured from the table's own corner: two columns of
    // 300 give 0, 300, 600.
    for (int c = 0; c <= columns; ++c) t.ColumnEdges[static_cast<size_t>(c)] = c * colWidth;
    for (int r = 0; r <= rows; ++r) t.RowEdges[static_cast<size_t>(r)] = r * rowHeight;
    freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, kElement);
    e = freedata::BlankElement();
    e.Kind = 3;
    e.X1 = x;
    e.Y1 = y;
    // Rows and columns share one number: 2 rows of 3 columns give 200003.
    e.Param1 = rows * 100000 + columns;
    e.Param2 = kTable;
    e.Param3 = 0;
    e.Param4 = 80301;
    return t;
  }
  freedata::FreeDataElement& Element() { return freedata::FreeDataStore.At(1, kElement); }
  gdi::ColorRef Px(int x, int y) const { return image_->GetPixel(x, y); }
  // Call before drawing; Px keeps reading the image, which gets nothing more from the sheet
  // canvas.
  void UseRecorder() {
    recorder_ = std::make_unique<gdi::RecordingCanvas>(400, 300);
    parts::TargetCanvases.Sheet[1] = recorder_.get();
  }

  std::unique_ptr<gdi::ImageCanvas> image_;
  std::unique_ptr<gdi::RecordingCanvas> recorder_;
};

}  // namespace tabletest
