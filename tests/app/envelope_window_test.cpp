// The envelope from the main toolbar on the real windows: two crossing
// double lines drawn on sheet window 1, a window selection dragged around
// the crossing with the selection tool, the button "包絡処理全般", and
// what the window then shows.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <vector>
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/sheet/sheet_repaint.h"
#include "free/input/input_state.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/overview.h"
#include "support/line_sheet_window.h"
#include "free/edit/undo_replay.h"

namespace {

class EnvelopeWindow : public LineSheetWindow {};

TEST_F(EnvelopeWindow, TheToolButtonOpensACrossingOfTwoDoubleLinesOnTheScreen) {
  empty = screentest::Shown(sheet);
  // A horizontal double line at y 1000/1200 and a vertical one at x
  // 1400/1600 (window pixels 100/120 and 140/160).
  Line(200, 1000, 3000, 1000);
  Line(200, 1200, 3000, 1200);
  Line(1400, 200, 1400, 2800);
  Line(1600, 200, 1600, 2800);
  block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
  sheet->update();
  const QImage drawn = screentest::Shown(sheet);
  ASSERT_TRUE(Ink(drawn, 150, 100)) << "the upper line runs between the vertical lines";

  // The selection tool drags a window around the crossing.
  form->Item(QStringLiteral("N46"))->trigger();
  QCoreApplication::processEvents();
  freeinput::FreeModeFlag = 1;
  Click(125, 85);
  Move(175, 135);
  Click(175, 135);
  const freeinput::MeasureBox& w = freeinput::Free.WindowSelectRect;
  ASSERT_LT(w.MinX, 1400);
  ASSERT_GT(w.MaxX, 1600);
  ASSERT_LT(w.MinY, 1000);
  ASSERT_GT(w.MaxY, 1200);
  for (int i = 1; i <= 4; ++i) ASSERT_EQ(freedata::FreeDataStore.At(1, i).State, 1) << i;

  QToolButton* button = form->findChild<QToolButton*>(QStringLiteral("ToolButton17"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->toolTip().startsWith(QString::fromUtf8("包絡処理全般")));
  button->click();
  screentest::Settle();
  EXPECT_TRUE(messages.empty()) << messages.front().toStdString();

  const std::vector<std::array<int, 4>> expected = {
      {200, 1000, 1400, 1000}, {200, 1200, 1400, 1200}, {1400, 200, 1400, 1000}, {1400, 1200, 1400, 2800},
      {1600, 200, 1600, 1000}, {1600, 1000, 3000, 1000}, {1600, 1200, 1600, 2800}, {1600, 1200, 3000, 1200}};
  EXPECT_EQ(Lines(), expected);

  // The screen shows the sheet as a full repaint of the new drawing shows
  // it (grid marks under the removed stretches included): the crossing
  // square is open on all four sides.
  const QImage shown = screentest::Shown(sheet);
  EXPECT_TRUE(screentest::ShowsOwnImage(sheet, sheet->Canvas().Image()));
  EXPECT_FALSE(Ink(shown, 150, 100)) << "the upper line still runs through the crossing";
  EXPECT_FALSE(Ink(shown, 150, 120)) << "the lower line still runs through the crossing";
  EXPECT_FALSE(Ink(shown, 140, 110)) << "the left line still runs through the crossing";
  EXPECT_FALSE(Ink(shown, 160, 110)) << "the right line still runs through the crossing";
  EXPECT_TRUE(Ink(shown, 100, 100) && Ink(shown, 200, 120) && Ink(shown, 140, 60) && Ink(shown, 160, 200));
  const QImage before = sheet->Canvas().Image().copy();
  block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
  const screentest::Diff diff = screentest::Compare(before, sheet->Canvas().Image());
  EXPECT_EQ(diff.count, 0) << diff.Describe();

  // Undo from the toolbar brings the crossing back in one step.
  form->findChild<QToolButton*>(QStringLiteral("UndoToolButton"))->click();
  screentest::Settle();
  EXPECT_EQ(Lines().size(), 4u);
  EXPECT_TRUE(Ink(screentest::Shown(sheet), 150, 100));
}

// A wall through a column, with the overview window open: the column
// goes, the wall is opened around it, and the overview shows the drawing
// as it now is (the wall's lines included, which the deletion of the
// column had taken off the overview for a moment).
TEST_F(EnvelopeWindow, AWallThroughAColumnAndTheOverviewFollows) {
  sheets::View(1).ZoomDivisor = 20;
  ASSERT_GT(sheet->width(), 480);
  ASSERT_GT(sheet->height(), 360);
  sheets::TViewer* viewer = sheets::Viewer();
  ASSERT_NE(viewer, nullptr);
  viewer->show();
  screentest::Settle();
  // A horizontal double line at y 5000/6000 (window pixels 250/300) and a
  // column 7000..9000 x 4500..6500 (pixels 350..450 x 225..325).
  Line(200, 5000, 30000, 5000);
  Line(200, 6000, 30000, 6000);
  const int column = Line(7000, 4500, 9000, 6500, 3);
  block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
  sheets::RedrawOverview();
  screentest::Settle();

  form->Item(QStringLiteral("N46"))->trigger();
  QCoreApplication::processEvents();
  freeinput::FreeModeFlag = 1;
  Click(330, 200);
  Move(470, 350);
  Click(470, 350);
  for (int i = 1; i <= 3; ++i) ASSERT_EQ(freedata::FreeDataStore.At(1, i).State, 1) << i;

  form->findChild<QToolButton*>(QStringLiteral("ToolButton17"))->click();
  screentest::Settle();
  EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
  EXPECT_TRUE(freedata::FreeDataStore.At(1, column).Deleted());
  const std::vector<std::array<int, 4>> expected = {
      {200, 5000, 7000, 5000},  {200, 6000, 7000, 6000},  {7000, 4500, 7000, 5000},  {7000, 4500, 9000, 4500},
      {7000, 6000, 7000, 6500}, {7000, 6500, 9000, 6500}, {9000, 4500, 9000, 5000},  {9000, 5000, 30000, 5000},
      {9000, 6000, 9000, 6500}, {9000, 6000, 30000, 6000}};
  EXPECT_EQ(Lines(), expected);

  // The overview holds what a fresh drawing of it holds, and shows it;
  // so too after the run is undone and done again.
  const auto overviewIsFresh = [viewer](const char* after) {
    SCOPED_TRACE(after);
    gdi::ImageCanvas fresh(viewer->Canvas().Width(), viewer->Canvas().Height(), sheets::kOverviewBackground);
    sheets::RedrawOverviewOn(fresh, 1, viewer->ClientWidth(), viewer->ClientHeight());
    const screentest::Diff diff = screentest::Compare(viewer->Canvas().Image(), fresh.Image());
    EXPECT_EQ(diff.count, 0) << diff.Describe();
    EXPECT_TRUE(screentest::ShowsOwnImage(viewer, viewer->Canvas().Image()));
  };
  overviewIsFresh("the envelope");
  form->findChild<QToolButton*>(QStringLiteral("UndoToolButton"))->click();
  screentest::Settle();
  EXPECT_EQ(Lines().size(), 2u);  // the wall's two lines, the column back
  EXPECT_FALSE(freedata::FreeDataStore.At(1, column).Deleted());
  overviewIsFresh("undone");
  form->findChild<QToolButton*>(QStringLiteral("RedoToolButton"))->click();
  screentest::Settle();
  EXPECT_EQ(Lines(), expected);
  overviewIsFresh("done again");
  viewer->hide();
}

// A drag in the overview pans sheet 1 with its floating panels out of the
// way; they are back when the button is let go.
TEST_F(EnvelopeWindow, ADragInTheOverviewHidesTheSheetPanelsUntilReleased) {
  sheets::TViewer* viewer = sheets::Viewer();
  ASSERT_NE(viewer, nullptr);
  viewer->resize(400, 280);
  viewer->show();
  sheet->Panel3->show();
  sheet->Panel5->show();
  screentest::Settle();
  QTest::mousePress(viewer, Qt::LeftButton, {}, QPoint(21, 11));
  screentest::Settle();
  EXPECT_FALSE(sheet->Panel3->isVisible());
  EXPECT_FALSE(sheet->Panel5->isVisible());
  QTest::mouseRelease(viewer, Qt::LeftButton, {}, QPoint(21, 11));
  screentest::Settle();
  EXPECT_TRUE(sheet->Panel3->isVisible());
  EXPECT_TRUE(sheet->Panel5->isVisible());
}

}  // namespace
