/*
 * Writes the sheets of a work surface as PDF, either the loaded one or every tab in turn. Both
 * commands end in WriteOne, which ties the progress window to the sheet converter for one file and
 * returns an error text, empty on success. For all tabs, the loaded sheet is stored first and
 * ExportEverySheet then loads and writes one after another, with a merge at the end if asked for.
 * Scope objects reload the sheet that was active and bring its window back on every way out.
 */
#include "app/document/pdf_export.h"

#include "app/document/document_io.h"
#include "app/document/file_dialogs.h"
#include "app/document/sheet_exports.h"
#include "app/window/progress_window.h"
#include "exchange/pdf/pdf_document.h"
#include "exchange/pdf/pdf_merge.h"
#include "exchange/pdf/pdf_settings.h"
#include "files/sheet_names.h"
#include "model/app_state.h"
#include "model/command_state.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "platform/text_file.h"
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

// Callers pass the name after its extension is settled, so the question is about the very file
// that will be written. A path that does not exist yet passes without a question.
bool ConfirmOverwrite(const QString& path) {
  return !QFileInfo::exists(path) ||
         plat::MessageBox(QStringLiteral("同名のファイルが存在します\r\n上書き保存してよろしいですか？"),
                          plat::MbButtons::OkCancel, plat::MbIcon::Warning) == plat::MbAnswer::Ok;
}

QString StartFolder(bool merged) {
  const pdf::PdfFolderSettings& f = pdf::PdfFolders;
  // Mode 1 keeps separate last folders for merged and single files. Any mode other than 1 and 2
  // falls back to the folder of the ordinary save dialog.
  switch (f.SaveFolderMode) {
    case 1: return Q(merged ? f.LastMergedPdfFolder : f.LastPdfFolder);
    case 2: return Q(f.FixedSaveFolder);
    default: return Q(App.SaveDlgDir);
  }
}

QString Caption(int w, int index) {
  const std::vector<std::string>& tabs = sheets::Doc(w).SheetTabs;
  // An index outside the tab list gives an empty caption, so the dialog simply gets no suggested
  // name.
  return index >= 0 && static_cast<size_t>(index) < tabs.size() ? Q(tabs[static_cast<size_t>(index)]) : QString();
}

// Writes one sheet under the progress view; the reason it was not
// written, or empty.
QString WriteOne(int w, int sheet, int count, const QString& path, files::ProgressWindow& progress) {
  const std::string text = pdf::PdfProgressText("", sheet, count, path);
  progress.SetNote(Q(text));
  // The converter moves the display's bar while it walks the sheet.
  pdf::PdfProgressRange = [&progress](int maximum) { progress.SetRange(maximum); };
  pdf::PdfProgressPosition = [&progress](int position) { progress.Step(position); };
  // Both hooks are globals holding a reference to the caller's progress window. They are cleared
  // on every exit, since a later call through them would reach a destroyed window.
  struct Unhook {
    ~Unhook() {
      pdf::PdfProgressRange = nullptr;
      pdf::PdfProgressPosition = nullptr;
    }
  } unhook;
  const pdf::PdfWriteResult r = pdf::PdfWriteSheetFile(w, path);
  // A notice goes in front of the progress text and does not count as a failure; r.written alone
  // decides that.
  if (!r.notice.empty()) progress.SetNote(Q(r.notice + text));
  return r.written ? QString() : r.error;
}

}  // namespace

bool PdfExportAvailable() { return pdf::PdfEmitSheetContent != nullptr; }

QString PdfNameWithExtension(QString path, bool acceptMixedCase) {
  // Only the last four characters are looked at. "plan.PDF" becomes "plan.pdf", while "plan.Pdf"
  // becomes "plan.pdf" with acceptMixedCase and "plan.Pdf.pdf" without it.
  const QString tail = path.right(4);
  if (tail == QStringLiteral(".PDF") || tail == QStringLiteral(".pdf") ||
      (acceptMixedCase && tail == QStringLiteral(".Pdf")))
    path.chop(4);
  return path + QStringLiteral(".pdf");
}

void PdfSaveCurrentSheet() {
  int w = sheets::Surfaces.CurrentSurface;
  if (!sheets::ValidSurface(w) || !sheets::Doc(w).FileOpen) return;
  files::FileDialogRequest req;
  req.save = true;
  req.folder = StartFolder(false);
  req.filter = QStringLiteral("PDFファイル(*.pdf)|*pdf");
  req.title = QStringLiteral("名前をつけてこのSHEETをPDFファイルとして保存、全SHEETの一括保存は「ファイル」から");
  req.fileName = Caption(w, sheets::Doc(w).SheetTabIndex);
  const files::FileDialogResult r = files::RunFileDialog(req);
  if (!r.accepted || r.files.isEmpty()) return;
  QString path = r.files.front();
  pdf::PdfFolders.LastPdfFolder = Cp(QFileInfo(path).absolutePath());
  if (files::InWorkFolder(path)) {
    files::WorkFolderWarning();
    return;
  }
  path = PdfNameWithExtension(path, false);
  if (!ConfirmOverwrite(path)) return;
  files::ProgressWindow progress(QStringLiteral("PDFファイルの保存"), QString());
  if (const QString why = WriteOne(w, 1, 1, path, progress); !why.isEmpty()) plat::MessageBox(why);
}

void PdfExportAllSheets(int w, bool merged) {
  if (!sheets::ValidSurface(w) || !sheets::Doc(w).FileOpen) return;
  Commands.ExportKind = "PDF";
  Commands.MergePdf = merged ? 1 : 0;
  sheets::SurfaceDocument& d = sheets::Doc(w);
  const int count = sheets::SheetTabCount(w);
  // With a single tab there is nothing to merge or loop over, so the one-sheet command takes over
  // with its own dialog, whatever merged says.
  if (count <= 1) {
    PdfSaveCurrentSheet();
    return;
  }
  QString mergedPath;
  if (merged) {
    files::FileDialogRequest req;
    req.save = true;
    req.folder = StartFolder(true);
    req.filter = QStringLiteral("PDFファイル(*.pdf)|*pdf");
    req.title = QStringLiteral("全SHEETをPDFファイルに変換後統合して名前を付けて保存");
    const files::FileDialogResult r = files::RunFileDialog(req);
    if (!r.accepted || r.files.isEmpty()) return;
    mergedPath = r.files.front();
    if (files::InWorkFolder(mergedPath)) {
      files::WorkFolderWarning();
      return;
    }
    mergedPath = PdfNameWithExtension(mergedPath, true);
    pdf::PdfFolders.LastMergedPdfFolder = Cp(QFileInfo(mergedPath).absolutePath());
    if (!ConfirmOverwrite(mergedPath)) return;
  }
  // The export loop overwrites SheetTabIndex with each tab it loads, so the tab to return to is
  // noted here.
  const int active = d.SheetTabIndex;
  // The loaded sheet goes to its work file first, so nothing of it is lost.
  if (!sheets::StoreSheet(w, active)) return;
  // A merged export leaves its one-sheet files in the work folder of the surface. Otherwise
  // ChooseExportFolder sets the folder, and a refusal there ends the command before the window is
  // hidden.
  QString folder = files::WorkFolder(w);
  if (!merged) {
    if (!pdf::ChooseExportFolder || !pdf::ChooseExportFolder(w, folder)) return;
  }
  // The sheet window is put away while its sheets pass through it; it
  // comes back once its own sheet is loaded again.
  SheetWindowPutAway putAway(w);
  // Whatever happens below, the window gets its sheet back, with its undo
  // history.
  sheets::OutputPass pass(w);
  // Declared after pass and putAway, so it is destroyed before them: the active sheet is loaded
  // back while pass still exists, and only then does the window reappear.
  struct Restore {
    int w, active;
    sheets::OutputPass& pass;
    ~Restore() {
      sheets::Doc(w).SheetTabIndex = active;
      pass.LoadBack(active);
    }
  } restore{w, active, pass};
  const QStringList names = SheetExportNames(w, QStringLiteral(".pdf"));
  QStringList paths;
  for (const QString& name : names) paths << QDir(folder).absoluteFilePath(name);
  QString failure;
  {
    // The inner block closes the progress window before a failure message is shown.
    files::ProgressWindow progress(QStringLiteral("PDFファイルの保存"), QString());
    // The loop counts from 0 and the progress text from 1, so index 2 of 5 tabs is shown as sheet
    // 3 of 5.
    failure = ExportEverySheet(
        w, paths,
        QStringLiteral("次のSHEETはPDFファイルにできませんでした。") +
            (merged ? QStringLiteral("統合PDFファイルは作成していません。") : QString()),
        [&](int i, const QString& path) { return WriteOne(w, i + 1, count, path, progress); });
    // Merging needs the complete set, so one failed sheet skips it.
    if (merged && failure.isEmpty()) {
      progress.SetNote(QStringLiteral("現在PDFファイルの結合中です"));
      textfile::LineWriter list;
      // The list holds bare file names in tab order, the same order in which paths goes to the
      // merge.
      for (const QString& n : names) list.Line(Cp(n));
      list.Save(QDir(files::WorkFolder(w)).absoluteFilePath(QStringLiteral("pdfpdf.txt")));
      QString error;
      if (!pdf::CombinePDFEx(paths, mergedPath, &error)) plat::MessageBox(error);
    }
  }
  if (!failure.isEmpty()) plat::MessageBox(failure);
}

}  // namespace app
