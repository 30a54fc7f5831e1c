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
#include <vector>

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
#include "model/group_table.h"
#include "model/element_store.h"
#include "model/operation_keeper.h"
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
  if (!Reset.KeepUndoHistory) undo::ResetUndoHistory();
  // ReadSheetFile names the drawing and the sheet.
  if (!ok && reason) *reason = error;
  else if (!ok) plat::MessageBox(error);
  return ok;
}

// --- An output of every sheet -------------------------------------------

struct OutputPass::Kept {
  bool taken = false;
  std::vector<freedata::FreeDataElement> rows;  // 0 .. the last row not blank
  int count = 0;
  std::vector<freedata::TPdata> groups;  // 0 .. GroupLimit
  int undoTop = 1, redoLimit = 1, groupId = 1, generation = 1, highestGeneration = 1;
  bool keepBefore = false;
  bool loadedBack = false;
};

OutputPass::OutputPass(int w) : w_(w), kept_(new Kept) {
  Kept& k = *kept_;
  k.keepBefore = Reset.KeepUndoHistory;
  const freedata::Store& st = freedata::FreeDataStore;
  if (!ValidSurface(w) || !st.Allocated() || !freedata::GroupTable.Allocated()) return;
  const freedata::FreeDataElement blank = freedata::BlankElement();
  int last = st.MaxFreeData;
  while (last > 1 && st.Get(w, last) == blank) --last;
  k.count = st.ElementCount[static_cast<size_t>(w)];
  last = std::max(last, k.count - 1);
  k.rows.reserve(static_cast<size_t>(last) + 1);
  for (int i = 0; i <= last; ++i) k.rows.push_back(st.Get(w, i));
  for (int g = 0; g <= freedata::GroupLimit; ++g) k.groups.push_back(freedata::GroupTable.At(g, w));
  const undo::History& u = undo::UndoStore;
  k.undoTop = u.UndoTop;
  k.redoLimit = u.RedoLimit;
  k.groupId = u.UndoGroupId;
  k.generation = u.SnapshotGeneration;
  k.highestGeneration = u.HighestSnapshotGeneration;
  k.taken = true;
  Reset.KeepUndoHistory = true;
}

OutputPass::~OutputPass() {
  Reset.KeepUndoHistory = kept_->keepBefore;
  // A pass left without its sheet read back holds another sheet: the
  // history is not its.
  if (kept_->taken && !kept_->loadedBack) undo::ResetUndoHistory();
  delete kept_;
}

namespace {

using freedata::FreeDataElement;

// Rows the work file does not carry, and whose data lies in the row
// alone: a deleted row (or a blank one) comes back as it was.
bool PutBackAsItWas(const FreeDataElement& e) {
  if (e.Kind == 0) return true;
  if (!e.Deleted()) return false;
  const bool table = e.Kind == 3 && e.Param1 > 100000;
  return !table && e.Kind != 51 && e.Kind != 85 && e.Kind != 99;
}

// The same element as read back: the state (the selection) and a table's
// index in the table store are not part of it.
bool SameElement(FreeDataElement a, FreeDataElement b) {
  a.State = b.State = 0;
  if (a.Kind == 3 && a.Param1 > 100000) a.Param2 = b.Param2 = 0;
  return a == b;
}

}  // namespace

bool OutputPass::LoadBack(int index) {
  const bool loaded = LoadSheet(w_, index, true);
  Kept& k = *kept_;
  k.loadedBack = true;
  Reset.KeepUndoHistory = k.keepBefore;
  freedata::Store& st = freedata::FreeDataStore;
  bool keep = loaded && k.taken;
  // The rows read back are the old rows without those the file leaves out,
  // in their order.
  std::vector<int> readAt(k.rows.size(), -1);
  if (keep) {
    const int readCount = st.ElementCount[static_cast<size_t>(w_)];
    int j = 1;
    for (int i = 1; i < k.count && keep; ++i) {
      if (j < readCount && SameElement(k.rows[static_cast<size_t>(i)], st.Get(w_, j))) readAt[static_cast<size_t>(i)] = j++;
      else keep = PutBackAsItWas(k.rows[static_cast<size_t>(i)]);
    }
    keep = keep && j == readCount;
  }
  undo::History& u = undo::UndoStore;
  if (!keep) {
    if (loaded || k.taken) undo::ResetUndoHistory();
    return loaded;
  }
  std::vector<FreeDataElement> rows = k.rows;
  for (size_t i = 1; i < rows.size(); ++i)
    if (readAt[i] > 0) rows[i] = st.Get(w_, readAt[i]);
  rows[0] = st.Get(w_, 0);
  for (size_t i = 1; i < rows.size(); ++i) st.At(w_, static_cast<int>(i)) = rows[i];
  st.ElementCount[static_cast<size_t>(w_)] = k.count;
  for (int g = 0; g <= freedata::GroupLimit; ++g) {
    freedata::TPdata grp = k.groups[static_cast<size_t>(g)];
    if (grp.State > 0) grp.State = 0;  // the load cleared the selection
    freedata::GroupTable.At(g, w_) = grp;
  }
  u.UndoTop = k.undoTop;
  u.RedoLimit = k.redoLimit;
  u.UndoGroupId = k.groupId;
  u.SnapshotGeneration = k.generation;
  u.HighestSnapshotGeneration = std::max(u.HighestSnapshotGeneration, k.highestGeneration);
  undo::SetUndoControls(u.UndoTop > 1);
  undo::SetRedoControls(u.RedoLimit > u.UndoTop);
  return true;
}

void EndOperationsForSheetSwitch(int w) {
  if (!ValidSurface(w)) return;
  // The Block Mode region copy goes on to the other sheet, and with it
  // whatever runs: only what is typed is stored.
  const bool copying = block::BlockMode.BlockToolMode == block::tool::RegionCopy;
  keeper::End(keeper::Command::SheetTab, w, copying ? keeper::Stage::Typed : keeper::Stage::Mode);
}

bool SwitchSheet(int w, int index) {
  if (index < 0 || index >= SheetTabCount(w)) return false;
  EndOperationsForSheetSwitch(w);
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
