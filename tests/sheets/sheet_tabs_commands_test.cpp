// Commands of the tab bar: pop-up, insert, rename, delete, reorder and copy
// by dragging, and the sheet search.
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include "sheets/sheet_selection.h"
#include "sheets/sheet_tab_commands.h"
#include "sheet_tabs_fixture.h"

namespace {

using sheets::Doc;
using Names = std::vector<std::string>;

// Fixture for the tab commands, driven through real mouse and key events or called directly. The
// tests follow a sheet by its mark: the sheets of an opened file carry 1, 2, 3 and so on, so Mark
// tells which one is in memory and MarkInFile which one a work file holds, whatever the tabs are
// called.
class TabCommands : public SheetTabsTest {
 protected:
  // Two bytes are enough, as the tests look only at which image names exist in the work folder.
  void TouchImage(int w, const QString& name) { testenv::WriteBytes(files::WorkFolder(w) + "/" + name, "BM"); }
  bool HasFile(int w, const QString& name) { return QFile::exists(files::WorkFolder(w) + "/" + name); }
  // A drag on the tab control from one tab to another, with Ctrl held at
  // the press or not.
  void Drag(int w, int from, QPoint to, bool ctrlAtPress) {
    sheets::SheetTabControl* tc = Strip(w);
    const Qt::KeyboardModifiers mods = ctrlAtPress ? Qt::ControlModifier : Qt::NoModifier;
    QTest::mousePress(tc, Qt::LeftButton, mods, TabCentre(w, from));
    // The first move stays close to the press point and the second goes to the target, so the
    // control sees a movement under way before the drop position.
    QTest::mouseMove(tc, TabCentre(w, from) + QPoint(8, 0));
    QTest::mouseMove(tc, to);
    // The bar is gone once the button is up, so it has to be read between the last move and the
    // release.
    barDuringDrag = tc->InsertionBar();
    // Released without a modifier even for a Ctrl drag: whether it copies or moves is settled at
    // the press.
    QTest::mouseRelease(tc, Qt::LeftButton, {}, to);
  }
  QRect barDuringDrag;
};

TEST_F(TabCommands, InsertPutsTheFirstFreeSheetNameAfterTheCurrentTab) {
  struct Case {
    Names before;
    int current;
    Names after;
  } cases[] = {
      {{"Sheet1", "Sheet3"}, 0, {"Sheet1", "Sheet2", "Sheet3"}},
      {{"sheet1"}, 0, {"sheet1", "Sheet2"}},
      {{"Sheet2", "A", "B"}, 1, {"Sheet2", "A", "Sheet1", "B"}},
  };
  // The lowest free number is used, and case doesn't count: "sheet1" already takes Sheet1, so
  // Sheet2 follows. With Sheet2, A and B the free number is 1, and the new tab goes in at index 2,
  // right after the current one.
  for (const Case& c : cases) {
    Open(1, c.before, c.current);
    ASSERT_TRUE(sheets::TabMenu1Click(1));
    EXPECT_EQ(TabsOf(1), c.after);
    EXPECT_EQ(Doc(1).SheetTabIndex, c.current) << "the current tab stays";
    EXPECT_EQ(Doc(1).SheetCount, static_cast<int>(c.after.size()));
    EXPECT_TRUE(Doc(1).Modified);
    const std::string added = c.after[static_cast<size_t>(c.current) + 1];
    // A work file starts with its sheet's name, so the insert must write that line and not merely
    // add a tab.
    EXPECT_EQ(FirstLine(WorkFile(1, added)), added);
    EXPECT_EQ(MarkInFile(WorkFile(1, added)), 0) << "an empty sheet";
  }
}

TEST_F(TabCommands, ThousandSheetsRefuseInsertAndCopyButStillReorder) {
  Names many;
  for (int k = 1; k <= 1000; ++k) many.push_back("S" + std::to_string(k));
  Open(1, {"S1", "S2"});
  // The thousand names go straight into the document, which avoids opening that many sheets. The
  // list and SheetCount have to be changed together.
  Doc(1).SheetTabs = many;
  Doc(1).SheetCount = 1000;
  Window(1, 600);
  EXPECT_FALSE(sheets::TabMenu1Click(1));
  EXPECT_FALSE(sheets::CopyCurrentSheetAfter(1, 0));
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_TRUE(Said(QStringLiteral("１つのファイルのSheetの最大数は1000Sheetsです。")));
  EXPECT_EQ(TabsOf(1), many);
  // A reorder leaves the number of sheets as it is, so the limit doesn't stop it and S1 moves to
  // index 1.
  Drag(1, 0, TabCentre(1, 1), false);
  EXPECT_EQ(TabsOf(1)[1], "S1");
}

TEST_F(TabCommands, RenameInPlaceChecksTheNameAndRenamesTheWorkFile) {
  struct Case {
    QString typed;
    std::string tabAfter;  // empty: refused, the editor stays open
    bool message;
  } cases[] = {
      {QStringLiteral("SHEET1"), "SHEET1", false},  // the tab itself is not compared with
      {QStringLiteral("  Plan\t"), "Plan", false},
      {QStringLiteral("平面　図"), sjis::FromUtf8("平面図"), false},
      {QStringLiteral("sheet2"), "", true},     // taken by Sheet2
      {QStringLiteral("　 　"), "", false},     // nothing left: nothing happens
      {QStringLiteral("a/b"), "", true},
      {QStringLiteral("..\\x"), "", true},
      {QStringLiteral("x..y"), "", true},
      {QStringLiteral(".hidden"), "", true},
      {QStringLiteral("a:b"), "", true},
      {QStringLiteral("a\x01z"), "", true},
      {QStringLiteral("caf\u00e9"), "", true},  // a character CP932 cannot hold
  };
  // Spaces are removed before the name is judged, at the ends and, for the full-width space, also
  // inside. Path separators, double dots, a leading dot, a colon, control characters and
  // characters outside the code page are refused, since the name becomes part of a file name.
  for (const Case& c : cases) {
    Open(1, {"Sheet1", "Sheet2"});
    messages.clear();
    sheets::SheetTabBar* bar = Window(1);
    // The editor opens at the x kept from the pop-up, hence left edge 100. Its top is 380 - 20 - 5
    // = 355, above the lower edge of the window.
    sheets::Tabs.Bar[1].PopupX = 100;
    sheets::TabMenu4Click(1);
    QLineEdit* e = bar->EditRename;
    ASSERT_TRUE(e->isVisible());
    EXPECT_EQ(e->text(), QStringLiteral("Sheet1"));
    EXPECT_EQ(e->geometry(), QRect(100, 380 - 20 - 5, 90, 20));
    EXPECT_TRUE(sheets::SheetTabRenameActive(1));
    e->setText(c.typed);
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(!messages.empty(), c.message) << c.typed.toStdString();
    // A refusal must leave everything as it was: the tabs, the work file under its old name and
    // the Modified flag. Only the editor stays open.
    if (c.tabAfter.empty()) {
      EXPECT_EQ(TabsOf(1), (Names{"Sheet1", "Sheet2"})) << c.typed.toStdString();
      EXPECT_TRUE(e->isVisible());
      EXPECT_TRUE(QFile::exists(WorkFile(1, "Sheet1")));
      EXPECT_FALSE(Doc(1).Modified);
    } else {
      EXPECT_EQ(TabsOf(1)[0], c.tabAfter);
      EXPECT_FALSE(e->isVisible());
      EXPECT_TRUE(Doc(1).Modified);
      // The mark shows that the old sheet's content moved to the new file name and that no empty
      // file was made.
      EXPECT_EQ(MarkInFile(WorkFile(1, c.tabAfter)), 1);
      EXPECT_FALSE(QFile::exists(WorkFile(1, "Sheet1")));
    }
    // The editor's visibility and the active state differ: after a refused name the editor is
    // still visible but the rename is no longer active, while a name that cleans to nothing leaves
    // it active.
    EXPECT_EQ(sheets::SheetTabRenameActive(1), sheets::CleanSheetNameText(c.typed).isEmpty());
    e->hide();
  }
}

TEST_F(TabCommands, RenameRenamesOnlyTheSheetNamePrefixOfItsImages) {
  // The names are chosen to overlap. BBMP01.bmp is sheet B plus BMP01, while BBBMP01.bmp is sheet
  // BB plus BMP01 and also starts with B. Neither a bare prefix match nor a replacement of every B
  // would pass.
  Open(1, {"B", "BB"});
  for (const char* f : {"BBMP01.bmp", "BBMP02.bmp", "BBBMP01.bmp"}) TouchImage(1, f);
  const QString folder = files::WorkFolder(1);
  // ImageName holds code page bytes, so the path is converted before it is stored and converted
  // back for the comparison.
  auto cp = [](const QString& s) {
    std::string out;
    sjis::FromUnicode(s, out);
    return out;
  };
  // Paths stored in the document have to follow the files on disk. Slot 3 belongs to the renamed
  // sheet and must change, slot 4 to BB and must not.
  Doc(1).ImageName[3] = cp(folder + "/BBMP02.bmp");
  Doc(1).ImageName[4] = cp(folder + "/BBBMP01.bmp");

  EXPECT_EQ(sheets::RenameSheetTo(1, 0, QStringLiteral("C")), sheets::RenameResult::Renamed);
  EXPECT_TRUE(HasFile(1, "CBMP01.bmp")) << "the tail keeps its B";
  EXPECT_TRUE(HasFile(1, "CBMP02.bmp"));
  EXPECT_FALSE(HasFile(1, "BBMP01.bmp"));
  EXPECT_TRUE(HasFile(1, "BBBMP01.bmp")) << "sheet BB keeps its image";
  EXPECT_EQ(sjis::ToUnicode(Doc(1).ImageName[3]), folder + "/CBMP02.bmp");
  EXPECT_EQ(sjis::ToUnicode(Doc(1).ImageName[4]), folder + "/BBBMP01.bmp");
}

TEST_F(TabCommands, DeleteDropsTheCurrentSheetAndShowsTheOneBefore) {
  struct Case {
    int current;
    Names after;
    int shown;  // current index afterwards
    int mark;
  } cases[] = {{1, {"Sheet1", "Sheet3"}, 0, 1}, {0, {"Sheet2", "Sheet3"}, 0, 2}, {2, {"Sheet1", "Sheet2"}, 1, 2}};
  // After the deletion the index goes one down but not below 0. Deleting the first of three keeps
  // index 0, which is now Sheet2 with mark 2; deleting the last shows index 1, also Sheet2.
  for (const Case& c : cases) {
    Open(1, {"Sheet1", "Sheet2", "Sheet3"}, c.current);
    const std::string gone = TabsOf(1)[static_cast<size_t>(c.current)];
    // A value above 1 is planted so that the check below can see the undo history being dropped
    // along with the sheet.
    undo::UndoStore.UndoTop = 9;
    messages.clear();
    sheets::TabMenu3Click(1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].buttons, plat::MbButtons::YesNo);
    EXPECT_EQ(TabsOf(1), c.after);
    EXPECT_EQ(Doc(1).SheetCount, 2);
    EXPECT_EQ(Doc(1).SheetTabIndex, c.shown);
    EXPECT_EQ(Mark(1), c.mark);
    EXPECT_FALSE(QFile::exists(WorkFile(1, gone)));
    EXPECT_EQ(undo::UndoStore.UndoTop, 1);
    EXPECT_TRUE(Doc(1).Modified);
  }
  // No: nothing changes. The only sheet: refused.
  Open(1, {"Sheet1", "Sheet2"});
  // Queues a No for the next question. The cases above queued nothing and the deletion went ahead.
  answers = {plat::MbAnswer::No};
  sheets::TabMenu3Click(1);
  EXPECT_EQ(TabsOf(1), (Names{"Sheet1", "Sheet2"}));
  Open(1, {"Sheet1"});
  messages.clear();
  sheets::TabMenu3Click(1);
  EXPECT_TRUE(Said(QStringLiteral("全シートを削除することはできません。")));
  EXPECT_EQ(TabsOf(1), (Names{"Sheet1"}));
}

TEST_F(TabCommands, DeletingListsOnlyThatSheetsSideFolderImages) {
  Open(1, {"Sheet1", "Sheet10"}, 0, "plan");
  const QString side = scratch + "/planBMP";
  plat::MakeFolder(side);
  // Two files match, one with the extension in capitals and one in small letters. Sheet10 shares
  // only the start of the name, xSheet1 only its end, and the text file is no image, so these
  // three stay off the list.
  for (const char* f : {"Sheet1BMP01.BMP", "Sheet1BMP02.bmp", "Sheet10BMP01.BMP", "xSheet1BMP01.bmp", "notes.txt"})
    testenv::WriteBytes(side + "/" + f, "x");
  sheets::TabMenu3Click(1);
  const QString list = side + "/BMPText.txt";
  EXPECT_EQ(sjis::ToUnicode(Doc(1).DeletedSheetImageList), list);
  // The list holds full paths, and each one ends in CR LF, the last included.
  const std::string expected = (side + "/Sheet1BMP01.BMP\r\n" + side + "/Sheet1BMP02.bmp\r\n").toStdString();
  EXPECT_EQ(testenv::ReadBytes(list), expected);

  // Without a side folder there is no list.
  QDir(side).removeRecursively();
  // Removing the folder took the first list with it, so a list found after this second deletion
  // could only be a new one.
  Open(1, {"Sheet1", "Sheet10"}, 0, "plan");
  sheets::TabMenu3Click(1);
  EXPECT_FALSE(QFile::exists(list));
}

TEST_F(TabCommands, DraggingATabMovesItWithItsSheet) {
  Open(1, {"A", "B", "C", "D"});
  Window(1);
  // The rectangle is taken before the drag, since the drop reorders the tabs and this index then
  // belongs to another one.
  const QRect c = Strip(1)->TabRect(2);
  Drag(1, 0, TabCentre(1, 2), false);
  // Going right, the bar sits on the right edge of the tab under the pointer, because the moved
  // tab will land behind it; going left it sits on the left edge.
  EXPECT_EQ(barDuringDrag, QRect(c.right() - 2, 0, 4, c.height()));
  EXPECT_EQ(TabsOf(1), (Names{"B", "C", "A", "D"}));
  // The current index follows the dragged sheet from 0 to 2, so no other sheet has to be loaded.
  EXPECT_EQ(Doc(1).SheetTabIndex, 2);
  EXPECT_EQ(Mark(1), 1) << "the moved sheet stays in memory";
  EXPECT_TRUE(Doc(1).Modified);
  EXPECT_TRUE(Strip(1)->InsertionBar().isEmpty()) << "the bar goes with the drag";

  // Back to the left: the bar stood at the left edge of the tab dropped on.
  const QRect target = Strip(1)->TabRect(0);
  Drag(1, 2, TabCentre(1, 0), false);
  EXPECT_EQ(barDuringDrag, QRect(target.left() - 1, 0, 4, target.height()));
  EXPECT_EQ(TabsOf(1), (Names{"A", "B", "C", "D"}));

  // Dropped on itself: no bar, nothing changes.
  Open(1, {"Alpha sheet", "Bravo sheet"});
  Drag(1, 0, TabCentre(1, 0) + QPoint(12, 0), false);
  EXPECT_TRUE(barDuringDrag.isEmpty());
  EXPECT_EQ(TabsOf(1), (Names{"Alpha sheet", "Bravo sheet"}));
  EXPECT_FALSE(Doc(1).Modified);
}

TEST_F(TabCommands, CtrlDragCopiesTheSheetAfterTheTabUnderTheDrop) {
  Open(1, {"A", "B", "C"});
  Window(1);
  SetMark(1, 50);  // not yet stored: the copy takes it
  const QRect b = Strip(1)->TabRect(1);
  Drag(1, 0, TabCentre(1, 1), true);
  EXPECT_EQ(barDuringDrag, QRect(b.right() - 2, 0, 4, b.height()));
  EXPECT_EQ(TabsOf(1), (Names{"A", "B", "A(2)", "C"}));
  EXPECT_EQ(Doc(1).SheetTabIndex, 0) << "the source stays current";
  EXPECT_EQ(FirstLine(WorkFile(1, "A(2)")), "A(2)");
  // The mark 50 existed only in memory, so the copy must be made from the current state and not
  // from the stored file.
  EXPECT_EQ(MarkInFile(WorkFile(1, "A(2)")), 50);
  EXPECT_EQ(FirstLine(WorkFile(1, "A")), "A");

  // Ended outside the tabs: the copy goes first; names count on.
  QTest::mousePress(Strip(1), Qt::LeftButton, Qt::ControlModifier, TabCentre(1, 0));
  QTest::mouseMove(Strip(1), TabCentre(1, 1));
  QTest::mouseRelease(Strip(1), Qt::LeftButton, {}, QPoint(-40, -40));
  // A(2) is taken, so the next copy is A(3). Inserted at the front, it pushes the source from
  // index 0 to 1, and the current index has to follow.
  EXPECT_EQ(TabsOf(1), (Names{"A(3)", "A", "B", "A(2)", "C"}));
  EXPECT_EQ(Doc(1).SheetTabIndex, 1);

  // A copy of A(2) is A(2)(2).
  ASSERT_TRUE(sheets::SwitchSheet(1, 3));
  ASSERT_TRUE(sheets::CopyCurrentSheetAfter(1, 4));
  EXPECT_EQ(TabsOf(1).back(), "A(2)(2)");

  // Ctrl pressed only after the press: a move.
  Open(1, {"A", "B", "C"});
  QTest::mousePress(Strip(1), Qt::LeftButton, {}, TabCentre(1, 0));
  QTest::mouseMove(Strip(1), TabCentre(1, 1), -1);
  // Ctrl is held only at the release here, so the sheet moves and no copy appears.
  QTest::mouseRelease(Strip(1), Qt::LeftButton, Qt::ControlModifier, TabCentre(1, 1));
  EXPECT_EQ(TabsOf(1), (Names{"B", "A", "C"}));
}

TEST_F(TabCommands, CopiesOfSheetsFollowTheirImagesByPrefixOnly) {
  // PPBMP01.bmp also starts with P. Taken for an image of sheet P it would be copied as
  // P(2)PBMP01.bmp, which the second check rules out.
  Open(1, {"P", "PP"});
  for (const char* f : {"PBMP01.bmp", "PPBMP01.bmp"}) TouchImage(1, f);
  ASSERT_TRUE(sheets::CopyCurrentSheetAfter(1, 1));
  EXPECT_TRUE(HasFile(1, "P(2)BMP01.bmp"));
  EXPECT_FALSE(HasFile(1, "P(2)PBMP01.bmp"));
  EXPECT_TRUE(HasFile(1, "PBMP01.bmp"));
}

TEST_F(TabCommands, SearchSteppsThroughMatchingSheetsWithoutWrapping) {
  Open(1, {"Sheet1", "Plan", "Sheet2"}, 1);
  sheets::SheetTabBar* bar = Window(1);
  sheets::ShowSheetSearch(1);
  // The panel's top is 380 - 226 - 5 = 149, the same 5 pixel gap as under the rename editor.
  EXPECT_EQ(bar->PanelE->geometry(), QRect(10, 380 - 226 - 5, 160, 226));
  ASSERT_EQ(bar->PanelE->ListBoxB->count(), 3);
  EXPECT_EQ(bar->PanelE->ListBoxB->currentRow(), 1);
  bar->PanelE->Edit5->setText(QStringLiteral("SHEET"));
  QTest::mouseClick(bar->PanelE->SpeedButton115, Qt::LeftButton);
  // The first hit is index 0 although tab 1 was current: a newly opened search starts at the first
  // tab. "SHEET" finds Sheet1, so part of the name in any case is enough.
  EXPECT_EQ(Doc(1).SheetTabIndex, 0);
  EXPECT_EQ(Mark(1), 1);
  QTest::mouseClick(bar->PanelE->SpeedButton115, Qt::LeftButton);
  EXPECT_EQ(Doc(1).SheetTabIndex, 2);
  EXPECT_EQ(Mark(1), 3);
  QTest::mouseClick(bar->PanelE->SpeedButton115, Qt::LeftButton);
  // Behind Sheet2 there is no further match, so a third click leaves the sheet where it is and the
  // panel open.
  EXPECT_EQ(Doc(1).SheetTabIndex, 2);
  EXPECT_TRUE(bar->PanelE->isVisible());

  // Reopened by a right press on a scroll button: the list is read again and
  // the search starts at the first tab.
  sheets::TabMenu1Click(1);
  QTest::mousePress(bar->FirstButton, Qt::RightButton);
  EXPECT_EQ(bar->PanelE->ListBoxB->count(), 4);
  EXPECT_TRUE(bar->PanelE->Edit5->text().isEmpty());
  bar->PanelE->Edit5->setText(QStringLiteral("sheet"));
  QTest::mouseClick(bar->PanelE->SpeedButton115, Qt::LeftButton);
  EXPECT_EQ(Doc(1).SheetTabIndex, 0);

  // A press on the list switches to that sheet and closes the panel.
  QListWidget* list = bar->PanelE->ListBoxB;
  // The click goes to the list's viewport, since that is the widget which receives mouse events in
  // a Qt item view.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(Doc(1).SheetTabIndex, 1);
  EXPECT_FALSE(bar->PanelE->isVisible());
  sheets::SpeedButton116Click(1);
}

TEST_F(TabCommands, RightClickMakesTheTabCurrentAndOpensThePopup) {
  Open(1, {"Sheet1", "Sheet2", "Sheet3"});
  sheets::SheetTabBar* bar = Window(1);
  SetMark(1, 60);
  QTest::mouseClick(Strip(1), Qt::RightButton, {}, TabCentre(1, 2));
  EXPECT_EQ(Doc(1).SheetTabIndex, 2);
  EXPECT_EQ(Mark(1), 3);
  // The right click switches sheets before the menu opens, and the switch stores the sheet that
  // goes: the mark 60 set in memory is now in its file.
  EXPECT_EQ(MarkInFile(WorkFile(1, "Sheet1")), 60);
  EXPECT_TRUE(bar->PopupMenuForTab->isVisible());
  // The position is kept relative to the bar and not to the tab control, hence the added 72. The
  // rename editor later opens at this x.
  EXPECT_EQ(sheets::Tabs.Bar[1].PopupX, 72 + TabCentre(1, 2).x());
  EXPECT_TRUE(sheets::Tabs.Bar[1].PickedTabFlags[2]);
  QStringList captions;
  for (QAction* a : bar->PopupMenuForTab->actions()) captions << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(captions, (QStringList{"新規Sheetを挿入", "移動または複写", "削除", "名前の変更", "-",
                                   "（移動・複写の）複数選択", "（削除の）複数選択", "（印刷の）複数選択"}));
  // Triggered through the menu entry, the insert works on the tab just right-clicked: the new
  // sheet follows index 2 and takes the first free number, 4.
  bar->PopupMenuForTab->findChild<QAction*>("TabMenu1")->trigger();
  EXPECT_EQ(TabsOf(1), (Names{"Sheet1", "Sheet2", "Sheet3", "Sheet4"}));
  bar->PopupMenuForTab->hide();
}

}  // namespace
