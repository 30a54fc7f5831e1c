#pragma once
// The table undo ring: after every change of the table being edited, the
// whole table, range 0 and the sheet's merge-key counter are written to the
// numbered file pair hyo.NN / hyoRect.NN of the undo work folder (NN =
// snapshot number mod 99); undo and redo read a pair back.
#include "model/table_model.h"
#include "model/table_state.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tables {

// One snapshot as the files hold it.
struct TableSnapshot {
  int32_t Right = 0, Bottom = 0;  // x2 and y2 of the table element
  Table Cells;                    // counts, edges and cells
  CellRange Range0{};
  int MergeKeyCounter = 1;
};

// The 43 lines of hyo.NN (each ended by CR LF) and the 4 of hyoRect.NN.
std::string EncodeTableSnapshot(const TableSnapshot& s);
std::string EncodeTableSnapshot(const Table& cells, int32_t right, int32_t bottom, int mergeKeyCounter);
std::string EncodeSnapshotRange(const CellRange& r);
// Parses and checks a snapshot into `out` (nothing else is touched); false
// with a reason when a line is missing, not a number or out of range.
bool DecodeTableSnapshot(std::string_view hyo, std::string_view rect, TableSnapshot& out, std::string& error);

// "hyo.07" for snapshot 7 (and 106).
std::string SnapshotFileName(bool rect, int number);

// Writes snapshot TableUndoCounter of the edited table of `surface` and
// advances the counters; an I/O failure shows a message and keeps them.
void SaveTableUndoSnapshot(int surface);
// direction 0 undo, 1 redo. A bad or unreadable file shows a message and
// leaves the table and the counters as they were.
void LoadTableUndoSnapshot(int surface, int direction);

}  // namespace tables
