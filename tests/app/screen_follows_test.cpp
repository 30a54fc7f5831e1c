// What reaches the screen after each user action on the running program:
// the grab of the window (what was last painted and flushed) must show the
// window's backing image, and the cells it should.
#include "app/document/document_io.h"
#include "app/document/foreign_open.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/block_mode/block_text.h"
#include "parts/parts_box_state.h"
#include "free/sheet/sheet_repaint.h"
#include "block/part_bridge.h"
#include "block/ui/parts_box.h"
#include "model/app_state.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/command_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "platform/sjis.h"
#include "sheets/overview.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_tabs.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"
#include "support/test_env.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using screentest::Shown;
using screentest::ShowsOwnImage;

class ScreenFollows : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::No);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    app::Windows.Form1->FormShow({"korval2"});
    app::Windows.Form1->show();
    screentest::Settle();
  }
  void TearDown() override { plat::SetMessageResponder({}); }

  // A new drawing, as the New command opens it, in window 1 at 900 x 700.
  sheets::TActForm* NewDrawing() {
    files::NewDocument();
    sheets::TActForm* w = sheets::SheetForm(1);
    w->setGeometry(300, 200, 900, 700);
    Activate(w);
    screentest::Settle();
    return w;
  }

  // The window the keys go to, as a click on it makes it.
  static void Activate(QWidget* w) {
    w->activateWindow();
    if (w->windowHandle()) w->windowHandle()->requestActivate();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    w->setFocus();
  }

  static void Wheel(QWidget* w, QPoint at, bool down, Qt::KeyboardModifiers mods = {}) {
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
  }

  // Part 2 (group A page 1, second cell) picked in the parts box.
  static void PickPart2() {
    QWidget* box = app::Windows.Form2;
    box->show();
    screentest::Settle();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4 + 22 + 10, 152 + 10));
    ASSERT_EQ(block::PartsBox.CurrentPart, 2);
  }

  // The cell under a window point of surface 1.
  static QPoint CellAt(QPoint p) {
    const sheets::SheetView& v = sheets::View(1);
    const int bp = v.BlockPixels;
    return {(p.x() + v.OriginFracX) / bp + v.ScrollColumn, (p.y() + v.OriginFracY) / bp + v.ScrollRow};
  }
  static int PartIn(QPoint cell) {
    return block::BlockGrid().Cell(1, block::BlockMode.CurrentBlockLevel, cell.x(), cell.y()).Part;
  }
  // The centre of a cell of a window that shows the sheet from its corner.
  static QPoint Centre(int column, int row) {
    const int bp = sheets::View(1).BlockPixels;
    return {column * bp + bp / 2, row * bp + bp / 2};
  }
  // A Free Mode rectangle of surface 1, two blocks by one at block (12, 8),
  // away from the regions the tests copy.
  static int AddRectangleFarAway() {
    freedata::Store& st = freedata::FreeDataStore;
    const int rect = st.ElementCount[1]++;
    freedata::FreeDataElement& e = st.At(1, rect);
    e = freedata::BlankElement();
    e.Kind = 3;
    e.X1 = 1200 * 12, e.Y1 = 1200 * 8, e.X2 = 1200 * 14, e.Y2 = 1200 * 9;
    e.WidthIndex = 2;
    return rect;
  }
  // The region copy's clicks: the region from's cell alone, dropped at to.
  static void CopyRegionClicks(QWidget* w, QPoint from, QPoint to) {
    QTest::mouseClick(w, Qt::LeftButton, {}, from);
    QTest::mouseClick(w, Qt::LeftButton, {}, from);
    QTest::mouseClick(w, Qt::LeftButton, {}, to);
  }
};

// The screen shows the image and the image changed: the action drew.
#define EXPECT_DRAWN_AND_SHOWN(w, before, what)                                                      \
  do {                                                                                               \
    SCOPED_TRACE(what);                                                                              \
    EXPECT_GT(screentest::ChangedPixels(before, (w)->Canvas().Image()), 0) << "nothing was drawn";   \
    EXPECT_TRUE(ShowsOwnImage(w, (w)->Canvas().Image()));                                            \
  } while (0)

TEST_F(ScreenFollows, ZoomScrollHomeAndAClickWhereTheScreenShowsTheCell) {
  sheets::TActForm* w = NewDrawing();
  ASSERT_TRUE(w->isVisible());
  EXPECT_TRUE(ShowsOwnImage(w, w->Canvas().Image()));
  PickPart2();

  // Four wheel steps zoom in about the pointer; the screen follows each.
  const int zoom0 = sheets::View(1).ZoomDivisor;
  for (int i = 0; i < 4; ++i) {
    const QImage before = Shown(w);
    Wheel(w, QPoint(400, 300), false);
    EXPECT_DRAWN_AND_SHOWN(w, before, "wheel step " + std::to_string(i + 1));
  }
  EXPECT_NE(sheets::View(1).ZoomDivisor, zoom0);

  // A click where the screen shows a cell places the part in that cell,
  // and the screen shows it there.
  const QPoint at(410, 310);
  const QPoint cell = CellAt(at);
  QImage before = Shown(w);
  QTest::mouseClick(w, Qt::LeftButton, {}, at);
  EXPECT_EQ(PartIn(cell), 2) << "cell " << cell.x() << "," << cell.y();
  EXPECT_DRAWN_AND_SHOWN(w, before, "placement after zooming");

  // Zoom out again.
  before = Shown(w);
  Wheel(w, QPoint(100, 100), true);
  EXPECT_DRAWN_AND_SHOWN(w, before, "wheel out");

  // The scroll-bar arrows.
  before = Shown(w);
  w->ScrollBar1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_DRAWN_AND_SHOWN(w, before, "horizontal arrow");
  before = Shown(w);
  w->ScrollBar2->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_DRAWN_AND_SHOWN(w, before, "vertical arrow");

  // Home goes back to the sheet's top-left corner.
  before = Shown(w);
  QTest::keyClick(w, Qt::Key_Home);
  EXPECT_EQ(sheets::View(1).ScrollColumn, 0);
  EXPECT_DRAWN_AND_SHOWN(w, before, "Home");
}

TEST_F(ScreenFollows, UndoAndRedoByKey) {
  sheets::TActForm* w = NewDrawing();
  PickPart2();
  const QPoint at(3 * 40 + 12, 2 * 40 + 17);
  const QPoint cell = CellAt(at);
  QTest::mouseClick(w, Qt::LeftButton, {}, at);
  ASSERT_EQ(PartIn(cell), 2);
  screentest::Settle();
  const QImage placed = Shown(w);

  Activate(w);
  QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(PartIn(cell), 0);
  EXPECT_DRAWN_AND_SHOWN(w, placed, "Ctrl+Z");
  const QImage undone = Shown(w);
  QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(PartIn(cell), 2);
  EXPECT_DRAWN_AND_SHOWN(w, undone, "Ctrl+Shift+Z");
  EXPECT_EQ(screentest::ChangedPixels(placed, Shown(w)), 0);
}

// The shortcuts work while the main window is the active window too (its
// focus target, a line edit, does not keep Ctrl+Z for itself).
TEST_F(ScreenFollows, UndoAndRedoByKeyWhileTheMainWindowIsActive) {
  sheets::TActForm* w = NewDrawing();
  PickPart2();
  const QPoint at(3 * 40 + 12, 2 * 40 + 17);
  const QPoint cell = CellAt(at);
  QTest::mouseClick(w, Qt::LeftButton, {}, at);
  ASSERT_EQ(PartIn(cell), 2);
  screentest::Settle();
  const QImage placed = Shown(w);

  app::TForm1* f = app::Windows.Form1;
  Activate(f);
  f->FormActivate();
  ASSERT_EQ(QApplication::focusWidget(), f->Edit3);
  QTest::keyClick(f->Edit3, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(PartIn(cell), 0);
  EXPECT_DRAWN_AND_SHOWN(w, placed, "Ctrl+Z in the main window");
  const QImage undone = Shown(w);
  QTest::keyClick(f->Edit3, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(PartIn(cell), 2);
  EXPECT_DRAWN_AND_SHOWN(w, undone, "Ctrl+Shift+Z in the main window");
}

// Block copy: two corner clicks fix the region, a third drops the copy;
// the screen shows the copied part at the new place as it shows the first.
TEST_F(ScreenFollows, RegionCopyShowsTheCopy) {
  sheets::TActForm* w = NewDrawing();
  PickPart2();
  const int bp = sheets::View(1).BlockPixels;
  const QPoint from = Centre(2, 2), to = Centre(6, 4);
  QTest::mouseClick(w, Qt::LeftButton, {}, from);
  const QPoint source = CellAt(from), target = CellAt(to);
  ASSERT_EQ(PartIn(source), 2);
  block::PartsBox.CurrentPart = 0;
  block::StartBlockCopy();
  const QImage before = Shown(w);
  CopyRegionClicks(w, from, to);
  QTest::mouseClick(w, Qt::RightButton, {}, to);
  EXPECT_EQ(PartIn(target), 2);
  EXPECT_DRAWN_AND_SHOWN(w, before, "region copy");
  // The copy looks like its source on the screen.
  const QImage shown = Shown(w);
  const QRect a((source.x() - sheets::View(1).ScrollColumn) * bp, (source.y() - sheets::View(1).ScrollRow) * bp, bp, bp);
  const QRect b = a.translated((target.x() - source.x()) * bp, (target.y() - source.y()) * bp);
  EXPECT_EQ(screentest::Compare(shown.copy(b), shown.copy(a)).count, 0);
  EXPECT_GT(screentest::ChangedPixels(before, shown, b), 0);
}

// A region holding a part only copies that part: a figure copied before in
// Free Mode, still in the paste buffer, does not come along; a right click
// ends the run and a continuous copy armed before with it.
TEST_F(ScreenFollows, RegionCopyOfAPartAloneBringsNoEarlierCopy) {
  sheets::TActForm* w = NewDrawing();
  PickPart2();
  const int bp = sheets::View(1).BlockPixels;
  const QPoint from = Centre(2, 2), to = Centre(6, 4);
  QTest::mouseClick(w, Qt::LeftButton, {}, from);
  block::PartsBox.CurrentPart = 0;
  // A rectangle far from the region, copied with the menu's "コピー".
  freedata::Store& st = freedata::FreeDataStore;
  const int rect = AddRectangleFarAway();
  app::TForm1* f = app::Windows.Form1;
  f->Item(QStringLiteral("SelectAll1"))->trigger();
  ASSERT_EQ(st.At(1, rect).State, 1);
  f->CutCopy1->trigger();
  screentest::Settle();
  f->ContinueCopy->trigger();  // "連続複写" armed, then left for Block Mode
  ASSERT_EQ(app::Commands.RepeatCopyMode, 1);
  const int count = st.ElementCount[1];

  block::StartBlockCopy();
  const QImage before = Shown(w);
  CopyRegionClicks(w, from, to);
  screentest::Settle();
  EXPECT_EQ(PartIn(CellAt(to)), 2);
  EXPECT_EQ(st.ElementCount[1], count) << "no element came with the part";
  // Where the rectangle would have landed the screen shows what it showed.
  const QRect shifted((12 + 4 - sheets::View(1).ScrollColumn) * bp, (8 + 2 - sheets::View(1).ScrollRow) * bp, 2 * bp + 1,
                      bp + 1);
  EXPECT_EQ(screentest::ChangedPixels(before, Shown(w), shifted), 0);
  EXPECT_TRUE(ShowsOwnImage(w, w->Canvas().Image()));

  QTest::mouseClick(w, Qt::RightButton, {}, to);
  screentest::Settle();
  EXPECT_EQ(block::BlockMode.RegionState, 0);
  EXPECT_EQ(app::Commands.RepeatCopyMode, 0) << "the cancel ends the continuous copy too";
}

// A region copy pastes once more at every click; its continuous copy ends
// with the run. Ended with the parts box's "中止", the run leaves no copy
// armed: the next Free Mode drag of a figure moves it and copies nothing.
TEST_F(ScreenFollows, RegionCopyPastesAtEveryClickAndItsCancelLeavesNoCopyArmed) {
  sheets::TActForm* w = NewDrawing();
  auto* box = static_cast<block::TForm2*>(app::Windows.Form2);
  PickPart2();
  const QPoint from = Centre(2, 2), to = Centre(6, 4), again = Centre(6, 7);
  QTest::mouseClick(w, Qt::LeftButton, {}, from);
  block::PartsBox.CurrentPart = 0;
  freedata::Store& st = freedata::FreeDataStore;
  const int rect = AddRectangleFarAway();
  sheets::RepaintSurface(1);

  QTest::mouseClick(box->BlockCopyButton, Qt::LeftButton);
  CopyRegionClicks(w, from, to);
  EXPECT_EQ(app::Commands.RepeatCopyMode, 1) << "the destination click arms the continuous copy";
  QTest::mouseClick(w, Qt::LeftButton, {}, again);
  screentest::Settle();
  EXPECT_EQ(PartIn(CellAt(to)), 2);
  EXPECT_EQ(PartIn(CellAt(again)), 2);
  EXPECT_EQ(block::BlockMode.RegionState, 3);

  QTest::mouseClick(box->BlockToolReset, Qt::LeftButton);
  screentest::Settle();
  EXPECT_EQ(block::BlockMode.RegionState, 0);
  EXPECT_EQ(app::Commands.RepeatCopyMode, 0);

  w->Item(QStringLiteral("FREEMODE1"))->trigger();
  ASSERT_EQ(freeinput::FreeModeFlag, 1);
  app::Windows.Form1->Item(QStringLiteral("SelectAll1"))->trigger();
  ASSERT_EQ(st.At(1, rect).State, 1);
  const int count = st.ElementCount[1];
  const int x1 = st.At(1, rect).X1;
  const sheets::SheetView& v = sheets::View(1);
  // On the top edge, away from its handles.
  const QPoint grab((1200 * 12 + 600 - v.OriginX) / v.ZoomDivisor, (1200 * 8 - v.OriginY) / v.ZoomDivisor);
  const QPoint drop = grab + QPoint(60, 30);
  QTest::mouseClick(w, Qt::LeftButton, {}, grab);
  QMouseEvent m(QEvent::MouseMove, QPointF(drop), w->mapToGlobal(QPointF(drop)), Qt::NoButton, Qt::NoButton, {});
  QApplication::sendEvent(w, &m);
  QTest::mouseClick(w, Qt::LeftButton, {}, drop);
  screentest::Settle();
  EXPECT_EQ(st.ElementCount[1], count) << "the drag copied the figure";
  EXPECT_NE(st.At(1, rect).X1, x1) << "the figure moved";
  EXPECT_EQ(st.At(1, rect).X2 - st.At(1, rect).X1, 2400) << "moved, not reshaped";
  EXPECT_TRUE(ShowsOwnImage(w, w->Canvas().Image()));
}

TEST_F(ScreenFollows, TypedBlockTextShowsEveryCharacter) {
  sheets::TActForm* w = NewDrawing();
  block::StartBlockText();
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2 * 40 + 2, 2 * 40 + 2));
  screentest::Settle();
  QImage before = Shown(w);
  for (const char* ch : {"A", "B", "C"}) {
    QTest::keyClicks(w, QString::fromLatin1(ch));
    EXPECT_DRAWN_AND_SHOWN(w, before, std::string("typed ") + ch);
    before = Shown(w);
  }
  EXPECT_EQ(std::string(block::BlockGrid().Text(1, 2, 2).data(), 3), "ABC");
}

TEST_F(ScreenFollows, SheetTabSwitchAndTheTabStripOfANewWindow) {
  // The strip of a new window shows its tabs at once, as a fresh rendering
  // of it does, with nothing else happening to the window.
  files::NewDocument();
  sheets::TActForm* w = sheets::SheetForm(1);
  sheets::SheetTabControl* tabs = w->TabControl1;
  ASSERT_NE(tabs, nullptr);
  ASSERT_GE(tabs->Count(), 2);
  EXPECT_TRUE(screentest::ShowsImage(tabs, tabs->grab().toImage().convertToFormat(QImage::Format_RGB32)));
  Activate(w);

  PickPart2();
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3 * 40 + 12, 2 * 40 + 17));
  screentest::Settle();
  const QImage first = Shown(w);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->TabRect(1).center());
  EXPECT_EQ(sheets::Doc(1).SheetTabIndex, 1);
  EXPECT_DRAWN_AND_SHOWN(w, first, "second sheet");
  EXPECT_TRUE(screentest::ShowsImage(tabs, tabs->grab().toImage().convertToFormat(QImage::Format_RGB32)));
}

TEST_F(ScreenFollows, AClickInTheOverviewMovesTheSheetOnScreen) {
  sheets::TActForm* w = NewDrawing();
  auto* viewer = sheets::Viewer();
  ASSERT_NE(viewer, nullptr);
  viewer->show();
  screentest::Settle();
  const QImage before = Shown(w);
  const int col0 = sheets::View(1).ScrollColumn, row0 = sheets::View(1).ScrollRow;
  QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(viewer->width() * 3 / 4, viewer->height() * 3 / 4));
  screentest::Settle();
  EXPECT_TRUE(sheets::View(1).ScrollColumn != col0 || sheets::View(1).ScrollRow != row0);
  EXPECT_DRAWN_AND_SHOWN(w, before, "overview click");
  EXPECT_TRUE(ShowsOwnImage(viewer, viewer->Canvas().Image()));
}

// In a fresh process: the first part placed is drawn in its cell, exactly
// as a full repaint draws it, and the parts box keeps its page.
TEST_F(ScreenFollows, TheFirstPlacementDrawsInItsCellAndThePartsBoxStays) {
  sheets::TActForm* w = NewDrawing();
  auto* box = static_cast<block::TForm2*>(app::Windows.Form2);
  PickPart2();
  screentest::Settle();
  const QImage boxBefore = Shown(box);
  const QPoint cell(5, 4);
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(cell.x() * 40 + 20, cell.y() * 40 + 20));
  ASSERT_EQ(PartIn(cell), 2);
  screentest::Settle();
  const QImage placed = w->Canvas().Image().copy();
  EXPECT_TRUE(ShowsOwnImage(w, placed));
  block::RepaintSheet(1, w->Canvas().Height(), w->Canvas().Width());
  const QRect around((cell.x() - 2) * 40, (cell.y() - 2) * 40, 5 * 40, 5 * 40);
  EXPECT_EQ(screentest::Compare(placed, w->Canvas().Image(), around).count, 0)
      << "the first placement differs from the repaint";
  // The parts box page is not redrawn at the sheet's block size.
  // (The first row keeps the frame of the part picked; placing takes it away.)
  EXPECT_EQ(screentest::ChangedPixels(boxBefore, Shown(box), QRect(0, 152 + 22, box->width(), 22 * 9)), 0);
  EXPECT_TRUE(ShowsOwnImage(box, box->Canvas().Image()));
}

// A region copy in a window holding a DXF drawing leaves the other windows
// and the parts box as they were. The first click into that window (not
// yet the active sheet) redraws every window while the copy is armed; the
// part characters must be drawn then as characters, not as the outlines of
// their cells that the region's own repaints use, for nothing draws those
// windows again when the copy ends.
TEST_F(ScreenFollows, ARegionCopyInADxfWindowLeavesThePartLettersOfTheOtherWindows) {
  sheets::TActForm* w1 = NewDrawing();
  auto* box = static_cast<block::TForm2*>(app::Windows.Form2);
  box->show();
  // Page A-5, which holds the voltmeter "V" (part 333).
  for (int i = 0; i < 4; ++i) Wheel(box, QPoint(60, 200), true);
  screentest::Settle();
  ASSERT_EQ(block::PartsBox.PartsPage, 5);
  block::PartsBox.CurrentPart = 333;
  QTest::mouseClick(w1, Qt::LeftButton, {}, Centre(3, 3));
  ASSERT_EQ(PartIn(QPoint(3, 3)), 333);

  const QString dxf = testenv::ScratchDir(QStringLiteral("dxf_region_copy")) + QStringLiteral("/one.dxf");
  testenv::WriteBytes(dxf, "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\n0\r\n10\r\n0.0\r\n20\r\n0.0\r\n30\r\n0.0\r\n"
                           "11\r\n1000.0\r\n21\r\n1000.0\r\n31\r\n0.0\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
  std::string name;
  ASSERT_TRUE(sjis::FromUnicode(dxf, name));
  files::DxfOpenIntoSheet(name);
  ASSERT_TRUE(sheets::Doc(2).FileOpen);
  sheets::TActForm* w2 = sheets::SheetForm(2);
  w2->setGeometry(300, 200, 700, 500);
  screentest::Settle();
  ASSERT_EQ(sheets::Ctl.ActiveSheetFlags[2], 0);
  // As a full repaint draws the first window, letters and all.
  sheets::RepaintSurface(1);
  sheets::Surfaces.CurrentSurface = 2;
  const QImage sheet1 = w1->Canvas().Image().copy();
  const QRect grid(0, 152 + 22, box->width(), 22 * 9);
  const QImage boxBefore = Shown(box);

  // 複写, the two corners of an empty region, the destination, the right button.
  block::StartBlockCopy();
  const int bp = sheets::View(2).BlockPixels;
  const auto at = [bp](int column, int row) { return QPoint(column * bp + bp / 2, row * bp + bp / 2); };
  QTest::mouseClick(w2, Qt::LeftButton, {}, at(12, 2));
  QTest::mouseClick(w2, Qt::LeftButton, {}, at(13, 3));
  QTest::mouseClick(w2, Qt::LeftButton, {}, at(15, 8));
  QTest::mouseClick(w2, Qt::RightButton, {}, at(15, 8));
  screentest::Settle();
  ASSERT_EQ(block::BlockMode.BlockToolMode, 0);

  const int bp1 = sheets::View(1).BlockPixels;
  const QRect around(2 * bp1, 2 * bp1, 3 * bp1, 3 * bp1);  // the voltmeter's cell and its neighbours
  const screentest::Diff d = screentest::Compare(w1->Canvas().Image(), sheet1, around);
  EXPECT_EQ(d.count, 0) << "the other window's part changed: " << d.Describe();
  EXPECT_EQ(screentest::ChangedPixels(boxBefore, Shown(box), grid), 0) << "the parts box's thumbnails changed";
  EXPECT_TRUE(ShowsOwnImage(box, box->Canvas().Image()));
}

}  // namespace

// Parts of group C placed along a title frame drawn in Free Mode (an outer
// and an inner border on the cells' edges): after each placement the screen
// shows what the drawing holds, the frame's lines included.
TEST_F(ScreenFollows, GroupCPartsPlacedAlongATitleFrameLeaveItsLinesShown) {
  sheets::TActForm* w = NewDrawing();
  freedata::Store& st = freedata::FreeDataStore;
  const auto frame = [&st](int c1, int r1, int c2, int r2, int width) {
    freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
    e = freedata::BlankElement();
    e.Kind = 3;
    e.X1 = 1200 * c1, e.Y1 = 1200 * r1, e.X2 = 1200 * c2, e.Y2 = 1200 * r2;
    e.WidthIndex = width;
  };
  frame(1, 1, 22, 16, 3);
  frame(2, 2, 21, 15, 1);
  sheets::RepaintSurface(1);
  screentest::Settle();
  block::CancelBlockTools();
  const struct {
    int part;
    QPoint cell;
  } placements[] = {{1601, {2, 2}}, {1602, {3, 2}}, {1650, {2, 3}}, {1701, {4, 2}}, {1720, {2, 4}},
                    {1801, {5, 2}}, {1830, {2, 5}}, {1901, {6, 2}}, {1960, {2, 6}}, {1605, {20, 14}}};
  for (const auto& p : placements) {
    SCOPED_TRACE(p.part);
    block::PartsBox.CurrentPart = p.part;
    block::ClearUnknownPart();
    block::BlockMode.BlockToolMode = 0;
    QTest::mouseClick(w, Qt::LeftButton, {}, Centre(p.cell.x(), p.cell.y()));
    screentest::Settle();
    EXPECT_EQ(PartIn(p.cell), p.part) << "placed";
    EXPECT_TRUE(screentest::ShowsAFreshRepaint(w, [] { block::RedrawSheetAfterScroll(1); }, {}, "group_c"));
  }
}
