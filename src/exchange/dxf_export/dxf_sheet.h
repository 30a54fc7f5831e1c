#pragma once
// The DXF export of one loaded sheet: the frame, the Block Mode layer, the
// coordinate display and every Free Mode element through the writer of its
// kind. The file is built in memory and replaces the target only whole.
#include <QString>

#include <string>

namespace dxfout {

// The bytes of the sheet's file. Throws std::exception on failure.
std::string DxfBuildSheet(int surface);

struct DxfWriteResult {
  bool written = false;
  QString error;  // why nothing was written (empty when written)
};
// Builds the file and writes it to path through a temporary file beside
// it; a failure keeps an old file, removes the partial one and says why.
DxfWriteResult DxfWriteSheetFile(int surface, const QString& path);

// The progress text of a sheet (CP932).
std::string DxfProgressText(int index, int count, const QString& path);

// The path rule of the save dialog: ".DXF" or ".dxf" removed, ".dxf" added.
QString DxfNameWithExtension(QString path);

}  // namespace dxfout
