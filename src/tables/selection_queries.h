#pragma once
// Readings of the selected cells of the table being edited: one field
// common to every selected cell, or a "mixed" marker when two differ. The
// cells are visited range by range, row by row, column by column; with no
// range the reading is its default.

namespace tables {

// The font code of the selected cells; 999 mixed, 0 with no range.
int GetSelectionFontCode();
// The font size of the selected cells; 255 mixed, 12 with no range.
int GetSelectionFontSize();

// Hands the active cell and the font readings of the selection to the
// table editor window (through Hook), after the selection changed.
void ShowSelectionInEditor(int surface);

}  // namespace tables
