#include "app/document/close_document.h"

#include "model/app_state.h"
#include "app/document/document_io.h"
#include "app/window/window_registry.h"
#include "block/ui/parts_box.h"
#include "free/select/select_hooks.h"
#include "model/generator_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "model/sheet_reset.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "model/command_state.h"
#include "model/file_state.h"
#include "model/operation_keeper.h"
#include "model/surface_state.h"
#include "sheets/overview.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QWidget>

namespace app {

void QueryCloseDocument(int s) {
  if (!sheets::ValidSurface(s)) return;
  // What is typed in the window (a cell's edit, the text tool's line) goes
  // into the drawing before the question asks about its changes and a
  // save writes it.
  keeper::End(keeper::Command::CloseWindow, s, keeper::Stage::Typed);
  sheets::SurfaceDocument& d = sheets::Doc(s);

  if (!d.DeletedSheetImageList.empty()) {
    const QString list = sjis::ToUnicode(d.DeletedSheetImageList);
    if (QFileInfo::exists(list)) QFile::remove(list);
    d.DeletedSheetImageList.clear();
  }

  if (!d.Modified) {
    CloseDocument(s);
    return;
  }

  using plat::MbAnswer;
  if (d.PartMaking) {
    const MbAnswer a = plat::MessageBox(QStringLiteral("部品を登録しますか"), plat::MbButtons::YesNoCancel, plat::MbIcon::Warning);
    // Closing the document ends part making with it. A register that is
    // refused (a figure the part cannot hold, nothing drawn, the box full)
    // or cancelled keeps the part sheet open, as Cancel does, so that the
    // user can do what its message says.
    if (a == MbAnswer::Yes) {
      if (block::RegisterUserPart(s)) CloseDocument(s);
      else App.CloseAllowed = false;
    } else if (a == MbAnswer::No) {
      CloseDocument(s);
    } else {
      App.CloseAllowed = false;
    }
    return;
  }

  const QString base = QFileInfo(sjis::ToUnicode(d.FileName)).completeBaseName();
  const MbAnswer a = plat::MessageBox(base + QStringLiteral("ファイルが変更されています\r\nセーブしますか？"),
                                      plat::MbButtons::YesNoCancel, plat::MbIcon::Warning);
  if (a == MbAnswer::Yes) {
    files::SaveDocument(s);
    // A picture written in its place (Save As of the metafile type) leaves
    // the drawing unsaved.
    if (App.SaveFailed || d.Modified) {
      App.SaveFailed = false;
      App.CloseAllowed = false;
    } else {
      CloseDocument(s);
    }
  } else if (a == MbAnswer::No) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CloseDocument(s);
    QApplication::restoreOverrideCursor();
  } else {
    App.CloseAllowed = false;
    QApplication::restoreOverrideCursor();
  }
}

void CloseDocument(int s) {
  if (!sheets::ValidSurface(s)) return;
  // What was begun in the window ends with its drawing: typed text stored,
  // a figure, a drag or a placement given up, the part picked for it let go.
  keeper::End(keeper::Command::CloseWindow, s, keeper::Stage::Pointer);
  sheets::ClearOverview();
  sheets::ResetSheetState(s);
  // The chart of the drawing goes with it: the next document on this
  // surface has none to edit again.
  generators::Chart(s).OcrChartPresent = false;
  generators::Chart(s).OcrTableConfirmed = 0;
  sheets::SurfaceDocument& d = sheets::Doc(s);
  d.FileName.clear();
  files::Files.OlderSheetFiles[static_cast<size_t>(s)].clear();
  d.SheetCount = 0;
  // The drawing's sheets go with it: the window's next use (a part being
  // made) shows no tabs of them.
  d.SheetTabs.clear();
  d.SheetTabIndex = 0;
  d.MergeKeyCounter = 1;
  d.FileOpen = false;
  d.Modified = false;
  // The window goes with its memo and floating panels; window 1 keeps the
  // places of its edit and parts panels for the next document.
  if (sheets::TActForm* w = SheetWindow(s)) {
    w->hide();
    if (w->Panel2) w->Panel2->hide();
    if (w->Memo2) {
      w->Memo2->hide();
      w->Memo2->clear();
    }
    if (w->Panel9) w->Panel9->hide();
    w->RememberDocumentPanels();
    d.Modified = false;  // emptying the memo is no change of the document
  }
  // What the status line describes belongs to the drawing too: the next one
  // in this window starts with it empty.
  if (freeselect::Hooks.SetStatusText) freeselect::Hooks.SetStatusText(s, {});
  // The chart belongs to the drawing: the next one in this window is no re-edit.
  generators::OcrChartData& chart = generators::Chart(s);
  chart.OcrChartPresent = false;
  chart.OcrTableConfirmed = 0;
  // The modes of the window end last, whichever way the document was
  // closed: a pending print range confirmed, a part being made ended.
  keeper::End(keeper::Command::CloseWindow, s);
  // The numeric-input window belongs to the document being closed.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == QLatin1String("SuutiForm")) top->deleteLater();
}

}  // namespace app
