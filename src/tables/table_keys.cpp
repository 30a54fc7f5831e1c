/*
 * Turns key presses into selection moves, edits and commits in the table being edited.
 * TableKeyDown picks its branch by state: several ranges selected, the in-place editor open, or
 * plain navigation. Moves change range 0 of Tables.Ranges, keep the anchor and the travel cell in
 * Edit, and widen the range over merged areas; AfterMove then copies the range to Edit.DragRange
 * and repaints. CommitCellEdit ends an edit: it stores the text, moves on and records one undo
 * snapshot. Edit.TableNavigationMode tells the two keyboard states apart, so it has to change
 * together with the editor's opening and closing.
 */
#include "tables/table_keys.h"

#include "tables/selection_queries.h"

#include "model/surface_state.h"
#include "model/table_state.h"
#include "tables/cell_editor.h"
#include "tables/table_edit.h"
#include "tables/table_sizes.h"
#include "tables/table_undo.h"

#include <algorithm>

namespace tables {

namespace {

constexpr int kShift = 1, kAlt = 2, kCtrl = 4;
constexpr int kVkBack = 8, kVkTab = 9, kVkReturn = 13, kVkShift = 16, kVkEscape = 27, kVkSpace = 32, kVkLeft = 37, kVkUp = 38,
              kVkRight = 39, kVkDown = 40, kVkDelete = 46;

int Mods(int shift) { return shift & (kShift | kAlt | kCtrl); }

CellRange& R0() { return Tables.Ranges[0]; }

// The single-line text flows drop their line breaks at a commit.
bool SingleLineFlow(int control) { return control == 0 || control == 3 || control == 10 || control == 13; }

// Only CR LF pairs are dropped; a lone CR or LF stays. A text of "ab", CR LF, "cd" becomes "abcd".
std::string WithoutLineBreaks(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      ++i;
      continue;
    }
    out += s[i];
  }
  return out;
}

// The bytes are compared unsigned: where char is signed, the CP932 bytes from 128 up would be
// negative and would be trimmed like blanks.
std::string TrimmedRight(std::string s) {
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.pop_back();
  return s;
}

void AfterMove(int s) {
  Edit.DragRange = R0();
  RepaintTableWindow(s);
  ShowSelectionInEditor(s);
}

void MoveOrExtend(const Table& t, int key, int shift) {
  // Shift has to be the only modifier to extend, so Ctrl+Shift with an arrow moves. Enter goes
  // down whatever the modifiers.
  const bool extend = Mods(shift) == kShift;
  Move m = key == kVkUp ? Move::Up : key == kVkRight ? Move::Right : key == kVkLeft ? Move::Left : Move::Down;
  if (key == kVkReturn) {
    MoveSelection(t, Move::Down);
    return;
  }
  if (extend) ExtendSelection(t, m);
  else MoveSelection(t, m);
}

}  // namespace

std::string TypedCellText(std::string text) {
  // A Tab byte is never the second byte of a two-byte character.
  std::replace(text.begin(), text.end(), '\t', ' ');
  return text;
}

// The results come by offset from the key number: shifted 1 is 49 - 16 = 33, '!'; keypad 1 is 97 -
// 48 = 49, '1'; key 106 gives 42, '*'. Keypad keys ignore `shifted`, and a key with no entry gives
// a space.
char KeyToTableChar(int key, bool shifted) {
  if (key >= 65 && key <= 90) return static_cast<char>(shifted ? key : key + 32);
  if (key >= 48 && key <= 57) return static_cast<char>(shifted ? key - 16 : key);
  if (key >= 96 && key <= 105) return static_cast<char>(key - 48);
  if (key >= 106 && key <= 111) return static_cast<char>(key - 64);
  switch (key) {
    case 186: return shifted ? '*' : ':';
    case 187: return shifted ? '+' : ';';
    case 188: return shifted ? '<' : ',';
    case 189: return shifted ? '=' : '-';
    case 190: return shifted ? '>' : '.';
    case 192: return '@';
    case 226: return shifted ? '_' : ' ';
    default: break;
  }
  // Key 219 gives '[' (91) plain and '{' (123) shifted; key 222 gives '^' and '~'.
  if (key >= 219 && key <= 222) return static_cast<char>(shifted ? key - 96 : key - 128);
  return ' ';
}

// Columns are probed along `row` only and rows along `column` only, so the callers pass a line
// through the cell just entered.
void ExpandRangeOverMergedCells(const Table& t, int column, int row) {
  CellRange& r = R0();
  const int C = t.ColumnCount, R = t.RowCount;
  // A range that reaches past the table is left as it is; the cell reads below rely on this.
  if (C <= r.LastColumn || R <= r.LastRow) return;
  column = std::clamp(column, 0, C - 1);
  row = std::clamp(row, 0, R - 1);
  auto key = [&](int c, int w) { return t.Cell(c, w).MergeKey; };
  // Each edge walks on while the next cell has the same nonzero key. With keys 0 5 5 5 in the row
  // and LastColumn 1, the edge ends at 3.
  while (r.LastColumn >= 0 && r.LastColumn < C - 1 && key(r.LastColumn, row) != 0 &&
         key(r.LastColumn + 1, row) == key(r.LastColumn, row))
    ++r.LastColumn;
  while (r.FirstColumn > 0 && r.FirstColumn < C && key(r.FirstColumn, row) != 0 &&
         key(r.FirstColumn - 1, row) == key(r.FirstColumn, row))
    --r.FirstColumn;
  while (r.LastRow >= 0 && r.LastRow < R - 1 && key(column, r.LastRow) != 0 &&
         key(column, r.LastRow + 1) == key(column, r.LastRow))
    ++r.LastRow;
  while (r.FirstRow > 0 && r.FirstRow < R && key(column, r.FirstRow) != 0 &&
         key(column, r.FirstRow - 1) == key(column, r.FirstRow))
    --r.FirstRow;
}

// A move starts from the edge of the range that faces it, so a merged area is left in one step.
// The anchor is set before the widening and stays on the line entered, even when the merged area
// begins earlier. A move that returns early at the table's edge leaves the travel cell and
// LastMoveHorizontal alone.
void MoveSelection(const Table& t, Move m) {
  CellRange& r = R0();
  const int C = t.ColumnCount, R = t.RowCount;
  CellRange& travel = Edit.PreviousRange;  // first column / first row
  switch (m) {
    case Move::Down:
    case Move::Up:
      if (m == Move::Down) {
        if (r.LastRow >= R - 1) return;
        r.FirstRow = r.LastRow + 1;
        Edit.AnchorRow = r.FirstRow;
        r.LastRow = r.FirstRow;
      } else {
        if (r.FirstRow < 0 || r.LastRow < 0) return;
        r.LastRow = r.FirstRow;
        // On row 0 nothing is subtracted: a range over rows 0 to 2 collapses to row 0 before the
        // widening.
        if (r.FirstRow > 0) {
          --r.FirstRow;
          Edit.AnchorRow = r.FirstRow;
        }
        if (r.LastRow > 0) --r.LastRow;
      }
      // The first vertical move after a horizontal one fixes the travel column, and later ones
      // return to it. Coming down column 2 through an area over columns 1 to 3, the row below is
      // entered at column 2 again, not at 1.
      if (Edit.LastMoveHorizontal) travel.FirstColumn = r.FirstColumn;
      else r.FirstColumn = travel.FirstColumn;
      r.LastColumn = r.FirstColumn;
      ExpandRangeOverMergedCells(t, r.FirstColumn, m == Move::Down ? r.FirstRow : r.LastRow);
      Edit.LastMoveHorizontal = false;
      break;
    case Move::Right:
    case Move::Left:
      if (m == Move::Right) {
        if (r.LastColumn >= C - 1) return;
        r.FirstColumn = r.LastColumn + 1;
        Edit.AnchorColumn = r.FirstColumn;
        r.LastColumn = r.FirstColumn;
      } else {
        if (r.FirstColumn < 0 || r.LastColumn < 0) return;
        r.LastColumn = r.FirstColumn;
        if (r.FirstColumn > 0) {
          --r.FirstColumn;
          Edit.AnchorColumn = r.FirstColumn;
        }
        if (r.LastColumn > 0) --r.LastColumn;
      }
      // The same with rows and columns exchanged: a run of horizontal moves keeps to
      // travel.FirstRow.
      if (Edit.LastMoveHorizontal) r.FirstRow = travel.FirstRow;
      else travel.FirstRow = r.FirstRow;
      r.LastRow = r.FirstRow;
      ExpandRangeOverMergedCells(t, m == Move::Right ? r.FirstColumn : r.LastColumn, r.LastRow);
      Edit.LastMoveHorizontal = true;
      break;
  }
}

// The anchor stays and the edge away from it moves. With AnchorRow 3, Down turns rows 3 to 3 into
// 3 to 4, but rows 1 to 3 into 2 to 3: a range above the anchor first shrinks back to it.
void ExtendSelection(const Table& t, Move m) {
  CellRange& r = R0();
  const int C = t.ColumnCount, R = t.RowCount;
  switch (m) {
    case Move::Down:
      if (r.LastRow >= R - 1) return;
      if (r.FirstRow == Edit.AnchorRow && r.LastRow >= Edit.AnchorRow) ++r.LastRow;
      if (r.LastRow == Edit.AnchorRow && r.FirstRow < Edit.AnchorRow) ++r.FirstRow;
      ExpandRangeOverMergedCells(t, r.FirstColumn, r.LastRow);
      Edit.LastMoveHorizontal = false;
      break;
    case Move::Up:
      if (r.FirstRow < 0 || r.LastRow < 0) return;
      // Shrinking passes over merged rows as far as the anchor. If it stopped inside an area that
      // spans rows, ExpandRangeOverMergedCells would grow the edge straight back and the key would
      // seem dead.
      if (r.LastRow > Edit.AnchorRow) {
        --r.LastRow;
        while (r.LastRow > Edit.AnchorRow && t.Cell(std::clamp(r.FirstColumn, 0, C), r.LastRow).MergeKey != 0)
          --r.LastRow;
      } else if (r.LastRow == Edit.AnchorRow && r.FirstRow <= Edit.AnchorRow && r.FirstRow > 0) {
        --r.FirstRow;
      }
      ExpandRangeOverMergedCells(t, r.FirstColumn, r.FirstRow);
      Edit.LastMoveHorizontal = false;
      break;
    case Move::Right:
      if (r.LastColumn >= C - 1) return;
      if (r.FirstColumn == Edit.AnchorColumn && r.LastColumn >= Edit.AnchorColumn) ++r.LastColumn;
      if (r.LastColumn == Edit.AnchorColumn && r.FirstColumn < Edit.AnchorColumn) ++r.FirstColumn;
      ExpandRangeOverMergedCells(t, r.LastColumn, r.LastRow);
      Edit.LastMoveHorizontal = true;
      break;
    case Move::Left:
      if (r.FirstColumn < 0 || r.LastColumn < 0) return;
      if (r.LastColumn > Edit.AnchorColumn) {
        --r.LastColumn;
        while (r.LastColumn > Edit.AnchorColumn && t.Cell(r.LastColumn, std::clamp(r.FirstRow, 0, R)).MergeKey != 0)
          --r.LastColumn;
      } else if (r.LastColumn == Edit.AnchorColumn && r.FirstColumn <= Edit.AnchorColumn && r.FirstColumn > 0) {
        --r.FirstColumn;
      }
      ExpandRangeOverMergedCells(t, r.FirstColumn, r.LastRow);
      Edit.LastMoveHorizontal = true;
      break;
  }
}

void ClearSelectedCells(int s) {
  Table* t = EditedTable(s);
  if (!t) return;
  // A RangeCount of 0 still stands for range 0.
  const int n = std::clamp(Tables.RangeCount, 1, kMaxCellRanges);
  for (int i = 0; i < n; ++i) {
    const CellRange& r = Tables.Ranges[static_cast<size_t>(i)];
    for (int row = std::max(r.FirstRow, 0); row <= r.LastRow && row < t->RowCount; ++row)
      for (int c = std::max(r.FirstColumn, 0); c <= r.LastColumn && c < t->ColumnCount; ++c) {
        // Covered cells of a merged area are emptied too; merge keys, borders and alignment stay.
        t->Cell(c, row).CellText.clear();
        t->Cell(c, row).CellFormula.clear();
      }
  }
  Edit.MagnifyClickMode = Edit.ReduceClickMode = false;
  RepaintTableAndEditor(s);
  SaveTableUndoSnapshot(s);
}

void CommitCellEdit(int s, int how, int key, int shift) {
  Table* t = EditedTable(s);
  if (!t || Edit.TableNavigationMode) return;
  CellRange& r = R0();
  // Taken before any move: range 0 may already be on another cell when the row height is checked
  // below.
  const int fc = std::clamp(r.FirstColumn, 0, t->ColumnCount - 1), fr = std::clamp(r.FirstRow, 0, t->RowCount - 1);
  THyoData& cell = t->Cell(fc, fr);
  const std::string typed = TypedCellText(CellEditorPort.Text ? CellEditorPort.Text(s) : std::string());
  const int lines = std::max(1, CellEditorPort.LineCount ? CellEditorPort.LineCount(s) : 1);
  if (how == 1) cell.CellText = typed;
  else cell.CellText = SingleLineFlow(cell.TextControl) ? WithoutLineBreaks(typed) : TrimmedRight(typed);
  cell.CellFormula.clear();
  if (Hook.RecalcCellRefs) Hook.RecalcCellRefs(fc, fr);
  // Navigation is restored before the editor hides, so a commit called again in the meantime
  // returns at the top.
  Edit.TableNavigationMode = true;
  if (CellEditorPort.Hide) CellEditorPort.Hide(s);
  if (how == 0) {
    MoveSelection(*t, Move::Down);
  } else if (how == 1) {
    if (key == kVkRight || key == kVkLeft) Edit.PendingCellEdit = false;
    // Up on row 0 stores the text and stays.
    if (!(key == kVkUp && (r.FirstRow <= 0 || r.LastRow <= 0))) MoveOrExtend(*t, key, shift);
  }
  // A row grows (never shrinks) to the lines its text needs.
  const int64_t need = static_cast<int64_t>(Tables.EditorFontSize) * 45 * lines;
  if (need > t->RowEdges[static_cast<size_t>(fr) + 1] - t->RowEdges[static_cast<size_t>(fr)])
    SetTableRowHeight(s, Tables.CurrentTableElement, fr, static_cast<int>(need + Edit.TextGapY));
  // A multi-line flow goes back to its one-line form when the text holds no line break. The
  // trimming keeps trailing breaks, which an arrow commit stores, from counting; an empty text
  // keeps its flow.
  const std::string kept = TrimmedRight(cell.CellText);
  if (!kept.empty() && kept.find("\r\n") == std::string::npos) {
    if (cell.TextControl == 1) cell.TextControl = 0;
    if (cell.TextControl == 11) cell.TextControl = 10;
  }
  sheets::Doc(s).Modified = true;
  if (Hook.MarkModified) Hook.MarkModified(s);
  // A flush leaves the focus where it is.
  if (how != 2 && CellEditorPort.FocusWindow) CellEditorPort.FocusWindow(s);
  AfterMove(s);
  // Comes last so that the text, the row height and the flow share one undo step.
  SaveTableUndoSnapshot(s);
}

void TableKeyDown(int s, int key, int shift) {
  if (Edit.SuppressTableKeys) return;
  Table* t = EditedTable(s);
  if (!t) return;
  Edit.CellEditJustOpened = false;
  Edit.PendingCellEdit = true;
  const int mods = Mods(shift);
  // With several ranges only Delete and Backspace act; the arrows, typing and undo are passed
  // over.
  if (Tables.RangeCount > 1) {
    if (key == kVkDelete || key == kVkBack) ClearSelectedCells(s);
    return;
  }
  if (!Edit.TableNavigationMode) {
    // The editor takes text: Enter and the arrows commit, the rest is the editor's.
    const THyoData& cell = t->Cell(std::clamp(R0().FirstColumn, 0, t->ColumnCount - 1),
                                   std::clamp(R0().FirstRow, 0, t->RowCount - 1));
    if (key == kVkReturn && mods == kShift) {
      THyoData& c = t->Cell(std::clamp(R0().FirstColumn, 0, t->ColumnCount - 1),
                            std::clamp(R0().FirstRow, 0, t->RowCount - 1));
      // Only flows 0 and 10 have a multi-line form here, 1 and 11. CommitCellEdit turns them back
      // if the stored text ends up without a break.
      if (c.TextControl == 0) c.TextControl = 1;
      else if (c.TextControl == 10) c.TextControl = 11;
      // Then on as any other key: the editor gets the line break.
      Edit.ShiftKeyDown = false;
      Edit.CellEditMultiLine = c.TextControl == 1 || c.TextControl == 11;
      LayOutCellEditor(s);
    } else if (key == kVkReturn) {
      CommitCellEdit(s, 0, key, shift);
    } else if ((key == kVkDown || key == kVkUp || key == kVkRight || key == kVkLeft) && !Edit.EditorCaretMode) {
      CommitCellEdit(s, 1, key, shift);
    } else if (key == kVkTab && (mods & (kCtrl | kAlt)) == 0) {
      // A Tab never goes into a cell's text: it stores the text and moves
      // to the next cell, Shift+Tab to the one before, as Right and Left do.
      CommitCellEdit(s, 1, mods == kShift ? kVkLeft : kVkRight, 0);
    } else {
      Edit.ShiftKeyDown = false;
      Edit.CellEditMultiLine = cell.TextControl == 1 || cell.TextControl == 11;
      LayOutCellEditor(s);
    }
    return;
  }
  if (key == 90 && mods == kCtrl) return LoadTableUndoSnapshot(s, 0);
  if (key == 90 && mods == (kCtrl | kShift)) return LoadTableUndoSnapshot(s, 1);
  if (key == kVkEscape) {
    Edit.MagnifyClickMode = Edit.ReduceClickMode = false;
    return;
  }
  if (key == kVkDelete || key == kVkBack) return ClearSelectedCells(s);
  if (key == kVkReturn || (key >= kVkLeft && key <= kVkDown)) {
    Edit.PendingCellEdit = false;
    MoveOrExtend(*t, key, shift);
    AfterMove(s);
    return;
  }
  // Remembered for the fallback character below, which is looked up at a later key press;
  // TableKeyUp clears it.
  if (key == kVkShift) {
    Edit.ShiftKeyDown = true;
    return;
  }
  if (key == 17) return;
  // An input method's composition has no finished character yet, so the editor opens without a
  // first one.
  if (key == kKeyInputMethod || key == 243 || key == 244) return BeginCellEdit(s);
  // Text without a key of its own opens the editor holding it, as a typed
  // letter does.
  if (key == kKeyText) {
    // Control bytes do not open the editor. The unsigned comparison lets the lead byte of a CP932
    // character pass as printable.
    if (!KeyEventText.empty() && static_cast<unsigned char>(KeyEventText[0]) >= 32 && KeyEventText[0] != 127)
      StartTyping(s, KeyEventText);
    return;
  }
  if (key == kVkSpace || (key >= 48 && key <= 111) || (key >= 185 && key <= 226) || key == 255) {
    std::string first;
    // Space opens the editor with an empty first text instead of a blank.
    if (key != kVkSpace) {
      first = KeyEventText;
      // The event's own text wins. Without a printable one, key 65 gives 'a', or 'A' while
      // ShiftKeyDown is set.
      if (first.empty() || static_cast<unsigned char>(first[0]) < 32)
        first = std::string(1, KeyToTableChar(key, Edit.ShiftKeyDown));
    }
    StartTyping(s, first);
  }
}

// Does not look at SuppressTableKeys, so a release of Shift counts even while key presses are
// suppressed.
void TableKeyUp(int, int key) {
  if (key == kVkShift) Edit.ShiftKeyDown = false;
}

}  // namespace tables
