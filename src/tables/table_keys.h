#pragma once
// The keyboard of a table being edited: arrows and Enter move the
// selection, Shift with an arrow extends it, Delete and Backspace empty the
// selected cells, Ctrl+Z and Ctrl+Shift+Z undo and redo, and a printable key
// opens the in-place editor; while the editor takes text, Enter and the
// arrows store it in the cell.
#include "model/table_model.h"

#include <string>

namespace tables {

// The text of the key event being handled (CP932), set by the sheet window
// before it calls TableKeyDown; the first character of a typed edit.
inline std::string KeyEventText;

// Key numbers without a key on the keyboard: text that comes alone (a
// character the platform sends without a key of its own, an input method's
// committed string; the text is in KeyEventText), and the input method's
// processing key (a composition begins or goes on).
constexpr int kKeyText = 0, kKeyInputMethod = 229;

// shift: bit 1 Shift, 2 Alt, 4 Ctrl (others ignored).
void TableKeyDown(int surface, int key, int shift);
void TableKeyUp(int surface, int key);

// The character a key types first on the Japanese layout (shifted or not).
char KeyToTableChar(int key, bool shifted);

// Range 0 widened over merged areas along `row` and `column`.
void ExpandRangeOverMergedCells(const Table& t, int column, int row);

// Selection moves (range 0), as the arrow keys make them.
enum class Move { Down, Up, Right, Left };
void MoveSelection(const Table& t, Move m);
void ExtendSelection(const Table& t, Move m);

// Empties the texts and formulas of every selected cell, one undo step.
void ClearSelectedCells(int surface);

// Text typed or pasted for a cell as the cell keeps it: a Tab becomes a
// space (a Tab moves to the next cell; in a cell's text no output could
// show it).
std::string TypedCellText(std::string text);

// Stores the editor's text in the active cell. how: 0 Enter (line breaks
// of a one-line cell joined, trailing blanks of others dropped), 1 an arrow
// (the text as typed), 2 a flush (as Enter, without moving). `key` and
// `shift` give the move of how 0 and 1.
void CommitCellEdit(int surface, int how, int key, int shift);

}  // namespace tables
