#pragma once
// What a sheet window shows of the table being edited beyond the table
// itself: the column band with letters above it, the row band with numbers
// left of it, a thick frame round each selected range (black for one,
// blue for several), the fill handle at the corner of a single range and
// the header cells of the selection lit (selected cells) or pressed
// (whole columns and rows). Every table command ends by repainting the
// window, which draws the table and this overlay again.
#include <cstdint>
#include <string>

namespace tables {

// The bands of the last drawing, window pixels (read by the mouse input).
struct HeaderBandGeometry {
  int bandLeft = 0, bandTop = 0, rowBandRight = 0, columnBandBottom = 0;
  int tableRight = 0, tableBottom = 0;
};
inline HeaderBandGeometry HeaderBands;

// The table element drawn by the sheet renderer; with its bands and
// selection when it shows the table being edited.
void RedrawTableWithSelection(int element, int surface);
void DrawHeaderBands(int element, int surface);
// The selection of CellSelectionKind with its frames, handle and lit headers.
void DrawTableSelection(int surface);

// The header label of column j: A..Z, then AA, AB .. (ZZ at most).
std::string ColumnLabel(int column);

// Window pixels of the fill handle of range 0 for the current selection
// kind (left, top, right, bottom), false when there is none (several ranges).
bool FillHandleRect(int surface, int& l, int& t, int& r, int& b);

}  // namespace tables
