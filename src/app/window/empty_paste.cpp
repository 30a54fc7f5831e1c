/*
 * Filters out a paste key press, or a middle-button release, when it is aimed at an editable text
 * box and the clipboard or selection offers no format; for other events it returns false, so they
 * go on as usual.
 */
#include "app/window/empty_paste.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace app {
namespace {

// The editable text box `o` is, or whose viewport it is.
bool EditableTextBox(QObject* o, bool viewport) {
  // Key presses are tested on the box itself, mouse releases on its viewport, whose parent is the
  // box.
  QObject* box = viewport && o ? o->parent() : o;
  if (auto* p = qobject_cast<QPlainTextEdit*>(box)) return !p->isReadOnly() && (!viewport || p->viewport() == o);
  if (auto* t = qobject_cast<QTextEdit*>(box)) return !t->isReadOnly() && (!viewport || t->viewport() == o);
  return false;
}

bool NothingToPaste(QClipboard::Mode mode) {
  QClipboard* b = QGuiApplication::clipboard();
  if (!b) return true;
  const QMimeData* m = b->mimeData(mode);
  // Missing data counts as empty, like the missing clipboard object above.
  return !m || m->formats().isEmpty();
}

}  // namespace

bool EmptyPasteGuard::eventFilter(QObject* o, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
      return static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste) && EditableTextBox(o, false) &&
             NothingToPaste(QClipboard::Clipboard);
    case QEvent::MouseButtonRelease:
      return static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton && EditableTextBox(o, true) &&
             QGuiApplication::clipboard() && QGuiApplication::clipboard()->supportsSelection() &&
             NothingToPaste(QClipboard::Selection);
    default:
      return false;
  }
}

}  // namespace app
