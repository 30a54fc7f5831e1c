#pragma once
// The main window's Excel sheet command ("ExcelSheetを読み込む").
namespace app {

// Chooses a workbook and one of its sheets, reads the sheet and starts
// placing its table's outline with the mouse on the current sheet window.
void ImportExcelSheet();

}  // namespace app
