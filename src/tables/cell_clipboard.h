#pragma once
// The cell clipboard: a block of whole cell records (formats, merge keys,
// texts, formulas) copied or cut from range 0 and pasted at the selection
// of the same or another table, its texts also on the system clipboard as
// tab-separated lines; and the paste of tab-, space- or comma-separated
// text from the system clipboard into cell texts.
#include "model/table_model.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

struct CellClipboardState {
  std::vector<THyoData> Cells;  // column-major, Columns x Rows
  int32_t Columns = 0, Rows = 0;
  int Kind = 0;  // the mouse state of the copy: 4 columns, 11 rows, 21 cells, 30 table
  bool WasCut = false;
  const THyoData& At(int c, int r) const { return Cells[static_cast<size_t>(c) * static_cast<size_t>(Rows) + static_cast<size_t>(r)]; }
};
inline CellClipboardState CellClipboard;

// mode 0 copy, 1 cut.
void CopyTableCells(int mode, int surface);
void PasteTableCells(int surface);
// separator 0 tab, 1 space, 2 comma.
void PasteDelimitedText(int surface, int separator);

// The texts of a delimited paste, row by row, from the clipboard text:
// separators turned into comma text ("@@@" keeps a comma of the text and
// "^~" a space), each line split as comma text.
std::vector<std::vector<std::string>> DelimitedRows(std::string_view text, int separator);

}  // namespace tables
