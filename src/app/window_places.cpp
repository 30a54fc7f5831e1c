#include "app/window_places.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>

namespace app {
namespace {

constexpr int kPaletteColumn = 192;  // the parts box and tool palette at the left edge
constexpr int kCascade = 30;

// Runs `framed` once the window manager has put its frame round a window
// (its margins are known then), so that places and sizes asked for the
// frame can be made right.
class FrameFitter : public QObject {
 public:
  FrameFitter(QWidget* w, std::function<void()> framed) : QObject(w), w_(w), framed_(std::move(framed)) {
    w->installEventFilter(this);
  }
  void Replace(std::function<void()> framed) { framed_ = std::move(framed); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == w_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show ||
                    e->type() == QEvent::WindowActivate)) {
      if (!FrameMargins(w_).isNull()) {
        w_->removeEventFilter(this);
        auto run = std::move(framed_);
        deleteLater();
        if (run) run();
      }
    }
    return false;
  }

 private:
  QWidget* w_;
  std::function<void()> framed_;
};

// Runs `framed` now when the window has its frame, else once it gets one.
void WhenFramed(QWidget* w, std::function<void()> framed) {
  if (!FrameMargins(w).isNull() || w->testAttribute(Qt::WA_DontShowOnScreen)) return;
  for (QObject* o : w->children())
    if (auto* f = dynamic_cast<FrameFitter*>(o)) {
      f->Replace(std::move(framed));
      return;
    }
  new FrameFitter(w, std::move(framed));
}

}  // namespace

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
  const QRect f = w->frameGeometry(), g = w->geometry();
  return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

void MoveFrame(QWidget* w, const QPoint& topLeft) {
  if (!w) return;
  // A framed window's move() places its frame. A native window that has
  // no frame yet would take the point for its client area: the frame's
  // place is asked of the window itself then.
  QWindow* h = w->windowHandle();
  if (h && FrameMargins(w).isNull()) h->setFramePosition(topLeft);
  else w->move(topLeft);
}

void PlaceFrame(QWidget* w, const QRect& frame) {
  if (!w) return;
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

}  // namespace app
