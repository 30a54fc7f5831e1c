#include "sheets/sheet_move_copy.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string>

#include "sheets/main_window_hooks.h"
#include "model/file_state.h"
#include "files/sheet_file.h"
#include "files/sheet_names.h"
#include "platform/message_box.h"
#include "sheets/sheet_tab_commands.h"
#include "sheets/sheet_tabs.h"

namespace sheets {

namespace {

bool StoreCurrent(int w) {
  Surfaces.CurrentSurface = w;
  return StoreSheet(w, Doc(w).SheetTabIndex);
}

std::string TargetName(int w, int t, const std::string& name) {
  if (t != w && !SheetNameTaken(t, name)) return name;
  return UniqueSheetName(t, name);
}

// Copies the work file of sheet `name` of window w as sheet `copy` of window
// t: the copy's first line becomes its own name, and the images follow.
bool CopyWorkFile(int w, const std::string& name, int t, const std::string& copy) {
  const QString to = files::SheetFilePath(t, copy);
  QString error;
  if (!CopyWholeFile(files::SheetFilePath(w, name), to, &error) || !files::ReplaceSheetNameLine(to, copy, &error)) {
    QFile::remove(to);
    plat::MessageBox(QFileInfo(to).fileName() + QStringLiteral(" を保存できませんでした。\r\n") + error);
    return false;
  }
  if (t == w)
    files::CopySheetBitmaps(files::WorkFolder(w), name, copy);
  else
    files::CopySheetBitmapsTo(files::WorkFolder(w), name, copy, files::WorkFolder(t));
  return true;
}

// A new drawing without sheets in the free window t (a window that holds a
// drawing already keeps it).
bool OpenNewDrawing(int t, int w) {
  if (Doc(t).FileOpen) return true;
  Doc(t).SheetTabs.clear();
  Doc(t).SheetCount = 0;
  Doc(t).SheetTabIndex = 0;
  files::Files.SkipDefaultSheets = true;
  if (MainHook.NewDocument) MainHook.NewDocument();
  files::Files.SkipDefaultSheets = false;
  Surfaces.CurrentSurface = w;
  return Doc(t).FileOpen;
}

// A new drawing that received no sheet is closed again.
MoveCopyResult CloseEmptyTarget(int t) {
  if (SheetTabCount(t) == 0 && Doc(t).FileOpen) {
    Doc(t).Modified = false;
    if (MainHook.QueryCloseDocument) MainHook.QueryCloseDocument(t);
  }
  return MoveCopyResult::Failed;
}

void ShowFirstSheet(int t) {
  Doc(t).SheetTabIndex = 0;
  const QString path = SheetWorkFile(t, 0);
  files::Files.SheetFileMode = true;
  QString error;
  const bool ok = files::ReadSheetFile(path, t, &error);
  files::Files.SheetFileMode = false;
  if (!ok) plat::MessageBox(error);  // ReadSheetFile names the drawing and the sheet
}

// After sheets left window w for another drawing.
void FinishSource(int w) {
  if (SheetTabCount(w) > 0) return;
  Doc(w).Modified = false;
  if (MainHook.QueryCloseDocument) MainHook.QueryCloseDocument(w);
}

MoveCopyResult Finish(int w, int t, bool moved) {
  Doc(t).Modified = true;
  if (w != t && moved && SheetTabCount(w) > 0) Doc(w).Modified = true;
  ClearTabSelection();
  RefreshSheetTabs(w);
  RefreshSheetTabs(t);
  return MoveCopyResult::Done;
}

// After the sheets of window w at the given positions went elsewhere: the
// sheet that now stands at the current index becomes the sheet in memory.
void RemoveMovedTabs(int w, std::vector<int> positions) {
  std::sort(positions.begin(), positions.end());
  const int cur = Doc(w).SheetTabIndex;
  std::vector<std::string>& tabs = Doc(w).SheetTabs;
  for (auto it = positions.rbegin(); it != positions.rend(); ++it) tabs.erase(tabs.begin() + *it);
  Doc(w).SheetCount = SheetTabCount(w);
  if (SheetTabCount(w) == 0) return;
  Doc(w).SheetTabIndex = std::clamp(cur, 0, SheetTabCount(w) - 1);
  RefreshSheetTabs(w);
  LoadSheet(w, Doc(w).SheetTabIndex);
}

}  // namespace

MoveCopyResult MoveOrCopyOneSheet(int w, int t, bool copy, int p) {
  if (!ValidSurface(w) || !ValidSurface(t) || SheetTabCount(w) == 0) return MoveCopyResult::NoPosition;
  int c = Doc(w).SheetTabIndex;
  const std::string name = SheetTabName(w, c);
  if (t == w) {
    if (p < 0) return MoveCopyResult::NoPosition;
    p = std::min(p, SheetTabCount(w));
    if (copy) {
      if (SheetTabCount(w) >= kMaxSheets) {
        ShowSheetLimitMessage();
        return MoveCopyResult::LimitRefused;
      }
      const std::string m = UniqueSheetName(w, name);
      if (!StoreCurrent(w) || !CopyWorkFile(w, name, w, m)) return MoveCopyResult::Failed;
      AppendTab(w, m);
      c = SheetTabCount(w) - 1;
    }
    // It lands right before the sheet that stood at p, or last.
    if (c < p)
      MoveTab(w, c, p - 1);
    else if (c > p)
      MoveTab(w, c, p);
    Doc(w).Modified = true;
    ClearTabSelection();
    RefreshSheetTabs(w);
    return MoveCopyResult::Done;
  }

  if (SheetTabCount(t) >= kMaxSheets) {
    ShowSheetLimitMessage();
    return MoveCopyResult::LimitRefused;
  }
  if (p < 0) return MoveCopyResult::NoPosition;
  if (!StoreCurrent(w)) return MoveCopyResult::Failed;
  const std::string m = TargetName(w, t, name);
  if (SheetTabCount(t) == 0 && !OpenNewDrawing(t, w)) return MoveCopyResult::Failed;
  Surfaces.CurrentSurface = w;
  if (!CopyWorkFile(w, name, t, m)) return CloseEmptyTarget(t);
  AppendTab(t, m);
  MoveTab(t, SheetTabCount(t) - 1, std::clamp(p, 0, SheetTabCount(t) - 1));
  if (SheetTabCount(t) == 1) ShowFirstSheet(t);
  if (!copy) {
    RemoveMovedTabs(w, {c});
    FinishSource(w);
  }
  return Finish(w, t, !copy);
}

MoveCopyResult MoveOrCopyPickedSheets(int w, int t, bool copy, int p, const std::vector<int>& pickedIn) {
  if (!ValidSurface(w) || !ValidSurface(t)) return MoveCopyResult::NoPosition;
  std::vector<int> picked;
  for (int i : pickedIn)
    if (i >= 0 && i < SheetTabCount(w)) picked.push_back(i);
  std::sort(picked.begin(), picked.end());
  picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
  const int k = static_cast<int>(picked.size());

  if (t == w) {
    if (p < 0) return MoveCopyResult::NoPosition;
    const int n = SheetTabCount(w);
    const bool atEnd = p >= n;
    const std::string before = atEnd ? std::string() : SheetTabName(w, p);
    if (copy && n + k > kMaxSheets) {
      ShowSheetLimitMessage();
      return MoveCopyResult::LimitRefused;
    }
    if (!StoreCurrent(w)) return MoveCopyResult::Failed;
    int added = 0;
    if (copy) {
      for (int i : picked) {
        const std::string name = SheetTabName(w, i);
        const std::string m = UniqueSheetName(w, name);
        if (!CopyWorkFile(w, name, w, m)) continue;
        AppendTab(w, m);
        ++added;
      }
    } else {
      // The chosen sheets go to the end in their order; the sheet in memory
      // keeps its place in the order of sheets wherever its tab lands.
      SurfaceDocument& d = Doc(w);
      const std::string current = SheetTabName(w, d.SheetTabIndex);
      std::vector<std::string> rest, chosen;
      for (int i = 0; i < n; ++i) (std::binary_search(picked.begin(), picked.end(), i) ? chosen : rest).push_back(d.SheetTabs[static_cast<size_t>(i)]);
      rest.insert(rest.end(), chosen.begin(), chosen.end());
      d.SheetTabs = rest;
      d.SheetTabIndex = static_cast<int>(std::find(rest.begin(), rest.end(), current) - rest.begin());
      added = k;
    }
    if (!atEnd) {
      const auto& tabs = Doc(w).SheetTabs;
      const int q = static_cast<int>(std::find(tabs.begin(), tabs.end(), before) - tabs.begin());
      const int count = SheetTabCount(w);
      for (int i = 0; i < added; ++i)
        if (q + i < count - 1) MoveTab(w, count - added + i, q + i);
    }
    Doc(w).Modified = true;
    ClearTabSelection();
    RefreshSheetTabs(w);
    return MoveCopyResult::Done;
  }

  if (p < 0) return MoveCopyResult::NoPosition;
  if (SheetTabCount(t) + k > kMaxSheets) {
    ShowSheetLimitMessage();
    return MoveCopyResult::LimitRefused;
  }
  if (k == 0) return MoveCopyResult::Done;
  if (!StoreCurrent(w)) return MoveCopyResult::Failed;
  const bool atEnd = p >= SheetTabCount(t);
  std::vector<int> moved;
  bool opened = false;
  for (int i : picked) {
    const std::string name = SheetTabName(w, i);
    const std::string m = TargetName(w, t, name);
    const bool fresh = SheetTabCount(t) == 0;
    if (fresh && !opened) {
      if (!OpenNewDrawing(t, w)) break;
      opened = true;
    }
    Surfaces.CurrentSurface = w;
    if (!CopyWorkFile(w, name, t, m)) continue;
    AppendTab(t, m);
    moved.push_back(i);
    if (fresh) ShowFirstSheet(t);
  }
  if (moved.empty()) return CloseEmptyTarget(t);
  if (!atEnd) {
    const int count = SheetTabCount(t), added = static_cast<int>(moved.size());
    for (int i = 0; i < added; ++i) MoveTab(t, count - added + i, std::min(p + i, count - 1));
  }
  if (!copy) {
    RemoveMovedTabs(w, moved);
    FinishSource(w);
  }
  return Finish(w, t, !copy);
}

}  // namespace sheets
