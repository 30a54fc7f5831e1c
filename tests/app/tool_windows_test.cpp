// The program's tool windows as a user meets them: they open where they can
// be seen, close without a window manager, and draw what they say.
#include "app/document/document_io.h"
#include "app/window/help_menu.h"
#include "app/settings/layer_window.h"
#include "app/window/main_window.h"
#include "app/window/window_places.h"
#include "app/window/windows.h"
#include "model/surface_state.h"
#include "platform/font_substitution.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"
#include "support/test_env.h"
#include "model/font_codes.h"
#include "text/ui/font_form.h"
#include "text/ui/dot_form.h"
#include "free/input/ui/value_input_form.h"
#include "generators/ui/arch_palette.h"
#include "sheets/rotation_palette.h"
#include "sheets/sheet_controller.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTimer>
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

// The tool windows the tool bar opens come where they cover neither the
// main window, the parts box and the drawing-tool palette nor each other,
// as long as the screen has room, and "Windowsの整列" takes them off the
// palettes and each other again after they were moved over them. It runs
// on a screen of 1024 x 768, where the bar wraps and the parts box stands
// below it with its foot past the screen's: the offscreen screen of the
// test programs (800 x 800) leaves no room beside the palettes for both.
TEST_F(ToolWindows, ToolWindowsOpenClearOfEachOtherAndTheArrangementLaysThemOut) {
  constexpr const char* kScreenVariable = "KORVAL2_TEST_TOOL_WINDOWS_SCREEN";
  if (qEnvironmentVariableIsEmpty(kScreenVariable)) {
    const QString config = testenv::ScratchDir(QStringLiteral("tool-windows")) + QStringLiteral("/screen.json");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": 1024, \"height\": 768, "
               "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
    file.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QString::fromLatin1(kScreenVariable), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=ToolWindows.ToolWindowsOpenClearOfEachOtherAndTheArrangementLaysThemOut")});
    ASSERT_TRUE(p.waitForFinished(300000));
    const QString log = QString::fromLocal8Bit(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[       OK ] ToolWindows."))) << log.toStdString();
    return;
  }
  ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
  files::NewDocument();
  screentest::Settle();
  const auto frames = [this](const std::vector<QWidget*>& mine) {
    std::vector<std::pair<QWidget*, QRect>> out{{f, f->frameGeometry()}};
    for (QWidget* w : {app::Windows.Form2, app::Windows.Form4}) out.emplace_back(w, w->frameGeometry());
    for (QWidget* w : mine) out.emplace_back(w, w->frameGeometry());
    return out;
  };
  const auto clear = [&frames](const std::vector<QWidget*>& mine, const char* when) {
    SCOPED_TRACE(when);
    const auto all = frames(mine);
    for (QWidget* w : mine) {
      ASSERT_TRUE(w && w->isVisible());
      EXPECT_TRUE(app::AvailableArea(w).contains(w->frameGeometry())) << w->objectName().toStdString();
      for (const auto& [other, r] : all)
        if (other != w)
          EXPECT_FALSE(w->frameGeometry().intersects(r))
              << w->objectName().toStdString() << " covers " << other->objectName().toStdString();
    }
  };
  QTest::mouseClick(f->Button(QStringLiteral("ToolButton28")), Qt::LeftButton);  // 回転
  screentest::Settle();
  QTest::mouseClick(f->Button(QStringLiteral("ToolButton31")), Qt::LeftButton);  // 数値入力で描画、変換
  screentest::Settle();
  const std::vector<QWidget*> mine{sheets::RotForm(), freeinput::ValueInputForm()};
  clear(mine, "opened");
  // Moved by the user over the parts box, one over the other.
  for (QWidget* w : mine) app::MoveFrame(w, app::Windows.Form2->frameGeometry().topLeft() + QPoint(10, 40));
  screentest::Settle();
  f->Item(QStringLiteral("Windows1"))->trigger();
  screentest::Settle();
  clear(mine, "arranged");
  for (QWidget* w : mine) w->close();
}

// Escape closes a tool window that has the keyboard, and also after a click
// on one of its buttons that gave the keyboard back to the sheet window
// (the rotation palette's steps, the architectural palette's wall samples);
// once the user has clicked in the sheet window, Escape is the sheet's
// again.
TEST_F(ToolWindows, EscapeClosesTheToolWindowClickedLast) {
  files::NewDocument();
  sheets::TActForm* sheet = sheets::SheetForm(1);
  ASSERT_TRUE(sheet->isVisible());
  const struct {
    const char* name;
    std::function<QWidget*()> open;
    std::function<QWidget*(QWidget*)> button;  // the control clicked, the point within it
    QPoint at;
  } tools[] = {
      {"rotation palette", [this] { f->Button(QStringLiteral("ToolButton28"))->click(); return static_cast<QWidget*>(sheets::RotForm()); },
       [](QWidget* w) { return static_cast<QWidget*>(static_cast<sheets::TRotForm*>(w)->Button(2)); }, QPoint(10, 10)},
      {"architectural palette", [this] { f->Button(QStringLiteral("ToolButton19"))->click(); return static_cast<QWidget*>(generators::TateguForm1()); },
       [](QWidget* w) { return static_cast<generators::TTateguForm1*>(w)->Image23; }, QPoint(10, 7)},
  };
  for (const auto& k : tools) {
    SCOPED_TRACE(k.name);
    for (const bool sheetClicked : {false, true}) {
      SCOPED_TRACE(sheetClicked ? "then the sheet clicked" : "a button clicked last");
      QWidget* w = k.open();
      screentest::Settle();
      ASSERT_TRUE(w && w->isVisible());
      QPointer<QWidget> alive(w);
      QTest::mouseClick(k.button(w), Qt::LeftButton, {}, k.at);
      screentest::Settle();
      ASSERT_TRUE(sheet->isActiveWindow()) << "the keyboard did not go back to the sheet window";
      if (sheetClicked) {
        QTest::mouseClick(sheet, Qt::RightButton, {}, QPoint(300, 250));
        screentest::Settle();
        if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
        screentest::Settle();
        sheets::FocusActiveSheet();
      }
      QTest::keyClick(sheet, Qt::Key_Escape);
      screentest::Settle();
      if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
      EXPECT_EQ(alive && alive->isVisible(), sheetClicked);
      if (alive) alive->close();
      screentest::Settle();
    }
  }
}

// 編集 > 文字列検索 and 文字列置換 open with the keyboard in the search box,
// as the menus' dialogs do: what the user types goes there, and Escape
// closes the window.
TEST_F(ToolWindows, SearchAndReplaceTakeTheKeyboardAndCloseOnEscape) {
  files::NewDocument();
  textui::TDotForm* d = textui::DotForm();
  ASSERT_NE(d, nullptr);
  for (const char* item : {"N166", "N167"}) {
    SCOPED_TRACE(item);
    Activate(f);
    f->Item(QString::fromLatin1(item))->trigger();
    screentest::Settle();
    ASSERT_TRUE(d->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    QWindow* typed = QGuiApplication::focusWindow();
    ASSERT_NE(typed, nullptr);
    d->ComboBox2->setEditText(QString());
    QTest::keyClick(typed, Qt::Key_K);
    QTest::keyClick(typed, Qt::Key_V);
    screentest::Settle();
    EXPECT_EQ(d->ComboBox2->currentText(), QStringLiteral("kv"));
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    screentest::Settle();
    EXPECT_FALSE(d->isVisible());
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

// Alt and a menu's mnemonic typed while a sheet window has the keyboard
// drop that menu of the main window down, as with the main window active.
TEST_F(ToolWindows, MenuMnemonicsWorkFromASheetWindow) {
  files::NewDocument();
  sheets::TActForm* w = sheets::SheetForm(1);
  ASSERT_TRUE(w->isVisible());
  const struct {
    Qt::Key key;
    const char* menu;
  } cases[] = {{Qt::Key_F, "PopupMenu1"}, {Qt::Key_E, "PopupMenu2"}, {Qt::Key_B, "PopupMenu3"},
               {Qt::Key_Z, "PopupMenu4"}, {Qt::Key_D, "PopupMenu5"}, {Qt::Key_V, "PopupMenu6"},
               {Qt::Key_C, "PopupMenu7"}, {Qt::Key_H, "PopupMenu8"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.menu);
    Activate(w);
    // The menu runs a loop of its own: it is read and shut from a timer.
    QString opened;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&opened] {
      if (QWidget* m = QApplication::activePopupWidget()) {
        opened = m->objectName();
        m->close();
      }
    });
    watch.start();
    QTest::keyClick(w, k.key, Qt::AltModifier);
    QElapsedTimer t;
    t.start();
    while (opened.isEmpty() && t.elapsed() < 3000) QTest::qWait(20);
    watch.stop();
    EXPECT_EQ(opened.toStdString(), k.menu);
    screentest::Settle();
  }
  // A letter no menu has reaches the sheet as before: nothing drops down.
  Activate(w);
  QTest::keyClick(w, Qt::Key_Q, Qt::AltModifier);
  QTest::qWait(100);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The font dialog lists the installed faces however it is opened; from
// Ctrl+Alt+M it first opens clear of the parts box and the drawing-tool
// palette, inside the screen.
// The font dialog has no status line: the long part of a control's hint
// shows in the main window's hint panel when the mouse enters the control.
TEST_F(ToolWindows, FontDialogHintsReachTheMainWindowsHintPanel) {
  files::NewDocument();
  Activate(sheets::SheetForm(1));
  textui::TFontForm0* font = textui::FontForm0();
  ASSERT_TRUE(font);
  QWidget* box = font->CheckBox3;
  ASSERT_TRUE(box);
  app::Windows.Form1->StatusPanel[2]->clear();
  const QPointF at(2, 2);
  QEnterEvent enter(at, box->mapTo(box->window(), at), box->mapToGlobal(at));
  QApplication::sendEvent(box, &enter);
  screentest::Settle();
  EXPECT_EQ(app::Windows.Form1->StatusPanel[2]->text(), QString::fromUtf8("フォントによってはペイントできないものがあります。"));
}

TEST_F(ToolWindows, FontDialogListsTheInstalledFacesFromEveryOpener) {
  files::NewDocument();
  sheets::TActForm* w = sheets::SheetForm(1);
  Activate(w);
  textui::TFontForm0* font = textui::FontForm0();
  ASSERT_TRUE(font);
  const QStringList installed = QFontDatabase::families();
  ASSERT_FALSE(installed.isEmpty());
  const QString tableName = QString::fromUtf8("#ＪＳゴシック");
  ASSERT_TRUE(installed.indexOf(tableName) < 0) << "a face name of the drawings' table, not installed";
  // The table's faces that draw in an installed family of their own come
  // first (documents keep those names), then the other installed families.
  QStringList faces;
  for (const std::string& n : text::FontTableNames())
    if (fonts::FaceAvailable(n)) faces << sjis::ToUnicode(n);
  ASSERT_TRUE(faces.contains(QString::fromUtf8("ＭＳ 明朝")));
  for (const QString& f : installed)
    if (!faces.contains(f)) faces << f;
  auto listed = [font] {
    QStringList l;
    for (int i = 0; i < font->FontComboBox1->count(); ++i) l << font->FontComboBox1->itemText(i);
    return l;
  };
  struct Case {
    const char* opener;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"Ctrl+Alt+M", [w] { QTest::keyClick(w, Qt::Key_M, Qt::ControlModifier | Qt::AltModifier); }},
      {"the sheet window's menu",
       [w] {
         w->PopupMenu[4]->popup(w->mapToGlobal(QPoint(120, 90)));
         screentest::Settle();
         w->Item(QStringLiteral("KFONT1"))->trigger();
         w->PopupMenu[4]->close();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    font->hide();
    font->FontComboBox1->clear();
    font->FontComboBox1->addItem(tableName);  // whatever the box held before
    font->FontComboBox1->setEditText(QString::fromUtf8("ＭＳ ゴシック"));
    Activate(w);
    c.open();
    screentest::Settle();
    ASSERT_TRUE(font->isVisible());
    const QStringList shown = listed();
    EXPECT_TRUE(shown == faces) << shown.size() << " items, the first " << shown.value(0).toStdString() << "; installed "
                                << faces.size();
    EXPECT_EQ(font->FontComboBox1->currentText(), QString::fromUtf8("ＭＳ ゴシック")) << "the face it showed stays";
    if (&c == &cases[0]) {
      const QRect frame = font->frameGeometry();
      EXPECT_TRUE(app::AvailableArea(font).contains(frame));
      for (QWidget* tool : {app::Windows.Form2, app::Windows.Form4}) {
        if (!tool || !tool->isVisible()) continue;
        EXPECT_FALSE(frame.intersects(tool->frameGeometry())) << tool->objectName().toStdString();
      }
    }
  }
  font->hide();
}

// The part chooser opens on the first click of its tool button and with
// Ctrl+Alt+N from a sheet window.
TEST_F(ToolWindows, PartChooserOpensOnTheFirstClickAndByItsKey) {
  files::NewDocument();
  QWidget* chooser = app::Windows.SelectTerm;
  ASSERT_TRUE(chooser);
  chooser->hide();
  QTest::mouseClick(f->Button(QStringLiteral("ToolButton52")), Qt::LeftButton);
  screentest::Settle();
  EXPECT_TRUE(chooser->isVisible()) << "first click";
  chooser->hide();
  sheets::TActForm* w = sheets::SheetForm(1);
  Activate(w);
  QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
  screentest::Settle();
  EXPECT_TRUE(chooser->isVisible()) << "Ctrl+Alt+N";
}

// The help menu draws each item once, "(&C)" as "(C)" with the C
// underlined, and is wide enough for its texts.
TEST_F(ToolWindows, HelpMenuDrawsEachItemOnceWithItsMnemonic) {
  QMenu* help = f->PopupMenu[8];
  help->popup(QPoint(0, 0));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  screentest::Settle();
  const QImage shown = help->grab().toImage();
  help->hide();
  QAction* kh2 = f->Item(QStringLiteral("KH2"));
  const QRect row = help->actionGeometry(kh2);
  // What the row should show: the item alone on the menu colour.
  QImage expected(shown.size(), QImage::Format_RGB32);
  expected.fill(help->palette().color(QPalette::Window));
  {
    QPainter p(&expected);
    p.setFont(help->font());
    app::DrawHelpMenuItem(p, kh2->text().section('\t', 0, 0), row, false, kh2->icon(), 43, help->palette());
  }
  // Right of the band, inside the menu's frame.
  const QRect right = QRect(20, row.top(), row.right() + 1 - 20, row.height()) & help->rect().adjusted(2, 2, -2, -2);
  EXPECT_EQ(screentest::Compare(shown.convertToFormat(QImage::Format_RGB32), expected, right).count, 0)
      << screentest::Compare(shown.convertToFormat(QImage::Format_RGB32), expected, right).Describe();
  // No "&" is drawn: the ink ends where "(C)" ends.
  const QFontMetrics fm(help->font());
  int inkRight = -1;
  for (int y = row.top(); y <= row.bottom(); ++y)
    for (int x = 45; x < shown.width(); ++x)
      if (qGray(shown.pixel(x, y)) < 128) inkRight = std::max(inkRight, x);
  const int textRight = 45 + fm.horizontalAdvance(QString::fromUtf8("目次・キーワード検索(C)"));
  EXPECT_LE(inkRight, textRight + 1);
  EXPECT_GE(inkRight, textRight - fm.horizontalAdvance(QStringLiteral(")")) - 2);
  // The underline under the C: dark pixels below the baseline across the C.
  const int cLeft = 45 + fm.horizontalAdvance(QString::fromUtf8("目次・キーワード検索("));
  const int baseline = row.top() + (row.height() - fm.height()) / 2 + fm.ascent();
  int underline = 0;
  for (int y = baseline; y <= std::min(row.bottom(), baseline + fm.descent()); ++y) {
    int run = 0;
    for (int x = cLeft; x < cLeft + fm.horizontalAdvance(QLatin1Char('C')); ++x) run += qGray(shown.pixel(x, y)) < 128;
    underline = std::max(underline, run);
  }
  EXPECT_GE(underline, fm.horizontalAdvance(QLatin1Char('C')) - 2) << "no underline under the C";
  EXPECT_LT(textRight, help->width()) << "the text runs past the menu's edge";
}

}  // namespace
