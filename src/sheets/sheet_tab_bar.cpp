// The tab strip of a sheet window and the tab bar that builds its pop-up,
// rename editor and panels; the sheets and their work files are in
// sheet_tabs.cpp.
#include "sheets/sheet_tabs.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <array>

#include "block/block_hooks.h"
#include "files/file_hooks.h"
#include "model/block_state.h"
#include "model/file_state.h"
#include "files/sheet_file.h"
#include "files/sheet_names.h"
#include "platform/font_substitution.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "model/sheet_reset.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_selection.h"
#include "sheets/sheet_tab_commands.h"
#include "model/undo_store.h"
#include "free/edit/selection_clear.h"
#include "free/input/free_input.h"

namespace sheets {

namespace {

// Indexed directly by window number. A slot is filled by the SheetTabBar constructor and emptied
// by its destructor, so a lookup for a window without a bar gives null.
std::array<SheetTabBar*, SurfaceCount + 1> bars{};

}  // namespace

// --- Events of the tab strip -----------------------------------------------

bool TabControl1Changing(int w) {
  // An index that names no tab means there is nothing to store, so the change is allowed at once.
  const int current = ValidSurface(w) ? Doc(w).SheetTabIndex : -1;
  if (current < 0 || current >= SheetTabCount(w)) return true;
  // Running operations end before the sheet is stored, so the stored state includes their outcome.
  // A false result tells the caller to stay on the current tab.
  EndOperationsForSheetSwitch(w);
  return StoreSheet(w, current);
}

void TabControl1Change(int w) {
  if (!ValidSurface(w)) return;
  // Loads whatever SheetTabIndex names now, so the caller must have set the new index before this
  // call.
  LoadSheet(w, Doc(w).SheetTabIndex);
}

void TabControl1MouseDown(int w, Qt::MouseButton, bool ctrl) {
  if (!ValidSurface(w)) return;
  SheetTabBarState& st = Tabs.Bar[w];
  Surfaces.CurrentSurface = w;
  // TabControl1EndDrag leaves CopyDrag as it is. Without this reset, a plain drag that follows a
  // Ctrl drag would make a copy instead of moving the tab.
  st.CtrlAtPress = false;
  st.CopyDrag = false;
  if (w <= 2)
    if (SheetTabBar* bar = TabBar(w); bar && bar->PanelE) bar->PanelE->hide();
  st.CtrlAtPress = ctrl;
}

void TabControl1MouseMove(int w) {
  if (SheetTabBar* bar = TabBar(w)) bar->TabControl1->setEnabled(true);
}

void TabControl1MouseUp(int w) {
  if (SheetTabBar* bar = TabBar(w)) bar->Timer1->stop();
}

void ScrollButtonMouseDown(int w, ScrollButton b, Qt::MouseButton button) {
  SheetTabBar* bar = TabBar(w);
  if (!bar) return;
  if (button == Qt::RightButton) {
    ShowSheetSearch(w);
    return;
  }
  if (button != Qt::LeftButton) return;
  const int n = SheetTabCount(w);
  switch (b) {
    // ScrollTabs clamps its result, so a step as large as the tab count reaches the end from
    // anywhere: with 5 tabs and the strip at 3, -5 gives -2, which becomes 0.
    case ScrollButton::First: bar->TabControl1->ScrollTabs(-n); break;
    case ScrollButton::Last: bar->TabControl1->ScrollTabs(n - 1); break;
    case ScrollButton::Left:
      bar->TabControl1->ScrollTabs(-1);
      // The press scrolls one tab at once, and Timer1 repeats the step in the stored direction (1
      // left, 2 right) until a release stops it.
      Tabs.Bar[w].ScrollDirection = 1;
      bar->Timer1->start();
      break;
    case ScrollButton::Right:
      bar->TabControl1->ScrollTabs(1);
      Tabs.Bar[w].ScrollDirection = 2;
      bar->Timer1->start();
      break;
  }
}

void ScrollButtonMouseUp(int w) {
  if (SheetTabBar* bar = TabBar(w)) bar->Timer1->stop();
}

void Timer1Timer(int w) {
  SheetTabBar* bar = TabBar(w);
  if (!bar) return;
  switch (Tabs.Bar[w].ScrollDirection) {
    case 1: bar->TabControl1->ScrollTabs(-1); break;
    case 2: bar->TabControl1->ScrollTabs(1); break;
    default: break;
  }
}

// --- SheetTabControl ---------------------------------------------------------

namespace {

QFont TabFont(int w) {
  QFont f(fonts::SubstituteFamily(sjis::FromUtf8("ＭＳ Ｐゴシック")));
  // TabWidth measures with this font, so the size also decides how many tabs fit in the strip.
  f.setPixelSize(w <= 2 ? 13 : 12);
  return f;
}

constexpr QRgb kButtonFace = qRgb(240, 240, 240);
constexpr QRgb kTabFrame = qRgb(160, 160, 160);

}  // namespace

SheetTabControl::SheetTabControl(int w, QWidget* parent) : QWidget(parent), w_(w) {
  setObjectName(QStringLiteral("TabControl1"));
  setFont(TabFont(w));
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

int SheetTabControl::Count() const { return SheetTabCount(w_); }

// The strip keeps no index of its own but reads the document's, so the two cannot drift apart.
// Code that sets SheetTabIndex directly still has to cause a repaint.
int SheetTabControl::TabIndex() const { return ValidSurface(w_) ? Doc(w_).SheetTabIndex : -1; }

// Moves the index and scrolls the tab into view, but neither stores nor loads a sheet. The caller
// stores the old sheet before this and loads the new one after it. An index outside the tabs is
// ignored.
void SheetTabControl::SetTabIndex(int index) {
  if (!ValidSurface(w_) || index < 0 || index >= Count()) return;
  Doc(w_).SheetTabIndex = index;
  EnsureVisible(index);
  update();
}

int SheetTabControl::TabWidth(int index) const {
  // The 12 extra pixels are the margin round the text: paintEvent starts the name 4 pixels in,
  // which leaves 8 at the right.
  return fontMetrics().horizontalAdvance(sjis::ToUnicode(SheetTabName(w_, index))) + 12;
}

// Finds how far the strip may scroll by adding tab widths from the last tab backwards while they
// fit. With a width of 200 and five tabs of 60, three fit (180), so the result is 2 and no empty
// space is scrolled in. Without tabs the result is 0.
int SheetTabControl::LastFirst() const {
  const int n = Count();
  int f = n, used = 0;
  while (f > 0 && used + TabWidth(f - 1) <= width()) used += TabWidth(--f);
  if (f == n) f = n - 1;  // not even the last tab fits: it may still come first
  return std::max(0, f);
}

// The stored position can be too large after tabs were removed or the strip grew wider, so it is
// clamped on every read.
int SheetTabControl::FirstVisible() const { return std::clamp(first_, 0, LastFirst()); }

void SheetTabControl::ScrollTabs(int n) {
  first_ = std::clamp(FirstVisible() + n, 0, LastFirst());
  update();
}

void SheetTabControl::EnsureVisible(int index) {
  // Scrolls no further than needed: back to the tab if it lies to the left, otherwise forward
  // until its right edge is inside. A tab wider than the strip ends the loop by becoming the first
  // one.
  first_ = FirstVisible();
  if (index < first_) first_ = index;
  while (first_ < index && TabRect(index).right() >= width()) ++first_;
}

void SheetTabControl::TabsChanged() {
  // Needed after a change in the number, names or room of the tabs, as the old scroll position may
  // now lie past the last useful one.
  first_ = std::clamp(first_, 0, LastFirst());
  update();
}

QRect SheetTabControl::TabRect(int index) const {
  if (index < 0 || index >= Count()) return {};
  // The position is relative to the first visible tab, so tabs scrolled out on the left get a
  // negative x. With the strip at 2 and tabs 50 wide, tab 0 starts at -100.
  const int first = FirstVisible();
  int x = 0;
  if (index >= first)
    for (int i = first; i < index; ++i) x += TabWidth(i);
  else
    for (int i = index; i < first; ++i) x -= TabWidth(i);
  return QRect(x, 0, TabWidth(index), height());
}

int SheetTabControl::IndexOfTabAt(const QPoint& p) const {
  if (!rect().contains(p)) return -1;
  // Walks the tabs exactly as paintEvent draws them, so a hit matches what is on the screen. The
  // space after the last tab gives -1.
  int x = 0;
  for (int i = FirstVisible(); i < Count() && x < width(); ++i) {
    const int tw = TabWidth(i);
    if (p.x() >= x && p.x() < x + tw) return i;
    x += tw;
  }
  return -1;
}

void SheetTabControl::SetInsertionBar(const QRect& r) {
  // A drag sets the bar on each move of the pointer, so an unchanged rectangle skips the repaint.
  if (r == bar_) return;
  bar_ = r;
  update();
}

void SheetTabControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setFont(font());
  const int current = TabIndex();
  int x = 0;
  for (int i = FirstVisible(); i < Count() && x < width(); ++i) {
    const QRect r(x, 0, TabWidth(i), height());
    x += r.width();
    // Owner-drawn: the current tab white, the others in the button face.
    const QColor fill = i == current ? QColor(Qt::white) : QColor(kButtonFace);
    p.fillRect(r, fill);
    p.setPen(QColor(kTabFrame));
    p.drawLine(r.topRight(), r.bottomRight());
    // The current tab gets no line along its top, so it looks joined to the sheet above it.
    if (i != current) p.drawLine(r.topLeft(), r.topRight());
    p.setPen(w_ <= 2 ? QColor(Qt::black) : palette().color(QPalette::WindowText));
    p.drawText(QRect(r.left() + 4, r.top() + 4, r.width() - 4, r.height() - 4), Qt::AlignLeft | Qt::AlignTop,
               sjis::ToUnicode(SheetTabName(w_, i)));
  }
  // The bar is drawn last because it overlaps the neighbouring tabs, which would otherwise paint
  // over it.
  if (!bar_.isEmpty()) p.fillRect(bar_, Qt::black);
}

void SheetTabControl::mousePressEvent(QMouseEvent* e) {
  e->accept();
  const QPoint pos = e->position().toPoint();
  const Qt::MouseButton button = e->button();
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  if (button == Qt::LeftButton) {
    // The tab under the press becomes current before anything else sees
    // the press, so a drag always takes the current sheet.
    const int t = IndexOfTabAt(pos);
    // The order matters: TabControl1Changing stores the old sheet while the index still names it,
    // then the index moves, then TabControl1Change loads the new sheet. When storing fails, the
    // index stays and nothing is loaded.
    if (t >= 0 && t != TabIndex() && TabControl1Changing(w_)) {
      SetTabIndex(t);
      TabControl1Change(w_);
    }
  }
  TabControl1MouseDown(w_, button, ctrl);
  // The strip takes no keyboard, but the press has given it to the window
  // under it: an in-place editor still open there (a click on the current
  // sheet's tab ends nothing) keeps what is typed next.
  if (OpenInPlaceEditor(w_)) FocusSheetWindow(w_);
  if (button == Qt::LeftButton) {
    pressed_ = true;
    dragging_ = false;
    pressPos_ = pos;
  } else if (button == Qt::RightButton) {
    // A right press has not switched tabs so far; TabControl1ContextPopup does that itself before
    // it opens the menu.
    TabControl1ContextPopup(w_, pos);
  }
}

// The pointer coming over the strip is a move over it, also where no move
// reaches it: over the disabled strip, or when a popup menu closed by a
// click on it had the pointer until then.
void SheetTabControl::enterEvent(QEnterEvent* e) {
  QWidget::enterEvent(e);
  TabControl1MouseMove(w_);
}

void SheetTabControl::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  TabControl1MouseMove(w_);
  const QPoint pos = e->position().toPoint();
  // The pointer must travel the platform's drag distance first, so a click with a slight tremor
  // does not move a sheet.
  if (pressed_ && !dragging_ && (pos - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
    dragging_ = true;
    setCursor(Qt::DragMoveCursor);
    // Escape ends the drag wherever the keyboard focus is, instead of
    // reaching the sheet, where it would open the Block Mode menu and
    // leave the drag and its insertion bar behind.
    qApp->installEventFilter(this);
  }
  if (dragging_ && rect().contains(pos)) TabControl1DragOver(w_, pos);
}

void SheetTabControl::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  // The scroll timer stops for a release of any button, before the tests that concern dragging.
  TabControl1MouseUp(w_);
  if (e->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  if (!dragging_) return;
  const QPoint pos = e->position().toPoint();
  EndDrag(pos, rect().contains(pos));
}

void SheetTabControl::EndDrag(const QPoint& pos, bool onControl) {
  // The drag state and the application-wide filter are cleared before the handlers below run.
  // Those may show a message box, and an Escape typed there must reach the box instead of being
  // taken as the end of a drag.
  pressed_ = false;
  dragging_ = false;
  unsetCursor();
  qApp->removeEventFilter(this);
  // Moving and copying are split between these two calls: TabControl1DragDrop moves a tab and
  // leaves copy drags alone, while TabControl1EndDrag removes the insertion bar and makes the
  // copy.
  if (onControl) TabControl1DragDrop(w_, pos);
  TabControl1EndDrag(w_, pos, onControl);
}

bool SheetTabControl::eventFilter(QObject* watched, QEvent* e) {
  const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride;
  // The event type is tested before the cast, as only those two types are certain to be key events
  // here.
  if (!dragging_ || !key || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape)
    return QWidget::eventFilter(watched, e);
  // Escape cancels the drag: nothing is dropped, and the drag ends as it
  // does away from the tabs. The key goes no further.
  // (Taken as wanted before any shortcut, so that the press comes here.)
  e->accept();
  if (e->type() == QEvent::KeyPress) EndDrag(mapFromGlobal(QCursor::pos()), false);
  return true;
}

void SheetTabControl::contextMenuEvent(QContextMenuEvent* e) {
  // The right press has opened the tab pop-up already.
  e->accept();
}

// --- TabScrollButton -----------------------------------------------------------

TabScrollButton::TabScrollButton(int w, ScrollButton which, QWidget* parent)
    : QToolButton(parent), w_(w), which_(which) {
  // Indexed by the value of ScrollButton, so the names must stand in the order of its enumerators.
  static const char* names[] = {"FirstButton", "LeftButton", "RightButton", "LastButton"};
  setObjectName(QString::fromLatin1(names[static_cast<int>(which)]));
  setFocusPolicy(Qt::NoFocus);
  setAutoRaise(true);
}

void TabScrollButton::mousePressEvent(QMouseEvent* e) {
  // Only the left button reaches QToolButton, so a right press does not make the button look
  // pushed. ScrollButtonMouseDown receives all of them, since the right button opens the sheet
  // search.
  if (e->button() == Qt::LeftButton) QToolButton::mousePressEvent(e);
  e->accept();
  ScrollButtonMouseDown(w_, which_, e->button());
}

void TabScrollButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) QToolButton::mouseReleaseEvent(e);
  e->accept();
  ScrollButtonMouseUp(w_);
}

void TabScrollButton::paintEvent(QPaintEvent* e) {
  QToolButton::paintEvent(e);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(isEnabled() ? Qt::black : Qt::gray);
  const int cx = width() / 2, cy = height() / 2;
  const bool left = which_ == ScrollButton::First || which_ == ScrollButton::Left;
  const int dx = left ? -1 : 1;
  // The tip lies 3 pixels from the centre and the base 2 pixels on the other side. In a button 18
  // wide the centre is 9, so a left arrow runs from 6 to 11.
  const int tip = cx + dx * 3, base = cx - dx * 2;
  QPainterPath path;
  path.moveTo(tip, cy);
  path.lineTo(base, cy - 4);
  path.lineTo(base, cy + 4);
  path.closeSubpath();
  p.drawPath(path);
  if (which_ == ScrollButton::First || which_ == ScrollButton::Last) {
    // The end bar stands just beyond the tip, two pixels wide: columns 4 and 5 for the left arrow
    // in an 18-pixel button, 13 and 14 for the right one.
    const int bx = left ? tip - 2 : tip + 1;
    p.fillRect(bx, cy - 4, 2, 9, p.brush().color());
  }
}

// --- SheetTabSplitter ----------------------------------------------------------

SheetTabSplitter::SheetTabSplitter(int w, QWidget* parent) : QFrame(parent), w_(w) {
  setObjectName(QStringLiteral("Splitter1"));
  setCursor(Qt::SplitHCursor);
}

void SheetTabSplitter::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !ValidSurface(w_)) return;
  dragging_ = true;
  // Global coordinates are used because the splitter moves along with the drag, which would shift
  // positions measured inside it.
  grabX_ = static_cast<int>(e->globalPosition().x());
  startWidth_ = Tabs.TabAreaWidth[w_];
}

void SheetTabSplitter::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  // Leaves room for the 72 pixels of scroll buttons, the splitter itself and 24 more. A parent of
  // 600 with a splitter of 8 allows 496. The outer max keeps the upper bound from falling below
  // zero, which clamp does not permit.
  const int limit = parentWidget() ? std::max(0, parentWidget()->width() - 72 - width() - 24) : 10000;
  Tabs.TabAreaWidth[w_] = std::clamp(startWidth_ + static_cast<int>(e->globalPosition().x()) - grabX_, 0, limit);
  // Only the width has been changed so far; the callback has to lay the bar out again, and this
  // moves the splitter.
  if (OnMoved) OnMoved();
}

void SheetTabSplitter::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

// --- SheetTabBar -----------------------------------------------------------------

SheetTabBar::SheetTabBar(int w, QWidget* window, QWidget* barPanel)
    : QObject(window), w_(w), window_(window), barPanel_(barPanel) {
  setObjectName(QStringLiteral("SheetTabBar"));
  if (ValidSurface(w)) bars[static_cast<size_t>(w)] = this;

  PanelC = new QFrame(barPanel);
  PanelC->setObjectName(QStringLiteral("PanelC"));
  FirstButton = new TabScrollButton(w, ScrollButton::First, PanelC);
  LeftButton = new TabScrollButton(w, ScrollButton::Left, PanelC);
  RightButton = new TabScrollButton(w, ScrollButton::Right, PanelC);
  LastButton = new TabScrollButton(w, ScrollButton::Last, PanelC);
  TabControl1 = new SheetTabControl(w, barPanel);
  Splitter1 = new SheetTabSplitter(w, barPanel);
  // OnLayoutChanged is looked up at the time of the drag, so it can be assigned after
  // construction.
  Splitter1->OnMoved = [this] {
    if (OnLayoutChanged) OnLayoutChanged();
  };

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, [w] { Timer1Timer(w); });

  // The editor and the panels are children of the window, not of the bar, because they appear
  // above the bar, where the bar's own area would clip them.
  EditRename = CreateRenameEditor(w, window);
  PopupMenuForTab = CreateTabPopup(w, window);
  PanelE = new SheetSearchPanel(w, window);
  PanelA = new SheetSelectionPanel(w, window);

  barPanel->setMouseTracking(true);
  EnableTabsOnMouseMove(barPanel);
  window->installEventFilter(this);
  // The panel may not have a height yet at this point, so 20 pixels stand in until the next
  // layout.
  PlaceInBar(0, barPanel->height() > 0 ? barPanel->height() : 20);
}

SheetTabBar::~SheetTabBar() {
  // The slot is cleared only if it still points here, so a newer bar for the same window keeps its
  // registration.
  if (ValidSurface(w_) && bars[static_cast<size_t>(w_)] == this) bars[static_cast<size_t>(w_)] = nullptr;
}

int SheetTabBar::PlaceInBar(int left, int height) {
  // Lays out buttons, tabs and splitter from left to right and returns the first free x after
  // them. With left 0 and a tab area of 200, the tabs start at 72, the splitter at 272, and 280 is
  // returned.
  PanelC->setGeometry(left, 0, 72, height);
  TabScrollButton* buttons[] = {FirstButton, LeftButton, RightButton, LastButton};
  for (int k = 0; k < 4; ++k) buttons[k]->setGeometry(18 * k, 0, 18, height);
  const int tabs = ValidSurface(w_) ? Tabs.TabAreaWidth[w_] : 200;
  TabControl1->setGeometry(left + 72, 0, tabs, height);
  Splitter1->setGeometry(left + 72 + tabs, 0, 8, height);
  TabControl1->TabsChanged();
  return left + 72 + tabs + 8;
}

int SheetTabBar::BarTop() const {
  if (!window_ || !barPanel_) return 0;
  // mapTo needs a real ancestor, so a bar panel that is the window itself is answered separately.
  return barPanel_ == window_ ? 0 : barPanel_->mapTo(window_, QPoint(0, 0)).y();
}

void SheetTabBar::EnableTabsOnMouseMove(QWidget* widget) {
  if (!widget) return;
  // Without tracking, Qt reports moves only while a button is held, and passing over the widget
  // would not enable the tabs.
  widget->setMouseTracking(true);
  widget->setProperty("korvalTabsEnable", true);
  widget->installEventFilter(this);
}

void SheetTabBar::StopRepeatOnRelease(QWidget* widget) {
  if (!widget) return;
  // The properties tell eventFilter which duty a widget has. One widget can carry both.
  widget->setProperty("korvalTabsStopRepeat", true);
  widget->installEventFilter(this);
}

bool SheetTabBar::eventFilter(QObject* watched, QEvent* e) {
  const bool enables = watched->property("korvalTabsEnable").toBool();
  const bool stops = watched->property("korvalTabsStopRepeat").toBool();
  if (e->type() == QEvent::MouseMove && enables) TabControl1MouseMove(w_);
  if (e->type() == QEvent::MouseButtonRelease && stops) TabControl1MouseUp(w_);
  // The bar and the status bar keep their mouse to themselves: passed on,
  // a move there would disable the tabs again at once and a click would
  // reach the sheet as a press at the bar's place.
  if (enables || stops) {
    switch (e->type()) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        return true;
      default: break;
    }
  }
  // When window 1 is shown, leftovers of an unfinished drag, rename or scroll are cleared. The
  // event itself is passed on.
  if (e->type() == QEvent::Show && watched == window_ && w_ == 1) {
    SheetTabBarState& st = Tabs.Bar[1];
    st.CopyDrag = false;
    st.RenameActive = false;
    st.ScrollDirection = 0;
    st.PickedTabFlags.fill(0);
  }
  return false;
}

QMenu* CreateTabPopup(int w, QWidget* window) {
  auto* m = new QMenu(window);
  m->setObjectName(QStringLiteral("PopupMenuForTab"));
  auto item = [&](const char* name, const char* caption, void (*handler)(int)) {
    QAction* a = m->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    QObject::connect(a, &QAction::triggered, m, [w, handler] { handler(w); });
  };
  // TabMenu1Click returns bool, so it needs a wrapper to fit the void handler type; the others are
  // passed directly.
  item("TabMenu1", "新規Sheetを挿入", [](int s) { TabMenu1Click(s); });
  item("TabMenu2", "移動または複写", TabMenu2Click);
  item("TabMenu3", "削除", TabMenu3Click);
  item("TabMenu4", "名前の変更", TabMenu4Click);
  m->addSeparator();
  item("TabMenu5", "（移動・複写の）複数選択", TabMenu5Click);
  item("TabMenu6", "（削除の）複数選択", TabMenu6Click);
  // The print item is N186 in window 1, N77 in window 3, N76 in the others.
  item(w == 1 ? "N186" : w == 3 ? "N77" : "N76", "（印刷の）複数選択", N186Click);
  return m;
}

SheetTabBar* TabBar(int w) { return ValidSurface(w) ? bars[static_cast<size_t>(w)] : nullptr; }

}  // namespace sheets
