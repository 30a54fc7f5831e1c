// The session: the program started as its start-up does, the user steps
// played through its windows, and the generator that draws the next step.
#include "sequences/session_internal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "app/commands/input_form.h"
#include "app/document/document_io.h"
#include "app/document/file_dialogs.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "block/ui/parts_box.h"
#include "free/input/ui/tool_palette.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/message_box.h"
#include "platform/shell.h"
#include "sheets/sheet_tabs.h"
#include "sheets/sheet_window.h"
#include "support/fresh_state.h"
#include "support/input_method.h"
#include "support/screen_grab.h"
#include "support/test_env.h"

namespace seq {

// ------------------------------------------------------------------ steps

std::string Step::Line() const {
  std::string s = verb;
  for (const std::string& a : args) s += " " + a;
  return s;
}

bool Step::Parse(const std::string& line, Step& out) {
  std::istringstream in(line);
  std::string word;
  if (!(in >> word) || word[0] == '#') return false;
  out = {};
  out.verb = word;
  while (in >> word) out.args.push_back(word);
  return true;
}

std::string Write(const Steps& steps) {
  std::string out;
  for (const Step& s : steps) out += s.Line() + "\n";
  return out;
}

Steps Read(const std::string& text) {
  Steps steps;
  std::istringstream in(text);
  std::string line;
  Step s;
  while (std::getline(in, line))
    if (Step::Parse(line, s)) steps.push_back(s);
  return steps;
}

const char* const kBetweenClicks[] = {"key Ctrl+T", "menu 2 SelectAll1", "menuopen 4 esc", "menuopen 6 again",
                                      "key Ctrl+Q", "bar CopyfairToolButton", nullptr};

namespace {

int Int(const std::string& s) { return std::atoi(s.c_str()); }
std::string Str(int v) { return std::to_string(v); }
const std::string& Arg(const Step& s, size_t k) {
  static const std::string none;
  return k < s.args.size() ? s.args[k] : none;
}

Qt::MouseButton ButtonOf(const std::string& b) {
  return b == "R" ? Qt::RightButton : b == "M" ? Qt::MiddleButton : Qt::LeftButton;
}
Qt::KeyboardModifiers ModsOf(const std::string& m) {
  Qt::KeyboardModifiers mods;
  if (m.find('S') != std::string::npos) mods |= Qt::ShiftModifier;
  if (m.find('C') != std::string::npos) mods |= Qt::ControlModifier;
  if (m.find('A') != std::string::npos) mods |= Qt::AltModifier;
  return mods;
}

app::TForm1* Main() { return app::Windows.Form1; }
freeinput::TForm4* Palette() { return static_cast<freeinput::TForm4*>(app::Windows.Form4); }
block::TForm2* PartsBox() { return static_cast<block::TForm2*>(app::Windows.Form2); }

// The menu of the main window that holds an item among its own.
int MenuOf(const QString& item) {
  app::TForm1* f = Main();
  for (int m = 1; m <= 8; ++m)
    if (f && f->PopupMenu[static_cast<size_t>(m)])
      for (QAction* a : f->PopupMenu[static_cast<size_t>(m)]->actions())
        if (a->objectName() == item) return m;
  return 0;
}

// The tool buttons of the drawing-tool palette, by name.
std::vector<std::string> PaletteTools() {
  // Buttons that leave the palette's own settings (colours, patterns) or
  // start what another part of the vocabulary covers are left out.
  static const std::set<std::string> left{"SpeedButton122", "SpeedButton121", "SpeedButton25", "SpeedButton49"};
  std::vector<std::string> names;
  if (!Palette()) return names;
  for (QToolButton* b : Palette()->findChildren<QToolButton*>()) {
    const std::string n = b->objectName().toStdString();
    if (n.empty() || left.count(n) || n.rfind("qt_", 0) == 0 || n.rfind("Scroll", 0) == 0) continue;
    names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// The tool-bar buttons the steps press.
const char* const kBarButtons[] = {
    "NewFileButton", "UndoToolButton", "RedoToolButton", "CopyfairToolButton", "ToolButton1", "ToolButton2",
    "ToolButton3", "ToolButton4", "ToolButton6", "ToolButton7", "ToolButton29", "ToolButton11", "ToolButton12",
    "ToolButton13", "FreeEraseToolButton", "CopyOneToolButton", "ContCopyToolButton", "ToolButton26",
    "ToolButton55", "ToolButton41", "ToolButton58", "ToolButton42", "ToolButton43", "ToolButton18",
    "ToolButton25", "ToolButton50", "ToolButton17", "ToolButton28", "ToolButton31"};

// The menu items the steps choose (in the main window's own menus).
const char* const kMenuItems[] = {"NewItem",  "Parea", "UndoinMenu", "RedoinMenu", "N30",     "SelectAll1",
                                  "K6",       "K9",    "Cut1",       "CutCopy1",   "Paste1",  "Delete1",
                                  "Fukusha1", "N52",   "N53",        "N96",        "N97",     "N98",
                                  "N18",      "N17",   "ASaveItem",  "BlockToFreeF2"};

const char* const kKeys[] = {"Escape", "Escape", "Return", "Tab", "Left", "Right", "Up", "Down", "Delete",
                             "Home", "Backspace", "Space", "Shift+Return", "Ctrl+T", "Ctrl+C", "Ctrl+X",
                             "Ctrl+V", "Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+N", "Ctrl+G", "Ctrl+Shift+G",
                             "Ctrl+Q", "Ctrl+E", "F1", "Ctrl+L", "Ctrl+Alt+L", "Ctrl+M", "F5", "F6"};

const char* const kJapanese[] = {"配電盤", "分電盤", "機器名", "定格", "備考", "電灯", "動力", "ｱｲｳ", "設", "日本語"};

// Items of the sheet windows' pop-up menus a right click may take.
const char* const kPopupItems[] = {"K13", "K11", "BLOCKMODE1", "K34", "K33", "N187"};

// Tools that draw a figure by two clicks.
const char* const kTwoClickTools[] = {"FreeLineSpeedButton", "FreeRectSpeedButton", "SpeedButton2",
                                      "CircleSpeedButton", "EllipseSpeedButton", "FreeLinehvSpeedButton"};

template <size_t N>
const char* Pick(std::mt19937_64& r, const char* const (&list)[N]) {
  size_t n = N;
  while (n > 0 && list[n - 1] == nullptr) --n;
  return list[std::uniform_int_distribution<size_t>(0, n - 1)(r)];
}
int Uniform(std::mt19937_64& r, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); }
bool Chance(std::mt19937_64& r, double p) { return std::uniform_real_distribution<double>(0, 1)(r) < p; }

}  // namespace

sheets::TActForm* ShownSheet(int s) {
  if (!sheets::ValidSurface(s) || !sheets::Doc(s).FileOpen) return nullptr;
  sheets::TActForm* w = sheets::SheetForm(s);
  return w && w->isVisible() ? w : nullptr;
}

// ------------------------------------------------------------- start-up

Session::Impl::Impl() {
  x11 = QGuiApplication::platformName() == QLatin1String("xcb");
  testenv::StartFresh();
  scratch = testenv::ScratchDir(QStringLiteral("sequence"));
  screentest::PrepareProgram(plat::MbAnswer::No);
  // Questions are answered as the step says; other boxes OK.
  plat::SetMessageResponder([this](const plat::MessageRequest& r) {
    switch (r.buttons) {
      case plat::MbButtons::Ok: return plat::MbAnswer::Ok;
      case plat::MbButtons::OkCancel: return answer == 'y' ? plat::MbAnswer::Ok : plat::MbAnswer::Cancel;
      case plat::MbButtons::YesNo: return answer == 'y' ? plat::MbAnswer::Yes : plat::MbAnswer::No;
      case plat::MbButtons::YesNoCancel:
        return answer == 'y' ? plat::MbAnswer::Yes : answer == 'c' ? plat::MbAnswer::Cancel : plat::MbAnswer::No;
    }
    return plat::MbAnswer::Ok;
  });
  // A save asks for a new file in the session's folder; an open takes the
  // file the step names, else it is cancelled.
  files::SetFileDialogResponder([this](const files::FileDialogRequest& r) {
    files::FileDialogResult out;
    if (r.save) {
      out.accepted = true;
      out.files = {scratch + QStringLiteral("/drawing%1.kv2").arg(++saved)};
    } else if (!openChoice.isEmpty()) {
      out.accepted = true;
      out.files = {openChoice};
      openChoice.clear();
    }
    return out;
  });
  plat::SetShellHook([](const plat::ShellCall&) { return true; });
  // Menus and modal windows that come during a step are answered as the
  // step says; a timer finds them, as a user who looks and chooses.
  answerer.setInterval(10);
  QObject::connect(&answerer, &QTimer::timeout, [this] {
    // The answer runs from a timer of its own: a choice may open a modal
    // window, whose loop must see this timer fire again.
    if (answering || (!QApplication::activePopupWidget() && !QApplication::activeModalWidget())) return;
    answering = true;
    QTimer::singleShot(0, &answerer, [this] {
      answering = false;
      Answer();
    });
  });
  answerer.start();

  // The program as a user starts it: the main window, the two palettes,
  // and two new drawings, the second at 1/50 (the first keeps 1/100).
  if (!app::CreateLongLivedWindows()) return;
  Main()->FormShow({QStringLiteral("korval2")});
  Main()->show();
  Settle();
  const QRect places[3] = {{}, {200, 190, 820, 640}, {1040, 190, 820, 640}};
  for (int s = 1; s <= 2; ++s) {
    files::NewDocument();
    Settle();
    sheets::TActForm* w = sheets::SheetForm(s);
    if (!w) continue;
    w->setGeometry(places[s]);
    Activate(w);
    sheets::Surfaces.CurrentSurface = s;
    if (s == 2) {
      QComboBox* d = Main()->ComboBox9;
      d->setCurrentIndex(d->findText(QStringLiteral("50")));
      emit d->textActivated(d->currentText());
    }
    pointer[static_cast<size_t>(s)] = w->SheetArea().center();
  }
  for (QWidget* t : {app::Windows.Form2, app::Windows.Form4})
    if (t && !t->isVisible()) t->show();
  Activate(sheets::SheetForm(1));
  sheets::Surfaces.CurrentSurface = 1;
  Settle();
  runStart = lastPictures = TakePictures();
  runTop = undo::UndoStore.UndoTop;
}

Session::Impl::~Impl() {
  answerer.stop();
  plat::SetMessageResponder({});
  files::SetFileDialogResponder({});
  plat::SetShellHook({});
}

// Takes the item a step wants in a menu that dropped down (or closes it
// by Escape), and answers a modal window OK or cancel as the step says.
void Session::Impl::Answer() {
  if (QWidget* p = QApplication::activePopupWidget()) {
    auto* menu = qobject_cast<QMenu*>(p);
    QAction* take = nullptr;
    if (menu && !popupItem.empty())
      for (QAction* a : menu->actions())
        if (a->objectName().toStdString() == popupItem && a->isVisible() && a->isEnabled() && !a->menu()) take = a;
    popupItem.clear();
    if (take) {
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(take).center());
      if (menu->isVisible()) menu->close();
    } else {
      QTest::keyClick(p, Qt::Key_Escape);
      if (p->isVisible()) p->close();
    }
    return;
  }
  QWidget* m = QApplication::activeModalWidget();
  if (!m || !m->isVisible()) return;
  const bool ok = dialogOk;
  dialogOk = false;
  if (auto* form = dynamic_cast<app::TInputForm*>(m)) {
    if (ok) {
      if (form->SpinEdit1 && form->SpinEdit1->isVisible()) form->SpinEdit1->setValue(tableRows);
      if (form->SpinEdit2 && form->SpinEdit2->isVisible()) form->SpinEdit2->setValue(tableColumns);
      QTest::mouseClick(form->Button1, Qt::LeftButton);
    } else {
      QTest::mouseClick(form->Button2, Qt::LeftButton);
    }
  } else if (auto* box = qobject_cast<QMessageBox*>(m)) {
    if (QAbstractButton* b = ok ? box->defaultButton() : box->escapeButton()) b->click();
    else box->reject();
  } else if (ok) {
    QAbstractButton* okButton = nullptr;
    for (QDialogButtonBox* bb : m->findChildren<QDialogButtonBox*>())
      if (QPushButton* b = bb->button(QDialogButtonBox::Ok)) okButton = b;
    for (QPushButton* b : m->findChildren<QPushButton*>())
      if (!okButton && b->isVisible() && b->text().remove(QLatin1Char('&')).trimmed() == QLatin1String("OK"))
        okButton = b;
    if (okButton) QTest::mouseClick(okButton, Qt::LeftButton);
  }
  if (m->isVisible()) {
    if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
    else m->close();
  }
}

void Session::Impl::Settle() {
  screentest::Settle();
  if (x11) {
    QTest::qWait(15);
    screentest::Settle();
  }
}

// The window system makes a window active at a press on it.
void Session::Impl::Activate(QWidget* top) {
  if (!top || !top->isVisible() || QApplication::activeWindow() == top) return;
  if (x11) top->raise();
  top->activateWindow();
  if (x11) {
    (void)QTest::qWaitFor([top] { return QApplication::activeWindow() == top; }, 1000);
  } else {
    Settle();
    if (QApplication::activeWindow() != top) QApplication::setActiveWindow(top);
  }
  Settle();
}

void Session::Impl::MoveTo(sheets::TActForm* w, QPoint to, Qt::MouseButtons held) {
  QPoint& at = pointer[static_cast<size_t>(w->Surface())];
  const QPoint from = at;
  // A few moves along the way, as a hand gives them.
  for (int i = 1; i <= 3; ++i) {
    const QPointF p(from.x() + (to.x() - from.x()) * i / 3, from.y() + (to.y() - from.y()) * i / 3);
    QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, held, {});
    QApplication::sendEvent(w, &move);
    Settle();
  }
  at = to;
}

void Session::Impl::Press(sheets::TActForm* w, Qt::MouseButton b, QPoint at, Qt::KeyboardModifiers mods, bool dbl) {
  Activate(w);
  MoveTo(w, at);
  if (dbl) QTest::mouseDClick(w, b, mods, at);
  else QTest::mousePress(w, b, mods, at);
  Settle();
}

void Session::Impl::Release(sheets::TActForm* w, Qt::MouseButton b, QPoint at, Qt::KeyboardModifiers mods) {
  QTest::mouseRelease(w, b, mods, at);
  Settle();
}

void Session::Impl::Click(sheets::TActForm* w, Qt::MouseButton b, QPoint at, Qt::KeyboardModifiers mods) {
  Press(w, b, at, mods);
  Release(w, b, at, mods);
}

QWidget* Session::Impl::KeyboardTarget() const {
  if (QWidget* f = QApplication::focusWidget()) return f;
  if (QWidget* a = QApplication::activeWindow()) return a;
  return sheets::SheetForm(sheets::Surfaces.CurrentSurface);
}

void Session::Impl::Key(const std::string& spec) {
  QWidget* to = KeyboardTarget();
  if (!to) return;
  if (spec == "Space") {
    QTest::keyClick(to, Qt::Key_Space);
  } else {
    const QKeySequence k(QString::fromStdString(spec));
    if (k.isEmpty()) return;
    QTest::keyClick(to, k[0].key(), k[0].keyboardModifiers());
  }
  Settle();
}

bool Session::Impl::PickTool(const std::string& name) {
  freeinput::TForm4* p = Palette();
  if (!p) return false;
  if (!p->isVisible()) p->show();
  auto* b = p->findChild<QToolButton*>(QString::fromStdString(name));
  if (!b) return false;
  // The page that holds the button, turned to by its tab.
  for (int i = 0; i < p->PageControl1->count(); ++i)
    if (p->PageControl1->widget(i)->isAncestorOf(b) && p->PageControl1->currentIndex() != i) {
      QTabBar* tabs = p->PageControl1->tabBar();
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
      if (p->PageControl1->currentIndex() != i) p->PageControl1->setCurrentIndex(i);
      Settle();
    }
  if (!b->isVisible() || !b->isEnabled()) return false;
  QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
  Settle();
  return true;
}

// Drops a menu of the main window down by a press on its button and takes
// `item` in it, or closes it again ("esc" by Escape, "again" by a second
// press on the button).
bool Session::Impl::OpenMenu(int menu, const std::string& item, const std::string& close) {
  app::TForm1* f = Main();
  if (!f || menu < 1 || menu > 8) return false;
  QToolButton* b = f->MenuButton[static_cast<size_t>(menu)];
  QMenu* popup = f->PopupMenu[static_cast<size_t>(menu)];
  // A mode that disables the main window (a table edit) keeps its menu
  // buttons from the hand.
  if (!b || !popup || !b->isVisible() || !b->isEnabled()) return false;
  Activate(f);
  if (!item.empty()) {
    popupItem = item;
  } else if (close == "again") {
    // The second press lands on the button, outside the dropped menu.
    QTimer::singleShot(30, popup, [popup, b] {
      if (!popup->isVisible()) return;
      const QPoint on = popup->mapFromGlobal(b->mapToGlobal(b->rect().center()));
      QTest::mouseClick(popup, Qt::LeftButton, {}, on);
      if (popup->isVisible()) popup->close();
    });
    popupItem.clear();
  } else {
    popupItem.clear();
  }
  QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
  QTest::mouseRelease(b, Qt::LeftButton, {}, b->rect().center());
  Settle();
  popupItem.clear();
  return true;
}

// ----------------------------------------------------------- performing

bool Session::Impl::Perform(const Step& st, Failure& found) {
  const std::string& v = st.verb;
  auto sheet = [&](size_t k) -> sheets::TActForm* { return ShownSheet(Int(Arg(st, k))); };
  auto at = [&](size_t k) { return QPoint(Int(Arg(st, k)), Int(Arg(st, k + 1))); };
  // A button held since a press: the window it was pressed in has the
  // mouse (a move or the release over another window reaches it there),
  // and the hand lets go before it does anything else with the mouse.
  sheets::TActForm* grab = held ? ShownSheet(held) : nullptr;
  if (held && !grab) held = 0;
  auto inGrab = [&](sheets::TActForm* over, QPoint p) { return grab->mapFromGlobal(over->mapToGlobal(p)); };
  if (grab && v != "move" && v != "release" && v != "key" && v != "type" && v != "ime") {
    Release(grab, heldButton, pointer[static_cast<size_t>(held)], {});
    held = 0;
    grab = nullptr;
  }
  if (v == "click" || v == "press" || v == "release" || v == "dclick") {
    // click <surface> <button> <x> <y> <modifiers>
    sheets::TActForm* w = sheet(0);
    if (!w) return false;
    const Qt::MouseButton b = ButtonOf(Arg(st, 1));
    const Qt::KeyboardModifiers mods = ModsOf(Arg(st, 4));
    if (v == "click") {
      Click(w, b, at(2), mods);
    } else if (v == "press") {
      Press(w, b, at(2), mods);
      held = w->Surface();
      heldButton = b;
    } else if (v == "release") {
      // Only a button held can be let go.
      if (!grab) return false;
      const QPoint p = inGrab(w, at(2));
      MoveTo(grab, p, heldButton);
      Release(grab, heldButton, p, mods);
      held = 0;
    } else {
      Press(w, b, at(2), mods, true);
    }
    return true;
  }
  if (v == "move") {
    sheets::TActForm* w = sheet(0);
    if (!w) return false;
    if (grab) MoveTo(grab, inGrab(w, at(1)), heldButton);
    else MoveTo(w, at(1));
    return true;
  }
  if (v == "drag") {
    // drag <surface> <x1> <y1> <x2> <y2> <modifiers>: pressed, carried, let go.
    sheets::TActForm* w = sheet(0);
    if (!w) return false;
    const Qt::KeyboardModifiers mods = ModsOf(Arg(st, 5));
    Press(w, Qt::LeftButton, at(1), mods);
    MoveTo(w, at(3), Qt::LeftButton);
    Release(w, Qt::LeftButton, at(3), mods);
    return true;
  }
  if (v == "rclick") {
    // rclick <surface> <x> <y> <item>: the menu that comes takes the item
    // (or is closed by Escape).
    sheets::TActForm* w = sheet(0);
    if (!w) return false;
    popupItem = Arg(st, 3);
    Click(w, Qt::RightButton, at(1));
    Settle();
    popupItem.clear();
    return true;
  }
  if (v == "wheel") {
    // wheel <surface> <x> <y> <up|down> <modifiers>
    sheets::TActForm* w = sheet(0);
    if (!w) return false;
    MoveTo(w, at(1));
    const QPointF p = at(1);
    QWheelEvent e(p, w->mapToGlobal(p), {}, QPoint(0, Arg(st, 3) == "up" ? 120 : -120), Qt::NoButton,
                  ModsOf(Arg(st, 4)), Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
    Settle();
    return true;
  }
  if (v == "scroll") {
    // scroll <surface> <h|v> <steps>: the scroll bar's arrows.
    sheets::TActForm* w = sheet(0);
    if (!w) return false;
    QScrollBar* bar = Arg(st, 1) == "h" ? w->ScrollBar1 : w->ScrollBar2;
    if (!bar || !bar->isVisible()) return false;
    const int n = Int(Arg(st, 2));
    for (int i = 0; i < std::abs(n); ++i) {
      bar->triggerAction(n > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
      Settle();
    }
    return true;
  }
  if (v == "key") {
    Key(Arg(st, 0));
    return true;
  }
  if (v == "type") {
    for (char c : Arg(st, 0)) {
      if (QWidget* to = KeyboardTarget()) QTest::keyClicks(to, QString(QLatin1Char(c)));
      Settle();
    }
    return true;
  }
  if (v == "ime") {
    QWidget* to = KeyboardTarget();
    if (!to) return false;
    imtest::ComposeAndCommit(to, Arg(st, 0).c_str(), Arg(st, 0).c_str());
    Settle();
    return true;
  }
  if (v == "tool") return PickTool(Arg(st, 0));
  if (v == "bar") {
    // A button of the main window's tool bars.
    app::TForm1* f = Main();
    QToolButton* b = f ? f->Button(QString::fromStdString(Arg(st, 0))) : nullptr;
    if (!b) b = f ? f->findChild<QToolButton*>(QString::fromStdString(Arg(st, 0))) : nullptr;
    if (!b || !b->isVisible() || !b->isEnabled()) return false;
    Activate(f);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    Settle();
    return true;
  }
  if (v == "menu") return OpenMenu(Int(Arg(st, 0)), Arg(st, 1), "");
  if (v == "menuopen") return OpenMenu(Int(Arg(st, 0)), "", Arg(st, 1));
  if (v == "wbutton") {
    // wbutton <surface> <name>: a button of a sheet window (its panels).
    sheets::TActForm* w = sheets::SheetForm(Int(Arg(st, 0)));
    auto* b = w ? w->findChild<QAbstractButton*>(QString::fromStdString(Arg(st, 1))) : nullptr;
    if (!b || !b->isVisible() || !b->isEnabled()) return false;
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    Settle();
    return true;
  }
  if (v == "tab") {
    // tab <surface> <index>: a click on a sheet tab.
    sheets::TActForm* w = sheet(0);
    if (!w || !w->TabControl1 || !w->TabControl1->isVisible()) return false;
    const int i = Int(Arg(st, 1));
    if (i < 0 || i >= w->TabControl1->Count()) return false;
    const QPoint c = w->TabControl1->TabRect(i).center();
    Activate(w);
    QTest::mouseMove(w->TabControl1, c);
    QEnterEvent enter(QPointF(c), QPointF(w->TabControl1->mapTo(w, c)), QPointF(w->TabControl1->mapToGlobal(c)));
    QApplication::sendEvent(w->TabControl1, &enter);
    Settle();
    QTest::mouseClick(w->TabControl1, Qt::LeftButton, {}, c);
    Settle();
    return true;
  }
  if (v == "window") {
    // window <surface>: another sheet window turned to (its title bar).
    sheets::TActForm* w = sheet(0);
    if (!w) return false;
    Activate(w);
    return true;
  }
  if (v == "close") {
    // close <surface> <y|n|c>: the window's close box, the question answered.
    sheets::TActForm* w = sheet(0);
    if (!w) return false;
    w->close();
    Settle();
    // A window manager turns to another window when the active one closes;
    // offscreen none does, and what is typed next would reach a window
    // that is not active. The current sheet window is turned to, as the
    // window manager's would be.
    if (!x11 && !QApplication::activeWindow())
      if (sheets::TActForm* next = ShownSheet(sheets::Surfaces.CurrentSurface)) Activate(next);
    return true;
  }
  if (v == "part") {
    // part <group> <column> <row>: a part picked in the parts box.
    block::TForm2* box = PartsBox();
    const int g = Int(Arg(st, 0));
    if (!box || g < 1 || g > 8 || !box->CategoryButton[static_cast<size_t>(g)]) return false;
    if (!box->isVisible()) box->show();
    QTest::mouseClick(box->CategoryButton[static_cast<size_t>(g)], Qt::LeftButton);
    Settle();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4 + Int(Arg(st, 1)) * 22 + 10, 152 + Int(Arg(st, 2)) * 22 + 10));
    Settle();
    return true;
  }
  if (v == "table") {
    // table <bar|palette|menu> <rows> <columns> <ok|cancel>
    tableRows = Int(Arg(st, 1));
    tableColumns = Int(Arg(st, 2));
    dialogOk = Arg(st, 3) == "ok";
    bool made = false;
    if (Arg(st, 0) == "palette") made = PickTool("SpeedButton120");
    else if (Arg(st, 0) == "menu") made = OpenMenu(MenuOf(QStringLiteral("N173")), "N173", "");
    else made = Perform(Step{"bar", {"ToolButton20"}}, found);
    dialogOk = false;
    return made;
  }
  if (v == "dialog") {
    // dialog <item> <ok|cancel>: a menu item that opens a modal window.
    dialogOk = Arg(st, 1) == "ok";
    const bool made = OpenMenu(MenuOf(QString::fromStdString(Arg(st, 0))), Arg(st, 0), "");
    dialogOk = false;
    return made;
  }
  if (v == "rest") {
    found = Rest();
    return true;
  }
  if (v == "undo-check") {
    found = UndoCheck();
    return true;
  }
  if (v == "save-check") {
    found = SaveCheck();
    return true;
  }
  if (v == "two-clicks") {
    found = TwoClicks(st);
    return true;
  }
  if (v == "copy-paste") {
    found = CopyPaste(st);
    return true;
  }
  return false;
}

Failure Session::Impl::Play(const Step& st) {
  // A question the step meets is answered as its last word says.
  const std::string& last = st.args.empty() ? st.verb : st.args.back();
  answer = st.verb == "close" && (last == "y" || last == "c") ? last[0] : 'n';
  if (st.verb == "wbutton" || st.verb == "menu" || st.verb == "bar") answer = 'n';
  const int topBefore = undo::UndoStore.UndoTop;
  Failure found;
  const bool made = Perform(st, found);
  answer = 'n';
  static const bool trace = qEnvironmentVariableIsSet("KORVAL2_SEQUENCES_TRACE");
  if (trace) {
    std::string counts;
    for (int s = 1; s <= 4; ++s)
      counts += " " + (sheets::Doc(s).FileOpen ? Str(freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)]) : "-");
    int selected = 0;
    for (int s = 1; s <= 4; ++s)
      for (int i = 0; i < freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)]; ++i)
        selected += freedata::FreeDataStore.Get(s, i).State > 0 && freedata::FreeDataStore.Get(s, i).State < 10;
    QWidget* focus = QApplication::focusWidget();
    std::string running;
    for (const Seen& r : SeenRunning()) running += " " + r.Text();
    std::printf("  %-60s %s  elements%s  selected %d  undo %d  surface %d  focus %s %s\n", st.Line().c_str(),
                made ? "made" : "NOT MADE", counts.c_str(), selected, undo::UndoStore.UndoTop,
                sheets::Surfaces.CurrentSurface, focus ? focus->objectName().toStdString().c_str() : "-",
                running.c_str());
    std::fflush(stdout);
  }
  if (!found.Failed()) found = EveryStep(st, topBefore);
  if (found.Failed()) {
    for (const Seen& r : SeenRunning()) found.running.push_back(r.Text());
    found.current = sheets::Surfaces.CurrentSurface;
  }
  return found;
}

// ------------------------------------------------------------ generating

Step Session::Impl::Next(std::mt19937_64& r) {
  // The surface a step acts on: mostly the current one.
  std::vector<int> open;
  for (int s = 1; s <= 4; ++s)
    if (ShownSheet(s)) open.push_back(s);
  int s = sheets::Surfaces.CurrentSurface;
  if (!ShownSheet(s) || (open.size() > 1 && Chance(r, 0.2)))
    s = open.empty() ? 0 : open[static_cast<size_t>(Uniform(r, 0, static_cast<int>(open.size()) - 1))];
  sheets::TActForm* w = ShownSheet(s);
  // A point of the sheet: anywhere, on an element's corner or middle, or
  // beside it.
  auto point = [&]() -> QPoint {
    const QRect area = w->SheetArea().adjusted(6, 6, -6, -6);
    const freedata::Store& st = freedata::FreeDataStore;
    const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData);
    if (count > 1 && Chance(r, 0.55)) {
      const freedata::FreeDataElement& e = st.Get(s, Uniform(r, 1, count - 1));
      const sheets::SheetView& view = sheets::View(s);
      const int z = std::max(1, view.ZoomDivisor);
      const int which = Uniform(r, 0, 2);
      const int x = which == 0 ? e.X1 : which == 1 ? e.X2 : (e.X1 / 2 + e.X2 / 2);
      const int y = which == 0 ? e.Y1 : which == 1 ? e.Y2 : (e.Y1 / 2 + e.Y2 / 2);
      QPoint p((x - view.OriginX) / z, (y - view.OriginY) / z);
      if (Chance(r, 0.4)) p += QPoint(Uniform(r, -9, 9), Uniform(r, -9, 9));
      if (area.contains(p)) return p;
    }
    return {Uniform(r, area.left(), area.right()), Uniform(r, area.top(), area.bottom())};
  };
  // A point as the two words of a step.
  auto xy = [&]() {
    const QPoint p = point();
    return std::pair<std::string, std::string>{Str(p.x()), Str(p.y())};
  };
  const int roll = Uniform(r, 0, 999);
  if (!w) {
    // No drawing shown: a new one, or the checks.
    if (roll < 600) return Step{"menu", {Str(MenuOf(QStringLiteral("NewItem"))), "NewItem"}};
    if (roll < 800) return Step{"key", {"Ctrl+N"}};
    return Step{"rest", {}};
  }
  const std::string S = Str(s);
  static const char* const mods[] = {"-", "-", "-", "-", "S", "C", "A"};
  if (roll < 260) {
    const auto [x, y] = xy();
    return Step{"click", {S, "L", x, y, Pick(r, mods)}};
  }
  if (roll < 300) {
    const auto [x, y] = xy();
    return Step{"dclick", {S, "L", x, y, "-"}};
  }
  if (roll < 350) {
    const auto [x1, y1] = xy();
    const auto [x2, y2] = xy();
    return Step{"drag", {S, x1, y1, x2, y2, Pick(r, mods)}};
  }
  if (roll < 380) {
    const auto [x, y] = xy();
    return Step{"move", {S, x, y}};
  }
  if (roll < 410) {
    const auto [x, y] = xy();
    return Step{roll < 395 ? "press" : "release", {S, "L", x, y, "-"}};
  }
  if (roll < 440) {
    const auto [x, y] = xy();
    return Step{"rclick", {S, x, y, Pick(r, kPopupItems)}};
  }
  if (roll < 550) {
    static const std::vector<std::string> tools = PaletteTools();
    if (tools.empty()) return Step{"rest", {}};
    // The select tool and the figures of the first page come more often.
    if (Chance(r, 0.4)) return Step{"tool", {Pick(r, kTwoClickTools)}};
    if (Chance(r, 0.15)) return Step{"tool", {"IndicateButton"}};
    return Step{"tool", {tools[static_cast<size_t>(Uniform(r, 0, static_cast<int>(tools.size()) - 1))]}};
  }
  if (roll < 640) return Step{"key", {Pick(r, kKeys)}};
  if (roll < 680) {
    std::string word;
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int i = Uniform(r, 1, 6); i > 0; --i) word += alphabet[Uniform(r, 0, 61)];
    return Step{"type", {word}};
  }
  if (roll < 700) return Step{"ime", {Pick(r, kJapanese)}};
  if (roll < 735) return Step{"bar", {Pick(r, kBarButtons)}};
  if (roll < 775) {
    const char* item = Pick(r, kMenuItems);
    const int m = MenuOf(QString::fromLatin1(item));
    if (m) return Step{"menu", {Str(m), item}};
  }
  if (roll < 790) return Step{"menuopen", {Str(Uniform(r, 1, 8)), Chance(r, 0.5) ? "esc" : "again"}};
  if (roll < 805) {
    const int tabs = w->TabControl1 ? w->TabControl1->Count() : 0;
    if (tabs > 1) return Step{"tab", {S, Str(Uniform(r, 0, tabs - 1))}};
  }
  if (roll < 820 && open.size() > 1) {
    int other = open[static_cast<size_t>(Uniform(r, 0, static_cast<int>(open.size()) - 1))];
    return Step{"window", {Str(other)}};
  }
  if (roll < 828) {
    static const char* const answers[] = {"y", "n", "c", "c"};
    return Step{"close", {S, Pick(r, answers)}};
  }
  if (roll < 850) return Step{"part", {Str(Uniform(r, 1, 8)), Str(Uniform(r, 0, 7)), Str(Uniform(r, 0, 9))}};
  if (roll < 870) {
    static const char* const ways[] = {"bar", "palette", "menu"};
    return Step{"table", {Pick(r, ways), Str(Uniform(r, 1, 6)), Str(Uniform(r, 1, 5)), Chance(r, 0.8) ? "ok" : "cancel"}};
  }
  if (roll < 880) {
    // The buttons of the sheet window's own panels: the print range's
    // confirmation, part making's register and end.
    static const char* const panel[] = {"SpeedButton94", "SpeedButton1", "SpeedButton2"};
    return Step{"wbutton", {S, Pick(r, panel)}};
  }
  if (roll < 895) {
    const auto [x, y] = xy();
    return Step{"wheel", {S, x, y, Chance(r, 0.5) ? "up" : "down", Chance(r, 0.5) ? "C" : "-"}};
  }
  if (roll < 905) return Step{"scroll", {S, Chance(r, 0.5) ? "h" : "v", Str(Uniform(r, -3, 3))}};
  if (roll < 912) return Step{"dialog", {"K36", Chance(r, 0.5) ? "ok" : "cancel"}};
  if (roll < 935) {
    const auto [x1, y1] = xy();
    const auto [x2, y2] = xy();
    Step t{"two-clicks", {S, Pick(r, kTwoClickTools), x1, y1, x2, y2}};
    Step between;
    Step::Parse(Pick(r, kBetweenClicks), between);
    t.args.push_back(between.verb);
    t.args.insert(t.args.end(), between.args.begin(), between.args.end());
    return t;
  }
  if (roll < 950) {
    const auto [x, y] = xy();
    return Step{"copy-paste", {S, x, y}};
  }
  if (roll < 985) return Step{"rest", {}};
  if (roll < 993) return Step{"undo-check", {}};
  return Step{"save-check", {}};
}

// ---------------------------------------------------------------- facade

Session::Session() : impl_(new Impl) {}
Session::~Session() { delete impl_; }
Failure Session::Play(const Step& step) { return impl_->Play(step); }
Step Session::Next(std::mt19937_64& random) { return impl_->Next(random); }

}  // namespace seq
