// A drawing with a table of cell shapes, saved and opened again: what the
// sheet window shows once the events have run.
#include "app/document/document_io.h"
#include "app/document/file_dialogs.h"
#include "app/window/main_window.h"
#include "app/window/start_state.h"
#include "app/window/windows.h"
#include "files/container.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "platform/special_folders.h"
#include "sheets/sheet_window.h"
#include "support/open_drawing_fixture.h"
#include "support/screen_grab.h"
#include "support/test_env.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kWhiteRgb = qRgb(255, 255, 255), kGreenRgb = qRgb(0, 255, 0), kBlueRgb = qRgb(0, 0, 255);

using TableWindow = screentest::OpenDrawingFixture;

TEST_F(TableWindow, SavedTableShowsItsCellShapes) {
  const QString path = scratch + "/plan.kv2";
  testenv::WriteBytes(path, testenv::ReadBytes(QStringLiteral(KORVAL_FIXTURES "/files/three_sheets.kv2")));
  Open(path);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  const sheets::SheetView& v = sheets::View(1);
  const int z = v.ZoomDivisor;
  const int s = 200 / z;  // the shapes' notch depth in pixels
  ASSERT_GE(s, 4);
  // One row of three cells of 100 x 40 pixels at pixel (40, 40): a band
  // with its notch on the left and its cap reaching into the empty middle
  // cell, then a cell whose top-left corner is rounded with radius 40.
  const int X = 40 * z + v.OriginX, Y = 40 * z + v.OriginY;
  const int index = tables::Tables.NextTableIndex++;
  tables::Table& t = tables::TableModel.Ensure(index);
  t.Resize(1, 3);
  for (int c = 0; c <= 3; ++c) t.ColumnEdges[static_cast<size_t>(c)] = c * 100 * z;
  t.RowEdges = {0, 40 * z};
  t.Cell(0, 0).CellShape = 8;
  t.Cell(0, 0).CellShapeColor = 0x00FF00;
  t.Cell(2, 0).CellShape = 19;
  t.Cell(2, 0).CellShapeColor = 0xFF0000;
  for (int c : {0, 2}) t.Cell(c, 0).CellShapeLineColor = 16;
  freedata::Store& st = freedata::FreeDataStore;
  freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
  e = freedata::BlankElement();
  e.Kind = 3;
  e.X1 = X, e.Y1 = Y, e.X2 = X + 300 * z, e.Y2 = Y + 40 * z;
  e.Param1 = 100003;
  e.Param2 = index;
  e.Param4 = 80301;
  e.WidthIndex = 1;
  ASSERT_TRUE(files::WriteKV2Container(1, scratch + "/again.kv2"));

  Open(scratch + "/again.kv2");
  int w = 0;
  for (int k = 1; k <= 4; ++k)
    if (sheets::Doc(k).FileOpen && sheets::Doc(k).Title == "again") w = k;
  ASSERT_GE(w, 1);
  sheets::TActForm* form = app::SheetWindow(w);
  form->show();
  QApplication::setActiveWindow(form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  const QImage shot = screentest::Shown(form);
  EXPECT_TRUE(screentest::ShowsOwnImage(form, form->Canvas().Image()));
  const int mid = 60;
  EXPECT_EQ(shot.pixel(90, mid), kGreenRgb);              // the band's body
  EXPECT_EQ(shot.pixel(40 + s / 2, mid), kWhiteRgb);      // its notch
  EXPECT_EQ(shot.pixel(140 + s / 2, mid), kGreenRgb);     // its cap, in the middle cell
  EXPECT_EQ(shot.pixel(140 + s + 3, mid), kWhiteRgb);     // beyond the cap
  EXPECT_EQ(shot.pixel(290, mid), kBlueRgb);              // the rounded cell
  EXPECT_EQ(shot.pixel(337, 75), kBlueRgb);
  EXPECT_EQ(shot.pixel(245, 45), kWhiteRgb);              // outside its rounded corner
}

}  // namespace
