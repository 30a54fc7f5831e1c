#pragma once
// A fresh document model for the undo tests: element store, groups, block
// grids, text table and undo store, surface 1 open, snapshots in a scratch
// folder.
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "block/block_grid.h"
#include "free/element_store.h"
#include "free/group_table.h"
#include "free/text_table.h"
#include "sheets/surface_state.h"
#include "sheets/undo_store.h"
#include "support/test_env.h"

class UndoModel : public ::testing::Test {
 protected:
  void SetUp() override {
    freedata::AllocateStore(100000);
    freedata::AllocateGroupTable();
    freedata::InitTextTable();
    block::InitBlockGrids();
    undo::AllocateUndoStore(100000);
    app::App.UndoWorkFolder = testenv::ScratchDir("undo");
    for (int s = 1; s <= 4; ++s) sheets::Doc(s) = sheets::SurfaceDocument{};
    Open(1, "a.kv2");
  }
  static void Open(int s, const std::string& name) {
    sheets::Doc(s).FileOpen = true;
    sheets::Doc(s).FileName = name;
  }
  // Appends an element to surface s; returns its index.
  static int Add(int s, uint8_t kind, int x1, int y1, int x2, int y2) {
    freedata::Store& st = freedata::FreeDataStore;
    const int i = st.ElementCount[static_cast<size_t>(s)]++;
    freedata::FreeDataElement& e = st.At(s, i);
    e = freedata::BlankElement();
    e.Kind = kind;
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
    e.WidthIndex = 4;
    return i;
  }
  static freedata::FreeDataElement& El(int s, int i) { return freedata::FreeDataStore.At(s, i); }
  static int Count(int s) { return freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)]; }
  static undo::History& H() { return undo::UndoStore; }
};
