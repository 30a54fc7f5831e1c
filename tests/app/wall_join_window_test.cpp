// A wall dragged in the sheet window meets the walls it now comes near at
// once, as the drawing's reading joins them: the window shows after the
// drop what it shows when the drawing is saved and opened again, and undo
// takes the joins back with the move.
#include "app/document/close_document.h"
#include "app/window/main_window.h"
#include "block/sheet_repaint.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "sheets/sheet_window.h"
#include "support/open_drawing_fixture.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <QWindow>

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
  // Two clicks in empty space: a window selection of nothing.
  void Deselect() {
    Click({850, 650});
    Click({860, 660});
  }
  const freedata::FreeDataElement& El(int i) const { return freedata::FreeDataStore.At(1, i); }

  sheets::TActForm* w = nullptr;
  int ox = 0, oy = 0;
};

TEST_F(WallJoinWindow, ADraggedWallIsJoinedAsTheReopenedDrawingShowsIt) {
  struct Edit {
    const char* what;
    bool dragVertical;     // which wall the mouse carries
    int dy;                // how far down, in sheet units
  };
  const Edit edits[] = {{"the vertical wall up to the horizontal one", true, -1000},
                        {"the horizontal wall down to the vertical one", false, 1000}};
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
    const int h = AddWall(2000, 2000, 6000, 2000);
    const int vw = AddWall(2000, 3000, 2000, 6000);
    sheets::Doc(1).Modified = true;
    Repaint();
    const QImage before = screentest::Shown(w);
    const freedata::FreeDataElement hBefore = El(h), vBefore = El(vw);

    // Picked, picked again by its body, carried and dropped.
    const QPoint grab = edit.dragVertical ? Px(2000, 4500) : Px(4000, 2000);
    Click(grab);
    Click(grab);
    ASSERT_TRUE(freeinput::Free.ElementDrag);
    Click(grab + Px(0, edit.dy));
    ASSERT_FALSE(freeinput::Free.ElementDrag);
    Deselect();
    // The vertical wall's upper end on the horizontal wall's upper side.
    EXPECT_EQ(El(vw).Y1, El(h).Y1 - 150) << "joined only when the drawing is read again";
    EXPECT_EQ(El(vw).X1, El(h).X1);
    EXPECT_EQ(El(vw).X2, El(h).X1);
    const QImage edited = screentest::Shown(w);
    const freedata::FreeDataElement hEdited = El(h), vEdited = El(vw);

    // Undo puts both walls back, the join with them; redo joins again.
    app::TForm1* form = app::Windows.Form1;
    form->UndoinMenu->trigger();
    screentest::Settle();
    EXPECT_EQ(El(h), hBefore);
    EXPECT_EQ(El(vw), vBefore);
    Repaint();
    EXPECT_EQ(screentest::Shown(w), before);
    form->RedoinMenu->trigger();
    screentest::Settle();
    EXPECT_EQ(El(h), hEdited);
    EXPECT_EQ(El(vw), vEdited);
    Repaint();
    EXPECT_EQ(screentest::Shown(w), edited);

    // Saved, closed and opened again: the same walls, the same picture.
    const QString path = scratch + QStringLiteral("/walls%1.kv2").arg(edit.dragVertical ? 1 : 2);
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
    EXPECT_EQ(El(h), hEdited);
    EXPECT_EQ(El(vw), vEdited);
    EXPECT_EQ(screentest::Shown(w), edited);
    app::CloseDocument(1);
    screentest::Settle();
  }
}

}  // namespace
