#pragma once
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
};
inline ResetFlags Reset;
}  // namespace sheets
