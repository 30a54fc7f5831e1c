#include "sheets/sheet_tabs.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <array>

#include "block/block_hooks.h"
#include "files/file_hooks.h"
#include "model/block_state.h"
#include "model/file_state.h"
#include "files/sheet_file.h"
#include "files/sheet_names.h"
#include "platform/font_substitution.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "model/sheet_reset.h"
#include "model/undo_store.h"
#include "free/edit/selection_clear.h"
#include "free/input/free_input.h"

namespace sheets {

namespace {

const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

}  // namespace

// --- Sheets and their work files -----------------------------------------

int SheetTabCount(int w) {
  return ValidSurface(w) && Doc(w).FileOpen ? static_cast<int>(Doc(w).SheetTabs.size()) : 0;
}

const std::string& SheetTabName(int w, int index) {
  if (index < 0 || index >= SheetTabCount(w)) return EmptyName();
  return Doc(w).SheetTabs[static_cast<size_t>(index)];
}

QString SheetWorkFile(int w, int index) { return files::SheetFilePath(w, SheetTabName(w, index)); }

bool StoreSheet(int w, int index) {
  if (index < 0 || index >= SheetTabCount(w)) return false;
  const QString path = SheetWorkFile(w, index);
  block::BlockMode.RegionFrameSuppressed = true;
  files::Files.SheetFileMode = true;
  Surfaces.CurrentSurface = w;
  QString error;
  const bool ok = files::WriteSheetFile(w, path, &error);
  files::Files.SheetFileMode = false;
  // The sheet stays in memory when its work file cannot be written, so that
  // nothing of it is lost by loading another sheet over it.
  if (!ok) plat::MessageBox(QFileInfo(path).fileName() + QStringLiteral(" を保存できませんでした。\r\n") + error);
  return ok;
}

bool LoadSheet(int w, int index, bool endAnyOperation, QString* reason) {
  if (index < 0 || index >= SheetTabCount(w)) return false;
  const QString path = SheetWorkFile(w, index);
  block::BlockMode.RegionFrameSuppressed = true;
  files::Files.SheetFileMode = true;
  freeedit::ClearSelection(w);
  // A switch is no save: the drawing stays modified.
  const bool tabOperation = Reset.SheetTabOperation;
  Reset.SheetTabOperation = true;
  ResetSheetState(w);
  Reset.SheetTabOperation = tabOperation;
  if (endAnyOperation || block::BlockMode.BlockToolMode != block::tool::RegionCopy)
    freeinput::CancelFreeModeOperation(w);
  if (SheetTabBar* bar = TabBar(w); bar && bar->HideMemoPanel) bar->HideMemoPanel();
  QString error;
  const bool ok = files::ReadSheetFile(path, w, &error);
  files::Files.SheetFileMode = false;
  undo::ResetUndoHistory();
  // ReadSheetFile names the drawing and the sheet.
  if (!ok && reason) *reason = error;
  else if (!ok) plat::MessageBox(error);
  return ok;
}

bool SwitchSheet(int w, int index) {
  if (index < 0 || index >= SheetTabCount(w)) return false;
  SurfaceDocument& d = Doc(w);
  if (d.SheetTabIndex >= 0 && d.SheetTabIndex < SheetTabCount(w) && !StoreSheet(w, d.SheetTabIndex)) return false;
  d.SheetTabIndex = index;
  if (SheetTabBar* bar = TabBar(w)) bar->TabControl1->SetTabIndex(index);
  LoadSheet(w, index);
  return true;
}

void ClearTabSelection() {
  Tabs.PrintTabFlags.fill(0);
  Tabs.PrintTabOwner = 0;
}

bool PrintTabChosen(int w, int index) {
  if (!ValidSurface(w) || Tabs.PrintTabOwner != w || index < 0 || index >= kMaxSheets) return false;
  return Tabs.PrintTabFlags[static_cast<size_t>(index)] != 0;
}

void RefreshSheetTabs(int w) {
  if (ValidSurface(w) && Doc(w).FileOpen) Doc(w).SheetCount = SheetTabCount(w);
  if (SheetTabBar* bar = TabBar(w)) bar->TabControl1->TabsChanged();
}

bool SheetTabRenameActive(int w) { return ValidSurface(w) && Tabs.Bar[w].RenameActive; }

void HideRenameEditors() {
  for (int w = 1; w <= SurfaceCount; ++w) {
    Tabs.Bar[w].RenameActive = false;
    if (SheetTabBar* bar = TabBar(w)) {
      bar->EditRename->hide();
      bar->TabControl1->setEnabled(true);
    }
  }
}

}  // namespace sheets
