#pragma once
// The commands of the multiple-selection panel of a sheet window (PanelA,
// declared with the other panels of the tab bar in sheet_tab_commands.h):
// move or copy one sheet, choose several sheets to move or copy and then
// where they go, choose sheets to delete, choose sheets to print. The panel
// acts on the sheets it listed; when the tabs or the open drawings have
// changed since, OK fills it again instead of acting.
#include <vector>

#include "sheets/sheet_tab_commands.h"

namespace sheets {

// Fills the drop-down with the window's own drawing first, the other open
// drawings in window order, and "(新しいファイル)" for the lowest free window.
void FillTargetFileList(int w);

// The pop-up items that open the panel.
void TabMenu2Click(int w);  // "移動または複写"
void TabMenu5Click(int w);  // "（移動・複写の）複数選択"
void TabMenu6Click(int w);  // "（削除の）複数選択"
void N186Click(int w);      // "（印刷の）複数選択" (N76 and N77 in the other windows)

void SpeedButtonAClick(int w);  // OK
void SpeedButtonBClick(int w);  // cancel
void CheckBoxAClick(int w);
void ComboBoxASelect(int w, int item);
void ListBoxAMouseDown(int w);

// Deletes the sheets selected in the list (mode 3).
void DeletePickedSheets(int w);

// Hides the panels of all four windows (printing does so before it asks).
void HideSheetSelectionPanels();

}  // namespace sheets
