#pragma once
// What the text engine calls outside itself: the marked-run drawing of the
// table rendering (an engine above this one) and the sheet-window services
// the text editor's apply needs. The window side installs these at
// start-up; an empty entry leaves that step out (a whole-line text's line
// with a caret is then written as it stands, marks and all).
#include <functional>
#include <string_view>

namespace text {

struct TextHooks {
  // One marked line (prefix^codes^run^suffix) on a raster target at (x, y)
  // window pixels; direction 1 turned a quarter left, -1 right, 0 level.
  std::function<void(int target, int surface, int x, int y, int direction, std::string_view line)>
      DrawMarkupTextRun;
  // The sheet window's view moved to its scroll position (blocks) and repainted.
  std::function<void(int surface)> ApplyScrollPosition;
  // The table editing's selection drawing (3 clear, 4 marks, 5 the table again),
  // the sheet redrawn, and the table undo snapshot of a surface.
  std::function<void(int mode, int surface)> DrawCellSelection;
  std::function<void(int surface)> RedrawSheet;
  std::function<void(int surface)> SaveTableUndoSnapshot;
};

inline TextHooks Hooks;

}  // namespace text
