// Table elements on the print view and the printer: the passes of paint,
// hatching, cell shapes, texts and borders over every cell, the shared cell
// routines on the output's target.
#include "print/preview_render.h"
#include "print/printer_pens.h"

#include "model/element_store.h"
#include "model/table_model.h"
#include "parts/part_draw.h"
#include "tables/cell_layers.h"
#include "tables/table_borders.h"
#include "tables/table_cells.h"
#include "tables/table_draw.h"
#include "tables/target_primitives.h"

#include <algorithm>

namespace printrender {

namespace {

// The enumerators stand in painting order, and each pass runs over the whole table before the next
// begins. A fill or hatch of one cell therefore cannot cover the text or border of its neighbour.
enum class Pass { Paint, Hatching, Shapes, Texts, Borders };

}  // namespace

// Target 6 draws on the printer and 7 on the print view; another target, an unset canvas or a bad
// index returns before the canvas is touched.
void DrawTableOnPaper(int target, int window, int element) {
  gdi::Canvas* c = target == 6 ? parts::TargetCanvases.Printer : target == 7 ? parts::TargetCanvases.PrintView : nullptr;
  const freedata::Store& st = freedata::FreeDataStore;
  if (!c || window < 1 || window > 4 || !st.ValidIndex(element)) return;
  const freedata::FreeDataElement& e = st.At(window, element);
  const int t = e.Param2;
  if (!tables::TableModel.Valid(t)) return;
  const tables::Table& table = tables::TableModel.At(t);
  // Cells lie between edges, so n columns need n + 1 column edges, and likewise for rows. A table
  // whose arrays disagree with its counts is not drawn.
  if (table.ColumnEdges.size() != static_cast<size_t>(table.ColumnCount) + 1 ||
      table.RowEdges.size() != static_cast<size_t>(table.RowCount) + 1 || !table.ValidCell(0, 0))
    return;
  // Word 4's counts, never past the table arrays.
  const int rows = std::min<int>(e.Param1 / 100000, table.RowCount);
  // Param1 packs rows * 100000 + columns: 1200007 asks for 12 rows and 7 columns, and a table with
  // only 5 columns cuts the 7 to 5.
  const int columns = std::min<int>(e.Param1 % 100000, table.ColumnCount);
  tables::SetPrintedBorderWidths(e.Param4);

  for (Pass pass : {Pass::Paint, Pass::Hatching, Pass::Shapes, Pass::Texts, Pass::Borders}) {
    switch (pass) {
      case Pass::Paint:
        c->SetPenStyle(gdi::PenStyle::Null);
        c->SetBrushStyle(gdi::BrushStyle::Solid);
        // The lines above set the brush directly on the canvas, so what the cell routines remember
        // of it is dropped. The other passes reset their caches for the same reason.
        tables::ResetBrushCache();
        break;
      case Pass::Hatching:
        c->SetPenStyle(gdi::PenStyle::Solid);
        c->SetBrushStyle(gdi::BrushStyle::Clear);
        tables::ResetPenRgbCache();
        break;
      case Pass::Shapes:
        c->SetPenStyle(gdi::PenStyle::Solid);
        c->SetBrushStyle(gdi::BrushStyle::Clear);
        tables::ResetBrushCache();
        tables::ResetPenCaches();
        break;
      case Pass::Texts:
        c->SetPenStyle(gdi::PenStyle::Solid);
        c->SetBrushStyle(gdi::BrushStyle::Clear);
        tables::ResetTextCaches();
        break;
      case Pass::Borders:
        c->SetPenColor(0);
        c->SetPenWidth(1);
        tables::ResetPenCaches();
        break;
    }
    for (int j = 0; j < columns; ++j)
      for (int k = 0; k < rows; ++k) {
        const tables::THyoData& cell = table.Cell(j, k);
        // The merged area only for a cell that paints something over it.
        auto merged = [&] { return tables::MergedExtentOf(table, j, k); };
        switch (pass) {
          case Pass::Paint:
            if (cell.PaintColor == 0) break;
            // Only the anchor cell of a merged area paints, over the extra columns and rows too;
            // the cells it covers are skipped. The leading 1 selects the fill, where the border
            // pass hands 0 to the same routine.
            if (const tables::MergeExtent m = merged(); m.anchor)
              tables::DrawTableBorders(1, target, window, element, t, j, k, m.extraColumns, m.extraRows);
            break;
          case Pass::Hatching:
            // The units digit decides: 123 is hatched, 120 is not.
            if (cell.HatchCode % 10 <= 0) break;
            // This routine and DrawCellShape take window before target, the border and text
            // routines target before window. Both are plain ints, so the compiler does not notice
            // a swap.
            if (const tables::MergeExtent m = merged(); m.anchor)
              tables::DrawCellHatching(window, target, element, t, j, k, m.extraColumns, m.extraRows);
            break;
          case Pass::Shapes:
            if (cell.CellShape == 0) break;
            if (const tables::MergeExtent m = merged(); m.anchor)
              tables::DrawCellShape(window, target, element, t, j, k, m.extraColumns, m.extraRows);
            break;
          case Pass::Texts:
            // Texts are not tested for the anchor here, and PrinterDpi is handed over for the
            // print view as well as for the printer.
            if (!cell.CellText.empty()) tables::DrawTableCellTextsOn(target, window, element, t, j, k, PrintPens.PrinterDpi);
            break;
          case Pass::Borders: tables::DrawTableBorders(0, target, window, element, t, j, k, 0, 0); break;
        }
      }
  }
  // Leaves a black solid pen of width 1 and a clear brush, so the table's last pen does not carry
  // over to what is drawn next.
  c->SetPenColor(0);
  c->SetPenWidth(1);
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetBrushStyle(gdi::BrushStyle::Clear);
}

void DrawTablePreview(int window, int element) { DrawTableOnPaper(7, window, element); }

}  // namespace printrender
