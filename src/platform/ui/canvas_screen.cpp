/*
 * Turns drawing into a gdi::ImageCanvas into repaints of the widget that shows it. The canvas's
 * dirty callback queues a call on the widget's event loop, and that call takes the dirty box and
 * hands it to QWidget::update.
 */
#include "platform/ui/canvas_screen.h"

#include "platform/canvas.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace plat::ui {

void ShowDrawn(QWidget* widget, gdi::ImageCanvas& canvas) {
  const gdi::Rect r = canvas.TakeDirty();
  if (widget && !r.Empty()) widget->update(QRect(r.left, r.top, r.Width(), r.Height()));
}

void FollowCanvas(QWidget* widget, std::function<gdi::ImageCanvas*()> canvasOf) {
  gdi::ImageCanvas* canvas = canvasOf ? canvasOf() : nullptr;
  if (!widget || !canvas) return;
  // One pending copy at a time: a routine that draws a thousand figures
  // queues one update.
  auto queued = std::make_shared<bool>(false);
  QPointer<QWidget> w(widget);
  canvas->SetOnDirty([w, queued, canvasOf] {
    if (*queued || !w) return;
    *queued = true;
    QMetaObject::invokeMethod(
        w.data(),
        [w, queued, canvasOf] {
          *queued = false;
          // The canvas is asked for again here because it may have been replaced while the call
          // waited.
          if (gdi::ImageCanvas* c = canvasOf(); c && w) ShowDrawn(w.data(), *c);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace plat::ui
