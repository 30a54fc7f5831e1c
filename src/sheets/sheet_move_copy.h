#pragma once
// Moving and copying sheets of sheet window w to another place in the same
// drawing (t = w), into the drawing of window t, or into a new drawing
// opened in the free window t. Positions count the tabs of t; p equal to
// t's tab count means after the last sheet, -1 means none was chosen.
#include <vector>

namespace sheets {

enum class MoveCopyResult {
  Done,
  NoPosition,    // no position chosen: nothing changed
  LimitRefused,  // the target would pass the sheet limit: nothing changed
  Failed,        // the sheet in memory could not be stored: nothing changed
};

// The current sheet of window w.
MoveCopyResult MoveOrCopyOneSheet(int w, int t, bool copy, int p);
// The sheets of window w at the tab positions picked, in tab order.
MoveCopyResult MoveOrCopyPickedSheets(int w, int t, bool copy, int p, const std::vector<int>& picked);

}  // namespace sheets
