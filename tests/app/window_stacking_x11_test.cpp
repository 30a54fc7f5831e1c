// Every dialog, message box and palette comes above a maximised sheet
// window of windows 1 to 4 and takes the user's click and keys, on a real
// X server: once under the openbox window manager and once on a bare
// server. The stacking is read from the server (the window manager's
// _NET_CLIENT_LIST_STACKING, or the root's children), the click and the
// key are sent through the server (xdotool), so a window hidden under
// another would see neither.
//
// The test starts its own Xvfb (and openbox) and runs the windows in a
// child program of this test binary on the xcb platform; it skips only
// where no X server can be started.
#include "app/document/close_document.h"
#include "app/document/document_io.h"
#include "app/document/file_dialogs.h"
#include "support/test_env.h"
#include "app/settings/environment_dialog.h"
#include "app/settings/pen_picker.h"
#include "app/window/main_window.h"
#include "app/window/window_places.h"
#include "app/window/windows.h"
#include "free/input/free_input.h"
#include "free/input/input_hooks.h"
#include "free/input/ui/value_input_form.h"
#include "generators/ui/arch_palette.h"
#include "generators/ui/grid_dialog.h"
#include "model/command_state.h"
#include "model/environment.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/ui/message_box_window.h"
#include "print/ui/header_footer_dialog.h"
#include "sheets/rotation_palette.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"
#include "support/table_on_sheet.h"
#include "model/free_mode_state.h"
#include "sheets/long_lived_windows.h"
#include "text/ui/dot_form.h"
#include "text/ui/free_text_form.h"
#include "print/figures/export_folder.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr const char* kModeVariable = "KORVAL2_TEST_X_STACKING";

QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(10000)) {
    p.kill();
    p.waitForFinished();
    return {};
  }
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// ------------------------------------------------------------ the parent

// An Xvfb of its own, with openbox on it when asked.
class XSession {
 public:
  ~XSession() {
    for (QProcess* p : {&wm_, &server_})
      if (p->state() != QProcess::NotRunning) {
        p->terminate();
        if (!p->waitForFinished(5000)) p->kill();
        p->waitForFinished();
      }
  }
  // The display name, or empty when no server could be started.
  QString StartServer(const QString& screen = QStringLiteral("1920x1080x24")) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return {};
    // The server picks a free display and writes its number to stdout.
    server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                         screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server_.waitForStarted(5000)) return {};
    QByteArray out;
    QElapsedTimer t;
    t.start();
    while (!out.contains('\n') && t.elapsed() < 15000 && server_.state() == QProcess::Running) {
      server_.waitForReadyRead(200);
      out += server_.readAllStandardOutput();
    }
    bool ok = false;
    const int number = out.trimmed().toInt(&ok);
    if (!ok) return {};
    display_ = QStringLiteral(":%1").arg(number);
    return display_;
  }
  ::testing::AssertionResult StartWindowManager() {
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty()) return ::testing::AssertionFailure() << "openbox is not installed (scripts/deps.sh)";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    wm_.setProcessEnvironment(env);
    wm_.setProcessChannelMode(QProcess::MergedChannels);
    QString said;
    // A loaded machine has been seen to lose openbox's first start: a
    // second one, and what the first said when it did not come up.
    for (int attempt = 0; attempt < 2; ++attempt) {
      wm_.start(openbox, {QStringLiteral("--sm-disable")});
      if (!wm_.waitForStarted(5000)) return ::testing::AssertionFailure() << "openbox does not start";
      // Up when it names itself on the root window.
      QElapsedTimer t;
      t.start();
      while (t.elapsed() < 15000 && wm_.state() == QProcess::Running) {
        if (RunTool(QStringLiteral("xprop"), {QStringLiteral("-display"), display_, QStringLiteral("-root"),
                                          QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QStringLiteral("window id")))
          return ::testing::AssertionSuccess();
        QTest::qWait(100);
      }
      if (wm_.state() != QProcess::NotRunning) {
        wm_.terminate();
        if (!wm_.waitForFinished(5000)) wm_.kill();
        wm_.waitForFinished();
      }
      said += QString::fromLocal8Bit(wm_.readAll());
    }
    return ::testing::AssertionFailure() << "openbox did not come up: " << said.toStdString();
  }

 private:
  QProcess server_, wm_;
  QString display_;
};

// Runs the child tests `filter` of this binary on a server of their own
// (a screen of `screen`), once under openbox and once on a bare server.
void RunOnEachDisplay(const char* filter, const QString& screen = QStringLiteral("1920x1080x24")) {
  for (const char* mode : {"openbox", "bare"}) {
    SCOPED_TRACE(mode);
    XSession x;
    const QString display = x.StartServer(screen);
    if (display.isEmpty()) GTEST_SKIP() << "no X server can be started here (Xvfb)";
    for (const char* tool : {"xprop", "xwininfo", "xdotool"})
      ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
          << tool << " is not installed (scripts/deps.sh)";
    if (std::string(mode) == "openbox") {
      ASSERT_TRUE(x.StartWindowManager());
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QString::fromLatin1(kModeVariable), QString::fromLatin1(mode));
    // The X libraries keep what they allocate for the connection's life;
    // the sanitizer's leak report of this child would be about them.
    if (env.contains(QStringLiteral("ASAN_OPTIONS")))
      env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)});
    ASSERT_TRUE(child.waitForFinished(400000));
    const QString log = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << log.toStdString();
    // Every test of the filter ran and passed (none skipped for want of the mode).
    EXPECT_TRUE(log.contains(QStringLiteral("[  PASSED  ] ")) && !log.contains(QStringLiteral("[  SKIPPED ]")))
        << log.toStdString();
  }
}

TEST(WindowStackingOnX, DialogsAndPalettesComeAboveAMaximisedSheetWindow) {
  RunOnEachDisplay("WindowStackingOnOneDisplay.*");
}

TEST(WindowStackingOnX, SheetWindowsComeBackInPlaceAroundThePrintDialogs) {
  RunOnEachDisplay("SheetPlacesOnOneDisplay.*");
}

TEST(WindowStackingOnX, TheClickThatClosesASheetMenuRunsTheToolBarButtonUnderIt) {
  RunOnEachDisplay("MenuClickThroughOnOneDisplay.*");
}

TEST(WindowStackingOnX, EscapeClosesTheToolWindowsWithoutAWindowManager) {
  RunOnEachDisplay("ToolWindowEscapeOnOneDisplay.*");
}

TEST(WindowStackingOnX, ThePrintRangePanelTakesTheClickOverThePalettes) {
  RunOnEachDisplay("PrintRangePanelOnOneDisplay.*");
}

TEST(WindowStackingOnX, TheOverviewClosedByTheUserComesBackAtItsPlace) {
  RunOnEachDisplay("OverviewPlaceOnOneDisplay.*");
}

TEST(WindowStackingOnX, OnANarrowScreenTheWindowsStandBelowTheWrappedBar) {
  RunOnEachDisplay("NarrowScreenOnOneDisplay.*", QStringLiteral("1024x768x24"));
}

TEST(WindowStackingOnX, ThePartMakingWindowOpensClearOfThePalettes) {
  RunOnEachDisplay("PartMakingPlaceOnOneDisplay.*");
}

TEST(WindowStackingOnX, TheTableEditorStaysAboveTheSheetWhileTheEditLasts) {
  RunOnEachDisplay("TableEditorOnOneDisplay.*");
}

TEST(WindowStackingOnX, APathTypedIntoTheFileDialogLeavesTheParagraphEditorAlone) {
  RunOnEachDisplay("TypingIntoTheFileDialogOnOneDisplay.*");
}


// ------------------------------------------------------------- the child

bool UnderWindowManager() { return qEnvironmentVariable(kModeVariable) == QLatin1String("openbox"); }

// A click at a point of the screen, press and release in one instant.
void QuickClickAt(const QPoint& p) {
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                                      QStringLiteral("click"), QStringLiteral("1")});
}

// The program's windows as the server stacks them, bottom to top.
std::vector<WId> Stacking() {
  std::vector<WId> out;
  if (UnderWindowManager()) {
    const QString s = RunTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    for (const QString& part : s.mid(s.indexOf('#') + 1).split(',', Qt::SkipEmptyParts))
      out.push_back(part.trimmed().toULong(nullptr, 16));
  } else {
    // The root's children, listed top first.
    for (const QString& line : RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")}).split('\n')) {
      const QString t = line.trimmed();
      if (t.startsWith(QStringLiteral("0x"))) out.insert(out.begin(), t.section(' ', 0, 0).toULong(nullptr, 16));
    }
  }
  return out;
}

// The X window of window w. (Not QWidget::winId(): the platform makes a
// new X window when a hint changes before the window is shown, and the
// widget keeps the old number.)
WId XId(QWidget* w) { return w->windowHandle() ? w->windowHandle()->winId() : 0; }

// Where the user's press and key arrived.
class InputSeen : public QObject {
 public:
  InputSeen() { qApp->installEventFilter(this); }
  ~InputSeen() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return false;
    // Qt passes the pointer's entering on as its own event.
    if (e->type() == QEvent::Enter) entered = w->window();
    if (e->type() == QEvent::Show && w->isWindow() && w->isModal()) dialogShown = true;
    if (!e->spontaneous()) return false;
    if (e->type() == QEvent::MouseButtonPress && !pressed) pressed = w->window();
    if (e->type() == QEvent::KeyPress && !keyed) keyed = w->window();
    return false;
  }
  QWidget* pressed = nullptr;
  QWidget* keyed = nullptr;
  QWidget* entered = nullptr;
  bool dialogShown = false;
};

// A point of window w whose click does nothing: no control under it.
QPoint QuietPoint(QWidget* w) {
  for (int y = 10; y < w->height() - 6; y += 5)
    for (int x = 8; x < w->width() - 6; x += 5) {
      QWidget* c = w->childAt(x, y);
      if (!c || qobject_cast<QLabel*>(c) || qobject_cast<QGroupBox*>(c) || c->metaObject() == &QFrame::staticMetaObject ||
          c->metaObject() == &QWidget::staticMetaObject)
        return {x, y};
    }
  return w->rect().center();
}

class OnDisplay {
 public:
  // Window w, just opened over a maximised sheet window, lies above every
  // sheet window and the main window, and what the user does there through
  // the server reaches it: the pointer for a palette, a click and a key
  // for a dialog.
  void Check(const std::string& name, QWidget* w, bool dialog, const std::vector<QWidget*>& alsoBelow = {}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(w && w->isVisible()) << "not shown";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w)) << "not on the screen";
    std::vector<QWidget*> below{app::Windows.Form1};
    below.insert(below.end(), alsoBelow.begin(), alsoBelow.end());
    for (int s = 1; s <= 4; ++s)
      if (sheets::TActForm* f = sheets::SheetForm(s); f && f->isVisible()) below.push_back(f);
    // The window manager may take a moment to settle its stacking.
    std::string fault;
    QElapsedTimer t;
    t.start();
    do {
      QTest::qWait(60);
      fault.clear();
      const std::vector<WId> order = Stacking();
      const auto at = [&order](QWidget* x) {
        const auto it = std::find(order.begin(), order.end(), XId(x));
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
      };
      if (at(w) < 0) fault = "not in the server's stacking";
      for (QWidget* b : below)
        if (fault.empty() && at(b) > at(w)) fault = "lies below " + b->objectName().toStdString();
    } while (!fault.empty() && t.elapsed() < 5000);
    EXPECT_EQ(fault, "");

    // Where the server has the window (the platform may not know yet
    // where the window manager put it).
    const QString info = RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(XId(w))});
    const auto field = [&info](const char* label) {
      const int i = info.indexOf(QLatin1String(label));
      return i < 0 ? 0 : info.mid(i + static_cast<int>(strlen(label))).section('\n', 0, 0).trimmed().toInt();
    };
    const QPoint origin(field("Absolute upper-left X:"), field("Absolute upper-left Y:"));
    const auto pointer = [](const QPoint& p, bool click) {
      QStringList args{QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())};
      if (click) args << QStringLiteral("click") << QStringLiteral("1");
      RunTool(QStringLiteral("xdotool"), args);
    };
    InputSeen seen;
    if (!dialog) {
      // A palette's every spot may be a command (the parts box picks a
      // part): the pointer comes in from the sheet window's far corner.
      const QRect area = w->screen()->availableGeometry();
      pointer(area.bottomRight() - QPoint(60, 60), false);
      QTest::qWait(100);
      seen.entered = nullptr;
      pointer(origin + w->rect().center(), false);
      t.restart();
      while (seen.entered != w && t.elapsed() < 5000) QTest::qWait(20);
      EXPECT_EQ(seen.entered, w) << "the pointer reached " << (seen.entered ? seen.entered->objectName().toStdString() : "nothing");
      return;
    }
    pointer(origin + QuietPoint(w), true);
    t.restart();
    while (!seen.pressed && t.elapsed() < 5000) QTest::qWait(20);
    EXPECT_EQ(seen.pressed, w) << "the click reached " << (seen.pressed ? seen.pressed->objectName().toStdString() : "nothing");
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Shift_L")});
    t.restart();
    while (!seen.keyed && t.elapsed() < 5000) QTest::qWait(20);
    EXPECT_EQ(seen.keyed, w) << "the key reached " << (seen.keyed ? seen.keyed->objectName().toStdString() : "nothing");
  }
  // Opens a modal dialog with `open`, checks it, closes it (or hands it to
  // `after`).
  void CheckModal(const std::string& name, const std::function<void()>& open,
                  const std::function<void(QDialog*)>& after = {}) {
    const bool seen = screentest::WhileModal(
        open,
        [&](QWidget* m) {
          Check(name, m, true);
          if (auto* d = qobject_cast<QDialog*>(m); d && after) after(d);
        },
        30000);
    EXPECT_TRUE(seen) << name << " did not open";
  }
  // Opens palette w with `open` and checks it; it is hidden again when it
  // was hidden before.
  void CheckPalette(const std::string& name, QWidget* w, const std::function<void()>& open) {
    const bool shown = w && w->isVisible();
    open();
    screentest::Settle();
    Check(name, w, false);
    if (!shown && w) w->hide();
    screentest::Settle();
  }
};

// The program's windows shown, with `documents` new drawings open.
::testing::AssertionResult StartProgram(int documents) {
  screentest::PrepareProgram(plat::MbAnswer::Yes);
  if (!app::CreateLongLivedWindows()) return ::testing::AssertionFailure() << "the windows are not made";
  app::TForm1* f = app::Windows.Form1;
  f->show();
  f->FormShow({QStringLiteral("korval2")});
  if (!QTest::qWaitForWindowExposed(f)) return ::testing::AssertionFailure() << "the main window is not shown";
  for (int k = 0; k < documents; ++k) files::NewDocument();
  screentest::Settle();
  return ::testing::AssertionSuccess();
}

TEST(WindowStackingOnOneDisplay, EachDialogAndPaletteFromEachMaximisedSheetWindow) {
  if (qEnvironmentVariableIsEmpty(kModeVariable)) GTEST_SKIP() << "runs in the program WindowStackingOnX starts on its X server";
  ASSERT_TRUE(StartProgram(4));
  app::TForm1* f = app::Windows.Form1;
  OnDisplay x;
  const QRect area = f->screen()->availableGeometry();
  for (int s = 1; s <= 4; ++s) {
    SCOPED_TRACE("sheet window " + std::to_string(s));
    sheets::TActForm* sheet = sheets::SheetForm(s);
    ASSERT_NE(sheet, nullptr);
    // The windows a user starts with: the bar, the sheets, the parts box,
    // the drawing-tool palette and the overview.
    for (QWidget* w : {app::Windows.Layer, app::Windows.SelectTerm, static_cast<QWidget*>(textui::DotForm())}) w->hide();
    sheets::CurrentSurface() = s;
    if (UnderWindowManager()) sheet->showMaximized();
    else sheet->setGeometry(area);
    sheets::FocusActiveSheet();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    QTest::qWait(200);
    ASSERT_GT(sheet->width(), area.width() * 3 / 4) << "not maximised";

    // The palettes the main window's tool bar opens, with the sheet window
    // raised over them first as the window manager does on a click.
    for (const auto& [name, button, w] : {std::tuple("drawing-tool palette", "ToolButton12", app::Windows.Form4),
                                         std::tuple("parts box", "ToolButton11", app::Windows.Form2)}) {
      RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowraise"), QString::number(XId(sheet))});
      x.CheckPalette(name, w, [f, button = button] { f->Button(QString::fromLatin1(button))->click(); });
    }
    x.CheckPalette("layer window", app::Windows.Layer, [f] { f->Button(QStringLiteral("ToolButton49"))->click(); });
    x.CheckPalette("part chooser", app::Windows.SelectTerm, [f] { f->Button(QStringLiteral("ToolButton52"))->click(); });
    x.CheckPalette("point palette", textui::DotForm(), [] { textui::DotForm()->ShowPointPalette(); });

    x.CheckModal("new table", [f] { f->Button(QStringLiteral("ToolButton20"))->click(); });
    x.CheckModal("selection filter", [f] { f->Item(QStringLiteral("N55"))->trigger(); });
    x.CheckModal("multi-copy", [f] { f->CopyMultiToolButtonClick(); });
    // The font window that the modal header and footer editor opens lies
    // over the editor and takes the user's click and key.
    x.CheckModal("header and footer", [f] {
      f->ToolButton33MouseMove();
      f->Item(QStringLiteral("N157"))->trigger();
    },
                 [&x, s](QDialog* d) {
                   if (s != 1) return;
                   auto* editor = dynamic_cast<printui::TPasswordDlg*>(d);
                   ASSERT_NE(editor, nullptr);
                   editor->SpeedButton5->click();
                   QTest::qWait(300);
                   x.Check("header and footer font window", textui::FreeTextForm(), true, {d});
                   editor->reject();
                 });
    // The pen picker the modal environment dialog opens takes the user's
    // click: a colour picked there is the setting's colour.
    if (s == 1)
      x.CheckModal("environment settings", [f] { app::RunEnvironmentDialog(f); },
                   [](QDialog* d) {
                     auto* dlg = dynamic_cast<app::TDataNumForm*>(d);
                     ASSERT_NE(dlg, nullptr);
                     app::ColorBox* box = dlg->Box("BMC1");
                     ASSERT_NE(box, nullptr);
                     for (int k = 0; k < dlg->PageControl1->count(); ++k)
                       if (dlg->PageControl1->widget(k)->isAncestorOf(box)) dlg->PageControl1->setCurrentIndex(k);
                     app::Environment.BMC1 = 0x000000;
                     QTest::mouseClick(box, Qt::LeftButton);
                     app::TRainbowForm* picker = app::PenPicker();
                     ASSERT_NE(picker, nullptr);
                     ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
                     QTest::qWait(300);
                     QToolButton* red = picker->ColorButtons[2];
                     const QPoint c = red->mapToGlobal(red->rect().center());
                     RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(c.x()), QString::number(c.y()),
                                                         QStringLiteral("click"), QStringLiteral("1")});
                     QElapsedTimer t;
                     t.start();
                     while (app::Environment.BMC1 != 0x0000FF && t.elapsed() < 5000) QTest::qWait(20);
                     EXPECT_EQ(app::Environment.BMC1, 0x0000FF) << "the click on the picker's red did not reach it";
                     app::ReleasePenPicker();
                     dlg->CloseClick();
                   });
    x.CheckModal("text editor", [&] { textui::FreeTextForm()->ShowForText(area.center().x(), area.center().y()); });
    plat::InstallMessageWindow();
    plat::SetMessageResponder({});
    x.CheckModal("message box", [] {
      plat::MessageWindow.Ask({QString::fromUtf8("ファイルが見つかりません。"), QStringLiteral("KORVAL2"), plat::MbButtons::Ok,
                               plat::MbIcon::Warning});
    });
    screentest::PrepareProgram(plat::MbAnswer::Yes);
    // The coordination chart: made (OK), then its table opened again from
    // the chart panel of the sheet window.
    x.CheckModal("coordination chart", [f] { f->Item(QStringLiteral("OCR1"))->trigger(); },
                 [](QDialog* d) {
                   auto* box = dynamic_cast<generators::TAboutBox*>(d);
                   EXPECT_NE(box, nullptr) << "opened " << d->windowTitle().toStdString();
                   if (box) box->OKButton->click();
                   else d->reject();
                 });
    auto* again = sheet->Panel9 ? sheet->Panel9->findChild<QToolButton*>(QStringLiteral("SpeedButton94")) : nullptr;
    ASSERT_TRUE(again && again->isVisible());
    // The user's own click on the panel's button, with the palettes that
    // cover it moved aside. (Window 1's panel lies under the windows that
    // stay on top.)
    if (s != 1) {
      const QPoint partsAt = app::Windows.Form2->pos(), toolsAt = app::Windows.Form4->pos();
      app::Windows.Form2->move(area.right() - 500, area.bottom() - 600);
      app::Windows.Form4->move(area.right() - 250, area.bottom() - 450);
      QTest::qWait(300);
      x.CheckModal("coordination table again", [again] {
        const QPoint c = again->mapToGlobal(again->rect().center());
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(c.x()), QString::number(c.y()),
                                            QStringLiteral("click"), QStringLiteral("1")});
        // The dialog's own loop runs the check; a click that opened nothing
        // ends here.
        InputSeen opened;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000 && !opened.dialogShown) QTest::qWait(20);
      });
      app::Windows.Form2->move(partsAt);
      app::Windows.Form4->move(toolsAt);
    }
    sheet->showNormal();
    screentest::Settle();
  }
}

}  // namespace

namespace {

// Where the server shows window w (its client area) and whether the window
// manager holds it maximised.
struct ServerPlace {
  QRect rect;
  bool maximised = false;
  bool operator==(const ServerPlace&) const = default;
};
std::string Describe(const ServerPlace& p) {
  return std::to_string(p.rect.x()) + "," + std::to_string(p.rect.y()) + " " + std::to_string(p.rect.width()) + "x" +
         std::to_string(p.rect.height()) + (p.maximised ? " maximised" : "");
}
ServerPlace PlaceOnServer(QWidget* w) {
  const QString info = RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(XId(w))});
  const auto field = [&info](const char* label) {
    const int i = info.indexOf(QLatin1String(label));
    return i < 0 ? -1 : info.mid(i + static_cast<int>(strlen(label))).section('\n', 0, 0).trimmed().toInt();
  };
  ServerPlace p;
  if (!info.contains(QStringLiteral("IsViewable"))) return p;  // not on the screen
  p.rect = QRect(field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"), field("Height:"));
  p.maximised = RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(XId(w)), QStringLiteral("_NET_WM_STATE")})
                    .contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"));
  return p;
}

}  // namespace

// Printing hides the sheet windows around its dialog; afterwards each is
// where the user had it: one moved and sized through the window manager,
// one maximised (as far as the main window's bar leaves room).
TEST(SheetPlacesOnOneDisplay, SheetWindowsComeBackWhereTheUserHadThem) {
  if (qEnvironmentVariableIsEmpty(kModeVariable)) GTEST_SKIP() << "runs in the program WindowStackingOnX starts on its X server";
  ASSERT_TRUE(StartProgram(2));
  app::TForm1* f = app::Windows.Form1;
  QTest::qWait(1600);  // past the time in which a new window's moves are fitted
  sheets::TActForm* moved = sheets::SheetForm(1);
  sheets::TActForm* whole = sheets::SheetForm(2);
  ASSERT_TRUE(moved && whole && moved->isVisible() && whole->isVisible());

  // The user's layout: window 1 dragged and sized by the window manager
  // (not asked for by the program), window 2 maximised.
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), QString::number(XId(moved)), QStringLiteral("700"), QStringLiteral("500")});
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(XId(moved)), QStringLiteral("900"), QStringLiteral("450")});
  if (UnderWindowManager()) whole->showMaximized();
  else whole->setGeometry(f->screen()->availableGeometry());
  QTest::qWait(500);
  screentest::Settle();
  const ServerPlace movedAt = PlaceOnServer(moved), wholeAt = PlaceOnServer(whole);
  ASSERT_EQ(movedAt.rect.size(), QSize(700, 500)) << Describe(movedAt);
  ASSERT_GT(movedAt.rect.x(), 600) << Describe(movedAt);
  ASSERT_GT(wholeAt.rect.width(), f->screen()->availableGeometry().width() * 3 / 4) << Describe(wholeAt);

  const auto cancel = [](QWidget* m) {
    if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
  };
  for (const auto& [name, item] : {std::pair("print", "PrintItem"), std::pair("printer set-up", "PrinterItem")}) {
    SCOPED_TRACE(name);
    QAction* a = f->Item(QString::fromLatin1(item));
    ASSERT_NE(a, nullptr);
    screentest::WhileModal([a] { a->trigger(); }, cancel, 30000);
    // The window manager maps and places the windows a moment later.
    QElapsedTimer t;
    t.start();
    ServerPlace movedNow, wholeNow;
    do {
      QTest::qWait(100);
      movedNow = PlaceOnServer(moved);
      wholeNow = PlaceOnServer(whole);
    } while ((!(movedNow == movedAt) || !(wholeNow == wholeAt)) && t.elapsed() < 5000);
    EXPECT_EQ(Describe(movedNow), Describe(movedAt));
    EXPECT_EQ(Describe(wholeNow), Describe(wholeAt));
  }
}

// A window's frame as the server has it: its client's place grown by the
// window manager's frame extents.
QRect FrameOnServer(QWidget* w) {
  const QRect client = PlaceOnServer(w).rect;
  const QString extents = RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(XId(w)), QStringLiteral("_NET_FRAME_EXTENTS")});
  const int eq = extents.indexOf(QLatin1Char('='));
  const QStringList m = eq < 0 ? QStringList() : extents.mid(eq + 1).split(QLatin1Char(','));
  if (m.size() != 4) return client;
  return client.marginsAdded(QMargins(m[0].trimmed().toInt(), m[2].trimmed().toInt(), m[1].trimmed().toInt(), m[3].trimmed().toInt()));
}

// On a screen of 1024 x 768 the main window's tool bars wrap onto many
// rows: the parts box, the drawing-tool palette and a drawing's window
// stand below the bar as it is then, and none hides a row of it, nor does
// the overview; every button of the bar is on the screen. The parts box is
// taller than the room left below the bar: it stands there all the same,
// its title bar on the screen (to move it by) and its foot past the
// screen's.
TEST(NarrowScreenOnOneDisplay, TheWindowsStandBelowTheWrappedBar) {
  if (qEnvironmentVariableIsEmpty(kModeVariable)) GTEST_SKIP() << "runs in the program WindowStackingOnX starts on its X server";
  ASSERT_TRUE(StartProgram(1));
  QTest::qWait(1600);  // past the time in which a new window's moves are fitted
  screentest::Settle();
  const QRect screen = app::Windows.Form1->screen()->geometry();
  ASSERT_EQ(screen, QRect(0, 0, 1024, 768));
  const QRect bar = FrameOnServer(app::Windows.Form1);
  ASSERT_GT(bar.height(), 250) << "the bars wrap onto many rows";
  std::vector<std::pair<std::string, QRect>> others;
  for (const auto& [name, w] : {std::pair("the parts box", app::Windows.Form2), std::pair("the drawing-tool palette", app::Windows.Form4),
                                std::pair("the drawing's window", static_cast<QWidget*>(sheets::SheetForm(1)))}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(w && w->isVisible());
    const QRect frame = FrameOnServer(w);
    EXPECT_GT(frame.top(), bar.bottom()) << frame.y() << " under a bar to " << bar.bottom();
    others.emplace_back(name, frame);
  }
  ASSERT_TRUE(app::Windows.Viewer && app::Windows.Viewer->isVisible());
  others.emplace_back("the overview", FrameOnServer(app::Windows.Viewer));
  // The parts box: its title bar in view, the rest below it as far as the
  // screen goes.
  const QRect box = FrameOnServer(app::Windows.Form2);
  const QRect boxClient = PlaceOnServer(app::Windows.Form2).rect;
  EXPECT_GT(box.height(), screen.bottom() - bar.bottom()) << "the parts box fits below the bar: the test shows nothing";
  EXPECT_TRUE(screen.contains(QRect(box.topLeft(), QPoint(box.right(), boxClient.top())))) << "its title bar runs off the screen";
  // Every button of the bar where the user can click it.
  const QPoint barClient = PlaceOnServer(app::Windows.Form1).rect.topLeft();
  int buttons = 0;
  for (QToolButton* b : app::Windows.Form1->findChildren<QToolButton*>()) {
    if (!b->isVisibleTo(app::Windows.Form1) || !qobject_cast<QToolBar*>(b->parentWidget())) continue;
    ++buttons;
    const QRect at(barClient + b->mapTo(app::Windows.Form1, QPoint(0, 0)), b->size());
    const std::string what = (b->text().isEmpty() ? b->objectName() : b->text()).toStdString();
    EXPECT_TRUE(screen.contains(at)) << what << " off the screen";
    for (const auto& [name, frame] : others) EXPECT_FALSE(frame.intersects(at)) << what << " under " << name;
  }
  EXPECT_GT(buttons, 40);
}

// An output that passes every sheet through its window (all sheets to
// DXF files) and a drawing read under the progress view leave the windows
// where they are: the sheet window where the user had put it, and the
// point palette that the progress view borrowed, each time.
TEST(SheetPlacesOnOneDisplay, OutputsAndFileReadsLeaveTheWindowsWhereTheyAre) {
  if (qEnvironmentVariableIsEmpty(kModeVariable)) GTEST_SKIP() << "runs in the program WindowStackingOnX starts on its X server";
  ASSERT_TRUE(StartProgram(1));
  app::TForm1* f = app::Windows.Form1;
  QTest::qWait(1600);
  sheets::TActForm* sheet = sheets::SheetForm(1);
  ASSERT_TRUE(sheet && sheet->isVisible());
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), QString::number(XId(sheet)), QStringLiteral("900"), QStringLiteral("600")});
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(XId(sheet)), QStringLiteral("600"), QStringLiteral("400")});
  ASSERT_TRUE(freeinput::InHooks.ShowPointPalette);
  freeinput::InHooks.ShowPointPalette();
  QWidget* palette = textui::DotForm();
  ASSERT_TRUE(palette && palette->isVisible());
  QTest::qWait(1600);  // past the time in which a new window's moves are fitted
  screentest::Settle();
  const std::vector<std::pair<const char*, QWidget*>> windows{
      {"the sheet window", sheet}, {"the point palette", palette}, {"the parts box", app::Windows.Form2},
      {"the drawing-tool palette", app::Windows.Form4}};
  std::vector<ServerPlace> before;
  for (const auto& [name, w] : windows) before.push_back(PlaceOnServer(w));
  ASSERT_GT(before[0].rect.x(), 500) << Describe(before[0]);

  const QString folder = testenv::ScratchDir(QStringLiteral("x-outputs"));
  printfig::LastExportFolder = folder;
  const QString drawing = folder + QStringLiteral("/three.kv2");
  testenv::WriteBytes(drawing, testenv::ReadBytes(QStringLiteral(KORVAL_FIXTURES "/files/three_sheets.kv2")));
  files::SetFileDialogResponder([drawing](const files::FileDialogRequest&) {
    files::FileDialogResult out;
    out.accepted = true;
    out.files = {drawing};
    return out;
  });
  // The folder chooser answered with the folder it shows.
  const auto allSheetsToDxf = [f] {
    screentest::WhileModal([f] { f->Item(QStringLiteral("DXF1"))->trigger(); },
                           [](QWidget* m) { m->findChild<QPushButton*>(QStringLiteral("OkButton"))->click(); }, 30000);
  };
  const struct {
    const char* what;
    std::function<void()> run;
  } steps[] = {
      {"all sheets to DXF files", allSheetsToDxf},
      {"the same again", allSheetsToDxf},
      {"a drawing read", [] { files::OpenDocument(0); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    // The window manager maps and places the windows a moment later.
    QElapsedTimer t;
    t.start();
    std::vector<ServerPlace> now(windows.size());
    do {
      QTest::qWait(100);
      for (size_t k = 0; k < windows.size(); ++k) now[k] = PlaceOnServer(windows[k].second);
    } while (now != before && t.elapsed() < 5000);
    for (size_t k = 0; k < windows.size(); ++k) EXPECT_EQ(Describe(now[k]), Describe(before[k])) << windows[k].first;
  }
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Sheet1.dxf")));
  files::SetFileDialogResponder({});
}

// A drawing opened from the file menu when the program starts comes where
// sheet window 1 stands, right of the parts box and below the main window
// (its frame where the program puts it), not where the window manager puts
// a window it maps.
TEST(SheetPlacesOnOneDisplay, AnOpenedDrawingComesAtWindowOnesPlace) {
  if (qEnvironmentVariableIsEmpty(kModeVariable)) GTEST_SKIP() << "runs in the program WindowStackingOnX starts on its X server";
  ASSERT_TRUE(StartProgram(0));
  QTest::qWait(1600);
  app::TForm1* f = app::Windows.Form1;
  sheets::TActForm* w = sheets::SheetForm(1);
  ASSERT_NE(w, nullptr);
  const QString path = QDir::tempPath() + QStringLiteral("/korval2-x-reopen-%1.kv2").arg(QCoreApplication::applicationPid());
  testenv::WriteBytes(path, testenv::ReadBytes(QStringLiteral(KORVAL_FIXTURES "/files/three_sheets.kv2")));
  files::SetFileDialogResponder([path](const files::FileDialogRequest&) {
    files::FileDialogResult out;
    out.accepted = true;
    out.files = {path};
    return out;
  });
  // The frame's corner as the server has it.
  const auto frameCorner = [](QWidget* x) { return FrameOnServer(x).topLeft(); };
  {
    files::OpenDocument(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QPoint expected = app::SheetWindow1Frame(app::AvailableArea(w), f->frameGeometry(), false).topLeft();
    QElapsedTimer t;
    t.start();
    QPoint now;
    do {
      QTest::qWait(100);
      now = frameCorner(w);
    } while (now != expected && t.elapsed() < 4000);
    EXPECT_EQ(now.x(), expected.x());
    EXPECT_EQ(now.y(), expected.y());
  }
  files::SetFileDialogResponder({});
  QFile::remove(path);
}

// The first part-making window after the program starts opens clear of
// the parts box and the drawing-tool palette (which stay above it and would
// hide its register row and line-kind panel), however the window manager
// frames it, and stays there; so does the second.
TEST(PartMakingPlaceOnOneDisplay, ThePartMakingWindowOpensClearOfThePalettesFromTheFirstTime) {
  if (qEnvironmentVariableIsEmpty(kModeVariable)) GTEST_SKIP() << "runs in the program WindowStackingOnX starts on its X server";
  ASSERT_TRUE(StartProgram(0));
  QTest::qWait(1600);  // past the time in which a new window's moves are fitted
  sheets::TActForm* w = sheets::SheetForm(1);
  ASSERT_NE(w, nullptr);
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    block::StartPartMaking();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // The window manager frames and places the window a moment later; the
    // place is read once it has had time to settle.
    QTest::qWait(1800);
    screentest::Settle();
    const QRect frame = FrameOnServer(w);
    for (QWidget* tool : {app::Windows.Form2, app::Windows.Form4}) {
      ASSERT_TRUE(tool && tool->isVisible());
      const QRect t = FrameOnServer(tool);
      EXPECT_FALSE(frame.intersects(t)) << "the part-making window at " << frame.x() << "," << frame.y() << " "
                                        << frame.width() << "x" << frame.height() << " under "
                                        << tool->objectName().toStdString() << " at " << t.x() << "," << t.y() << " "
                                        << t.width() << "x" << t.height();
    }
    EXPECT_TRUE(app::AvailableArea(w).contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                                       << frame.height();
    app::CloseDocument(1);
    screentest::Settle();
  }
}

// The table editor's window is a table edit's only way out: quick clicks on
// the sheet window's scroll bar while a table is edited, a click on the
// sheet and clicks on the editor's own buttons leave it above the sheet
// window, where the pointer reaches it.
TEST(TableEditorOnOneDisplay, TheEditorWindowStaysAboveTheSheetWhileTheEditLasts) {
  if (qEnvironmentVariableIsEmpty(kModeVariable)) GTEST_SKIP() << "runs in the program WindowStackingOnX starts on its X server";
  ASSERT_TRUE(StartProgram(1));
  QTest::qWait(1600);  // past the time in which a new window's moves are fitted
  sheets::TActForm* sheet = sheets::SheetForm(1);
  ASSERT_TRUE(sheet && sheet->isVisible());
  screentest::PickTableOnSheetOne();
  freeinput::InHooks.BeginTableEdit(1, 120, 80);
  QWidget* editor = sheets::Windows.HyoEditForm;
  ASSERT_TRUE(editor && editor->isVisible()) << "the table edit has begun";
  QTest::qWait(600);
  screentest::Settle();
  const QRect at = PlaceOnServer(sheet).rect;
  // Quick clicks on a scroll bar's arrows and trough.
  const auto quickClicksOn = [&at, sheet](QWidget* bar, bool vertical) {
    const QPoint origin = at.topLeft() + bar->mapTo(sheet, QPoint(0, 0));
    const int w = bar->width(), h = bar->height();
    const std::vector<QPoint> spots =
        vertical ? std::vector<QPoint>{{w / 2, h - 6}, {w / 2, 6}, {w / 2, h / 2}, {w / 2, h - 30}}
                 : std::vector<QPoint>{{w - 6, h / 2}, {6, h / 2}, {w / 2, h / 2}, {w - 30, h / 2}};
    for (const QPoint p : spots)
      RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(origin.x() + p.x()),
                                          QString::number(origin.y() + p.y()), QStringLiteral("click"),
                                          QStringLiteral("--repeat"), QStringLiteral("4"), QStringLiteral("--delay"),
                                          QStringLiteral("30"), QStringLiteral("1")});
  };
  const struct {
    const char* what;
    std::function<void()> run;
  } steps[] = {
      {"quick clicks on the vertical scroll bar", [&] { quickClicksOn(sheet->ScrollBar2, true); }},
      {"quick clicks on the horizontal scroll bar", [&] { quickClicksOn(sheet->ScrollBar1, false); }},
      {"a click on the sheet beside the table", [&] { QuickClickAt(at.topLeft() + QPoint(600, 400)); }},
      {"clicks on the editor's buttons",
       [&] {
         for (const char* name : {"MagnifyButton", "ReduceButton", "MagnifyButton"})
           if (auto* b = editor->findChild<QWidget*>(QString::fromLatin1(name)); b && b->isVisible())
             QuickClickAt(PlaceOnServer(editor).rect.topLeft() + b->mapTo(editor, b->rect().center()));
       }},
      {"quick clicks on the scroll bar again", [&] { quickClicksOn(sheet->ScrollBar2, true); }},
      {"a click on a cell of the table", [&] { QuickClickAt(at.topLeft() + QPoint(170, 100)); }},
      {"quick clicks on the scroll bar with a cell picked", [&] { quickClicksOn(sheet->ScrollBar2, true); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    QTest::qWait(300);
    screentest::Settle();
    ASSERT_TRUE(editor->isVisible()) << "the edit goes on";
    std::string fault;
    QElapsedTimer t;
    t.start();
    do {
      QTest::qWait(60);
      const std::vector<WId> order = Stacking();
      const auto pos = [&order](QWidget* x) {
        const auto it = std::find(order.begin(), order.end(), XId(x));
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
      };
      fault = pos(editor) < 0 ? "not in the server's stacking" : pos(editor) < pos(sheet) ? "under the sheet window" : "";
    } while (!fault.empty() && t.elapsed() < 3000);
    EXPECT_EQ(fault, "");
  }
  // The end button, clicked through the server, ends the edit.
  QWidget* end = editor->findChild<QWidget*>(QStringLiteral("HyoToolEnd"));
  ASSERT_NE(end, nullptr);
  QuickClickAt(PlaceOnServer(editor).rect.topLeft() + end->mapTo(editor, end->rect().center()));
  QElapsedTimer t;
  t.start();
  while (editor->isVisible() && t.elapsed() < 5000) QTest::qWait(50);
  EXPECT_FALSE(editor->isVisible()) << "the end button reached";
}

// A path typed for the file dialog opened while a paragraph box's editor
// is open on the sheet goes into the dialog: the keys reach only the window
// that shows the caret, and the paragraph keeps its text. (Twice: the
// editor opened again the second time.)
TEST(TypingIntoTheFileDialogOnOneDisplay, APathTypedThereLeavesTheParagraphEditorAlone) {
  if (qEnvironmentVariableIsEmpty(kModeVariable)) GTEST_SKIP() << "runs in the program WindowStackingOnX starts on its X server";
  ASSERT_TRUE(StartProgram(1));
  QTest::qWait(1600);
  app::TForm1* f = app::Windows.Form1;
  sheets::TActForm* sheet = sheets::SheetForm(1);
  ASSERT_TRUE(sheet && sheet->isVisible());
  const QPoint at = PlaceOnServer(sheet).rect.topLeft();
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    freeinput::FreeModeFlag = 1;
    freeinput::SelectTextTool(true);
    freeinput::Free.MultiLineText = true;
    QuickClickAt(at + QPoint(300, 200 + 60 * time));
    QTest::qWait(200);
    QuickClickAt(at + QPoint(420, 240 + 60 * time));
    QElapsedTimer t;
    t.start();
    while (!sheet->Memo1->isVisible() && t.elapsed() < 3000) QTest::qWait(50);
    ASSERT_TRUE(sheet->Memo1->isVisible()) << "the paragraph box's editor is open";
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("abc")});
    t.restart();
    while (sheet->Memo1->toPlainText() != QLatin1String("abc") && t.elapsed() < 3000) QTest::qWait(50);
    ASSERT_EQ(sheet->Memo1->toPlainText().toStdString(), "abc") << "the editor takes the keys";
    QString typed;
    bool shown = false;
    screentest::WhileModal([f] { f->Item(QStringLiteral("OpenItem"))->trigger(); },
                           [&](QWidget* m) {
                             shown = true;
                             QTest::qWaitForWindowExposed(m);
                             QTest::qWait(300);
                             RunTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("/tmp/none")});
                             QTest::qWait(300);
                             for (QLineEdit* e : m->findChildren<QLineEdit*>())
                               if (e->isVisible() && e->text().contains(QStringLiteral("none"))) typed = e->text();
                             if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
                           },
                           30000);
    ASSERT_TRUE(shown) << "the file dialog opened";
    EXPECT_EQ(typed.toStdString(), "/tmp/none") << "the dialog took the path";
    EXPECT_EQ(sheet->Memo1->toPlainText().toStdString(), "abc") << "the paragraph's editor kept its text";
    // The box ends as the next click on the sheet ends it.
    QuickClickAt(at + QPoint(700, 500));
    QTest::qWait(300);
    screentest::Settle();
    freeinput::BackToSelectTool();
    screentest::Settle();
  }
}

namespace {

// A click through the server as a hand gives it: the button held a moment.
void HandClick(const QPoint& at) {
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
  QTest::qWait(150);
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousedown"), QStringLiteral("1")});
  QTest::qWait(120);
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
}

// A click whose press and release reach the server in one instant.
void QuickClick(const QPoint& at) {
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
  QTest::qWait(150);
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
}

// The pointer coming onto the button and clicking there at once, press and
// release in one instant: the release can reach the server while the menu
// still holds the pointer, and the toolkit then hands it to no window.
void ArrivingClick(const QPoint& at) {
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                      QStringLiteral("click"), QStringLiteral("1")});
}

// The button let go while the menu still holds the pointer, after the
// program has taken the press that closes it: the release goes to the menu
// and is read once the menu has closed, the order in which the toolkit was
// seen to hand the release to no window.
class ReleaseAtMenuPress : public QObject {
 public:
  ReleaseAtMenuPress() { qApp->installEventFilter(this); }
  ~ReleaseAtMenuPress() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (done_ || e->type() != QEvent::MouseButtonPress || !e->spontaneous() || !w || w->windowType() != Qt::Popup)
      return false;
    done_ = true;
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
    // The server has the release before the menu closes.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return false;
  }

 private:
  bool done_ = false;
};

void ReleaseUnderTheMenu(const QPoint& at) {
  ReleaseAtMenuPress release;
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
  QTest::qWait(150);
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousedown"), QStringLiteral("1")});
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 1000) QTest::qWait(20);
}

}  // namespace

// A line drawn on a maximised sheet window, then Escape, which opens the
// selection menu at the pointer as a right click does: the first click on
// a tool bar button of the main window closes the menu and runs the button,
// each palette and dialog opening at once; a palette's button also under a
// quick click, its press and release in one instant, also as the pointer
// arrives on it.
TEST(MenuClickThroughOnOneDisplay, EachPaletteAndDialogOfTheToolBarOpensAtTheFirstClick) {
  if (qEnvironmentVariableIsEmpty(kModeVariable)) GTEST_SKIP() << "runs in the program WindowStackingOnX starts on its X server";
  ASSERT_TRUE(StartProgram(1));
  app::TForm1* f = app::Windows.Form1;
  sheets::TActForm* sheet = sheets::SheetForm(1);
  ASSERT_NE(sheet, nullptr);
  const QRect area = f->screen()->availableGeometry();
  if (UnderWindowManager()) sheet->showMaximized();
  else sheet->setGeometry(area);
  sheets::FocusActiveSheet();
  ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
  QTest::qWait(300);

  // The user's steps on the sheet; true when the menu is open.
  const auto lineThenEscape = [sheet] {
    freeinput::SelectFreeTool(2);
    for (const QPoint p : {QPoint(420, 300), QPoint(640, 420)}) {
      const QPoint g = sheet->mapToGlobal(p);
      RunTool(QStringLiteral("xdotool"),
              {QStringLiteral("mousemove"), QString::number(g.x()), QString::number(g.y()), QStringLiteral("click"), QStringLiteral("1")});
      QTest::qWait(200);
    }
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    QElapsedTimer t;
    t.start();
    while (!QApplication::activePopupWidget() && t.elapsed() < 5000) QTest::qWait(20);
    QTest::qWait(200);
    return QApplication::activePopupWidget() != nullptr;
  };
  const auto buttonCentre = [f](const char* name) {
    QToolButton* b = f->Button(QString::fromLatin1(name));
    return b ? b->mapToGlobal(b->rect().center()) : QPoint();
  };

  const struct {
    const char* name;
    const char* button;
    QWidget* window;
  } palettes[] = {
      {"architectural palette", "ToolButton19", generators::TateguForm1()},
      {"part chooser", "ToolButton52", app::Windows.SelectTerm},
      {"layer window", "ToolButton49", app::Windows.Layer},
      {"overview", "ToolButton21", app::Windows.Viewer},
      {"parts box", "ToolButton11", app::Windows.Form2},
      {"drawing-tool palette", "ToolButton12", app::Windows.Form4},
  };
  const struct {
    const char* name;
    void (*click)(const QPoint&);
    int rounds;
  } clicks[] = {
      // First, while the menus are new: the lost release comes in some of
      // these only, a few rounds.
      {"a click as the pointer arrives", ArrivingClick, 3},
      {"a release the menu takes", ReleaseUnderTheMenu, 1},
      {"a held click", HandClick, 1},
      {"a quick click", QuickClick, 1},
  };
  for (const auto& how : clicks) {
    for (int round = 0; round < how.rounds; ++round) {
      for (const auto& k : palettes) {
        SCOPED_TRACE(k.name);
        SCOPED_TRACE(how.name);
        ASSERT_NE(k.window, nullptr);
        k.window->hide();
        screentest::Settle();
        ASSERT_TRUE(lineThenEscape()) << "Escape opened no menu";
        how.click(buttonCentre(k.button));
        QElapsedTimer t;
        t.start();
        while (!k.window->isVisible() && t.elapsed() < 5000) QTest::qWait(20);
        EXPECT_TRUE(k.window->isVisible()) << "not opened by the first click";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        QTest::qWait(200);
        // Closed again, so that it lies over no button the next case clicks.
        k.window->hide();
        screentest::Settle();
      }
    }
  }

  // A dialog: the new table's.
  ASSERT_TRUE(lineThenEscape()) << "Escape opened no menu";
  const QPoint table = buttonCentre("ToolButton20");
  const bool opened = screentest::WhileModal(
      [table] {
        InputSeen seen;
        HandClick(table);
        QElapsedTimer t;
        t.start();
        while (!seen.dialogShown && t.elapsed() < 5000) QTest::qWait(20);
      },
      [](QWidget* m) {
        if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
        else m->close();
      },
      10000);
  EXPECT_TRUE(opened) << "the new table's dialog not opened by the first click";

  // The menu bar's ファイル: the click drops its menu, it stays open, and the
  // screen shows it. The sheet window is the active one, as after the
  // user's own clicks there (on a bare server the clicks before made the
  // main window active): the main window turned active under the open menu
  // would come over it, the button lit and no menu to be seen.
  sheets::FocusActiveSheet();
  ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
  ASSERT_TRUE(lineThenEscape()) << "Escape opened no menu";
  ASSERT_FALSE(f->isActiveWindow());
  QToolButton* file = f->Button(QStringLiteral("ToolButton33"));
  ASSERT_TRUE(file && file->menu());
  // The button runs its menu in a loop of its own: it is watched, read off
  // the screen and shut once it has stayed open a while, from a timer.
  int openTicks = 0;
  QImage shown, painted;
  QTimer watch;
  watch.setInterval(50);
  QObject::connect(&watch, &QTimer::timeout, [&, file] {
    QMenu* menu = file->menu();
    if (QApplication::activePopupWidget() != menu) return;
    if (++openTicks < 6) return;
    const QRect r = menu->geometry();
    shown = menu->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage().convertToFormat(QImage::Format_RGB32);
    painted = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    menu->close();
  });
  watch.start();
  HandClick(buttonCentre("ToolButton33"));
  QElapsedTimer t;
  t.start();
  while (openTicks < 6 && t.elapsed() < 5000) QTest::qWait(20);
  watch.stop();
  EXPECT_GE(openTicks, 6) << "the file menu not open, or not staying open, after the first click";
  if (openTicks >= 6) {
    const screentest::Diff d = screentest::Compare(shown, painted);
    EXPECT_EQ(d.count, 0) << "the screen does not show the open file menu: " << d.Describe();
  }
  if (QWidget* open = QApplication::activePopupWidget()) open->close();
}

// "印刷範囲の設定" on a maximised sheet window 1, the drawing-tool palette
// and the parts box where they start, over the sheet's corner and disabled
// by the mode: the user's click on the panel's button reaches it and ends
// the mode.
TEST(PrintRangePanelOnOneDisplay, TheConfirmButtonTakesTheUsersClick) {
  if (qEnvironmentVariableIsEmpty(kModeVariable)) GTEST_SKIP() << "runs in the program WindowStackingOnX starts on its X server";
  ASSERT_TRUE(StartProgram(1));
  app::TForm1* f = app::Windows.Form1;
  sheets::TActForm* sheet = sheets::SheetForm(1);
  ASSERT_NE(sheet, nullptr);
  const QRect area = f->screen()->availableGeometry();
  if (UnderWindowManager()) sheet->showMaximized();
  else sheet->setGeometry(area);
  sheets::FocusActiveSheet();
  ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
  QTest::qWait(300);
  sheets::CurrentSurface() = 1;
  f->ToolButton33MouseMove();
  f->Item(QStringLiteral("Parea"))->trigger();
  screentest::Settle();
  QTest::qWait(500);
  ASSERT_EQ(app::Commands.PrintRangeEdit, 1);
  auto* confirm = sheet->Panel9->findChild<QToolButton*>(QStringLiteral("SpeedButton94"));
  ASSERT_TRUE(confirm && confirm->isVisible());
  // The palettes do lie over the place, or the case shows nothing.
  const QPoint c = confirm->mapToGlobal(confirm->rect().center());
  EXPECT_TRUE(app::Windows.Form4->frameGeometry().contains(c) || app::Windows.Form2->frameGeometry().contains(c));
  // A click on the disabled drawing-tool palette (the window manager raises
  // and activates it) leaves the panel over it; Escape, the keyboard where
  // the click put it, leaves the mode.
  QWidget* panel = sheet->Panel9;
  const auto panelOnTop = [panel] {
    QElapsedTimer t;
    t.start();
    bool over = false;
    do {
      QTest::qWait(100);
      const std::vector<WId> order = Stacking();
      const auto at = [&order](QWidget* x) {
        const auto it = std::find(order.begin(), order.end(), XId(x));
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
      };
      over = at(panel) > at(app::Windows.Form4) && at(panel) > at(app::Windows.Form2) && at(panel) > at(sheets::SheetForm(1));
    } while (!over && t.elapsed() < 3000);
    return over;
  };
  const QPoint onPalette = app::Windows.Form4->mapToGlobal(QuietPoint(app::Windows.Form4));
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(onPalette.x()), QString::number(onPalette.y())});
  QTest::qWait(150);
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
  QTest::qWait(500);
  EXPECT_TRUE(panelOnTop()) << "the clicked palette came over the panel";
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
  QElapsedTimer left;
  left.start();
  while (app::Commands.PrintRangeEdit != 0 && left.elapsed() < 5000) QTest::qWait(20);
  EXPECT_EQ(app::Commands.PrintRangeEdit, 0) << "Escape did not leave the mode";
  EXPECT_TRUE(app::Windows.Form4->isEnabled());
  // Once more, left by the panel's button.
  f->ToolButton33MouseMove();
  f->Item(QStringLiteral("Parea"))->trigger();
  screentest::Settle();
  QTest::qWait(500);
  ASSERT_EQ(app::Commands.PrintRangeEdit, 1);
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(c.x()), QString::number(c.y())});
  QTest::qWait(150);
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
  QElapsedTimer t;
  t.start();
  while (app::Commands.PrintRangeEdit != 0 && t.elapsed() < 5000) QTest::qWait(20);
  EXPECT_EQ(app::Commands.PrintRangeEdit, 0) << "the click did not reach the panel's button";
  EXPECT_TRUE(app::Windows.Form4->isEnabled());
}

// The tool windows the tool bar opens come where the server shows them
// clear of the main window, the palettes and each other. Each given the
// keyboard by the user's click on it through the server closes on Escape
// (on a bare server there is no close box), and so does the one whose
// button the user clicked, which gave the keyboard back to the sheet
// window; the keyboard goes back to the sheet window.
TEST(ToolWindowEscapeOnOneDisplay, EachToolWindowClosesOnEscape) {
  if (qEnvironmentVariableIsEmpty(kModeVariable)) GTEST_SKIP() << "runs in the program WindowStackingOnX starts on its X server";
  ASSERT_TRUE(StartProgram(1));
  app::TForm1* f = app::Windows.Form1;
  sheets::TActForm* sheet = sheets::SheetForm(1);
  ASSERT_NE(sheet, nullptr);
  const struct {
    const char* name;
    const char* button;
    std::function<QWidget*()> window;
    std::function<QPoint(QWidget*)> ownButton;  // a point of a button that hands the keyboard to the sheet
  } tools[] = {
      {"architectural palette", "ToolButton19", [] { return static_cast<QWidget*>(generators::TateguForm1()); },
       [](QWidget* w) { return static_cast<generators::TTateguForm1*>(w)->Image23->mapTo(w, QPoint(10, 7)); }},
      {"rotation palette", "ToolButton28", [] { return static_cast<QWidget*>(sheets::RotForm()); },
       [](QWidget* w) {
         QWidget* b = static_cast<sheets::TRotForm*>(w)->Button(2);
         return b->mapTo(w, b->rect().center());
       }},
      {"part chooser", "ToolButton52", [] { return static_cast<QWidget*>(app::Windows.SelectTerm); }, nullptr},
      {"numeric input", "ToolButton31", [] { return static_cast<QWidget*>(freeinput::ValueInputForm()); }, nullptr},
  };
  // The frame as the server shows it: the client and the window manager's
  // borders round it.
  const auto frameOnServer = [](QWidget* w) {
    const QRect client = PlaceOnServer(w).rect;
    const QString extents = RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(XId(w)), QStringLiteral("_NET_FRAME_EXTENTS")});
    const int eq = extents.indexOf(QLatin1Char('='));
    if (eq < 0) return client;
    const QStringList m = extents.mid(eq + 1).split(QLatin1Char(','));
    if (m.size() != 4) return client;
    return client.adjusted(-m[0].trimmed().toInt(), -m[2].trimmed().toInt(), m[1].trimmed().toInt(), m[3].trimmed().toInt());
  };
  std::vector<QWidget*> opened;
  for (const auto& k : tools) {
    f->Button(QString::fromLatin1(k.button))->click();
    QWidget* w = k.window();
    ASSERT_TRUE(w && w->isVisible()) << k.name;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w)) << k.name;
    opened.push_back(w);
  }
  QTest::qWait(1600);  // past the time in which the window manager places them
  {
    std::vector<std::pair<std::string, QRect>> frames;
    for (QWidget* w : {static_cast<QWidget*>(f), static_cast<QWidget*>(app::Windows.Form2), static_cast<QWidget*>(app::Windows.Form4)})
      frames.emplace_back(w->objectName().toStdString(), frameOnServer(w));
    for (size_t i = 0; i < opened.size(); ++i) {
      const QRect r = frameOnServer(opened[i]);
      for (const auto& [other, o] : frames)
        EXPECT_FALSE(r.intersects(o)) << tools[i].name << " " << Describe({r}) << " covers " << other << " " << Describe({o});
      frames.emplace_back(tools[i].name, r);
    }
  }
  for (QWidget* w : opened) w->close();
  screentest::Settle();
  for (const auto& k : tools) {
    for (const bool onButton : {false, true}) {
      if (onButton && !k.ownButton) continue;
      SCOPED_TRACE(k.name);
      SCOPED_TRACE(onButton ? "a click on its button" : "a click on the window");
      f->Button(QString::fromLatin1(k.button))->click();
      QWidget* w = k.window();
      ASSERT_TRUE(w && w->isVisible());
      ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
      QTest::qWait(300);
      // A spot of the window's own whose click runs no command, or its button.
      const QString info = RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(XId(w))});
      const auto field = [&info](const char* label) {
        const int i = info.indexOf(QLatin1String(label));
        return i < 0 ? 0 : info.mid(i + static_cast<int>(strlen(label))).section('\n', 0, 0).trimmed().toInt();
      };
      const QPoint at = QPoint(field("Absolute upper-left X:"), field("Absolute upper-left Y:")) + (onButton ? k.ownButton(w) : QuietPoint(w));
      RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
      QTest::qWait(150);
      RunTool(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
      QElapsedTimer t;
      t.start();
      QWidget* keyboard = onButton ? static_cast<QWidget*>(sheet) : w;
      while (!keyboard->isActiveWindow() && t.elapsed() < 5000) QTest::qWait(20);
      ASSERT_TRUE(keyboard->isActiveWindow()) << "the click did not give it the keyboard";
      QTest::qWait(150);
      QPointer<QWidget> alive(w);
      RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
      t.restart();
      while (alive && alive->isVisible() && t.elapsed() < 5000) QTest::qWait(20);
      EXPECT_TRUE(!alive || !alive->isVisible()) << "still shown after Escape";
      t.restart();
      while (!sheet->isActiveWindow() && t.elapsed() < 5000) QTest::qWait(20);
      EXPECT_TRUE(sheet->isActiveWindow()) << "the keyboard did not go back to the sheet window";
      if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
      freeinput::ResetFreeTool();
      screentest::Settle();
    }
  }
}

// The overview closed by the user (its close box under a window manager)
// and shown again by the view button stands where the button puts it, at
// the right end of the bar, not where the window manager puts a new window
// (over the menus at the top left); the menu item does the same.
TEST(OverviewPlaceOnOneDisplay, TheViewButtonPutsItBackAtTheRightEndOfTheBar) {
  if (qEnvironmentVariableIsEmpty(kModeVariable)) GTEST_SKIP() << "runs in the program WindowStackingOnX starts on its X server";
  ASSERT_TRUE(StartProgram(1));
  app::TForm1* f = app::Windows.Form1;
  QWidget* v = app::Windows.Viewer;
  ASSERT_NE(v, nullptr);
  // The frame's left edge as the server has it: the client's place less
  // the frame's left border the window manager states (none on a bare
  // server). The program's own idea of its frame lags behind while the
  // window manager frames the window again.
  const auto frameLeft = [v] {
    const QString id = QString::number(XId(v));
    const QString info = RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const int i = info.indexOf(QLatin1String("Absolute upper-left X:"));
    const int client = info.mid(i + 22).section('\n', 0, 0).trimmed().toInt();
    const QString extents = RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
    const int eq = extents.indexOf(QLatin1Char('='));
    const int border = eq < 0 ? 0 : extents.mid(eq + 1).section(',', 0, 0).trimmed().toInt();
    return client - border;
  };
  for (const char* command : {"ToolButton21", "N19"}) {
    SCOPED_TRACE(command);
    if (!v->isVisible()) f->ToolButton21Click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    QTest::qWait(300);
    const int placed = frameLeft();
    ASSERT_GT(placed, f->width() / 2) << "the overview does not start at the bar's right end";
    // Three times: the window manager's placement of a mapped-again window
    // does not always win the race with the program's own.
    for (int round = 1; round <= 3; ++round) {
      v->close();  // as its close box does
      QTest::qWait(300);
      ASSERT_FALSE(v->isVisible());
      if (std::string_view(command) == "N19") f->Item(QStringLiteral("N19"))->trigger();
      else f->ToolButton21Click();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
      QTest::qWait(1500);
      // Within the window manager's one-pixel border: openbox takes the
      // place asked of a mapped-again window for its frame's outer edge.
      EXPECT_NEAR(frameLeft(), placed, 1) << "the overview came back elsewhere, round " << round;
    }
  }
}
