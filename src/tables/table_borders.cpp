#include "tables/table_borders.h"

#include "model/free_edit_state.h"
#include "free/render/curve_ticks.h"
#include "free/render/device_scale.h"
#include "model/element_store.h"
#include "model/table_model.h"
#include "tables/gradient.h"
#include "tables/table_cells.h"
#include "tables/table_draw.h"
#include "tables/target_primitives.h"

#include <algorithm>
#include <cstdint>

namespace tables {

namespace {

bool Supported(int target) { return target == 6 || target == 7 || target == 9 || target == 10 || target == 11; }

// Device coordinates of a sheet point for one job on one target. The
// metafile takes its borders in sheet units (its line primitives convert)
// but its paint in metafile units, as the cell shapes do.
struct CellMapping {
  int target = 7, window = 1;
  bool paint = false;
  int32_t x1 = 0, y1 = 0;  // the table's corner

  int X(int32_t edge) const { return Map(int64_t{x1} + edge, true); }
  int Y(int32_t edge) const { return Map(int64_t{y1} + edge, false); }

  int Map(int64_t v, bool isX) const {
    const int32_t w = freerender::Narrow(v);
    switch (target) {
      case 6: return isX ? freerender::WorldToPrinterX(window, w) : freerender::WorldToPrinterY(window, w);
      case 7: return isX ? freerender::WorldToPreviewX(window, w) : freerender::WorldToPreviewY(window, w);
      case 10: {
        if (!paint) return w;
        // Metafile units from the corner of the selection being written.
        const freeinput::MeasureBox& box = freeedit::Edit.SelectionBox;
        return freerender::Narrow(freerender::MetafileUnits(v, isX ? box.MinX : box.MinY));
      }
      default: return w;  // DXF and PDF convert in their writers
    }
  }
};

bool CanvasTarget(int target) { return target == 6 || target == 7 || target == 10; }

}  // namespace

void DrawTableBorders(int mode, int target, int window, int element, int table, int column, int row,
                      int extraColumns, int extraRows) {
  if ((mode != 0 && mode != 1) || !Supported(target)) return;
  const freedata::Store& store = freedata::FreeDataStore;
  if (!store.ValidSlot(window) || !store.ValidIndex(element) || !TableModel.Valid(table)) return;
  const Table& t = TableModel.At(table);
  if (column < 0 || row < 0 || column >= t.ColumnCount || row >= t.RowCount || !t.ValidCell(column, row) ||
      t.ColumnEdges.size() != static_cast<size_t>(t.ColumnCount) + 1 ||
      t.RowEdges.size() != static_cast<size_t>(t.RowCount) + 1)
    return;
  const freedata::FreeDataElement& e = store.At(window, element);
  CellMapping m{target, window, mode == 1, e.X1, e.Y1};
  const THyoData& cell = t.Cell(column, row);
  auto colEdge = [&](int j) { return t.ColumnEdges[static_cast<size_t>(std::clamp<int>(j, 0, t.ColumnCount))]; };
  auto rowEdge = [&](int k) { return t.RowEdges[static_cast<size_t>(std::clamp<int>(k, 0, t.RowCount))]; };

  if (mode == 1) {
    if (cell.PaintColor == 0) return;
    // A merged area never reaches past the table, whatever the caller counted.
    const int64_t c2 = int64_t{column} + 1 + std::max(0, extraColumns);
    const int64_t r2 = int64_t{row} + 1 + std::max(0, extraRows);
    const int L = m.X(colEdge(column)), T = m.Y(rowEdge(row));
    const int R = m.X(colEdge(static_cast<int>(std::min<int64_t>(c2, t.ColumnCount))));
    const int B = m.Y(rowEdge(static_cast<int>(std::min<int64_t>(r2, t.RowCount))));
    const int kind = cell.GradientCode % 10;
    if (kind == 0) {
      TargetFillPolygon(target, cell.PaintColor, L, T, R, B);
      return;
    }
    gdi::Canvas* c = CanvasTarget(target) ? TableCanvas(target) : nullptr;
    if (c) c->SetPenStyle(gdi::PenStyle::Solid);
    DrawGradientRect({L, T, R, B}, GradientStartColor(cell.GradientCode / 100),
                     static_cast<uint32_t>(cell.PaintColor), kind, target);
    if (c) c->SetPenStyle(gdi::PenStyle::Null);
    // A ring ramp leaves the brush clear behind the cache's back.
    ResetBrushCache();
    return;
  }

  const int L = m.X(colEdge(column)), T = m.Y(rowEdge(row));
  const int R = m.X(colEdge(column + 1)), B = m.Y(rowEdge(row + 1));
  auto side = [&](int style, int colour, int edge, int x1, int y1, int x2, int y2) {
    if (style != 0) DrawCellBorderLine(target, window, style, colour, table, column, row, edge, x1, y1, x2, y2, element);
  };
  side(cell.BorderLeft, cell.BorderLeftColor, 0, L, T, L, B);
  side(cell.BorderTop, cell.BorderTopColor, 1, L, T, R, T);
  side(cell.BorderRight, cell.BorderRightColor, 2, R, T, R, B);
  side(cell.BorderBottom, cell.BorderBottomColor, 3, L, B, R, B);
  int dL = L, dT = T, dR = R, dB = B;
  if (const uint16_t k = cell.MergeKey; k != 0) {
    // The diagonals of a merged cell cross the whole area.
    dL = m.X(colEdge(FindFirstColumnWithMergeKey(t, row, k)));
    dR = m.X(colEdge(FindLastColumnWithMergeKey(t, row, k) + 1));
    dT = m.Y(rowEdge(FindFirstRowWithMergeKey(t, column, k)));
    dB = m.Y(rowEdge(FindLastRowWithMergeKey(t, column, k) + 1));
  }
  side(cell.BorderDiagDown, cell.BorderDiagDownColor, 6, dL, dT, dR, dB);
  side(cell.BorderDiagUp, cell.BorderDiagUpColor, 7, dL, dB, dR, dT);
}

}  // namespace tables
