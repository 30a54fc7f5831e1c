// What the sheet window shows of a drawing's Free Mode elements: a drawing
// opened from a file and elements of the common kinds, taken from a grab of
// the top-level window after the events have run.
#include "app/document/document_io.h"
#include "app/document/file_dialogs.h"
#include "app/window/main_window.h"
#include "app/window/start_state.h"
#include "app/window/windows.h"
#include "free/sheet/sheet_repaint.h"
#include "files/container.h"
#include "free/edit/edit_hooks.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "platform/special_folders.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "support/open_drawing_fixture.h"
#include "support/screen_grab.h"
#include "support/test_env.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0), kBlack = qRgb(0, 0, 0), kGreen = qRgb(0, 255, 0);

class FreeRenderWindow : public screentest::OpenDrawingFixture {
 protected:
  // The sheet window as the screen shows it, once the events ran; what it
  // shows of its own painting is its backing image.
  QImage Shown(int s) {
    sheets::TActForm* w = app::SheetWindow(s);
    w->show();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    const QImage shown = screentest::Shown(w);
    EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image()));
    return shown;
  }
  int CountColour(const QImage& img, QRgb c, QRect r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += img.pixel(x, y) == c;
    return n;
  }
};

TEST_F(FreeRenderWindow, DrawingOpenedFromAFileShowsItsFreeModeLine) {
  const QString path = scratch + "/plan.kv2";
  testenv::WriteBytes(path, testenv::ReadBytes(QStringLiteral(KORVAL_FIXTURES "/files/three_sheets.kv2")));
  Open(path);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  const freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, 1);
  ASSERT_EQ(e.Kind, 1);
  const sheets::SheetView& v = sheets::View(1);
  const int y = (e.Y1 - v.OriginY) / v.ZoomDivisor;
  const int x1 = (e.X1 - v.OriginX) / v.ZoomDivisor, x2 = (e.X2 - v.OriginX) / v.ZoomDivisor;
  const QImage shot = Shown(1);
  ASSERT_GT(shot.width(), x2);
  // The stored red horizontal line, end pixel included, and nothing red
  // beside it.
  EXPECT_EQ(CountColour(shot, kRed, QRect(x1, y, x2 - x1 + 1, 1)), x2 - x1 + 1);
  EXPECT_EQ(CountColour(shot, kRed, QRect(x1, y + 2, x2 - x1 + 1, 1)), 0);
}

TEST_F(FreeRenderWindow, CommonKindsSavedAndOpenedAgainAppearInTheirColours) {
  const QString path = scratch + "/plan.kv2";
  testenv::WriteBytes(path, testenv::ReadBytes(QStringLiteral(KORVAL_FIXTURES "/files/three_sheets.kv2")));
  Open(path);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  const sheets::SheetView& v = sheets::View(1);
  const int z = v.ZoomDivisor;
  auto sx = [&](int px) { return px * z + v.OriginX; };
  auto sy = [&](int py) { return py * z + v.OriginY; };
  freedata::Store& st = freedata::FreeDataStore;
  auto add = [&](uint8_t kind, int x1, int y1, int x2, int y2, int32_t colour) -> freedata::FreeDataElement& {
    freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
    e = freedata::BlankElement();
    e.Kind = kind;
    e.X1 = sx(x1), e.Y1 = sy(y1), e.X2 = sx(x2), e.Y2 = sy(y2);
    e.Color = colour;
    e.WidthIndex = 1;
    return e;
  };
  add(3, 40, 40, 120, 100, 0x0000FF);          // red rectangle
  add(10, 160, 40, 220, 100, 0);               // black circle
  add(110, 260, 40, 320, 100, 0).Param3 = 0x00FF00;  // green filled circle
  // A polyline of three vertices, red.
  for (int k = 1; k <= 3; ++k) {
    const int px[] = {40, 120, 120}, py[] = {160, 160, 220};
    freedata::FreeDataElement& e = add(7, px[k - 1], py[k - 1], 0, 0, 0x0000FF);
    e.Param1 = k;
    e.Param2 = 3;
  }
  ASSERT_TRUE(files::WriteKV2Container(1, scratch + "/again.kv2"));
  Open(scratch + "/again.kv2");
  int s = 0;
  for (int k = 1; k <= 4; ++k)
    if (sheets::Doc(k).FileOpen && sheets::Doc(k).Title == "again") s = k;
  ASSERT_GE(s, 1);
  const QImage shot = Shown(s);
  EXPECT_EQ(shot.pixel(80, 40), kRed);    // rectangle top edge
  EXPECT_EQ(shot.pixel(120, 70), kRed);   // its right edge, on x2
  EXPECT_EQ(shot.pixel(190, 40), kBlack); // circle top
  EXPECT_NE(shot.pixel(190, 70), kBlack); // hollow
  EXPECT_EQ(shot.pixel(290, 70), kGreen); // filled circle inside
  EXPECT_EQ(shot.pixel(80, 160), kRed);   // polyline first segment
  EXPECT_EQ(shot.pixel(120, 190), kRed);  // second segment
  EXPECT_NE(shot.pixel(80, 190), kRed);   // nothing closes it
}

TEST_F(FreeRenderWindow, TurnedImageAppearsTurned) {
  const QString path = scratch + "/plan.kv2";
  testenv::WriteBytes(path, testenv::ReadBytes(QStringLiteral(KORVAL_FIXTURES "/files/three_sheets.kv2")));
  Open(path);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  // A 20 x 10 picture, left half red and right half blue, in the work folder.
  app::App.AppDataFolder = scratch;
  QImage img(20, 10, QImage::Format_RGB32);
  img.fill(kRed);
  for (int y = 0; y < 10; ++y)
    for (int x = 10; x < 20; ++x) img.setPixel(x, y, qRgb(0, 0, 255));
  for (const QPoint& p : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 9), QPoint(19, 9)}) img.setPixel(p, qRgb(255, 255, 255));
  ASSERT_TRUE(img.save(scratch + "/turned.bmp"));
  sheets::Doc(1).ImageName[5] = (scratch + "/turned.bmp").toStdString();
  sheets::Doc(1).ImageUsed[5] = 1;
  const sheets::SheetView& v = sheets::View(1);
  const int z = v.ZoomDivisor;
  freedata::Store& st = freedata::FreeDataStore;
  freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
  e = freedata::BlankElement();
  e.Kind = 99;
  // Box (200, 60)-(240, 140) on the window; turned a quarter clockwise, the
  // red half is on top.
  e.X1 = 200 * z + v.OriginX, e.Y1 = 60 * z + v.OriginY, e.X2 = 240 * z + v.OriginX, e.Y2 = 140 * z + v.OriginY;
  e.Param3 = 100, e.Param4 = 5, e.Param5 = 90;
  block::RepaintSheet(1, v.ClientHeight, v.ClientWidth);
  const QImage shot = Shown(1);
  ASSERT_GT(shot.height(), 140);
  EXPECT_EQ(CountColour(shot, kRed, QRect(205, 65, 30, 30)), 30 * 30);
  EXPECT_EQ(CountColour(shot, qRgb(0, 0, 255), QRect(205, 105, 30, 30)), 30 * 30);
}

}  // namespace
