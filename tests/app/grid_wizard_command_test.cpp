// The grid-line wizard from the running program: the menu command and the
// tool button open it, OK draws the grid on the current sheet window, and
// the wizard opened again shows the table of that grid.
#include "app/document/document_io.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "generators/generator_state.h"
#include "generators/ui/arch_palette.h"
#include "generators/ui/grid_dialog.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"

#include <QAction>
#include <QApplication>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

class GridWizardCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::No);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
    app::Windows.Form1->show();
    files::NewDocument();
    generators::Generators.GridLines = generators::GridLineWizard{};
    screentest::Settle();
  }
  void TearDown() override { plat::SetMessageResponder({}); }

  // Runs `action`; the wizard it opens is handed to `use`.
  void WithWizard(const std::function<void()>& action, const std::function<void(generators::TAboutBox&)>& use) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<generators::TAboutBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = true;
      use(*box);
    });
    action();
    screentest::Settle();
    EXPECT_TRUE(seen);
  }
  std::vector<QString> messages;
};

TEST_F(GridWizardCommand, MenuDrawsTheGridAndTheToolButtonShowsItAgain) {
  sheets::TActForm* w = app::SheetWindow(1);
  ASSERT_NE(w, nullptr);
  w->showNormal();
  w->resize(640, 480);
  screentest::Settle();
  sheets::Doc(1).ScaleNumerator = 1;
  sheets::Doc(1).ScaleDenominator = 100;
  const QImage blank = screentest::Shown(w);
  QAction* command = app::Windows.Form1->Item(QStringLiteral("N114"));
  ASSERT_NE(command, nullptr);
  // The command opens the architectural palette; its "通り芯の作成" opens the wizard.
  auto openWizard = [] { generators::TateguForm1()->SpeedButton1->click(); };
  command->trigger();
  screentest::Settle();
  ASSERT_NE(generators::TateguForm1(), nullptr);
  ASSERT_TRUE(generators::TateguForm1()->isVisible());
  WithWizard(openWizard, [](generators::TAboutBox& box) {
    EXPECT_EQ(box.windowTitle(), QString::fromUtf8("通り芯の作成ウィザード"));
    box.StringGrid1->item(1, 6)->setText("2000");
    box.StringGrid1->item(2, 6)->setText("3");
    box.Button1->click();
    box.StringGrid1->item(5, 8)->setText("0");
    box.StringGrid1->item(6, 8)->setText("3000");
    box.StringGrid1->item(5, 9)->setText("A");
    box.StringGrid1->item(6, 9)->setText("B");
    box.SpeedButton5->click();
  });
  EXPECT_TRUE(messages.empty());
  int circles = 0;
  for (int i = 1; i < freedata::FreeDataStore.ElementCount[1]; ++i) {
    const freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, i);
    if (!e.Deleted() && e.Kind == 10) ++circles;
  }
  EXPECT_EQ(circles, 5);
  EXPECT_EQ(sheets::Doc(1).LayerName[17], sjis::FromUtf8(" 通り芯"));
  // The sheet window shows the blue grid lines.
  const QImage shown = screentest::Shown(w);
  int blue = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) blue += shown.pixel(x, y) == qRgb(0, 0, 255) && blank.pixel(x, y) != shown.pixel(x, y);
  EXPECT_GT(blue, 100);
  EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image()));

  // The tool button opens the wizard with the table of the grid; Cancel
  // leaves the sheet as it is.
  const int count = freedata::FreeDataStore.ElementCount[1];
  auto* tool = app::Windows.Form1->findChild<QToolButton*>(QStringLiteral("ToolButton19"));
  ASSERT_NE(tool, nullptr);
  QString secondX, firstY;
  generators::TateguForm1()->close();
  tool->click();
  screentest::Settle();
  ASSERT_TRUE(generators::TateguForm1()->isVisible());
  WithWizard(openWizard, [&](generators::TAboutBox& box) {
    secondX = box.StringGrid1->item(6, 5)->text();
    firstY = box.StringGrid1->item(5, 9)->text();
    box.SpeedButton4->click();
  });
  EXPECT_EQ(secondX, "2000");
  EXPECT_EQ(firstY, "A");
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], count);
}

}  // namespace
