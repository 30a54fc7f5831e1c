#pragma once
// Merging the selected ranges of the table being edited into one area each
// (mode 1 also centres the area's text) and dissolving them again. Keys
// come from the sheet's merge-key counter; the sheet file keeps them in
// four digits, so a merge that would hand out a key above 9999 is refused
// before anything changes.
namespace tables {

void MergeSelectedCells(int surface, int mode);
void UnmergeSelectedCells(int surface);

}  // namespace tables
