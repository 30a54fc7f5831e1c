#pragma once
// The rules of the folder chooser of the per-sheet PDF and DXF exports:
// which folder a choice means and whether it may be used.
#include <QString>
#include <vector>

namespace printfig {

enum class FolderVerdict {
  Use,          // the folder exists and may be used
  Create,       // a new folder (with its parents) is to be made
  AskOverwrite, // it already holds files of the kind
  WorkFolder,   // inside the program's own work or parts folders
  BadName,      // a sub-folder name with a separator, "." or ".."
};

struct FolderChoice {
  FolderVerdict verdict = FolderVerdict::Use;
  QString path;  // the folder meant (selected folder, plus the sub-folder name)
};

// selected: the folder chosen in the tree; name: the sub-folder typed (may
// be empty); kind: "PDF" or "DXF"; reserved: the program's work and parts
// folders, compared as canonical paths.
FolderChoice JudgeExportFolder(const QString& selected, const QString& name, const QString& kind,
                               const std::vector<QString>& reserved);

// The program's own folders that exports may not write into.
std::vector<QString> ReservedFolders();

// Last folder chosen (kept while the program runs and in the settings).
inline QString LastExportFolder;

}  // namespace printfig
