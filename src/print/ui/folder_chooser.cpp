/*
 * Builds a modal dialog on the stack, runs it and hands back the folder settled on. One local,
 * folder, holds the current choice: the show lambda sets it and refills the file list, and a new
 * current item in the tree calls show. OK gives that folder, the typed name and the kind to
 * JudgeExportFolder, whose verdict keeps the dialog open, cancels it or accepts it. An accepted
 * path is also kept in LastExportFolder, where the next call starts.
 */
#include "print/ui/folder_chooser.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QTreeWidget>

#include "model/command_state.h"
#include "platform/message_box.h"
#include "print/figures/export_folder.h"

namespace printui {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }

}  // namespace

QString ChooseExportFolder(const QString& kind, QWidget* parent) {
  QDialog dlg(parent ? parent : QApplication::activeWindow());
  dlg.setObjectName(QStringLiteral("PrnViewForm"));
  dlg.setWindowTitle(Utf("個別ファイルを保存するフォルダの作成・指定"));
  dlg.resize(500, 400);
  if (QScreen* sc = QGuiApplication::primaryScreen()) {
    const QRect r = sc->availableGeometry();
    // Half of the 500 x 400 size, so the dialog is centred on the usable part of the screen.
    dlg.move(r.center() - QPoint(250, 200));
  }
  auto* model = new QFileSystemModel(&dlg);
  model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model->setRootPath(QDir::rootPath());
  auto* tree = new QTreeView(&dlg);
  tree->setObjectName(QStringLiteral("ShellTreeView1"));
  tree->setModel(model);
  for (int c = 1; c < model->columnCount(); ++c) tree->hideColumn(c);
  tree->header()->hide();
  tree->setGeometry(0, 0, 220, 330);
  auto* list = new QTreeWidget(&dlg);
  list->setObjectName(QStringLiteral("ListView1"));
  list->setHeaderLabels({Utf("名前"), Utf("サイズ"), Utf("更新日時")});
  list->setColumnWidth(0, 100);
  list->setColumnWidth(1, 50);
  list->setColumnWidth(2, 100);
  list->setGeometry(224, 0, 276, 250);
  auto* caption = new QLabel(Utf("保存するフォルダ ："), &dlg);
  caption->setGeometry(224, 256, 110, 16);
  auto* chosen = new QLabel(&dlg);
  chosen->setObjectName(QStringLiteral("Label1"));
  chosen->setGeometry(224, 274, 270, 16);
  auto* sub = new QLabel(Utf("サブフォルダの作成"), &dlg);
  sub->setGeometry(224, 296, 120, 16);
  auto* name = new QLineEdit(&dlg);
  name->setObjectName(QStringLiteral("Edit1"));
  name->setGeometry(344, 294, 150, 22);
  auto* ok = new QPushButton(QStringLiteral("OK"), &dlg);
  ok->setObjectName(QStringLiteral("OkButton"));
  ok->setGeometry(300, 350, 90, 30);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dlg);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  cancel->setGeometry(400, 350, 90, 30);

  QString folder = printfig::LastExportFolder;
  // The remembered folder may have been deleted or renamed since the last export.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  // Captures the locals by reference; that holds because the slots using it run inside exec()
  // below, while this function is still active.
  auto show = [&](const QString& path) {
    folder = path;
    const QFontMetrics fm(chosen->font());
    // A long path loses its middle, so the drive and the last folder names stay readable.
    chosen->setText(fm.elidedText(QDir::toNativeSeparators(path), Qt::ElideMiddle, 220));
    list->clear();
    const QFileInfoList files = QDir(path).entryInfoList(
        {QStringLiteral("*.") + kind.toLower(), QStringLiteral("*.") + kind.toUpper()}, QDir::Files | QDir::Writable);
    for (const QFileInfo& f : files) {
      // Whole kilobytes plus one, so a small file never shows as 0KB: 300 bytes give 1KB, 1500
      // give 2KB.
      auto* item = new QTreeWidgetItem(list, {f.fileName(), QStringLiteral("%1KB").arg(f.size() / 1024 + 1),
                                              f.lastModified().toString(QStringLiteral("yyyy/MM/dd hh:mm"))});
      for (int c = 0; c < 3; ++c) item->setForeground(c, Qt::gray);
    }
  };
  // Called directly, because the tree's signal is connected further down and setting its current
  // item here does not reach show.
  show(folder);
  tree->setCurrentIndex(model->index(folder));
  tree->scrollTo(model->index(folder));
  // The tree loses its current folder when the model reloads the listing
  // under it; the folder shown stays the chosen one, else the files would
  // go under the file-system root.
  QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, &dlg, [&](const QModelIndex& i) {
    if (i.isValid() && !model->filePath(i).isEmpty()) show(model->filePath(i));
  });
  QString result;
  QObject::connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
  QObject::connect(ok, &QPushButton::clicked, &dlg, [&] {
    const printfig::FolderChoice c =
        printfig::JudgeExportFolder(folder, name->text(), kind, printfig::ReservedFolders());
    // A return inside the switch leaves the dialog open for another try; a break goes on to store
    // the path and accept.
    switch (c.verdict) {
      case printfig::FolderVerdict::WorkFolder:
        plat::MessageBox(Utf("指定したフォルダはKORVAL2の作業用フォルダですので\r\n\r\nこのフォルダには保存できません。"
                             "別のフォルダを指定してください。"));
        return;
      case printfig::FolderVerdict::BadName:
        plat::MessageBox(Utf("フォルダを作成できません。フォルダ名に誤りがあります。"));
        return;
      case printfig::FolderVerdict::AskOverwrite:
        if (plat::MessageBox(Utf("このフォルダには") + kind + Utf("ファイルが存在しますが\r\n上書き保存してよろしいですか？"),
                             plat::MbButtons::OkCancel) != plat::MbAnswer::Ok) {
          // Refusing to overwrite ends the whole dialog, so the caller gets an empty text as on
          // Cancel.
          dlg.reject();
          return;
        }
        break;
      case printfig::FolderVerdict::Create:
        // mkpath also makes missing parent folders and succeeds when the folder is already there.
        if (!QDir().mkpath(c.path)) {
          plat::MessageBox(Utf("フォルダを作成できません。フォルダ名に誤りがあります。"));
          return;
        }
        break;
      case printfig::FolderVerdict::Use: break;
    }
    result = c.path;
    printfig::LastExportFolder = c.path;
    dlg.accept();
  });
  // The mode is 3 only while the dialog runs; the value found here is put back before either
  // return.
  const int mode = app::Commands.PrintViewMode;
  app::Commands.PrintViewMode = 3;
  const int r = dlg.exec();
  app::Commands.PrintViewMode = mode;
  if (r != QDialog::Accepted) return {};
  return result;
}

}  // namespace printui
