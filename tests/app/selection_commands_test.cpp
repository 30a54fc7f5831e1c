// Select All from the main window's menu and keys on the real windows: the
// window selection takes the elements, the sheet window's status bar shows
// the single selection's description on the screen, and the toolbar's pen
// combos show what the selection has in common.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/windows.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"

namespace {

class SelectionCommands : public ::testing::Test {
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
    form = app::Windows.Form1;
    form->show();
    sheet = app::SheetWindow(1);
    sheets::Doc(1).FileOpen = true;
    sheets::Doc(1).FileName = "plan.kv2";
    sheets::Doc(1).ScaleNumerator = sheets::Doc(1).ScaleDenominator = 1;
    sheets::View(1).ZoomDivisor = 10;
    freeinput::FreeModeFlag = 1;
    sheets::Surfaces.CurrentSurface = 1;
    sheet->show();
    QApplication::setActiveWindow(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    freedata::FreeDataStore.ElementCount[1] = 1;
  }
  void TearDown() override { plat::SetMessageResponder({}); }
  static int Add(int kind, int x1, int y1, int x2, int y2, int32_t colour) {
    freedata::Store& st = freedata::FreeDataStore;
    const int i = st.ElementCount[1]++;
    freedata::FreeDataElement& e = st.At(1, i);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
    e.Color = colour;
    e.WidthIndex = 5;
    return i;
  }
  // The status panel of the sheet window and whether the grabbed window
  // shows ink inside it.
  QLabel* Panel() const { return sheet->StatusBar1->findChild<QLabel*>(QStringLiteral("StatusPanel0")); }
  bool PanelShowsText() const {
    QLabel* l = Panel();
    if (!l || !l->isVisible()) return false;
    const QImage shown = screentest::Shown(l);
    const QRgb background = shown.pixel(shown.width() - 1, shown.height() / 2);
    int ink = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < std::min(200, shown.width()); ++x) ink += shown.pixel(x, y) != background;
    return ink > 20;
  }

  app::TForm1* form = nullptr;
  sheets::TActForm* sheet = nullptr;
  std::vector<QString> messages;
};

TEST_F(SelectionCommands, SelectAllDescribesASingleElementOnTheScreen) {
  const int i = Add(3, 1200, 1200, 3600, 2400, 0x0000FF);
  form->Item(QStringLiteral("SelectAll1"))->trigger();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(freedata::FreeDataStore.At(1, i).State, 1);
  EXPECT_EQ(freeinput::Free.SelectedCount, 1);
  EXPECT_EQ(freeinput::Free.SelectionState, 2);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_TRUE(Panel()->text().startsWith(QString::fromUtf8("[矩形]  [線幅=5]  [赤色 R:255,G:0,B:0]  [実線]")))
      << Panel()->text().toStdString();
  EXPECT_TRUE(PanelShowsText());
  EXPECT_EQ(form->ComboBoxEx1->currentIndex(), 2);
  EXPECT_EQ(form->ComboBox5->currentIndex(), 4);
  EXPECT_TRUE(form->Delete1->isEnabled());
}

TEST_F(SelectionCommands, SelectAllOfSeveralShowsMixedColoursAndNoDescription) {
  Add(3, 1200, 1200, 3600, 2400, 0x0000FF);
  Add(2, 0, 0, 6000, 3000, 0xFF0000);
  Add(3, 2000000, 0, 2001200, 1200, 0);  // beyond the window of Select All
  form->Item(QStringLiteral("SelectAll1"))->trigger();
  EXPECT_EQ(freeinput::Free.SelectedCount, 2);
  EXPECT_EQ(freedata::FreeDataStore.At(1, 3).State, 0);
  EXPECT_EQ(form->ComboBoxEx1->currentIndex(), 25);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_TRUE(Panel()->text().isEmpty());
  EXPECT_FALSE(PanelShowsText());
}

}  // namespace
