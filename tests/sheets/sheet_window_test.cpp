// The sheet windows on the running program: events reach the controller
// with the window's surface and the shift state, in the order the
// controller expects; keys pass the window before its editors; the status
// bar shows the pointer; the pan, the panels and the tool windows.
#include "model/app_state.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "parts/parts_box_state.h"
#include "free/block_mode/block_text.h"
#include "model/free_mode_state.h"
#include "model/element_store.h"
#include "free/geometry/snap_state.h"
#include "free/input/input_state.h"
#include "free/transform/rotate.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/char_keyboard.h"
#include "sheets/rotation_palette.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "sheets/view_math.h"
#include "support/screen_grab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using namespace sheets;

class SheetWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::Ok);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    ForgetInput();
  }
  void TearDown() override {
    if (QWidget* p = QApplication::activePopupWidget()) p->close();
    plat::SetMessageResponder({});
  }

  // What reaches the Free Mode input leaves its marks: a left press keeps
  // its point, a right press ends a pending area capture, a move drops a
  // pending repaint request of the drag ghost. These put the marks back.
  static void ForgetInput() {
    freeinput::Input.MouseDownX = freeinput::Input.MouseDownY = -1;
    freeinput::Input.ClipAreaMode = 1;
    freeinput::Free.GhostRepaintRequest = 1;
  }
  static bool LeftPressReached() { return freeinput::Input.MouseDownX != -1; }
  static bool RightPressReached() { return freeinput::Input.ClipAreaMode == 0; }
  static bool MoveReached() { return freeinput::Free.GhostRepaintRequest == 0; }

  // Window s with a file, shown at a place of the screen.
  TActForm* Open(int s, int left = 0, int top = 0) {
    Doc(s).FileOpen = true;
    Doc(s).FileName = "w" + std::to_string(s) + ".KV2";
    TActForm* w = SheetForm(s);
    w->setGeometry(left, top, 640, 480);
    w->show();
    QCoreApplication::processEvents();
    View(s).ZoomDivisor = 40;
    View(s).BlockPixels = 30;
    return w;
  }
};

TEST_F(SheetWindows, FourWindowsWithTheirSurfacesAndThePartsOrder) {
  for (int s = 1; s <= 4; ++s) {
    TActForm* w = SheetForm(s);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Surface(), s);
    EXPECT_EQ(w, app::Windows.ActForm[static_cast<size_t>(s)]);
    EXPECT_EQ(w->objectName(), QStringLiteral("ActForm%1").arg(s));
    EXPECT_EQ(w->Canvas().Width(), w->width());
    EXPECT_EQ(bool(w->windowFlags() & Qt::WindowStaysOnTopHint), s != 1);
    EXPECT_EQ(w->Panel3 != nullptr, s == 1);
  }
  ASSERT_NE(app::Windows.Viewer, nullptr);
  EXPECT_EQ(app::Windows.Viewer->windowTitle(), QStringLiteral("View"));
  // Captions that differ between window 1 and the others.
  EXPECT_EQ(SheetForm(1)->Item("N150")->text(), QString::fromUtf8("黄緑"));
  EXPECT_EQ(SheetForm(2)->Item("N150")->text(), QString::fromUtf8("黄緑色"));
  EXPECT_EQ(SheetForm(2)->Item("N167")->text(), QString::fromUtf8("1 線幅↓"));
  EXPECT_EQ(SheetForm(1)->Item("N65")->text(), QString::fromUtf8("N分割スナップ設定"));
  EXPECT_EQ(SheetForm(3)->Item("N65")->text(), QString::fromUtf8("N分割スナップ"));
  EXPECT_EQ(SheetForm(2)->Item("Exit1")->text(), QString::fromUtf8("終了"));
  EXPECT_EQ(SheetForm(4)->Item("Exit1")->text(), QStringLiteral("OK"));
  EXPECT_EQ(SheetForm(4)->Item("N904")->text(), QString::fromUtf8("90度回転"));
  EXPECT_EQ(SheetForm(1)->Item("PEN81") != nullptr, true);
  EXPECT_EQ(SheetForm(2)->Item("PEN81"), nullptr);
  EXPECT_TRUE(SheetForm(2)->Item("N1001")->isChecked());  // radius 100 ticked at start
  EXPECT_FALSE(SheetForm(3)->Item("Paste3")->isEnabled());
}

TEST_F(SheetWindows, AShiftPressInWindowThreeReachesTheControllerWithItsSurface) {
  TActForm* w = Open(3);
  freeinput::FreeModeFlag = 1;
  Surfaces.CurrentSurface = 1;
  QTest::mousePress(w, Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 80));
  ASSERT_TRUE(LeftPressReached());
  EXPECT_EQ(freeinput::Input.MouseDownX, 100);
  EXPECT_EQ(freeinput::Input.MouseDownY, 80);
  EXPECT_TRUE(freeinput::Free.ShiftAtFreeClick);
  EXPECT_EQ(Ctl.MouseButton, kButtonLeft);
  EXPECT_EQ(Ctl.MouseShift, kShift | kLeftButton);
  EXPECT_EQ(Surfaces.CurrentSurface, 3);
  EXPECT_EQ(Ctl.LastMouseX, 100);
  QTest::mouseRelease(w, Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 80));
  ForgetInput();
  QTest::mousePress(w, Qt::RightButton, Qt::ControlModifier, QPoint(5, 6));
  EXPECT_TRUE(RightPressReached());
  EXPECT_FALSE(LeftPressReached());
  EXPECT_EQ(Ctl.MouseButton, kButtonRight);
  EXPECT_EQ(Ctl.MouseShift, kCtrl | kRightButton);
  EXPECT_EQ(Ctl.PopupX, 5);
  EXPECT_EQ(Ctl.PopupY, 6);
}

TEST_F(SheetWindows, ADoubleClickThatFinishesAFigureDoesNotStartAnother) {
  TActForm* w = Open(2);
  freeinput::FreeModeFlag = 1;
  freeinput::FreeToolCode = 7;  // polyline
  freeinput::Free.InputStep = 0;
  freedata::Store& st = freedata::FreeDataStore;
  const int before = st.ElementCount[2];
  // Two points of a polyline, then the window system's order for the
  // double click that finishes it: press, release, double click, release.
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(20, 50));
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(50, 50));
  ASSERT_GE(freeinput::Free.InputStep, 1);
  QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(50, 50));
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(50, 50));
  // Finished once; the press of the double click is swallowed and starts no new figure.
  EXPECT_GT(st.ElementCount[2], before);
  EXPECT_EQ(freeinput::Free.InputStep, 0);
  EXPECT_FALSE(Ctl.SwallowNextMouseDown);
  ForgetInput();
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(60, 60));
  // A real click after it gets through: the first point of the next one.
  EXPECT_EQ(freeinput::Input.MouseDownX, 60);
  EXPECT_EQ(freeinput::Free.InputStep, 1);
  freeinput::FreeToolCode = 0;
  freeinput::Free.InputStep = 0;
}

TEST_F(SheetWindows, WheelZoomsAtThePointerAndCtrlWheelZoomsWhenTheWheelScrolls) {
  TActForm* w = Open(2);
  auto wheel = [w](int delta, Qt::KeyboardModifiers mods) {
    const QPoint p(300, 200);
    QWheelEvent e(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
  };
  View(2).OriginX = View(2).OriginY = 0;
  RecomputeScroll(View(2));
  wheel(120, Qt::NoModifier);
  EXPECT_EQ(View(2).ZoomDivisor, 30);
  EXPECT_EQ(View(2).OriginX, 3000);
  EXPECT_EQ(View(2).OriginY, 1980);
  wheel(-120, Qt::NoModifier);
  EXPECT_EQ(View(2).ZoomDivisor, 40);
  // With the wheel set to scroll, a plain turn scrolls and Ctrl zooms.
  app::Environment.KA[7] = 1;
  const int y0 = View(2).OriginY;
  wheel(-120, Qt::NoModifier);
  EXPECT_EQ(View(2).OriginY, RoundToMultiple(y0 + 50 * 40, 40));  // one step down, on the pixel grid
  EXPECT_EQ(View(2).ZoomDivisor, 40);
  wheel(120, Qt::ControlModifier);
  EXPECT_EQ(View(2).ZoomDivisor, 30);
  // Alt with the wheel, which the X11 platform reports as a horizontal
  // turn: with the wheel set to scroll it scrolls up and down, otherwise it
  // zooms as a plain turn does. A horizontal turn without Alt (a tilted
  // wheel) is left alone.
  auto turn = [w](QPoint delta, Qt::KeyboardModifiers mods) {
    const QPoint p(300, 200);
    QWheelEvent e(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), delta, Qt::NoButton, mods, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
  };
  const int y1 = View(2).OriginY;
  turn(QPoint(-120, 0), Qt::AltModifier);
  EXPECT_EQ(View(2).OriginY, RoundToMultiple(y1 + 50 * 30, 30)) << "Alt+wheel down scrolls down";
  turn(QPoint(120, 0), Qt::AltModifier);
  EXPECT_EQ(View(2).OriginY, RoundToMultiple(RoundToMultiple(y1 + 50 * 30, 30) - 50 * 30, 30)) << "and up";
  EXPECT_EQ(View(2).ZoomDivisor, 30);
  app::Environment.KA[7] = 0;
  turn(QPoint(-120, 0), Qt::AltModifier);
  EXPECT_EQ(View(2).ZoomDivisor, 40) << "Alt+wheel zooms out where the wheel zooms";
  const int x2 = View(2).OriginX, y2 = View(2).OriginY;
  turn(QPoint(120, 0), Qt::NoModifier);
  EXPECT_EQ(View(2).ZoomDivisor, 40);
  EXPECT_EQ(View(2).OriginX, x2);
  EXPECT_EQ(View(2).OriginY, y2);
}

TEST_F(SheetWindows, AMoveOverAnotherWindowIsTakenInTheCoordinatesOfTheCurrentOne) {
  TActForm* w1 = Open(1, 0, 0);
  TActForm* w2 = Open(2, 700, 100);
  // Beside window 1 although it runs past the small test screen (where the
  // program's own showing moved it back).
  w2->setGeometry(700, 100, 640, 480);
  freeinput::FreeModeFlag = 1;
  Surfaces.CurrentSurface = 1;
  // A window selection running on window 1 follows the pointer in its corner.
  freeinput::Free.SurfaceOfInput = 1;
  freeinput::Input.WindowSelectStage = 1;
  freeinput::Free.Feedback = {0, 0, 0, 0};
  QTest::mouseMove(w2, QPoint(10, 20));
  ASSERT_TRUE(MoveReached());
  const QPoint expected = w1->mapFromGlobal(w2->mapToGlobal(QPoint(10, 20)));
  EXPECT_EQ(freeinput::Free.Feedback[0], expected.x() * View(1).ZoomDivisor + View(1).OriginX);
  EXPECT_EQ(freeinput::Free.Feedback[1], expected.y() * View(1).ZoomDivisor + View(1).OriginY);
  EXPECT_EQ(Ctl.PointerElsewhere, 1);
  freeinput::Input.WindowSelectStage = 0;
}

TEST_F(SheetWindows, StatusBarShowsThePointer) {
  TActForm* w = Open(1);
  View(1).ZoomDivisor = 10;
  View(1).BlockPixels = 120;
  Doc(1).ScaleNumerator = 1;
  Doc(1).ScaleDenominator = 1;
  Doc(1).CoordOriginShown = false;
  SheetMouseMove(1, 120, 60);
  app::TForm1* f = app::Windows.Form1;
  EXPECT_EQ(f->StatusPanel[0]->text(), QStringLiteral("X=   10.00 , Y=    5.00"));
  EXPECT_EQ(f->StatusPanel[1]->text(), QStringLiteral("BX=  1 , BY=  0"));
  View(1).OriginX = -1200;
  SheetMouseMove(1, 0, 0);
  EXPECT_EQ(f->StatusPanel[1]->text(), QStringLiteral("BX= -1 , BY=  0"));
  (void)w;
}

TEST_F(SheetWindows, HoveringAFreeModeLineInBlockModeSwitchesToFreeMode) {
  TActForm* w = Open(1);
  freedata::Store& st = freedata::FreeDataStore;
  freedata::FreeDataElement& line = st.At(1, st.ElementCount[1]++);
  line = freedata::BlankElement();
  line.Kind = 2;
  line.X1 = 0;
  line.Y1 = 6000;  // window y 150 at 40 units a pixel
  line.X2 = 24000;
  line.Y2 = 6000;
  freeinput::FreeModeFlag = 0;
  freeinput::FreeToolCode = 0;
  block::BlockMode.BlockToolMode = kToolNone;
  freegeom::ApplySnapMode(2);
  w->SetCursorNumber(10);
  QTest::mouseMove(w, QPoint(100, 190));  // far from the line
  EXPECT_EQ(freeinput::FreeModeFlag, 0);
  QTest::mouseMove(w, QPoint(100, 153));
  EXPECT_EQ(freeinput::FreeModeFlag, 1);
  EXPECT_TRUE(Ctl.AutoFreeMode);
  EXPECT_EQ(w->CursorNumber(), 0);
  // The one on-line search leaves the chosen snap mode and its flags.
  EXPECT_EQ(freegeom::Snap.SnapMode, 2);
  EXPECT_EQ(freegeom::Snap.GridSnapOn, 0);
  EXPECT_EQ(freegeom::Snap.ObjectSnapOn, 1);
  freeinput::FreeModeFlag = 0;
  Ctl.AutoFreeMode = false;
  freegeom::ApplySnapMode(0);
}

TEST_F(SheetWindows, GridPointGrabAtTheBlockCorners) {
  Open(1);
  Ctl.BlockPartMode = true;
  View(1).ZoomDivisor = 10;
  View(1).BlockPixels = 120;
  const struct {
    int x, y, corner;
  } cases[] = {{3, 3, 1}, {116, 3, 2}, {3, 116, 3}, {116, 116, 4}, {60, 60, 0}, {115, 3, 0}};
  for (const auto& c : cases) {
    SheetMouseMove(1, c.x, c.y);
    EXPECT_EQ(Ctl.GrabCorner, c.corner) << c.x << "," << c.y;
    EXPECT_EQ(Ctl.GridPointGrab, c.corner != 0);
  }
  View(1).ZoomDivisor = 80;
  View(1).BlockPixels = 15;
  SheetMouseMove(1, 1, 1);
  EXPECT_FALSE(Ctl.GridPointGrab);
}

TEST_F(SheetWindows, BackspaceDeletesTheSelectionOnlyWhenNoEditorHasTheKeys) {
  TActForm* w = Open(1);
  freeinput::FreeModeFlag = 1;
  // A selected line on the window.
  freedata::Store& st = freedata::FreeDataStore;
  const int line = st.ElementCount[1]++;
  st.At(1, line) = freedata::BlankElement();
  st.At(1, line).Kind = 2;
  st.At(1, line).X1 = 100, st.At(1, line).Y1 = 100, st.At(1, line).X2 = 900, st.At(1, line).Y2 = 100;
  st.At(1, line).State = 1;
  freeinput::Free.SelectedCount = 1;
  w->Edit1->show();
  QApplication::setActiveWindow(w);
  w->Edit1->setFocus();
  QTest::keyClick(w->Edit1, Qt::Key_Backspace);
  EXPECT_FALSE(st.At(1, line).Deleted());
  w->Edit1->hide();
  w->setFocus();
  QTest::keyClick(w, Qt::Key_Delete);
  EXPECT_TRUE(st.At(1, line).Deleted());
}

TEST_F(SheetWindows, KeysReachTheControllerAsVirtualKeysAndCp932Bytes) {
  TActForm* w = Open(1);
  // Arrows scroll one step, and the bar follows by one position.
  QTest::keyClick(w, Qt::Key_Right);
  EXPECT_EQ(View(1).OriginX, 50 * 40 + 30 * 40);
  EXPECT_EQ(w->ScrollBar1->value(), 1);
  QTest::keyClick(w, Qt::Key_Home);
  EXPECT_EQ(View(1).OriginX, 0);
  EXPECT_EQ(w->ScrollBar1->value(), 0);
  // Typed text arrives byte by byte: a double-byte character gives two.
  block::BlockMode.BlockTextMode = true;
  block::Caret = block::CaretState{};
  auto type = [w](const char* utf8) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(utf8));
    QApplication::sendEvent(w, &e);
  };
  type("a");
  type("あ");
  const block::CellText& t = block::BlockGrid().Text(1, 0, 0);
  EXPECT_EQ(t[0], 'a');
  EXPECT_EQ(static_cast<unsigned char>(t[1]), 0x82);
  EXPECT_EQ(static_cast<unsigned char>(t[2]), 0xA0);
  // A character without a CP932 form is refused.
  type("€");
  EXPECT_EQ(t[3], ' ');
}

TEST_F(SheetWindows, EscapeActsAsARightClickWhereThePointerIs) {
  TActForm* w = Open(1);
  freeinput::FreeModeFlag = 1;
  Ctl.PointerX = 33;
  Ctl.PointerY = 44;
  app::Live.EscapeToFreeMode = false;
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_TRUE(RightPressReached());
  EXPECT_FALSE(LeftPressReached());
  EXPECT_EQ(Ctl.MouseButton, kButtonRight);
  EXPECT_EQ(Ctl.PopupX, 33);
}

TEST_F(SheetWindows, MiddleButtonPanMovesTheViewAndPutsThePanelsBack) {
  TActForm* w = Open(1);
  w->Panel3->show();
  w->Panel6->hide();
  QTest::mousePress(w, Qt::MiddleButton, {}, QPoint(200, 200));
  EXPECT_TRUE(block::BlockMode.PanMode);
  EXPECT_FALSE(w->Panel3->isVisible());
  EXPECT_EQ(w->CursorNumber(), 16);
  QTest::mouseMove(w, QPoint(170, 230));
  EXPECT_EQ(View(1).OriginX, 30 * 40);
  EXPECT_EQ(View(1).OriginY, -30 * 40);
  QTest::mouseRelease(w, Qt::MiddleButton, {}, QPoint(170, 230));
  EXPECT_FALSE(block::BlockMode.PanMode);
  EXPECT_TRUE(w->Panel3->isVisible());
  EXPECT_TRUE(w->Panel5->isVisible());  // shown after a pan in window 1, as it was not before
  EXPECT_FALSE(w->Panel6->isVisible());
  EXPECT_FALSE(LeftPressReached());
  EXPECT_FALSE(RightPressReached());
}

// The pan moves the picture of the sheet, the block text caret with it:
// typing on after the release writes at the caret's new place and leaves
// one caret, with the picture kept (KA27 off) or drawn afresh (KA27 on).
TEST_F(SheetWindows, BlockTextTypedAfterAPanGoesWhereTheCaretIs) {
  TActForm* w = Open(1);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  for (int ka27 : {0, 1}) {
    SCOPED_TRACE(ka27);
    app::Environment.KA[27] = ka27;
    View(1).OriginX = View(1).OriginY = 0;
    View(1).ScrollColumn = View(1).ScrollRow = View(1).OriginFracX = View(1).OriginFracY = 0;
    block::BlockMode.BlockTextMode = true;
    Surfaces.CurrentSurface = 1;
    RepaintSurface(1);
    block::PlaceBlockTextCaret(1, 6 * 30 + 1, 5 * 30 + 1);
    block::TypeBlockText(1, "AB");
    QTest::mousePress(w, Qt::MiddleButton, {}, QPoint(200, 200));
    QTest::mouseMove(w, QPoint(170, 230));
    QTest::mouseRelease(w, Qt::MiddleButton, {}, QPoint(170, 230));
    block::TypeBlockText(1, "C");
    // Around the text; the picture's outer edges are the pan's own.
    const QRect text(60, 60, 400, 250);
    const QImage shown = w->Canvas().Image().copy(text);
    RepaintSurface(1);
    block::DrawBlockTextCaret(1, true);
    EXPECT_EQ(shown, w->Canvas().Image().copy(text));
    block::DrawBlockTextCaret(1, false);
  }
  app::Environment.KA[27] = 0;
  block::BlockMode.BlockTextMode = false;
}

TEST_F(SheetWindows, PaperColourSwitchCyclesThroughThreeStates) {
  TActForm* w = Open(1);
  app::Environment.KA[19] = 0x00FFFF;
  app::Environment.KA[20] = 0xCCCCCC;
  for (uint32_t expected : {0x00FFFFu, 0xCCCCCCu, 0xFFFFFFu}) {
    QTest::mousePress(w->PanelD, Qt::LeftButton);
    EXPECT_EQ(static_cast<uint32_t>(app::Live.SheetBackgroundColor), expected);
  }
}

// The pointer resting on a floating panel runs the panel's move handler
// and never the sheet's; a click on the panel is no press on the sheet.
TEST_F(SheetWindows, APanelKeepsTheMouseFromTheSheet) {
  TActForm* w = Open(1);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  freeinput::FreeModeFlag = 1;
  Surfaces.CurrentSurface = 1;
  w->Label1->setText(QStringLiteral("hint"));  // the sheet's hint, which the panel clears
  w->Panel3->show();
  w->Panel3->move(10, 20);
  QTest::mouseMove(w->Panel3, QPoint(70, 3));
  QTest::mouseMove(w->Panel3, QPoint(72, 4));
  EXPECT_TRUE(w->Label1->text().isEmpty());
  QTest::mouseClick(w->Panel3, Qt::LeftButton, {}, QPoint(72, 4));
  EXPECT_FALSE(MoveReached());
  EXPECT_FALSE(LeftPressReached());
  QTest::mouseMove(w, QPoint(400, 300));
  EXPECT_TRUE(MoveReached());
}

TEST_F(SheetWindows, CompanionPanelsOpenBesideTheEditPanel) {
  TActForm* w = Open(1);
  w->Panel3->move(10, 20);
  w->Button("SpeedButton67")->click();
  EXPECT_EQ(w->Panel4->pos(), QPoint(10 + 140 + 2, 20));
  w->Panel3->move(320, 20);
  w->Button("SpeedButton9")->click();
  EXPECT_EQ(w->Panel6->pos(), QPoint(320 - 96, 70));
  w->Button("SpeedButton107")->click();
  EXPECT_EQ(w->Panel3->pos(), QPoint(5, 3));
}

// Window 1 shows its two panels when it gets a document: at the remembered
// right edge and top, or at the top right; a place off the window is put
// back at the edge.
TEST_F(SheetWindows, DocumentPanelsGoToTheirRememberedPlaces) {
  TActForm* w = Open(1);
  const int pw = w->Panel3->width(), qw = w->Panel5->width();
  struct Case {
    int ka25, ka26;
    QPoint panel3, panel5;
  } cases[] = {
      {0, 0, {640 - 170, 3}, {640 - 170, 134}},
      {(100 + pw) * 10000 + 40, (200 + qw) * 10000 + 300, {100, 40}, {200, 300}},
      {(700 + pw) * 10000 + 2, (-200 + qw) * 10000 + 900, {-135, 3}, {-135, 134}},
  };
  for (const Case& c : cases) {
    app::Environment.KA[25] = c.ka25;
    app::Environment.KA[26] = c.ka26;
    w->Panel3->hide();
    w->ShowDocumentPanels();
    EXPECT_EQ(w->Panel3->pos(), c.panel3) << c.ka25;
    EXPECT_EQ(w->Panel5->pos(), c.panel5) << c.ka26;
    EXPECT_TRUE(w->Panel3->isVisible());
    EXPECT_TRUE(w->Panel5->isVisible());
  }
  w->Panel3->move(50, 60);
  w->Panel5->move(70, 80);
  w->RememberDocumentPanels();
  EXPECT_EQ(app::Environment.KA[25], (50 + pw) * 10000 + 60);
  EXPECT_EQ(app::Environment.KA[26], (70 + qw) * 10000 + 80);
}

TEST_F(SheetWindows, PanelPartsAndMenuChoices) {
  TActForm* w = Open(1);
  const std::pair<const char*, int> parts[] = {{"SpeedButton36", 225}, {"SpeedButton37", 226}, {"SpeedButton38", 229},
                                               {"SpeedButton39", 227}, {"SpeedButton40", 230}, {"SpeedButton41", 228}};
  for (auto [name, part] : parts) {
    w->Button(name)->click();
    EXPECT_EQ(block::PartsBox.CurrentPart, part) << name;
  }
  w->Item("N162")->trigger();
  EXPECT_EQ(block::BlockMode.BlockColorChoice, 0);
  w->Item("Black1")->trigger();
  EXPECT_EQ(block::BlockMode.BlockColorChoice, 16);
  EXPECT_EQ(block::BlockMode.BlockToolMode, kToolRegionColor);
  w->Item("N1510")->trigger();
  EXPECT_EQ(block::BlockMode.BlockWidthChoice, 15);
  // The arrange commands come with the program: their items are enabled.
  w->PopupAt(w->PopupMenu[6], 10, 10);
  EXPECT_TRUE(w->Item("N16")->isEnabled());
  w->PopupMenu[6]->close();
}

TEST_F(SheetWindows, RotationPaletteLayoutAndButtons) {
  // A selected line on windows 1 and 2: the buttons turn the current
  // window's line, the command turns window 2's by the angles the buttons
  // stand for, and the two agree.
  freedata::Store& st = freedata::FreeDataStore;
  ASSERT_TRUE(st.Allocated());
  int line = 0;
  for (int s : {1, 2}) {
    line = st.ElementCount[static_cast<size_t>(s)]++;
    freedata::FreeDataElement& e = st.At(s, line);
    e = freedata::BlankElement();
    e.Kind = 2;
    e.X1 = 1000, e.Y1 = 1000, e.X2 = 3000, e.Y2 = 1000;
    e.State = 1;
  }
  Surfaces.CurrentSurface = 1;
  ShowRotationPalette();
  TRotForm* r = RotForm();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->windowTitle(), QStringLiteral("Rotation"));
  // Square buttons in two rows of three, 42 pixels or as large as the
  // captions need.
  const int side = r->Button(1)->width();
  EXPECT_GE(side, 42);
  EXPECT_EQ(r->Button(5)->geometry(), QRect(side, side + 1, side, side));
  EXPECT_LE(r->Button(1)->fontMetrics().horizontalAdvance(r->Button(1)->text()), side - 4);
  EXPECT_EQ(r->Button(1)->text(), QStringLiteral("+90step"));
  for (int k = 0; k < 3; ++k) r->Button(2)->click();
  r->Button(4)->click();
  for (int angle : {5, 5, 5, -90}) freetransform::TransformSelection(2, angle, -1, -1);
  const freedata::FreeDataElement &a = st.At(1, line), &b = st.At(2, line);
  EXPECT_NE((std::array{a.X1, a.Y1, a.X2, a.Y2}), (std::array{1000, 1000, 3000, 1000}));
  EXPECT_EQ((std::array{a.X1, a.Y1, a.X2, a.Y2}), (std::array{b.X1, b.Y1, b.X2, b.Y2}));
  r->close();
  EXPECT_EQ(RotForm(), nullptr);
  ShowRotationPalette();
  EXPECT_NE(RotForm(), nullptr);
  RotForm()->close();
  for (int s : {1, 2}) st.ElementCount[static_cast<size_t>(s)]--;
}

TEST_F(SheetWindows, OnScreenKeyboardShiftLatchesUntilAKeyIsReleased) {
  Open(1);
  block::Caret = block::CaretState{};
  ShowCharacterKeyboard();
  TMojiKeyBoard* k = MojiKeyBoard();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->Key(27)->text(), QStringLiteral("A"));
  EXPECT_EQ(k->Key(49)->text(), QStringLiteral("__"));
  k->Key(50)->click();  // Shift
  EXPECT_EQ(k->Key(27)->text(), QStringLiteral("a"));
  EXPECT_EQ(k->Key(10)->text(), QStringLiteral(" "));
  EXPECT_EQ(k->Key(6)->text(), QStringLiteral("&&"));
  k->Key(27)->click();
  k->Key(27)->click();
  k->Key(10)->click();
  const block::CellText& t = block::BlockGrid().Text(1, 0, 0);
  EXPECT_EQ(std::string(t.data(), 3), "aa ");
  // A real key's release ends the latch.
  QTest::keyRelease(k, Qt::Key_X);
  EXPECT_EQ(k->Key(27)->text(), QStringLiteral("A"));
  EXPECT_EQ(k->Key(49)->text(), QStringLiteral("_"));
  k->Key(27)->click();
  EXPECT_EQ(t[3], 'A');
  // Real arrows: Ctrl alone scrolls the sheet a page, Ctrl+Shift moves the caret.
  const int originX = View(1).OriginX, caretIndex = block::Caret.CaretIndex;
  QTest::keyClick(k, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(View(1).OriginX, originX + 50 * View(1).ZoomDivisor * std::max(1, View(1).ZoomDivisor / 10));
  EXPECT_EQ(block::Caret.CaretIndex, caretIndex);
  QTest::keyClick(k, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(View(1).OriginX, originX + 50 * View(1).ZoomDivisor * std::max(1, View(1).ZoomDivisor / 10));
  EXPECT_NE(block::Caret.CaretIndex, caretIndex);
  // Closing it resets the menu items; a new keyboard starts unshifted.
  SheetForm(1)->Item("K16")->setText(QString::fromUtf8("キーボードをCLOSEする"));
  k->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(MojiKeyBoard(), nullptr);
  EXPECT_EQ(SheetForm(1)->Item("K16")->text(), QString::fromUtf8("キーボードをOPENする"));
}

TEST_F(SheetWindows, CloseLeavesTheWorkFolderEmptyAndAskedAgainAfterCancel) {
  TActForm* w = Open(2);
  const QString folder = app::App.ImageWorkFolder + "/temp2";
  QFile f(folder + "/x.kvt");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  Doc(2).Modified = true;
  int asked = 0;
  plat::SetMessageResponder([&](const plat::MessageRequest&) {
    ++asked;
    return plat::MbAnswer::Cancel;
  });
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(app::App.CloseAllowed);
  EXPECT_FALSE(w->close());
  EXPECT_EQ(asked, 2);
  plat::SetMessageResponder([&](const plat::MessageRequest&) { return plat::MbAnswer::No; });
  EXPECT_TRUE(w->close());
  EXPECT_FALSE(Doc(2).FileOpen);
  EXPECT_TRUE(QDir(folder).exists());
  EXPECT_TRUE(QDir(folder).isEmpty());
}

}  // namespace
