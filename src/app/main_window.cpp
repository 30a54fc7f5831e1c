/*
 * Builds the main window's bars, menus, pen controls and status panels, and handles their clicks,
 * the hint display, maximising and closing. The constructor runs BuildBars, which fills the public
 * widget pointers that the other methods rely on. The first showEvent hands the command line to
 * FormShow; closeEvent asks FormCloseQuery before it runs FormClose and ends the event loop. The
 * hint state is shared through App: SetHintDisplay writes it and BarHeight reads it to work out
 * the window height. The placement functions are plain arithmetic, so the window methods only pass
 * in sizes and apply the result.
 */
#include "app/main_window.h"

#include "app/app_state.h"
#include "app/hooks.h"
#include "app/windows.h"
#include "free/line_width.h"
#include "platform/canvas.h"
#include "platform/sjis.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindowStateChangeEvent>

namespace app {
namespace {

// Indexed by bar number 1..13, the same number that indexes ToolBar. Entry 0 is a filler, so no
// offset is needed.
const char* const kToolBarCaptions[14] = {
    "",           "ファイル TOOL", "UNDO TOOL", "グループ TOOL", "ロック TOOL",    "編集１ TOOL", "作図・描画 TOOL",
    "編集２ TOOL", "ToolBar8",     "BF変換",    "FILTER TOOL",  "座標 TOOL",     "メニュー",    "ToolBar13"};

// The sixteen basic colours, then the fixed pens, "任意色" and a blank.
const char* const kColourItems[26] = {"黒色", "青色", "赤色", "赤紫",     "黄緑",     "水色", "黄色", "白色", "灰色",
                                      "銀色", "茶色", "オリーブ", "緑色", "青緑", "紺色", "紫色", "PEN1", "PEN2",
                                      "PEN3", "PEN4", "PEN5", "PEN6",     "PEN7",     "PEN8", "任意色", " "};

// Entry 0 is a filler again: 1..8 match PopupMenu and MenuButton.
const char* const kMenuCaptions[9] = {"",          "ファイル(&F)", "編集(&E)",  "B図形編集(&B)", "F図形編集(&Z)",
                                      "F作図(&D)", "表示(&V)",     "設定(&C)",  "ヘルプ(&H)"};

// The captions are UTF-8 bytes; reading them as Latin-1 would garble the Japanese text.
QString Utf(const char* s) { return QString::fromUtf8(s); }

}  // namespace

TForm1::TForm1() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("KORVAL"));
  BuildBars();
}

TForm1::~TForm1() = default;

// ToolBar[bar] must exist already. A hint "short|long" is split at the bar: "作図ツールを開く|Free
// Modeの作図" puts the first half on the button and its tool tip and "Free Modeの作図" in the status
// tip. A hint without a bar goes whole to both.
QToolButton* TForm1::AddToolButton(int bar, const char* name, const QString& hint) {
  auto* b = new QToolButton(ToolBar[static_cast<size_t>(bar)]);
  b->setObjectName(QString::fromLatin1(name));
  const QString shortPart = hint.section('|', 0, 0);
  const QString longPart = hint.contains('|') ? hint.section('|', 1) : hint;
  b->setText(shortPart);
  b->setToolTip(shortPart);
  b->setStatusTip(longPart);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ToolBar[static_cast<size_t>(bar)]->addWidget(b);
  return b;
}

// Runs once, from the constructor, and the order matters: the bars are made first because buttons
// and pen controls are placed in them, and the menus before the buttons and items that attach to
// them.
void TForm1::BuildBars() {
  // Menu buttons first, in their own bar that cannot be moved.
  for (int t = 1; t <= 13; ++t) {
    auto* tb = new QToolBar(Utf(kToolBarCaptions[t]), this);
    tb->setObjectName(QStringLiteral("ToolBar%1").arg(t));
    tb->setIconSize(QSize(16, 16));
    ToolBar[static_cast<size_t>(t)] = tb;
  }
  QToolBar* menuBar = ToolBar[12];
  menuBar->setMovable(false);
  menuBar->setFloatable(false);
  menuBar->setFixedHeight(23);
  // Button order from the left: file, B edit, F edit, edit, F draw, view, settings, help.
  const int order[8] = {1, 3, 4, 2, 5, 6, 7, 8};
  // Indexed by menu number, not by position. The third place from the left has order[2] = 4, so it
  // becomes ToolButton36 with the F edit menu.
  const char* buttonNames[9] = {"", "ToolButton33", "ToolButton34", "ToolButton35", "ToolButton36",
                                "ToolButton37", "ToolButton38", "ToolButton39", "ToolButton40"};
  for (int m = 1; m <= 8; ++m) {
    auto* menu = new QMenu(Utf(kMenuCaptions[m]), this);
    menu->setObjectName(QStringLiteral("PopupMenu%1").arg(m));
    PopupMenu[static_cast<size_t>(m)] = menu;
  }
  for (int k = 0; k < 8; ++k) {
    const int m = order[k];
    auto* b = new QToolButton(menuBar);
    b->setObjectName(QString::fromLatin1(buttonNames[m]));
    b->setText(Utf(kMenuCaptions[m]));
    b->setMenu(PopupMenu[static_cast<size_t>(m)]);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    menuBar->addWidget(b);
    MenuButton[static_cast<size_t>(m)] = b;
  }
  addToolBar(Qt::TopToolBarArea, menuBar);
  // Without the break the other bars would be placed on the same row as the menu bar.
  addToolBarBreak(Qt::TopToolBarArea);
  for (int t = 1; t <= 13; ++t)
    if (t != 12) addToolBar(Qt::TopToolBarArea, ToolBar[static_cast<size_t>(t)]);

  MenuForShortCut = new QWidget(this);
  MenuForShortCut->setObjectName(QStringLiteral("MenuForShortCut"));
  MenuForShortCut->hide();

  // File menu: the exit item.
  ExitItem = PopupMenu[1]->addAction(Utf("終了(&X)"));
  ExitItem->setObjectName(QStringLiteral("ExitItem"));
  connect(ExitItem, &QAction::triggered, this, &TForm1::ExitItemClick);

  // Edit menu items that start disabled.
  auto item = [&](int menu, const char* name, const char* caption, const QKeySequence& key = {}) {
    QAction* a = PopupMenu[static_cast<size_t>(menu)]->addAction(Utf(caption));
    a->setObjectName(QString::fromLatin1(name));
    // Items made without a key get no shortcut at all rather than an empty one.
    if (!key.isEmpty()) a->setShortcut(key);
    a->setShortcutVisibleInContextMenu(true);
    return a;
  };
  UndoinMenu = item(2, "UndoinMenu", "元に戻す(&U)", QKeySequence(Qt::CTRL | Qt::Key_Z));
  RedoinMenu = item(2, "RedoinMenu", "やり直し(&R)", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  Cut1 = item(4, "Cut1", "切り取り(&X)", QKeySequence(Qt::CTRL | Qt::Key_X));
  CutCopy1 = item(4, "CutCopy1", "コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C));
  Paste1 = item(4, "Paste1", "貼り付け(&V)", QKeySequence(Qt::CTRL | Qt::Key_V));
  ClipCopy = item(4, "ClipCopy", "クリップボードへセレクト図形をコピー");
  Delete1 = item(4, "Delete1", "削除(&E)", QKeySequence(Qt::CTRL | Qt::Key_E));
  Fukusha1 = item(4, "Fukusha1", "複写");
  ContinueCopy = item(4, "ContinueCopy", "連続複写");
  // Shortcut values are shown in the menus only; the shortcut items of the
  // invisible main menu carry the keys.
  for (QAction* a : {UndoinMenu, RedoinMenu, Cut1, CutCopy1, Paste1, Delete1}) a->setShortcutContext(Qt::WidgetShortcut);

  // View menu: hint display switch.
  QMenu* hints = PopupMenu[6]->addMenu(Utf("ヒントの表示"));
  hints->setObjectName(QStringLiteral("N95"));
  ON5 = hints->addAction(QStringLiteral("ON"));
  ON5->setObjectName(QStringLiteral("ON5"));
  ON5->setCheckable(true);
  ON5->setChecked(true);
  OFF4 = hints->addAction(QStringLiteral("OFF"));
  OFF4->setObjectName(QStringLiteral("OFF4"));
  OFF4->setCheckable(true);
  // The two items are in no action group, so a click toggles just the one clicked. SetHintDisplay
  // then sets both marks, which also restores the mark of an item clicked while it was already on.
  connect(ON5, &QAction::triggered, this, [this] { SetHintDisplay(1); });
  connect(OFF4, &QAction::triggered, this, [this] { SetHintDisplay(0); });

  UndoToolButton = AddToolButton(2, "UndoToolButton", Utf("元へ戻す(UNDO)"));
  RedoToolButton = AddToolButton(2, "RedoToolButton", Utf("やり直し(REDO)"));
  ToolButton3 = AddToolButton(4, "ToolButton3", Utf("図形のロック"));
  ToolButton11 = AddToolButton(6, "ToolButton11", Utf("パーツボックスを開く|Block Modeの部品"));
  ToolButton12 = AddToolButton(6, "ToolButton12", Utf("作図ツールを開く|Free Modeの作図"));
  ToolButton21 = AddToolButton(6, "ToolButton21", Utf("ビュー（鳥瞰図）"));
  connect(ToolButton11, &QToolButton::clicked, this, &TForm1::ToolButton11Click);
  connect(ToolButton12, &QToolButton::clicked, this, &TForm1::ToolButton12Click);
  connect(ToolButton21, &QToolButton::clicked, this, &TForm1::ToolButton21Click);
  FreeEraseToolButton = AddToolButton(7, "FreeEraseToolButton", Utf("削除"));
  CopyOneToolButton = AddToolButton(7, "CopyOneToolButton", Utf("複写"));
  ContCopyToolButton = AddToolButton(7, "ContCopyToolButton", Utf("連続複写"));

  // Property bar: swatch, colour box, line style box, line width box.
  Shape1 = new QLabel(ToolBar[8]);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setFixedSize(18, 18);
  Shape1->setToolTip(Utf("現在のPEN色"));
  Shape1->setFrameShape(QFrame::Box);
  ToolBar[8]->addWidget(Shape1);
  ComboBoxEx1 = new QComboBox(ToolBar[8]);
  ComboBoxEx1->setObjectName(QStringLiteral("ComboBoxEx1"));
  ComboBoxEx1->setToolTip(Utf("線色"));
  for (const char* c : kColourItems) ComboBoxEx1->addItem(Utf(c));
  ComboBoxEx1->setMaxVisibleItems(16);
  ToolBar[8]->addWidget(ComboBoxEx1);
  ComboBox4 = new QComboBox(ToolBar[8]);
  ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
  ComboBox4->setToolTip(Utf("線種"));
  ComboBox4->setMaxVisibleItems(6);
  ToolBar[8]->addWidget(ComboBox4);
  ComboBox5 = new QComboBox(ToolBar[8]);
  ComboBox5->setObjectName(QStringLiteral("ComboBox5"));
  ComboBox5->setToolTip(Utf("線幅"));
  // The list index is the width minus 1: width 1 is at index 0 and width 60 at index 59.
  for (int n = 1; n <= 60; ++n) ComboBox5->addItem(freedata::LineWidthCaption(n));
  ComboBox5->setMaxVisibleItems(16);
  ToolBar[8]->addWidget(ComboBox5);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  const int widths[3] = {180, 120, 50};
  for (int p = 0; p < 3; ++p) {
    auto* l = new QLabel(StatusBar1);
    l->setMinimumWidth(widths[p]);
    StatusPanel[static_cast<size_t>(p)] = l;
    // The third panel alone stretches, because ShowHint writes its text there.
    StatusBar1->addWidget(l, p == 2 ? 1 : 0);
  }
  setStatusBar(StatusBar1);

  auto* central = new QWidget(this);
  auto* lay = new QHBoxLayout(central);
  lay->setContentsMargins(0, 0, 0, 0);
  Edit3 = new QLineEdit(central);
  Edit3->setObjectName(QStringLiteral("Edit3"));
  Edit3->setFixedSize(1, 1);  // a harmless focus target only
  lay->addWidget(Edit3);
  lay->addStretch();
  // The central widget is kept one pixel high, so that the window consists of little more than its
  // bars.
  central->setFixedHeight(1);
  setCentralWidget(central);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(500);
}

// A COLORREF keeps red in its low byte, while the style sheet needs "#rrggbb". Hence the way
// through QColor and its name.
void TForm1::PaintShape1(uint32_t colorref) {
  Shape1->setStyleSheet(QStringLiteral("background-color: %1;").arg(gdi::ToQColor(colorref).name()));
}

// Bars with the same top edge count as one row. Three rows with the hints shown and a status
// height of 23 give 3 * 27 + 23 + 2 = 106; with the hints off it is 83.
int TForm1::BarHeight() const {
  int h = 0;
  // Rows of tool bars in the top area.
  QList<int> rows;
  for (QToolBar* tb : ToolBar) {
    // ToolBar[0] is not filled by BuildBars, so the null test is needed as well as the hidden
    // test.
    if (!tb || tb->isHidden()) continue;
    const int y = tb->geometry().top();
    if (!rows.contains(y)) rows << y;
  }
  h = static_cast<int>(rows.size()) * 27;
  // With no visible bar the height falls back to 50 instead of collapsing to the margin.
  if (h < 27) h = 27 + 23;
  return h + (App.HintShown ? App.StatusBarHeight : 0) + 2;
}

// The height is fixed, so it does not follow the bars by itself: this has to run again after a
// change to the rows or the hint display.
void TForm1::ControlBar1Resize() { setFixedHeight(BarHeight()); }

// A mode other than 0 or 1 changes nothing. App has to be set before the resize at the end,
// because BarHeight takes the status bar's share from there.
void TForm1::SetHintDisplay(int mode) {
  if (mode == 1) {
    ON5->setChecked(true);
    OFF4->setChecked(false);
    App.StatusBarHeight = 23;
    App.HintShown = true;
    StatusBar1->setFixedHeight(23);
    StatusBar1->show();
  } else if (mode == 0) {
    ON5->setChecked(false);
    OFF4->setChecked(true);
    App.StatusBarHeight = 0;
    App.HintShown = false;
    StatusBar1->setFixedHeight(0);
    StatusBar1->hide();
  } else {
    return;
  }
  ControlBar1Resize();
}

void TForm1::ShowHint(const QString& hint) {
  // A hint "short|long" shows its long part.
  StatusPanel[2]->setText(hint.contains('|') ? hint.section('|', 1) : hint);
}

// Qt sends the status tip of a hovered button or menu item as an event. Returning true keeps it
// from QMainWindow, which would show it as a temporary status bar message and hide the panels
// meanwhile. An empty tip clears the hint panel.
bool TForm1::event(QEvent* e) {
  if (e->type() == QEvent::StatusTip) {
    ShowHint(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }
  return QMainWindow::event(e);
}

void TForm1::ToolButton11Click() {
  if (Windows.Form2) Windows.Form2->show();
}

void TForm1::ToolButton12Click() {
  if (Windows.Form4) Windows.Form4->show();
}

// Changes the two values only if the window would come too near the right edge. With left 850 and
// width 170 the sum is 850 + 170 + 60 = 1080, so a 1080 wide screen keeps them. On a 1024 wide
// screen the width becomes 135 and left 1024 - 135 - 54 - 4 = 831.
void OverviewPlacement(int screenWidth, int& left, int& width) {
  if (left + width + 60 > screenWidth) {
    if (screenWidth < 1100) width = 135;
    const int caption = 18, frame = 4;  // caption-button width and sizing frame of the window manager
    left = screenWidth - width - 3 * caption - frame;
  }
}

void TForm1::ToolButton21Click() {
  QWidget* v = Windows.Viewer;
  // An overview that is already visible stays where the user has put it.
  if (!v || v->isVisible()) return;
  int left = 850, width = 170;
  const int sw = screen() ? screen()->geometry().width() : 1920;
  OverviewPlacement(sw, left, width);
  v->setGeometry(left, 0, width, height());
  v->show();
  v->raise();
}

void TForm1::ExitItemClick() { close(); }

// The size is cut to the work area before the position is corrected, so that the frame can fit.
// With a work area 1920 wide from 0 and a stored frame 1900 wide at left 50, the right edge would
// be 1950, so left becomes 20.
MaxInfo MaximisedGeometry(int sw, int sh, int sl, int st, const QRect& work, const QRect& monitor) {
  MaxInfo m;
  m.width = std::min(sw, work.width());
  m.height = std::min(sh, work.height());
  int left = std::max(sl, work.left());
  int top = std::max(st, work.top());
  // QRect::right() is the last column inside, one less than left + width, hence the + 1; bottom()
  // works the same way.
  if (left + m.width > work.right() + 1) left = work.right() + 1 - m.width;
  if (top + m.height > work.bottom() + 1) top = work.bottom() + 1 - m.height;
  // On a monitor that starts at 1920, a left of 1940 is returned as 20.
  m.left = left - monitor.left();
  m.top = top - monitor.top();
  return m;
}

void TForm1::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized) && screen()) {
    const MaxInfo m = MaximisedGeometry(FrameWidth, FrameHeight, FrameLeft, FrameTop, screen()->availableGeometry(),
                                        screen()->geometry());
    // Deferred to the event loop, because the window is still changing state while this event is
    // handled. The maximised state is cleared first, as it would override the geometry. Clearing
    // it sends another state event, but without the maximised flag, so this does not repeat
    // itself.
    QTimer::singleShot(0, this, [this, m] {
      setWindowState(windowState() & ~Qt::WindowMaximized);
      // The monitor's origin, taken off by MaximisedGeometry, is added again for setGeometry.
      setGeometry(m.left + screen()->geometry().left(), m.top + screen()->geometry().top(), m.width, m.height);
    });
  }
}

void TForm1::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (!shownOnce_) {
    // Set before FormShow, so that a further show event arriving while it runs does not start it a
    // second time. Qt sends this event again whenever the window is shown after being hidden.
    shownOnce_ = true;
    FormShow(QApplication::arguments());
  }
}

void TForm1::closeEvent(QCloseEvent* e) {
  // The shut-down has already been agreed, so the question is not asked twice.
  if (closing_) {
    e->accept();
    return;
  }
  if (!FormCloseQuery()) {
    e->ignore();
    return;
  }
  // Set before FormClose, so that a close request made while it runs is accepted at once.
  closing_ = true;
  FormClose();
  e->accept();
  // Other windows that are still open could keep the program running, so the event loop is ended
  // explicitly.
  QApplication::quit();
}

// The first argument is the program itself, so fewer than two give an empty path. "prog", "C:\my",
// "plan.kv2" become "C:\my plan.kv2", joined with one blank. The result is CP932, not UTF-8.
std::string CommandLinePath(const QStringList& arguments, const QString&) {
  if (arguments.size() < 2) return {};
  QString path = arguments.size() == 2 ? arguments[1] : arguments.mid(1).join(' ');
  std::string out;
  sjis::FromUnicode(path, out);
  return out;
}

}  // namespace app
