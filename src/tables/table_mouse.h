#pragma once
// The mouse of a table being edited: presses on cells, on the column and
// row header bands and on their corner select cells, whole columns, whole
// rows or the whole table (Ctrl adds ranges, Shift extends range 0);
// presses on a header border drag it to resize; the right button opens the
// table popups. Tables.TableMouseState says what the last press selected
// and which drag runs.
namespace tables {

void TableMouseDown(int surface, int x, int y);
void TableMouseMove(int surface, int x, int y);
void TableMouseUp(int surface, int x, int y);

// Zoom at a window point (1 in, 2 out): the sheet window's, installed.
inline void (*ZoomSheetAtHook)(int surface, int x, int y, int direction) = nullptr;

}  // namespace tables
