#pragma once
// The in-place cell editor: the sheet window's memo laid over the first
// cell of the selection with the cell's font, size and text flow. Typing
// goes into it; Enter or an arrow key stores its text in the cell (the
// table keys), and a mouse press, zoom or scroll, or the editor losing the
// focus store it too (FlushCellEdit, FinishCellEditOnExit), straight from
// the editor's text.
#include <functional>
#include <string>

namespace tables {

// One layout of the editor, window pixels.
struct EditorBox {
  int left = 0, top = 0, width = 1, height = 1;
  std::string face;   // CP932
  int pointSize = 1;
  bool wrap = false;
  std::string text;   // CP932, line breaks CR LF
  int caret = -1;     // character position; -1 the end
};

// What the sheet windows give the editor (installed by the program).
struct CellEditorPortHooks {
  std::function<void(int surface, const EditorBox&)> Show;  // shows and focuses
  std::function<void(int surface, int left, int top, int width, int height)> Place;
  // The editor's place and size as shown (false when it is not shown).
  std::function<bool(int surface, int& left, int& top, int& width, int& height)> Geometry;
  std::function<void(int surface)> Hide;  // hides and empties
  std::function<std::string(int surface)> Text;  // CP932, CR LF
  std::function<int(int surface)> LineCount;
  // Width in pixels of a text in a face and point size on the window.
  std::function<int(int surface, const std::string& text, const std::string& face, int pointSize)> TextWidth;
  std::function<void(int surface)> FocusWindow;  // the keyboard back to the sheet
  std::function<void(int surface)> PasteText;    // the clipboard's text into the shown editor
};
inline CellEditorPortHooks CellEditorPort;

// The layout divisors are at least 1 (a zoomed-out editor or hidden
// columns never divide by zero).
int EditorPointSize(int fontSize, int zoom);
int EditorLineHeight(int pointSize);

void BeginCellEdit(int surface);
// Stores the open edit's text in the active cell without moving the
// selection; nothing when no edit is open.
void FlushCellEdit(int surface);
void FinishCellEditOnExit();
bool CellEditRunning();

// Keeps the open editor's size and place in step with its text while the
// user types: a one-line cell widens by whole widths of the range, a cell
// of lines takes its longest line's width and one line more than it holds,
// a wrapped cell the first column's width and its lines' height.
void LayOutCellEditor(int surface);

// The active cell's editor opened by a typed character (`first`, CP932;
// empty for the space key).
void StartTyping(int surface, const std::string& first);

}  // namespace tables
