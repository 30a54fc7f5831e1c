// The program's tool windows as a user meets them: they open where they can
// be seen, close without a window manager, and draw what they say.
#include "app/document_io.h"
#include "app/layer_window.h"
#include "app/main_window.h"
#include "app/window_places.h"
#include "app/windows.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class ToolWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::No);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    f = app::Windows.Form1;
    f->FormShow({"korval2"});
    f->show();
    screentest::Settle();
  }
  void TearDown() override { plat::SetMessageResponder({}); }

  static void Activate(QWidget* w) {
    w->activateWindow();
    if (w->windowHandle()) w->windowHandle()->requestActivate();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
  }

  app::TForm1* f = nullptr;
};

// The layer window opens from its tool button below the main window's bar,
// inside the screen, and closes by its button and by Escape.
TEST_F(ToolWindows, LayerWindowOpensBelowTheBarAndCloses) {
  files::NewDocument();
  auto* layer = dynamic_cast<app::TLayer*>(app::Windows.Layer);
  ASSERT_TRUE(layer);
  struct Case {
    const char* how;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"its close button", [layer] { QTest::mouseClick(layer->CloseButton, Qt::LeftButton); }},
      {"Escape", [layer] { QTest::keyClick(layer->NameEdits[3], Qt::Key_Escape); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    QTest::mouseClick(f->Button(QStringLiteral("ToolButton49")), Qt::LeftButton);
    screentest::Settle();
    ASSERT_TRUE(layer->isVisible());
    const QRect frame = layer->frameGeometry();
    // Where it opens (on a test screen that leaves room below the bar; the
    // window frames test opens it on full-size screens).
    const QRect area = app::AvailableArea(layer);
    if (area.bottom() - f->frameGeometry().bottom() >= frame.height()) {
      EXPECT_TRUE(area.contains(frame));
      EXPECT_GT(frame.top(), f->frameGeometry().bottom()) << "below the main window";
    }
    // The button is on the screen where the window shows it.
    EXPECT_TRUE(layer->rect().contains(layer->CloseButton->geometry()));
    EXPECT_TRUE(layer->CloseButton->isVisible());
    Activate(layer);
    layer->NameEdits[3]->setFocus();
    c.close();
    screentest::Settle();
    EXPECT_FALSE(layer->isVisible());
  }
}

// Alt+F4 closes the active sheet window with the close box's question (here
// answered "no": the drawing is closed without saving), also with no
// window manager to take the key.
TEST_F(ToolWindows, AltF4ClosesTheActiveSheetWindow) {
  files::NewDocument();
  sheets::TActForm* w = sheets::SheetForm(1);
  ASSERT_TRUE(w->isVisible());
  int asked = 0;
  plat::SetMessageResponder([&asked](const plat::MessageRequest& r) {
    if (r.buttons == plat::MbButtons::YesNoCancel || r.buttons == plat::MbButtons::YesNo) ++asked;
    return plat::MbAnswer::No;
  });
  sheets::Doc(1).Modified = true;
  Activate(w);
  QTest::keyClick(w, Qt::Key_F4, Qt::AltModifier);
  screentest::Settle();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(sheets::Doc(1).FileOpen);
}

}  // namespace
