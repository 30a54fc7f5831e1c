// Part making in the running program: left by each way a user has, and
// what its registration takes.
#include "app/window/main_form.h"
#include "app/window/windows.h"
#include "app/document/document_io.h"
#include "free/input/free_input.h"
#include "model/live_settings.h"
#include "model/app_state.h"
#include "model/surface_state.h"
#include "parts/parts_box_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "sheets/sheet_window.h"
#include "support/new_drawing_window.h"
#include "support/screen_grab.h"
#include "support/test_env.h"
#include "parts/custom_parts.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "app/window/main_window.h"

#include <QAction>
#include <QMouseEvent>
#include <QApplication>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

class PartSheetWindow : public NewDrawingWindow {
 protected:
  PartSheetWindow() : NewDrawingWindow(plat::MbAnswer::No) {}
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

  // A tool of the drawing-tool palette, clicked.
  static void Tool(const char* name) {
    QWidget* palette = app::Windows.Form4;
    palette->show();
    QToolButton* b = palette->findChild<QToolButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    b->click();
    screentest::Settle();
  }
  static int PolylineRows(int surface, int from) {
    int n = 0;
    for (int e = from; e < freedata::FreeDataStore.ElementCount[static_cast<size_t>(surface)]; ++e)
      n += freedata::FreeDataStore.At(surface, e).Kind == 7;
    return n;
  }
  // A polyline drawn in window 1, copied, and pasted onto a new part
  // sheet `p`: a figure the part's records cannot keep.
  void PastePolylineOntoAPartSheet(sheets::TActForm*& p) {
    Tool("SpeedButton15");
    for (const QPoint at : {QPoint(100, 100), QPoint(200, 100), QPoint(200, 200)})
      QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(300, 150));
    screentest::Settle();
    ASSERT_EQ(freedata::FreeDataStore.At(1, freedata::FreeDataStore.ElementCount[1] - 1).Kind, 7);
    // Select All and Ctrl+C.
    form->Item(QStringLiteral("SelectAll1"))->trigger();
    form->Item(QStringLiteral("CutCopy1"))->trigger();
    screentest::Settle();

    form->Button(QStringLiteral("ToolButton55"))->click();
    screentest::Settle();
    p = PartSheet();
    ASSERT_NE(p, nullptr);
    // Ctrl+V, and the drop on the part sheet.
    QTest::mouseMove(p, QPoint(300, 300));
    form->Item(QStringLiteral("Paste1"))->trigger();
    screentest::Settle();
    ASSERT_TRUE(freeinput::Free.PasteDrag);
    for (const QPoint at : {QPoint(310, 305), QPoint(320, 310)}) {
      QMouseEvent move(QEvent::MouseMove, QPointF(at), p->mapToGlobal(QPointF(at)), Qt::NoButton, {}, {});
      QApplication::sendEvent(p, &move);
    }
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(320, 310));
    screentest::Settle();
    ASSERT_GE(PolylineRows(1, 1), 3);
    ASSERT_EQ(PolylineRows(p->Surface(), 2), PolylineRows(1, 1)) << "the polyline is on the part sheet";
  }

  app::TMainForm* form = nullptr;
  std::vector<QString> asked;
};

TEST_F(PartSheetWindow, EveryWayOutLeavesAnOrdinaryDrawingAndTheUsersPen) {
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
    // The line picked: the status line describes it.
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(360, 400));
    screentest::Settle();
    const auto status = [p] {
      const QLabel* l = p->StatusBar1->findChild<QLabel*>(QStringLiteral("StatusPanel0"));
      return l ? l->text() : QString();
    };
    ASSERT_TRUE(status().startsWith(QString::fromUtf8("[直線]"))) << status().toStdString();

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
    EXPECT_EQ(status().toStdString(), "") << "nothing of the part sheet is described";
    p->close();
    screentest::Settle();
  }
}

// A polyline drawn in a drawing, copied, and pasted onto the part sheet
// is a figure the part's records cannot keep: the registration refuses it
// with a message naming it, and writes nothing. With it deleted, a line
// drawn there is registered.
TEST_F(PartSheetWindow, APastedPolylineIsRefusedAndNothingIsRegistered) {
  app::App.PartsFolder = testenv::ScratchDir(QStringLiteral("pcgpm"));
  sheets::TActForm* p = nullptr;
  ASSERT_NO_FATAL_FAILURE(PastePolylineOntoAPartSheet(p));

  p->Edit2->setText(QString::fromUtf8("配線"));
  asked.clear();
  QTest::mouseClick(p->Button(QStringLiteral("SpeedButton1")), Qt::LeftButton);
  screentest::Settle();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].startsWith(QString::fromUtf8("部品に登録できない図形が含まれています"))) << asked[0].toStdString();
  EXPECT_TRUE(asked[0].contains(QString::fromUtf8("連続線"))) << asked[0].toStdString();
  EXPECT_EQ(block::PartsBox.LastUserPart, 7200);
  EXPECT_FALSE(QFile::exists(app::App.PartsFolder + QStringLiteral("/korval.pmd")));
  EXPECT_EQ(p->Edit2->text(), QString::fromUtf8("配線")) << "the name is kept for the next try";

  // Deleted, and a line drawn instead: that registers.
  form->Item(QStringLiteral("SelectAll1"))->trigger();
  form->Delete1->trigger();
  Tool("FreeLineSpeedButton");
  QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(300, 400));
  QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(420, 400));
  screentest::Settle();
  asked.clear();
  QTest::mouseClick(p->Button(QStringLiteral("SpeedButton1")), Qt::LeftButton);
  screentest::Settle();
  EXPECT_TRUE(asked.empty()) << asked.front().toStdString();
  ASSERT_EQ(block::PartsBox.LastUserPart, 7201);
  ASSERT_EQ(parts::UserParts.UserPartIndex[1], 1);
  EXPECT_NE(parts::UserParts.UserPartRecords[1].w[0], 0);
  EXPECT_EQ(sjis::ToUnicode(parts::UserParts.UserPartNames[1]), QString::fromUtf8("配線"));
}

// The close question answered はい while the part sheet holds a figure that
// the part cannot hold: the refusal is shown, and part making goes on with
// the figure, as after キャンセル, so that the user can do what the message
// says; いいえ then closes it. The same from the sheet's close box and from
// the main window's close question.
TEST_F(PartSheetWindow, ARegisterRefusedAtTheCloseQuestionKeepsThePartSheet) {
  app::App.PartsFolder = testenv::ScratchDir(QStringLiteral("pcgpm"));
  sheets::TActForm* p = nullptr;
  ASSERT_NO_FATAL_FAILURE(PastePolylineOntoAPartSheet(p));
  const int s = p->Surface();
  const int rows = PolylineRows(s, 2);
  plat::MbAnswer registerAnswer = plat::MbAnswer::Yes;
  plat::SetMessageResponder([&](const plat::MessageRequest& r) {
    asked.push_back(r.text);
    if (r.text.contains(QString::fromUtf8("セーブしますか"))) return plat::MbAnswer::Cancel;
    if (r.text == QString::fromUtf8("部品を登録しますか")) return registerAnswer;
    return plat::MbAnswer::Ok;
  });
  const struct {
    const char* how;
    std::function<void()> close;
  } ways[] = {
      {"the close box", [p] { p->close(); }},
      {"the main window's close question", [] { app::Windows.Form1->close(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    asked.clear();
    way.close();
    screentest::Settle();
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[0], QString::fromUtf8("部品を登録しますか"));
    EXPECT_TRUE(asked[1].startsWith(QString::fromUtf8("部品に登録できない図形が含まれています"))) << asked[1].toStdString();
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(sheets::Doc(s).PartMaking);
    EXPECT_TRUE(block::PartsBox.PartMakingSurface[static_cast<size_t>(s)]);
    EXPECT_TRUE(p->Button(QStringLiteral("SpeedButton1"))->isVisible()) << "the register button is there";
    EXPECT_EQ(PolylineRows(s, 2), rows) << "the figure is kept";
    EXPECT_EQ(block::PartsBox.LastUserPart, 7200);
    EXPECT_TRUE(app::Windows.Form1->isVisible());
  }
  registerAnswer = plat::MbAnswer::No;
  p->close();
  screentest::Settle();
  EXPECT_FALSE(p->isVisible());
  EXPECT_FALSE(sheets::Doc(s).PartMaking);
}

}  // namespace
