// Save and Save As of the document of a work surface.
#include <QFileInfo>
#include <QRegularExpression>

#include "files/container.h"
#include "model/app_state.h"
#include "model/environment.h"
#include "app/window/window_registry.h"
#include "app/document/document_io.h"
#include "app/document/file_dialogs.h"
#include "model/file_state.h"
#include "files/sheet_file.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "exchange/metafile_copy.h"

namespace files {
namespace {

QString Q(const std::string& cp932) { return sjis::ToUnicode(cp932); }
std::string Cp(const QString& s) {
  std::string out;
  sjis::FromUnicode(s, out);
  return out;
}

// Takes out every occurrence, not just one at the end, and ignores case. The argument is a copy,
// so the caller's string is unchanged.
QString RemoveAll(QString s, const QString& what) {
  s.remove(what, Qt::CaseInsensitive);
  return s;
}

// Set while WriteSave is writing. Save and Save As return at once when they find it set, so a
// command that arrives during a write cannot start a second one.
bool g_saving = false;

// Writes the document in the layout of its save format. A failure is
// reported; the old file stays and the document stays modified.
bool WriteDocument(int s, const QString& path) {
  QString error;
  bool ok;
  // The format state of the surface picks the writer, so Save As has to set it before the write
  // begins.
  if (Files.SaveFormatState[static_cast<size_t>(s)] >= kFormatContainer) {
    ok = WriteKV2Container(s, path, &error);
  } else {
    Files.SheetFileMode = false;
    ok = WriteSheetFile(s, path, &error);
    if (ok && path.endsWith(QStringLiteral(".kv2"), Qt::CaseInsensitive)) AddToFileHistory(Cp(path));
  }
  if (!ok) {
    plat::MessageBox(QFileInfo(path).fileName() + QStringLiteral(" を保存できませんでした。\r\n") + error);
    return false;
  }
  sheets::Doc(s).Modified = false;
  return true;
}

bool IsMetafilePath(const QString& path) { return path.right(3).toUpper() == QStringLiteral("WMF"); }

enum class Saved { Nothing, Drawing, Picture };

// The one writing step of Save and Save As. A path ending in WMF gets a
// picture of the sheet, an export like the others: the drawing keeps its
// name and its modified flag. Any other path gets the drawing itself. A
// write that fails (its message said why) is a failed save.
Saved WriteSave(int s, const QString& path) {
  // The path alone decides between picture and drawing. The metafile call is not given s; both
  // callers have made s the current surface by then.
  const bool picture = IsMetafilePath(path);
  g_saving = true;
  const bool ok = picture ? exchange::SelectionToMetafile(1, path) : WriteDocument(s, path);
  g_saving = false;
  if (!ok) {
    // The flag is only ever raised here; the commands lower it when they start.
    app::App.SaveFailed = true;
    return Saved::Nothing;
  }
  return picture ? Saved::Picture : Saved::Drawing;
}

}  // namespace

void SaveDocument() { SaveDocument(sheets::Surfaces.CurrentSurface); }

void SaveDocument(int s) {
  // These early returns come before SaveFailed is touched, so it keeps its earlier value.
  if (!sheets::ValidSurface(s) || !sheets::Doc(s).FileOpen || g_saving) return;
  app::App.SaveFailed = false;  // each command reports only its own outcome
  // SaveDocumentAs takes its surface from CurrentSurface, so this must be set before the hand-over
  // below.
  sheets::Surfaces.CurrentSurface = s;
  sheets::SurfaceDocument& d = sheets::Doc(s);
  // A backup is not saved under its own ending: "plan.kvb" becomes "plan", which has no .kv2 and
  // so goes on to Save As.
  QString path = RemoveAll(Q(d.FileName), QStringLiteral(".kvb"));
  d.FileName = Cp(path);
  // A document that was never named, or one that came from another kind of file, has no drawing
  // file to update and needs a name first.
  if (path.contains(QStringLiteral("nonamed")) ||
      !(path.contains(QStringLiteral(".kv2")) || path.contains(QStringLiteral(".KV2")) ||
        path.contains(QStringLiteral(".Kv2")))) {
    SaveDocumentAs();
    return;
  }
  const plat::MbAnswer a = plat::MessageBox(Q(d.Title) + QStringLiteral("ファイルを更新します"),
                                            plat::MbButtons::OkCancel, plat::MbIcon::Warning);
  // Declining counts as a failed save and also withdraws the permission to close.
  if (a != plat::MbAnswer::Ok) {
    app::App.CloseAllowed = false;
    app::App.SaveFailed = true;
    return;
  }
  // The result is not needed: WriteSave has recorded a failure, and name and title stay as they
  // are.
  WriteSave(s, path);
}

bool InWorkFolder(const QString& path) {
  // korvaltemp also covers the per-window folders korvaltempf1..4.
  for (const char* work : {"korval2/korvaltemp", "korval2/pcgpm"})
    if (path.contains(QString::fromLatin1(work))) return true;
  return false;
}

void WorkFolderWarning() {
  plat::MessageBox(QStringLiteral(
      "指定したフォルダはKORVAL2の作業用フォルダですので\r\n\r\nこのフォルダには保存できません。別のフォルダを指定してください。"));
}

void SaveDocumentAs() {
  const int s = sheets::Surfaces.CurrentSurface;
  if (!sheets::ValidSurface(s) || !sheets::Doc(s).FileOpen || g_saving) return;
  app::App.SaveFailed = false;
  sheets::SurfaceDocument& d = sheets::Doc(s);
  const app::EnvironmentSettings& env = app::Environment;
  FileDialogRequest req;
  req.save = true;
  req.folder = Q(env.KWF == 1 ? env.FWF : app::App.SaveDlgDir);
  // The order of the entries matters: types 1 to 3 index kFormats below, and type 4 is the
  // metafile, both in the dialog callback and in the choice of extension.
  req.filter = QStringLiteral(
      "KORVAL2(*.kv2)|*.kv2|KORVAL2(*.kv2)ver2.60～2.73形式|*.kv2|KORVAL2(*.kv2)ver2.51形式|*.kv2|メタファイル(*WMF)|*.wmf");
  req.filterIndex = 1;
  req.title = QStringLiteral("名前をつけて保存");
  static const QRegularExpression unnamed(QStringLiteral("^nonamed[1-4]$"));
  // The placeholder names nonamed1 to nonamed4 are not offered as a file name. For others a
  // foreign ending is dropped, so "plan.dxf" is suggested as "plan", but only when KWF is 0.
  if (!unnamed.match(Q(d.FileName)).hasMatch()) {
    QString name = QFileInfo(Q(d.FileName)).fileName();
    for (const char* e : {".dwg", ".dxf", ".pdf", ".kvb"}) name = RemoveAll(name, QString::fromLatin1(e));
    if (env.KWF == 0) req.fileName = name;
  }
  const FileDialogResult r = RunFileDialog(req, [](int type) {
    // The warning is shown once per request. The flag drops before the box opens, so choosing the
    // type again does not repeat it.
    if (type == 4 && Files.WmfTypeWarningPending) {
      Files.WmfTypeWarningPending = false;
      plat::MessageBox(QStringLiteral(
          "WMFファイルはセレクトされたオブジェクトを対象にして出力します。\r\n\r\n従がってブロックモードのオブジェクトはフリーモードに変換（BF変換）する等の処理が必要です。"));
    }
  });
  if (!r.accepted || r.files.isEmpty()) {
    app::App.SaveFailed = true;
    return;
  }
  QString path = r.files.front();
  if (InWorkFolder(path)) {
    WorkFolderWarning();
    app::App.SaveFailed = true;
    return;
  }
  // The chosen type wins over a typed ending. With type 1, "plan.wmf" becomes "plan.kv2" and
  // "plan.dxf" becomes "plan.dxf.kv2"; with type 4, "plan.kv2" becomes "plan.wmf".
  const QString e = path.right(4).toUpper();
  if (r.filterIndex >= 1 && r.filterIndex <= 3) {
    if (e != QStringLiteral(".KV2")) {
      if (e == QStringLiteral(".WMF")) path.chop(4);
      path += QStringLiteral(".kv2");
    }
  } else {
    if (e != QStringLiteral(".WMF")) {
      if (e == QStringLiteral(".KV2")) path.chop(4);
      path += QStringLiteral(".wmf");
    }
  }
  if (QFileInfo::exists(path) &&
      plat::MessageBox(QStringLiteral("同名のファイルが存在します\r\n上書き保存してよろしいですか？"), plat::MbButtons::OkCancel,
                       plat::MbIcon::Warning) != plat::MbAnswer::Ok) {
    app::App.CloseAllowed = false;
    app::App.SaveFailed = true;  // the window-closing logic must not close an unsaved document
    return;
  }
  sheets::Surfaces.CurrentSurface = s;
  // WriteDocument reads the format from this state, so the new one is set before writing and the
  // old one is put back if the write fails.
  const int previous = Files.SaveFormatState[static_cast<size_t>(s)];
  if (!IsMetafilePath(path)) {
    // Entry 0 is a filler because dialog types count from 1; type 2 gives kFormat260.
    static const int kFormats[4] = {0, kFormatContainer, kFormat260, kFormat251};
    Files.SaveFormatState[static_cast<size_t>(s)] = kFormats[std::clamp(r.filterIndex, 1, 3)];
  }
  const Saved saved = WriteSave(s, path);
  if (saved == Saved::Nothing) {
    Files.SaveFormatState[static_cast<size_t>(s)] = previous;
    return;
  }
  // A picture export moves the dialog folders too, though it leaves the document's name and title
  // alone.
  app::App.SaveDlgDir = app::App.OpenDlgDir = Cp(QFileInfo(path).absolutePath());
  if (saved == Saved::Picture) return;
  d.FileName = Cp(path);
  d.Title = Cp(QFileInfo(path).completeBaseName());
  if (sheets::TActForm* w = app::SheetWindow(s)) w->setWindowTitle(Q(d.Title));
}

}  // namespace files
