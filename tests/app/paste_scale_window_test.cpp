// The paste buffer's drawing scale on the running windows: two drawings,
// window 1 at 1/50 and window 2 at 1/100. Whatever a Cut in window 1 left,
// what window 2 puts into the buffer pastes back into window 2 at its own
// size, its ghost too; and a table, new or copied, is as large as its cells
// in every window.
#include "app/document/document_io.h"
#include "app/window/main_window.h"
#include "app/window/surface_repaint.h"
#include "app/window/windows.h"
#include "free/edit/selection_clear.h"
#include "model/element_store.h"
#include "model/free_edit_state.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "platform/message_box.h"
#include "sheets/sheet_window.h"
#include "support/new_drawing_window.h"
#include "support/screen_grab.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

class PasteScaleWindows : public NewDrawingWindow {
 protected:
  PasteScaleWindows() : NewDrawingWindow(plat::MbAnswer::No) {}
  void SetUp() override {
    NewDrawingWindow::SetUp();
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
    form = app::Windows.Form1;
    files::NewDocument();
    ASSERT_TRUE(sheets::Doc(1).FileOpen && sheets::Doc(2).FileOpen);
    for (int s = 1; s <= 2; ++s) {
      sheets::Doc(s).ScaleNumerator = 1;
      sheets::Doc(s).ScaleDenominator = s == 1 ? 50 : 100;
      sheets::View(s).ZoomDivisor = 10;
      sheets::View(s).OriginX = sheets::View(s).OriginY = 0;
      app::SheetWindow(s)->setGeometry(60 + 700 * (s - 1), 120, 680, 560);
      app::SheetWindow(s)->show();
    }
    screentest::Settle();
    for (int s = 1; s <= 2; ++s) app::RepaintSurface(s);
    // Free Mode with the select tool, chosen on the drawing-tool palette.
    QWidget* palette = app::Windows.Form4;
    ASSERT_NE(palette, nullptr);
    palette->findChild<QAbstractButton*>(QStringLiteral("IndicateButton"))->click();
    screentest::Settle();
    ASSERT_EQ(freeinput::FreeModeFlag, 1);
  }
  // Turns to window s as a click on it does.
  sheets::TActForm* Window(int s) {
    sheets::TActForm* w = app::SheetWindow(s);
    w->activateWindow();
    QApplication::setActiveWindow(w);
    screentest::Settle();
    sheets::Surfaces.CurrentSurface = s;
    return w;
  }
  static int Add(int s, int kind, int x1, int y1, int x2, int y2) {
    freedata::Store& st = freedata::FreeDataStore;
    const int i = st.ElementCount[static_cast<size_t>(s)]++;
    freedata::FreeDataElement& e = st.At(s, i);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
    e.WidthIndex = 1;
    app::RepaintSurface(s);
    return i;
  }
  static const freedata::FreeDataElement& Last(int s) {
    return freedata::FreeDataStore.At(s, freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] - 1);
  }
  void Trigger(const char* item) {
    form->Item(QString::fromLatin1(item))->trigger();
    screentest::Settle();
  }
  // A rectangle cut in window 1 at its scale: the buffer's scale is 1/50.
  void CutInWindowOne() {
    Window(1);
    Add(1, 3, 2000, 2000, 2600, 2400);
    Trigger("SelectAll1");
    Trigger("Cut1");
    ASSERT_GT(freeedit::Edit.PasteCount, 0);
  }
  static void Move(QWidget* w, int x, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), w->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &move);
    screentest::Settle();
  }
  static void Click(QWidget* w, int x, int y) {
    Move(w, x, y);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(x, y));
    screentest::Settle();
  }
  // Pastes the buffer into window s at pixel (x, y): the box the ghost
  // shows just before the click.
  QRect PasteAt(int s, int x, int y) {
    sheets::TActForm* w = Window(s);
    const QImage before = screentest::Shown(w);
    Trigger("Paste1");
    EXPECT_TRUE(freeinput::Free.PasteDrag);
    Move(w, x, y);
    const QRect ghost = screentest::ChangedBox(before, screentest::Shown(w));
    Click(w, x, y);
    EXPECT_FALSE(freeinput::Free.PasteDrag);
    return ghost;
  }
  static void ClearWindow(int s) {
    freeedit::ClearSelection(s);
    freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] = 1;
    app::RepaintSurface(s);
  }

  app::TForm1* form = nullptr;
  std::vector<QString> messages;
};

// Each way of filling the buffer from window 2 records window 2's scale:
// the paste back into window 2 is as large as the original, and so is its
// ghost. Pasted into window 1 (1/50) it is twice as large.
TEST_F(PasteScaleWindows, EveryFillKeepsTheScaleOfItsOwnWindow) {
  struct Case {
    const char* name;
    const char* fill;  // the main window's item, after Select All in window 2
    int target;
    int size;          // the pasted rectangle's width, sheet units
  };
  const Case cases[] = {
      {"コピー", "CutCopy1", 2, 600},
      {"切り取り", "Cut1", 2, 600},
      {"クリップボードへコピー", "ClipCopy", 2, 600},
      {"コピー into the 1/50 window", "CutCopy1", 1, 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWindow(1);
    ClearWindow(2);
    CutInWindowOne();
    ClearWindow(1);
    Window(2);
    Add(2, 3, 1000, 1000, 1600, 1400);
    Trigger("SelectAll1");
    Trigger(c.fill);
    ASSERT_EQ(freeedit::Edit.PasteCount, 1);
    freeedit::ClearSelection(2);
    const QRect ghost = PasteAt(c.target, 300, 250);
    const freedata::FreeDataElement& e = Last(c.target);
    ASSERT_EQ(e.Kind, 3);
    EXPECT_EQ(e.X2 - e.X1, c.size);
    EXPECT_EQ(e.Y2 - e.Y1, c.size * 2 / 3);
    // The ghost's rectangle is the pasted one, in pixels at zoom 10.
    EXPECT_NEAR(ghost.width(), c.size / 10, 2);
    EXPECT_NEAR(ghost.height(), c.size / 15, 2);
  }
  EXPECT_TRUE(messages.empty());
}

// A picture from the clipboard is thirty sheet units a pixel in any
// window, whatever scale a Cut left.
TEST_F(PasteScaleWindows, AClipboardPictureKeepsItsSizeAfterACut) {
  CutInWindowOne();
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(qRgb(0, 0, 255));
  QGuiApplication::clipboard()->setImage(picture);
  Window(2);
  // The Free Mode edit menu offers the picture as it opens.
  QMenu* edit = form->findChild<QMenu*>(QStringLiteral("PopupMenu4"));
  ASSERT_NE(edit, nullptr);
  emit edit->aboutToShow();
  Trigger("ClipPaste");
  ASSERT_TRUE(freeinput::Free.PasteDrag);
  Click(app::SheetWindow(2), 300, 250);
  const freedata::FreeDataElement& e = Last(2);
  ASSERT_EQ(e.Kind, 99);
  EXPECT_EQ(e.X2 - e.X1, 40 * 30);
  EXPECT_EQ(e.Y2 - e.Y1, 20 * 30);
}

// 表の作成 after a Cut in the 1/50 window: the new table's element in the
// 1/100 window covers its cells (right edge = left + last column edge,
// bottom likewise), so a click in its last cell selects that cell. A copy
// of it pasted into the 1/50 window covers its cells there too.
TEST_F(PasteScaleWindows, ATableIsAsLargeAsItsCellsHoweverItIsMade) {
  CutInWindowOne();
  sheets::TActForm* w = Window(2);
  const bool asked = screentest::WhileModal([this] { Trigger("N173"); }, [](QWidget* dialog) {
    dialog->findChild<QSpinBox*>(QStringLiteral("SpinEdit1"))->setValue(3);
    dialog->findChild<QSpinBox*>(QStringLiteral("SpinEdit2"))->setValue(2);
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->isDefault()) b->click();
  });
  ASSERT_TRUE(asked);
  ASSERT_EQ(tables::Tables.TableMode, 3);
  // The ghost: two columns of 2,400 and three rows of 600, at zoom 10.
  const QImage before = screentest::Shown(w);
  Move(w, 100, 80);
  const QRect ghost = screentest::ChangedBox(before, screentest::Shown(w));
  EXPECT_NEAR(ghost.width(), 480, 3);
  EXPECT_NEAR(ghost.height(), 180, 3);
  Click(w, 100, 80);
  ASSERT_EQ(tables::Tables.TableMode, 4);
  const int table = tables::Tables.CurrentTable;
  ASSERT_TRUE(tables::TableModel.Valid(table));
  const freedata::FreeDataElement& e = freedata::FreeDataStore.At(2, tables::Tables.CurrentTableElement);
  EXPECT_EQ(e.X2 - e.X1, 4800);
  EXPECT_EQ(e.Y2 - e.Y1, 1800);
  // A click in the last cell, bottom right, selects it.
  Click(w, 100 + 480 - 20, 80 + 180 - 10);
  EXPECT_EQ(tables::Tables.Ranges[0].FirstColumn, 1);
  EXPECT_EQ(tables::Tables.Ranges[0].FirstRow, 2);
  // The edit ends by the table editor's end button; then the table is copied.
  QWidget* editor = app::Windows.HyoEditForm;
  ASSERT_NE(editor, nullptr);
  editor->findChild<QAbstractButton*>(QStringLiteral("HyoToolEnd"))->click();
  screentest::Settle();
  ASSERT_EQ(tables::Tables.TableMode, 0);
  Window(2);
  Trigger("SelectAll1");
  Trigger("CutCopy1");
  freeedit::ClearSelection(2);
  PasteAt(1, 200, 150);
  const freedata::FreeDataElement& copy = Last(1);
  ASSERT_TRUE(copy.Kind == 3 && copy.Param1 > 100000);
  ASSERT_TRUE(tables::TableModel.Valid(copy.Param2));
  const tables::Table& t = tables::TableModel.At(copy.Param2);
  EXPECT_EQ(copy.X2 - copy.X1, t.ColumnEdges.back());
  EXPECT_EQ(copy.Y2 - copy.Y1, t.RowEdges.back());
  EXPECT_EQ(t.ColumnEdges.back(), 4800);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
