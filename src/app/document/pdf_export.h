#pragma once
// The PDF commands of the main window: the loaded sheet to one file, and
// every sheet of the window merged into one file or one file each.
#include <QString>

namespace app {

// True when the sheet converter is installed: the commands write the
// drawing, not an empty page.
bool PdfExportAvailable();
// "現在編集中のSHEETをPDF出力": the save dialog, then the file.
void PdfSaveCurrentSheet();
// "全SHEETを 統合PDFファイル…" (merged) and "全SHEETを 個別PDFファイル…".
void PdfExportAllSheets(int window, bool merged);
// The chosen name with its extension rule: the given endings are removed,
// then ".pdf" is appended.
QString PdfNameWithExtension(QString path, bool acceptMixedCase);

}  // namespace app
