#include "app/window/window_places.h"

#include "app/window/window_stacking.h"
#include "platform/ui/clear_place.h"
#include "platform/ui/frame_extents.h"
#include "platform/ui/window_roles.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace app {
namespace {

constexpr int kPaletteColumn = 192;  // the parts box and tool palette at the left edge
constexpr int kCascade = 30;

// Runs `framed` once the window manager has put its frame round a window
// (its margins are known then), so that places and sizes asked for the
// frame can be made right. The first margins the platform reports may be
// taken before the window manager has reparented the window (no left or
// top border, the client's place taken for the frame's), and the true ones
// follow with no move or paint of the window to tell: for a moment after
// the first sighting the margins are looked at again, and `framed` runs
// again whenever they changed.
class FrameFitter : public QObject {
 public:
  FrameFitter(QWidget* w, std::function<void()> framed, int purpose)
      : QObject(w), purpose_(purpose), w_(w), framed_(std::move(framed)) {
    w->installEventFilter(this);
    poll_.setInterval(kPollMs);
    QObject::connect(&poll_, &QTimer::timeout, this, [this] { Check(); });
  }
  const int purpose_;
  void Replace(std::function<void()> framed) { framed_ = std::move(framed); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // (A window whose client the window manager puts where it was asked
    // has no move when framed: its first paint tells.)
    if (o == w_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show ||
                    e->type() == QEvent::WindowActivate || e->type() == QEvent::Paint))
      Check();
    return false;
  }

 private:
  static constexpr int kPollMs = 40;
  static constexpr qint64 kWatchMs = 1500;
  void Check() {
    if (done_) return;
    const QMargins m = FrameMargins(w_);
    if (m.isNull() || (watching_ && m == seen_)) {
      if (watching_ && watch_.elapsed() > kWatchMs) Finish();
      return;
    }
    seen_ = m;
    if (!watching_) {
      watching_ = true;
      watch_.start();
      poll_.start();
    }
    // A copy: `framed` may ask for the frame again and replace this one.
    const std::function<void()> run = framed_;
    if (run) run();
  }
  void Finish() {
    done_ = true;
    poll_.stop();
    w_->removeEventFilter(this);
    deleteLater();
  }

  QWidget* w_;
  std::function<void()> framed_;
  QTimer poll_;
  QElapsedTimer watch_;
  QMargins seen_;
  bool watching_ = false;
  bool done_ = false;
};

// Runs `framed` once the window gets its frame (nothing when it has one).
// A later call for the same purpose replaces the earlier one.
void WhenFramed(QWidget* w, std::function<void()> framed, int purpose = 0) {
  if (!FrameMargins(w).isNull() || w->testAttribute(Qt::WA_DontShowOnScreen)) return;
  for (QObject* o : w->children())
    if (auto* f = dynamic_cast<FrameFitter*>(o); f && f->purpose_ == purpose) {
      f->Replace(std::move(framed));
      return;
    }
  new FrameFitter(w, std::move(framed), purpose);
}

constexpr int kKeepOnScreen = 1;
constexpr const char* kBackInPlace = "korval2BackInPlace";
constexpr const char* kAskedFrame = plat::kAskedFrameProperty;
constexpr const char* kAskedTries = plat::kAskedTriesProperty;
constexpr const char* kAskedUntil = plat::kAskedUntilProperty;
constexpr qint64 kAskedSettleMs = plat::kAskedSettleMs;
constexpr const char* kFrameOnShow = "korval2FrameOnShow";
// The whole frame PlaceFrame asked last: while its place is the one asked,
// the window is fitted at that size too, not at a size the server reports
// before it has taken the asked one.
constexpr const char* kAskedPlace = "korval2AskedPlace";

// The frame place the program asked for a window it has just shown again,
// while the window manager may still be placing it: until the window has
// had no move of the server's for a moment.
std::optional<QPoint> AskedFrame(const QWidget* w) {
  const QVariant asked = w->property(kAskedFrame);
  if (!asked.isValid() || QDateTime::currentMSecsSinceEpoch() > w->property(kAskedUntil).toLongLong()) return {};
  return asked.toPoint();
}
constexpr int kTitleBarButtons = 100;  // icon, minimise, maximise and close boxes, borders

// A window that the keeper places: every top-level window but menus,
// tooltips and the start-up picture.
bool Kept(const QWidget* w, const QWidget* bar) {
  if (!w || !w->isWindow() || w == bar) return false;
  switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
      return false;
    default:
      return true;
  }
}

// A tool window: a window above the sheet windows that is no modal
// dialog, no message box, no panel without a frame (a sheet's floating
// panel stands on its sheet), nothing placed over the bar on purpose and
// nothing opened from a modal dialog (it stands where its dialog puts it).
bool OpensClear(const QWidget* w) {
  if (!w || !w->isWindow() || w->isModal() || TierOf(w) != WindowTier::Above || qobject_cast<const QMessageBox*>(w))
    return false;
  if (w->windowFlags().testFlag(Qt::FramelessWindowHint) || w->property(kOverBarProperty).toBool() ||
      plat::KeepsOwnPlace(w))
    return false;
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (p->isModal()) return false;
  return true;
}

// A window at least as wide as its title needs beside the title bar's
// buttons, so that the window manager shows the title whole. A frameless
// window shows no title bar: a caption it still carries from an earlier
// use (the palette window after a progress view) must not widen it.
void WidenForTitle(QWidget* w) {
  if (w->windowTitle().isEmpty() || w->windowType() == Qt::Popup) return;
  if (w->windowFlags().testFlag(Qt::FramelessWindowHint)) return;
  const int need = TitleWidth(w->windowTitle(), w->font());
  if (w->width() >= need || w->maximumWidth() < need) {
    if (w->width() < need && w->minimumWidth() == w->maximumWidth()) w->setFixedWidth(need);
    return;
  }
  if (w->minimumWidth() == w->maximumWidth()) w->setFixedWidth(need);
  else w->resize(need, w->height());
}

// The frame of window w as the window manager will draw it: a window not
// framed yet is taken with the frame the bar has, its frame's corner where
// its client's is (as MoveFrame places it).
QRect ExpectedFrame(const QWidget* w, const QWidget* bar) {
  QRect frame = FrameOf(w);
  if (FrameMargins(w).isNull() && !w->windowFlags().testFlag(Qt::FramelessWindowHint) && bar)
    frame.setSize(frame.size().grownBy(FrameMargins(bar)));
  return frame;
}

// Where the windows a tool window should not cover lie: the bar and every
// other shown window above the sheet windows but the modal dialogs (which
// come and go over everything) and w's own windows.
std::vector<QRect> TakenFrames(const QWidget* w, const QWidget* bar) {
  std::vector<QRect> taken;
  if (bar && bar->isVisible()) taken.push_back(FrameOf(bar));
  for (QWidget* x : QApplication::topLevelWidgets()) {
    if (x == w || x == bar || !x->isVisible() || !Kept(x, bar) || TierOf(x) != WindowTier::Above || x->isModal()) continue;
    if (w && w->isAncestorOf(x)) continue;
    taken.push_back(FrameOf(x));
  }
  return taken;
}

// The room below the bar, or the whole area when there is none.
QRect RoomBelowBar(const QRect& area, const QWidget* bar) {
  if (!bar || !bar->isVisible()) return area;
  QRect room = area;
  room.setTop(std::max(area.top(), FrameOf(bar).bottom() + 1));
  return room.height() >= 100 ? room : area;
}

// A window whose every part must be on the screen: a dialog or a message
// box, whose answer buttons are at its foot.
bool SeenWhole(const QWidget* w) {
  if (w->isModal() || qobject_cast<const QMessageBox*>(w) || qobject_cast<const QDialog*>(w)) return true;
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (p->isModal()) return true;
  return false;
}

void FitWindow(QWidget* w, const QWidget* bar, bool clear = false) {
  if (!w || !w->isVisible()) return;
  WidenForTitle(w);
  const QRect area = AvailableArea(w);
  QRect frame = FrameOf(w);
  if (qobject_cast<QMessageBox*>(w)) frame.moveCenter(area.center());
  // Fitted where it was asked to stand, not where the window manager put
  // it a moment ago: the two corrections would undo each other.
  if (const auto asked = AskedFrame(w)) {
    frame.moveTopLeft(*asked);
    if (const QRect place = w->property(kAskedPlace).toRect(); place.isValid() && place.topLeft() == *asked)
      frame.setSize(place.size());
  }
  const bool overBar = w->property(kOverBarProperty).toBool();
  const QRect barFrame = bar && bar->isVisible() && !overBar ? FrameOf(bar) : QRect();
  QRect to = FittedFrame(frame, area, barFrame);
  if (to.size() != frame.size()) {
    const QMargins m = FrameMargins(w);
    const QSize client = QSize(to.width() - m.left() - m.right(), to.height() - m.top() - m.bottom())
                             .expandedTo(w->minimumSize())
                             .boundedTo(w->maximumSize());
    if (client != w->size()) w->resize(client);
    // A window that cannot be made smaller: a dialog stays wholly on the
    // screen, over the bar's lower edge if need be; a tool window stays
    // below the bar as it is (its foot past the screen's when the screen is
    // short), so that no command of the bar is hidden.
    to = FittedFrame(QRect(to.topLeft(), client.grownBy(m)), area, barFrame, false, SeenWhole(w));
  }
  // A tool window opens where it covers none of the program's other windows
  // when there is room, as near as can be to where it was to open.
  // (One taller or wider than the room below the bar stays as fitted.)
  const QSize expected = ExpectedFrame(w, bar).size();
  const QRect room = RoomBelowBar(area, bar);
  if (clear && OpensClear(w) && expected.width() <= room.width() && expected.height() <= room.height()) {
    to.moveTopLeft(plat::ClearPlace(QRect(to.topLeft(), expected), room, TakenFrames(w, bar)).topLeft());
    // A window not framed yet may be framed elsewhere than asked (its
    // client put at the place): asked again as it settles.
    if (FrameOf(w).topLeft() != to.topLeft() && FrameMargins(w).isNull()) {
      w->setProperty(kAskedFrame, to.topLeft());
      w->setProperty(kAskedTries, 0);
      w->setProperty(kAskedUntil, QDateTime::currentMSecsSinceEpoch() + kAskedSettleMs);
    }
  }
  if (FrameOf(w).topLeft() != to.topLeft()) MoveFrame(w, to.topLeft());
}

// Fits each window as it is shown, once more after it has laid itself out
// and once its frame is known; and every window again when the bar moves
// or changes its size (its frame grows when the window manager frames it).
class ScreenKeeper : public QObject {
 public:
  explicit ScreenKeeper(QWidget* bar) : QObject(bar), bar_(bar) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (t != QEvent::Show && t != QEvent::Move && t != QEvent::Resize) return false;
    if (!o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (w == bar_) {
      if (t != QEvent::Show && !refitting_) {
        refitting_ = true;
        QTimer::singleShot(0, this, [this] {
          refitting_ = false;
          for (QWidget* x : QApplication::topLevelWidgets())
            if (Kept(x, bar_)) FitWindow(x, bar_);
        });
      }
      return false;
    }
    if (!Kept(w, bar_)) return false;
    if (t == QEvent::Move && e->spontaneous() && AskedFrame(w)) {
      w->setProperty(kAskedUntil, QDateTime::currentMSecsSinceEpoch() + kAskedSettleMs);
      AskAgain(w);
      return false;
    }
    // A window shown again where the user had it is left there.
    if (w->property(kBackInPlace).toBool()) return false;
    if (t != QEvent::Show) {
      // The window manager frames and places a new window a moment after
      // it is shown; until then each move is checked again. Later moves
      // are the user's.
      const QVariant shown = w->property(kShownAt);
      if (e->spontaneous() && shown.isValid() && QDateTime::currentMSecsSinceEpoch() - shown.toLongLong() < kSettleMs)
        Refit(w);
      return false;
    }
    w->setProperty(kShownAt, QDateTime::currentMSecsSinceEpoch());
    if (const QVariant at = w->property(kFrameOnShow); at.isValid()) {
      w->setProperty(kFrameOnShow, QVariant());
      w->setProperty(kAskedFrame, at.toPoint());
      w->setProperty(kAskedTries, 0);
      w->setProperty(kAskedUntil, QDateTime::currentMSecsSinceEpoch() + kAskedSettleMs);
    }
    FitWindow(w, bar_, true);
    QPointer<QWidget> guard(w);
    QTimer::singleShot(0, w, [this, guard] { FitWindow(guard, bar_, true); });
    WhenFramed(w, [this, guard] { FitWindow(guard, bar_, true); }, kKeepOnScreen);
    return false;
  }

 private:
  static constexpr const char* kShownAt = "korval2ShownAt";
  static constexpr qint64 kSettleMs = 1500;
  // One fit after the events of this round, however many moves came.
  void Refit(QWidget* w) {
    if (w->property("korval2Refit").toBool()) return;
    w->setProperty("korval2Refit", true);
    QPointer<QWidget> guard(w);
    QTimer::singleShot(0, w, [this, guard] {
      if (!guard) return;
      guard->setProperty("korval2Refit", false);
      FitWindow(guard, bar_, true);
    });
  }

  // The window manager maps a window the user had closed by its own rule
  // (at the top left, or a pixel off): the place the program asked for is
  // asked again, a few times at most, while the window settles.
  static void AskAgain(QWidget* w) {
    QPointer<QWidget> guard(w);
    QTimer::singleShot(0, w, [guard] {
      if (!guard) return;
      const auto asked = AskedFrame(guard);
      const int tries = guard->property(kAskedTries).toInt();
      if (!asked || tries >= 3 || FrameOf(guard).topLeft() == *asked) return;
      guard->setProperty(kAskedTries, tries + 1);
      if (QWindow* h = guard->windowHandle()) h->setFramePosition(*asked);
    });
  }

  QPointer<QWidget> bar_;
  bool refitting_ = false;
};

}  // namespace

void ShowAtFrame(QWidget* w, const QPoint& topLeft) {
  if (!w) return;
  MoveFrame(w, topLeft);
  w->setProperty(kAskedFrame, topLeft);
  w->setProperty(kAskedTries, 0);
  w->setProperty(kAskedUntil, QDateTime::currentMSecsSinceEpoch() + kAskedSettleMs);
  w->show();
}

QRect SheetWindow1Frame(const QRect& area, const QRect& mainFrame, bool fullScreen) {
  const int left = area.left() + (fullScreen ? 0 : kPaletteColumn);
  const int top = std::max(area.top(), mainFrame.top() + mainFrame.height() + 1);
  return QRect(QPoint(left, top), QPoint(area.right(), area.bottom()));
}

QRect SheetWindowFrame(int surface, const QRect& area, const QRect& mainFrame, bool fullScreen, QSize preferred) {
  const QRect region = SheetWindow1Frame(area, mainFrame, fullScreen);
  if (surface <= 1) return region;
  const int step = kCascade * (surface - 1);
  QRect r(region.left() + step, region.top() + step, std::min(preferred.width(), region.width() - step),
          std::min(preferred.height(), region.height() - step));
  if (r.width() < 200 || r.height() < 150) r = QRect(region.topLeft(), preferred);
  return InsideArea(r, area);
}

int TitleWidth(const QString& title, const QFont& font) {
  QFont bold = font;
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarButtons;
}

QRect FittedFrame(const QRect& frame, const QRect& area, const QRect& barFrame, bool mayShrink, bool whole) {
  QRect r = InsideArea(frame, area);
  if (barFrame.isValid() && r.intersects(barFrame)) {
    const int below = barFrame.bottom() + 1;
    if (area.bottom() - below + 1 >= r.height()) {
      r.moveTop(below);
    } else if (mayShrink && area.bottom() - below + 1 >= 100) {
      r.setTop(below);
      r.setBottom(area.bottom());
    } else if (whole) {
      r.moveBottom(area.bottom());  // as little of the bar covered as can be
    } else {
      // The bar's rows stay in view; the window's title bar too, to move it by.
      r.moveTop(std::min(below, area.bottom() - 100));
    }
  }
  return r;
}

void KeepWindowsOnScreen(QWidget* bar) {
  if (!bar) return;
  for (QObject* o : bar->children())
    if (dynamic_cast<ScreenKeeper*>(o)) return;
  new ScreenKeeper(bar);
}

void LayOutToolWindows(const QWidget* bar, const std::vector<const QWidget*>& placed) {
  std::vector<QRect> taken;
  if (bar && bar->isVisible()) taken.push_back(FrameOf(bar));
  std::vector<QWidget*> tools;
  for (QWidget* x : QApplication::topLevelWidgets()) {
    if (x == bar || !x->isVisible() || !Kept(x, bar) || TierOf(x) != WindowTier::Above || x->isModal()) continue;
    if (std::find(placed.begin(), placed.end(), x) != placed.end() || !OpensClear(x)) {
      taken.push_back(FrameOf(x));
      continue;
    }
    tools.push_back(x);
  }
  for (QWidget* x : tools) {
    const QRect room = RoomBelowBar(AvailableArea(x), bar);
    const QRect frame = ExpectedFrame(x, bar);
    if (frame.width() > room.width() || frame.height() > room.height()) {
      taken.push_back(frame);  // stays as the screen keeper fitted it
      continue;
    }
    const QRect to = plat::ClearPlace(frame, room, taken);
    MoveFrame(x, to.topLeft());
    taken.push_back(to);
  }
}

void PlaceClearOf(QWidget* w, const std::vector<const QWidget*>& others, const QWidget* bar) {
  if (!w || !w->isVisible()) return;
  const QRect was = ExpectedFrame(w, bar);
  QRect r = was;
  for (bool moved = true; moved;) {
    moved = false;
    for (const QWidget* t : others) {
      if (!t || !t->isVisible() || !FrameOf(t).intersects(r)) continue;
      r.moveLeft(FrameOf(t).right() + 1);
      moved = true;
    }
  }
  if (r.topLeft() == was.topLeft()) return;
  // Narrower where the screen ends: the window system would push it back
  // under them otherwise.
  const int room = AvailableArea(w).right() + 1 - r.left();
  if (room < r.width()) {
    const int chrome = r.width() - w->width();
    w->resize(std::max(room - chrome, std::max(300, w->minimumWidth())), w->height());
  }
  MoveFrame(w, r.topLeft());
  // A window not framed yet takes the point for its client's until the
  // window manager frames it: the frame's place is asked again then.
  w->setProperty(kAskedFrame, r.topLeft());
  w->setProperty(kAskedTries, 0);
  w->setProperty(kAskedUntil, QDateTime::currentMSecsSinceEpoch() + kAskedSettleMs);
}

void PlaceBelowBarAtRight(QWidget* w, const QWidget* bar) {
  if (!w || w->testAttribute(Qt::WA_Moved)) return;
  const QRect area = AvailableArea(w);
  const int top = bar && bar->isVisible() ? std::max(area.top(), FrameOf(bar).bottom() + 1) : area.top();
  const QRect frame = FrameOf(w);
  MoveFrame(w, InsideArea(QRect(QPoint(area.right() - frame.width() + 1, top), frame.size()), area).topLeft());
}

QRect InsideArea(const QRect& frame, const QRect& area) {
  QRect r = frame;
  if (r.width() > area.width()) r.setWidth(area.width());
  if (r.height() > area.height()) r.setHeight(area.height());
  if (r.right() > area.right()) r.moveRight(area.right());
  if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
  if (r.left() < area.left()) r.moveLeft(area.left());
  if (r.top() < area.top()) r.moveTop(area.top());
  return r;
}

QRect AvailableArea(const QWidget* w) {
  QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect(0, 0, 1920, 1080);
}

QMargins FrameMargins(const QWidget* w) {
  if (!w) return {};
  // The window system's account when it gives one: the toolkit takes the
  // frame once, and may have taken it before the window manager framed the
  // window, with nothing after to make it take it again.
  if (const std::optional<QMargins> m = plat::FrameExtents(w)) return *m;
  const QRect f = w->frameGeometry(), g = w->geometry();
  return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

void MoveFrame(QWidget* w, const QPoint& topLeft) {
  if (!w) return;
  // A framed window's move() places its frame. A native window that has
  // no frame yet would take the point for its client area: the frame's
  // place is asked of the window itself then.
  QWindow* h = w->windowHandle();
  const QMargins m = FrameMargins(w);
  if (h && m.isNull()) {
    h->setFramePosition(topLeft);
    return;
  }
  // move() puts the frame by the toolkit's own figure of the borders: the
  // client goes where the frame's borders put it.
  const QPoint toolkitBorders = w->geometry().topLeft() - w->pos();
  w->move(topLeft + QPoint(m.left(), m.top()) - toolkitBorders);
}

QRect FrameOf(const QWidget* w) {
  if (!w) return {};
  return w->geometry().marginsAdded(FrameMargins(w));
}

void PlaceFrame(QWidget* w, const QRect& frame) {
  if (!w) return;
  // A hidden window is framed anew when it is mapped, and the window
  // manager may frame it off a place asked before (its client put there, a
  // border's width off): the place is asked again as it settles once shown.
  if (!w->isVisible()) w->setProperty(kFrameOnShow, frame.topLeft());
  w->setProperty(kAskedPlace, frame);
  const auto fit = [w, frame] {
    // Size first: a resize places the window by its client area again.
    const QMargins m = FrameMargins(w);
    w->resize(std::max(1, frame.width() - m.left() - m.right()), std::max(1, frame.height() - m.top() - m.bottom()));
    MoveFrame(w, frame.topLeft());
  };
  fit();
  WhenFramed(w, fit);
}

void PlaceBarFrame(QWidget* w, const QRect& area, std::function<void()> framed) {
  if (!w) return;
  const auto fit = [w, area, framed] {
    const QMargins m = FrameMargins(w);
    w->resize(std::max(1, area.width() - m.left() - m.right()), w->height());
    MoveFrame(w, area.topLeft());
    if (framed) framed();
  };
  w->resize(area.width(), w->height());
  MoveFrame(w, area.topLeft());
  WhenFramed(w, fit);
}

ShownPlace PlaceOf(const QWidget* w) {
  if (!w) return {};
  return {FrameOf(w), w->size(), w->normalGeometry(), w->windowState()};
}

void ShowAtPlace(QWidget* w, const ShownPlace& place) {
  if (!w) return;
  const Qt::WindowStates whole = place.state & (Qt::WindowMaximized | Qt::WindowFullScreen);
  if (whole) {
    // The place it goes back to when the user restores it.
    if (place.normal.isValid()) w->setGeometry(place.normal);
  } else {
    if (w->size() != place.size) w->resize(place.size);
    // Asked of the window itself: a move to where the widget believes it
    // already is would tell the window manager nothing.
    if (QWindow* h = w->windowHandle()) h->setFramePosition(place.frame.topLeft());
    else w->move(place.frame.topLeft());
  }
  w->setWindowState(place.state);
  // Not fitted again: the place was the user's (over the bar, say). The
  // window manager's moves of the coming moment are let be too.
  w->setProperty(kBackInPlace, true);
  w->show();
  QPointer<QWidget> guard(w);
  QTimer::singleShot(1500, w, [guard] {
    if (guard) guard->setProperty(kBackInPlace, QVariant());
  });
}

}  // namespace app
