#pragma once
// Counters and defaults of the table model that exist before any table.
namespace tables {

struct TableState {
  int NextTableIndex = 0;
  int CurrentTable = -1;  // none
  int TableMode = 0;      // idle
  int DefaultColumnWidth = 2400;  // sheet units
  int DefaultRowHeight = 600;
  int EditorFontCode = 96;
  int EditorFontSize = 11;
  int UndoRingDepth = 99;
};

inline TableState Tables;

}  // namespace tables
