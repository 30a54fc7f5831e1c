#pragma once
// The printed sheet of the paper benchmarks: 100,000 mixed Free Mode
// elements on an A3 portrait sheet (35,640 x 50,400 sheet units at print
// ratio 100): 2,000 walls, 1,000 hatched rectangles, 2,000 characters, 500
// images, one table of 100 x 50 cells, the rest lines, boxes, circles,
// arcs and polylines of 5 vertices. Layers 1..16 in turn (the overview).
#include "free/render/image_cutout.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "parts/part_state.h"
#include "repetitions.h"

#include <QDir>
#include <QImage>

#include <string>

namespace printbench {

const int kElements = benchreps::Size(100000, 10000);
constexpr int kSheetW = 35640, kSheetH = 50400;
// 600 dpi: printer pixels per 10,000 sheet units.
constexpr int kPrinterScale = 600 * 1000 / 305;
constexpr int kPageW = 7016, kPageH = 9921;

inline void BuildTable() {
  tables::Table& t = tables::TableModel.Ensure(0);
  constexpr int kRows = 100, kColumns = 50, kColWidth = 400, kRowHeight = 250;
  t.Resize(kRows, kColumns);
  for (int c = 0; c <= kColumns; ++c) t.ColumnEdges[static_cast<size_t>(c)] = 2000 + c * kColWidth;
  for (int r = 0; r <= kRows; ++r) t.RowEdges[static_cast<size_t>(r)] = 2000 + r * kRowHeight;
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) {
      tables::THyoData& cell = t.Cell(c, r);
      cell.PaintColor = 0x10E0F0 + (c % 7) * 0x10;
      cell.BorderLeft = cell.BorderTop = 1;
      cell.BorderRight = cell.BorderBottom = 2;
      cell.FontSize = 9;
      cell.FontCode = 96;
      cell.CellText = std::to_string(c * 1000 + r);
      cell.HAlign = 1;
    }
}

// Fills surface 1 and sets the mapping of the print range at the sheet
// origin; the image of the image elements lives in a scratch work folder.
inline void BuildSheet() {
  static bool built = false;
  if (built) return;
  built = true;
  if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMaxFreeDataLimit);
  if (!freedata::GroupTable.Allocated()) freedata::AllocateGroupTable();
  sheets::SurfaceDocument& d = sheets::Doc(1);
  d.LayerVisible.fill(1);
  d.PrintRatio = 100;
  sheets::Surfaces.PrinterScale = kPrinterScale;
  const QString folder = QDir::tempPath() + "/korval2_print_bench";
  QDir().mkpath(folder);
  app::App.AppDataFolder = folder;
  QImage pic(32, 24, QImage::Format_RGB32);
  pic.fill(qRgb(200, 80, 40));
  pic.setPixel(0, 23, qRgb(255, 255, 255));
  pic.save(folder + "/pic.bmp", "BMP");
  d.ImageName[1] = (folder + "/pic.bmp").toStdString();
  d.ImageUsed[1] = 1;
  freerender::ClearImageCache();
  BuildTable();

  freedata::Store& st = freedata::FreeDataStore;
  uint32_t seed = 4711;
  auto rnd = [&](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  int i = 1;
  auto next = [&](uint8_t kind) -> freedata::FreeDataElement& {
    freedata::FreeDataElement& e = st.At(1, i);
    e = freedata::BlankElement();
    e.Kind = kind;
    e.Layer = static_cast<uint8_t>(1 + i % 16);
    e.WidthIndex = 1;
    e.X1 = rnd(kSheetW - 4000);
    e.Y1 = rnd(kSheetH - 4000);
    e.X2 = e.X1 + 200 + rnd(3000);
    e.Y2 = e.Y1 + 200 + rnd(3000);
    e.Color = rnd(4) == 0 ? 0x0000FF : 0;
    ++i;
    return e;
  };
  freedata::FreeDataElement& table = next(3);
  table.Param1 = 100 * 100000 + 50;
  table.Param2 = 0;
  table.Param4 = 80301;
  int n = 0;
  while (i + 5 <= kElements) {
    const int k = n++ % 200;
    // A cycle is 400 elements: 150 single ones and 50 polylines of 5.
    if (k < 8) {
      freedata::FreeDataElement& w = next(2);  // wall
      w.Param1 = 1;
      w.Param2 = 100;
      if (rnd(2)) w.Y2 = w.Y1;
      else w.X2 = w.X1;
    } else if (k < 12) {
      next(153).Param3 = 1 + 20 * 100 + 1 * 10000 + 1 * 1000000;  // hatched rectangle
    } else if (k < 20) {
      freedata::FreeDataElement& t = next(50);  // character
      t.X2 = t.X1 + 300;
      t.Y2 = t.Y1 + 400;
      t.Param2 = 'A' + n % 26;
    } else if (k < 22) {
      freedata::FreeDataElement& im = next(99);  // image, as stored
      im.Param3 = 100;
      im.Param4 = 1;
    } else if (k < 80) {
      next(2);  // line
    } else if (k < 110) {
      next(3);  // box
    } else if (k < 130) {
      freedata::FreeDataElement& c = next(10);  // circle
      c.Y2 = c.Y1 + (c.X2 - c.X1);
    } else if (k < 150) {
      freedata::FreeDataElement& a = next(15);  // arc
      a.Param1 = a.X2;
      a.Param2 = (a.Y1 + a.Y2) / 2;
      a.Param3 = (a.X1 + a.X2) / 2;
      a.Param4 = a.Y1;
    } else {
      const int x = rnd(kSheetW - 6000), y = rnd(kSheetH - 6000);
      for (int v = 1; v <= 5; ++v) {  // polyline of 5 vertices
        freedata::FreeDataElement& p = next(7);
        p.X1 = x + v * 1000;
        p.Y1 = y + (v % 2) * 800;
        p.X2 = p.Y2 = 0;
        p.Param1 = v;
        p.Param2 = 5;
      }
    }
  }
  st.ElementCount[1] = i;
  parts::PrintMapping = parts::PrintMappingState{};
  parts::PrintMapping.PrinterFactorX = parts::PrintMapping.PrinterFactorY = kPrinterScale;
}

}  // namespace printbench
