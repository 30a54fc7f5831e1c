// The selection's own redraws (a pick, a Shift+click added to it, a
// deselect) leave the window as a full repaint of the same state draws it:
// no corner or handle mark of an earlier state stays, and nothing drawn
// later is painted over.
#include "app/document/document_io.h"
#include "app/window/main_form.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/edit/edit_common.h"
#include "free/input/free_input.h"
#include "free/sheet/sheet_repaint.h"
#include "model/element_store.h"
#include "model/free_edit_state.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "sheets/sheet_window.h"
#include "support/open_drawing_fixture.h"
#include "support/screen_grab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

const QString kUserSheet = QStringLiteral(KORVAL_FIXTURES "/app/user_sheet.kv2");

class SelectionRedraw : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    form = app::Windows.Form1;
    Start();
    screentest::Settle();
    sheet = app::SheetWindow(1);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    sheet->setGeometry(100, 80, 1500, 1000);
    sheet->show();
    sheet->activateWindow();
    if (sheet->windowHandle()) sheet->windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    screentest::Settle();
    block::RepaintSheet(1, sheet->Canvas().Height(), sheet->Canvas().Width());
    sheet->update();
    screentest::Settle();
  }

  // A new drawing; a derived fixture opens a drawing instead.
  virtual void Start() { files::NewDocument(); }

  void Move(int x, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), sheet->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(sheet, &move);
    screentest::Settle();
  }
  void Click(QPoint p, Qt::KeyboardModifiers keys = {}, Qt::MouseButton b = Qt::LeftButton) {
    Move(p.x(), p.y());
    QTest::mouseClick(sheet, b, keys, p);
    screentest::Settle();
  }
  void PickTheSelectTool() {
    QWidget* palette = app::Windows.Form4;
    ASSERT_NE(palette, nullptr);
    palette->show();
    auto* select = palette->findChild<QAbstractButton*>(QStringLiteral("IndicateButton"));
    ASSERT_NE(select, nullptr);
    select->click();
    screentest::Settle();
  }
  int Count() const { return freedata::FreeDataStore.ElementCount[1]; }
  const freedata::FreeDataElement& El(int i) const { return freedata::FreeDataStore.At(1, i); }
  QPoint Win(int64_t x, int64_t y) const {
    return {static_cast<int>(freeedit::WinX(1, x)), static_cast<int>(freeedit::WinY(1, y))};
  }
  bool Inside(QPoint p) const { return p.x() > 20 && p.y() > 20 && p.x() < sheet->width() - 20 && p.y() < sheet->height() - 20; }
  // The first element of `kind` outside every group whose box lies in the window.
  int FirstOfKind(int kind) const {
    for (int i = 1; i < Count(); ++i) {
      const freedata::FreeDataElement& e = El(i);
      if (e.Kind == kind && e.State == 0 && e.GroupNo <= 0 && Inside(Win(e.X1, e.Y1)) && Inside(Win(e.X2, e.Y2))) return i;
    }
    return 0;
  }

  // The screen equals the window repainted afresh in the state it is in.
  ::testing::AssertionResult ShowsAFreshRepaint() {
    return screentest::ShowsAFreshRepaint(
        sheet, [this] { block::RepaintSheet(1, sheet->Canvas().Height(), sheet->Canvas().Width()); }, {},
        "selredraw");
  }

  app::TForm1* form = nullptr;
  sheets::TActForm* sheet = nullptr;
};

class SelectionRedrawOnUserSheet : public SelectionRedraw {
 protected:
  void Start() override { Open(kUserSheet); }
};

// A picked paragraph text shows its four corner marks; a second element
// added with Shift makes it an ordinary member (its frame), marks gone.
TEST_F(SelectionRedrawOnUserSheet, AShiftClickTurnsThePickedTextIntoAMember) {
  ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
  const int text = FirstOfKind(51);
  ASSERT_GT(text, 0) << "no paragraph text in the window";
  const freedata::FreeDataElement& t = El(text);
  const QPoint tc = Win((int64_t{t.X1} + t.X2) / 2, (int64_t{t.Y1} + t.Y2) / 2);
  Click(tc);
  ASSERT_EQ(freeedit::Edit.LastPickedElement, text) << "the text is not picked";
  EXPECT_TRUE(ShowsAFreshRepaint()) << "picked";
  // The second element: another paragraph text, or any rectangle.
  int other = 0;
  for (int i = 1; i < Count() && !other; ++i) {
    const freedata::FreeDataElement& e = El(i);
    if (i != text && e.Kind == 51 && e.GroupNo <= 0 && Inside(Win(e.X1, e.Y1)) && Inside(Win(e.X2, e.Y2))) other = i;
  }
  ASSERT_GT(other, 0) << "no second text";
  const freedata::FreeDataElement& o = El(other);
  Click(Win((int64_t{o.X1} + o.X2) / 2, (int64_t{o.Y1} + o.Y2) / 2), Qt::ShiftModifier);
  ASSERT_EQ(El(other).State, 1) << "not added";
  ASSERT_EQ(El(text).State, 1) << "the first one was dropped";
  EXPECT_EQ(freeedit::Edit.LastPickedElement, 0);
  EXPECT_TRUE(ShowsAFreshRepaint()) << "two texts selected";

  // The same with the second text added by a window selection with Shift.
  Click(QPoint(40, 40));
  Click(QPoint(60, 60));
  ASSERT_EQ(El(text).State, 0);
  Click(tc);
  ASSERT_EQ(freeedit::Edit.LastPickedElement, text);
  const QPoint o1 = Win(o.X1, o.Y1), o2 = Win(o.X2, o.Y2);
  Click(QPoint(std::min(o1.x(), o2.x()) - 8, std::min(o1.y(), o2.y()) - 8), Qt::ShiftModifier);
  Click(QPoint(std::max(o1.x(), o2.x()) + 8, std::max(o1.y(), o2.y()) + 8), Qt::ShiftModifier);
  ASSERT_EQ(El(other).State, 1) << "not added by the frame";
  ASSERT_EQ(El(text).State, 1) << "the first one was dropped by the frame";
  EXPECT_TRUE(ShowsAFreshRepaint()) << "two texts selected, the second by a frame";
}

// A rectangle's handle marks, taken off by a deselect or by the cancel of a
// handle drag, leave its outline as a repaint draws it.
TEST_F(SelectionRedraw, HandleMarksTakenOffLeaveTheOutlineWhole) {
  enum class Off { Deselect, CancelledHandleDrag };
  for (const Off off : {Off::Deselect, Off::CancelledHandleDrag}) {
    SCOPED_TRACE(off == Off::Deselect ? "deselect" : "handle drag cancelled");
    const int dx = off == Off::Deselect ? 0 : 400;
    const QPoint a(400 + dx, 600), b(560 + dx, 700);
    form->Item(QStringLiteral("N35"))->trigger();
    Click(a);
    for (int i = 1; i <= 4; ++i) Move(a.x() + (b.x() - a.x()) * i / 4, a.y() + (b.y() - a.y()) * i / 4);
    Click(b);
    const int r = Count() - 1;
    ASSERT_EQ(El(r).Kind, 3);
    ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
    // The new rectangle is still selected: let go first, then picked.
    Click(QPoint(250, 250));
    Click(QPoint(300, 300));
    ASSERT_EQ(El(r).State, 0);
    Click(QPoint(a.x(), (a.y() + b.y()) / 2));
    ASSERT_EQ(freeedit::Edit.LastPickedElement, r) << "the rectangle is not picked";
    if (off == Off::Deselect) {
      Click(QPoint(250, 250));
      Click(QPoint(300, 300));
    } else {
      const QPoint corner = Win(El(r).X2, El(r).Y2);
      Click(corner);
      Move(corner.x() + 20, corner.y() + 15);
      Move(corner.x() + 40, corner.y() + 30);
      sheet->setFocus();
      QTest::keyClick(sheet, Qt::Key_Escape);
      screentest::Settle();
      Move(250, 250);
      Click(QPoint(250, 250));
      Click(QPoint(300, 300));
    }
    EXPECT_EQ(El(r).State, 0);
    EXPECT_TRUE(ShowsAFreshRepaint()) << "marks taken off";
  }
}

}  // namespace
