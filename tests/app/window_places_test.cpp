// Where the windows go: frame rectangles inside the available screen area,
// sheet windows clear of the main window and the parts box column, and the
// overview's stored place coming back exactly.
#include "app/main_window.h"
#include "app/registry_state.h"
#include "app/window_places.h"
#include "app/windows.h"
#include "app/document_io.h"
#include "model/app_state.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

QRect R(int l, int t, int w, int h) { return QRect(l, t, w, h); }

}  // namespace

TEST(WindowPlaces, SheetWindowsFillTheAreaBelowTheMainWindow) {
  struct Case {
    const char* what;
    QRect area, mainFrame;
    bool fullScreen;
    QRect window1;
  };
  const Case cases[] = {
      // 1920 x 1080 without panels; a main window 98 pixels high with its frame.
      {"full screen area", R(0, 0, 1920, 1080), R(0, 0, 1920, 98), false, R(192, 99, 1728, 981)},
      {"full-screen mode", R(0, 0, 1920, 1080), R(0, 0, 1920, 45), true, R(0, 46, 1920, 1034)},
      // A panel of 30 pixels at the bottom and 24 at the top.
      {"panels", R(0, 24, 1920, 1026), R(0, 24, 1920, 98), false, R(192, 123, 1728, 927)},
      // A second monitor to the right.
      {"second monitor", R(1920, 0, 1280, 1024), R(1920, 0, 1280, 98), false, R(2112, 99, 1088, 925)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QRect w1 = app::SheetWindow1Frame(c.area, c.mainFrame, c.fullScreen);
    EXPECT_EQ(w1, c.window1);
    EXPECT_TRUE(c.area.contains(w1));
    EXPECT_FALSE(w1.intersects(c.mainFrame));
    for (int s = 2; s <= 4; ++s) {
      const QRect w = app::SheetWindowFrame(s, c.area, c.mainFrame, c.fullScreen, QSize(900, 640));
      EXPECT_TRUE(c.area.contains(w)) << s;
      EXPECT_FALSE(w.intersects(c.mainFrame)) << s;
      if (!c.fullScreen) EXPECT_GE(w.left(), c.area.left() + 192) << s;  // clear of the parts box
      EXPECT_EQ(w.topLeft(), w1.topLeft() + QPoint(30, 30) * (s - 1)) << s;
    }
  }
}

TEST(WindowPlaces, RectanglesAreMovedIntoTheArea) {
  const QRect area = R(0, 0, 1920, 1050);
  struct Case {
    QRect in, out;
  };
  const Case cases[] = {
      {R(10, 20, 300, 200), R(10, 20, 300, 200)},
      {R(1800, 0, 170, 132), R(1750, 0, 170, 132)},
      {R(850, -20, 170, 132), R(850, 0, 170, 132)},
      {R(-40, 1000, 300, 200), R(0, 850, 300, 200)},
      {R(192, 96, 1728, 999), R(192, 51, 1728, 999)},
      {R(0, 0, 2500, 1200), R(0, 0, 1920, 1050)},
  };
  for (const Case& c : cases) EXPECT_EQ(app::InsideArea(c.in, area), c.out) << c.in.x() << "," << c.in.y();
}

TEST(WindowPlaces, NewDrawingWindowsStayInsideTheScreenAndClearOfTheMainWindow) {
  plat::UseVirtualPrinter(true);
  plat::Registry::Reload();
  app::App.SplashMilliseconds = 0;
  plat::SetMessageResponder([](const plat::MessageRequest&) { return plat::MbAnswer::Ok; });
  ASSERT_TRUE(app::CreateLongLivedWindows());
  app::Windows.Form1->FormShow({"korval2"});
  files::NewDocument();
  files::NewDocument();
  screentest::Settle();
  const QRect area = app::AvailableArea(app::Windows.Form1);
  const QRect mainFrame = app::Windows.Form1->frameGeometry();
  for (int s = 1; s <= 2; ++s) {
    SCOPED_TRACE(s);
    sheets::TActForm* w = sheets::SheetForm(s);
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(area.contains(w->frameGeometry()));
    EXPECT_FALSE(w->frameGeometry().intersects(mainFrame));
    EXPECT_GE(w->frameGeometry().left(), area.left() + 192);
  }
  EXPECT_EQ(sheets::SheetForm(1)->frameGeometry(), app::SheetWindow1Frame(area, mainFrame, false));
  plat::SetMessageResponder({});
}
