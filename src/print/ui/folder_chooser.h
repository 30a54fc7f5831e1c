#pragma once
// The folder chooser of the per-sheet PDF and DXF exports: a folder tree,
// the files of the kind in the chosen folder, an optional new sub-folder.
// Returns the folder to write into, or an empty text on Cancel.
#include <QString>

class QWidget;

namespace printui {

// kind: "PDF" or "DXF".
QString ChooseExportFolder(const QString& kind, QWidget* parent = nullptr);

}  // namespace printui
