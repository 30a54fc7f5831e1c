#include "app/window/window_hooks.h"

#include "app/install/line_processing_install.h"
#include "app/window/main_window.h"
#include "app/document/ole_link.h"
#include "app/window/progress_window.h"
#include "app/install/select_install.h"
#include "app/document/sheet_file_windows.h"
#include "app/window/windows.h"
#include "block/block_hooks.h"
#include "free/block_mode/block_text.h"
#include "free/block_mode/detail_panel.h"
#include "free/block_mode/load_list.h"
#include "block/grounding_routers.h"
#include "generators/ui/grid_dialog.h"
#include "block/ui/block_tool_buttons.h"
#include "block/ui/colour_commands.h"
#include "app/commands/commands.h"
#include "model/block_state.h"
#include "block/ui/parts_box.h"
#include "files/file_hooks.h"
#include "model/sheet_reset.h"
#include "model/undo_store.h"
#include "platform/ui/message_box_window.h"
#include "sheets/overview.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "model/surface_state.h"
#include "sheets/sheet_window.h"
#include "undo/undo_services.h"

#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

namespace app {
namespace {

void SetUndoControls(bool enabled) {
  if (TForm1* f = Windows.Form1) {
    if (f->UndoToolButton) f->UndoToolButton->setEnabled(enabled);
    if (f->UndoinMenu) f->UndoinMenu->setEnabled(enabled);
  }
  for (int s = 1; s <= 4; ++s)
    if (QWidget* w = SheetWindow(s))
      if (QAction* a = w->findChild<QAction*>(QStringLiteral("Kundo1"))) a->setEnabled(enabled);
}

void SetRedoControls(bool enabled) {
  if (TForm1* f = Windows.Form1) {
    if (f->RedoToolButton) f->RedoToolButton->setEnabled(enabled);
    if (f->RedoinMenu) f->RedoinMenu->setEnabled(enabled);
  }
}

// A sheet was cleared: the lock indicator, the memo, the linked-file
// containers, the Undo and Redo buttons and the table panel let go of it.
void ClearSheetWindows(int s) {
  TForm1* main = Windows.Form1;
  if (main) RestLockIndicator();
  sheets::TActForm* w = sheets::SheetForm(s);
  if (w && !sheets::Reset.KeepMemo && !sheets::Reset.KeepMemo2) w->Memo2->clear();
  if (w)
    for (int slot = 1; slot <= 5; ++slot) w->OleContainer[static_cast<size_t>(slot)]->hide();
  if (main) {
    if (main->UndoToolButton) main->UndoToolButton->setEnabled(false);
    if (main->RedoToolButton) main->RedoToolButton->setEnabled(false);
  }
  if (w) w->Panel9->hide();
}

void HidePartDetailPanels() {
  for (int k = 1; k <= 4; ++k)
    if (sheets::TActForm* w = SheetWindow(k)) {
      if (w->Panel11) w->Panel11->hide();
      if (w->CheckListBox1) w->CheckListBox1->hide();
    }
}

void EnableSheetWindows(bool on) {
  for (int s = 1; s <= 4; ++s)
    if (QWidget* w = SheetWindow(s)) w->setEnabled(on);
}

void ShowSheetWindow(int s) {
  if (sheets::TActForm* w = SheetWindow(s)) {
    w->show();
    w->setFocus();
  }
}

}  // namespace

void InstallWindowHooks() {
  plat::InstallMessageWindow();
  InstallSelectHooks();
  InstallLineProcessingHooks();

  undo::Controls.SetUndoControls = SetUndoControls;
  undo::Controls.SetRedoControls = SetRedoControls;
  sheets::ResetHook.ClearSheetWindows = ClearSheetWindows;

  block::Hook.FocusActiveSheet = sheets::FocusActiveSheet;
  // The sheet window's block text commands: "文字色の変更" and the font box.
  block::Hook.RedrawOverview = sheets::RedrawOverview;
  block::Hook.DrawOverviewCell = sheets::DrawOverviewCell;
  block::Hook.DrawOverviewViewRect = sheets::DrawOverviewViewRect;
  block::Hook.RedrawFreeFeedback = sheets::RedrawFreeFeedback;
  block::Hook.RepaintPartsBox = [] {
    if (block::TForm2* f = block::PartsBoxForm()) f->update();
  };
  block::Hook.HidePartDetailPanels = HidePartDetailPanels;
  block::Hook.OpenDetailPanel = [](int s) {
    if (sheets::TActForm* w = SheetWindow(s)) w->OpenDetailPanel();
  };
  block::ShowGridDialog = [](int mode) {
    generators::ShowGridDialogModal(mode, SheetWindow(sheets::CurrentSurface()));
  };
  block::Hook.ShowCablePanel = [] {
    if (sheets::TActForm* w = SheetWindow(1)) w->ShowCablePanel();
  };

  undo::Services.DrawOverviewShape = sheets::DrawOverviewShape;
  // Undo and redo during block text entry end the entry first.
  undo::Services.EndTypingEntry = [] {
    if (block::BlockMode.BlockTextMode) block::CancelBlockTools();
  };

  files::Hook.ShowProgress = [](const QString& caption, const QString& label) -> std::unique_ptr<files::ProgressView> {
    return std::make_unique<files::ProgressWindow>(caption, label);
  };
  files::Hook.EnableSheetWindows = EnableSheetWindows;
  files::Hook.ShowSheetWindow = ShowSheetWindow;
  files::Hook.ShowOleContainer = ShowOleContainer;
  files::Hook.ShowReadSheet = files::ShowReadSheet;
  files::Hook.TakeSheetMemo = sheets::TakeShownMemo;
}

}  // namespace app
