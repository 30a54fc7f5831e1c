// The tab strip of a sheet window: switching stores and loads work files,
// the scroll buttons and their repeat, owner-drawn tabs, enabling.
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTimer>

#include "free/input/input_state.h"
#include "model/block_state.h"
#include "sheets/sheet_tab_commands.h"
#include "sheet_tabs_fixture.h"

namespace {

using sheets::Doc;

class TabStrip : public SheetTabsTest {};

TEST_F(TabStrip, SwitchingStoresTheCurrentSheetBeforeLoadingTheNext) {
  Open(1, {"Sheet1", "Sheet2", "Sheet3"});
  Window(1);
  ASSERT_EQ(Mark(1), 1);
  SetMark(1, 21);  // an edit on Sheet1
  Doc(1).Modified = true;
  // A value other than 1, so that the check after the switch can tell a reset from no change.
  undo::UndoStore.UndoTop = 5;

  QTest::mouseClick(Strip(1), Qt::LeftButton, {}, TabCentre(1, 2));
  EXPECT_EQ(Doc(1).SheetTabIndex, 2);
  EXPECT_EQ(Mark(1), 3);
  // The file was written with mark 1. Reading 21 proves that the switch stored the edit before
  // Sheet3 replaced it in memory.
  EXPECT_EQ(MarkInFile(WorkFile(1, "Sheet1")), 21);
  EXPECT_EQ(FirstLine(WorkFile(1, "Sheet1")), "Sheet1");
  EXPECT_EQ(undo::UndoStore.UndoTop, 1) << "nothing of the previous sheet can be undone";
  EXPECT_TRUE(Doc(1).Modified) << "a switch is no save";

  // Back to Sheet1: it is as it was before the first switch.
  QTest::mouseClick(Strip(1), Qt::LeftButton, {}, TabCentre(1, 0));
  EXPECT_EQ(Doc(1).SheetTabIndex, 0);
  EXPECT_EQ(Mark(1), 21);
  EXPECT_EQ(sheets::Surfaces.CurrentSurface, 1);
}

// Had the press stored the sheet, the file would hold 40; had it loaded the file, memory would be
// back at 2. Both keep their own value, and the undo history stays too.
TEST_F(TabStrip, PressingTheCurrentTabStoresAndLoadsNothing) {
  Open(1, {"Sheet1", "Sheet2", "Sheet3"}, 1);
  Window(1);
  SetMark(1, 40);
  undo::UndoStore.UndoTop = 7;
  QTest::mouseClick(Strip(1), Qt::LeftButton, {}, TabCentre(1, 1));
  EXPECT_EQ(Doc(1).SheetTabIndex, 1);
  EXPECT_EQ(Mark(1), 40);
  EXPECT_EQ(undo::UndoStore.UndoTop, 7);
  EXPECT_EQ(MarkInFile(WorkFile(1, "Sheet2")), 2);
}

TEST_F(TabStrip, ASheetThatCannotBeStoredStaysInMemory) {
  Open(1, {"Sheet1", "Sheet2"});
  Window(1);
  SetMark(1, 33);
  // A folder where the work file should be: the writer cannot replace it.
  QFile::remove(WorkFile(1, "Sheet1"));
  ASSERT_TRUE(QDir().mkpath(WorkFile(1, "Sheet1")));
  // The store comes first and its failure stops the switch. Loading Sheet2 anyway would lose the
  // edit marked 33, which exists nowhere but in memory.
  QTest::mouseClick(Strip(1), Qt::LeftButton, {}, TabCentre(1, 1));
  EXPECT_EQ(Doc(1).SheetTabIndex, 0);
  EXPECT_EQ(Mark(1), 33);
  EXPECT_TRUE(Said(QStringLiteral("保存できませんでした")));
}

TEST_F(TabStrip, TheRegionCopyToolOutlivesASwitch) {
  Open(1, {"Sheet1", "Sheet2"});
  Window(1);
  // A pending area capture stands for the running operation: a cancel ends it.
  freeinput::Input.ClipAreaMode = 1;
  // With this tool a switch leaves the running operation alone, so a region can be taken to
  // another sheet. With Place, below, the same switch cancels it.
  block::BlockMode.BlockToolMode = block::tool::RegionCopy;
  ASSERT_TRUE(sheets::SwitchSheet(1, 1));
  EXPECT_EQ(freeinput::Input.ClipAreaMode, 1);
  block::BlockMode.BlockToolMode = block::tool::Place;
  ASSERT_TRUE(sheets::SwitchSheet(1, 0));
  EXPECT_EQ(freeinput::Input.ClipAreaMode, 0);
}

TEST_F(TabStrip, ScrollButtonsMoveTheVisibleTabsNeverTheCurrentOne) {
  std::vector<std::string> names;
  for (int k = 1; k <= 30; ++k) names.push_back("Sheet" + std::to_string(k));
  Open(1, names, 4);
  // 150 pixels are too few for 30 tabs, so there is something to scroll.
  sheets::SheetTabBar* bar = Window(1, 150);
  sheets::SheetTabControl* tc = Strip(1);

  // The press itself scrolls by one tab and starts the timer; holding the button repeats the step
  // every 300 ms.
  QTest::mousePress(bar->RightButton, Qt::LeftButton);
  EXPECT_EQ(tc->FirstVisible(), 1);
  EXPECT_TRUE(bar->Timer1->isActive());
  EXPECT_EQ(bar->Timer1->interval(), 300);
  // Calling the handler directly stands for one tick, so the test need not wait.
  sheets::Timer1Timer(1);  // one repeat
  EXPECT_EQ(tc->FirstVisible(), 2);
  QTest::mouseRelease(bar->RightButton, Qt::LeftButton);
  EXPECT_FALSE(bar->Timer1->isActive());
  EXPECT_EQ(sheets::Tabs.Bar[1].ScrollDirection, 2) << "the direction outlives the release";

  QTest::mouseClick(bar->LastButton, Qt::LeftButton);
  // How many tabs fit depends on their widths, so the end position is read here and later checks
  // are relative to it.
  const int last = tc->FirstVisible();
  EXPECT_LT(tc->TabRect(29).right(), tc->width()) << "the last tab is in view";
  // The tab before the last is in view as well, so the strip did not scroll further than needed.
  EXPECT_GE(tc->TabRect(28).left(), 0);
  QTest::mouseClick(bar->RightButton, Qt::LeftButton);
  EXPECT_EQ(tc->FirstVisible(), last) << "scrolling stops at the end";

  QTest::mousePress(bar->LeftButton, Qt::LeftButton);
  EXPECT_EQ(tc->FirstVisible(), last - 1);
  sheets::Timer1Timer(1);
  EXPECT_EQ(tc->FirstVisible(), last - 2);
  QTest::mouseRelease(bar->LeftButton, Qt::LeftButton);

  QTest::mouseClick(bar->FirstButton, Qt::LeftButton);
  EXPECT_EQ(tc->FirstVisible(), 0);
  // All that scrolling changed neither the current index nor the sheet in memory.
  EXPECT_EQ(Doc(1).SheetTabIndex, 4);
  EXPECT_EQ(Mark(1), 5);

  // A right press opens the search panel and starts no repeat.
  QTest::mousePress(bar->RightButton, Qt::RightButton);
  EXPECT_TRUE(bar->PanelE->isVisible());
  EXPECT_FALSE(bar->Timer1->isActive());
  EXPECT_EQ(tc->FirstVisible(), 0);
  QTest::mouseRelease(bar->RightButton, Qt::RightButton);

  // Scrolled far, then another drawing with few sheets: its tabs show.
  QTest::mouseClick(bar->LastButton, Qt::LeftButton);
  Open(1, {"Sheet1", "Sheet2"});
  // Open changes the document and tells the strip nothing; the strip must itself bring a first
  // visible tab beyond the end back to 0.
  EXPECT_EQ(tc->FirstVisible(), 0);
  EXPECT_EQ(tc->IndexOfTabAt(QPoint(3, 10)), 0);
}

TEST_F(TabStrip, ASingleSheetDoesNotScroll) {
  Open(2, {"Sheet1"});
  sheets::SheetTabBar* bar = Window(2);
  // The casts give the braced list a single element type, which the loop needs.
  for (QToolButton* b : {static_cast<QToolButton*>(bar->FirstButton), static_cast<QToolButton*>(bar->LeftButton),
                         static_cast<QToolButton*>(bar->RightButton), static_cast<QToolButton*>(bar->LastButton)}) {
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(Strip(2)->FirstVisible(), 0);
  }
}

TEST_F(TabStrip, TabsAreOwnerDrawnCurrentWhiteOthersButtonFace) {
  Open(1, {"Sheet1", "Sheet2", "Sheet3"}, 1);
  Window(1);
  const QImage img = Strip(1)->grab().toImage();
  // Samples a pixel relative to a tab's top left corner. The mask drops the alpha byte, so the
  // colours compare as plain RGB.
  auto at = [&](int tab, int dx, int dy) {
    const QRect r = Strip(1)->TabRect(tab);
    return img.pixel(r.left() + dx, r.top() + dy) & 0xFFFFFF;
  };
  // The point 2, 2 lies above and left of the caption, so it shows the background alone.
  EXPECT_EQ(at(1, 2, 2), 0xFFFFFFu);
  EXPECT_EQ(at(0, 2, 2), 0xF0F0F0u);
  EXPECT_EQ(at(2, 2, 2), 0xF0F0F0u);
  // The caption is written from 4, 4 in black.
  int dark = 0;
  const QRect r = Strip(1)->TabRect(1);
  for (int y = r.top() + 4; y < r.bottom(); ++y)
    for (int x = r.left() + 4; x < r.right() - 2; ++x) dark += qGray(img.pixel(x, y)) < 100;
  // Counting dark pixels instead of comparing an image keeps the test independent of the font.
  EXPECT_GT(dark, 10);
  for (int y = r.top(); y < r.top() + 4; ++y) EXPECT_EQ(img.pixel(r.left() + 2, y) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(TabStrip, TabPressClosesTheSearchPanelOnlyInWindowsOneAndTwo) {
  for (int w = 1; w <= 4; ++w) {
    Open(w, {"Sheet1", "Sheet2"}, 0, "d" + std::to_string(w));
    sheets::SheetTabBar* bar = Window(w);
    sheets::ShowSheetSearch(w);
    ASSERT_TRUE(bar->PanelE->isVisible());
    // Tab 0 is already current, so the press switches no sheet; the panel closes, or stays,
    // because of the press itself.
    QTest::mouseClick(Strip(w), Qt::LeftButton, {}, TabCentre(w, 0));
    EXPECT_EQ(bar->PanelE->isVisible(), w >= 3) << "window " << w;
    EXPECT_EQ(sheets::Surfaces.CurrentSurface, w);
  }
}

TEST_F(TabStrip, AMoveOverTheBarEnablesTheTabsAgain) {
  Open(1, {"Sheet1", "Sheet2"});
  sheets::SheetTabBar* bar = Window(1);
  bar->TabControl1->setEnabled(false);  // the mouse went over the sheet
  QMouseEvent move(QEvent::MouseMove, QPointF(690, 10), QPointF(690, 10), Qt::NoButton, Qt::NoButton, {});
  // The event goes to the panel, at x 690 and so right of the 300 pixel tab area. Sent directly,
  // it is handled before the check runs.
  QApplication::sendEvent(hosts[1]->panelB, &move);
  EXPECT_TRUE(bar->TabControl1->isEnabled());
}

}  // namespace
