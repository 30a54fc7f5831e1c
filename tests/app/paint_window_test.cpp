// Closed-region paint on the real windows: the palette's paint tool, a
// click inside a drawn rectangle, and what the sheet window then shows;
// the pattern dialog opened by the main window's command changes the
// region's hatch on the screen.
#include "app/main_window.h"
#include "app/windows.h"
#include "block/sheet_repaint.h"
#include "free/edit/edit_state.h"
#include "free/input/input_state.h"
#include "free/input/ui/tool_palette.h"
#include "free/paint/pattern_settings.h"
#include "free/paint/ui/paint_pat.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0), kWhite = qRgb(255, 255, 255);

class PaintWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseVirtualPrinter(true);
    plat::Registry::Reload();
    app::App.SplashMilliseconds = 0;
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
    ASSERT_TRUE(app::CreateLongLivedWindows());
    app::Windows.Form1->show();
    const QString scratch = testenv::ScratchDir("paint");
    app::App.UndoWorkFolder = scratch;
    sheets::Doc(1).FileOpen = true;
    sheets::Doc(1).FileName = "plan.kv2";
    sheets::View(1).ZoomDivisor = 10;
    sheets::View(1).OriginX = sheets::View(1).OriginY = 0;
    freedata::FreeDataStore.ElementCount[1] = 1;
    freeinput::FreeModeFlag = 1;
    freeinput::FreeToolCode = 0;
    freeinput::Free = freeinput::FreeModeState{};
    freeinput::Input = freeinput::InputState{};
    freepaint::Pattern = freepaint::PatternSettings{};
    app::Live.BlockSeparatorStyle = 0;
    sheets::Surfaces.CurrentSurface = 1;
    sheet = app::SheetWindow(1);
    sheet->show();
    QApplication::setActiveWindow(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
  }
  void TearDown() override { plat::SetMessageResponder({}); }

  // A black rectangle, window pixels (zoom 10, origin 0).
  void Rectangle(int x1, int y1, int x2, int y2) {
    freedata::Store& st = freedata::FreeDataStore;
    freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
    e = freedata::BlankElement();
    e.Kind = 3;
    e.X1 = x1 * 10, e.Y1 = y1 * 10, e.X2 = x2 * 10, e.Y2 = y2 * 10;
    e.WidthIndex = 1;
    block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
  }
  static int Count(const QImage& img, QRgb c, QRect r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += img.pixel(x, y) == c;
    return n;
  }
  freeinput::TForm4* Palette() { return dynamic_cast<freeinput::TForm4*>(app::Windows.Form4); }

  sheets::TActForm* sheet = nullptr;
  std::vector<QString> messages;
};

TEST_F(PaintWindow, TracedFillShowsOnTheSheetAndThePatternDialogChangesIt) {
  Rectangle(40, 40, 160, 120);
  QToolButton* tool = Palette()->Button(QStringLiteral("SpeedButton41"));
  ASSERT_NE(tool, nullptr);
  QTest::mouseClick(tool, Qt::LeftButton);
  ASSERT_EQ(freeinput::FreeToolCode, 180);
  QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(100, 80));
  QCoreApplication::processEvents();
  ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
  ASSERT_EQ(freedata::FreeDataStore.At(1, 1).Kind, 180);

  QImage shown = screentest::Shown(sheet);
  ASSERT_TRUE(screentest::ShowsOwnImage(sheet, sheet->Canvas().Image()));
  // The default hatch (crossed diagonals) inside, nothing outside.
  const QRect inside(45, 45, 110, 70), outside(170, 40, 60, 80);
  EXPECT_GT(Count(shown, kBlack, inside), 200);
  EXPECT_EQ(Count(shown, kBlack, outside), 0);

  // The main window's "パターン設定" on the selected region: horizontal lines.
  QAction* command = app::Windows.Form1->findChild<QAction*>(QStringLiteral("ShortCut_PaintProperty"));
  ASSERT_NE(command, nullptr);
  command->trigger();
  QCoreApplication::processEvents();
  auto* dialog = app::Windows.Form1->findChild<freepaint::TPaintPat*>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->isVisible());
  QTest::mouseClick(dialog->SpeedButton[3], Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(freedata::FreeDataStore.At(1, 2).LineStyle % 100, 3);
  shown = screentest::Shown(sheet);
  // Rows 24 pixels apart from the region's top edge, white between them.
  for (int y : {64, 88, 112}) EXPECT_EQ(Count(shown, kBlack, QRect(50, y, 100, 1)), 100) << y;
  EXPECT_EQ(Count(shown, kBlack, QRect(50, 70, 100, 10)), 0);
  EXPECT_EQ(shown.pixel(100, 76), kWhite);
  QTest::mouseClick(dialog->SpeedButton[58], Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());

  // "元へ戻す" gives the region its crossed diagonals back, on the screen too.
  QAction* undo = app::Windows.Form1->findChild<QAction*>(QStringLiteral("ShortCut_Undo"));
  ASSERT_NE(undo, nullptr);
  undo->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(freedata::FreeDataStore.At(1, 2).LineStyle % 100, 10);
  shown = screentest::Shown(sheet);
  EXPECT_GT(Count(shown, kBlack, QRect(50, 70, 100, 10)), 50);
  EXPECT_EQ(Count(shown, kBlack, outside), 0);
}

}  // namespace
