// Every window and dialog the program opens lies wholly inside the screen's
// available area, clear of the main window's bar (only the overview's place
// is at the bar's right end), and shows each of its captions whole; on a
// 1920 x 1080 and on a 1366 x 768 screen. The screen size is fixed when a
// program starts, so each size runs in a program of its own.
#include "app/main_window.h"
#include "app/windows.h"
#include "app/window_places.h"
#include "app/document_io.h"
#include "block/ui/device_chooser.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/ui/message_box_window.h"
#include "sheets/rotation_palette.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"
#include "support/test_env.h"
#include "text/ui/dot_form.h"
#include "text/ui/free_text_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr const char* kScreenVariable = "KORVAL2_TEST_SCREEN";

QString Plain(QString t) {
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove('&');
  t.replace(QChar(1), QChar('&'));
  return t;
}

int Widest(const QFontMetrics& fm, const QString& text) {
  int w = 0;
  for (const QString& line : text.split('\n')) w = std::max(w, fm.horizontalAdvance(line));
  return w;
}

// Captions of window w that its controls cut: labels, buttons, check and
// radio boxes, group box titles, combo boxes' texts and the window title.
std::vector<std::string> CutCaptions(QWidget* w) {
  std::vector<std::string> cut;
  const auto note = [&cut](const char* kind, const QString& text, int need, int room) {
    if (need > room)
      cut.push_back(std::string(kind) + " \"" + text.toStdString() + "\" needs " + std::to_string(need) + ", has " +
                    std::to_string(room));
  };
  for (QLabel* l : w->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(w) || l->text().isEmpty() || l->wordWrap() || Qt::mightBeRichText(l->text())) continue;
    const QString t = l->buddy() ? Plain(l->text()) : l->text();
    const int room = l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent());
    note("label", t, Widest(QFontMetrics(l->font()), t), room);
  }
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(w) || b->text().isEmpty()) continue;
    const QString t = Plain(b->text());
    const int need = Widest(QFontMetrics(b->font()), t);
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    if (qobject_cast<QCheckBox*>(b)) {
      note("check box", t, need, b->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, b).width());
    } else if (qobject_cast<QRadioButton*>(b)) {
      note("radio button", t, need, b->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, b).width());
    } else if (auto* tb = qobject_cast<QToolButton*>(b)) {
      if (tb->toolButtonStyle() == Qt::ToolButtonIconOnly && !tb->icon().isNull()) continue;
      if (tb->objectName() == QLatin1String("qt_toolbar_ext_button")) continue;
      const int icon = tb->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tb->icon().isNull()
                           ? tb->iconSize().width() + 4
                           : 0;
      note("button", t, need, tb->width() - 4 - icon);
    } else {
      note("button", t, need, b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b).width());
    }
  }
  for (QGroupBox* g : w->findChildren<QGroupBox*>())
    if (g->isVisibleTo(w) && !g->title().isEmpty())
      note("group title", Plain(g->title()), QFontMetrics(g->font()).horizontalAdvance(Plain(g->title())), g->width() - 12);
  for (QComboBox* c : w->findChildren<QComboBox*>()) {
    if (!c->isVisibleTo(w) || c->currentText().isEmpty()) continue;
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
    note("combo box", c->currentText(), QFontMetrics(c->font()).horizontalAdvance(c->currentText()), field.width());
  }
  // The title bar holds the title beside the window's buttons.
  if (!w->windowTitle().isEmpty() && w != app::Windows.Form1)
    note("title", w->windowTitle(), app::TitleWidth(w->windowTitle(), w->font()), w->width());
  return cut;
}

// Everything wrong with where window w is and what it shows.
std::vector<std::string> Faults(QWidget* w) {
  std::vector<std::string> out;
  if (!w || !w->isVisible()) return {"not shown"};
  screentest::Settle();
  const QRect area = w->screen()->availableGeometry();
  const QRect f = w->frameGeometry();
  const auto rect = [](const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
  };
  if (!area.contains(f)) out.push_back("frame " + rect(f) + " runs out of the screen area " + rect(area));
  const QRect bar = app::Windows.Form1->frameGeometry();
  // Clear of the bar unless the window is taller than the room below it.
  if (w != app::Windows.Form1 && !w->property(app::kOverBarProperty).toBool() && f.intersects(bar) &&
      f.height() <= area.bottom() - bar.bottom())
    out.push_back("frame " + rect(f) + " covers the main window " + rect(bar));
  for (std::string& c : CutCaptions(w)) out.push_back(std::move(c));
  return out;
}

QWidget* TopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name)) return w;
  return nullptr;
}

class Walk {
 public:
  void Check(const std::string& name, QWidget* w) {
    for (const std::string& f : Faults(w)) ADD_FAILURE() << name << ": " << f;
  }
  // Opens a modal dialog with `open` and checks it while it runs.
  void CheckModal(const std::string& name, const std::function<void()>& open) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m || !m->isVisible()) return;
      poll.stop();
      seen = true;
      Check(name, m);
      m->close();
    });
    poll.start();
    // A modal loop whose dialog is not on the screen would never end.
    QTimer::singleShot(5000, [&] {
      if (seen) return;
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    open();
    poll.stop();
    screentest::Settle();
    EXPECT_TRUE(seen) << name << " did not open";
  }
};

}  // namespace

TEST(WindowFrames, EveryWindowOpensInsideTheScreenOnBothScreenSizes) {
  const QString dir = testenv::ScratchDir(QStringLiteral("window-frames"));
  for (const QSize size : {QSize(1920, 1080), QSize(1366, 768)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    const QString config = dir + QStringLiteral("/screen%1.json").arg(size.width());
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
                           "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                .arg(size.width())
                .arg(size.height())
                .toUtf8());
    f.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QString::fromLatin1(kScreenVariable), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=WindowFramesOnOneScreen.*")});
    ASSERT_TRUE(p.waitForFinished(300000));
    const QString log = QString::fromLocal8Bit(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[       OK ] WindowFramesOnOneScreen"))) << log.toStdString();
  }
}

TEST(WindowFramesOnOneScreen, OpenEachWindowAndDialog) {
  const QString screen = qEnvironmentVariable(kScreenVariable);
  if (screen.isEmpty()) GTEST_SKIP() << "runs in the program that WindowFrames starts with a screen of its size";
  ASSERT_EQ(QStringLiteral("%1x%2")
                .arg(QGuiApplication::primaryScreen()->geometry().width())
                .arg(QGuiApplication::primaryScreen()->geometry().height()),
            screen);
  screentest::PrepareProgram(plat::MbAnswer::Yes);
  ASSERT_TRUE(app::CreateLongLivedWindows());
  app::TForm1* f = app::Windows.Form1;
  f->show();
  f->FormShow({QStringLiteral("korval2")});
  screentest::Settle();
  Walk walk;
  walk.Check("main window", f);
  walk.Check("parts box", app::Windows.Form2);
  walk.Check("drawing-tool palette", app::Windows.Form4);
  walk.Check("overview", app::Windows.Viewer);
  EXPECT_FALSE(app::Windows.Form4->frameGeometry().intersects(app::Windows.Form2->frameGeometry()))
      << "the drawing-tool palette covers the parts box";
  // The overview stands at the bar's right end, clear of its buttons (a
  // tool bar wider by itself than the row left of the overview keeps the
  // buttons that do not fit in its extension menu).
  for (QToolButton* b : f->findChildren<QToolButton*>()) {
    if (!b->isVisible()) continue;
    const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
    EXPECT_FALSE(r.intersects(app::Windows.Viewer->frameGeometry())) << "the overview covers " << b->objectName().toStdString();
  }
  files::NewDocument();
  files::NewDocument();
  walk.Check("sheet window 1", sheets::SheetForm(1));
  walk.Check("sheet window 2", sheets::SheetForm(2));
  f->Button(QStringLiteral("ToolButton49"))->click();
  walk.Check("layer window", app::Windows.Layer);
  f->Button(QStringLiteral("ToolButton52"))->click();
  walk.Check("part chooser", app::Windows.SelectTerm);
  f->Item(QStringLiteral("N56"))->trigger();
  walk.Check("numeric input", TopLevel("SuutiForm"));
  f->Item(QStringLiteral("N32"))->trigger();
  walk.Check("rotation palette", sheets::RotForm());
  textui::DotForm()->ShowPointPalette();
  walk.Check("point palette", textui::DotForm());
  textui::DotForm()->OpenSearchPalette();
  walk.Check("search palette", textui::DotForm());
  walk.CheckModal("selection filter", [f] { f->Item(QStringLiteral("N55"))->trigger(); });
  walk.CheckModal("environment settings", [f] { f->Item(QStringLiteral("K36"))->trigger(); });
  walk.CheckModal("multi-copy", [f] { f->CopyMultiToolButtonClick(); });
  const QRect area = f->screen()->availableGeometry();
  // The text editor asked for at the screen's bottom right corner.
  walk.CheckModal("text editor", [&] { textui::FreeTextForm()->ShowForText(area.right() - 5, area.bottom() - 5); });
  // A message box while the overview (at the top right) is the active window.
  app::Windows.Viewer->activateWindow();
  plat::InstallMessageWindow();
  walk.CheckModal("message box", [] {
    plat::MessageWindow.Ask({QString::fromUtf8("ファイルが見つかりません。"), QStringLiteral("KORVAL2"), plat::MbButtons::Ok,
                             plat::MbIcon::Warning});
  });
  plat::SetMessageResponder({});
}
