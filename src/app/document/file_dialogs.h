#pragma once
// The open and save dialogs of the drawing-file commands, behind a seam:
// tests install a responder that picks the file instead of the user.
#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;

namespace files {

struct FileDialogRequest {
  bool save = false;
  bool multiple = false;
  QString title;
  QString filter;        // "caption|pattern|caption|pattern..." as the system writes filters
  int filterIndex = 1;   // 1-based
  QString folder;
  QString fileName;
};

struct FileDialogResult {
  bool accepted = false;
  QStringList files;     // one unless multiple
  int filterIndex = 1;   // the type chosen
};

FileDialogResult RunFileDialog(const FileDialogRequest& request);
// Sets up a dialog as RunFileDialog shows it: title, mode, types, the
// folder (the home folder when it does not exist) and the file name shown
// (empty, or the document's name).
void PrepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

using FileDialogResponder = std::function<FileDialogResult(const FileDialogRequest&)>;
// Installs a responder (empty to remove); returns the previous one.
FileDialogResponder SetFileDialogResponder(FileDialogResponder responder);

// Notified whenever the save dialog's chosen type changes (the metafile warning).
using FilterChangedHandler = std::function<void(int filterIndex)>;

FileDialogResult RunFileDialog(const FileDialogRequest& request, const FilterChangedHandler& onFilterChanged);

}  // namespace files
