// The drawing and reshaping feedback on the running program's sheet
// window: what the window shows while a figure is entered or a handle is
// dragged, after a zoom, and after the erase.
#include <QApplication>

#include <gtest/gtest.h>

#include "app/window/windows.h"
#include "free/edit/element_drag.h"
#include "free/feedback/handle_preview.h"
#include "free/feedback/rubber_band.h"
#include "free/input/free_input.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"

namespace {

using namespace sheets;
using freeinput::Free;

class FeedbackWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::Ok);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    Doc(1).FileOpen = true;
    Doc(1).FileName = "feedback.KV2";
    w = SheetForm(1);
    w->setGeometry(0, 0, 640, 480);
    w->window()->show();
    QCoreApplication::processEvents();
    View(1).ZoomDivisor = 10;
    View(1).OriginX = View(1).OriginY = 0;
    RepaintSurface(1);
    QCoreApplication::processEvents();
    Free = freeinput::FreeModeState{};
    freeinput::FreeModeFlag = 1;
  }
  void TearDown() override {
    Free = freeinput::FreeModeState{};
    freeinput::FreeToolCode = 0;
    plat::SetMessageResponder({});
  }

  // What the screen shows of the sheet window, in the window's pixels. The
  // window is asked to repaint: this test is about what the feedback draws,
  // not about when the window notices drawing outside its paint.
  QImage Screen() {
    w->update();
    return screentest::Shown(w).copy(0, 0, 400, 300);
  }
  // The pixels where two pictures differ.
  static std::vector<QPoint> Changed(const QImage& a, const QImage& b) {
    std::vector<QPoint> out;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) out.push_back({x, y});
    return out;
  }
  // The one-pixel outline of the box l..r by t..b, both edges included.
  static std::vector<QPoint> Outline(int l, int t, int r, int b) {
    std::vector<QPoint> out;
    for (int y = t; y <= b; ++y)
      for (int x = l; x <= r; ++x)
        if (x == l || x == r || y == t || y == b) out.push_back({x, y});
    return out;
  }
  void Band() {
    freefeedback::DrawConstructionRubberBand(1, Free.Feedback[0], Free.Feedback[1], Free.Feedback[2], Free.Feedback[3]);
  }

  TActForm* w = nullptr;
};

TEST_F(FeedbackWindow, TheRectangleBandShowsOnTheWindowAndGoesWithTheErase) {
  freeinput::FreeToolCode = 3;
  Free.InputStep = 1;
  Free.Feedback = {1500, 1100, 300, 200};  // the moving point, then the anchor
  const QImage before = Screen();
  Band();
  const QImage shown = Screen();
  std::vector<QPoint> changed = Changed(before, shown);
  EXPECT_EQ(changed, Outline(30, 20, 150, 110));
  // Every pixel of the outline is the inverse of what was there.
  for (const QPoint& p : changed) EXPECT_EQ(shown.pixel(p) & 0xFFFFFF, ~before.pixel(p) & 0xFFFFFF);
  Band();
  EXPECT_EQ(Screen(), before);
}

TEST_F(FeedbackWindow, AfterAZoomTheBandIsShownAgainAtTheNewScale) {
  freeinput::FreeToolCode = 3;
  Free.InputStep = 1;
  Free.Feedback = {1500, 1100, 300, 200};
  Band();
  ZoomSheetAt(1, 0, 0, 2);  // out: a larger zoom divisor, the origin stays at 0
  const int z = View(1).ZoomDivisor;
  ASSERT_GT(z, 10);
  const QImage withBand = Screen();
  Band();
  const QImage plain = Screen();
  EXPECT_EQ(Changed(plain, withBand), Outline(300 / z, 200 / z, 1500 / z, 1100 / z));
}

TEST_F(FeedbackWindow, ADraggedCircleHandleShowsTheNewCircleUntilTheErase) {
  freedata::Store& st = freedata::FreeDataStore;
  ASSERT_TRUE(st.Allocated());
  const int e = st.ElementCount[1]++;
  freedata::FreeDataElement& c = st.At(1, e);
  c = freedata::BlankElement();
  c.Kind = 10;
  c.X1 = 800, c.Y1 = 500, c.X2 = 1200, c.Y2 = 900;  // centre (100, 70) pixels, radius 20
  st.CurrentElement[1] = e;
  Free.DragMode = 2;
  Free.MoveVector.SourceSurface = Free.MoveVector.TargetSurface = 1;
  const QImage before = Screen();
  freeedit::BeginElementEdit(1, 120, 70, 2);  // the first preview at the press
  Free.DragMode = 2;
  const QImage atPress = Screen();
  // A move: off at the old point, on at the new one, 30 pixels from the centre.
  freefeedback::DrawHandleDragPreview(1, 120, 70);
  EXPECT_EQ(Screen(), before);
  freefeedback::DrawHandleDragPreview(1, 130, 70);
  const QImage moved = Screen();
  const std::vector<QPoint> changed = Changed(before, moved);
  ASSERT_FALSE(changed.empty());
  int left = 1000, right = -1, top = 1000, bottom = -1;
  for (const QPoint& p : changed) {
    left = std::min(left, p.x()), right = std::max(right, p.x());
    top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
  }
  EXPECT_EQ((std::array{left, top, right, bottom}), (std::array{70, 40, 130, 100}));
  EXPECT_NE(moved, atPress);
  // What the reshape will take: the box of radius 30 in sheet units.
  EXPECT_EQ(Free.FigurePoints[1].x, 700);
  EXPECT_EQ(Free.FigurePoints[2].y, 1000);
  freefeedback::DrawHandleDragPreview(1, 130, 70);
  EXPECT_EQ(Screen(), before);
  st.ElementCount[1]--;
}

TEST_F(FeedbackWindow, AHandleDragAcrossAZoomLeavesNoOutlineBehind) {
  freedata::Store& st = freedata::FreeDataStore;
  ASSERT_TRUE(st.Allocated());
  const int e = st.ElementCount[1]++;
  freedata::FreeDataElement& c = st.At(1, e);
  c = freedata::BlankElement();
  c.Kind = 10;
  c.X1 = 800, c.Y1 = 500, c.X2 = 1200, c.Y2 = 900;  // centre (100, 70) pixels, radius 20
  c.State = 1;
  Free.SelectedCount = 1;
  st.CurrentElement[1] = e;
  Ctl.ActiveSheetFlags[1] = 1;  // the window is the active one already
  RepaintSurface(1);
  // Pressed on the circle's right handle, then moved away from the press.
  w->FormMouseDown(kButtonLeft, 0, 120, 70);
  ASSERT_TRUE(Free.ElementDrag);
  ASSERT_EQ(Free.DragMode, 2);
  w->FormMouseMove(0, 125, 70);
  w->FormMouseMove(0, 130, 70);
  // Zoomed in at the mouse: the repaint shows the outline again, and the
  // next move takes it off before it draws its own.
  ZoomSheetAt(1, 130, 70, 1);
  const int z = View(1).ZoomDivisor;
  ASSERT_LT(z, 10);
  const int cx = (1000 - View(1).OriginX) / z, cy = (700 - View(1).OriginY) / z;
  w->FormMouseMove(0, 140, 70);
  const QImage shown = Screen();
  freefeedback::DrawHandleDragPreview(1, 140, 70);
  const QImage erased = Screen();
  EXPECT_NE(shown, erased) << "the outline at the mouse";
  Free.ElementDrag = false;
  RepaintSurface(1);
  const QImage plain = Screen();
  // Where outlines of the press point or of the last move before the zoom
  // would stand, the sheet shows what it shows without a drag.
  for (const int r : {120 - cx, 130 - cx}) {
    SCOPED_TRACE(r);
    ASSERT_GT(r, 200 / z + 4) << "clear of the circle and its marks";
    for (const QPoint& p : {QPoint(cx + r, cy), QPoint(cx - r, cy), QPoint(cx, cy - r), QPoint(cx, cy + r)})
      EXPECT_EQ(erased.pixel(p), plain.pixel(p)) << p.x() << "," << p.y();
  }
  c.State = 0;
  st.ElementCount[1]--;
}

TEST_F(FeedbackWindow, AHandleDragEndedInAnotherWindowTakesItsOutlineOff) {
  freedata::Store& st = freedata::FreeDataStore;
  ASSERT_TRUE(st.Allocated());
  Doc(2).FileOpen = true;
  Doc(2).FileName = "other.KV2";
  const int e = st.ElementCount[1]++;
  freedata::FreeDataElement& c = st.At(1, e);
  c = freedata::BlankElement();
  c.Kind = 10;
  c.X1 = 800, c.Y1 = 500, c.X2 = 1200, c.Y2 = 900;  // centre (100, 70) pixels, radius 20
  c.State = 1;
  Free.SelectedCount = 1;
  st.CurrentElement[1] = e;
  Ctl.ActiveSheetFlags[1] = 1;
  RepaintSurface(1);
  const QImage before = Screen();
  w->FormMouseDown(kButtonLeft, 0, 120, 70);
  ASSERT_TRUE(Free.ElementDrag);
  w->FormMouseMove(0, 130, 70);
  w->FormMouseMove(0, 140, 70);
  ASSERT_NE(Screen(), before);
  // The click that would drop the handle lands in window 2: the drag ends
  // and window 1 shows its sheet without the outline.
  Ctl.MouseButton = kButtonLeft;
  freeinput::FreeModeMouseDown(2, 50, 50);
  EXPECT_FALSE(Free.ElementDrag);
  EXPECT_EQ(Changed(before, Screen()).size(), 0u) << "pixels of an outline left behind";
  c.State = 0;
  st.ElementCount[1]--;
  Doc(2) = SurfaceDocument{};
}

TEST_F(FeedbackWindow, AHandleDragCancelledBeforeAnyMoveLeavesNoOutline) {
  freedata::Store& st = freedata::FreeDataStore;
  ASSERT_TRUE(st.Allocated());
  const int e = st.ElementCount[1]++;
  freedata::FreeDataElement& c = st.At(1, e);
  c = freedata::BlankElement();
  c.Kind = 10;
  c.X1 = 800, c.Y1 = 500, c.X2 = 1200, c.Y2 = 900;  // centre (100, 70) pixels, radius 20
  c.State = 1;
  Free.SelectedCount = 1;
  st.CurrentElement[1] = e;
  Ctl.ActiveSheetFlags[1] = 1;
  // The point of a drag done before, 60 pixels right of the centre.
  Free.Feedback = {160, 70, 160, 70};
  RepaintSurface(1);
  const QImage before = Screen();
  // Clicked on the right handle and given up at once, the mouse not moved.
  w->FormMouseDown(kButtonLeft, 0, 120, 70);
  ASSERT_TRUE(Free.ElementDrag);
  freeinput::CancelFreeModeOperation(1);
  EXPECT_FALSE(Free.ElementDrag);
  const QImage after = Screen();
  for (const QPoint& p : {QPoint(160, 70), QPoint(40, 70), QPoint(100, 10), QPoint(100, 130)})
    EXPECT_EQ(after.pixel(p), before.pixel(p)) << "an outline through " << p.x() << "," << p.y();
  c.State = 0;
  st.ElementCount[1]--;
}

}  // namespace
