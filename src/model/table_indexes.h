#pragma once
// Handing out table indexes. A sheet that is reset lets go of the tables
// its elements showed, and so does the paste buffer when it is written
// anew, so that switching sheets, reopening drawings or copying tables does
// not use up the 16-bit index range; indexes still shown by another sheet
// window or by the paste buffer are kept.
#include <vector>

namespace tables {

constexpr int kLastTableIndex = 65533;  // 65534 and 65535 are never handed out

// How many indexes up to lastIndex can still be handed out.
int AvailableTableIndexes(int lastIndex = kLastTableIndex);
// The lowest released index, or else NextTableIndex (which then grows);
// -1 when none up to lastIndex is left.
int TakeTableIndex(int lastIndex = kLastTableIndex);
// The tables shown by the table elements of surface s (1 to 4) that no
// element of another surface or of the paste buffer shows: what a reset of
// the sheet may let go of.
std::vector<int> TablesShownOnlyBy(int s);
// Frees the cells of the given tables and hands their indexes out again,
// except the table still being edited.
void ReleaseTableIndexes(const std::vector<int>& indexes);
// The paste buffer was written and now holds rows 1 to `rows` of its slot:
// the tables it showed before and shows no more are freed, unless a row of
// a sheet or of the undo copies (past the counts too: redo brings those
// back) shows them, or one is being edited.
void PasteBufferHolds(int rows);

}  // namespace tables
