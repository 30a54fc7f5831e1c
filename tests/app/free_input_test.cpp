// Free Mode input on the real windows: a tool chosen from the Draw menu, a
// shortcut or the drawing-tool palette, clicks in a sheet window, and what
// the element store, the undo history and the window then hold.
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/edit/edit_hooks.h"
#include "free/feedback/handle_preview.h"
#include "free/feedback/rubber_band.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_clear.h"
#include "free/input/free_input.h"
#include "free/input/input_state.h"
#include "free/input/number_text.h"
#include "free/input/ui/tool_palette.h"
#include "free/input/ui/value_input_form.h"
#include <tuple>
#include <QLineEdit>
#include <QComboBox>
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/selection_state.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "model/app_state.h"
#include "text/font_settings.h"
#include "model/block_state.h"
#include "free/sheet/sheet_repaint.h"
#include "support/free_sheets.h"
#include "support/screen_grab.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "text/ui/dot_form.h"
#include "text/ui/free_text_form.h"

namespace {

class FreeInput : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::Ok, &messages);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    form = app::Windows.Form1;
    form->show();
    screentest::OpenEmptyFreeModeSheets();
    app::Environment.KA[22] = 0;
    sheets::Surfaces.CurrentSurface = 1;
    sheet = app::SheetWindow(1);
    ASSERT_TRUE(screentest::ShowActive(sheet));
  }
  void TearDown() override { plat::SetMessageResponder({}); }

  int Count(int s = 1) { return freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)]; }
  const freedata::FreeDataElement& El(int i, int s = 1) { return freedata::FreeDataStore.At(s, i); }
  void Click(sheets::TActForm* w, int x, int y, Qt::MouseButton b = Qt::LeftButton,
             Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::mouseClick(w, b, m, QPoint(x, y));
    QCoreApplication::processEvents();
  }
  void Move(sheets::TActForm* w, int x, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), w->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &move);
    QCoreApplication::processEvents();
  }
  freeinput::TForm4* Palette() { return dynamic_cast<freeinput::TForm4*>(app::Windows.Form4); }

  app::TForm1* form = nullptr;
  sheets::TActForm* sheet = nullptr;
  std::vector<QString> messages;
};

// Each tool from its menu item, its clicks in the sheet window, and the one
// element it stores: kind and words, with one "added" undo record.
TEST_F(FreeInput, MenuToolsCommitTheirFigures) {
  struct Case {
    const char* item;
    std::vector<QPoint> clicks;  // window pixels, zoom 10
    int kind;
    std::array<int, 8> words;
  };
  const Case cases[] = {
      {"L1", {{10, 10}, {40, 30}}, 2, {100, 100, 400, 300, 0, 0, 0, 0}},
      {"N34", {{10, 10}, {40, 20}}, 1, {100, 100, 400, 100, 0, 0, 0, 0}},
      {"N35", {{40, 30}, {10, 10}}, 3, {100, 100, 400, 300, 0, 0, 0, 0}},
      {"N36", {{10, 10}, {60, 30}}, 4, {100, 100, 600, 300, 100, 100, 0, 0}},
      {"N37", {{100, 100}, {130, 140}}, 10, {500, 500, 1500, 1500, 0, 0, 0, 0}},
      {"N38", {{10, 10}, {50, 30}}, 20, {100, 100, 500, 300, 0, 0, 0, 0}},
      {"N39", {{100, 100}, {150, 100}, {100, 50}, {150, 100}}, 15, {500, 500, 1500, 1500, 1000, 500, 1500, 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    freedata::FreeDataStore.ElementCount[1] = 1;
    form->Item(QString::fromLatin1(c.item))->trigger();
    const int top = undo::UndoStore.UndoTop;
    for (QPoint p : c.clicks) Click(sheet, p.x(), p.y());
    ASSERT_EQ(Count(), 2);
    const freedata::FreeDataElement& e = El(1);
    EXPECT_EQ(e.Kind, c.kind);
    const std::array<int, 8> words{e.X1, e.Y1, e.X2, e.Y2, e.Param1, e.Param2, e.Param3, e.Param4};
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(freeinput::Free.InputStep, 0);
    ASSERT_EQ(undo::UndoStore.UndoTop, top + 1);
    EXPECT_EQ(undo::UndoStore.Record(top).Op, undo::OpElementAdded);
    EXPECT_EQ(undo::UndoStore.Record(top).Subject, 1u);
  }
}

// The block arrow stores what its rubber band showed: for the same clicks
// the pixels the band changed on a blank sheet are the pixels the stored
// element draws, wide and tall boxes dragged either way. Where the two head
// edges meet at a shallow tip both cover the pixel beside the point, and the
// XOR band, drawn once, shows that pixel blank: the only pixel allowed extra.
TEST_F(FreeInput, BlockArrowIsStoredAsItsBandShowedIt) {
  struct Case {
    QPoint from, to;
    int variant;
    QPoint tip;
  };
  const Case cases[] = {
      {{40, 40}, {200, 100}, 1, {200, 70}}, {{200, 100}, {40, 40}, 1, {40, 70}},
      {{60, 30}, {120, 190}, 0, {90, 190}}, {{120, 190}, {60, 30}, 0, {90, 30}},
      {{50, 50}, {130, 130}, 0, {90, 130}},
  };
  auto changed = [](const QImage& a, const QImage& b) {
    std::vector<QPoint> px;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) px.emplace_back(x, y);
    return px;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x() << "," << c.from.y() << " -> " << c.to.x() << "," << c.to.y());
    freeedit::ClearSelection(1);
    freedata::FreeDataStore.ElementCount[1] = 1;
    block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
    const QImage blank = sheet->Canvas().Image().copy();
    form->Item(QStringLiteral("Y1"))->trigger();
    Move(sheet, c.from.x(), c.from.y());
    Click(sheet, c.from.x(), c.from.y());
    for (int i = 1; i <= 4; ++i)
      Move(sheet, c.from.x() + (c.to.x() - c.from.x()) * i / 4, c.from.y() + (c.to.y() - c.from.y()) * i / 4);
    const std::vector<QPoint> band = changed(sheet->Canvas().Image(), blank);
    ASSERT_GT(band.size(), 100u) << "no band on the screen";
    Click(sheet, c.to.x(), c.to.y());
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(El(1).Kind, 45);
    EXPECT_EQ(El(1).Param3 % 10, c.variant);
    // The new element is selected; its handles are no part of the figure.
    freeedit::ClearSelection(1);
    block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
    const std::vector<QPoint> drawn = changed(sheet->Canvas().Image(), blank);
    std::vector<QPoint> missing, extra;
    for (QPoint q : band)
      if (std::find(drawn.begin(), drawn.end(), q) == drawn.end()) missing.push_back(q);
    for (QPoint q : drawn)
      if (std::find(band.begin(), band.end(), q) == band.end()) extra.push_back(q);
    EXPECT_TRUE(missing.empty()) << missing.size() << " pixels of the band are not drawn by the element";
    ASSERT_LE(extra.size(), 1u) << "the element draws " << extra.size() << " pixels the band did not show";
    for (QPoint q : extra) EXPECT_LE((q - c.tip).manhattanLength(), 1) << q.x() << "," << q.y();
  }
}

// A second rectangle click on the first point or on the same x is refused;
// the next good click completes the rectangle from the first point.
TEST_F(FreeInput, DegenerateSecondClicksAreIgnored) {
  form->Item(QStringLiteral("N35"))->trigger();
  Click(sheet, 20, 20);
  Click(sheet, 20, 20);
  Click(sheet, 20, 50);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(freeinput::Free.InputStep, 1);
  Click(sheet, 50, 50);
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(El(1).X1, 200);
  EXPECT_EQ(El(1).Y2, 500);
}

// The orthogonal polyline stores its vertices as they come and is stamped
// when finished; a figure begun in window 1 ignores clicks in window 2.
TEST_F(FreeInput, PolylineBelongsToItsWindowAndIsStamped) {
  sheets::TActForm* second = app::SheetWindow(2);
  second->show();
  form->Item(QStringLiteral("N155"))->trigger();
  Click(sheet, 10, 10);
  EXPECT_EQ(Count(), 1);
  Click(sheet, 110, 40);
  Click(second, 70, 70);
  EXPECT_EQ(Count(2), 1);
  Click(sheet, 100, 110);
  ASSERT_EQ(Count(), 4);
  EXPECT_EQ(El(1).X1, 100);
  EXPECT_EQ(El(2).X1, 1100);
  EXPECT_EQ(El(2).Y1, 100);
  EXPECT_EQ(El(3).X1, 1100);
  EXPECT_EQ(El(3).Y1, 1100);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(El(i).Param1, i);
    EXPECT_EQ(El(i).Param4, 1);
  }
  freeinput::FinishPolyline(1);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(El(i).Param2, 3);
    EXPECT_EQ(El(i).Param4, 0);
  }
  EXPECT_EQ(freeinput::Free.InputStep, 0);
}

// "前の点をキャンセル" back to one point takes both vertices and their undo
// records away, so nothing of the figure is left behind.
TEST_F(FreeInput, CancellingBackToOnePointLeavesNoOrphanHead) {
  form->Item(QStringLiteral("N154"))->trigger();
  const int top = undo::UndoStore.UndoTop;
  Click(sheet, 10, 10);
  Click(sheet, 50, 40);
  ASSERT_EQ(Count(), 3);
  ASSERT_EQ(undo::UndoStore.UndoTop, top + 2);
  freeinput::CancelLastPoint(1);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(undo::UndoStore.UndoTop, top);
  EXPECT_EQ(freeinput::Free.ChainVertexNumber, 1);
  Click(sheet, 80, 40);
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(El(1).X1, 100);
  EXPECT_EQ(El(2).X1, 800);
}

// The polyline as a user draws it, the mouse moving between the clicks:
// every click stores its vertex, the band shows the segments entered so
// far on the screen, and finishing from the drawing menu leaves what a full
// repaint of the drawing shows.
TEST_F(FreeInput, PolylineFollowsTheMouseBetweenClicks) {
  form->Item(QStringLiteral("N154"))->trigger();
  const QImage blank = sheet->Canvas().Image().copy();
  const QPoint clicks[] = {{20, 20}, {120, 20}, {120, 90}};
  Move(sheet, 20, 20);
  for (size_t k = 0; k < std::size(clicks); ++k) {
    const QPoint p = clicks[k];
    if (k > 0)
      for (int i = 1; i <= 4; ++i) {
        const QPoint from = clicks[k - 1];
        Move(sheet, from.x() + (p.x() - from.x()) * i / 4, from.y() + (p.y() - from.y()) * i / 4);
      }
    Click(sheet, p.x(), p.y());
  }
  ASSERT_EQ(Count(), 4);
  EXPECT_EQ(std::vector<int>({El(1).X1, El(1).Y1, El(2).X1, El(2).Y1, El(3).X1, El(3).Y1}),
            std::vector<int>({200, 200, 1200, 200, 1200, 900}));
  EXPECT_EQ(freeinput::Free.ChainVertexNumber, 3);
  // The two segments are on the screen while the figure is open.
  Move(sheet, 60, 90);
  const QImage open = sheet->Canvas().Image().copy();
  int along = 0;
  for (int x = 30; x <= 110; ++x) along += open.pixel(x, 20) != blank.pixel(x, 20);
  for (int y = 30; y <= 80; ++y) along += open.pixel(120, y) != blank.pixel(120, y);
  EXPECT_GT(along, 100) << "the entered segments are not shown";
  sheet->Item(QStringLiteral("DS"))->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(freeinput::Free.InputStep, 0);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(El(i).Param2, 3);
  const QImage shown = sheet->Canvas().Image().copy();
  block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
  EXPECT_EQ(screentest::Compare(shown, sheet->Canvas().Image()).count, 0);
}

// Undo and redo of a polyline take the whole chain off the screen and put
// it back, as a repaint of the sheet would show it.
TEST_F(FreeInput, UndoAndRedoOfAPolylineFollowOnTheScreen) {
  sheet->show();
  const QImage blank = screentest::Shown(sheet);
  form->Item(QStringLiteral("N154"))->trigger();
  const QPoint clicks[] = {{20, 20}, {120, 20}, {120, 90}, {40, 100}};
  for (QPoint p : clicks) {
    Move(sheet, p.x(), p.y());
    Click(sheet, p.x(), p.y());
  }
  sheet->Item(QStringLiteral("DS"))->trigger();
  ASSERT_EQ(Count(), 5);
  form->Item(QStringLiteral("N154"))->trigger();
  const QImage drawn = screentest::Shown(sheet);
  ASSERT_GT(screentest::ChangedPixels(blank, drawn), 200);

  QApplication::setActiveWindow(sheet);
  QTest::keyClick(sheet, Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(Count(), 1);
  const QImage undone = screentest::Shown(sheet);
  block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
  const screentest::Diff du = screentest::Compare(undone, screentest::Shown(sheet));
  EXPECT_EQ(du.count, 0) << "Ctrl+Z left the polyline on the screen: " << du.Describe();

  QTest::keyClick(sheet, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(Count(), 5);
  const QImage redone = screentest::Shown(sheet);
  block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
  const screentest::Diff dr = screentest::Compare(redone, screentest::Shown(sheet));
  EXPECT_EQ(dr.count, 0) << "Ctrl+Shift+Z did not bring the polyline back on the screen: " << dr.Describe();
}

// A right click with a rectangle half drawn opens the drawing menu with
// "作図の中止" as its only enabled item; choosing it ends the input.
TEST_F(FreeInput, RightClickDuringFigureShowsDrawingMenu) {
  form->Item(QStringLiteral("N35"))->trigger();
  Click(sheet, 10, 10);
  Click(sheet, 30, 30, Qt::RightButton);
  QMenu* m5 = sheet->PopupMenu[5];
  ASSERT_NE(m5, nullptr);
  EXPECT_TRUE(m5->isVisible());
  QAction* ds = sheet->Item(QStringLiteral("DS"));
  EXPECT_EQ(ds->text(), QString::fromUtf8("作図の中止"));
  EXPECT_TRUE(ds->isEnabled());
  EXPECT_FALSE(sheet->Item(QStringLiteral("N185"))->isEnabled());
  EXPECT_FALSE(sheet->Item(QStringLiteral("cancel3"))->isEnabled());
  m5->hide();
  ds->trigger();
  EXPECT_EQ(freeinput::Free.InputStep, 0);
}

// Tools that keep their input open after storing an element, which the
// store leaves selected: a right click still opens the drawing menu, whose
// "作図の中止" ends the input.
TEST_F(FreeInput, RightClickWhileTheToolKeepsStoringShowsTheDrawingMenu) {
  const struct {
    const char* what;
    std::function<void()> choose;
    std::vector<QPoint> clicks;
  } cases[] = {
      {"points", [] { freeinput::SelectToolPoint(); }, {{30, 30}, {40, 40}}},
      {"concentric circles", [] { freeinput::SelectCircleTool(10, true); }, {{100, 100}, {130, 140}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.choose();
    const int before = Count();
    for (QPoint p : c.clicks) Click(sheet, p.x(), p.y());
    ASSERT_GT(Count(), before);
    ASSERT_EQ(freeinput::Free.InputStep, 1);
    Click(sheet, 60, 60, Qt::RightButton);
    QMenu* m5 = sheet->PopupMenu[5];
    ASSERT_NE(m5, nullptr);
    EXPECT_TRUE(m5->isVisible());
    EXPECT_FALSE(sheet->PopupMenu[6] && sheet->PopupMenu[6]->isVisible());
    QAction* ds = sheet->Item(QStringLiteral("DS"));
    EXPECT_EQ(ds->text(), QString::fromUtf8("作図の中止"));
    EXPECT_TRUE(ds->isEnabled());
    m5->hide();
    if (sheet->PopupMenu[6]) sheet->PopupMenu[6]->hide();
    ds->trigger();
    EXPECT_EQ(freeinput::Free.InputStep, 0);
    freeinput::Input.ConcentricFlag = 0;
    freeinput::BackToSelectTool();
  }
}

// A picked element dragged by its body with Shift held moves along the row
// or the column of the press, whatever figure was drawn before it.
TEST_F(FreeInput, ShiftKeepsADraggedElementOnTheRowOfThePress) {
  const auto shiftMove = [this](int x, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), sheet->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(sheet, &move);
    QCoreApplication::processEvents();
  };
  // A rectangle first, so that its corner is what the input state last held.
  form->Item(QStringLiteral("N35"))->trigger();
  Click(sheet, 10, 120);
  Click(sheet, 30, 140);
  form->Item(QStringLiteral("L1"))->trigger();
  Click(sheet, 20, 50);
  Click(sheet, 120, 50);
  ASSERT_EQ(Count(), 3);
  ASSERT_EQ(El(2).Y1, 500);
  form->Item(QStringLiteral("N46"))->trigger();
  Click(sheet, 70, 50);  // picks the line
  Click(sheet, 70, 50);  // takes it by its body
  ASSERT_TRUE(freeinput::Free.ElementDrag);
  ASSERT_EQ(freeinput::Free.DragMode, 1);
  const QImage before = sheet->Canvas().Image().copy();
  shiftMove(90, 54);
  shiftMove(150, 56);
  // The ghost is drawn along row 50 only.
  const QImage moved = sheet->Canvas().Image();
  int off = 0, along = 0;
  for (int y = 0; y < moved.height(); ++y)
    for (int x = 0; x < moved.width(); ++x)
      if (moved.pixel(x, y) != before.pixel(x, y)) ++(std::abs(y - 50) > 2 ? off : along);
  EXPECT_EQ(off, 0) << "the ghost left the row of the press";
  EXPECT_GT(along, 60) << "no ghost on the row of the press";
  QTest::mouseClick(sheet, Qt::LeftButton, Qt::ShiftModifier, QPoint(150, 56));
  QCoreApplication::processEvents();
  EXPECT_EQ(El(2).Y1, 500);
  EXPECT_EQ(El(2).Y2, 500);
  EXPECT_EQ(El(2).X1, 200 + 800);
}

// The zoom click mode claims a click before a pending paste.
TEST_F(FreeInput, ZoomClaimsTheClickBeforeAPendingPaste) {
  freeinput::Free.PasteDrag = true;
  block::BlockMode.ZoomInMode = true;
  const int zoom = sheets::View(1).ZoomDivisor;
  Click(sheet, 50, 50);
  EXPECT_TRUE(freeinput::Free.PasteDrag);
  EXPECT_NE(sheets::View(1).ZoomDivisor, zoom);
  block::BlockMode.ZoomInMode = false;
  freeinput::Free.PasteDrag = false;
}

// The palette's buttons select the tools; the shortcut Ctrl+L too.
TEST_F(FreeInput, PaletteAndShortcutChooseTools) {
  ASSERT_NE(Palette(), nullptr);
  Palette()->Button(QStringLiteral("FreeRectSpeedButton"))->click();
  EXPECT_EQ(freeinput::FreeToolCode, 3);
  Palette()->Button(QStringLiteral("SpeedButton61"))->click();
  EXPECT_EQ(freeinput::FreeToolCode, 45);
  form->Item(QStringLiteral("N46"))->trigger();
  EXPECT_EQ(freeinput::FreeToolCode, 0);
  EXPECT_TRUE(Palette()->Button(QStringLiteral("IndicateButton"))->isChecked());
  form->Item(QStringLiteral("N34"))->trigger();
  EXPECT_EQ(freeinput::FreeToolCode, 1);
  EXPECT_TRUE(Palette()->Button(QStringLiteral("FreeLinehvSpeedButton"))->isChecked());
}

// The paragraph-text tool from the main window's tool bar and from the
// drawing-tool palette: a click in the sheet then opens the text editor
// there, empty, for a new text element. The click on the button turns to
// the button's window; under X that window's activation may come before the
// click or only after it, and the sheet is active again for the sheet click.
TEST_F(FreeInput, TextToolOfTheToolBarAndOfThePaletteOpenTheEditorAtTheClick) {
  const struct {
    const char* how;
    std::function<QToolButton*()> button;
    bool activatedFirst;
  } cases[] = {
      {"tool bar, activated at the press", [this] { return form->Button(QStringLiteral("ToolButton13")); }, true},
      {"tool bar, activated after the click", [this] { return form->Button(QStringLiteral("ToolButton13")); }, false},
      {"palette, activated after the click", [this] { return Palette()->Button(QStringLiteral("SpeedButton4")); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    freeinput::BackToSelectTool();
    QToolButton* b = c.button();
    ASSERT_NE(b, nullptr);
    QWidget* bar = b->window();
    bar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar));
    if (c.activatedFirst) {
      QApplication::setActiveWindow(bar);
      ASSERT_TRUE(QTest::qWaitForWindowActive(bar));
    }
    QTest::mouseClick(b, Qt::LeftButton);
    QCoreApplication::processEvents();
    if (!c.activatedFirst) {
      QApplication::setActiveWindow(bar);
      ASSERT_TRUE(QTest::qWaitForWindowActive(bar));
    }
    QApplication::setActiveWindow(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));

    const int before = Count();
    bool shown = false;
    QString title, typed = QStringLiteral("?");
    QTimer::singleShot(0, [&] {
      textui::TFreeTextForm* f = textui::FreeTextForm();
      if (!f || !f->isVisible()) return;
      shown = QTest::qWaitForWindowExposed(f);
      title = f->windowTitle();
      typed = f->Memo1->toPlainText();
      f->SpeedButton29->click();
    });
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(200, 150));
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown);
    EXPECT_EQ(title, QString::fromUtf8("文字・文章の作成・編集"));
    EXPECT_EQ(typed, QString());
    ASSERT_EQ(Count(), before + 1);
    EXPECT_EQ(El(Count() - 1).Kind, 51);
  }
}

// A paste into the text editor's box pastes what the clipboard holds and
// nothing else; with a clipboard that holds no format at all (an X display
// whose clipboard has no owner yet) the key does nothing and the program
// goes on.
TEST_F(FreeInput, PastingIntoTheTextEditorTakesOnlyWhatTheClipboardHolds) {
  const struct {
    const char* what;
    std::function<QMimeData*()> clipboard;
    QKeyCombination key;
    QString pasted;
  } cases[] = {
      {"nothing, Ctrl+V", [] { return new QMimeData; }, Qt::ControlModifier | Qt::Key_V, QString()},
      {"nothing, Shift+Insert", [] { return new QMimeData; }, Qt::ShiftModifier | Qt::Key_Insert, QString()},
      {"a text, Ctrl+V", [] {
         auto* m = new QMimeData;
         m->setText(QString::fromUtf8("受電盤"));
         return m;
       }, Qt::ControlModifier | Qt::Key_V, QString::fromUtf8("受電盤")},
      {"a picture, Ctrl+V", [] {
         auto* m = new QMimeData;
         m->setData(QStringLiteral("image/x-wmf"), QByteArray("\xd7\xcd\xc6\x9a", 4));
         return m;
       }, Qt::ControlModifier | Qt::Key_V, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    freeinput::BackToSelectTool();
    QToolButton* b = form->Button(QStringLiteral("ToolButton13"));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    bool shown = false;
    QString before = QStringLiteral("?"), after = QStringLiteral("?");
    QTimer::singleShot(0, [&] {
      textui::TFreeTextForm* f = textui::FreeTextForm();
      if (!f || !f->isVisible()) return;
      shown = true;
      before = f->Memo1->toPlainText();
      QGuiApplication::clipboard()->setMimeData(c.clipboard());
      f->Memo1->setFocus();
      QTest::keyClick(f->Memo1, c.key.key(), c.key.keyboardModifiers());
      QCoreApplication::processEvents();
      after = f->Memo1->toPlainText();
      f->SpeedButton29->click();
    });
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(200, 150));
    QCoreApplication::processEvents();
    ASSERT_TRUE(shown);
    EXPECT_EQ(before, QString());
    EXPECT_EQ(after, c.pasted);
  }
  QGuiApplication::clipboard()->clear();
}

// The readout beside the pointer reaches the window: at 1/1 a pointer 1200
// units right of the first corner reads X = 10.00.
TEST_F(FreeInput, MovementReadoutIsShownBesideThePointer) {
  app::Live.ShowMoveAmount = true;
  form->Item(QStringLiteral("N35"))->trigger();
  Click(sheet, 10, 10);
  Move(sheet, 130, 10);
  ASSERT_NE(sheet->Label1, nullptr);
  EXPECT_EQ(sheet->Label1->text(), QStringLiteral("X=   10.00,Y=    0.00"));
  EXPECT_TRUE(sheet->Label1->isVisible());
  const QImage shot = sheet->grab().toImage();
  const QRect r = sheet->Label1->geometry();
  bool dark = false;
  for (int y = r.top(); y < r.bottom() && !dark; ++y)
    for (int x = r.left(); x < r.right(); ++x)
      if (qGray(shot.pixel(x, y)) < 100) {
        dark = true;
        break;
      }
  EXPECT_TRUE(dark) << "the readout's text is not on the screen";
  app::Live.ShowMoveAmount = false;
}

// Delete removes the picked element with its undo record; drawing order.
TEST_F(FreeInput, DeleteAndDrawingOrder) {
  form->Item(QStringLiteral("N35"))->trigger();
  Click(sheet, 10, 10);
  Click(sheet, 30, 30);
  form->Item(QStringLiteral("N35"))->trigger();
  Click(sheet, 50, 50);
  Click(sheet, 70, 70);
  ASSERT_EQ(Count(), 3);
  // The second rectangle is the picked one; bring the first to the front.
  freeedit::Edit.LastPickedElement = 1;
  const int orderTop = undo::UndoStore.UndoTop;
  EXPECT_TRUE(freeinput::BringToFront(1));
  ASSERT_EQ(Count(), 4);
  ASSERT_EQ(undo::UndoStore.UndoTop, orderTop + 2);
  EXPECT_EQ(undo::UndoStore.Record(orderTop).Op, undo::OpSnapOrderBefore);
  EXPECT_EQ(undo::UndoStore.Record(orderTop + 1).Op, undo::OpSnapOrderAfter);
  EXPECT_TRUE(El(1).Deleted());
  EXPECT_EQ(El(3).X1, 100);
  const int top = undo::UndoStore.UndoTop;
  freeedit::Edit.LastPickedElement = 3;
  freedata::FreeDataStore.At(1, 3).State = 1;
  freeinput::Free.SelectedCount = 1;
  freeinput::DeleteSelection(1, 0);
  EXPECT_TRUE(El(3).Deleted());
  ASSERT_EQ(undo::UndoStore.UndoTop, top + 1);
  EXPECT_EQ(undo::UndoStore.Record(top).Op, undo::OpElementDeleted);
  EXPECT_EQ(freeinput::Free.SelectedCount, 0);
}

TEST(NumberText, GrammarAndFormat) {
  using freeinput::ParseNumber;
  EXPECT_EQ(ParseNumber("12.5"), 12.5);
  EXPECT_EQ(ParseNumber("  -3"), -3.0);
  EXPECT_EQ(ParseNumber("."), 0.0);
  EXPECT_EQ(ParseNumber("+.5"), 0.5);
  EXPECT_EQ(ParseNumber("7."), 7.0);
  const std::pair<const char*, double> exponents[] = {
      {"1e3", 1000.0}, {"1.5E-1", 0.15}, {" -.5e+2", -50.0}, {"7.e1", 70.0}, {"2E0", 2.0}};
  for (const auto& [text, value] : exponents) EXPECT_EQ(ParseNumber(text), value) << text;
  for (const char* bad : {"", " ", "-", "1 ", "1,5", "abc", "１", "1e", "1e+", "e3", "1e3 ", "1e3.5", "1e400"})
    EXPECT_FALSE(ParseNumber(bad)) << bad;
  EXPECT_EQ(freeinput::Format82(10), "   10.00");
  EXPECT_EQ(freeinput::Format31(-90), "-90.0");
  EXPECT_EQ(freeinput::ParseInteger("250"), 250);
  EXPECT_FALSE(freeinput::ParseInteger("2.5"));
}

TEST(GridSnap, StepsOfTheZoom) {
  sheets::View(1).ZoomDivisor = 10;
  EXPECT_EQ(freeinput::SnapGridX(7, 1), 0);
  EXPECT_EQ(freeinput::SnapGridX(8, 1), 15);
  sheets::View(1).ZoomDivisor = 200;
  EXPECT_EQ(freeinput::SnapGridX(2, 1), 0);
  EXPECT_EQ(freeinput::SnapGridX(3, 1), 6);
  sheets::View(1).ZoomDivisor = 10;
}

}  // namespace

namespace {

// The numeric input form, opened from its menu item, against what OK stores.
class ValueInputForm : public FreeInput {
 protected:
  freeinput::TSuutiForm* Open() {
    form->Item(QStringLiteral("N56"))->trigger();
    QCoreApplication::processEvents();
    return freeinput::ValueInputForm();
  }
  void Type(freeinput::TSuutiForm* f, std::initializer_list<const char*> rows) {
    int r = 0;
    for (const char* t : rows) f->Edit[static_cast<size_t>(r++)]->setText(QString::fromUtf8(t));
  }
};

TEST_F(ValueInputForm, DrawModeStoresTheTypedFigures) {
  struct Case {
    const char* item;
    std::vector<const char*> rows;
    int kind;
    std::array<int, 8> words;
  };
  const Case cases[] = {
      {"L1", {"0", "0", "10", "0"}, 2, {0, 0, 1200, 0, 0, 0, 0, 0}},
      {"N37", {"10", "10", "5"}, 10, {600, 600, 1800, 1800, 0, 0, 0, 0}},
      {"N39", {"0", "0", "10", "0", "90"}, 15, {-1200, -1200, 1200, 1200, 1200, 0, 0, -1200}},
      {"N35", {"20", "20", "10", "10"}, 3, {1200, 1200, 2400, 2400, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    freedata::FreeDataStore.ElementCount[1] = 1;
    freeinput::Free.SelectedCount = 0;
    form->Item(QString::fromLatin1(c.item))->trigger();
    freeinput::TSuutiForm* f = Open();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    f->ModeButton0->click();
    int r = 0;
    for (const char* t : c.rows) f->Edit[static_cast<size_t>(r++)]->setText(QString::fromUtf8(t));
    f->SpeedButton1->click();
    ASSERT_EQ(Count(), 2);
    const freedata::FreeDataElement& e = El(1);
    EXPECT_EQ(e.Kind, c.kind);
    const std::array<int, 8> words{e.X1, e.Y1, e.X2, e.Y2, e.Param1, e.Param2, e.Param3, e.Param4};
    EXPECT_EQ(words, c.words);
    for (QLineEdit* ed : f->Edit) ed->clear();
  }
  // The horizontal or vertical line tool refuses a slanted line.
  freedata::FreeDataStore.ElementCount[1] = 1;
  form->Item(QStringLiteral("N34"))->trigger();
  freeinput::TSuutiForm* f = Open();
  f->ModeButton0->click();
  Type(f, {"0", "0", "10", "10"});
  f->SpeedButton1->click();
  EXPECT_EQ(Count(), 1);
}

TEST_F(ValueInputForm, RowsAreCheckedBeforeAnythingChanges) {
  form->Item(QStringLiteral("L1"))->trigger();
  freeinput::TSuutiForm* f = Open();
  f->ModeButton0->click();
  Type(f, {"1", "1e", "2", "2"});  // an exponent needs its digits
  f->SpeedButton1->click();
  EXPECT_EQ(Count(), 1);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), QString::fromUtf8("２行目に数値でない無効な入力があります。"));
  EXPECT_TRUE(f->Edit[1]->text().isEmpty());
  Type(f, {"1234567890", "0", "2", "2"});
  f->SpeedButton1->click();
  EXPECT_EQ(messages.back(), QString::fromUtf8("１行目の９桁以上の数値は無効です。"));
  EXPECT_EQ(Count(), 1);
}

// An arc angle beyond 360 is reduced and written back; the form then
// shows the stored element in convert mode, whose radius row changes it.
TEST_F(ValueInputForm, AnglesAreReducedAndConvertModeChangesTheElement) {
  form->Item(QStringLiteral("N39"))->trigger();
  freeinput::TSuutiForm* f = Open();
  f->ModeButton0->click();
  Type(f, {"0", "0", "10", "0", "450"});
  f->SpeedButton1->click();
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(El(1).Param3, 0);
  EXPECT_EQ(El(1).Param4, -1200);
  EXPECT_EQ(f->Edit[4]->text(), QStringLiteral("90"));
  freeselect::Selection.ValueInputElement = 1;
  freeedit::Edit.LastPickedElement = 1;
  freeinput::Free.SelectedCount = 1;
  f->SetupValueInput();
  EXPECT_TRUE(f->ModeButton1->isChecked());
  EXPECT_EQ(f->ShuruiLabel->text(), QString::fromUtf8("円弧"));
  EXPECT_EQ(f->Edit[2]->text(), QStringLiteral("   10.00"));
  f->Edit[2]->setText(QStringLiteral("5"));
  f->SpeedButton1->click();
  EXPECT_EQ(El(1).X1, -600);
  EXPECT_EQ(El(1).X2, 600);
  EXPECT_EQ(undo::UndoStore.Record(undo::UndoStore.UndoTop - 1).Op, undo::OpElementAfter);
}

// While the form is open it shows the element the sheet describes: the
// figure just drawn with the mouse, then the one the select tool picks.
TEST_F(ValueInputForm, ShowsTheElementTheSheetDescribes) {
  freeinput::TSuutiForm* f = Open();
  ASSERT_NE(f, nullptr);
  form->Item(QStringLiteral("N35"))->trigger();
  Click(sheet, 24, 24);  // 12 pixels are a millimetre at zoom 10
  Click(sheet, 96, 60);
  form->Item(QStringLiteral("N37"))->trigger();
  Click(sheet, 120, 120);
  Click(sheet, 144, 120);
  ASSERT_EQ(Count(), 3);
  auto shows = [&](const char* kind, std::vector<const char*> rows) {
    EXPECT_TRUE(f->ModeButton1->isChecked()) << kind;
    EXPECT_EQ(f->ShuruiLabel->text(), QString::fromUtf8(kind));
    for (size_t r = 0; r < rows.size(); ++r)
      EXPECT_EQ(f->Edit[r]->text().trimmed(), QString::fromLatin1(rows[r])) << kind << " row " << r;
  };
  shows("円", {"10.00", "10.00", "2.00"});
  form->Item(QStringLiteral("N46"))->trigger();
  Click(sheet, 60, 24);
  ASSERT_EQ(freeedit::Edit.LastPickedElement, 1);
  shows("長方形", {"2.00", "2.00", "8.00", "5.00"});
}

}  // namespace

namespace {

// The click sequences of the remaining tools, through the mouse down of
// the input with the button state a sheet window leaves.
class ToolClicks : public FreeInput {
 protected:
  void Down(int x, int y, bool ctrl = false) {
    sheets::Ctl.MouseButton = sheets::kButtonLeft;
    sheets::Ctl.MouseShift = 0;
    sheets::Ctl.CtrlHeld = ctrl;
    freeinput::FreeModeMouseDown(1, x, y);
    sheets::Ctl.CtrlHeld = false;
  }
  void Tool(int code) {
    freeinput::Free.InputStep = 0;
    freeinput::SetFreeTool(code);
  }
  int LinesOfKind(int kind) {
    int n = 0;
    for (int i = 1; i < Count(); ++i)
      if (El(i).Kind == kind && !El(i).Deleted()) ++n;
    return n;
  }
};

TEST_F(ToolClicks, AuxiliaryLineSeriesAreOneUndoStep) {
  sheets::View(1).ZoomDivisor = 100;
  Tool(94);
  const int group = undo::UndoStore.UndoGroupId;
  Down(5, 30);  // y = 3000
  Down(5, 40);  // y = 4000
  EXPECT_EQ(LinesOfKind(90), 24);
  for (int i = 1; i < Count(); ++i) {
    EXPECT_EQ(El(i).Layer, 248);
    EXPECT_EQ(undo::UndoStore.Record(undo::UndoStore.UndoTop - Count() + i).GroupId, group);
  }
  EXPECT_EQ(undo::UndoStore.UndoGroupId, group + 1);
  // Radial lines at 30 degrees: 13 lines through P1; straight below: none.
  freedata::FreeDataStore.ElementCount[1] = 1;
  Tool(89);
  Down(50, 50);
  Down(50 + 87, 50 - 50);
  EXPECT_EQ(LinesOfKind(93), 13);
  EXPECT_EQ(El(13).Param3, 0);  // the 13th line is at 360 degrees, stored as 0 when committed
}

// A series given up between its clicks (another window's tool bar, Escape)
// leaves the lines it has as an undo step of their own: what the next
// command records does not join them.
TEST_F(ToolClicks, ASeriesGivenUpBetweenItsClicksIsAnUndoStepOfItsOwn) {
  sheets::View(1).ZoomDivisor = 100;
  for (const int tool : {94, 96, 97}) {
    SCOPED_TRACE(tool);
    freedata::FreeDataStore.ElementCount[1] = 1;
    Tool(tool);
    Down(10, 30);
    if (tool == 97) Down(60, 60);  // its first line comes with the second click
    ASSERT_GT(Count(), 1);
    ASSERT_GT(freeinput::Free.InputStep, 0);
    const int32_t series = undo::UndoStore.Record(undo::UndoStore.UndoTop - 1).GroupId;
    freeinput::CancelFreeModeOperation(1);
    EXPECT_EQ(freeinput::Free.InputStep, 0);
    EXPECT_GT(undo::UndoStore.UndoGroupId, series);
  }
}

TEST_F(ToolClicks, RefusedClicksOfTheSeriesAndTheTextCell) {
  // A second click at the same height gives a spacing of 0: no line stack.
  Tool(94);
  Down(10, 30);
  Down(60, 30);
  EXPECT_EQ(LinesOfKind(90), 1);
  EXPECT_EQ(freeinput::Free.InputStep, 1);
  // The angled series refuses an angle of 0 degrees.
  freedata::FreeDataStore.ElementCount[1] = 1;
  Tool(97);
  Down(10, 30);
  Down(60, 30);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(freeinput::Free.InputStep, 1);
  // Character size 2300 gives a cell 600 wide and 400 high ending at the
  // click; a code whose hundreds digit is 0 has no cell height and is refused.
  text::Font.FixedSize = 2300;
  freeinput::SelectTextTool(false);
  Down(60, 60);
  EXPECT_EQ(freeinput::Free.FigurePoints[1].x, 600 - 600);
  EXPECT_EQ(freeinput::Free.FigurePoints[1].y, 600 - 400);
  EXPECT_EQ(freeinput::Free.InputStep, 0);
  freeinput::HideInPlaceEditors(1);
  freeinput::Free.TextEntryOpen = 0;
  text::Font.FixedSize = 2000;
  freeinput::SelectTextTool(false);
  Down(60, 60);
  EXPECT_EQ(freeinput::Free.InputStep, 1);
  text::Font.FixedSize = 0;
  freeinput::Free.InputStep = 0;
}

TEST_F(ToolClicks, CtrlTurnsTheChordIntoItsFilledFormForGood) {
  Tool(19);
  Down(100, 100);
  Down(150, 100);
  Down(100, 50);
  Down(150, 100, true);
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(El(1).Kind, 151);
  EXPECT_EQ(freeinput::FreeToolCode, 151);
  Down(100, 100);
  Down(150, 100);
  Down(100, 50);
  Down(150, 100);
  EXPECT_EQ(El(2).Kind, 151);
}

TEST_F(ToolClicks, DoubleLinesAtTheDrawingScale) {
  sheets::Doc(1).ScaleDenominator = 100;
  freeinput::Input.DoubleLineMode = 1;
  freeinput::Input.DoubleLineWidth = 100;
  Tool(1);
  Down(10, 50);
  Down(90, 52);
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(El(1).Y1, 500 - 60);
  EXPECT_EQ(El(2).Y1, 500 + 60);
  // A denominator of 0 gives no spacing: the click is refused.
  freedata::FreeDataStore.ElementCount[1] = 1;
  sheets::Doc(1).ScaleDenominator = 0;
  Tool(1);
  Down(10, 50);
  Down(90, 52);
  EXPECT_EQ(Count(), 1);
  freeinput::Input.DoubleLineMode = 0;
}

TEST_F(ToolClicks, ThreePointCircleIgnoresARepeatedPoint) {
  Tool(16);
  Down(10, 10);
  Down(50, 50);
  Down(10, 10);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(freeinput::Free.InputStep, 2);
}

// A double click on the circle button turns the selected arcs (states 1
// and 2) into circles in one undo group; a locked arc stays an arc.
TEST_F(ToolClicks, DoubleClickConvertsTheSelectedArcsOnly) {
  freedata::Store& st = freedata::FreeDataStore;
  const uint8_t states[4] = {1, 2, 1, 10};
  for (int i = 1; i <= 4; ++i) {
    freedata::FreeDataElement& e = st.At(1, i);
    e = freedata::BlankElement();
    e.Kind = 15, e.X1 = 1000 * i, e.Y1 = 1000, e.X2 = 1000 * i + 600, e.Y2 = 1600;
    e.Param1 = 11, e.Param2 = 12, e.Param3 = 13, e.Param4 = 14;
    e.State = states[i - 1];
  }
  st.ElementCount[1] = 5;
  freeinput::Free.SelectedCount = 3;
  const int top = undo::UndoStore.UndoTop, group = undo::UndoStore.UndoGroupId;
  QTest::mouseDClick(Palette()->Button(QStringLiteral("CircleSpeedButton")), Qt::LeftButton);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(El(i).Kind, 10) << i;
    EXPECT_EQ(std::vector<int>({El(i).Param1, El(i).Param2, El(i).Param3, El(i).Param4}), std::vector<int>(4, 0)) << i;
  }
  EXPECT_EQ(El(4).Kind, 15);
  EXPECT_EQ(El(4).Param1, 11);
  ASSERT_EQ(undo::UndoStore.UndoTop, top + 6);
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(undo::UndoStore.Record(top + r).Op, r % 2 == 0 ? undo::OpElementBefore : undo::OpElementAfter) << r;
    EXPECT_EQ(undo::UndoStore.Record(top + r).GroupId, group) << r;
  }
  EXPECT_EQ(undo::UndoStore.UndoGroupId, group + 1);
}

TEST_F(ToolClicks, ArrowKindTurnsTheSelectedLineIntoAnArrowLine) {
  Tool(2);
  Down(10, 10);
  Down(60, 10);
  ASSERT_EQ(Count(), 2);
  freeinput::Free.SelectedCount = 1;
  freedata::FreeDataStore.At(1, 1).State = 1;
  Palette()->Button(QStringLiteral("SpeedButton75"))->click();
  EXPECT_EQ(El(1).Kind, 82);
  EXPECT_EQ(El(1).Param1, 1);
  EXPECT_EQ(El(1).Param2, 6000);
  EXPECT_EQ(El(1).Param3, 480);
  EXPECT_EQ(El(1).Param4, 20);
  Palette()->Button(QStringLiteral("SpeedButton74"))->click();
  EXPECT_EQ(El(1).Kind, 2);
  EXPECT_EQ(El(1).Param2, 0);
  // The length box: "250" gives 3000 units, "400" is held at 300 %.
  freeinput::TForm4* p = Palette();
  p->ArrowBox[0]->setEditText(QStringLiteral("400"));
  emit p->ArrowBox[0]->lineEdit()->editingFinished();
  EXPECT_EQ(freeinput::Input.ArrowLength, 3600);
  EXPECT_EQ(p->ArrowBox[0]->currentText(), QStringLiteral("300"));
}

// With an arrow kind chosen, the arrow lines show their heads in the band
// on the screen while they are drawn, and each is stored with them: with
// 直線 and with 垂直水平 alike, from the palette or the Draw menu, from
// the first line on.
TEST_F(FreeInput, ArrowLinesShowTheirHeadsWhileDrawnAndKeepThem) {
  freeinput::TForm4* p = Palette();
  p->Button(QStringLiteral("SpeedButton75"))->click();  // arrow kind 1
  const auto button = [p](const char* name) { return [p, name] { p->Button(QString::fromLatin1(name))->click(); }; };
  const auto item = [this](const char* name) { return [this, name] { form->Item(QString::fromLatin1(name))->trigger(); }; };
  struct Line {
    const char* how;
    std::function<void()> choose;
    int y;
    int kind;
  };
  const Line lines[] = {{"直線", button("FreeLineSpeedButton"), 60, 82},
                        {"直線", button("FreeLineSpeedButton"), 110, 82},
                        {"垂直水平", button("FreeLinehvSpeedButton"), 160, 81},
                        {"垂直水平", button("FreeLinehvSpeedButton"), 210, 81},
                        {"the menu's 直線", item("L1"), 260, 82},
                        {"the menu's 直交線", item("N34"), 310, 81}};
  std::string chosen;
  for (const Line& l : lines) {
    SCOPED_TRACE(std::string(l.how) + " at " + std::to_string(l.y));
    if (chosen != l.how) l.choose();
    chosen = l.how;
    const int before = Count();
    Move(sheet, 40, l.y);
    const QImage blank = screentest::Shown(sheet);
    Click(sheet, 40, l.y);
    Move(sheet, 240, l.y);
    const QImage band = screentest::Shown(sheet);
    // The line keeps to its row; what the band shows off it is its heads.
    int beside = 0, along = 0;
    for (int x = 30; x <= 250; ++x) {
      along += band.pixel(x, l.y) != blank.pixel(x, l.y);
      for (int dy = 3; dy <= 30; ++dy)
        beside += (band.pixel(x, l.y - dy) != blank.pixel(x, l.y - dy)) + (band.pixel(x, l.y + dy) != blank.pixel(x, l.y + dy));
    }
    EXPECT_GT(along, 150) << "the band shows no line";
    EXPECT_GT(beside, 20) << "the band shows no arrow heads";
    Click(sheet, 240, l.y);
    ASSERT_EQ(Count(), before + 1);
    const freedata::FreeDataElement& e = El(before);
    EXPECT_EQ(e.Kind, l.kind);
    EXPECT_EQ((std::array{e.Param1, e.Param2, e.Param3, e.Param4}), (std::array{1, 6000, 480, 20}));
  }
}

TEST_F(ToolClicks, AuxiliaryLineTypedOnThePage) {
  sheets::Doc(1).ScaleDenominator = 100;
  freeinput::TForm4* p = Palette();
  p->Button(QStringLiteral("SpeedButton50"))->click();
  EXPECT_EQ(p->AuxLabel[0]->text(), QStringLiteral("Y="));
  p->AuxEdit[0]->setText(QStringLiteral("1000"));
  p->Button(QStringLiteral("SpeedButton73"))->click();
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(El(1).Kind, 90);
  EXPECT_EQ(El(1).Y1, 1200);
  EXPECT_EQ(El(1).X2, 900000);
  EXPECT_EQ(El(1).Layer, 248);
  EXPECT_EQ(El(1).WidthIndex, 1);
  EXPECT_TRUE(p->AuxEdit[0]->text().isEmpty());
  // A value may carry an exponent.
  p->AuxEdit[0]->setText(QStringLiteral("2.5e2"));
  p->Button(QStringLiteral("SpeedButton73"))->click();
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(El(2).Kind, 90);
  EXPECT_EQ(El(2).Y1, 300);
  EXPECT_TRUE(p->AuxEdit[0]->text().isEmpty());
  // The page menu's "座標を表示" shows the coordinate scales of the sheet.
  QAction* k3 = p->findChild<QAction*>(QStringLiteral("K3"));
  ASSERT_NE(k3, nullptr);
  const bool shown = sheets::Doc(1).CoordOriginShown;
  k3->trigger();
  EXPECT_NE(sheets::Doc(1).CoordOriginShown, shown);
  k3->trigger();
  EXPECT_EQ(sheets::Doc(1).CoordOriginShown, shown);
}

// "画像から切取り" and "画像の一部を切抜く" start the image clip mode: the
// palette keeps its first page without the tools that cannot draw an
// outline, the main window's tool bars and the parts box rest; the stop
// button gives everything back.
TEST_F(ToolClicks, PointsTakeTheShapeAndRadiusThePointPaletteShows) {
  sheets::Doc(1).ScaleNumerator = 1;
  sheets::Doc(1).ScaleDenominator = 100;
  textui::TDotForm* d = textui::CreateDotForm();
  d->ShowPointPalette();
  d->ShapeButton[3]->click();
  d->ComboBox1->setEditText(QStringLiteral("200"));
  d->RadiusChanged();
  Tool(5);
  freeinput::Free.SelectedCount = 0;
  Down(20, 20);  // the first click starts the tool
  Down(40, 30);
  Down(60, 30);
  ASSERT_EQ(LinesOfKind(5), 2);
  for (int i = 1; i < Count(); ++i) {
    EXPECT_EQ(El(i).Param3, 3);
    EXPECT_EQ(El(i).Param4, 240);  // 200 x 1200 x 1 div 100 div 10
  }
  d->ShapeButton[6]->click();
  d->ComboBox1->setEditText(QStringLiteral("100"));
  d->RadiusChanged();
  d->close();
}

TEST_F(ToolClicks, TheImageMenuStartsAndTheStopButtonEndsTheClipMode) {
  freeinput::TForm4* p = Palette();
  // Ended by the button, or by Escape in the sheet window whatever the
  // Escape setting says; the setting is kept through the clip.
  struct Way {
    QString item;
    int mode;
    bool byEscape, escapeToFreeMode;
  };
  const bool savedEscape = app::Live.EscapeToFreeMode;
  for (const Way& w : {Way{"N58", 1, false, false}, Way{"N87", 2, false, false}, Way{"N58", 1, true, false},
                       Way{"N87", 2, true, true}}) {
    const auto& [item, mode, byEscape, escapeToFreeMode] = w;
    SCOPED_TRACE(item.toStdString() + (byEscape ? " Escape" : " button") + (escapeToFreeMode ? " KEW" : ""));
    app::Live.EscapeToFreeMode = escapeToFreeMode;
    QAction* a = form->Item(item);
    ASSERT_NE(a, nullptr) << item.toStdString();
    a->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(freeedit::Edit.ImageClipMode, mode);
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->PageControl1->isTabVisible(0));
    for (int i = 1; i < p->PageControl1->count(); ++i) EXPECT_FALSE(p->PageControl1->isTabVisible(i)) << i;
    EXPECT_FALSE(p->Button(QStringLiteral("FreeLineSpeedButton"))->isEnabled());
    EXPECT_TRUE(p->Button(QStringLiteral("FreeRectSpeedButton"))->isEnabled());
    EXPECT_FALSE(form->ToolBar[1]->isEnabled());
    EXPECT_FALSE(app::Windows.Form2->isEnabled());
    QToolButton* stop = p->Button(QStringLiteral("SpeedButton121"));
    ASSERT_TRUE(stop->isVisible());
    if (byEscape) {
      QApplication::setActiveWindow(sheet);
      QTest::keyClick(sheet, Qt::Key_Escape);
      QCoreApplication::processEvents();
    } else {
      stop->click();
    }
    EXPECT_EQ(freeedit::Edit.ImageClipMode, 0);
    EXPECT_EQ(app::Live.EscapeToFreeMode, escapeToFreeMode);
    EXPECT_FALSE(stop->isVisible());
    for (int i = 0; i < p->PageControl1->count(); ++i) EXPECT_TRUE(p->PageControl1->isTabVisible(i)) << i;
    EXPECT_TRUE(p->Button(QStringLiteral("FreeLineSpeedButton"))->isEnabled());
    EXPECT_TRUE(form->ToolBar[1]->isEnabled());
    EXPECT_TRUE(app::Windows.Form2->isEnabled());
  }
  app::Live.EscapeToFreeMode = savedEscape;
}

// The point limit ends a spline at its 99th point: the chain is stamped and,
// with the overview shown, added to it.
TEST_F(ToolClicks, ThePointLimitFinishesTheFigureAndAddsItToTheOverview) {
  std::vector<std::array<int, 3>> shapes;
  const auto saved = freeedit::Hooks.DrawOverviewShape;
  freeedit::Hooks.DrawOverviewShape = [&](int kind, int element, int mode, int, int, int, int, int, int, int, int,
                                          int) { shapes.push_back({kind, element, mode}); };
  const bool shown = sheets::Ctl.OverviewShown;
  sheets::Ctl.OverviewShown = true;
  Tool(8);
  for (int k = 0; k < 99; ++k) Down(5 + k % 10 * 7, 5 + k / 10 * 7);
  sheets::Ctl.OverviewShown = shown;
  freeedit::Hooks.DrawOverviewShape = saved;
  EXPECT_EQ(freeinput::Free.InputStep, 0);
  ASSERT_EQ(Count(), 100);
  EXPECT_EQ((std::array{El(1).Param2, El(99).Param2}), (std::array{99, 99}));
  EXPECT_EQ(shapes, (std::vector<std::array<int, 3>>{{8, 99, 1}}));
}

// The boxes of the page: Up and Down move between the shown boxes; a box
// whose text is no number says which and makes nothing; a spacing of 0
// gives the base line alone.
TEST_F(ToolClicks, AuxiliaryLineBoxesKeysFaultsAndZeroSpacing) {
  sheets::Doc(1).ScaleDenominator = 100;
  sheets::Doc(1).CoordOriginX = sheets::Doc(1).CoordOriginY = 0;
  freeinput::TForm4* p = Palette();
  ASSERT_TRUE(screentest::ShowActive(p));
  for (int i = 0; i < p->PageControl1->count(); ++i)
    if (p->PageControl1->widget(i)->isAncestorOf(p->AuxEdit[0])) p->PageControl1->setCurrentIndex(i);
  p->Button(QStringLiteral("SpeedButton64"))->click();  // 多重十字補助線: X=, Y=, D=
  p->AuxEdit[0]->setFocus();
  const auto focused = [&] {
    for (int i = 0; i < 5; ++i)
      if (p->AuxEdit[i]->hasFocus()) return i;
    return -1;
  };
  for (const auto& [key, from, to] : std::vector<std::tuple<Qt::Key, int, int>>{
           {Qt::Key_Down, 0, 1}, {Qt::Key_Down, 1, 2}, {Qt::Key_Down, 2, 2},  // Edit4 is hidden
           {Qt::Key_Up, 2, 1}, {Qt::Key_Up, 1, 0}, {Qt::Key_Up, 0, 0}}) {
    ASSERT_EQ(focused(), from);
    QTest::keyClick(p->AuxEdit[from], key);
    EXPECT_EQ(focused(), to) << "key " << key << " from box " << from;
  }

  p->AuxEdit[0]->setText(QStringLiteral("100"));
  p->AuxEdit[1]->setText(QStringLiteral("1O0"));
  p->AuxEdit[2]->setText(QStringLiteral("0"));
  messages.clear();
  p->Button(QStringLiteral("SpeedButton73"))->click();
  EXPECT_EQ(Count(), 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("「Y=」の欄の「1O0」は数値ではありません"))) << messages[0].toStdString();
  EXPECT_EQ(p->AuxEdit[1]->text(), QStringLiteral("1O0"));

  p->AuxEdit[1]->setText(QStringLiteral("50"));
  p->Button(QStringLiteral("SpeedButton73"))->click();
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ((std::array{El(1).Kind, El(2).Kind}), (std::array<uint8_t, 2>{91, 90}));
  EXPECT_EQ(El(1).X1, 120);
  EXPECT_EQ(El(2).Y1, 60);
  EXPECT_EQ(messages.size(), 1u);
}

}  // namespace

namespace {

// The window-select frame is drawn on the screen as the mouse moves and
// taken off again by a cancel; a right click meanwhile does nothing.
TEST_F(FreeInput, WindowSelectFrameFollowsTheMouseAndIsCancelled) {
  form->Item(QStringLiteral("N46"))->trigger();
  QCoreApplication::processEvents();
  const QImage before = sheet->grab().toImage();
  Click(sheet, 40, 40);
  EXPECT_EQ(freeinput::Free.SelectionState, 1);
  EXPECT_EQ(freeinput::Input.WindowSelectStage, 1);
  Move(sheet, 140, 120);
  const QImage framed = sheet->grab().toImage();
  int changed = 0;
  for (int x = 40; x <= 140; ++x)
    if (framed.pixel(x, 40) != before.pixel(x, 40)) ++changed;
  EXPECT_GT(changed, 20) << "no frame along the top edge";
  Click(sheet, 140, 120, Qt::RightButton);
  EXPECT_EQ(freeinput::Input.WindowSelectStage, 1);
  EXPECT_FALSE(sheet->PopupMenu[1]->isVisible());
  freeinput::CancelFreeModeOperation(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(freeinput::Input.WindowSelectStage, 0);
  EXPECT_EQ(sheet->grab().toImage(), before);
}

// A right click while the paste buffer follows the mouse ends the paste.
TEST_F(FreeInput, RightClickEndsAPendingPaste) {
  freeinput::Free.PasteDrag = true;
  Click(sheet, 50, 50, Qt::RightButton);
  EXPECT_FALSE(freeinput::Free.PasteDrag);
  EXPECT_TRUE(freeinput::Free.GhostErased);
}

// A right click with a load list among the selection: a pending paste is
// ended first, as with any selection; otherwise the load list's editor is
// asked for (here it refuses a list with one frame mark, with its
// message), and only the first time after start-up does the selection menu
// follow.
TEST_F(FreeInput, RightClickOnASelectedLoadListCancelsFirstThenOpensItsEditor) {
  freedata::Store& st = freedata::FreeDataStore;
  const int i = st.ElementCount[1]++;
  freedata::FreeDataElement& mark = st.At(1, i);
  mark = freedata::BlankElement();
  mark.Kind = 255;
  mark.GroupNo = 1;
  mark.X1 = mark.X2 = 500;
  mark.Y1 = mark.Y2 = 500;
  mark.State = 1;
  freeinput::Free.SelectedCount = 1;
  freeinput::Free.PasteDrag = true;
  freeinput::Input.LoadListEditedByRightClick = 0;  // as after start-up
  Click(sheet, 50, 50, Qt::RightButton);
  EXPECT_FALSE(freeinput::Free.PasteDrag) << "the paste stays pending";
  EXPECT_TRUE(messages.empty());
  QMenu* m6 = sheet->PopupMenu[6];
  ASSERT_NE(m6, nullptr);
  EXPECT_FALSE(m6->isVisible());

  for (const bool menuFollows : {true, false}) {
    messages.clear();
    Click(sheet, 50, 50, Qt::RightButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("ＴＲ２次負荷回路の表編集はできません。"))) << messages[0].toStdString();
    EXPECT_EQ(m6->isVisible(), menuFollows);
    m6->hide();
    QCoreApplication::processEvents();
  }
  mark.State = 0;
  freeinput::Free.SelectedCount = 0;
}

// Sending a 3-vertex chain at 7 .. 9 of 11 elements to the back.
TEST_F(FreeInput, SendToBackMovesTheWholeChain) {
  freedata::Store& st = freedata::FreeDataStore;
  st.ElementCount[1] = 12;
  for (int i = 1; i <= 11; ++i) {
    st.At(1, i) = freedata::BlankElement();
    st.At(1, i).Kind = 3;
    st.At(1, i).X1 = i;
  }
  for (int k = 0; k < 3; ++k) {
    st.At(1, 7 + k).Kind = 7;
    st.At(1, 7 + k).Param1 = k + 1;
    st.At(1, 7 + k).Param2 = 3;
  }
  freeedit::Edit.LastPickedElement = 8;
  const int top = undo::UndoStore.UndoTop;
  freeinput::SendToBack(1);
  const std::array<int, 11> order{7, 8, 9, 1, 2, 3, 4, 5, 6, 10, 11};
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(El(i).X1, order[static_cast<size_t>(i - 1)]) << i;
  ASSERT_EQ(undo::UndoStore.UndoTop, top + 2);
  EXPECT_EQ(undo::UndoStore.Record(top).Op, undo::OpSnapOrderBefore);
  EXPECT_EQ(undo::UndoStore.Record(top + 1).Op, undo::OpSnapOrderAfter);
  // Bringing to the front refuses, changing nothing, when the copies do not fit.
  st.ElementCount[1] = st.MaxFreeData;
  st.ElementCount[2] = st.MaxFreeData;
  freeedit::Edit.LastPickedElement = 4;
  EXPECT_FALSE(freeinput::BringToFront(1));
  EXPECT_EQ(st.ElementCount[1], st.MaxFreeData);
  EXPECT_FALSE(El(4).Deleted());
  st.ElementCount[1] = st.ElementCount[2] = 1;
}

}  // namespace

namespace {

// With the selection tool a click on a rectangle's edge picks it; the next
// click in empty space starts a window selection.
TEST_F(FreeInput, SelectToolPicksWhatTheClickHits) {
  form->Item(QStringLiteral("N35"))->trigger();
  Click(sheet, 20, 20);
  Click(sheet, 80, 60);
  ASSERT_EQ(Count(), 2);
  form->Item(QStringLiteral("N46"))->trigger();
  freeinput::FreeModeFlag = 1;
  freedata::FreeDataStore.At(1, 1).State = 0;
  freeinput::Free.SelectedCount = 0;
  Click(sheet, 50, 20);
  EXPECT_EQ(freeedit::Edit.LastPickedElement, 1);
  EXPECT_EQ(El(1).State, 1);
  EXPECT_EQ(freeinput::Free.SelectedCount, 1);
  Click(sheet, 150, 130);
  EXPECT_EQ(freeinput::Input.WindowSelectStage, 1);
}

}  // namespace

// A handle drag right after drawing: the preview follows the mouse from the
// element's own outline, the click applies it, and no XOR line stays behind
// (the sheet shows what a full repaint of the drawing shows).
// A shape is moved click to click: pressed, dragged and let go inside the
// sheet window its ghost goes on following the mouse to the dropping
// click; let go over no sheet window, the move is given up and no ghost
// stays on the sheet.
TEST_F(FreeInput, AMoveLetGoOutsideTheSheetsLeavesNoGhost) {
  form->Item(QStringLiteral("N35"))->trigger();
  Click(sheet, 10, 10);
  Click(sheet, 40, 30);
  ASSERT_EQ(Count(), 2);
  form->Item(QStringLiteral("N46"))->trigger();
  freeinput::FreeModeFlag = 1;
  Click(sheet, 18, 10);
  const QImage before = sheet->Canvas().Image().copy();
  for (bool outside : {false, true}) {
    SCOPED_TRACE(outside ? "let go outside" : "let go inside");
    QTest::mousePress(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(18, 10));
    QCoreApplication::processEvents();
    for (int k = 1; k <= 4; ++k) Move(sheet, 18 + 10 * k, 10 + 10 * k);
    const QPoint up = outside ? QPoint(-400, -300) : QPoint(58, 50);
    QTest::mouseRelease(sheet, Qt::LeftButton, Qt::NoModifier, up);
    QCoreApplication::processEvents();
    if (!outside) {
      // The ghost still follows; the next click drops the shape there.
      Move(sheet, 68, 60);
      EXPECT_GT(screentest::Compare(sheet->Canvas().Image(), before).count, 0) << "no ghost after the release";
      Click(sheet, 68, 60);
      EXPECT_EQ(std::vector<int>({El(1).X1, El(1).Y1, El(1).X2, El(1).Y2}), std::vector<int>({600, 600, 900, 800}));
      // Back to the start for the second round.
      freedata::FreeDataStore.At(1, 1).X1 = 100, freedata::FreeDataStore.At(1, 1).Y1 = 100;
      freedata::FreeDataStore.At(1, 1).X2 = 400, freedata::FreeDataStore.At(1, 1).Y2 = 300;
      block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
      continue;
    }
    EXPECT_EQ(std::vector<int>({El(1).X1, El(1).Y1, El(1).X2, El(1).Y2}), std::vector<int>({100, 100, 400, 300}));
    // Away from the shape and its handles (whose XOR order a repaint may
    // change) the sheet is what a repaint shows.
    auto away = [](QImage i) {
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) i.setPixel(x, y, 0);
      return i;
    };
    const QImage shown = away(sheet->Canvas().Image().copy());
    block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
    EXPECT_EQ(screentest::Compare(shown, away(sheet->Canvas().Image().copy())).count, 0) << "a ghost stays on the sheet";
    // Coming back, the pointer carries no ghost and a click drops nothing.
    Move(sheet, 80, 80);
    Click(sheet, 80, 80);
    EXPECT_EQ(std::vector<int>({El(1).X1, El(1).Y1, El(1).X2, El(1).Y2}), std::vector<int>({100, 100, 400, 300}));
  }
}

// A handle drag's preview is the one box of the pointer's last place, also
// when the sheet was repainted between two moves (the repaint took the
// preview off already, so the next move has nothing to erase): a corner and
// the middle of the left edge; and the preview of the press is erased by the
// first move also when a repaint came just before the press.
TEST_F(FreeInput, AHandlePreviewAfterARepaintIsTheBoxOfThePointerOnly) {
  const struct {
    const char* handle;
    QPoint press, step;
    bool repaintBeforePress;
  } cases[] = {
      {"corner", {40, 30}, {5, 4}, false},
      {"middle of the left edge", {10, 20}, {3, 0}, false},
      {"corner, the sheet repainted just before the press", {40, 30}, {5, 4}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handle);
    form->Item(QStringLiteral("N35"))->trigger();
    Click(sheet, 10, 10);
    Click(sheet, 40, 30);
    const int box = Count() - 1;
    ASSERT_GE(box, 1);
    form->Item(QStringLiteral("N46"))->trigger();
    freeinput::FreeModeFlag = 1;
    if (c.repaintBeforePress) block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
    QTest::mousePress(sheet, Qt::LeftButton, Qt::NoModifier, c.press);
    QCoreApplication::processEvents();
    ASSERT_TRUE(freeinput::Free.ElementDrag);
    QPoint at = c.press;
    for (int k = 1; k <= 4; ++k) {
      at += c.step;
      Move(sheet, at.x(), at.y());
      if (k == 2) block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
    }
    const QImage shown = sheet->Canvas().Image().copy();
    block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
    freefeedback::DrawHandleDragPreview(1, at.x(), at.y());
    EXPECT_EQ(screentest::Compare(shown, sheet->Canvas().Image()).count, 0);
    QTest::mouseRelease(sheet, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    freeinput::BackToSelectTool();
  }
}

TEST_F(FreeInput, AHandleDragLeavesNoTraceOfItsPreview) {
  form->Item(QStringLiteral("N35"))->trigger();
  Click(sheet, 10, 10);
  Click(sheet, 40, 30);
  ASSERT_EQ(Count(), 2);
  form->Item(QStringLiteral("N46"))->trigger();
  freeinput::FreeModeFlag = 1;
  QTest::mousePress(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
  QCoreApplication::processEvents();
  for (int k = 1; k <= 4; ++k) Move(sheet, 40 + 5 * k, 30 + 5 * k);
  QTest::mouseRelease(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(60, 50));
  Click(sheet, 60, 50);
  EXPECT_EQ(std::vector<int>({El(1).X1, El(1).Y1, El(1).X2, El(1).Y2}), std::vector<int>({100, 100, 600, 500}));
  const QImage shown = sheet->Canvas().Image().copy();
  block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
  EXPECT_EQ(screentest::Compare(shown, sheet->Canvas().Image()).count, 0);
}

// Shift pressed or released between two moves of a rectangle's band or of
// a handle drag changes the outline the next move draws; the erase before
// it takes the outline that is on the screen, so that after Escape the
// window shows only the sheet.
TEST_F(FreeInput, ShiftBetweenMovesLeavesNoTraceOfTheBandOrTheHandlePreview) {
  const auto moveWith = [this](int x, int y, Qt::KeyboardModifiers keys) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), sheet->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                     Qt::NoButton, keys);
    QApplication::sendEvent(sheet, &move);
    QCoreApplication::processEvents();
  };
  // Shift on the second and third of five moves: pressed, then released.
  const auto moves = [&](QPoint from, QPoint step) {
    for (int k = 1; k <= 5; ++k) moveWith(from.x() + step.x() * k, from.y() + step.y() * k,
                                          k == 2 || k == 3 ? Qt::ShiftModifier : Qt::NoModifier);
  };
  // What the window showed before the band or the drag began.
  QImage before;
  const auto escapeShowsTheSheet = [&](const char* what) {
    SCOPED_TRACE(what);
    QTest::keyClick(sheet, Qt::Key_Escape);
    QCoreApplication::processEvents();
    // Escape stands for a right click: during a figure it opens the drawing
    // menu, whose 作図の中止 ends the figure.
    if (QMenu* m5 = sheet->PopupMenu[5]; m5 && m5->isVisible()) {
      m5->hide();
      sheet->Item(QStringLiteral("DS"))->trigger();
      QCoreApplication::processEvents();
    }
    EXPECT_EQ(freeinput::Free.InputStep, 0);
    EXPECT_FALSE(freeinput::Free.ElementDrag);
    // The cancel draws the element again over its handle marks, so the
    // marks' dots on its outline turn black; any other change is a piece
    // of the band or the preview left behind.
    const QImage shown = screentest::Shown(sheet);
    ASSERT_EQ(shown.size(), before.size());
    int left = 0;
    QPoint first;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixel(x, y) != before.pixel(x, y) && qGray(shown.pixel(x, y)) != 0 && left++ == 0) first = {x, y};
    EXPECT_EQ(left, 0) << "first at " << first.x() << "," << first.y();
  };
  // The band of a rectangle, wider than high, so that Shift squares it.
  form->Item(QStringLiteral("N35"))->trigger();
  Move(sheet, 20, 20);
  before = screentest::Shown(sheet);
  Click(sheet, 20, 20);
  ASSERT_GT(freeinput::Free.InputStep, 0);
  moves({20, 20}, {12, 4});
  {
    // The band at the pointer taken off by hand leaves the sheet as it was
    // (作図の中止 below repaints the sheet, which would hide a leftover).
    SCOPED_TRACE("rectangle band taken off");
    const freeinput::FreeModeState& f = freeinput::Free;
    freefeedback::DrawConstructionRubberBand(1, f.Feedback[0], f.Feedback[1], f.Feedback[2], f.Feedback[3]);
    sheet->update();
    QCoreApplication::processEvents();
    const screentest::Diff diff = screentest::Compare(screentest::Shown(sheet), before);
    EXPECT_EQ(diff.count, 0) << diff.Describe();
    freefeedback::DrawConstructionRubberBand(1, f.Feedback[0], f.Feedback[1], f.Feedback[2], f.Feedback[3]);
  }
  escapeShowsTheSheet("rectangle band");
  EXPECT_EQ(Count(), 1);
  // The middle of a rectangle's left edge dragged down and right.
  form->Item(QStringLiteral("N35"))->trigger();
  Click(sheet, 10, 10);
  Click(sheet, 40, 30);
  ASSERT_EQ(Count(), 2);
  form->Item(QStringLiteral("N46"))->trigger();
  freeinput::FreeModeFlag = 1;
  before = screentest::Shown(sheet);
  QTest::mousePress(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
  QCoreApplication::processEvents();
  ASSERT_TRUE(freeinput::Free.ElementDrag);
  moves({10, 20}, {4, 5});
  escapeShowsTheSheet("handle drag");
  QTest::mouseRelease(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(30, 45));
  QCoreApplication::processEvents();
  freeinput::BackToSelectTool();
}
