/*
 * Draws one table element on a sheet window, either whole or one cell at a time. The entry points
 * first resolve the element through OpenTableView, which checks the table and yields the offsets
 * and zoom that turn sheet units into pixels. A full drawing finds the visible cells, rules the
 * grid and frame, then runs paint, hatching, shapes, texts and borders as separate passes. The
 * passes share the window's canvas and the pen, brush and text caches, so PrepareLayer must run
 * before a pass's first cell.
 */
#include "tables/table_draw.h"

#include "free/render/render_state.h"
#include "tables/cell_layers.h"
#include "tables/gradient.h"
#include "tables/table_cells.h"
#include "tables/table_view.h"
#include "tables/target_primitives.h"

#include <algorithm>

namespace tables {

namespace {

constexpr gdi::ColorRef kSilver = 0xC0C0C0;
// Colour values keep red in the low byte and blue in the high one, so 0x0000FF is red.
constexpr gdi::ColorRef kRed = 0x0000FF;

gdi::Canvas* WindowCanvas(int w) { return TableCanvas(w >= 1 && w <= 4 ? w : 0); }

// Step 3 of the element drawing: brush black and clear, silver pen of 1.
void PrepareGridPen(gdi::Canvas& c) {
  c.SetBrushColor(0);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  c.SetPenColor(kSilver);
  c.SetPenStyle(gdi::PenStyle::Solid);
  c.SetPenWidth(1);
}

void Line(gdi::Canvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

enum class Layer { Paint, Hatching, Shapes, Texts, Borders };

// Sets the canvas directly, bypassing the attribute caches, so the caches touched are reset too.
// Otherwise a drawing routine could take a stale entry for the current state and skip setting its
// own pen or brush.
void PrepareLayer(gdi::Canvas& c, Layer layer) {
  switch (layer) {
    case Layer::Paint:
      c.SetPenStyle(gdi::PenStyle::Null);
      c.SetBrushStyle(gdi::BrushStyle::Solid);
      ResetBrushCache();
      break;
    case Layer::Hatching:
      c.SetPenStyle(gdi::PenStyle::Solid);
      c.SetBrushStyle(gdi::BrushStyle::Solid);
      c.SetPenColor(0);
      c.SetPenWidth(1);
      ResetPenRgbCache();
      Caches.PenWidthCache = kUnsetPen;
      break;
    case Layer::Shapes:
      c.SetPenStyle(gdi::PenStyle::Solid);
      c.SetBrushStyle(gdi::BrushStyle::Clear);
      c.SetPenColor(0);
      c.SetPenWidth(1);
      ResetBrushCache();
      ResetPenCaches();
      break;
    case Layer::Texts:
      c.SetPenStyle(gdi::PenStyle::Solid);
      c.SetBrushStyle(gdi::BrushStyle::Clear);
      ResetTextCaches();
      break;
    // Pen style and brush are not set here. They carry over from the texts pass, so this layer
    // relies on running after it.
    case Layer::Borders:
      c.SetPenColor(0);
      c.SetPenWidth(1);
      ResetPenCaches();
      break;
  }
}

// One cell of one layer; `merge` is the cell's merged area, computed once.
void DrawCellLayer(Layer layer, int w, int element, const TableView& v, int c, int r, const MergeExtent& merge) {
  const THyoData& cell = v.table->Cell(c, r);
  const int t = v.tableIndex;
  switch (layer) {
    case Layer::Paint:
      // GradientCode packs two values: 1203 gives kind 3 here (% 10), and PaintTableCell takes 12
      // (/ 100) for the start colour. Cells of a merged area other than its anchor are skipped,
      // since the anchor paints the whole area.
      if (cell.PaintColor != 0 && merge.anchor)
        PaintTableCell(w, element, t, c, r, merge.extraColumns, merge.extraRows, cell.GradientCode % 10);
      break;
    case Layer::Hatching:
      if (cell.HatchCode % 10 != 0 && merge.anchor)
        DrawCellHatching(w, w, element, t, c, r, merge.extraColumns, merge.extraRows);
      break;
    case Layer::Shapes:
      if (cell.CellShape != 0 && merge.anchor)
        DrawCellShape(w, w, element, t, c, r, merge.extraColumns, merge.extraRows);
      break;
    case Layer::Texts:
      // No anchor test here: a covered cell of a merged area that still holds text is passed on as
      // well.
      if (!cell.CellText.empty()) DrawTableCellTexts(w, element, t, c, r, 0);
      break;
    case Layer::Borders: DrawTableGrid(w, element, t, c, r); break;
  }
}

void FinishPen(gdi::Canvas& c) {
  c.SetPenColor(0);
  c.SetPenWidth(1);
  c.SetPenStyle(gdi::PenStyle::Solid);
}

}  // namespace

void ResetTextCaches() { TextAttributeCaches = TextCaches{}; }

// Returns false with v untouched. On success v borrows pointers to the stored element and table,
// so it is meant for one drawing and not for keeping.
bool OpenTableView(int element, int w, TableView& v) {
  auto& store = freedata::FreeDataStore;
  if (w < 1 || w > 4 || !store.ValidIndex(element)) return false;
  const freedata::FreeDataElement& e = store.At(w, element);
  const int t = e.Param2;
  if (t == kNoTable || !TableModel.Valid(t)) return false;
  Table& table = TableModel.At(t);
  // A table of n columns needs n + 1 edges, because the right side of column i is edge i + 1. The
  // drawing code reads edges up to the count itself without further checks.
  if (table.ColumnEdges.size() != static_cast<size_t>(table.ColumnCount) + 1 ||
      table.RowEdges.size() != static_cast<size_t>(table.RowCount) + 1 || !table.ValidCell(0, 0))
    return false;
  const sheets::SheetView& view = sheets::View(w);
  v.element = &e;
  v.table = &table;
  v.tableIndex = t;
  // Widened to 64 bits before subtracting, so far apart origins cannot overflow.
  v.dx = static_cast<int64_t>(e.X1) - view.OriginX;
  v.dy = static_cast<int64_t>(e.Y1) - view.OriginY;
  // Pixel positions are divided by the zoom, so it must never be 0.
  v.zoom = std::max(1, view.ZoomDivisor);
  v.clientWidth = view.ClientWidth;
  v.clientHeight = view.ClientHeight;
  return true;
}

void DrawTableElement(int element, int w) {
  TableView v;
  if (!OpenTableView(element, w, v)) return;
  gdi::Canvas* canvas = WindowCanvas(w);
  if (!canvas) return;
  gdi::Canvas& c = *canvas;
  const Table& table = *v.table;
  // The loops run over word 4's counts, never past the table arrays.
  const int rows = std::min<int>(v.element->Param1 / 100000, table.RowCount);
  // Param1 holds rows * 100000 + columns: 300005 means 3 rows and 5 columns.
  const int columns = std::min<int>(v.element->Param1 % 100000, table.ColumnCount);
  SetPrintedBorderWidths(v.element->Param4);
  PrepareGridPen(c);

  // Visible range: edges grow monotonically, so the first and last visible
  // column and row are found by binary search.
  auto firstVisible = [](const std::vector<int32_t>& edges, int count, int64_t d, int zoom) {
    // first index i (0..count-1) whose far edge (i + 1) maps to >= 0
    auto it = std::lower_bound(edges.begin() + 1, edges.begin() + count + 1, 0,
                               [&](int32_t e, int) { return (e + d) / zoom < 0; });
    // With edges 0, 100, 250, 400, d = -120 and zoom 10, the far edges map to -2, 13 and 28, so
    // column 1 is first. When all lie before the window the result is count, which leaves the
    // range empty.
    return static_cast<int>(it - edges.begin()) - 1;
  };
  auto lastVisible = [](const std::vector<int32_t>& edges, int count, int64_t d, int zoom, int client) {
    // last index i whose near edge maps to <= client
    auto it = std::upper_bound(edges.begin(), edges.begin() + count, client,
                               [&](int, int32_t e) { return client < (e + d) / zoom; });
    // With the same edges and a client size of 10, the near edges map to -12, -2 and 13, so column
    // 1 is last. When even the first lies beyond the window the result is -1.
    return static_cast<int>(it - edges.begin()) - 1;
  };
  const int c0 = std::max(0, firstVisible(table.ColumnEdges, columns, v.dx, v.zoom));
  const int c1 = std::min(columns - 1, lastVisible(table.ColumnEdges, columns, v.dx, v.zoom, v.clientWidth));
  const int r0 = std::max(0, firstVisible(table.RowEdges, rows, v.dy, v.zoom));
  const int r1 = std::min(rows - 1, lastVisible(table.RowEdges, rows, v.dy, v.zoom, v.clientHeight));

  // The tens digit of Param3 hides the grid unless it is 0: 105 shows it, 25 hides it.
  const bool gridShown = v.element->Param3 % 100 / 10 == 0;
  if (gridShown) {
    for (int r = r0; r <= r1; ++r) {
      const int top = std::max(0, v.Y(r)), bottom = std::min(v.clientHeight, v.Y(r + 1));
      for (int col = c0; col <= c1; ++col) {
        const uint16_t k = table.Cell(col, r).MergeKey;
        // Neighbours sharing a nonzero merge key have no line between them. Key 0 means unmerged,
        // so two such cells keep theirs.
        if (k != 0 && col > 0 && table.Cell(col - 1, r).MergeKey == k) continue;
        Line(c, v.X(col), top, v.X(col), bottom);
      }
    }
    for (int col = c0; col <= c1; ++col) {
      const int left = std::max(0, v.X(col)), right = std::min(v.clientWidth, v.X(col + 1));
      for (int r = r0; r <= r1; ++r) {
        const uint16_t k = table.Cell(col, r).MergeKey;
        if (k != 0 && r > 0 && table.Cell(col, r - 1).MergeKey == k) continue;
        Line(c, left, v.Y(r), right, v.Y(r));
      }
    }
  }

  const int L = v.X(0), T = v.Y(0), R = v.X(table.ColumnCount), B = v.Y(table.RowCount);
  const bool selected = freerender::Render.TableSelectedFlag == 1;
  if (selected) c.SetPenColor(kRed);
  // The clear brush from PrepareGridPen keeps the frame from filling over the grid. The + 1 puts
  // the far lines on R and B, as a GDI rectangle leaves out its right and bottom edges.
  c.Rectangle(L, T, R + 1, B + 1);

  // Must come before the merge list is sized, as an empty range could give a zero or negative
  // width or height.
  if (c1 < c0 || r1 < r0) {
    FinishPen(c);
    if (selected) {
      c.SetPenColor(kRed);
      c.Rectangle(L, T, R + 1, B + 1);
    }
    return;
  }

  // Merged areas reach back to their anchor, which may lie before the
  // visible range: widen the range to the anchors of the visible cells.
  int pc0 = c0, pr0 = r0;
  for (int r = r0; r <= r1; ++r)
    for (int col = c0; col <= c1; ++col) {
      const uint16_t k = table.Cell(col, r).MergeKey;
      if (k == 0) continue;
      // If key 7 spans columns 1 to 4 and the view starts at column 3, pc0 drops to 1 so that the
      // anchor is still drawn.
      pc0 = std::min(pc0, FindFirstColumnWithMergeKey(table, r, k));
      pr0 = std::min(pr0, FindFirstRowWithMergeKey(table, col, k));
    }
  const int wc = c1 - pc0 + 1, wr = r1 - pr0 + 1;
  // Stored column by column: with pc0 = 1, pr0 = 2 and wr = 5, cell (3, 4) is at 2 * 5 + 2 = 12.
  // Each extent is computed once and serves all the passes.
  std::vector<MergeExtent> merges(static_cast<size_t>(wc) * static_cast<size_t>(wr));
  for (int col = pc0; col <= c1; ++col)
    for (int r = pr0; r <= r1; ++r)
      merges[static_cast<size_t>(col - pc0) * static_cast<size_t>(wr) + static_cast<size_t>(r - pr0)] =
          MergedExtentOf(table, col, r);
  auto mergeOf = [&](int col, int r) -> const MergeExtent& {
    return merges[static_cast<size_t>(col - pc0) * static_cast<size_t>(wr) + static_cast<size_t>(r - pr0)];
  };

  // Each layer covers all cells before the next begins, so a cell's paint cannot hide its
  // neighbour's text or borders.
  for (Layer layer : {Layer::Paint, Layer::Hatching, Layer::Shapes, Layer::Texts, Layer::Borders}) {
    PrepareLayer(c, layer);
    // Areas (paint, hatching, shapes) and texts start at anchors left of or
    // above the visible cells; borders only at visible cells.
    const bool fromAnchors = layer != Layer::Borders;
    for (int col = fromAnchors ? pc0 : c0; col <= c1; ++col)
      for (int r = fromAnchors ? pr0 : r0; r <= r1; ++r) DrawCellLayer(layer, w, element, v, col, r, mergeOf(col, r));
  }
  FinishPen(c);
  // The layers may have covered the first red frame, so it is drawn again on top.
  if (selected) {
    c.SetPenColor(kRed);
    c.Rectangle(L, T, R + 1, B + 1);
  }
}

// For a covered cell of a merged area only text and borders appear, because the area layers need
// the anchor.
void DrawTableCell(int element, int w, int col, int r) {
  TableView v;
  if (!OpenTableView(element, w, v)) return;
  gdi::Canvas* canvas = WindowCanvas(w);
  // ValidCell can hold for an index equal to the count, as EditedTable requires of its table, so
  // the counts are tested separately.
  if (!canvas || !v.table->ValidCell(col, r) || col >= v.table->ColumnCount || r >= v.table->RowCount) return;
  SetPrintedBorderWidths(v.element->Param4);
  const MergeExtent m = MergedExtentOf(*v.table, col, r);
  for (Layer layer : {Layer::Paint, Layer::Hatching, Layer::Shapes, Layer::Texts, Layer::Borders}) {
    PrepareLayer(*canvas, layer);
    DrawCellLayer(layer, w, element, v, col, r, m);
  }
  FinishPen(*canvas);
}

// A cell owns its left and top lines, and in the last column or row also the far one. The outer
// lines of column 0 and row 0 are left to the frame of DrawTableElement.
void DrawCellGridLines(int element, int w, int col, int r) {
  TableView v;
  if (!OpenTableView(element, w, v)) return;
  gdi::Canvas* canvas = WindowCanvas(w);
  if (!canvas || col < 0 || r < 0 || col >= v.table->ColumnCount || r >= v.table->RowCount) return;
  gdi::Canvas& c = *canvas;
  PrepareGridPen(c);
  if (v.element->Param3 % 100 / 10 != 0) return;
  const Table& table = *v.table;
  const int top = std::max(0, v.Y(r)), bottom = std::min(v.clientHeight, v.Y(r + 1));
  const uint16_t k = table.Cell(col, r).MergeKey;
  if (col > 0) {
    if (!(k != 0 && table.Cell(col - 1, r).MergeKey == k)) Line(c, v.X(col), top, v.X(col), bottom);
    if (col + 1 == table.ColumnCount) Line(c, v.X(col + 1), top, v.X(col + 1), bottom);
  }
  const int left = std::max(0, v.X(col)), right = std::min(v.clientWidth, v.X(col + 1));
  if (r == 0) return;
  if (!(k != 0 && table.Cell(col, r - 1).MergeKey == k)) Line(c, left, v.Y(r), right, v.Y(r));
  if (r + 1 == table.RowCount) Line(c, left, v.Y(r + 1), right, v.Y(r + 1));
}

// Window comes first and element second, the reverse of DrawTableCell. All are ints, so a swapped
// call still compiles.
void DrawTableGrid(int w, int element, int t, int col, int r) {
  TableView v;
  if (!OpenTableView(element, w, v) || v.tableIndex != t) return;
  const Table& table = *v.table;
  const int L = v.X(col), T = v.Y(r), R = v.X(col + 1), B = v.Y(r + 1);
  if (v.Outside(L, T, R, B)) return;
  const THyoData& cell = table.Cell(col, r);
  const uint16_t k = cell.MergeKey;
  // Style 0 means no line. The edge number tells DrawCellBorderLine which side it gets: 0 left, 1
  // top, 2 right, 3 bottom, 6 and 7 the diagonals.
  auto side = [&](int style, int colour, int edge, int x1, int y1, int x2, int y2) {
    if (style != 0) DrawCellBorderLine(w, w, style, colour, t, col, r, edge, x1, y1, x2, y2, element);
  };
  side(cell.BorderLeft, cell.BorderLeftColor, 0, L, T, L, B);
  side(cell.BorderTop, cell.BorderTopColor, 1, L, T, R, T);
  side(cell.BorderRight, cell.BorderRightColor, 2, R, T, R, B);
  side(cell.BorderBottom, cell.BorderBottomColor, 3, L, B, R, B);
  if (k == 0) {
    side(cell.BorderDiagDown, cell.BorderDiagDownColor, 6, L, T, R, B);
    side(cell.BorderDiagUp, cell.BorderDiagUpColor, 7, L, B, R, T);
  } else {
    // Diagonals cross the whole merged area: for an anchor at (1, 2) merged through (3, 4), the
    // falling one runs from X(1), Y(2) to X(4), Y(5) and the rising one from X(1), Y(5) to X(4),
    // Y(2).
    const int lastC = FindLastColumnWithMergeKey(table, r, k), firstC = FindFirstColumnWithMergeKey(table, r, k);
    const int lastR = FindLastRowWithMergeKey(table, col, k), firstR = FindFirstRowWithMergeKey(table, col, k);
    side(cell.BorderDiagDown, cell.BorderDiagDownColor, 6, L, T, v.X(lastC + 1), v.Y(lastR + 1));
    side(cell.BorderDiagUp, cell.BorderDiagUpColor, 7, v.X(firstC), v.Y(lastR + 1), v.X(lastC + 1), v.Y(firstR));
  }
}

void PaintTableCell(int w, int element, int t, int col, int r, int xc, int xr, int kind) {
  TableView v;
  if (!OpenTableView(element, w, v) || v.tableIndex != t) return;
  const Table& table = *v.table;
  const THyoData& cell = table.Cell(col, r);
  if (cell.PaintColor == 0) return;
  // c2 and r2 are one past the last cell: column 2 with 3 extra columns gives 6, cut to 5 in a
  // table of 5 columns so that the edge lookup stays in range.
  const int c2 = std::min<int>(col + 1 + xc, table.ColumnCount), r2 = std::min<int>(r + 1 + xr, table.RowCount);
  const int L = v.X(col), T = v.Y(r), R = v.X(c2), B = v.Y(r2);
  if (v.Outside(L, T, R, B)) return;
  if (kind == 0) {
    TargetFillPolygon(w, cell.PaintColor, L, T, R, B);
    return;
  }
  gdi::Canvas* c = WindowCanvas(w);
  if (!c) return;
  // The gradient is drawn with a solid pen. The null pen of the paint layer is restored
  // afterwards, or the flat cells that follow would get outlines.
  c->SetPenStyle(gdi::PenStyle::Solid);
  DrawGradientRect({L, T, R, B}, GradientStartColor(cell.GradientCode / 100),
                   static_cast<uint32_t>(cell.PaintColor), kind, w);
  c->SetPenStyle(gdi::PenStyle::Null);
  // A ring ramp leaves the brush clear behind the cache's back.
  ResetBrushCache();
}

}  // namespace tables
