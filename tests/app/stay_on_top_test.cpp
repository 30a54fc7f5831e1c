// The stacking of the program's windows: the main window and sheet window 1
// at the bottom, the sheet windows that stay on top above them, and every
// dialog, message box and palette above those, the one shown or activated
// last on top. A window system without a window manager keeps no order of
// its own: the model below keeps what it would show, a window mapped or
// raised going to the top, and the program's own raises must give the order.
// (The same under openbox and a bare X server: window_stacking_x11_test.)
#include "app/document/document_io.h"
#include "app/commands/input_form.h"
#include "app/window/main_window.h"
#include "app/window/window_stacking.h"
#include "app/window/windows.h"
#include "model/command_state.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/ui/message_box_window.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The stacking a bare window system shows: a window mapped or raised goes
// to the top; the window manager's own raises are told by Lift().
class StackModel : public QObject {
 public:
  StackModel() { qApp->installEventFilter(this); }
  ~StackModel() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isWindow() || app::TierOf(w) == app::WindowTier::None) return false;
    if (e->type() == QEvent::Show || e->type() == QEvent::ZOrderChange) Lift(w);
    if (e->type() == QEvent::Hide) Drop(w);
    return false;
  }
  void Lift(QWidget* w) {
    Drop(w);
    stack_.emplace_back(w);
  }
  // Visible windows bottom to top.
  std::vector<QWidget*> Shown() const {
    std::vector<QWidget*> out;
    for (const QPointer<QWidget>& w : stack_)
      if (w && w->isVisible()) out.push_back(w);
    return out;
  }
  int Place(const QWidget* w) const {
    const std::vector<QWidget*> s = Shown();
    const auto it = std::find(s.begin(), s.end(), w);
    return it == s.end() ? -1 : static_cast<int>(it - s.begin());
  }
  // Every visible window lies above every window of a lower tier.
  ::testing::AssertionResult TiersInOrder() const {
    const std::vector<QWidget*> s = Shown();
    for (size_t i = 0; i < s.size(); ++i)
      for (size_t j = i + 1; j < s.size(); ++j)
        if (app::TierOf(s[i]) > app::TierOf(s[j]))
          return ::testing::AssertionFailure()
                 << Name(s[j]) << " lies below " << Name(s[i]) << " in " << Describe();
    return ::testing::AssertionSuccess();
  }
  std::string Describe() const {
    std::string out;
    for (QWidget* w : Shown()) out += Name(w) + " | ";
    return out;
  }
  static std::string Name(const QWidget* w) {
    return (w->objectName().isEmpty() ? w->windowTitle() : w->objectName()).toStdString();
  }

 private:
  void Drop(QWidget* w) {
    stack_.erase(std::remove_if(stack_.begin(), stack_.end(), [w](const QPointer<QWidget>& p) { return !p || p == w; }),
                 stack_.end());
  }
  std::vector<QPointer<QWidget>> stack_;
};

class WindowStacking : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::Yes);
    // Only this program's windows are stacked.
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    model_ = std::make_unique<StackModel>();
    ASSERT_TRUE(app::CreateLongLivedWindows());
    f = app::Windows.Form1;
    f->FormShow({"korval2"});
    f->show();
    screentest::Settle();
    files::NewDocument();
    files::NewDocument();
    screentest::Settle();
    sheet1 = sheets::SheetForm(1);
    sheet2 = sheets::SheetForm(2);
    ASSERT_TRUE(sheet1 && sheet1->isVisible() && sheet2 && sheet2->isVisible());
    ASSERT_TRUE(app::Windows.Form2->isVisible() && app::Windows.Form4->isVisible());
  }
  void TearDown() override {
    plat::SetMessageResponder({});
    model_.reset();
  }
  // Runs `inside` while the modal dialog that `open` shows is up; what it
  // leaves open is closed.
  void WhileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside) {
    EXPECT_TRUE(screentest::WhileModal(open, [&](QWidget* m) {
      screentest::Settle();
      inside(m);
      while (QWidget* top = QApplication::activeModalWidget()) {
        if (top == m) break;
        top->close();
        screentest::Settle();
      }
    }));
  }

  std::unique_ptr<StackModel> model_;
  app::TForm1* f = nullptr;
  sheets::TActForm* sheet1 = nullptr;
  sheets::TActForm* sheet2 = nullptr;
};

TEST(WindowTiers, OfEachKindOfWindow) {
  QWidget plain, palette(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), tip(nullptr, Qt::ToolTip);
  QDialog dialog(&plain);
  QWidget child(&plain);
  EXPECT_EQ(app::TierOf(&plain), app::WindowTier::Ordinary);
  EXPECT_EQ(app::TierOf(&palette), app::WindowTier::Above);
  EXPECT_EQ(app::TierOf(&dialog), app::WindowTier::Above);
  EXPECT_EQ(app::TierOf(&tip), app::WindowTier::None);
  EXPECT_EQ(app::TierOf(&child), app::WindowTier::None);
}

// At start-up, and after window 1 or the main window is raised, the sheet
// window that stays on top lies over them and the palettes over it.
TEST_F(WindowStacking, TiersAfterStartAndWhenAnOrdinaryWindowIsRaised) {
  EXPECT_TRUE(model_->TiersInOrder());
  for (QWidget* w : {static_cast<QWidget*>(sheet1), static_cast<QWidget*>(f)}) {
    w->raise();
    screentest::Settle();
    EXPECT_TRUE(model_->TiersInOrder()) << StackModel::Name(w) << " raised";
  }
}

// The window manager raises a sheet window that is clicked or activated,
// over the palettes: they come back on top, in their own order.
TEST_F(WindowStacking, PalettesComeBackOverAClickedOrActivatedSheetWindow) {
  app::Windows.Form4->raise();
  screentest::Settle();
  ASSERT_GT(model_->Place(app::Windows.Form4), model_->Place(app::Windows.Form2));

  model_->Lift(sheet2);  // the window manager's raise on the press
  QTest::mouseClick(sheet2, Qt::LeftButton, {}, QPoint(400, 300));
  screentest::Settle();
  EXPECT_TRUE(model_->TiersInOrder()) << "clicked";
  EXPECT_GT(model_->Place(app::Windows.Form4), model_->Place(app::Windows.Form2));

  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  model_->Lift(sheet2);  // raised on activation
  sheet2->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(sheet2));
  screentest::Settle();
  EXPECT_TRUE(model_->TiersInOrder()) << "activated";

  // A palette shown again comes to the top of its tier.
  app::Windows.Form2->hide();
  screentest::Settle();
  f->ToolButton11Click();
  screentest::Settle();
  EXPECT_TRUE(model_->TiersInOrder());
  EXPECT_GT(model_->Place(app::Windows.Form2), model_->Place(app::Windows.Form4));
}

// The sheet window activated last is the current one, whichever Qt tells
// first; "作図ツールを開く" brings the palette in front of the sheet windows
// (the window manager had raised one over it) and gives the keyboard back to
// that window.
TEST_F(WindowStacking, OpeningAPaletteBringsItToTheFrontOfTheCurrentSheetWindow) {
  for (QWidget* w : {static_cast<QWidget*>(sheet2), static_cast<QWidget*>(sheet1)}) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }
  screentest::Settle();
  EXPECT_EQ(sheets::CurrentSurface(), 1);
  model_->Lift(sheet2);
  f->Button(QStringLiteral("ToolButton12"))->click();
  screentest::Settle();
  EXPECT_TRUE(model_->TiersInOrder());
  EXPECT_EQ(model_->Shown().back(), app::Windows.Form4) << model_->Describe();
  EXPECT_EQ(QApplication::activeWindow(), sheet1);
}

// A modal dialog opened from a sheet window that stays on top lies over it
// and over the palettes, hinted to stay on top and bound to the program's
// window group rather than to the sheet window (which a window manager
// would raise with it), also over a palette shown while it is up; a message
// box from the dialog lies over both; the palettes are over the sheet
// window when the dialog closes.
TEST_F(WindowStacking, DialogsAndMessageBoxesComeOverEverything) {
  sheets::CurrentSurface() = 2;
  sheet2->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(sheet2));
  plat::InstallMessageWindow();
  plat::SetMessageResponder({});
  WhileModal([] { app::NewTableDialog(); },
             [&](QWidget* dialog) {
               EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("表の新規作成"));
               EXPECT_EQ(model_->Shown().back(), dialog) << model_->Describe();
               EXPECT_TRUE(model_->TiersInOrder());
               ASSERT_NE(dialog->windowHandle(), nullptr);
               EXPECT_TRUE(dialog->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
               EXPECT_EQ(dialog->windowHandle()->transientParent(), nullptr);
               // A palette shown meanwhile (the point palette shows a long
               // operation's progress) would cover the dialog that blocks it.
               app::Windows.Layer->show();
               screentest::Settle();
               EXPECT_GT(model_->Place(dialog), model_->Place(app::Windows.Layer)) << model_->Describe();
               QTimer::singleShot(0, [&] {
                 screentest::Settle();
                 QWidget* box = QApplication::activeModalWidget();
                 ASSERT_NE(box, dialog);
                 EXPECT_EQ(model_->Shown().back(), box) << model_->Describe();
                 EXPECT_GT(model_->Place(dialog), model_->Place(app::Windows.Form4));
                 box->close();
               });
               plat::MessageWindow.Ask({QString::fromUtf8("行数を確かめてください。"), QStringLiteral("KORVAL2"),
                                        plat::MbButtons::Ok, plat::MbIcon::Warning});
               // The window manager raised the blocked sheet window on a click.
               model_->Lift(sheet2);
             });
  EXPECT_TRUE(model_->TiersInOrder()) << "after the dialog";
}

// "印刷範囲の設定": its floating panel is the mode's only way out and lies
// over every window of the program for the whole mode, whichever the user
// clicks or activates (the palettes and the other sheet windows are
// disabled, the window manager raises them all the same); Escape with the
// keyboard on a palette leaves the mode.
TEST_F(WindowStacking, ThePrintRangePanelStaysOverEveryWindowForTheWholeMode) {
  sheets::CurrentSurface() = 1;
  sheet1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(sheet1));
  f->ToolButton33MouseMove();
  f->Item(QStringLiteral("Parea"))->trigger();
  screentest::Settle();
  ASSERT_EQ(app::Commands.PrintRangeEdit, 1);
  QWidget* panel = sheet1->Panel9;
  ASSERT_TRUE(panel->isWindow() && panel->isVisible());
  EXPECT_EQ(model_->Shown().back(), panel) << model_->Describe();
  for (QWidget* w : {static_cast<QWidget*>(app::Windows.Form4), static_cast<QWidget*>(app::Windows.Form2),
                     static_cast<QWidget*>(f), static_cast<QWidget*>(sheet2), static_cast<QWidget*>(sheet1)}) {
    SCOPED_TRACE(StackModel::Name(w));
    model_->Lift(w);  // the window manager's raise on the click
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, 8));
    w->activateWindow();
    QTest::qWait(20);
    screentest::Settle();
    EXPECT_EQ(model_->Shown().back(), panel) << model_->Describe();
  }
  app::Windows.Form4->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(app::Windows.Form4));
  QTest::keyClick(app::Windows.Form4->windowHandle(), Qt::Key_Escape);
  screentest::Settle();
  EXPECT_EQ(app::Commands.PrintRangeEdit, 0);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(app::Windows.Form4->isEnabled());
}

}  // namespace
