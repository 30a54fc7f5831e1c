#include "app/document/file_dialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace files {
namespace {

FileDialogResponder& Responder() {
  static FileDialogResponder r;
  return r;
}

// "a|b|c|d" to the dialog's "a (b)" filter list.
QStringList QtFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (int k = 0; k + 1 < parts.size(); k += 2) {
    // Patterns match either letter case, as on the system the files come from.
    QStringList patterns;
    for (const QString& p : parts[k + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      for (const QString& v : {p, p.toLower(), p.toUpper()})
        if (!patterns.contains(v)) patterns << v;
    }
    out << parts[k] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return out;
}

}  // namespace

FileDialogResponder SetFileDialogResponder(FileDialogResponder responder) {
  FileDialogResponder old = std::move(Responder());
  Responder() = std::move(responder);
  return old;
}

void PrepareFileDialog(QFileDialog& dlg, const FileDialogRequest& request) {
  dlg.setWindowTitle(request.title);
  dlg.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(request.save ? QFileDialog::AnyFile
                               : request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  // The commands ask about overwriting themselves.
  dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
  const QStringList filters = QtFilters(request.filter);
  dlg.setNameFilters(filters);
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
    dlg.selectNameFilter(filters[request.filterIndex - 1]);
  // The folder is only ever a folder: given to the dialog with its name,
  // a folder that does not exist would become the file name shown.
  const QString folder = !request.folder.isEmpty() && QDir(request.folder).exists() ? request.folder : QDir::homePath();
  dlg.setDirectory(folder);
  dlg.selectFile(request.fileName);
  // Qt's dialog greys its Open button for a typed name that the chosen
  // type hides, though Return takes it; the commands take such names (a
  // typed DWG or JWW while only the drawing types are offered), so the
  // button does too. Qt's own check runs first on every change of the name.
  if (!request.save && !request.multiple) {
    auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* box = dlg.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (edit && box) {
      QObject::connect(edit, &QLineEdit::textChanged, &dlg, [&dlg, box](const QString& typed) {
        QPushButton* open = box->button(QDialogButtonBox::Open);
        if (!open || open->isEnabled() || typed.isEmpty()) return;
        if (QFileInfo(QDir(dlg.directory()).filePath(typed)).isFile()) open->setEnabled(true);
      });
    }
  }
}

FileDialogResult RunFileDialog(const FileDialogRequest& request) { return RunFileDialog(request, {}); }

FileDialogResult RunFileDialog(const FileDialogRequest& request, const FilterChangedHandler& onFilterChanged) {
  if (Responder()) {
    FileDialogResult r = Responder()(request);
    if (onFilterChanged && r.accepted) onFilterChanged(r.filterIndex);
    return r;
  }
  QFileDialog dlg;
  PrepareFileDialog(dlg, request);
  const QStringList filters = dlg.nameFilters();
  if (onFilterChanged)
    QObject::connect(&dlg, &QFileDialog::filterSelected,
                     [&](const QString& f) { onFilterChanged(static_cast<int>(filters.indexOf(f)) + 1); });
  FileDialogResult r;
  if (dlg.exec() != QDialog::Accepted) return r;
  r.accepted = true;
  r.files = dlg.selectedFiles();
  r.filterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
  if (r.filterIndex < 1) r.filterIndex = 1;
  return r;
}

}  // namespace files
