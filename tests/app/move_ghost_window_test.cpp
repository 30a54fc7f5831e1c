// The move ghost on the running sheet window: an Alt key pressed while a
// selection moves shows the stretch at once, its release and the window
// losing the keyboard take it back, and no state leaves a trace; what the
// window shows is taken from a grab of the top-level window.
#include "app/window/windows.h"
#include "free/edit/selection_bounds.h"
#include "free/ghost/move_ghost.h"
#include "model/command_state.h"
#include "free/geometry/snap_state.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/free_edit_state.h"
#include "model/surface_state.h"
#include "platform/alt_keys.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MoveGhostWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::Ok);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    sheet = app::SheetWindow(1);
    sheets::Doc(1).FileOpen = true;
    sheets::Doc(1).FileName = "plan.kv2";
    sheets::View(1).ZoomDivisor = 10;
    sheets::View(1).OriginX = sheets::View(1).OriginY = 0;
    freeinput::FreeModeFlag = 1;
    sheets::Surfaces.CurrentSurface = 1;
    ASSERT_TRUE(screentest::ShowActive(sheet));
    plat::ClearAltKeys();
    freeghost::ForgetMoveGhostRows();
  }
  void TearDown() override {
    plat::ClearAltKeys();
    freeinput::Free.SelectionState = 0;
    plat::SetMessageResponder({});
  }
  // What the screen shows of the window.
  QImage Shown() { return screentest::Shown(sheet); }
  void Key(QEvent::Type type, int key, quint32 scan, quint32 sym) {
    QKeyEvent e(type, key, Qt::NoModifier, scan, sym, 0);
    QApplication::sendEvent(sheet, &e);
  }
  // The one selected line of the sheet, from (1000, 1000) to (x2, 1000), and
  // the selection box of the window (0, 0)-(2000, 2000) around it.
  static void SelectLine(int x2) {
    freedata::Store& st = freedata::FreeDataStore;
    st.ElementCount[1] = 1;
    freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
    e = freedata::BlankElement();
    e.Kind = 2;
    e.X1 = 1000, e.Y1 = 1000, e.X2 = x2, e.Y2 = 1000;
    e.WidthIndex = 4;
    e.State = 1;
    freeinput::Free.WindowSelectRect = {0, 2000, 0, 2000};
    freeedit::SelectionBounds(1, freeedit::kElementsOnly);
  }
  sheets::TActForm* sheet = nullptr;
};

TEST_F(MoveGhostWindow, AnAltKeyShowsTheStretchAtOnceAndLeavesNoTrace) {
  // A line that crosses the border of the last window selection.
  SelectLine(3000);
  freeinput::FreeModeState& f = freeinput::Free;
  f.SelectionState = 3;
  f.MoveVector.SourceSurface = f.MoveVector.TargetSurface = 1;
  f.MoveVector.FromX = f.MoveVector.FromY = 1000;
  QCoreApplication::processEvents();
  const QImage paper = Shown();
  const QImage backing = sheet->Canvas().Image().copy();

  // The ghost of a move 50 pixels to the right, as the mouse handler draws it.
  f.LastGhostX = 150, f.LastGhostY = 100;
  freeghost::DrawMoveGhost(1, 150, 100);
  sheet->update();
  const QImage moved = Shown();
  EXPECT_EQ(moved.pixel(120, 100), paper.pixel(120, 100));  // the line left its first end
  EXPECT_NE(moved.pixel(200, 100), paper.pixel(200, 100));

  // The right Alt key (its X11 key code and symbol): the first end stays.
  Key(QEvent::KeyPress, Qt::Key_AltGr, 108, 0xffea);
  const QImage stretched = Shown();
  EXPECT_TRUE(plat::AltKeys().right);
  EXPECT_NE(stretched.pixel(120, 100), paper.pixel(120, 100));
  EXPECT_NE(stretched.pixel(300, 100), paper.pixel(300, 100));
  EXPECT_EQ(stretched.pixel(360, 100), paper.pixel(360, 100));

  Key(QEvent::KeyRelease, Qt::Key_AltGr, 108, 0xffea);
  EXPECT_EQ(Shown(), moved);

  // The left key held when the window loses the keyboard: its release goes
  // elsewhere, so it counts as up and the ghost shows it.
  Key(QEvent::KeyPress, Qt::Key_Alt, 64, 0xffe9);
  EXPECT_TRUE(plat::AltKeys().left);
  EXPECT_NE(Shown(), moved);
  QEvent deactivate(QEvent::WindowDeactivate);
  QApplication::sendEvent(sheet, &deactivate);
  EXPECT_FALSE(plat::AltKeys().left);
  EXPECT_EQ(Shown(), moved);

  // The ghost erased with the state it shows: the sheet is as it was.
  freeghost::DrawMoveGhost(1, 150, 100);
  EXPECT_EQ(sheet->Canvas().Image(), backing);
}

// Keys pressed and released while the selection follows the mouse (Ctrl
// for a copy, Shift for the axis lock): after any mix of keys and moves
// exactly one ghost stands, at the pointer.
TEST_F(MoveGhostWindow, KeysDuringASelectionMoveLeaveOneGhostAtThePointer) {
  SelectLine(1500);
  freeinput::FreeModeState& f = freeinput::Free;
  freegeom::Snap.GridSnapOn = false;
  freegeom::Snap.ObjectSnapOn = false;
  QCoreApplication::processEvents();
  const QImage backing = sheet->Canvas().Image().copy();
  // The move as the select tool begins it at window pixel (100, 100).
  f.SelectionState = 3;
  f.MoveVector.SourceSurface = f.MoveVector.TargetSurface = 1;
  f.MoveVector.FromX = f.MoveVector.FromY = 1000;
  f.LastGhostX = f.LastGhostY = 100;
  f.Feedback[2] = f.Feedback[3] = 100;
  f.GhostErased = true;
  auto move = [&](int x) {
    QMouseEvent ev(QEvent::MouseMove, QPointF(x, 100), sheet->mapToGlobal(QPointF(x, 100)), Qt::NoButton,
                   Qt::NoButton, {});
    QApplication::sendEvent(sheet, &ev);
    QCoreApplication::processEvents();
  };
  auto key = [&](QEvent::Type type, int k, Qt::KeyboardModifiers m) {
    QKeyEvent ev(type, k, m);
    QApplication::sendEvent(sheet, &ev);
    QCoreApplication::processEvents();
  };
  move(150);
  move(160);
  key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
  key(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
  move(170);
  key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
  move(180);
  move(190);
  key(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
  move(200);
  ASSERT_EQ(f.SelectionState, 3);
  // Taking the one ghost at the pointer away leaves the sheet as it was.
  freeghost::DrawMoveGhost(1, 200, 100);
  const screentest::Diff diff = screentest::Compare(sheet->Canvas().Image(), backing);
  EXPECT_EQ(diff.count, 0) << diff.Describe();
  f.SelectionState = 0;
  app::Commands.CopyMode = 0;
  sheets::Ctl.CtrlHeld = false;
}

// Shift pressed and released during a diagonal move of a box, or while
// the paste buffer follows the mouse, with the mouse moving in between or
// not: the ghost is erased with the keys it was drawn with, so exactly one
// ghost stands, at the pointer, and nothing was preset but the start of
// the move.
TEST_F(MoveGhostWindow, ShiftDuringADiagonalMoveLeavesOneGhostAtThePointer) {
  struct Step {
    char what;  // 'm' a mouse move, 'd' Shift down, 'u' Shift up
    int x = 0, y = 0;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"moved while held", {{'m', 150, 120}, {'m', 160, 140}, {'d'}, {'m', 170, 160}, {'m', 185, 170}, {'u'},
                            {'m', 190, 190}}},
      {"released before a move", {{'m', 150, 120}, {'m', 160, 140}, {'d'}, {'m', 175, 150}, {'u'}}},
      {"pressed and released in place", {{'m', 150, 120}, {'d'}, {'u'}, {'m', 165, 150}}},
  };
  for (const bool paste : {false, true})
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (paste ? ", paste" : ""));
    freedata::Store& st = freedata::FreeDataStore;
    st.ElementCount[1] = 1;
    st.ElementCount[6] = 1;
    const int slot = paste ? 6 : 1;
    freedata::FreeDataElement& e = st.At(slot, st.ElementCount[slot]++);
    e = freedata::BlankElement();
    e.Kind = 3;
    e.X1 = 1000, e.Y1 = 1000, e.X2 = 1500, e.Y2 = 1300;
    e.WidthIndex = 4;
    e.State = 1;
    freeedit::SelectionBounds(slot, freeedit::kElementsOnly);
    freeghost::ForgetMoveGhostRows();
    freeinput::FreeModeState& f = freeinput::Free;
    freegeom::Snap.GridSnapOn = false;
    freegeom::Snap.ObjectSnapOn = false;
    sheet->update();
    QCoreApplication::processEvents();
    const QImage backing = sheet->Canvas().Image().copy();
    // The move as the select tool begins it at window pixel (100, 100).
    f.SelectionState = paste ? 0 : 3;
    f.PasteDrag = paste;
    freeedit::Edit.PasteScaleNum = 1, freeedit::Edit.PasteScaleDen = 100;
    freeedit::Edit.PasteCount = paste ? 1 : 0;
    f.MoveVector.SourceSurface = slot;
    f.MoveVector.TargetSurface = 1;
    f.MoveVector.FromX = f.MoveVector.FromY = 1000;
    f.Feedback[2] = f.Feedback[3] = 100;
    f.GhostErased = true;
    f.RepaintedUnderGhost[1] = false;
    f.LastGhostX = f.LastGhostY = freeinput::kNoFeedback;
    Qt::KeyboardModifiers held = Qt::NoModifier;
    int px = 100, py = 100;
    for (const Step& s : c.steps) {
      if (s.what == 'm') {
        px = s.x, py = s.y;
        QMouseEvent ev(QEvent::MouseMove, QPointF(px, py), sheet->mapToGlobal(QPointF(px, py)), Qt::NoButton,
                       Qt::NoButton, held);
        QApplication::sendEvent(sheet, &ev);
      } else {
        // The state before the key, as X sends it: the event itself reports
        // Shift down for the press and up for the release.
        const Qt::KeyboardModifiers before = held;
        held = s.what == 'd' ? Qt::ShiftModifier : Qt::NoModifier;
        QKeyEvent ev(s.what == 'd' ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift, before);
        QApplication::sendEvent(sheet, &ev);
      }
      QCoreApplication::processEvents();
    }
    ASSERT_EQ(paste ? f.PasteDrag : f.SelectionState == 3, true);
    // Taking the ghost at the pointer away leaves the sheet as it was.
    if (!f.GhostErased) freeghost::DrawMoveGhost(1, px, py);
    const screentest::Diff diff = screentest::Compare(sheet->Canvas().Image(), backing);
    EXPECT_EQ(diff.count, 0) << diff.Describe();
    f.SelectionState = 0;
    f.PasteDrag = false;
    f.ShiftHeld = false;
    st.ElementCount[6] = 1;
  }
}

}  // namespace
