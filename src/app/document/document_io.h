#pragma once
// The drawing-file commands of the main window: New, Open, Save, Save As,
// the file history and the continuous-print merge window. They work on the
// document of a work surface 1..4. The container itself is files/container.h.
#include <QString>

#include <string>

namespace files {

// New: opens an empty drawing ("nonamed1" .. "nonamed4") with the default
// sheets in the first free surface.
void NewDocument();
// Writes the default sheet set of a surface and sets up its tabs.
void NewSheetSet(int surface);
// Writes the empty-sheet template under a sheet name into the surface's
// work folder (the sheet tabs insert sheets with it).
bool NewSheetFile(int surface, const std::string& sheetName, QString* error = nullptr);

// Open: mode 0 interactive (the open dialog, or the history request);
// mode 1 the command-line path (or the merged file).
void OpenDocument(int mode);
// Opens history entry k (1..5).
void OpenHistoryFile(int k);
// 1 (after the message) when another surface holds the same file, else 0.
int CheckAlreadyOpen(int surface);
// Selects the default text font on the surface's canvas.
void ResetSurfaceFont(int surface);

// Save and Save As of the current surface (CurrentSurface). A cancelled or
// failed save sets app::App.SaveFailed; a cancelled question clears
// app::App.CloseAllowed. Save As of the metafile type writes a picture of
// the sheet and leaves the drawing's path, title and modified flag as they
// were.
void SaveDocument();
void SaveDocumentAs();
// The same for a given surface (the window-closing logic).
void SaveDocument(int surface);
// Whether a chosen path lies in the program's own work or parts folders,
// which no save or export may write into; the warning that says so.
bool InWorkFolder(const QString& path);
void WorkFolderWarning();

// The main-menu entries of the continuous-print merge window: joinMode 0
// "旧バージョン用連続印刷サポート", 1 "KORVAL2ファイルを統合化して保存".
void OpenMergeWindow(int joinMode);

}  // namespace files
