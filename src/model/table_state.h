#pragma once
// Counters and defaults of the table model that exist before any table.
#include <array>
#include <set>

namespace tables {

// One selection range of the current table: first and last column and row, inclusive.
struct CellRange {
  int FirstColumn = 0, LastColumn = 0, FirstRow = 0, LastRow = 0;
};
constexpr int kMaxCellRanges = 100;

struct TableState {
  int NextTableIndex = 0;
  // Indexes below NextTableIndex whose tables a sheet reset let go of,
  // handed out again lowest first (model/table_indexes.h).
  std::set<int> ReleasedTableIndexes;
  // The tables the paste buffer's rows showed when it was last written.
  std::set<int> PasteBufferTables;
  int CurrentTable = -1;  // none (-1 or 65535)
  int TableMode = 0;      // idle
  // The element of CurrentTable in the editing window's slot of the store.
  int CurrentTableElement = 0;
  // The table undo ring: the next snapshot to write and one past the newest
  // snapshot redo may reach (0 <= counter <= limit); 99 file pairs in turn.
  int TableUndoCounter = 0, TableRedoLimit = 0;
  // 0 cells, 1 whole columns, 2 whole rows, 3 the whole table.
  int CellSelectionKind = 0;
  // The table mouse state (21 cells idle, 4 columns, 11 rows, 30 table,
  // drags in between) and the state parked across a border drag.
  int TableMouseState = 21, SavedTableMouseState = 20;
  // The font and size of the table editor window's boxes (code, points).
  int EditorFontCode = 96, EditorFontSize = 11;
  // The table editor window's formula bar: a formula is being typed; a
  // change of the bar reaches the active cell only while armed; changes
  // are ignored while suppressed; the next load sizes it for one line; the
  // next change moves the active cell down.
  bool FormulaEntryActive = false, BarEntryArmed = false, BarChangeSuppressed = false;
  bool BarOneLineOnNextLoad = false, MoveDownOnNextChange = false;
  int DefaultColumnWidth = 2400;  // sheet units
  int DefaultRowHeight = 600;
  // The selected ranges of the current table (RangeCount of them, at most 100).
  int RangeCount = 0;
  std::array<CellRange, kMaxCellRanges> Ranges{};
};

inline TableState Tables;

// A paste drag that ends without a drop ends a pending new-table template
// (mode 3) or Excel outline (mode 19) with it, so the next paste is an
// ordinary one: in mode 3 a paste drops its lines and makes tables of its
// rectangles.
inline void PasteEndedWithoutDrop() {
  if (Tables.TableMode == 3 || Tables.TableMode == 19) Tables.TableMode = 0;
}

}  // namespace tables
