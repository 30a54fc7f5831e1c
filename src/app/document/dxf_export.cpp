#include "app/document/dxf_export.h"

#include "app/document/document_io.h"
#include "app/document/file_dialogs.h"
#include "app/document/sheet_exports.h"
#include "app/window/progress_window.h"
#include "app/window/main_form.h"
#include "app/window/window_registry.h"
#include "exchange/dxf_export/dxf_sheet.h"
#include "files/sheet_names.h"
#include "model/app_state.h"
#include "model/command_state.h"
#include "model/environment.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "print/ui/folder_chooser.h"
#include "sheets/sheet_tabs.h"

#include <QDir>
#include <QFileInfo>

namespace app {
namespace {

QString Q(const std::string& cp932) { return sjis::ToUnicode(cp932); }
std::string Cp(const QString& s) {
  std::string out;
  sjis::FromUnicode(s, out);
  return out;
}

QString Caption(int w, int index) {
  const std::vector<std::string>& tabs = sheets::Doc(w).SheetTabs;
  return index >= 0 && static_cast<size_t>(index) < tabs.size() ? Q(tabs[static_cast<size_t>(index)]) : QString();
}

// The start folder of the save dialog by the save-folder setting.
QString StartFolder() {
  switch (Environment.KA[23]) {
    case 1: return Q(Environment.KAS[3]);
    case 2: return Q(Environment.KAS60);
    default: return Q(App.SaveDlgDir);
  }
}

// Writes one sheet under the progress view; the reason it was not
// written, or empty.
QString WriteOne(int w, int index, int count, const QString& path, files::ProgressWindow& progress) {
  progress.SetNote(Q(dxfout::DxfProgressText(index, count, path)));
  const dxfout::DxfWriteResult r = dxfout::DxfWriteSheetFile(w, path);
  return r.written ? QString() : r.error;
}

}  // namespace

void DxfSaveCurrentSheet() {
  const int w = sheets::Surfaces.CurrentSurface;
  if (!sheets::ValidSurface(w) || !sheets::Doc(w).FileOpen) return;
  Commands.ExportKind = "DXF";
  Commands.SingleSheetDxf = 0;
  files::FileDialogRequest req;
  req.save = true;
  req.folder = StartFolder();
  req.filter = QStringLiteral("DXFファイル(*.dxf)|*dxf");
  req.title = QStringLiteral("名前をつけてこのSHEETをDXFファイルとして保存");
  req.fileName = Q(files::SafeFileName(Cp(Caption(w, sheets::Doc(w).SheetTabIndex))));
  const files::FileDialogResult r = files::RunFileDialog(req);
  if (!r.accepted || r.files.isEmpty()) return;
  QString path = r.files.front();
  const std::string folder = Cp(QFileInfo(path).absolutePath());
  Environment.KAS[3] = folder;
  Environment.KAS[4] = folder;
  if (files::InWorkFolder(path)) {
    files::WorkFolderWarning();
    return;
  }
  path = dxfout::DxfNameWithExtension(path);
  if (QFileInfo::exists(path) &&
      plat::MessageBox(QStringLiteral("同名のファイルが存在します\r\n上書き保存してよろしいですか？"),
                       plat::MbButtons::OkCancel, plat::MbIcon::Warning) != plat::MbAnswer::Ok)
    return;
  files::ProgressWindow progress(QStringLiteral("DXFファイルの保存"), QString());
  if (const QString why = WriteOne(w, 1, 1, path, progress); !why.isEmpty())
    plat::MessageBox(why, plat::MbButtons::Ok, plat::MbIcon::Warning);
}

void DxfExportAllSheets(int w) {
  if (!sheets::ValidSurface(w) || !sheets::Doc(w).FileOpen) return;
  Commands.ExportKind = "DXF";
  sheets::SurfaceDocument& d = sheets::Doc(w);
  const int count = sheets::SheetTabCount(w);
  if (count < 1) return;
  const int active = d.SheetTabIndex;
  // The loaded sheet goes to its work file first: if that fails nothing is
  // exported, and nothing of it is lost by the re-reads below.
  if (!sheets::StoreSheet(w, active)) return;
  const QString folder = printui::ChooseExportFolder(QStringLiteral("DXF"), MainForm());
  if (folder.isEmpty()) return;
  Commands.SingleSheetDxf = 1;
  // Whatever happens below, the window gets its sheet back, with its undo
  // history, and the flag goes.
  sheets::OutputPass pass(w);
  struct Restore {
    int w, active;
    sheets::OutputPass& pass;
    ~Restore() {
      sheets::Doc(w).SheetTabIndex = active;
      pass.LoadBack(active);
      Commands.SingleSheetDxf = 0;
    }
  } restore{w, active, pass};
  QStringList paths;
  for (const QString& name : SheetExportNames(w, QStringLiteral(".dxf"))) paths << QDir(folder).absoluteFilePath(name);
  QString failure;
  {
    files::ProgressWindow progress(QStringLiteral("DXFファイルの保存"), QString());
    // The sheet window is put away while its sheets pass through it, and
    // comes back before the progress view closes.
    SheetWindowPutAway putAway(w);
    progress.SetRange(count - 1);
    failure = ExportEverySheet(w, paths, QStringLiteral("次のSHEETはDXFファイルにできませんでした。"),
                               [&](int i, const QString& path) {
                                 progress.Step(i);
                                 return WriteOne(w, i + 1, count, path, progress);
                               });
  }
  if (!failure.isEmpty()) plat::MessageBox(failure, plat::MbButtons::Ok, plat::MbIcon::Warning);
}

}  // namespace app
