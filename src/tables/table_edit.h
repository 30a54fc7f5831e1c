#pragma once
// Editing a table in place on its sheet window: the editing state beyond
// the counters of table_state.h, starting and ending an edit, and the
// window-to-cell conversions. The table being edited is Tables.CurrentTable,
// shown by element Tables.CurrentTableElement of the editing window.
#include "model/element_store.h"
#include "model/table_model.h"
#include "model/table_state.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tables {

// Own state of the table editing; ResetTableEditState puts it back.
struct TableEditState {
  CellRange DragRange{};  // the rectangle the mouse or Shift+arrows drag out
  int DragColumn = 0, DragRow = 0;          // cell under the pointer at the last move
  int PrevDragColumn = 0, PrevDragRow = 0;  // the one before
  // First column, first row, last column, last row kept for erasing; its
  // first two are the keyboard's travel column and row.
  CellRange PreviousRange{};
  CellRange DropSourceRange{};
  int AnchorColumn = 0, AnchorRow = 0;
  // In-place editor flags.
  bool PendingCellEdit = false, CellEditJustOpened = false, CellEditMultiLine = false;
  bool SuppressTableKeys = false, TableNavigationMode = true, EditorCaretMode = false;
  bool ShiftKeyDown = false, LastMoveHorizontal = false;
  // Header bands (sheet units) and their colours.
  int ColumnHeaderHeight = 600, RowHeaderWidth = 1000;
  uint32_t HeaderBandColor = 0xFFFFEC, SelectedHeaderColor = 0xFFFFC4;  // BGR: pale cyans
  bool ColumnBandPinned = false, RowBandPinned = false, HeadersHidden = false;
  // Border drags.
  int ResizeEdge = 0, ResizeGrabOffset = 0, ResizeTrack = 0, GuideLine = 0;
  int64_t TableResizeDelta = 0;
  int TextGapX = 50, TextGapY = 50;
  bool MagnifyClickMode = false, ReduceClickMode = false;
  // Block moves and fills: the designated cell, the cell at the press, the
  // grabbed cell's offsets in the block (left, right, top, bottom), the
  // direction of the last cell fill (0 along the row), the press point and
  // the blue frame shown (window pixels).
  int DropColumn = 0, DropRow = 0, DragStartColumn = 0, DragStartRow = 0;
  int GrabLeft = 0, GrabRight = 0, GrabTop = 0, GrabBottom = 0;
  int FillDirection = 0;
  int DragDownX = 0, DragDownY = 0;
  bool FrameShown = false;
  int FrameLeft = 0, FrameTop = 0, FrameRight = 0, FrameBottom = 0;
};
inline TableEditState Edit;
// The sheet window that edits the current table (set when editing begins).
inline int EditingSurface = 0;

// What table editing asks of the rest of the program (windows, the table
// editor window, formulas); each member is installed at start-up and an
// empty one is passed over.
struct TableHooks {
  // Formula recalculation of the cells that refer to (column, row).
  std::function<void(int column, int row)> RecalcCellRefs;
  // The table editor window: show, hide, the active cell in its entry.
  std::function<void()> ShowTableEditor, HideTableEditor;
  std::function<void(int surface)> ShowActiveCellInFormulaBar;
  // During formula entry a clicked cell's reference ("B3") goes in at the
  // caret of the editor window's formula bar.
  std::function<void(const std::string& reference)> InsertIntoFormulaBar;
  // The editor window's font and size boxes set from the selection's
  // readings (999 and 255 mixed).
  std::function<void(int fontCode, int fontSize)> ShowSelectionFont;
  // The editor window's undo and redo buttons.
  std::function<void(bool undoEnabled, bool redoEnabled)> SetUndoButtons;
  // The main window, the parts box, the tool palette and the first sheet
  // window's floating panels, disabled while a table is edited.
  std::function<void(bool enabled)> EnableOtherWindows;
  // The sheet window's popup for cells (21) or headers (22) at a window
  // point; `sizeItems`: 3 column width, 4 row height, 30 both.
  std::function<void(int surface, int popup, int x, int y, int sizeItems)> ShowTablePopup;
  // The window cursor: 0 default, 1 horizontal split, 2 vertical split,
  // 3 cross, 26 the table cross.
  std::function<void(int surface, int shape)> SetTableCursor;
  // Runs pending events once.
  std::function<void()> ProcessEvents;
  // The window's modified flag and title.
  std::function<void(int surface)> MarkModified;
  // The system clipboard as text (Unicode at the boundary, CP932 here).
  std::function<void(const std::string& cp932)> SetClipboardText;
  std::function<bool(std::string& cp932, bool& lostCharacters)> ClipboardText;
  // Free Mode services: deselect everything, put the selected elements
  // into the paste buffer and start placing it.
  std::function<void()> ClearSelection;
  std::function<void(int surface)> BeginPasteBufferPlacement;
  std::function<void()> ResetFreeTool;
  // The sheet window's width and the top of its bottom panel (window
  // pixels), false when the window is absent; and one scroll step of it
  // (11 right, 12 left, 13 down, 14 up): for drags past the window's edge.
  std::function<bool(int surface, int& width, int& bottomPanelTop)> SheetWindowEdges;
  std::function<void(int surface, int code)> ScrollSheet;
};
inline TableHooks Hook;

bool NoCurrentTable();
// The table being edited and its element on `surface`, or null when the
// element there does not show CurrentTable.
Table* EditedTable(int surface);
freedata::FreeDataElement* EditedElement(int surface);

void ResetTableEditState();
// The template of a rows x columns table into the paste buffer, placed
// with the mouse (the caller sets TableMode 3).
void BeginNewTable(int rows, int columns, int surface);
// The caller set CurrentTable, CurrentTableElement and TableMode 4.
void BeginTableEdit(int x, int y, int surface);
void EndTableEdit(int surface);
// Registers the table editing and the cell editor with the operation keeper.
void RegisterOperations();

// Column or row under a window pixel, -1 when none (zero-width ones never).
int ColumnAtScreenX(int x, int surface);
int RowAtScreenY(int y, int surface);

// DragRange grown so that it does not cut a merged area along DragCell's
// row and column.
void ExtendDragRangeOverMerges(const Table& t);
// The clamps applied before the selection is drawn.
void ClampDragRange(const Table& t, bool columns = true, bool rows = true);

// Repaint of the sheet window with the stored client size.
void RepaintTableWindow(int surface);

}  // namespace tables
