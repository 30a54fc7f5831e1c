#pragma once
// The yardstick of the editing benchmarks: one pass over surface 1's
// elements that reads every element; and the sheet they edit.
#include <QTemporaryDir>

#include <cstdint>

#include "model/app_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "model/undo_store.h"

inline int64_t ReadEveryElement() {
  int64_t sum = 0;
  const int n = freedata::FreeDataStore.ElementCount[1];
  for (int i = 1; i < n; ++i) {
    const freedata::FreeDataElement& e = freedata::FreeDataStore.Get(1, i);
    sum += e.X1 + e.Y1 + e.X2 + e.Y2 + e.State + e.Kind;
  }
  return sum;
}

// The store, group, text and undo tables at their full size, an open
// drawing on surface 1 at zoom 10 in Free Mode, undo snapshots in a
// temporary folder, removed when the program ends (a run leaves tens of
// megabytes of snapshots). True the first time only, when the caller
// fills it.
inline bool SetUpEditSheet() {
  static bool done = false;
  if (done) return false;
  done = true;
  freedata::AllocateStore(freedata::kMaxFreeDataLimit);
  freedata::AllocateGroupTable();
  freedata::InitTextTable();
  undo::AllocateUndoStore(freedata::kMaxFreeDataLimit);
  static QTemporaryDir dir;
  app::App.UndoWorkFolder = dir.path();
  sheets::Doc(1).FileOpen = true;
  sheets::Doc(1).FileName = "bench.kv2";
  sheets::View(1).ZoomDivisor = 10;
  freeinput::FreeModeFlag = 1;
  return true;
}
