#pragma once
// The editing model with the arrange commands' needs: layers shown for the
// window selection, the undo history read as (op, group) pairs, and the
// arrow-key run ended between tests.
#include "free/arrange/arrow_keys.h"
#include "free/edit/edit_fixture.h"
#include "free/edit/undo_replay.h"

#include <utility>
#include <vector>

class ArrangeModel : public EditModel {
 protected:
  void SetUp() override {
    EditModel::SetUp();
    freearrange::Run = freearrange::ArrowKeyRun{};
    for (int s = 1; s <= 4; ++s) {
      sheets::Doc(s).LayerVisible.fill(1);
      sheets::Doc(s).LayerLocked.fill(0);
    }
  }
  void TearDown() override {
    freearrange::Run = freearrange::ArrowKeyRun{};
    EditModel::TearDown();
  }
  // The ops of the records from `from` to the top.
  static std::vector<int> Ops(int from = 1) {
    std::vector<int> v;
    for (int i = from; i < H().UndoTop; ++i) v.push_back(Rec(i).Op);
    return v;
  }
  // Every record from `from` on carries one group id.
  static bool OneGroup(int from = 1) {
    for (int i = from; i < H().UndoTop; ++i)
      if (Rec(i).GroupId != Rec(from).GroupId) return false;
    return H().UndoTop > from;
  }
  static std::vector<freedata::FreeDataElement> Snapshot(int s) {
    std::vector<freedata::FreeDataElement> v;
    for (int i = 0; i < Count(s); ++i) v.push_back(El(s, i));
    return v;
  }
  // The elements as they were, selection states aside (undo leaves its
  // elements unselected).
  static void ExpectSameShapes(int s, const std::vector<freedata::FreeDataElement>& was) {
    ASSERT_EQ(Count(s), static_cast<int>(was.size()));
    for (int i = 1; i < Count(s); ++i) {
      freedata::FreeDataElement a = El(s, i), b = was[static_cast<size_t>(i)];
      a.State = b.State = 0;
      EXPECT_EQ(a, b) << "element " << i;
    }
  }
};
