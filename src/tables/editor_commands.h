#pragma once
// What the table editor window's toolbar and formula bar do to the cells of
// the table being edited (Tables.CurrentTable on `surface`): every selected
// cell of every range is visited (a cell in two ranges twice), then the
// table is redrawn, the document marked modified and a table undo snapshot
// taken, unless said otherwise.
#include <cstdint>
#include <string>

namespace tables {

// The redraw, modified mark and undo snapshot that end a cell change.
void RefreshAfterCellChange(int surface);

void SetSelectionFontCode(int surface, int code);
// Also raises each row too low for its cell's lines at that size (never
// lowers one). `size` must be 1 .. 254; the caller refuses other texts.
void SetSelectionFontSize(int surface, int size);
// Reads a typed size: 1 .. 254, or 0 when the text is no such number.
int TypedFontSize(const std::string& text);

enum class StyleSwitch { Bold, Italic, Underline };
// Turns one attribute on or off in every selected cell, keeping the other
// digits of the style byte.
void SwitchSelectionStyle(int surface, StyleSwitch what, bool on);
// +1 or -1 indent level for the left-aligned selected cells (level 0 .. 63,
// the hundreds digit kept).
void StepSelectionIndent(int surface, int delta);

// The toolbar buttons as the cell (column, row) of the current table sets them.
struct CellStyleButtons {
  bool bold = false, italic = false, underline = false;
  bool indentMore = false, indentLess = false;
};
CellStyleButtons StyleButtonsOf(int column, int row);

// Lines of a cell text as the toolbar counts them: CR LF ends a line, an
// empty last line does not count, an empty text has none.
int CellTextLines(const std::string& text);

// The formula bar.
// A bar text made a formula: the first "=" taken out, then blanks and
// control characters trimmed at both ends.
std::string FormulaFromBar(const std::string& bar);
// Range 0 grown over the merged area of cell (column, row) of `table`.
void WidenRangeToMergedArea(int table, int column, int row);
// Range 0 one row down (then widened over a merged area), unless it
// already touches the last row; true when it moved.
bool MoveActiveCellDown();
// Enter in the bar (not during formula entry): the active cell moves down
// and the row the typed lines went into grows to them.
void BarEnter(int surface, int barLines);

}  // namespace tables
