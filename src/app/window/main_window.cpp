#include "app/window/main_window.h"

#include "model/app_state.h"
#include "model/command_state.h"
#include "app/window/surface_repaint.h"
#include "app/window/window_registry.h"
#include "app/window/window_places.h"
#include "free/geometry/line_width.h"
#include "platform/canvas.h"
#include "platform/sjis.h"

#include <utility>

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
#include <QLayout>

#include <algorithm>
#include <vector>

namespace app {

TForm1::TForm1() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("KORVAL"));
  BuildBars();
  // A focused text editor keeps the keys it uses itself (see eventFilter).
  qApp->installEventFilter(this);
  RegisterMainForm(this, this);
}

TForm1::~TForm1() { UnregisterMainForm(this); }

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
  buttons_[b->objectName()] = b;
  return b;
}

std::vector<int> ToolBarRows(const std::vector<ToolBarSlot>& bars, int wrapWidth) {
  std::vector<int> rows;
  rows.reserve(bars.size());
  int row = -1, x = 0, key = 0;
  for (const ToolBarSlot& b : bars) {
    const int w = b.visible ? b.width : 0;
    if (row < 0 || b.rowKey != key || (x > 0 && w > 0 && x + w > wrapWidth)) {
      ++row;
      x = 0;
    }
    key = b.rowKey;
    x += w;
    rows.push_back(row);
  }
  return rows;
}

int VisibleRowCount(const std::vector<ToolBarSlot>& bars, const std::vector<int>& rows) {
  std::vector<int> seen;
  for (size_t k = 0; k < bars.size(); ++k)
    if (bars[k].visible && std::find(seen.begin(), seen.end(), rows[k]) == seen.end()) seen.push_back(rows[k]);
  return static_cast<int>(seen.size());
}

std::vector<ToolBarSlot> TForm1::ToolBarSlots() const {
  std::vector<ToolBarSlot> bars;
  for (const auto& [t, key] : barOrder_) {
    QToolBar* tb = ToolBar[static_cast<size_t>(t)];
    bars.push_back({t, key, tb->sizeHint().width(), !tb->isHidden()});
  }
  return bars;
}

int TForm1::ToolBarWrapWidth() const {
  // The overview stands at the right end of the bar: the tool bars stop
  // short of it.
  return std::max(300, AvailableArea(this).width() - kOverviewBand);
}

int TForm1::BarHeight() const {
  const std::vector<ToolBarSlot> bars = ToolBarSlots();
  const int rows = 1 + VisibleRowCount(bars, ToolBarRows(bars, ToolBarWrapWidth()));  // the menu row first
  return rows * 27 + (App.HintShown ? App.StatusBarHeight : 0) + 2;
}

void TForm1::ControlBar1Resize() {
  // In full screen only the caption and the menu bar stay in view. The
  // status strip goes too: laid at the window's foot, it would lie over the
  // menu bar and take its clicks.
  StatusBar1->setVisible(App.HintShown && !App.FullScreen);
  setFixedHeight(App.FullScreen ? ToolBar[12]->height() + 2 : BarHeight());
}

void TForm1::LayOutToolBars() {
  const std::vector<ToolBarSlot> bars = ToolBarSlots();
  const std::vector<int> rows = ToolBarRows(bars, ToolBarWrapWidth());
  // Taking a bar out of the layout hides it: keep what was shown.
  std::array<bool, 14> hidden{};
  for (int t = 1; t <= 13; ++t) {
    hidden[static_cast<size_t>(t)] = ToolBar[static_cast<size_t>(t)]->isHidden();
    removeToolBar(ToolBar[static_cast<size_t>(t)]);
  }
  addToolBar(Qt::TopToolBarArea, ToolBar[12]);
  // A bar wider by itself than the row left of the overview's band stops
  // at the band: the buttons that do not fit are in its extension menu.
  const int wrap = ToolBarWrapWidth();
  int row = -1;
  for (size_t k = 0; k < bars.size(); ++k) {
    if (rows[k] != row) addToolBarBreak(Qt::TopToolBarArea);
    row = rows[k];
    ToolBar[static_cast<size_t>(bars[k].bar)]->setMaximumWidth(bars[k].width > wrap ? wrap : QWIDGETSIZE_MAX);
    addToolBar(Qt::TopToolBarArea, ToolBar[static_cast<size_t>(bars[k].bar)]);
  }
  for (int t = 1; t <= 13; ++t) ToolBar[static_cast<size_t>(t)]->setHidden(hidden[static_cast<size_t>(t)]);
  if (layout()) layout()->activate();
}

void TForm1::PlaceToolBars(const std::array<QPoint, 12>& places) {
  std::vector<int> order;
  for (int t = 1; t <= 11; ++t) order.push_back(t);
  std::stable_sort(order.begin(), order.end(), [&places](int a, int b) {
    const QPoint& p = places[static_cast<size_t>(a)];
    const QPoint& q = places[static_cast<size_t>(b)];
    return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
  });
  barOrder_.clear();
  for (int t : order) barOrder_.emplace_back(t, places[static_cast<size_t>(t)].y());
  barOrder_.emplace_back(13, barOrder_.back().second);  // the figure bar ends the last row
  LayOutToolBars();
}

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

bool TForm1::event(QEvent* e) {
  if (e->type() == QEvent::StatusTip) {
    ShowHint(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }
  return QMainWindow::event(e);
}

void TForm1::ToolButton11Click() {
  // Shown in front, also when it was open under a sheet window.
  if (Windows.Form2) {
    Windows.Form2->show();
    Windows.Form2->raise();
  }
  FocusActiveSheet();
}

void TForm1::ToolButton12Click() {
  if (Windows.Form4) {
    Windows.Form4->show();
    Windows.Form4->raise();
  }
  FocusActiveSheet();
}

void OverviewPlacement(int screenWidth, int& left, int& width, int toolBarsEnd) {
  if (left + width + 60 > screenWidth || left < toolBarsEnd) {
    if (screenWidth < 1100) width = 135;
    const int caption = 18, frame = 4;  // caption-button width and sizing frame of the window manager
    left = screenWidth - width - 3 * caption - frame;
  }
}

void TForm1::ToolButton21Click() {
  QWidget* v = Windows.Viewer;
  if (!v || v->isVisible()) return;
  int left = 850, width = 170;
  const int sw = screen() ? screen()->geometry().width() : 1920;
  OverviewPlacement(sw, left, width, ToolBarWrapWidth());
  // Left and top are the frame's: its title bar stays on the screen.
  v->resize(width, height());
  ShowAtFrame(v, QPoint(left, 0));
  v->raise();
}

void TForm1::ExitItemClick() { close(); }

MaxInfo MaximisedGeometry(int sw, int sh, int sl, int st, const QRect& work, const QRect& monitor) {
  MaxInfo m;
  m.width = std::min(sw, work.width());
  m.height = std::min(sh, work.height());
  int left = std::max(sl, work.left());
  int top = std::max(st, work.top());
  if (left + m.width > work.right() + 1) left = work.right() + 1 - m.width;
  if (top + m.height > work.bottom() + 1) top = work.bottom() + 1 - m.height;
  m.left = left - monitor.left();
  m.top = top - monitor.top();
  return m;
}

void TForm1::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange) {
    // A menu of the window closing gives the window the activation back
    // when no window manager keeps it: the command chosen in the menu has
    // just started what it started (the first click of an area command),
    // which the activation must not end.
    const bool fromMenu = std::exchange(menuClosed_, false);
    const bool byPress = std::exchange(activatedByPress_, false);
    if (isActiveWindow() && !fromMenu && !byPress) FormActivate();
  }
  if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized) && screen()) {
    const MaxInfo m = MaximisedGeometry(FrameWidth, FrameHeight, FrameLeft, FrameTop, screen()->availableGeometry(),
                                        screen()->geometry());
    QTimer::singleShot(0, this, [this, m] {
      setWindowState(windowState() & ~Qt::WindowMaximized);
      setGeometry(m.left + screen()->geometry().left(), m.top + screen()->geometry().top(), m.width, m.height);
    });
  }
}

void TForm1::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (!shownOnce_) {
    shownOnce_ = true;
    FormShow(QApplication::arguments());
  }
}

void TForm1::closeEvent(QCloseEvent* e) {
  if (closing_) {
    e->accept();
    return;
  }
  if (!FormCloseQuery()) {
    e->ignore();
    return;
  }
  closing_ = true;
  FormClose();
  e->accept();
  QApplication::quit();
}

std::string CommandLinePath(const QStringList& arguments, const QString&) {
  if (arguments.size() < 2) return {};
  QString path = arguments.size() == 2 ? arguments[1] : arguments.mid(1).join(' ');
  std::string out;
  sjis::FromUnicode(path, out);
  return out;
}

}  // namespace app
