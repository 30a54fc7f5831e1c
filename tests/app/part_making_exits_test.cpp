// Part making left by each way a user has: the end button, the close box
// and the main window's close question. Each leaves the next drawing in
// that window an ordinary one and gives the user's pen back, in the model
// and in the tool bar's boxes.
#include "app/window/main_form.h"
#include "app/window/windows.h"
#include "app/document/document_io.h"
#include "free/input/free_input.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "parts/parts_box_state.h"
#include "platform/message_box.h"
#include "sheets/sheet_window.h"
#include "support/new_drawing_window.h"
#include "support/screen_grab.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

class PartMakingExits : public NewDrawingWindow {
 protected:
  PartMakingExits() : NewDrawingWindow(plat::MbAnswer::No) {}
  void SetUp() override {
    NewDrawingWindow::SetUp();
    if (HasFatalFailure()) return;
    form = app::MainForm();
    ASSERT_NE(form, nullptr);
    // "部品を登録しますか" is answered No; the save question of the other
    // drawing Cancel, so that the main window stays.
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      asked.push_back(r.text);
      if (r.text.contains(QString::fromUtf8("セーブしますか"))) return plat::MbAnswer::Cancel;
      return r.buttons == plat::MbButtons::Ok ? plat::MbAnswer::Ok : plat::MbAnswer::No;
    });
    screentest::Settle();
  }
  // The user's choice in a tool bar box, as a click on its list gives it.
  static void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  sheets::TActForm* PartSheet() const {
    for (int s = 1; s <= 4; ++s)
      if (block::PartsBox.PartMakingSurface[static_cast<size_t>(s)]) return sheets::SheetForm(s);
    return nullptr;
  }

  app::TMainForm* form = nullptr;
  std::vector<QString> asked;
};

TEST_F(PartMakingExits, EveryWayOutLeavesAnOrdinaryDrawingAndTheUsersPen) {
  // The user draws in red, 0.18 mm, dashed; the drawing in window 1 has
  // changes.
  Choose(form->ComboBoxEx1, 2);
  Choose(form->ComboBox5, 5);
  Choose(form->ComboBox4, 1);
  ASSERT_EQ(app::Live.CurrentColor, 255);
  sheets::Doc(1).Modified = true;
  QToolButton* start = form->Button(QStringLiteral("ToolButton55"));
  ASSERT_NE(start, nullptr);

  struct Exit {
    const char* how;
    std::function<void(sheets::TActForm*)> leave;
  };
  const Exit exits[] = {
      {"終了", [](sheets::TActForm* p) { QTest::mouseClick(p->Button(QStringLiteral("SpeedButton2")), Qt::LeftButton); }},
      {"the close box", [](sheets::TActForm* p) { p->close(); }},
      {"the main window's close question", [](sheets::TActForm*) { app::Windows.Form1->close(); }},
  };
  for (const Exit& exit : exits) {
    SCOPED_TRACE(exit.how);
    start->click();
    screentest::Settle();
    sheets::TActForm* p = PartSheet();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p, w);
    // A line on the part sheet (its colour follows the main line), and a
    // blue pen chosen while the part is made.
    Choose(form->ComboBoxEx1, 1);
    QTest::mouseClick(app::Windows.Form4->findChild<QToolButton*>(QStringLiteral("FreeLineSpeedButton")),
                      Qt::LeftButton);
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(300, 400));
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(420, 400));
    screentest::Settle();
    ASSERT_TRUE(sheets::Doc(p->Surface()).Modified);
    freeinput::BackToSelectTool();

    asked.clear();
    exit.leave(p);
    screentest::Settle();
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(block::PartsBox.PartMakingSurface[static_cast<size_t>(p->Surface())]);
    EXPECT_FALSE(sheets::Doc(p->Surface()).PartMaking);
    EXPECT_TRUE(app::Windows.Form1->isVisible());
    EXPECT_TRUE(sheets::Doc(1).FileOpen);

    // The pen drawn with before part making, in the model and the boxes.
    EXPECT_EQ(app::Live.CurrentColor, 255);
    EXPECT_EQ(app::Live.CurrentWidth, 6);
    EXPECT_EQ(app::Live.CurrentLineStyle, 1);
    EXPECT_EQ(form->ComboBoxEx1->currentText(), QString::fromUtf8("赤色"));
    EXPECT_EQ(form->ComboBox5->currentIndex(), 5);
    EXPECT_EQ(form->ComboBox4->currentIndex(), 1);
    EXPECT_EQ(screentest::ShownPixel(form->Shape1, form->Shape1->width() / 2, form->Shape1->height() / 2),
              qRgb(255, 0, 0) & 0xFFFFFFu);

    // The next drawing in that window is an ordinary one: no register row,
    // no line-kind panel, every tool back.
    files::NewDocument();
    screentest::Settle();
    ASSERT_TRUE(p->isVisible());
    EXPECT_FALSE(sheets::Doc(p->Surface()).PartMaking);
    EXPECT_FALSE(p->Panel1->isVisible());
    EXPECT_FALSE(p->Button(QStringLiteral("SpeedButton1"))->isVisible());
    EXPECT_FALSE(p->PanelOCR->isVisible());
    EXPECT_FALSE(p->RadioGroup7->isVisible());
    EXPECT_TRUE(app::Windows.Form4->findChild<QToolButton*>(QStringLiteral("SpeedButton15"))->isEnabled());
    EXPECT_EQ(p->windowTitle().contains(QString::fromUtf8("MY PARTS")), false);
    p->close();
    screentest::Settle();
  }
}

}  // namespace
