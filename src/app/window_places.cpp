#include "app/window_places.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace app {
namespace {

constexpr int kPaletteColumn = 192;  // the parts box and tool palette at the left edge
constexpr int kCascade = 30;

// Sets the client size once the window manager has put its frame round a
// window, so that the frame (not the client) fills the place asked for.
class FrameFitter : public QObject {
 public:
  FrameFitter(QWidget* w, const QRect& frame) : QObject(w), w_(w), frame_(frame) { w->installEventFilter(this); }
  void Replace(const QRect& frame) { frame_ = frame; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == w_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show ||
                    e->type() == QEvent::WindowActivate)) {
      const QMargins m = FrameMargins(w_);
      if (!m.isNull()) {
        w_->removeEventFilter(this);
        const QRect f = frame_;
        deleteLater();
        w_->move(f.topLeft());
        w_->resize(std::max(1, f.width() - m.left() - m.right()), std::max(1, f.height() - m.top() - m.bottom()));
      }
    }
    return false;
  }

 private:
  QWidget* w_;
  QRect frame_;
};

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

void PlaceFrame(QWidget* w, const QRect& frame) {
  if (!w) return;
  const QMargins m = FrameMargins(w);
  w->move(frame.topLeft());  // a top-level window's position is its frame's
  w->resize(std::max(1, frame.width() - m.left() - m.right()), std::max(1, frame.height() - m.top() - m.bottom()));
  if (m.isNull() && !w->testAttribute(Qt::WA_DontShowOnScreen)) {
    FrameFitter* fitter = nullptr;
    for (QObject* o : w->children())
      if (auto* f = dynamic_cast<FrameFitter*>(o)) fitter = f;
    if (fitter) fitter->Replace(frame);
    else new FrameFitter(w, frame);
  }
}

}  // namespace app
