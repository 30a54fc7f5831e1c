#pragma once
// The DXF commands of the main window: the loaded sheet to one file, and
// every sheet of the window to one file each in a chosen folder.
#include <QString>

namespace app {

// "現在編集中のSHEETをDXF出力": the save dialog, then the file.
void DxfSaveCurrentSheet();
// "全SHEETを 個別DXFファイルに変換して保存".
void DxfExportAllSheets(int window);

}  // namespace app
