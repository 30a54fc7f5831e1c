/*
 * Joins several drawing files into one multi-sheet file. The window collects paths in a list, from
 * a dialog, dropped files or an old print setting file, and MergeListedFiles then runs through
 * them in list order. Each file goes through the Open command on surface 4, which serves as
 * scratch space; its sheets are written as work files and finally strung together behind a common
 * header. The flags in Files carry the merge request to the Open command and its findings back, so
 * they must be set before each load and lowered afterwards. No document may be open when the
 * window is opened.
 */
#include "app/document/merge_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>

#include "block/block_hooks.h"
#include "files/container.h"
#include "files/file_hooks.h"
#include "model/app_state.h"
#include "model/block_state.h"
#include "app/document/close_document.h"
#include "app/window/window_registry.h"
#include "app/document/document_io.h"
#include "app/document/file_dialogs.h"
#include "platform/file_format.h"
#include "model/file_state.h"
#include "files/sheet_file.h"
#include "files/sheet_names.h"
#include "platform/message_box.h"
#include "platform/shell.h"
#include "platform/sjis.h"
#include "platform/special_folders.h"
#include "platform/text_file.h"
#include "model/sheet_reset.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "free/edit/selection_clear.h"
#include "free/input/free_input.h"

namespace files {
namespace {

QString Q(const std::string& cp932) { return sjis::ToUnicode(cp932); }
// Back to CP932, in which the paths in Files and the sheet names are held; the list itself holds
// Unicode.
std::string Cp(const QString& s) {
  std::string out;
  sjis::FromUnicode(s, out);
  return out;
}

// These lines are put into the entry list itself, so while they show, noticeShown_ must keep them
// from being counted or merged as files.
const char* const kNotice[] = {
    "",
    " -------------------------お知らせ------------------------------",
    "",
    " ver2.80未満の旧ファイルの連続印刷はver2.80以後はサポートされません。",
    "",
    " ここはver2.80未満で作成した連続印刷設定ファイルや一般ファイルをver2.80",
    " 以後のマルチシート化された単一ファイルとして統合するために利用できます。",
    "",
    " 方法は、[ファイル]→[旧バージョンの連続印刷設定ファイルを開く]で連続印刷",
    " 設定ファイルを開き[ファイル]→[統合ファイルに名前を付けて保存]で適当な",
    " 名前を付けて保存すれば、連続印刷設定ファイルがver2.80以後のマルチシート",
    " 化された単一ファイルになります。",
    "（設定ファイル以外の一般ファイルもファイルの追加が可能です）",
    "",
    " 連続印刷はメインメニューの[ファイル][印刷]で連続印刷することができます。",
    "（ボタン・アイコンをクリックしての印刷は現在の編集シート単票のみの印刷）",
    "",
    " ---------------------------------------------------------------",
};

// A tool button of the window's bar: a picture and its hint; no letters
// stand in for the picture.
QToolButton* Button(QWidget* parent, QStyle::StandardPixmap picture, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setIcon(parent->style()->standardIcon(picture));
  b->setToolTip(hint);
  b->resize(25, 25);
  return b;
}

// The list of entries. An entry dragged within it takes the place of the
// entry it is dropped on, the entries between moving by one; dropped on no
// entry it stays. Files dragged from the desktop go on to the window.
class EntryList : public QListWidget {
 public:
  // The drop indicator is off because a drop takes the place of an entry, not a gap between two.
  explicit EntryList(QWidget* parent) : QListWidget(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(false);
  }

 protected:
  // Item views mark a dragged row with this format; dragged files carry URLs and are left to the
  // window.
  static bool OwnEntry(const QMimeData* m) {
    return m && !m->hasUrls() && m->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist"));
  }
  void dragEnterEvent(QDragEnterEvent* e) override {
    if (!OwnEntry(e->mimeData())) return e->ignore();
    e->acceptProposedAction();
  }
  void dragMoveEvent(QDragMoveEvent* e) override {
    if (!OwnEntry(e->mimeData())) return e->ignore();
    e->acceptProposedAction();
  }
  void dropEvent(QDropEvent* e) override {
    if (!OwnEntry(e->mimeData())) return e->ignore();
    // The dragged entry is the current one. The target row is taken before the removal and used
    // unchanged after it: in A B C D, A dropped on C gives B C A D, and D dropped on B gives A D B
    // C.
    const int from = currentRow();
    const QModelIndex at = indexAt(e->position().toPoint());
    if (from >= 0 && at.isValid() && at.row() != from) {
      QListWidgetItem* item = takeItem(from);
      insertItem(at.row(), item);
      setCurrentItem(item);
    }
    // The entry has moved here already: the drag must not remove it.
    e->setDropAction(Qt::IgnoreAction);
    e->accept();
  }
};

// Appends lines [from, EOF] of a sheet block to a writer.
size_t CopyBlock(const std::vector<std::string>& lines, size_t from, textfile::LineWriter& out) {
  // Returns the index after the block's EOF line. A block that breaks off without one gets it
  // written, so the next sheet in the output still starts cleanly after an EOF.
  size_t j = from;
  for (; j < lines.size(); ++j) {
    out.Line(lines[j]);
    if (lines[j] == "EOF") return j + 1;
  }
  out.Line("EOF");
  return j;
}

}  // namespace

TConPrnForm::TConPrnForm() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("ConPrnForm"));
  setAcceptDrops(true);
  resize(520, 380);
  auto* bar = new QMenuBar(this);
  K1 = bar->addMenu(QStringLiteral("ファイル"));
  Open1 = K1->addAction(QStringLiteral("旧バージョンの連続印刷設定ファイルを開く"));
  N5 = K1->addAction(QStringLiteral("統合ファイルに名前を付けて保存"));
  Edit1 = bar->addMenu(QStringLiteral("編集"));
  K2 = Edit1->addAction(QStringLiteral("行の削除"));
  N3 = Edit1->addAction(QStringLiteral("行の移動"));
  auto* tools = new QWidget(this);
  // The tool strip has no layout; its buttons are placed by FormShow, since their positions depend
  // on the mode.
  tools->setFixedHeight(28);
  SpeedButton4 = Button(tools, QStyle::SP_FileIcon, QStringLiteral("統合するファイルを選択して追加する\n\rCtrl,Shiftで複数選択可"));
  SpeedButton8 = Button(tools, QStyle::SP_DirOpenIcon, QStringLiteral("シェルを開いてドラッグ＆ドロップして追加する"));
  SpeedButton3 = Button(tools, QStyle::SP_DialogOpenButton, QStringLiteral("旧バージョンの連続印刷設定ファイルを開く"));
  SpeedButton5 = Button(tools, QStyle::SP_DialogSaveButton, QStringLiteral("統合ファイルに名前を付けて保存"));
  // The closing button has its caption and no picture.
  SpeedButton1 = new QToolButton(tools);
  SpeedButton1->setText(QStringLiteral("Cancel"));
  SpeedButton1->resize(60, 25);
  ListBox1 = new EntryList(this);
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Lets the window see the Delete key while the list has the focus.
  ListBox1->installEventFilter(this);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setMenuBar(bar);
  lay->addWidget(tools);
  lay->addWidget(ListBox1);
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { AddFilesByDialog(); });
  // Opens the documents folder on the desktop, from where files can be dragged into this window.
  connect(SpeedButton8, &QToolButton::clicked, this, [this] {
    RemoveNotice();
    if (!plat::OpenWithDesktop(plat::DocumentsFolder())) plat::MessageBox(QStringLiteral("シェルの起動に失敗しました"));
  });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { LoadKvcFile(); });
  connect(Open1, &QAction::triggered, this, [this] { LoadKvcFile(); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { MergeListedFiles(); });
  connect(N5, &QAction::triggered, this, [this] { MergeListedFiles(); });
  connect(K2, &QAction::triggered, this, [this] { DeleteSelectedEntry(false); });
  connect(N3, &QAction::triggered, this, [] {
    plat::MessageBox(QStringLiteral("行の移動はマウスドラッグで行います。"), plat::MbButtons::Ok, plat::MbIcon::Information);
  });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { close(); });
}

// The window object is kept and shown again, so each showing has to start from a fresh list and
// the current mode.
void TConPrnForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  FormShow();
}

// The two branches undo each other: whatever one hides, disables or renames, the other sets back,
// because the same window may be opened in either mode.
void TConPrnForm::FormShow() {
  ListBox1->clear();
  noticeShown_ = false;
  if (Files.JoinMode == 1) {
    setWindowTitle(QStringLiteral("ファイルの結合"));
    SpeedButton3->hide();
    // The join mode has no menus; they are disabled and lose their titles, so the actions in them
    // cannot be reached there.
    for (QMenu* m : {K1, Edit1}) {
      m->setEnabled(false);
      m->setTitle(QString());
    }
    // The buttons are 25 wide and stand edge to edge from 2, so without the setting-file button
    // the others move one place left.
    SpeedButton4->move(2, 1);
    SpeedButton8->move(27, 1);
    SpeedButton5->move(52, 1);
  } else {
    setWindowTitle(QStringLiteral("旧バージョン連続印刷設定ファイルのファイル統合"));
    for (const char* line : kNotice) ListBox1->addItem(QString::fromUtf8(line));
    noticeShown_ = true;
    SpeedButton3->show();
    K1->setEnabled(true);
    K1->setTitle(QStringLiteral("ファイル"));
    Edit1->setEnabled(true);
    Edit1->setTitle(QStringLiteral("編集"));
    SpeedButton3->move(2, 1);
    SpeedButton4->move(27, 1);
    SpeedButton8->move(52, 1);
    SpeedButton5->move(77, 1);
  }
  SpeedButton1->move(110, 1);
  // Saving stays off until UpdateSaveEnabled finds two entries.
  SpeedButton5->setEnabled(false);
  N5->setEnabled(false);
}

// Has to run before entries are added. Only the first call empties the list; later calls find the
// flag down and leave the collected files alone.
void TConPrnForm::RemoveNotice() {
  if (!noticeShown_) return;
  ListBox1->clear();
  noticeShown_ = false;
}

// A merge from the window needs at least two entries, and the lines of the notice do not count as
// such.
void TConPrnForm::UpdateSaveEnabled() {
  const bool on = !noticeShown_ && ListBox1->count() >= 2;
  SpeedButton5->setEnabled(on);
  N5->setEnabled(on);
}

void TConPrnForm::AddFilesByDialog() {
  RemoveNotice();
  FileDialogRequest req;
  req.filter = QStringLiteral("KORVALファイル(*.KV2)|*.KV2");
  req.title = QStringLiteral("統合するファイルの選択（複数可）");
  req.multiple = true;
  const FileDialogResult r = RunFileDialog(req);
  if (r.accepted)
    for (const QString& f : r.files) ListBox1->addItem(f);
  UpdateSaveEnabled();
}

// The last three letters decide, in either case, so "a.kv2" is taken; other files are passed over
// without a message.
void TConPrnForm::AddDroppedFiles(const QStringList& paths) {
  RemoveNotice();
  for (const QString& p : paths)
    if (p.right(3).compare(QStringLiteral("KV2"), Qt::CaseInsensitive) == 0) ListBox1->addItem(p);
  UpdateSaveEnabled();
}

// Replaces the list with the lines of a setting file, one path to a line. A cancelled dialog or an
// unreadable file keeps the entries already there, though the notice is gone by then.
void TConPrnForm::LoadKvcFile() {
  RemoveNotice();
  FileDialogRequest req;
  req.filter = QStringLiteral("旧バージョン連続印刷設定ファイル(*.KVC)|*.KVC");
  req.title = QStringLiteral("旧バージョン連続印刷設定KVCファイルを開く");
  const FileDialogResult r = RunFileDialog(req);
  if (!r.accepted || r.files.isEmpty()) return;
  std::string bytes;
  if (!textfile::ReadAll(r.files.front(), bytes)) return;
  // Lines end in CR LF, LF or CR.
  ListBox1->clear();
  std::string cur;
  bool pending = false;
  // The bytes are split before decoding. That cannot cut a character in two, because the second
  // byte of a CP932 pair is 0x40 or higher and so is never CR or LF.
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      ListBox1->addItem(Q(cur));
      cur.clear();
      pending = false;
      // Steps over the LF of a CR LF pair, which would otherwise add an empty entry.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      cur += c;
      pending = true;
    }
  }
  // A last line without a line end still counts, while a file that ends in one gives no extra
  // entry: "a CR LF b" and "a CR LF b CR LF" both give two.
  if (pending) ListBox1->addItem(Q(cur));
  UpdateSaveEnabled();
}

// fromKey changes only the wording of the question. The entry must be selected as well as current,
// since a list can have a current row that is not highlighted.
void TConPrnForm::DeleteSelectedEntry(bool fromKey) {
  QListWidgetItem* item = ListBox1->currentItem();
  if (!item || !item->isSelected()) {
    plat::MessageBox(QStringLiteral("削除する行を指定してください。"), plat::MbButtons::Ok, plat::MbIcon::Information);
    return;
  }
  const QString q = item->text() + QStringLiteral("\r") +
                    (fromKey ? QStringLiteral("をリストから削除しますか？") : QStringLiteral("を削除しますか？"));
  if (plat::MessageBox(q, plat::MbButtons::YesNo, plat::MbIcon::Information) != plat::MbAnswer::Yes) return;
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete ListBox1->takeItem(ListBox1->row(item));
  // A removal can only bring the count down, so saving is switched off here but never on.
  if (ListBox1->count() < 2) {
    SpeedButton5->setEnabled(false);
    N5->setEnabled(false);
  }
}

bool TConPrnForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ListBox1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
    DeleteSelectedEntry(true);
    // The key ends here and does not reach the list's own handling.
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

void TConPrnForm::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TConPrnForm::dropEvent(QDropEvent* e) {
  QStringList paths;
  // Web links and other addresses that are not local files are dropped.
  for (const QUrl& u : e->mimeData()->urls())
    if (u.isLocalFile()) paths << u.toLocalFile();
  AddDroppedFiles(paths);
  e->acceptProposedAction();
}

void TConPrnForm::closeEvent(QCloseEvent* e) {
  // Does nothing when no override cursor is set, so closing outside a merge is harmless.
  QApplication::restoreOverrideCursor();
  Files.MergeLoadMode = false;
  Files.MergeFoundContainer = false;
  // Without this OpenMergeWindow would refuse to show the window again.
  Files.MergeWindowOpen = false;
  QWidget::closeEvent(e);
}

// Returns true only when the merged file was written; a cancelled dialog, a refused overwrite, a
// failed load or an empty result gives false.
bool TConPrnForm::MergeListedFiles() {
  if (noticeShown_ || ListBox1->count() == 0) return false;
  Files.MergeLoadMode = true;
  Files.MergeFoundContainer = false;
  std::vector<QString> collected;  // sheet work files in the work folder of surface 4
  const QString folder4 = WorkFolder(4);
  bool merged = false;
  QString path;
  // Cleans up on every way out of the block below: the merge flags go down, the work folder of
  // surface 4 is emptied by deleting and making it again, and the surface is closed.
  struct Always {
    std::vector<QString>& collected;
    QString folder;
    ~Always() {
      Files.MergeLoadMode = false;
      Files.MergeFoundContainer = false;
      Files.MergeLoadFailed = false;
      QApplication::restoreOverrideCursor();
      collected.clear();
      plat::DeleteFolderTree(folder);
      plat::MakeFolder(folder);
      app::CloseDocument(4);
    }
  };
  {
    FileDialogRequest req;
    req.save = true;
    req.filter = QStringLiteral("KORVAL2(*.KV2)|*.KV2");
    req.title = QStringLiteral("統合ファイルに名前をつけて保存");
    const FileDialogResult r = RunFileDialog(req);
    // Created before the answer is looked at, so that a cancelled dialog also lowers the flags set
    // above.
    Always always{collected, folder4};
    if (!r.accepted || r.files.isEmpty()) return false;
    path = r.files.front();
    // The extension is added before the existence check, so the question about overwriting is
    // about the file really written.
    if (!path.endsWith(QStringLiteral(".KV2")) && !path.endsWith(QStringLiteral(".kv2"))) path += QStringLiteral(".kv2");
    if (QFileInfo::exists(path) &&
        plat::MessageBox(QStringLiteral("同名のファイルが存在します\r\n上書き保存してよろしいですか？"),
                         plat::MbButtons::OkCancel, plat::MbIcon::Warning) != plat::MbAnswer::Ok)
      return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The Open command loads onto surface 4 during the loop; the former surface is put back before
    // any of the messages below.
    const int savedSurface = sheets::Surfaces.CurrentSurface;
    sheets::Surfaces.CurrentSurface = 4;
    std::set<QString> names;
    // Gives a sheet a name not used before in this merge, and the work file for it. Names are
    // compared in their file-name form, because different names may become the same file. With
    // "plan" taken and k at 3, the suffix "_3" is tried, then "_4", until one is free.
    auto target = [&](const std::string& base, int k, std::string* name) {
      std::string n = base;
      for (int m = k; names.count(sjis::ToUnicode(SafeFileName(n))); ++m) n = WithSuffix(base, "_" + std::to_string(m));
      names.insert(sjis::ToUnicode(SafeFileName(n)));
      *name = n;
      return SheetFilePath(4, n);
    };
    int k = 0;
    QString error;
    bool failed = false;
    // Stops at the first failure or at 999 sheets; entries beyond that are not loaded.
    for (int entry = 0; entry < ListBox1->count() && k < 999 && !failed; ++entry) {
      const QString file = ListBox1->item(entry)->text();
      // The scratch surface still carries the state of the previous file, so selection, sheet and
      // any running operation are cleared before each load.
      freeedit::ClearSelection(4);
      sheets::ResetSheetState(4);
      freeinput::CancelFreeModeOperation(4);
      Files.MergeLoadPath = Cp(file);
      // Both results are lowered for each file, since they are read right after OpenDocument and
      // must not come from the file before.
      Files.MergeFoundContainer = false;
      Files.MergeLoadFailed = false;
      OpenDocument(0);
      if (Files.MergeLoadFailed) {
        // The Open command has said what is wrong with the file.
        Files.MergeLoadFailed = false;
        failed = true;
        // With error empty, no second message follows after the loop.
        error.clear();
        break;
      }
      // A multi-sheet file is taken apart from its text below, one work file to a sheet. A
      // single-sheet file is instead open on surface 4 by now and is written out from there.
      if (Files.MergeFoundContainer) {
        std::vector<std::string> lines;
        if (!textfile::ReadLines(file, lines, &error)) {
          failed = true;
          break;
        }
        // Every sheet is read as opening the drawing would read it: a
        // container that would not open gives the merge nothing to copy.
        std::vector<size_t> starts;
        if (!CheckContainerSheets(file, lines, 4, starts, &error)) {
          failed = true;
          break;
        }
        // Each start is the index of a sheet's name line; the sheet's block follows from the next
        // line.
        for (const size_t p : starts) {
          if (k >= 999) break;
          std::string name;
          const QString t = target(lines[p], k, &name);
          textfile::LineWriter out;
          // The name line is written anew because target may have added a suffix to it.
          out.Line(name);
          CopyBlock(lines, p + 1, out);
          if (!out.Save(t, &error)) {
            failed = true;
            break;
          }
          collected.push_back(t);
          ++k;
        }
        // A drawing's pictures lie beside it in a folder named after it: "plan.kv2" has "planBMP".
        // When there is no such folder the list is empty and nothing is copied.
        const QString side = QFileInfo(file).path() + QLatin1Char('/') + QFileInfo(file).completeBaseName() + QStringLiteral("BMP");
        for (const QString& img : QDir(side).entryList(QDir::Files)) {
          std::string bytes, safe;
          sjis::FromUnicode(img, safe);
          if (textfile::ReadAll(side + QLatin1Char('/') + img, bytes))
            textfile::WriteAll(folder4 + QLatin1Char('/') + sjis::ToUnicode(SafeFileName(safe)), bytes);
        }
        Files.MergeFoundContainer = false;
        sheets::Doc(4).FileOpen = false;
      } else if (sheets::Doc(4).FileOpen) {
        // A single sheet takes its name from the file, without the folder and the extension.
        std::string name;
        const QString t = target(Cp(QFileInfo(file).completeBaseName()), k, &name);
        block::BlockMode.RegionFrameSuppressed = true;
        // The two modes apply to this one write and are lowered before the result is looked at, so
        // a failed write does not leave them set.
        Files.SheetFileMode = true;
        const bool ok = WriteSheetFile(4, t, &error);
        Files.SheetFileMode = false;
        block::BlockMode.RegionFrameSuppressed = false;
        if (!ok) {
          failed = true;
          break;
        }
        collected.push_back(t);
        ++k;
        sheets::Doc(4).FileOpen = false;  // surface 4 is scratch space for the next file
      }
    }
    Files.MergeFoundContainer = false;
    sheets::Surfaces.CurrentSurface = savedSurface;
    // The wait cursor is taken down before a message box can appear; the cleanup's own restore
    // then finds nothing left to remove.
    QApplication::restoreOverrideCursor();
    if (failed) {
      if (!error.isEmpty()) plat::MessageBox(error);
      return false;
    }
    // Reached when the loads succeeded but none of them yielded a sheet.
    if (collected.empty()) {
      plat::MessageBox(QStringLiteral("統合するシートがないため、ファイルは作成しませんでした。"));
      return false;
    }
    textfile::LineWriter out;
    out.Line("KORVAL2.8 FILE");
    out.Line("VersionNo");
    out.Line("300");
    for (int j = 0; j < 16; ++j) out.Line("sp");
    out.Line(static_cast<long long>(collected.size()));
    out.Line("0");
    out.Line("--------------------");
    for (const QString& f : collected) {
      std::vector<std::string> lines;
      if (!textfile::ReadLines(f, lines, &error)) {
        plat::MessageBox(error);
        return false;
      }
      if (lines.empty()) continue;
      out.Line(lines[0]);
      CopyBlock(lines, 1, out);
    }
    // The target is written only now, after every work file has been read back, so a failure
    // before this leaves an existing file as it was.
    if (!out.Save(path, &error)) {
      plat::MessageBox(QFileInfo(path).fileName() + QStringLiteral(" を保存できませんでした。\r\n") + error);
      return false;
    }
    // The pictures gathered from all the files go into a folder beside the merged file, made only
    // when there are some. A picture already there under the same name is kept.
    const QStringList bmps = QDir(folder4).entryList({QStringLiteral("*.BMP")}, QDir::Files);
    if (!bmps.isEmpty()) {
      const QString side = QFileInfo(path).path() + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QStringLiteral("BMP");
      plat::MakeFolder(side);
      for (const QString& b : bmps) {
        const QString to = side + QLatin1Char('/') + b;
        if (QFileInfo::exists(to)) continue;
        std::string bytes;
        if (textfile::ReadAll(folder4 + QLatin1Char('/') + b, bytes)) textfile::WriteAll(to, bytes);
      }
    }
    AddToFileHistory(Cp(path));
    // hide() does not run closeEvent, so the flag has to be lowered here for the window to open
    // again.
    Files.MergeWindowOpen = false;
    hide();
    merged = true;
  }
  // Asked after the block has ended, so the cleanup is complete and surface 4 closed before the
  // merged file is opened.
  const plat::MbAnswer a = plat::MessageBox(
      QStringLiteral("ファイル統合化に成功しました。\n\r\n\r  統合化されたファイルを開く場合は[はい(Y)]をクリック\n\r\n\r  そうでない場合は[いいえ(N)]をクリックしてください"),
      plat::MbButtons::YesNo, plat::MbIcon::Warning);
  if (a == plat::MbAnswer::Yes) {
    // The path and flag tell the Open command to take this file, and the flag is lowered again
    // once it returns.
    Files.OpenMergedFile = true;
    Files.MergedFilePath = Cp(path);
    OpenDocument(1);
    Files.OpenMergedFile = false;
  }
  // Done for either answer: surface 1 counts as unchanged, and the undo history holds nothing from
  // the merge.
  sheets::Doc(1).Modified = false;
  sheets::Doc(1).SheetChanged = false;
  undo::ResetUndoHistory();
  return merged;
}

TConPrnForm* CreateMergeWindow() { return new TConPrnForm; }

// The merge clears surface 4 and closes it at the end, so an open document on any surface turns
// the command away.
void OpenMergeWindow(int joinMode) {
  for (int s = 1; s <= sheets::SurfaceCount; ++s)
    if (sheets::Doc(s).FileOpen) {
      plat::MessageBox(QStringLiteral("開かれているファイルを一旦全て閉じて再度実施してください。"));
      return;
    }
  if (Files.MergeWindowOpen) return;
  // Set before show(), because FormShow reads it to choose the layout. The window is created once
  // and used again on later calls.
  Files.JoinMode = joinMode;
  if (!app::Windows.ConPrnForm) app::Windows.ConPrnForm = CreateMergeWindow();
  app::Windows.ConPrnForm->show();
  Files.MergeWindowOpen = true;
}

}  // namespace files
