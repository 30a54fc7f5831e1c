// Closing the main window ends the program.
#include "block/block_hooks.h"
#include "files/file_hooks.h"
#include "model/app_state.h"
#include "app/document/close_document.h"
#include "app/window/main_window.h"
#include "app/settings/registry_state.h"
#include "app/window/release_windows.h"
#include "app/window/window_registry.h"
#include "parts/parts_box_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/operation_keeper.h"
#include "platform/message_box.h"
#include "platform/special_folders.h"
#include "platform/sjis.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "free/edit/selection_clear.h"
#include "free/input/free_input.h"

#include <QApplication>
#include <QFile>
#include <QToolBar>

namespace app {
namespace {

void RecordLayout(TForm1* f) {
  auto place = [](QWidget* w, WindowPlace& p, bool withSize = false) {
    if (!w) return;
    p.left = w->x();
    p.top = w->y();
    p.visible = w->isVisible();
    if (withSize) {
      p.width = w->width();
      p.height = w->height();
    }
  };
  Layout.PartsCategory = block::PartsBox.PartsCategory;
  Layout.PartsPage = block::PartsBox.PartsPage;
  place(Windows.Form2, Layout.PartsBox);
  place(Windows.Form4, Layout.ToolPalette);
  place(Windows.Viewer, Layout.Overview, true);
  place(Windows.SelectTerm, Layout.PartChooser);
  place(Windows.Layer, Layout.LayerWindow);
  for (int t = 1; t <= 11; ++t) {
    QToolBar* tb = f->ToolBar[static_cast<size_t>(t)];
    WindowPlace& p = Layout.ToolBars[static_cast<size_t>(t)];
    p.left = tb->x();
    p.top = tb->y();
    p.visible = !tb->isHidden();
  }
}

// "001" .. "999", then the plain number.
QString SnapshotName(int i) {
  if (i < 10) return QStringLiteral("00%1").arg(i);
  if (i < 100) return QStringLiteral("0%1").arg(i);
  return QString::number(i);
}

}  // namespace

// Writes the settings, the My Parts table and, when asked, the parts-box
// arrangement. False when the user keeps the program open after an error.
static bool SaveStateAtClose(TForm1* form) {
  // 5.-6. A write error keeps the program open and says why.
  RecordLayout(form);
  QString error;
  if (!SaveAllSettings(&error)) {
    QApplication::restoreOverrideCursor();
    const plat::MbAnswer a = plat::MessageBox(
        QStringLiteral("設定を保存できませんでした。\r\n") + error + QStringLiteral("\r\n保存せずに終了しますか？"),
        plat::MbButtons::YesNo, plat::MbIcon::Warning);
    if (a != plat::MbAnswer::Yes) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  plat::MakeFolder(App.PartsFolder);
  if (!block::WriteMyPartsTable(App.PartsFolder, &error)) {
    QApplication::restoreOverrideCursor();
    const plat::MbAnswer a = plat::MessageBox(
        QStringLiteral("マイパーツボックスを保存できませんでした。\r\n") + error + QStringLiteral("\r\n保存せずに終了しますか？"),
        plat::MbButtons::YesNo, plat::MbIcon::Warning);
    if (a != plat::MbAnswer::Yes) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }

  // 7.
  if (block::PartsBox.SlotMapChanged) {
    if (plat::MessageBox(QStringLiteral("部分の配置替えを保存しますか"), plat::MbButtons::YesNo, plat::MbIcon::Warning) ==
        plat::MbAnswer::Yes) {
      QString pcgError;
      if (!block::WritePartsChange(App.PartsFolder, &pcgError)) plat::ShowError(pcgError);
    }
  }

  return true;
}

bool TForm1::FormCloseQuery() {
  // 1. What is typed in any window goes into its drawing before the
  // questions ask about the changes; what follows the pointer ends. The
  // modes (part making, the print range, a table's editing) end with each
  // drawing's close, after its question.
  keeper::End(keeper::Command::Exit, 0, keeper::Stage::Pointer);
  const int c = sheets::Surfaces.CurrentSurface;
  if (sheets::ValidSurface(c)) {
    freeedit::ClearSelection(c);
    freeinput::CancelFreeModeOperation(c);
  }
  if (Windows.PrnViewForm) Windows.PrnViewForm->close();
  if (Windows.FreeTextForm) Windows.FreeTextForm->close();
  freeinput::Free.InputStep = 0;  // no text entry survives the close
  for (int s = 1; s <= 4; ++s)
    if (sheets::TActForm* w = SheetWindow(s)) w->setEnabled(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);

  // 2. Every document is asked, also after one refused.
  bool canClose = true;
  bool anyOpen = false;
  for (int s = 1; s <= 4; ++s) anyOpen = anyOpen || sheets::Doc(s).FileOpen;
  if (anyOpen && sheets::ValidSurface(c)) {
    auto ask = [&](int s) {
      sheets::TActForm* w = SheetWindow(s);
      bool ok;
      if (w) {
        ok = w->FormCloseQuery();
      } else {
        sheets::Surfaces.CurrentSurface = s;
        QueryCloseDocument(s);
        ok = App.CloseAllowed;
        App.CloseAllowed = true;
      }
      if (!ok) canClose = false;
    };
    const std::string cPath = sheets::Doc(c).FileName;
    ask(c);
    for (int k = 1; k <= 4; ++k) {
      if (k == c) continue;
      if (sheets::Doc(k).FileOpen && sheets::Doc(k).FileName != cPath) ask(k);
    }
  }

  // 3. Whether or not they are shown.
  if (sheets::TActForm* w1 = SheetWindow(1)) w1->RememberDocumentPanels();
  // 4.
  if (!canClose) {
    App.QuitWithoutSaving = false;
    App.CloseAllowed = true;
    App.SaveFailed = false;
    QApplication::restoreOverrideCursor();
    return false;
  }

  // 5.-7. Skipped when the update download ends the program: nothing is saved.
  if (!App.QuitWithoutSaving && !SaveStateAtClose(this)) return false;

  // 8.
  for (int i = 1; i <= undo::UndoStore.HighestSnapshotGeneration; ++i)
    QFile::remove(App.UndoWorkFolder + "/korval." + SnapshotName(i));

  // 9.
  QApplication::restoreOverrideCursor();
  return true;
}

void TForm1::FormClose() {
  plat::DeleteFolderTree(App.ImageWorkFolder);
  plat::DeleteFolderTree(App.UndoWorkFolder);
  freedata::FreeStore();
  freedata::FreeGroupTable();
  undo::FreeUndoStore();
  ReleaseLongLivedWindows();
}

}  // namespace app
