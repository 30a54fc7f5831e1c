#pragma once
// Connects printing to the program: the print job's window services (sheet
// store and load, the print dialog, the PDF file name, the progress
// window), the renderers it calls, and the commands of the File menu and
// the toolbar. Called once at start-up before the windows are built.
class QLineEdit;
class QWidget;

namespace app {

void InstallPrintHooks();

// Commands.
void PrinterItemClick();                 // "プリンタ・用紙の設定"
void PrintPreviewClick(bool toolbar);    // "印刷プレビュー" (menu, toolbar)
void HeaderFooterEditorClick();          // "ヘッダー・フッターの編集"
void LayerOverviewClick(bool freeMode);  // the layer overview of the current sheet
void PareaClick();                       // "印刷範囲の設定": element 0 alone can be picked and reshaped
void EndPrintRangeSetting(int surface);  // its confirmation button on that sheet window
void FigureRegisterClick();              // "図形登録": the figure library, register mode
void FigureLoadClick();                  // "図形読込": the figure library, load mode

// The up-down of the print ratio box, wired to the edit: a typed integer
// sets the ratio at once, other text when editing ends (100); the buttons
// step by one within 10 .. 500; both flag the document as modified.
QWidget* BuildPrintRatioUpDown(QWidget* parent, QLineEdit* edit);

}  // namespace app
