// Cut, Paste and the colour combo on the running windows: a rectangle
// selected in sheet window 1 leaves the screen by the menu's Cut, follows
// the mouse after Paste and lands where the click is; the colour combo
// recolours the selection as the screen shows once it is deselected.
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/edit/edit_hooks.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_clear.h"
#include "model/app_state.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_window.h"
#include "support/free_sheets.h"
#include "support/screen_grab.h"
#include "free/edit/undo_replay.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ClipboardWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::Ok, &messages);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    form = app::Windows.Form1;
    form->show();
    screentest::OpenEmptyFreeModeSheets();
    sheets::Doc(1).LayerVisible.fill(1);
    app::Environment.KA[22] = 0;
    sheets::Surfaces.CurrentSurface = 1;
    sheet = app::SheetWindow(1);
    ASSERT_TRUE(screentest::ShowActive(sheet));
    undo::ResetUndoHistory();
    freeedit::Edit.PasteCount = 0;
  }
  void TearDown() override {
    plat::SetMessageResponder({});
    // The colour combo hands the focus to the main window's hidden edit;
    // the next test starts without it.
    if (form && form->Edit3) form->Edit3->clearFocus();
    if (sheet) {
      QApplication::setActiveWindow(sheet);
      sheet->setFocus();
    }
    if (form) form->ComboBoxEx1->setCurrentIndex(0);
    // Nothing stays selected, and the selection's commands are off again.
    freeedit::ClearSelection(1);
    if (freeedit::Hooks.DisableSelectionCommands) freeedit::Hooks.DisableSelectionCommands();
  }
  static int Add(int kind, int x1, int y1, int x2, int y2) {
    freedata::Store& st = freedata::FreeDataStore;
    const int i = st.ElementCount[1]++;
    freedata::FreeDataElement& e = st.At(1, i);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
    e.WidthIndex = 1;
    return i;
  }
  static freedata::FreeDataElement& El(int i) { return freedata::FreeDataStore.At(1, i); }
  void Trigger(const char* item) {
    form->Item(QString::fromLatin1(item))->trigger();
    QCoreApplication::processEvents();
  }
  void Move(int x, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), sheet->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                     {});
    QApplication::sendEvent(sheet, &move);
    QCoreApplication::processEvents();
  }
  void Click(int x, int y) {
    QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    QCoreApplication::processEvents();
  }
  // Pixels of a window column between two rows that are not the paper.
  int ColumnInk(int x, int y1, int y2, QRgb colour) {
    const QImage shown = screentest::Shown(sheet);
    EXPECT_TRUE(screentest::ShowsOwnImage(sheet, sheet->Canvas().Image()));
    int n = 0;
    for (int y = y1; y <= y2; ++y) n += shown.pixel(x, y) == colour;
    return n;
  }

  app::TForm1* form = nullptr;
  sheets::TActForm* sheet = nullptr;
  std::vector<QString> messages;
};

TEST_F(ClipboardWindow, CutLeavesTheScreenAndPasteLandsAtTheClick) {
  const int r = Add(3, 400, 400, 1000, 900);
  Trigger("SelectAll1");
  ASSERT_EQ(freeinput::Free.SelectedCount, 1);
  EXPECT_GT(ColumnInk(40, 45, 85, qRgb(255, 0, 0)) + ColumnInk(40, 45, 85, qRgb(0, 0, 0)), 30);
  Trigger("Cut1");
  EXPECT_TRUE(El(r).Deleted());
  EXPECT_EQ(freeedit::Edit.PasteCount, 1);
  EXPECT_EQ(ColumnInk(40, 45, 85, qRgb(255, 0, 0)) + ColumnInk(40, 45, 85, qRgb(0, 0, 0)), 0);
  EXPECT_TRUE(form->Item(QStringLiteral("Paste1"))->isEnabled());
  // Paste: the box's top-left corner follows the mouse; the click drops it.
  Trigger("Paste1");
  ASSERT_TRUE(freeinput::Free.PasteDrag);
  Move(150, 100);
  Move(200, 120);
  Click(200, 120);
  EXPECT_FALSE(freeinput::Free.PasteDrag);
  const int dropped = freedata::FreeDataStore.ElementCount[1] - 1;
  ASSERT_GT(dropped, r);
  EXPECT_EQ(El(dropped).Kind, 3);
  EXPECT_EQ(El(dropped).X1, 2000);
  EXPECT_EQ(El(dropped).Y1, 1200);
  EXPECT_EQ(El(dropped).X2 - El(dropped).X1, 600);
  EXPECT_GT(ColumnInk(200, 125, 165, qRgb(0, 0, 0)) + ColumnInk(200, 125, 165, qRgb(255, 0, 0)), 30);
  EXPECT_TRUE(messages.empty());
}

// A paste chosen from the main window's menu leaves the main window with
// the keyboard; the sheet the buffer follows takes it back, so Escape there
// ends the placement as a right click does.
TEST_F(ClipboardWindow, EscapeEndsAPasteStartedFromTheMenu) {
  Add(3, 400, 400, 1000, 900);
  Trigger("SelectAll1");
  Trigger("CutCopy1");
  ASSERT_EQ(freeedit::Edit.PasteCount, 1);
  QApplication::setActiveWindow(form);
  form->Edit3->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), form->Edit3);
  Trigger("Paste1");
  ASSERT_TRUE(freeinput::Free.PasteDrag);
  Move(150, 100);
  QWidget* keys = QApplication::focusWidget();
  ASSERT_NE(keys, nullptr);
  QTest::keyClick(keys, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_FALSE(freeinput::Free.PasteDrag);
  EXPECT_EQ(keys->window(), sheet);
  EXPECT_TRUE(messages.empty());
}

TEST_F(ClipboardWindow, TheColourComboRecoloursTheSelection) {
  const int r = Add(3, 400, 400, 1000, 900);
  Trigger("SelectAll1");
  form->ComboBoxEx1->setCurrentIndex(1);  // "青色"
  emit form->ComboBoxEx1->activated(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(El(r).Color, 0xFF0000);
  EXPECT_EQ(undo::UndoStore.UndoTop, 3);  // before and after
  Click(1500, 900);                       // deselects
  EXPECT_GT(ColumnInk(40, 45, 85, qRgb(0, 0, 255)), 30);
  undo::UndoStep();
  EXPECT_EQ(El(r).Color, 0);
}

TEST_F(ClipboardWindow, AreaBitmapAndAreaMetafileFromTwoClicks) {
  Add(3, 400, 400, 1000, 900);  // window pixels 40,40 .. 100,90
  QGuiApplication::clipboard()->clear();
  Trigger("BMP1");
  Click(150, 20);
  Click(20, 120);
  const QImage got = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(got.isNull());
  EXPECT_EQ(got.size(), QSize(128, 98));  // copied from window point 21, 21
  // The rectangle's left side (x 40) is column 19 of the copy.
  EXPECT_EQ(got.pixel(19, 40), qRgb(0, 0, 0));
  EXPECT_EQ(got.pixel(5, 40), qRgb(255, 255, 255));
  // The copy holds the drawing alone: none of the grid's silver crosses
  // that the window shows around it.
  int marks = 0;
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x) marks += (got.pixel(x, y) & 0xFFFFFF) == 0xC0C0C0;
  EXPECT_EQ(marks, 0);
  EXPECT_EQ(freeinput::Free.SelectedCount, 0);
  // A tiny rectangle gives nothing.
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  Trigger("BMP1");
  Click(100, 80);
  Click(102, 82);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
  // The area as a metafile: the element inside and the Block Mode part of
  // a covered cell, the sheet left as it was, nothing left selected.
  block::BlockGrid().Cell(1, 0, 1, 0).Part = 705;
  const int count = freedata::FreeDataStore.ElementCount[1];
  Trigger("N161");
  Click(10, 10);
  Click(150, 150);
  const QMimeData* m = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->hasFormat(QStringLiteral("image/x-wmf")));
  EXPECT_EQ(freeedit::Edit.PasteCount, 2);
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], count);
  EXPECT_EQ(freeinput::Free.SelectedCount, 0);
  EXPECT_TRUE(messages.empty());
  block::BlockGrid().Cell(1, 0, 1, 0).Part = 0;
}

}  // namespace
