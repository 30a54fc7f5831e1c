// The multiple-selection panel and moving and copying sheets within a
// drawing and between drawings.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

#include "sheets/sheet_move_copy.h"
#include "sheets/sheet_selection.h"
#include "sheet_tabs_fixture.h"

namespace {

using sheets::Doc;
using sheets::MoveCopyResult;
using Names = std::vector<std::string>;

// Reads the panel through its widgets and drives it with mouse events, so the signal connections
// are tested along with the commands.
class SheetPanel : public SheetTabsTest {
 protected:
  sheets::SheetSelectionPanel* Panel(int w) { return Window(w)->PanelA; }
  QStringList Items(int w) {
    QStringList out;
    for (int i = 0; i < Panel(w)->ListBoxA->count(); ++i) out << Panel(w)->ListBoxA->item(i)->text();
    return out;
  }
  QStringList Files(int w) {
    QStringList out;
    for (int i = 0; i < Panel(w)->ComboBoxA->count(); ++i) out << Panel(w)->ComboBoxA->itemText(i);
    return out;
  }
  // Item rectangles are in viewport coordinates, hence the viewport as target. Without modifiers a
  // click replaces the selection, Ctrl toggles one row and Shift extends the range.
  void Click(int w, int row, Qt::KeyboardModifiers mods = {}) {
    QListWidget* l = Panel(w)->ListBoxA;
    QTest::mouseClick(l->viewport(), Qt::LeftButton, mods, l->visualItemRect(l->item(row)).center());
  }
  void Ok(int w) { QTest::mouseClick(Panel(w)->SpeedButtonA, Qt::LeftButton); }
  // Numbered("S", 3) gives S1, S2, S3. It makes names, not work files.
  static Names Numbered(const std::string& base, int n) {
    Names out;
    for (int k = 1; k <= n; ++k) out.push_back(base + std::to_string(k));
    return out;
  }
};

TEST_F(SheetPanel, TheDrawingListPutsTheOwnDrawingFirstAndOffersTheLowestFreeWindow) {
  Open(1, {"Sheet1"}, 0, "one");
  Open(3, {"Sheet1"}, 0, "three");
  Window(1);
  Window(3);
  sheets::TabMenu2Click(1);
  EXPECT_EQ(Files(1), (QStringList{"one", "three", "(新しいファイル)"}));
  // The map turns a row of the drop-down into a window number. With 1 and 3 open, row 2 is the new
  // file and stands for window 2, the lowest free one.
  EXPECT_EQ(sheets::Tabs.Panel[1].TargetWindowMap, (std::vector<int>{1, 3, 2}));
  EXPECT_TRUE(Panel(1)->ComboBoxA->isEnabled());
  EXPECT_EQ(Items(1), (QStringList{"Sheet1", "(末尾へ移動)"}));
  EXPECT_EQ(Panel(1)->LabelA->text(), QStringLiteral("移動先ファイル"));
  sheets::TabMenu2Click(3);
  EXPECT_EQ(Files(3), (QStringList{"three", "one", "(新しいファイル)"}));
  EXPECT_EQ(sheets::Tabs.Panel[3].TargetWindowMap, (std::vector<int>{3, 1, 2}));

  // Choosing the new file empties the list.
  Panel(1)->ComboBoxA->setCurrentIndex(2);
  // Setting the index from code does not emit Qt's activated signal, so the handler is called by
  // hand.
  sheets::ComboBoxASelect(1, 2);
  EXPECT_TRUE(Items(1).isEmpty());
  // An empty target still has a place, position 0, so OK can go ahead without a click in the list.
  EXPECT_EQ(Panel(1)->ChosenPosition(), 0);

  // With all four windows taken there is no room for a new drawing, and its entry disappears from
  // the list.
  Open(2, {"Sheet1"}, 0, "two");
  Open(4, {"Sheet1"}, 0, "four");
  sheets::TabMenu6Click(1);
  EXPECT_EQ(Files(1), (QStringList{"one", "two", "three", "four"}));
  // A deletion has no target: the drop-down is locked and the copy box hidden. Both must come back
  // when the same panel next opens for a move.
  EXPECT_FALSE(Panel(1)->ComboBoxA->isEnabled());
  EXPECT_FALSE(Panel(1)->CheckBoxA->isVisible());
  sheets::TabMenu2Click(1);
  EXPECT_TRUE(Panel(1)->ComboBoxA->isEnabled()) << "enabled again after a delete selection";
  EXPECT_TRUE(Panel(1)->CheckBoxA->isVisible());
}

// The panel works in two stages with the same list and the same OK button: first the sheets are
// picked, then, in mode 2, the place they go to.
TEST_F(SheetPanel, ChoosingSeveralSheetsThenTheirPlace) {
  Open(1, {"A", "B", "C", "D", "E"}, 4);
  Window(1);
  sheets::TabMenu5Click(1);
  EXPECT_EQ(Panel(1)->LabelB->text(), QStringLiteral("移動元または複写元の選択"));
  Click(1, 1);
  Click(1, 3, Qt::ShiftModifier);
  // A reference, not a copy, so the check after the second stage reads the live flags again.
  const auto& picked = sheets::Tabs.Bar[1].PickedTabFlags;
  EXPECT_EQ(std::vector<int>(picked.begin(), picked.begin() + 5), (std::vector<int>{0, 1, 1, 1, 0}));
  Ok(1);
  EXPECT_EQ(sheets::Tabs.Panel[1].PanelAMode, 2);
  EXPECT_EQ(Items(1).back(), QStringLiteral("(末尾へ移動)"));
  EXPECT_EQ(Panel(1)->ChosenPosition(), -1) << "no place chosen yet";
  Ok(1);
  EXPECT_TRUE(Panel(1)->isVisible()) << "no place within the drawing: the panel stays";
  // In this stage a click on A chooses position 0. It must not alter the flags, or A would join
  // the sheets being moved.
  Click(1, 0);
  EXPECT_EQ(std::vector<int>(picked.begin(), picked.begin() + 5), (std::vector<int>{0, 1, 1, 1, 0}));
  Ok(1);
  EXPECT_FALSE(Panel(1)->isVisible());
  // B, C and D go before A and keep their order. E was last and still is, so its index stays 4.
  EXPECT_EQ(TabsOf(1), (Names{"B", "C", "D", "A", "E"}));
  EXPECT_EQ(Doc(1).SheetTabIndex, 4) << "E stays the sheet in memory";
  EXPECT_EQ(Mark(1), 5);
}

TEST_F(SheetPanel, PrintChoiceStartsFromTheFlagsAndBelongsToItsWindow) {
  Open(1, {"S1", "S2", "S3"});
  Open(2, {"T1", "T2", "T3"}, 0, "other");
  Window(1);
  Window(2);
  sheets::N186Click(1);
  EXPECT_EQ(Panel(1)->LabelB->text(), QStringLiteral("印刷シートの選択"));
  Click(1, 0);
  // Ctrl adds S3 and leaves S1 selected; a plain click would have dropped S1.
  Click(1, 2, Qt::ControlModifier);
  Ok(1);
  EXPECT_FALSE(Panel(1)->isVisible());
  EXPECT_TRUE(sheets::PrintTabChosen(1, 0));
  EXPECT_FALSE(sheets::PrintTabChosen(1, 1));
  EXPECT_TRUE(sheets::PrintTabChosen(1, 2));
  EXPECT_FALSE(sheets::PrintTabChosen(2, 0)) << "window 2's sheets were not chosen";

  // Opening again selects the rows from the stored flags, so S1 and S3 come back selected.
  sheets::N186Click(1);
  EXPECT_TRUE(Panel(1)->ListBoxA->item(0)->isSelected());
  EXPECT_FALSE(Panel(1)->ListBoxA->item(1)->isSelected());
  EXPECT_TRUE(Panel(1)->ListBoxA->item(2)->isSelected());
  sheets::N186Click(2);
  EXPECT_TRUE(Panel(2)->ListBoxA->selectedItems().isEmpty());

  // A click flags at once; cancel keeps it. OK with nothing selected clears.
  Click(2, 1);
  QTest::mouseClick(Panel(2)->SpeedButtonB, Qt::LeftButton);
  EXPECT_TRUE(sheets::PrintTabChosen(2, 1));
  // The print choice belongs to one window at a time: the click in window 2 took it away from
  // window 1.
  EXPECT_FALSE(sheets::PrintTabChosen(1, 0));
  sheets::N186Click(2);
  Panel(2)->ListBoxA->clearSelection();
  Ok(2);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(sheets::PrintTabChosen(2, i));
}

TEST_F(SheetPanel, DeletingChosenSheetsLeavesTheRestAndShowsTheFirst) {
  Open(1, {"Sheet1", "Sheet2", "Sheet3", "Sheet4", "Sheet10"}, 3, "plan");
  const QString side = scratch + "/planBMP";
  plat::MakeFolder(side);
  // Sheet10 begins with the name Sheet1, so a plain prefix match would catch its image too. The
  // upper-case extension checks that case does not matter.
  for (const char* f : {"Sheet1BMP01.bmp", "Sheet10BMP01.bmp", "Sheet2BMP05.BMP", "Sheet4BMP01.bmp"})
    testenv::WriteBytes(side + "/" + f, "x");
  Window(1);
  SetMark(1, 44);  // Sheet4 in memory, stored before the deletion
  // Any value other than 1 would do; finding 1 afterwards shows that the undo history was reset.
  undo::UndoStore.UndoTop = 6;
  sheets::TabMenu6Click(1);
  Click(1, 0);
  Click(1, 1, Qt::ControlModifier);
  Ok(1);
  // The current sheet was Sheet4, yet the first remaining one, Sheet3 with mark 3, is shown. The
  // edit on Sheet4 survives because memory was stored before the switch: its file holds 44 instead
  // of 4.
  EXPECT_EQ(TabsOf(1), (Names{"Sheet3", "Sheet4", "Sheet10"}));
  EXPECT_EQ(Doc(1).SheetTabIndex, 0);
  EXPECT_EQ(Mark(1), 3);
  EXPECT_EQ(MarkInFile(WorkFile(1, "Sheet4")), 44);
  EXPECT_FALSE(QFile::exists(WorkFile(1, "Sheet1")));
  EXPECT_FALSE(QFile::exists(WorkFile(1, "Sheet2")));
  EXPECT_EQ(undo::UndoStore.UndoTop, 1);
  EXPECT_TRUE(Doc(1).Modified);
  EXPECT_FALSE(Panel(1)->isVisible());
  // Only the images of Sheet1 and Sheet2, not those of Sheet10.
  EXPECT_EQ(testenv::ReadBytes(side + "/BMPText.txt"),
            (side + "/Sheet1BMP01.bmp\r\n" + side + "/Sheet2BMP05.BMP\r\n").toStdString());

  // Every sheet chosen: refused.
  sheets::TabMenu6Click(1);
  // A drawing must keep at least one sheet. The refusal changes no tab but does close the panel.
  Panel(1)->ListBoxA->selectAll();
  messages.clear();
  Ok(1);
  EXPECT_TRUE(Said(QStringLiteral("全シートを削除することはできません。")));
  EXPECT_EQ(TabsOf(1).size(), 3u);
  EXPECT_FALSE(Panel(1)->isVisible());
}

TEST_F(SheetPanel, APanelWhoseSheetsChangedFillsAgainInsteadOfActing) {
  Open(1, {"Sheet1", "Sheet2", "Sheet3"});
  Window(1);
  sheets::TabMenu6Click(1);
  Click(1, 1);  // Sheet2
  // The picks are kept by position. Acting on flag 1 now would delete the new Sheet4 instead of
  // the chosen Sheet2.
  ASSERT_TRUE(sheets::TabMenu1Click(1));  // Sheet4 after Sheet1: position 1 is Sheet4 now
  Ok(1);
  EXPECT_EQ(TabsOf(1), (Names{"Sheet1", "Sheet4", "Sheet2", "Sheet3"}));
  EXPECT_TRUE(Panel(1)->isVisible());
  EXPECT_EQ(Items(1), (QStringList{"Sheet1", "Sheet4", "Sheet2", "Sheet3"}));
  EXPECT_TRUE(Panel(1)->ListBoxA->selectedItems().isEmpty());

  // Another drawing opened meanwhile: the drop-down is read again too.
  sheets::TabMenu2Click(1);
  Open(2, {"X"}, 0, "two");
  // Row 4 is the entry after the four sheets, which means the end.
  Click(1, 4);
  Ok(1);
  EXPECT_EQ(TabsOf(1).size(), 4u);
  EXPECT_TRUE(Files(1).contains("two"));
}

// --- Moving and copying ------------------------------------------------------------

class MoveCopy : public SheetPanel {};

TEST_F(MoveCopy, OneSheetWithinTheDrawing) {
  Open(1, {"Sheet1", "Sheet1(2)", "X"});
  SetMark(1, 70);
  // The arguments are source window, target window, copy or move, and position. Sheet1(2) is
  // taken, so the copy becomes Sheet1(3).
  EXPECT_EQ(sheets::MoveOrCopyOneSheet(1, 1, true, 3), MoveCopyResult::Done);
  EXPECT_EQ(TabsOf(1), (Names{"Sheet1", "Sheet1(2)", "X", "Sheet1(3)"}));
  EXPECT_EQ(Doc(1).SheetTabIndex, 0);
  EXPECT_EQ(FirstLine(WorkFile(1, "Sheet1(3)")), "Sheet1(3)");
  // The edit made in memory is in the copy, although the file of Sheet1 was written with mark 1.
  EXPECT_EQ(MarkInFile(WorkFile(1, "Sheet1(3)")), 70);

  Open(1, Numbered("S", 5), 1);
  // The position counts in the order before the move: S2 goes before S5, then at index 4. Taking
  // S2 out shifts the rest down, so it ends at index 3.
  EXPECT_EQ(sheets::MoveOrCopyOneSheet(1, 1, false, 4), MoveCopyResult::Done);
  EXPECT_EQ(TabsOf(1), (Names{"S1", "S3", "S4", "S2", "S5"}));
  EXPECT_EQ(Doc(1).SheetTabIndex, 3);
  EXPECT_EQ(Mark(1), 2);
  EXPECT_EQ(sheets::MoveOrCopyOneSheet(1, 1, false, -1), MoveCopyResult::NoPosition);
}

TEST_F(MoveCopy, OneSheetIntoAnotherDrawingTakesAFreeName) {
  Open(1, {"Plan", "Other"}, 0, "one");
  // PLAN and Plan differ in case alone and still count as the same name, so the moved sheet
  // becomes Plan(2).
  Open(2, {"PLAN", "Z"}, 1, "two");
  SetMark(2, 90);  // window 2 keeps its sheet in memory
  const QString folder = files::WorkFolder(1);
  // PlanXBMP01.bmp also starts with Plan but does not belong to that sheet; it must not travel
  // with it.
  for (const char* f : {"PlanBMP01.bmp", "PlanXBMP01.bmp"}) testenv::WriteBytes(folder + "/" + f, "BM");
  EXPECT_EQ(sheets::MoveOrCopyOneSheet(1, 2, false, 1), MoveCopyResult::Done);
  EXPECT_EQ(TabsOf(2), (Names{"PLAN", "Plan(2)", "Z"}));
  // The new tab lands before Z, so the index of Z goes from 1 to 2 while its sheet, with the
  // unsaved mark 90, stays in memory.
  EXPECT_EQ(Doc(2).SheetTabIndex, 2);
  EXPECT_EQ(Mark(2), 90);
  EXPECT_EQ(FirstLine(WorkFile(2, "Plan(2)")), "Plan(2)");
  EXPECT_EQ(MarkInFile(WorkFile(2, "Plan(2)")), 1);
  EXPECT_TRUE(QFile::exists(files::WorkFolder(2) + "/Plan(2)BMP01.bmp"));
  EXPECT_FALSE(QFile::exists(files::WorkFolder(2) + "/Plan(2)XBMP01.bmp"));
  EXPECT_EQ(TabsOf(1), (Names{"Other"}));
  EXPECT_EQ(Mark(1), 2);
  EXPECT_TRUE(Doc(1).Modified);
  EXPECT_TRUE(Doc(2).Modified);
}

TEST_F(MoveCopy, MovingTheOnlySheetClosesTheSourceWithoutAQuestion) {
  Open(1, {"Sheet1"}, 0, "one");
  Open(2, {"Sheet1"}, 0, "two");
  // Unsaved changes would be a reason to ask before closing; the empty message list shows that no
  // box came up.
  Doc(1).Modified = true;
  EXPECT_EQ(sheets::MoveOrCopyOneSheet(1, 2, false, 1), MoveCopyResult::Done);
  EXPECT_FALSE(Doc(1).FileOpen);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(TabsOf(2), (Names{"Sheet1", "Sheet1(2)"}));
}

TEST_F(MoveCopy, MovingTheLastTabAwayShowsTheNewLastTab) {
  Open(1, {"A", "B", "C"}, 2, "one");
  Open(2, {"X"}, 0, "two");
  EXPECT_EQ(sheets::MoveOrCopyOneSheet(1, 2, false, 0), MoveCopyResult::Done);
  EXPECT_EQ(TabsOf(2), (Names{"C", "X"}));
  // C was inserted at 0, in front of X, so the current index of the target moves up by one.
  EXPECT_EQ(Doc(2).SheetTabIndex, 1);
  EXPECT_EQ(TabsOf(1), (Names{"A", "B"}));
  // Index 2 no longer exists once C has gone; B at index 1 takes its place and is loaded with mark
  // 2.
  EXPECT_EQ(Doc(1).SheetTabIndex, 1);
  EXPECT_EQ(Mark(1), 2);
}

TEST_F(MoveCopy, CopyingChosenSheetsIntoANewDrawing) {
  Open(1, {"A", "B", "C"}, 0, "one");
  Open(3, {"Y"}, 0, "three");
  for (int s : {1, 2, 3}) Window(s);
  sheets::TabMenu5Click(1);
  Click(1, 0);
  Click(1, 2, Qt::ControlModifier);
  // The box turns the move into a copy, which is why drawing one still has its three sheets at the
  // end.
  Panel(1)->CheckBoxA->setChecked(true);
  Ok(1);
  // The rows are one, three and the new file, so row 2 leads to window 2, the free one between
  // them.
  Panel(1)->ComboBoxA->setCurrentIndex(2);
  sheets::ComboBoxASelect(1, 2);
  Ok(1);
  // Filling window 2 must not leave it as the current surface; the user is still working in window
  // 1.
  EXPECT_EQ(sheets::Surfaces.CurrentSurface, 1);
  EXPECT_FALSE(Panel(1)->isVisible());
  EXPECT_TRUE(Doc(2).FileOpen);
  EXPECT_EQ(Doc(2).Title, "nonamed2");
  EXPECT_EQ(TabsOf(2), (Names{"A", "C"}));
  EXPECT_EQ(Doc(2).SheetTabIndex, 0);
  EXPECT_EQ(Mark(2), 1) << "the first sheet is shown";
  EXPECT_EQ(MarkInFile(WorkFile(2, "C")), 3);
  EXPECT_EQ(TabsOf(1), (Names{"A", "B", "C"}));
  EXPECT_TRUE(Doc(2).Modified);
}

TEST_F(MoveCopy, ChosenSheetsWithinTheDrawing) {
  Open(1, Numbered("S", 5), 2);
  // To the end: the old order, the sheet in memory stays current.
  EXPECT_EQ(sheets::MoveOrCopyPickedSheets(1, 1, false, 5, {3, 1}), MoveCopyResult::Done);
  // The picks came as 3, 1 but land in tab order, S2 before S4. S3 in memory moves from index 2 to
  // 1.
  EXPECT_EQ(TabsOf(1), (Names{"S1", "S3", "S5", "S2", "S4"}));
  EXPECT_EQ(Doc(1).SheetTabIndex, 1);
  EXPECT_EQ(Mark(1), 3);
  // Before a sheet that is not among them.
  EXPECT_EQ(sheets::MoveOrCopyPickedSheets(1, 1, false, 1, {3, 4}), MoveCopyResult::Done);
  // Positions 3 and 4 are now S2 and S4, and position 1 is S3, the sheet they go before.
  EXPECT_EQ(TabsOf(1), (Names{"S1", "S2", "S4", "S3", "S5"}));
  EXPECT_EQ(Doc(1).SheetTabIndex, 3);
  // Copies before S4.
  EXPECT_EQ(sheets::MoveOrCopyPickedSheets(1, 1, true, 2, {0, 4}), MoveCopyResult::Done);
  EXPECT_EQ(TabsOf(1), (Names{"S1", "S2", "S1(2)", "S5(2)", "S4", "S3", "S5"}));
  // Two copies were put in front of S3, so its index rises from 3 to 5.
  EXPECT_EQ(Doc(1).SheetTabIndex, 5);
  EXPECT_EQ(MarkInFile(WorkFile(1, "S5(2)")), 5);
}

TEST_F(MoveCopy, TheSheetLimitCountsTheTarget) {
  Open(1, {"S1", "S2"});
  // The tab list is lengthened by hand; Open wrote work files for S1 and S2 alone. The sheets
  // copied below are among those two.
  Doc(1).SheetTabs = Numbered("S", 999);
  Doc(1).SheetCount = 999;
  // 999 and 2 make 1001, over the limit of 1000, and nothing is copied, not even the one sheet
  // that would fit. The single copy below reaches exactly 1000 and passes.
  EXPECT_EQ(sheets::MoveOrCopyPickedSheets(1, 1, true, 999, {0, 1}), MoveCopyResult::LimitRefused);
  EXPECT_TRUE(Said(QStringLiteral("１つのファイルのSheetの最大数は1000Sheetsです。")));
  EXPECT_EQ(TabsOf(1).size(), 999u);
  EXPECT_EQ(sheets::MoveOrCopyOneSheet(1, 1, true, 999), MoveCopyResult::Done);
  EXPECT_EQ(TabsOf(1).size(), 1000u);
  EXPECT_EQ(TabsOf(1).back(), "S1(2)");
  EXPECT_EQ(sheets::MoveOrCopyPickedSheets(1, 1, false, 0, {5, 6}), MoveCopyResult::Done) << "moves never meet it";
  messages.clear();
  Open(2, {"X"}, 0, "two");
  // A move between drawings adds a sheet to the target, so a full target refuses it, however few
  // sheets the source has.
  EXPECT_EQ(sheets::MoveOrCopyOneSheet(2, 1, false, 0), MoveCopyResult::LimitRefused);
  EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
