#pragma once
#include <functional>

namespace sheets {
// Clears all sheet content and per-sheet settings of one surface: before a
// sheet is loaded (new, open, import, tab switch) and when a window closes.
void ResetSheetState(int surface);
// Flags owned by the sheet-tab operations that keep the memo and the
// modified state through a reset.
struct ResetFlags {
  bool SheetTabOperation = false;
  bool KeepMemo = false;
  bool KeepMemo2 = false;
  bool KeepTable = false;
  // An output of every sheet reads the sheets through the window: the undo
  // history stays as it is (sheets::OutputPass decides at its end).
  bool KeepUndoHistory = false;
};
inline ResetFlags Reset;

// What a reset asks of the rest of the program; each installs its member at
// start-up, and an empty one is passed over.
struct ResetHooks {
  // The windows of the surface let go of the sheet: the lock indicator, the
  // memo (unless Reset keeps it), the linked-file containers, the Undo and
  // Redo buttons and the table panel.
  std::function<void(int surface)> ClearSheetWindows;
  // The table editor ends its edit on the surface (unless Reset.KeepTable).
  std::function<void(int surface)> EndTableEdit;
};
inline ResetHooks ResetHook;
}  // namespace sheets
