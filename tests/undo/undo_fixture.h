/*
 * Rebuilds the process-wide model before each test and turns one surface into a plain value, so
 * that a test can take a picture, edit, undo and compare. The state lives in global stores rather
 * than in the fixture object, so the helpers are static and edits made through them are seen by
 * the undo code directly. Take copies what it reads; a picture therefore stays as it was while the
 * model changes. Diff puts the first mismatch of two pictures into words.
 */
#pragma once
// A fresh document model for the undo tests: element store, groups, block
// grids, text table and undo store, surface 1 open, snapshots in a scratch
// folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/text_table.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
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
    // Documents are global, so a window opened by an earlier test would otherwise still count as
    // open here.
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
    // The old count is the new row's index. A fresh surface starts at count 1, so the first Add
    // returns 1 and leaves the count at 2.
    const int i = st.ElementCount[static_cast<size_t>(s)]++;
    freedata::FreeDataElement& e = st.At(s, i);
    // Clears what a former element may have left in the row, as only some fields are set below.
    e = freedata::BlankElement();
    e.Kind = kind;
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
    // Snapshot tests expect this 4 in written lines such as "2 2 0 0 1 1 0 0 0 0 0 0 0 1 4 0".
    e.WidthIndex = 4;
    return i;
  }
  static freedata::FreeDataElement& El(int s, int i) { return freedata::FreeDataStore.At(s, i); }
  static int Count(int s) { return freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)]; }
  static undo::History& H() { return undo::UndoStore; }

  // Everything undo may touch on surface s.
  struct Picture {
    std::string grid;  // the surface's cells and block text, as bytes
    std::vector<freedata::FreeDataElement> elements;
    std::vector<freedata::TPdata> groups;
    std::vector<unsigned char> textSlots;
    int count = 0, highest = 0;
    // A new field joins the comparison by itself, but Diff needs its own check for it or reports
    // "same".
    bool operator==(const Picture&) const = default;
  };
  static Picture Take(int s) {
    Picture p;
    block::Grid& g = block::BlockGrid();
    p.grid.assign(reinterpret_cast<const char*>(&g.cells[static_cast<size_t>(s)]), sizeof g.cells[0]);
    p.grid.append(reinterpret_cast<const char*>(&g.text[static_cast<size_t>(s)]), sizeof g.text[0]);
    // The live rows: rows at and above the count are free, whatever they hold.
    for (int i = 0; i < std::min(Count(s), 30); ++i) p.elements.push_back(El(s, i));
    // Group n lands at index n - 1, so group 12 is groups[11]. Changes to groups above 20 go
    // unseen.
    for (int i = 1; i <= 20; ++i) p.groups.push_back(freedata::GroupTable.At(i, s));
    for (int i = 0; i < 10; ++i) p.textSlots.push_back(freedata::TextTable.Used(i, s));
    p.count = Count(s);
    p.highest = freedata::GroupTable.HighestGroupNumber[static_cast<size_t>(s)];
    return p;
  }
  // Where two pictures differ first, for failure messages.
  static std::string Diff(const Picture& a, const Picture& b) {
    if (a.count != b.count) return "count " + std::to_string(a.count) + " vs " + std::to_string(b.count);
    if (a.highest != b.highest) return "highest group " + std::to_string(a.highest) + " vs " + std::to_string(b.highest);
    for (size_t i = 0; i < std::min(a.elements.size(), b.elements.size()); ++i)
      if (!(a.elements[i] == b.elements[i])) {
        const auto& x = a.elements[i];
        const auto& y = b.elements[i];
        return "element " + std::to_string(i) + " state " + std::to_string(x.State) + "/" + std::to_string(y.State) +
               " kind " + std::to_string(x.Kind) + "/" + std::to_string(y.Kind) + " x1 " + std::to_string(x.X1) + "/" +
               std::to_string(y.X1) + " group " + std::to_string(x.GroupNo) + "/" + std::to_string(y.GroupNo);
      }
    for (size_t i = 0; i < a.groups.size(); ++i)
      if (!(a.groups[i] == b.groups[i]))
        return "group " + std::to_string(i + 1) + " chain " + a.groups[i].Chain + "/" + b.groups[i].Chain + " state " +
               std::to_string(a.groups[i].State) + "/" + std::to_string(b.groups[i].State);
    // Block text follows the cells, so an index from sizeof cells[0] upwards is a text byte.
    for (size_t i = 0; i < a.grid.size(); ++i)
      if (a.grid[i] != b.grid[i]) return "grid byte " + std::to_string(i);
    if (a.textSlots != b.textSlots) return "text slots";
    return "same";
  }
};
