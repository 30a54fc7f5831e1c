#pragma once
// Drawing a table element (Free Mode kind 3 with a table, word 5 the table
// index) on a sheet window 1..4: the silver screen grid, the frame, then the
// layers paint, hatching, cell shapes, texts and borders. A merged area is
// painted, hatched and shaped once, from its anchor cell. The screen
// renderer calls DrawTableElement for every table element it draws, after
// setting freerender::Render.TableSelectedFlag.
#include <cstdint>

namespace tables {

// The sheet units between a cell's ruled lines and its text (left/right
// and top/bottom) that the cell-format dialog last chose: 20, 50 or 100.
// The cell renderer takes each table's own from its word 6 (TableTextGaps).
inline int CellTextGapX = 50;
inline int CellTextGapY = 50;
inline constexpr int kIndentStep = 400;  // sheet units per indent level

// The element is an index of the element store in slot `window`.
void DrawTableElement(int element, int window);
// The layers of one cell (no grid, no frame).
void DrawTableCell(int element, int window, int column, int row);
// The screen grid lines of one cell.
void DrawCellGridLines(int element, int window, int column, int row);
// The six border lines of one cell.
void DrawTableGrid(int window, int element, int table, int column, int row);

// Paint of a cell or merged area on a sheet window, flat (kind 0) or graded.
void PaintTableCell(int window, int element, int table, int column, int row, int extraColumns, int extraRows,
                    int gradientKind);

// One border of one cell on any target. x1..y2 are the segment's ends in
// the target's units; `element` is the drawn table's element on `surface`
// (its word 6 gives the double-rule gap).
void DrawCellBorderLine(int target, int surface, int style, int colour, int table, int column, int row, int edge,
                        int x1, int y1, int x2, int y2, int element);

// The text of one cell on a sheet window; mode 1 skips the visibility test.
void DrawTableCellTexts(int window, int element, int table, int column, int row, int mode);

// The text of one cell on the printer (target 6, printer pixels, fonts for
// `printerDpi`) or the print view (target 7, preview pixels), laid out as on
// the sheet windows; other targets draw nothing.
void DrawTableCellTextsOn(int target, int window, int element, int table, int column, int row, int printerDpi = 600);

// The four text attribute caches (font code, colour, size, style).
struct TextCaches {
  int fontCode = 999;
  int color = 254, size = 254, style = 254;
};
inline TextCaches TextAttributeCaches;
void ResetTextCaches();

// Reference point of the first line of the last one-line or line-break
// text, sheet units relative to the view origin.
struct TextOrigin {
  int x = 0, y = 0;
};
inline TextOrigin CellTextOrigin;

}  // namespace tables
