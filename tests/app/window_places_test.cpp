// Where the windows go: frame rectangles inside the available screen area,
// sheet windows clear of the main window and the parts box column, and the
// overview's stored place coming back exactly.
#include "app/window/main_window.h"
#include "app/settings/registry_state.h"
#include "app/window/window_places.h"
#include "app/window/windows.h"
#include "app/document/document_io.h"
#include "model/app_state.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "platform/ui/frame_extents.h"
#include "generators/ui/ocr_chart_command.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"

#include <QGuiApplication>
#include <QScreen>
#include <QFontMetrics>
#include <QToolBar>
#include <QTest>
#include <QToolButton>

#include <functional>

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
      if (!c.fullScreen) {
        EXPECT_GE(w.left(), c.area.left() + 192) << s;  // clear of the parts box
      }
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

// Where no X server tells the window manager's frames (this platform),
// a window's frame is the toolkit's, and MoveFrame puts that frame where
// it is asked.
TEST(WindowPlaces, AWindowsFrameIsTheToolkitsWhereTheWindowSystemTellsNone) {
  QWidget w;
  w.resize(240, 160);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_FALSE(plat::FrameExtents(&w).has_value());
  EXPECT_FALSE(plat::FrameExtents(nullptr).has_value());
  EXPECT_EQ(app::FrameOf(&w), w.frameGeometry());
  app::MoveFrame(&w, QPoint(300, 200));
  QTest::qWait(20);
  EXPECT_EQ(app::FrameOf(&w).topLeft(), QPoint(300, 200));
  EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(300, 200));
  EXPECT_EQ(app::FrameOf(&w).size(), w.frameGeometry().size());
}

TEST(WindowPlaces, ShownWindowsGoInsideTheAreaAndBelowTheBar) {
  const QRect area = R(0, 0, 1920, 1080), bar = R(0, 0, 1920, 150);
  struct Case {
    const char* what;
    QRect in;
    bool mayShrink;
    QRect bar, out;
    bool whole = true;
  };
  const Case cases[] = {
      {"at the corner, over the bar", R(0, 0, 300, 200), true, bar, R(0, 150, 300, 200)},
      {"below the bar already", R(400, 300, 300, 200), true, bar, R(400, 300, 300, 200)},
      {"off the bottom", R(100, 900, 300, 300), true, bar, R(100, 780, 300, 300)},
      {"off the right, over the bar", R(2000, 50, 300, 200), true, bar, R(1620, 150, 300, 200)},
      {"taller than the room below: shorter", R(0, 0, 500, 1000), true, bar, R(0, 150, 500, 930)},
      {"taller and fixed, a dialog: on the screen over the bar", R(0, 0, 500, 1000), false, bar, R(0, 80, 500, 1000)},
      {"taller and fixed, a tool window: below the bar, its foot past the screen's", R(0, 0, 500, 1000), false, bar,
       R(0, 150, 500, 1000), false},
      {"no bar", R(-50, -50, 300, 200), true, QRect(), R(0, 0, 300, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QRect out = app::FittedFrame(c.in, area, c.bar, c.mayShrink, c.whole);
    EXPECT_EQ(out, c.out);
    if (c.whole) {
      EXPECT_TRUE(area.contains(out));
    }
  }
}

TEST(WindowPlaces, NewDrawingWindowsStayInsideTheScreenAndClearOfTheMainWindow) {
  screentest::PrepareProgram(plat::MbAnswer::Ok);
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

// A sheet window's memo pad and coordination-chart panel show at their
// places in the window, and beside the palettes when these lie over that
// place (window 1's left edge lies under the drawing-tool palette that
// stands beside the parts box), inside the window.
TEST(WindowPlaces, SheetPanelsShowClearOfThePalettesOverTheirPlace) {
  screentest::PrepareProgram(plat::MbAnswer::Ok);
  ASSERT_TRUE(app::CreateLongLivedWindows());
  app::TForm1* f = app::Windows.Form1;
  f->FormShow({"korval2"});
  f->show();
  files::NewDocument();
  screentest::Settle();
  sheets::TActForm* w = sheets::SheetForm(1);
  ASSERT_TRUE(w && w->isVisible());
  sheets::CurrentSurface() = 1;
  const struct {
    const char* name;
    std::function<void()> show;
    QWidget* panel;
    QPoint place;
  } panels[] = {
      {"memo pad", [f] { f->Item(QStringLiteral("N21"))->trigger(); }, w->Panel2, QPoint(145, 3)},
      {"chart panel", [] { generators::ShowOcrPanel(1, 0); }, w->Panel9, QPoint(3, 250)},
  };
  QWidget* palettes[] = {app::Windows.Form2, app::Windows.Form4};
  for (const auto& k : panels) {
    SCOPED_TRACE(k.name);
    for (const bool aside : {false, true}) {
      SCOPED_TRACE(aside ? "the palettes moved aside" : "the palettes where they start");
      const QPoint boxAt = palettes[0]->pos(), toolsAt = palettes[1]->pos();
      if (aside) {
        const QRect area = app::AvailableArea(w);
        palettes[0]->move(area.right() - 400, area.bottom() - 500);
        palettes[1]->move(area.right() - 200, area.bottom() - 500);
      }
      screentest::Settle();
      const QRect place(w->mapToGlobal(k.place), k.panel->size());
      const bool covered = std::any_of(std::begin(palettes), std::end(palettes),
                                       [&place](QWidget* p) { return p->isVisible() && p->frameGeometry().intersects(place); });
      if (!aside) EXPECT_TRUE(covered) << "the case shows nothing";
      k.show();
      screentest::Settle();
      ASSERT_TRUE(k.panel->isVisible());
      const QRect shown(w->mapToGlobal(k.panel->pos()), k.panel->size());
      if (!covered) EXPECT_EQ(k.panel->pos(), k.place);
      for (QWidget* p : palettes) EXPECT_FALSE(p->frameGeometry().intersects(shown)) << p->objectName().toStdString();
      EXPECT_TRUE(w->rect().contains(QRect(k.panel->pos(), k.panel->size())));
      k.panel->hide();
      palettes[0]->move(boxAt);
      palettes[1]->move(toolsAt);
    }
  }
  plat::SetMessageResponder({});
}

TEST(WindowPlaces, ToolBarsWrapOntoFurtherRowsInsteadOfHidingButtons) {
  using app::ToolBarSlot;
  struct Case {
    const char* what;
    std::vector<ToolBarSlot> bars;
    int width;
    std::vector<int> rows;
    int shownRows;
  };
  const Case cases[] = {
      {"all fit", {{1, 0, 300}, {2, 0, 300}, {3, 0, 300}}, 1000, {0, 0, 0}, 1},
      {"the third runs past", {{1, 0, 400}, {2, 0, 400}, {3, 0, 400}}, 1000, {0, 0, 1}, 2},
      {"exactly the width", {{1, 0, 500}, {2, 0, 500}, {3, 0, 1}}, 1000, {0, 0, 1}, 2},
      {"stored rows kept", {{1, 0, 100}, {2, 27, 100}, {3, 27, 100}}, 1000, {0, 1, 1}, 2},
      {"a bar wider than the width keeps a row", {{1, 0, 1500}, {2, 0, 100}}, 1000, {0, 1}, 2},
      {"hidden bars take no room", {{1, 0, 600}, {2, 0, 600, false}, {3, 0, 300}}, 1000, {0, 0, 0}, 1},
      {"a row of hidden bars is not counted", {{1, 0, 600}, {2, 27, 600, false}, {3, 54, 300}}, 1000, {0, 1, 2}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<int> rows = app::ToolBarRows(c.bars, c.width);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(app::VisibleRowCount(c.bars, rows), c.shownRows);
  }
}

// The main window shows every button of its tool bars (no "»" chevron), is
// as tall as its rows, and the palettes and panels below it show their
// captions whole.
TEST(WindowPlaces, MainWindowBarsAndPanelsShowAllTheirButtons) {
  screentest::PrepareProgram(plat::MbAnswer::Ok);
  if (!app::Windows.Form1) {
    ASSERT_TRUE(app::CreateLongLivedWindows());
  }
  app::TForm1* f = app::Windows.Form1;
  f->FormShow({"korval2"});
  f->show();
  if (!sheets::Doc(1).FileOpen) files::NewDocument();
  screentest::Settle();
  const QRect client = f->rect();
  for (int t = 1; t <= 13; ++t) {
    QToolBar* tb = f->ToolBar[static_cast<size_t>(t)];
    if (tb->isHidden()) continue;
    SCOPED_TRACE(tb->objectName().toStdString());
    EXPECT_TRUE(client.contains(tb->geometry())) << "the bar lies inside the main window";
    // A bar wider than the whole row (a small test screen) cannot help it.
    if (tb->sizeHint().width() > f->ToolBarWrapWidth()) continue;
    for (QToolButton* ext : tb->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
      EXPECT_FALSE(ext->isVisible()) << "no chevron";
    for (QToolButton* b : tb->findChildren<QToolButton*>()) {
      if (b->objectName() == QLatin1String("qt_toolbar_ext_button") || b->isHidden()) continue;
      if (!tb->actions().isEmpty() && !b->isVisibleTo(tb)) continue;
      EXPECT_TRUE(tb->rect().contains(b->geometry())) << b->objectName().toStdString();
      // The last bar of a row stretches to the edge; its buttons stay clear
      // of the overview's place.
      EXPECT_LE(b->mapTo(f, b->rect().bottomRight()).x(), f->ToolBarWrapWidth()) << b->objectName().toStdString();
    }
  }
  // The palettes stand below the main window's frame, the palette under the
  // box where it fits there. (On a test screen too short for them below the
  // bar they still stand below it, their feet past the screen's: the bar's
  // rows stay in view.)
  const QRect mainFrame = f->frameGeometry();
  ASSERT_TRUE(app::Windows.Form2 && app::Windows.Form4);
  const QRect area = app::AvailableArea(f);
  for (QWidget* p : {app::Windows.Form2, app::Windows.Form4}) {
    EXPECT_GT(p->frameGeometry().top(), mainFrame.bottom()) << p->objectName().toStdString();
    if (area.bottom() - mainFrame.bottom() >= p->frameGeometry().height()) {
      EXPECT_TRUE(area.contains(p->frameGeometry())) << p->objectName().toStdString();
    }
  }
  if (area.bottom() - app::Windows.Form2->frameGeometry().bottom() >= app::Windows.Form4->frameGeometry().height()) {
    EXPECT_GT(app::Windows.Form4->frameGeometry().top(), app::Windows.Form2->frameGeometry().bottom());
  }
  // Window 1's single-line parts panel: every caption fits its button.
  sheets::TActForm* w1 = sheets::SheetForm(1);
  ASSERT_TRUE(w1 && w1->Panel5);
  int checked = 0;
  for (QToolButton* b : w1->Panel5->findChildren<QToolButton*>()) {
    if (b->text().isEmpty()) continue;
    EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), b->width() - 4) << b->text().toStdString();
    ++checked;
  }
  EXPECT_GT(checked, 20);
  plat::SetMessageResponder({});
}
