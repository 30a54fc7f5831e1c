// A wall moved, copied or mirrored in the sheet window meets the walls it
// now comes near at once, as the drawing's reading joins them: the window shows after the
// drop what it shows when the drawing is saved and opened again, and undo
// takes the joins back with the move.
#include "app/document/close_document.h"
#include "app/window/main_window.h"
#include "free/sheet/sheet_repaint.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "sheets/sheet_window.h"
#include "support/open_drawing_fixture.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

class WallJoinWindow : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    files::NewDocument();
    screentest::Settle();
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    w = sheets::SheetForm(1);
    Place();
  }
  void Place() {
    w->setGeometry(300, 200, 900, 700);
    w->activateWindow();
    if (w->windowHandle()) w->windowHandle()->requestActivate();
    screentest::Settle();
    sheets::CurrentSurface() = 1;
    freeinput::FreeModeFlag = 1;
    freeinput::FreeToolCode = 0;
  }
  void Repaint() {
    block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
    screentest::Settle();
  }
  // A wall of type 1 and half thickness 150 from (x1, y1) to (x2, y2),
  // in sheet units from the view's origin.
  int AddWall(int x1, int y1, int x2, int y2) {
    freedata::Store& st = freedata::FreeDataStore;
    const int i = st.ElementCount[1]++;
    freedata::FreeDataElement& e = st.At(1, i);
    e = freedata::BlankElement();
    e.Kind = 2;
    e.X1 = ox + x1, e.Y1 = oy + y1, e.X2 = ox + x2, e.Y2 = oy + y2;
    e.Param1 = 1;
    e.Param2 = 150;
    e.WidthIndex = 1;
    return i;
  }
  QPoint Px(int x, int y) const {
    const sheets::SheetView& v = sheets::View(1);
    return {x / v.ZoomDivisor, y / v.ZoomDivisor};
  }
  void Click(QPoint at) {
    QTest::mouseMove(w, at);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    screentest::Settle();
  }
  // Picked, picked again by its body, carried by `by` and dropped.
  void Drag(QPoint grab, QPoint by) {
    Click(grab);
    Click(grab);
    ASSERT_TRUE(freeinput::Free.ElementDrag);
    Click(grab + by);
    ASSERT_FALSE(freeinput::Free.ElementDrag);
  }
  // An ordinary line.
  void AddLine(int x1, int y1, int x2, int y2) { freedata::FreeDataStore.At(1, AddWall(x1, y1, x2, y2)).Param1 = 0; }
  using Elements = std::vector<freedata::FreeDataElement>;
  Elements All() const {
    const freedata::Store& st = freedata::FreeDataStore;
    return Elements(&st.At(1, 1), &st.At(1, 1) + (st.ElementCount[1] - 1));
  }
  // The element at a, then the one at b added with Shift.
  void PickTwo(QPoint a, QPoint b) {
    Click(a);
    QTest::mouseMove(w, b);
    QTest::mouseClick(w, Qt::LeftButton, Qt::ShiftModifier, b);
    screentest::Settle();
    ASSERT_EQ(freeinput::Free.SelectedCount, 2);
  }
  // A command of the sheet window's menus, by its name.
  void Command(const char* name) {
    QAction* a = w->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
    screentest::Settle();
  }
  // Pressed `presses` times without a release between (a held key: one
  // undo step), then released; the release waits for a repeat a moment.
  void HoldKey(Qt::Key key, int presses, Qt::KeyboardModifiers mods = {}) {
    for (int k = 0; k < presses; ++k) QTest::keyPress(w, key, mods);
    QTest::keyRelease(w, key, mods);
    QTest::qWait(80);
    screentest::Settle();
  }
  // Two clicks in empty space: a window selection of nothing.
  void Deselect() {
    Click({850, 650});
    Click({860, 660});
  }
  const freedata::FreeDataElement& El(int i) const { return freedata::FreeDataStore.At(1, i); }

  sheets::TActForm* w = nullptr;
  int ox = 0, oy = 0;
};

// Each edit leaves a vertical wall's upper end near an end of the
// horizontal wall (2000, 2000)-(6000, 2000): a drag of either wall, a copy
// dragged with Ctrl, the mirror of a selection, a quarter turn, the arrow
// keys held (the wall comes near at the last press), its upper end moved
// alone by Alt and the arrow keys, the tops aligned, two walls arranged in
// a row, a wall scaled from its lower end.
TEST_F(WallJoinWindow, AnEditedWallIsJoinedAsTheReopenedDrawingShowsIt) {
  struct Edit {
    const char* what;
    std::function<void()> lay;  // the elements besides the horizontal wall
    std::function<void()> act;
  };
  // A vertical wall whose upper end comes near at the second step of one screen pixel up.
  const auto twoStepsBelow = [&] { AddWall(2000, 2105 + sheets::View(1).ZoomDivisor, 2000, 6000); };
  const Edit edits[] = {
      {"the vertical wall dragged up to the horizontal one", [&] { AddWall(2000, 3000, 2000, 6000); },
       [&] { Drag(Px(2000, 4500), Px(0, -1000)); }},
      {"the horizontal wall dragged down to the vertical one", [&] { AddWall(2000, 3000, 2000, 6000); },
       [&] { Drag(Px(4000, 2000), Px(0, 1000)); }},
      {"a copy of the vertical wall dragged with Ctrl", [&] { AddWall(7000, 3000, 7000, 6000); },
       [&] {
         QTest::keyPress(w, Qt::Key_Control);
         Drag(Px(7000, 4500), Px(-1000, -1000));
         QTest::keyRelease(w, Qt::Key_Control);
       }},
      {"the vertical wall mirrored with a line beside it",
       [&] {
         AddWall(7000, 2050, 7000, 6000);
         AddLine(6000, 3000, 6000, 6000);
       },
       [&] {
         PickTwo(Px(7000, 4500), Px(6000, 4500));
         Command("N32");
       }},
      {"a horizontal wall turned a quarter about its middle", [&] { AddWall(4500, 3500, 7500, 3500); },
       [&] {
         Click(Px(6000, 3500));
         Command("N903");
       }},
      {"the vertical wall moved up by the arrow key held", twoStepsBelow,
       [&] {
         Click(Px(2000, 4500));
         HoldKey(Qt::Key_Up, 2);
       }},
      {"the upper end of the vertical wall moved up by Alt and the arrow key", twoStepsBelow,
       [&] {
         Click(Px(2000, 4500));
         HoldKey(Qt::Key_Up, 2, Qt::AltModifier);
       }},
      {"the tops of both walls aligned", [&] { AddWall(2000, 2500, 2000, 6000); },
       [&] {
         PickTwo(Px(4000, 2000), Px(2000, 4500));
         Command("N29");
       }},
      {"a vertical wall arranged in a row after another",
       [&] {
         AddWall(1000, 2050, 1000, 6000);
         AddWall(6050, 3000, 6050, 7000);
       },
       [&] {
         PickTwo(Px(1000, 4000), Px(6050, 5000));
         Command("N105");
       }},
      {"a vertical wall drawn upwards scaled to three quarters from its lower end",
       [&] { AddWall(6000, 6000, 6000, 700); },
       [&] {
         Click(Px(6000, 4000));
         Command("N751");
       }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    if (!sheets::Doc(1).FileOpen) {
      files::NewDocument();
      screentest::Settle();
      Place();
    }
    const sheets::SheetView& v = sheets::View(1);
    ox = v.OriginX, oy = v.OriginY;
    freedata::FreeDataStore.ElementCount[1] = 1;
    AddWall(2000, 2000, 6000, 2000);
    edit.lay();
    sheets::Doc(1).Modified = true;
    Repaint();
    const QImage before = screentest::Shown(w);
    const Elements laid = All();

    edit.act();
    Deselect();
    // A vertical wall's upper end on the horizontal wall's upper side, at
    // its end.
    const Elements edited = All();
    const freedata::FreeDataElement* hw = nullptr;
    for (const freedata::FreeDataElement& e : edited)
      if (e.Param1 == 1 && e.Y1 == e.Y2) hw = &e;
    ASSERT_NE(hw, nullptr);
    int joined = 0;
    for (const freedata::FreeDataElement& e : edited)
      joined += e.Param1 == 1 && e.X1 == e.X2 && std::min(e.Y1, e.Y2) == hw->Y1 - 150 && (e.X1 == hw->X1 || e.X1 == hw->X2);
    EXPECT_EQ(joined, 1) << "joined only when the drawing is read again";
    const QImage shown = screentest::Shown(w);

    // Undo puts the walls back, the join with them; redo joins again.
    app::TForm1* form = app::Windows.Form1;
    form->UndoinMenu->trigger();
    screentest::Settle();
    EXPECT_EQ(All(), laid);
    Repaint();
    EXPECT_EQ(screentest::Shown(w), before);
    form->RedoinMenu->trigger();
    screentest::Settle();
    EXPECT_EQ(All(), edited);
    Repaint();
    EXPECT_EQ(screentest::Shown(w), shown);

    // Saved, closed and opened again: the same walls, the same picture.
    const QString path = scratch + QStringLiteral("/walls%1.kv2").arg(&edit - edits);
    choice = path;
    files::SaveDocumentAs();
    ASSERT_TRUE(QFile::exists(path));
    app::CloseDocument(1);
    screentest::Settle();
    Open(path);
    screentest::Settle();
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    Place();
    Repaint();
    EXPECT_EQ(All(), edited);
    EXPECT_EQ(screentest::Shown(w), shown);
    app::CloseDocument(1);
    screentest::Settle();
  }
}

}  // namespace
