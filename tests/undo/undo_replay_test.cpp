// Undo and redo of every kind of record the model has today: the model
// after Undo equals the model before the edit, after Redo the model after
// it; redraws and the Undo/Redo controls follow.
#include <QAction>
#include <QToolButton>
#include <functional>

#include "app/window/main_window.h"
#include "block/block_hooks.h"
#include "model/block_state.h"
#include "model/command_state.h"
#include "block/target_canvases.h"
#include "platform/recording_canvas.h"
#include "app/window/windows.h"
#include "platform/message_box.h"
#include "sheets/sheet_window.h"
#include "free/edit/undo_replay.h"
#include "model/free_mode_state.h"
#include "undo/undo_services.h"
#include "undo/undo_snapshot.h"
#include "undo/undo_fixture.h"

namespace {

using namespace undo;

class UndoReplayTest : public UndoModel {
 protected:
  void SetUp() override {
    UndoModel::SetUp();
    Services = {};
    sheets::CurrentSurface() = 1;
    for (int s = 1; s <= 4; ++s) {
      sheets::View(s).ClientHeight = 200;
      sheets::View(s).ClientWidth = 300;
      block::TargetCanvases.Sheet[static_cast<size_t>(s)] = &canvas[s - 1];
    }
    // Three drawings in windows 1 to 3; tests that need one drawing in two
    // windows open window 2 on window 1's drawing.
    Open(2, "c.kv2");
    Open(3, "b.kv2");
    for (int i = 1; i <= 12; ++i) Add(1, 2, 100 * i, 0, 100 * i + 50, 0);
    for (int i = 1; i <= 3; ++i) Add(3, 1, 10 * i, 0, 10 * i, 30);
  }
  void TearDown() override {
    Services = {};
    block::TargetCanvases = {};
  }
  // What the sheet window of surface s was given since the last call:
  // "repaint" (filled whole first), "drawn" (drawn over) or "".
  std::string Sheet(int s) {
    gdi::RecordingCanvas& c = canvas[s - 1];
    std::string what;
    for (const gdi::RecordedCall& k : c.Log().calls)
      if (k.name == "Rectangle" && k.args == std::vector<int>{0, 0, 300, 200}) what = "repaint";
    if (what.empty() && !c.Log().calls.empty()) what = "drawn";
    c.Clear();
    return what;
  }
  std::vector<std::string> Sheets() {
    calls.clear();
    return {Sheet(1), Sheet(2), Sheet(3), Sheet(4)};
  }
  gdi::RecordingCanvas canvas[4];

  struct Before {
    Picture s1, s2, s3;
  };
  static Before All() { return {Take(1), Take(2), Take(3)}; }
  static void ExpectModel(const Before& want, const char* when) {
    EXPECT_TRUE(Take(1) == want.s1) << when << ": surface 1: " << Diff(Take(1), want.s1);
    EXPECT_TRUE(Take(2) == want.s2) << when << ": surface 2: " << Diff(Take(2), want.s2);
    EXPECT_TRUE(Take(3) == want.s3) << when << ": surface 3: " << Diff(Take(3), want.s3);
  }
  // Every step clears the Free Mode selection before it replays.
  static void Unselect(Before& b) {
    for (Picture* p : {&b.s1, &b.s2, &b.s3})
      for (freedata::FreeDataElement& e : p->elements)
        if (e.State >= 1 && e.State != 10) e.State = 0;
  }
  // Runs an edit, then checks Undo gives `before` (or `undone`) and Redo the state after the edit.
  void RoundTrip(const std::function<void()>& edit, const std::function<void(Before&)>& adjustUndone = {},
                 const std::function<void(Before&)>& adjustRedone = {}) {
    Before before = All();
    const int top = H().UndoTop;
    const int gen = H().SnapshotGeneration;
    edit();
    Before after = All();
    if (adjustRedone) adjustRedone(after);
    const int editTop = H().UndoTop;
    ASSERT_GT(editTop, top);
    if (adjustUndone) adjustUndone(before);
    UndoStep();
    ExpectModel(before, "after undo");
    EXPECT_EQ(H().UndoTop, top);
    EXPECT_EQ(H().SnapshotGeneration, gen);
    RedoStep();
    ExpectModel(after, "after redo");
    EXPECT_EQ(H().UndoTop, editTop);
    EXPECT_EQ(H().RedoLimit, editTop);
  }
  // A change of the given elements as the editing commands record it.
  void Change(int s, const std::vector<int>& elements, const std::function<void(freedata::FreeDataElement&)>& f) {
    ASSERT_TRUE(ReserveUndo(static_cast<int>(2 * elements.size())));
    const bool many = static_cast<int>(elements.size()) >= H().SnapshotThreshold;
    if (many) {
      for (int e : elements) El(s, e).State = 1;
      ASSERT_TRUE(PushUndo(s, OpSnapBefore));
    }
    for (int e : elements) {
      if (!many) {
        ASSERT_TRUE(PushElement(OpElementBefore, s, e));
      }
      f(El(s, e));
      if (!many) {
        ASSERT_TRUE(PushElement(OpElementAfter, s, e));
      }
    }
    if (many) {
      ASSERT_TRUE(PushUndo(s, OpSnapAfter));
    }
    EndUndoGroup();
    EnableUndoUi();
  }
  std::vector<std::string> calls;
};

TEST_F(UndoReplayTest, ElementAdded) {
  RoundTrip([] {
    const int e = Add(1, 4, 0, 0, 500, 500);
    ASSERT_TRUE(PushElement(OpElementAdded, 1, e));
    EndUndoGroup();
  });
}

TEST_F(UndoReplayTest, ErasesAndDrawsWhatChanged) {
  // A polyline of three vertices (rows 13..15); its third vertex changes.
  for (int v = 1; v <= 3; ++v) {
    const int e = Add(1, 7, 400 * v, 500, 0, 0);
    El(1, e).Param1 = v;
    El(1, e).Param2 = 3;
  }
  const int ch = Add(1, 50, 0, 0, 240, 400);  // a single character
  El(1, ch).Param2 = 'K';
  // What window 1 was given, in order: texts, lines in their pen's colour
  // (a run of lines once), rectangles filled, "repaint" for the whole
  // window filled.
  auto shown = [this] {
    std::vector<std::string> out;
    std::string pen;
    for (const gdi::RecordedCall& k : canvas[0].Log().calls) {
      std::string what;
      if (k.name == "Pen") pen = k.Line().substr(4, 8);
      else if (k.name == "TextOut") what = k.text;
      else if (k.name == "LineTo") what = "lines " + pen;
      else if (k.name == "Rectangle" && k.args == std::vector<int>{0, 0, 300, 200}) what = "repaint";
      else if (k.name == "Rectangle" || k.name == "FillRect") what = k.Line();
      if (!what.empty() && (out.empty() || out.back() != what)) out.push_back(what);
    }
    return out;
  };
  Change(1, {15, ch}, [](freedata::FreeDataElement& e) { e.X1 += 5; });
  freeinput::FreeModeFlag = 1;  // the character's area is erased in Free Mode
  Sheets();
  UndoStep();
  // The character's area erased and the character drawn, the chain erased;
  // the restored chain is not drawn alone: every open window is repainted.
  EXPECT_EQ(shown(), (std::vector<std::string>{"Rectangle 0,0,8,13", "\"K\"", "lines 0xFFFFFF", "repaint",
                                               "lines 0xC0C0C0"}));
  EXPECT_EQ(Sheets(), (std::vector<std::string>{"repaint", "repaint", "repaint", ""}));
  RedoStep();
  // The chain erased and drawn in its colour, then the character.
  EXPECT_EQ(shown(), (std::vector<std::string>{"lines 0xFFFFFF", "lines 0x000000", "Rectangle 0,0,8,13", "\"K\""}));
  EXPECT_EQ(Sheets(), (std::vector<std::string>{"drawn", "", "", ""}));
  freeinput::FreeModeFlag = 0;
}

TEST_F(UndoReplayTest, NineElementsChangedAsPairs) {
  RoundTrip([this] { Change(1, {1, 2, 3, 4, 5, 6, 7, 8, 9}, [](freedata::FreeDataElement& e) { e.Color = 255; }); });
  EXPECT_EQ(H().UndoTop, 19);
}

TEST_F(UndoReplayTest, TenElementsChangedAsSnapshotPair) {
  for (int e = 1; e <= 10; ++e) El(1, e).State = 1;  // the selection
  RoundTrip([this] {
    Change(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, [](freedata::FreeDataElement& e) {
      e.X1 += 1200;
      e.GroupNo = 0;
    });
  }, Unselect, Unselect);
  EXPECT_EQ(H().UndoTop, 3);
  EXPECT_EQ(H().Record(1).Op, OpSnapBefore);
  EXPECT_EQ(H().Record(2).Op, OpSnapAfter);
  EXPECT_EQ(H().Record(1).GroupId, H().Record(2).GroupId);
}

TEST_F(UndoReplayTest, RoundedCornerUndoneAndRedoneInOneStep) {
  // Two lines changed, one arc added, one command.
  RoundTrip([] {
    for (int e : {1, 2}) {
      ASSERT_TRUE(PushElement(OpElementBefore, 1, e));
      El(1, e).X2 -= 20;
      ASSERT_TRUE(PushElement(OpElementAfter, 1, e));
    }
    const int arc = Add(1, 15, 0, 0, 40, 40);
    ASSERT_TRUE(PushElement(OpElementAdded, 1, arc));
    EndUndoGroup();
  });
}

TEST_F(UndoReplayTest, DeletedTextElementGetsItsSlotBack) {
  const int t = Add(1, 51, 0, 0, 100, 100);
  El(1, t).Param1 = 7;
  freedata::TextTable.Used(7, 1) = 1;
  RoundTrip([&] {
    for (int e : {t, 3}) {
      ASSERT_TRUE(PushElement(OpElementDeleted, 1, e));
      El(1, e).State = -1;
    }
    freedata::TextTable.Used(7, 1) = 0;
    EndUndoGroup();
  });
  EXPECT_EQ(freedata::TextTable.Used(7, 1), 0);
}

TEST_F(UndoReplayTest, MoveToAnotherWindow) {
  RoundTrip([] {
    // Element 2 of window 1 moves to window 3.
    ASSERT_TRUE(PushElement(OpElementDeleted, 1, 2));
    El(1, 2).State = -1;
    const int e = Add(3, 2, 0, 0, 1, 1);
    ASSERT_TRUE(PushElement(OpElementAdded, 3, e));
    EndUndoGroup();
  });
}

TEST_F(UndoReplayTest, GroupCreatedAndDissolvedWithNestedGroup) {
  freedata::Groups& g = freedata::GroupTable;
  g.At(12, 1) = {0, 0, 50, 50, 50, 0, 0, "012002"};  // nested in group 2
  g.At(2, 1) = {0, 0, 100, 100, 100, 0, 0, "002"};
  El(1, 1).GroupNo = 12;
  El(1, 2).GroupNo = 2;
  g.HighestGroupNumber[1] = 12;
  // Grouping group 2 and element 3 into group 5.
  RoundTrip([&] {
    g.At(5, 1) = {0, 0, 300, 100, 300, 0, 0, "005"};
    g.At(2, 1).Chain = "002005";
    g.At(12, 1).Chain = "012002005";
    El(1, 3).GroupNo = 5;
    ASSERT_TRUE(PushGroupBox(OpGroupCreated, 1, 5));
    EndUndoGroup();
  }, [&](Before& b) {
    // Undoing keeps the number in use counted, the dissolved group's box,
    // and the enclosing number in the nested group's state word.
    b.s1.groups[11].State = -5;
    b.s1.groups[4].MinX = 0, b.s1.groups[4].MaxX = 300, b.s1.groups[4].MaxY = 100, b.s1.groups[4].CornerX = 300;
    b.s1.groups[1].State = -5;
    b.s1.elements[3].GroupNo = -5;
  });
  EXPECT_EQ(g.At(2, 1).Chain, "002005");
  EXPECT_EQ(El(1, 3).GroupNo, 5);

  // Ungrouping group 5 again, as its own command.
  RoundTrip([&] {
    ASSERT_TRUE(PushGroupBox(OpGroupDissolved, 1, 5));
    g.At(5, 1).Chain.clear();
    g.At(2, 1).Chain = "002";
    g.At(12, 1).Chain = "012002";
    g.At(2, 1).State = g.At(12, 1).State = -5;
    El(1, 3).GroupNo = -5;
    EndUndoGroup();
  });
}

TEST_F(UndoReplayTest, GroupBoxMoved) {
  freedata::GroupTable.At(4, 1) = {0, 0, 100, 100, 100, 0, 0, "004"};
  RoundTrip([] {
    ASSERT_TRUE(PushGroupBox(OpGroupBoxBefore, 1, 4));
    freedata::TPdata& g = freedata::GroupTable.At(4, 1);
    g.MinX += 1200, g.MaxX += 1200, g.CornerX += 1200;
    ASSERT_TRUE(PushGroupBox(OpGroupBoxAfter, 1, 4));
    EndUndoGroup();
  });
}

TEST_F(UndoReplayTest, BlockCellToolInEveryWindowOfTheDrawing) {
  Open(2, "a.kv2");
  block::Grid& grid = block::BlockGrid();
  for (int s : {1, 2}) grid.Cell(s, 1, 8, 9) = {120, 0, 0};
  RoundTrip([&] {
    ASSERT_TRUE(PushBlockCell(OpBlockCell, 1, 8, 9, 1));
    for (int s : {1, 2}) grid.Cell(s, 1, 8, 9) = {120, 5, 7};
    ASSERT_TRUE(PushBlockCell(OpBlockCell, 1, 8, 9, 1));
    EndUndoGroup();
    TrimUndoHistory();
  });
  // The 3 x 3 cells around it are filled with the paper colour on both
  // windows of the drawing, not on the window of another drawing.
  auto filledAround = [this](int s) {
    const int k = sheets::View(s).BlockPixels;
    const std::vector<int> box{(8 - 1) * k, (9 - 1) * k, (8 + 2) * k, (9 + 2) * k};
    for (const gdi::RecordedCall& call : canvas[s - 1].Log().calls)
      if (call.name == "Rectangle" && call.args == box) return true;
    return false;
  };
  EXPECT_TRUE(filledAround(1));
  EXPECT_TRUE(filledAround(2));
  EXPECT_FALSE(filledAround(3));
}

TEST_F(UndoReplayTest, BlockCellsErasedOnEveryLevel) {
  Open(2, "a.kv2");
  block::Grid& grid = block::BlockGrid();
  for (int s : {1, 2})
    for (int level : {0, 2}) grid.Cell(s, level, 4, 5) = {static_cast<uint16_t>(30 + level), 2, 3};
  RoundTrip([&] {
    for (int level = 0; level < block::kLevels; ++level) {
      ASSERT_TRUE(PushBlockCell(OpBlockCellErased, 1, 4, 5, level));
      for (int s : {1, 2}) grid.Cell(s, level, 4, 5).Part = 0;
    }
    EndUndoGroup();
  });
  // Undo redraws the cell (its text shows it) on each open window, then
  // the sheet of the record; redo repaints every open window.
  for (int s : {1, 2, 3}) std::memcpy(grid.Text(s, 4, 5).data(), "AB             ", 15);
  Sheets();
  UndoStep();
  EXPECT_EQ(Sheets(), (std::vector<std::string>{"drawn", "drawn", "drawn", ""}));
  EXPECT_EQ(sheets::CurrentSurface(), 1);
  RedoStep();
  EXPECT_EQ(Sheets(), (std::vector<std::string>{"repaint", "repaint", "repaint", ""}));
}

TEST_F(UndoReplayTest, BlockRectangleClear) {
  block::Grid& grid = block::BlockGrid();
  grid.Cell(1, 0, 0, 0).Part = 77;
  grid.Cell(1, 0, 10, 20).Part = 5;
  grid.Cell(1, 3, 12, 21) = {9, 1, 2};
  std::memcpy(grid.Text(1, 11, 20).data(), "ABCDE|    12345", 15);
  El(1, 3).State = El(1, 4).State = 1;  // selected in Free Mode before: unselected, else untouched by the clear and its replay
  RoundTrip([&] {
    const BlockRect r{10, 20, 12, 21};
    ASSERT_TRUE(PushSnapshot(OpSnapDeletion, 1, kSnapIndexes, 1, &r));
    ClearBlockRegion(1, 10, 20, 12, 21);
    EndUndoGroup();
    TrimUndoHistory();
  }, Unselect, Unselect);
  EXPECT_EQ(grid.Cell(1, 0, 10, 20).Part, 0);
  EXPECT_EQ(grid.Cell(1, 0, 0, 0).Part, 77);
}

TEST_F(UndoReplayTest, RedoOfFreeModeDeletionKeepsCellZero) {
  block::Grid& grid = block::BlockGrid();
  grid.Cell(1, 0, 0, 0) = {120, 1, 0};
  std::memcpy(grid.Text(1, 0, 0).data(), "TEXT           ", 15);
  const std::vector<int> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  RoundTrip([&] {
    for (int e : ten) El(1, e).State = 1;
    const BlockRect* none = nullptr;
    ASSERT_TRUE(PushSnapshot(OpSnapDeletion, 1, kSnapIndexes, 1, none));
    for (int e : ten) El(1, e).State = -1;
    EndUndoGroup();
  }, [&](Before& b) {
    for (int e : ten) b.s1.elements[static_cast<size_t>(e)].State = 0;  // undeleted as normal elements
  });
  EXPECT_EQ(grid.Cell(1, 0, 0, 0).Part, 120);
  EXPECT_EQ(grid.Text(1, 0, 0)[0], 'T');

  // The same record written field by field, as a command may: the cell
  // 0, 0 with an element list is still taken for a Free Mode deletion.
  UndoStep();
  for (int e : ten) El(1, e).State = 1;
  ASSERT_TRUE(WriteUndoSnapshot(1, kSnapIndexes, 1, 0, 0, 0, 0));
  H().Record(H().UndoTop) = UndoRecord{uint32_t(H().SnapshotGeneration), H().UndoGroupId, OpSnapDeletion, 1};
  H().UndoTop += 1;
  H().RedoLimit = H().UndoTop;
  H().SnapshotGeneration += 1;
  EndUndoGroup();
  for (int e : ten) El(1, e).State = -1;
  UndoStep();
  RedoStep();
  EXPECT_EQ(El(1, 1).State, -1);
  EXPECT_EQ(grid.Cell(1, 0, 0, 0).Part, 120);
}

TEST_F(UndoReplayTest, BlockRegionCommandWithTarget) {
  block::Grid& grid = block::BlockGrid();
  grid.Cell(1, 0, 2, 2).Part = 11;
  RoundTrip([&] {
    const BlockRect src{2, 2, 3, 3}, dst{20, 30, 21, 31};
    ASSERT_TRUE(PushSnapshot(OpSnapRegionBefore, 1, kSnapRegionOnly, 1, &src));
    ASSERT_TRUE(PushSnapshot(OpSnapRegionTarget, 1, kSnapRegionOnly, 1, &dst));
    ClearBlockRegion(1, 2, 2, 3, 3);
    grid.Cell(1, 0, 20, 30).Part = 11;
    ASSERT_TRUE(PushSnapshot(OpSnapRegionAfter, 1, kSnapRegionOnly, 1, &dst));
    EndUndoGroup();
  });
}

TEST_F(UndoReplayTest, PastedElementsAppendedAndDrawingOrder) {
  // The pasted elements come back unselected: the undo cleared the selection.
  RoundTrip([] {
    const int first = Count(1);
    for (int i = 0; i < 3; ++i) El(1, Add(1, 4, i, i, i + 9, i + 9)).State = 1;
    ASSERT_TRUE(PushSnapshot(OpSnapAppended, 1, kSnapSelected, first, nullptr));
    EndUndoGroup();
  }, {}, Unselect);
  RoundTrip([] {
    ASSERT_TRUE(PushSnapshot(OpSnapOrderBefore, 1, kSnapOrder, 1, nullptr));
    std::swap(El(1, 1), El(1, 5));
    El(1, 5).State = 1;
    ASSERT_TRUE(PushSnapshot(OpSnapOrderAfter, 1, kSnapOrder, 1, nullptr));
    EndUndoGroup();
  });
}

TEST_F(UndoReplayTest, ControlsFollowTheHistory) {
  app::TForm1 form;
  app::Windows.Form1 = &form;
  sheets::TActForm sheet(1);
  auto* kundo = new QAction(&sheet);
  kundo->setObjectName(QStringLiteral("Kundo1"));
  app::Windows.ActForm[1] = &sheet;

  Change(1, {1}, [](freedata::FreeDataElement& e) { e.Color = 1; });
  EXPECT_TRUE(form.UndoToolButton->isEnabled());
  EXPECT_TRUE(form.UndoinMenu->isEnabled());
  EXPECT_TRUE(kundo->isEnabled());
  EXPECT_FALSE(form.RedoToolButton->isEnabled());

  UndoStep();
  EXPECT_FALSE(form.UndoToolButton->isEnabled());
  EXPECT_FALSE(form.UndoinMenu->isEnabled());
  EXPECT_FALSE(kundo->isEnabled());
  EXPECT_TRUE(form.RedoToolButton->isEnabled());
  EXPECT_TRUE(form.RedoinMenu->isEnabled());

  RedoStep();
  EXPECT_TRUE(form.UndoToolButton->isEnabled());
  EXPECT_FALSE(form.RedoinMenu->isEnabled());

  // After an undo, a new edit cuts the redo history: Redo does nothing.
  UndoStep();
  Change(1, {2}, [](freedata::FreeDataElement& e) { e.Color = 2; });
  EXPECT_FALSE(form.RedoToolButton->isEnabled());
  const Picture now = Take(1);
  RedoStep();
  EXPECT_EQ(Take(1), now);

  ResetUndoHistory();
  EXPECT_FALSE(form.UndoToolButton->isEnabled());
  EXPECT_FALSE(kundo->isEnabled());
  app::Windows.Form1 = nullptr;
  app::Windows.ActForm[1] = nullptr;
}

TEST_F(UndoReplayTest, ClosedWindowsArePassedOver) {
  Change(3, {1}, [](freedata::FreeDataElement& e) { e.Color = 9; });
  Change(3, {2}, [](freedata::FreeDataElement& e) { e.Color = 9; });
  sheets::Doc(3).FileOpen = false;
  const Before b = All();
  UndoStep();
  EXPECT_EQ(H().UndoTop, 1);
  ExpectModel(b, "closed window");
  RedoStep();
  EXPECT_EQ(H().UndoTop, 5);
  ExpectModel(b, "closed window redo");
}

TEST_F(UndoReplayTest, GroupsAreStepsAndRecordsOfOtherSurfacesWait) {
  Change(1, {1}, [](freedata::FreeDataElement& e) { e.Color = 1; });
  const Before middle = All();
  Change(3, {1}, [](freedata::FreeDataElement& e) { e.Color = 3; });
  UndoStep();
  ExpectModel(middle, "one step");
  EXPECT_EQ(sheets::CurrentSurface(), 3);  // the surface of the last record handled
}

TEST_F(UndoReplayTest, UnknownOperationAndDamagedSnapshotStopTheStep) {
  std::vector<plat::MessageRequest> asked;
  plat::SetMessageResponder([&](const plat::MessageRequest& r) {
    asked.push_back(r);
    return plat::MbAnswer::Ok;
  });
  // A record without a rule stops every step at it.
  ASSERT_TRUE(PushRecord(0, static_cast<UndoOp>(50), 1, freedata::FreeDataElement{}));
  EndUndoGroup();
  const Before b = All();
  Sheets();
  UndoStep();
  EXPECT_EQ(H().UndoTop, 2);
  EXPECT_EQ(Sheets(), (std::vector<std::string>{"", "", "", ""}));
  ExpectModel(b, "no rule");

  // A damaged snapshot: nothing read, the record stays on top, the user is told.
  ResetUndoHistory();
  Change(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, [](freedata::FreeDataElement& e) { e.Color = 4; });
  testenv::WriteBytes(SnapshotPath(2), "0\r\n0\r\n0\r\n0\r\n%1\r\n");
  Before changed = All();
  Unselect(changed);
  UndoStep();
  EXPECT_EQ(H().UndoTop, 3);
  EXPECT_EQ(H().SnapshotGeneration, 3);
  ExpectModel(changed, "damaged");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "KORVAL2");
  EXPECT_EQ(asked[0].icon, plat::MbIcon::Warning);
  plat::SetMessageResponder({});
}

TEST_F(UndoReplayTest, NothingWhilePrintRangeIsSet) {
  Change(1, {1}, [](freedata::FreeDataElement& e) { e.Color = 1; });
  app::Commands.PrintRangeEdit = 1;
  const Before b = All();
  UndoStep();
  EXPECT_EQ(H().UndoTop, 3);
  ExpectModel(b, "print range");
  app::Commands.PrintRangeEdit = 0;
  // The paper outline being shown does not stop undo.
  block::BlockMode.PrintRangeShown = true;
  UndoStep();
  EXPECT_EQ(H().UndoTop, 1);
  block::BlockMode.PrintRangeShown = false;
}

}  // namespace
