#include "app/install/free_edit_install.h"

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include "app/window/main_form.h"
#include "app/window/window_registry.h"
#include "block/block_hooks.h"
#include "files/file_hooks.h"
#include "free/edit/edit_common.h"
#include "free/edit/edit_hooks.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/selection_clear.h"
#include "free/edit/selection_move.h"
#include "free/feedback/handle_preview.h"
#include "free/feedback/rubber_band.h"
#include "model/sheet_reset.h"
#include "free/geometry/rotated_shapes.h"
#include "free/geometry/snap_search.h"
#include "free/ghost/drag_ghost.h"
#include "free/select/window_select.h"
#include "free/transform/rotate.h"
#include "sheets/overview.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "undo/undo_services.h"
#include "tables/table_edit.h"
#include "tables/table_undo.h"
#include "model/font_codes.h"

namespace app {
namespace {

void EnableItem(const char* name, bool on) {
  if (!MainForm()) return;
  if (QAction* a = MainForm()->Item(QString::fromLatin1(name))) a->setEnabled(on);
}

void SetSelectionCommands(bool on, bool all) {
  TMainForm* f = MainForm();
  if (!f) return;
  for (QAction* a : {f->Cut1, f->CutCopy1, f->ClipCopy, f->Delete1})
    if (a) a->setEnabled(on);
  if (f->FreeEraseToolButton) f->FreeEraseToolButton->setEnabled(on);
  if (!all) return;
  for (QAction* a : {f->Fukusha1, f->ContinueCopy})
    if (a) a->setEnabled(on);
  for (QToolButton* b : {f->CopyOneToolButton, f->ContCopyToolButton})
    if (b) b->setEnabled(on);
  EnableItem("SelectAll1", on);
}

}  // namespace

void InstallFreeEditHooks() {
  // What the main window, Block Mode and the file commands call.

  // The drawing and reshaping feedback: the rubber band of the figure being
  // entered and the preview of a dragged handle.

  // What the editing operations call of the windows and of the parts of
  // the program that come with other subsystems.
  freeedit::EditHooks& h = freeedit::Hooks;
  h.RedrawOverview = [] {
    if (sheets::Ctl.OverviewShown) sheets::RedrawOverview();
  };
  h.DrawOverviewShape = [](int kind, int e, int mode, int x1, int y1, int x2, int y2, int w4, int w5, int w6, int w7,
                           int w10) { sheets::DrawOverviewShape(kind, e, mode, x1, y1, x2, y2, w4, w5, w6, w7, w10); };
  h.EnableEditCommands = [] { SetSelectionCommands(true, true); };
  h.DisableSelectionCommands = [] { SetSelectionCommands(false, false); };
  h.EnableSelectAll = [] { EnableItem("SelectAll1", true); };
  h.ShowPrintRatio = [](int ratio) {
    if (MainForm() && MainForm()->PrnRateEdit1) {
      const QSignalBlocker b(MainForm()->PrnRateEdit1);
      MainForm()->PrnRateEdit1->setText(QString::number(ratio));
    }
  };
  h.ResetSheetCursors = [] {
    for (int s = 1; s <= 4; ++s)
      if (QWidget* w = SheetWindow(s)) w->unsetCursor();
  };
  h.RepaintRegion = [](int s, const QRegion& region) {
    if (sheets::TActForm* w = SheetWindow(s)) w->PaintRegionNow(region);
  };
  h.ShowInPlaceTextEditor = [](int s) { sheets::ShowInPlaceTextEditor(s); };
  h.EndTableEdit = [](int s) {
    if (sheets::ResetHook.EndTableEdit) sheets::ResetHook.EndTableEdit(s);
  };
  h.ResetTableEditState = [] { tables::ResetTableEditState(); };
  h.SaveTableUndoSnapshot = [](int s) {
    tables::SaveTableUndoSnapshot(s);
  };

  // Undo and redo give image slots back to the sheet they belong to.
  undo::Services.SetImageSlotUsed = [](int s, int slot, bool used) {
    if (sheets::ValidSurface(s) && slot >= 0 && slot <= 100) sheets::Doc(s).ImageUsed[slot] = used ? 1 : 0;
  };
}

}  // namespace app
