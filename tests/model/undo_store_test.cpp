// Push, trim, reset and capacity rules of the undo history.
#include <QAction>
#include <QFile>
#include <QToolButton>

#include "undo/undo_snapshot.h"
#include "undo/undo_fixture.h"

namespace {

using namespace undo;

using UndoStoreTest = UndoModel;

TEST_F(UndoStoreTest, PushesWriteRecordCopyAndCounters) {
  const int e = Add(1, 2, 1200, 2400, 3600, 2400);
  block::BlockGrid().Cell(1, 2, 5, 7) = {120, 3, 4};
  freedata::TPdata& g = freedata::GroupTable.At(3, 1);
  g = {1000, 2000, 5000, 6000, 1000, 2000, 0, "003"};
  H().UndoGroupId = 7;

  ASSERT_TRUE(PushElement(OpElementBefore, 1, e));
  ASSERT_TRUE(PushGroupBox(OpGroupBoxBefore, 1, 3));
  ASSERT_TRUE(PushBlockCell(OpBlockCell, 1, 5, 7, 2));
  ASSERT_TRUE(PushUndo(1, OpSnapBefore));

  struct Row {
    int index;
    UndoRecord rec;
    std::array<int, 6> words;  // words 0..5 of the copy
  };
  const Row rows[] = {
      {1, {uint32_t(e), 7, OpElementBefore, 1}, {1200, 2400, 3600, 2400, 0, 0}},
      {2, {3, 7, OpGroupBoxBefore, 1}, {1000, 2000, 5000, 6000, 1000, 2000}},
      {3, {0, 7, OpBlockCell, 1}, {5, 7, 2, 120, 3, 4}},
      {4, {1, 7, OpSnapBefore, 1}, {0, 0, 0, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    EXPECT_EQ(H().Record(r.index), r.rec);
    for (int w = 0; w < 6; ++w) EXPECT_EQ(UndoCopy(r.index).Word(w), r.words[static_cast<size_t>(w)]);
  }
  EXPECT_EQ(UndoCopy(1), El(1, e));  // the whole element, all fourteen words
  EXPECT_EQ(H().UndoTop, 5);
  EXPECT_EQ(H().RedoLimit, 5);
  EXPECT_EQ(H().SnapshotGeneration, 2);
  EXPECT_EQ(H().HighestSnapshotGeneration, 1);
  EXPECT_EQ(H().UndoGroupId, 7);  // pushes leave the group id
  EXPECT_EQ(SnapshotOriginOf(1), SnapshotOrigin::FreeMode);
  EXPECT_TRUE(QFile::exists(SnapshotPath(1)));
  EndUndoGroup();
  EXPECT_EQ(H().UndoGroupId, 8);

  // A block command writing its own record over generation 1 after an undo
  // gets a snapshot whose block region counts.
  H().SnapshotGeneration = 1;
  ASSERT_TRUE(WriteUndoSnapshot(1, kSnapRegionOnly, 1, 0, 0, 0, 0));
  EXPECT_EQ(SnapshotOriginOf(1), SnapshotOrigin::Unknown);
}

TEST_F(UndoStoreTest, PushAfterUndoCutsRedo) {
  const int e = Add(1, 2, 0, 0, 10, 0);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(PushElement(OpElementAdded, 1, e));
  H().UndoTop = 2;  // two records undone
  ASSERT_TRUE(PushElement(OpElementAdded, 1, e));
  EXPECT_EQ(H().UndoTop, 3);
  EXPECT_EQ(H().RedoLimit, 3);
}

TEST_F(UndoStoreTest, TrimRules) {
  struct Case {
    int top;
    bool writeBeforeTrim;  // record written at UndoTop, trimmed, then advanced
    int expectTop;
  } cases[] = {{4000, false, 4000}, {4001, false, 2001}, {4001, true, 2002}, {11001, false, 9001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    for (int i = 1; i <= kUndoCapacity; ++i) {
      H().Record(i) = UndoRecord{uint32_t(i), i, OpElementAdded, 1};
      UndoCopy(i) = freedata::FreeDataElement{};
      UndoCopy(i).X1 = i;
    }
    H().UndoTop = H().RedoLimit = c.top;
    H().UndoGroupId = 99;
    H().SnapshotGeneration = 5;
    TrimUndoHistory();
    if (c.writeBeforeTrim) {
      H().UndoTop += 1;
      H().RedoLimit = H().UndoTop;
    }
    EXPECT_EQ(H().UndoTop, c.expectTop);
    EXPECT_EQ(H().UndoGroupId, 99);
    EXPECT_EQ(H().SnapshotGeneration, 5);
    EXPECT_LE(H().RedoLimit, H().UndoTop);
    if (c.top > 4000) {
      // Entry i + 2000 is now at i, with its copy; the entry at the old top moved too.
      for (int i : {1, 1000, std::min(c.top, kUndoCapacity) - 2000}) {
        const int from = i + 2000;
        EXPECT_EQ(H().Record(i).Subject, uint32_t(from)) << i;
        EXPECT_EQ(UndoCopy(i).X1, from) << i;
      }
    } else {
      EXPECT_EQ(H().Record(1).Subject, 1u);
    }
  }
}

TEST_F(UndoStoreTest, FullHistoryDropsOldestInsteadOfWritingPast) {
  const int e = Add(1, 2, 0, 0, 10, 0);
  for (int i = 1; i <= kUndoCapacity; ++i) H().Record(i) = UndoRecord{uint32_t(i), i, OpElementAdded, 1};
  H().UndoTop = H().RedoLimit = kUndoCapacity + 1;
  ASSERT_TRUE(PushElement(OpElementAdded, 1, e));
  EXPECT_EQ(H().UndoTop, kUndoCapacity + 1 - 2000 + 1);
  EXPECT_EQ(H().Record(H().UndoTop - 1).Subject, uint32_t(e));
  EXPECT_EQ(H().Record(H().UndoTop - 2).Subject, uint32_t(kUndoCapacity));
  EXPECT_EQ(H().records.size(), size_t(kUndoCapacity + 1));

  // A command needing more records than the store holds is refused whole.
  const History before = H();
  EXPECT_FALSE(ReserveUndo(kUndoCapacity + 1));
  EXPECT_EQ(H().UndoTop, before.UndoTop);
  EXPECT_EQ(H().records, before.records);
  // One that fits is given room at once, before it changes anything.
  H().UndoTop = kUndoCapacity - 5;
  ASSERT_TRUE(ReserveUndo(20));
  EXPECT_LE(H().UndoTop + 19, kUndoCapacity);
}

TEST_F(UndoStoreTest, RefusedPushesChangeNothing) {
  const History before = H();
  EXPECT_FALSE(PushElement(OpElementAdded, 5, 1));                    // no such surface
  EXPECT_FALSE(PushElement(OpElementAdded, 1, 100001));               // no such element
  EXPECT_FALSE(PushBlockCell(OpBlockCell, 1, 161, 0, 0));             // no such cell
  EXPECT_FALSE(PushGroupBox(OpGroupCreated, 1, 5001));                // no such group
  app::App.UndoWorkFolder = app::App.UndoWorkFolder + "/missing/folder";  // snapshot cannot be written
  EXPECT_FALSE(PushUndo(1, OpSnapBefore));
  EXPECT_EQ(H().UndoTop, before.UndoTop);
  EXPECT_EQ(H().SnapshotGeneration, before.SnapshotGeneration);
  EXPECT_EQ(H().records, before.records);
}

TEST_F(UndoStoreTest, ResetEmptiesHistoryButKeepsFiles) {
  const int e = Add(1, 2, 0, 0, 10, 0);
  El(1, e).State = 1;
  ASSERT_TRUE(PushUndo(1, OpSnapBefore));
  ASSERT_TRUE(PushUndo(1, OpSnapAfter));
  EndUndoGroup();
  H().UndoTrimCapacity = 123;
  ResetUndoHistory();
  EXPECT_EQ(H().UndoTop, 1);
  EXPECT_EQ(H().RedoLimit, 1);
  EXPECT_EQ(H().UndoGroupId, 1);
  EXPECT_EQ(H().SnapshotGeneration, 1);
  EXPECT_EQ(H().HighestSnapshotGeneration, 1);
  EXPECT_EQ(H().UndoTrimCapacity, 4000);
  EXPECT_TRUE(QFile::exists(SnapshotPath(2)));
}

TEST(UndoSnapshotName, HasAtLeastThreeDigits) {
  EXPECT_EQ(SnapshotFileName(1), "korval.001");
  EXPECT_EQ(SnapshotFileName(42), "korval.042");
  EXPECT_EQ(SnapshotFileName(999), "korval.999");
  EXPECT_EQ(SnapshotFileName(1000), "korval.1000");
}

}  // namespace
