#include "generators/ui/grid_cells.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>

namespace generators {

GridCells::GridCells(QTableWidget* grid, bool basePainting)
    : QStyledItemDelegate(grid), grid_(grid), basePainting_(basePainting) {
  if (grid_) grid_->installEventFilter(this);
}

void GridCells::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!basePainting_) {
    QStyledItemDelegate::paint(p, option, index);
    PaintComposition(p, option, index);
    return;
  }
  QStyleOptionViewItem o(option);
  const bool selected = o.state & QStyle::State_Selected;
  const bool enabled = o.state & QStyle::State_Enabled;
  o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
  // A fixed cell keeps its own colour; every other cell is white, a
  // selected one on a disabled grid silver.
  QColor fill = selected && !enabled ? QColor(192, 192, 192) : QColor(Qt::white);
  if (const QVariant own = index.data(Qt::BackgroundRole); own.canConvert<QBrush>() && own.value<QBrush>().style() != Qt::NoBrush)
    fill = own.value<QBrush>().color();
  p->fillRect(o.rect, fill);
  QStyledItemDelegate::paint(p, o, index);
  if (grid_ && index == grid_->currentIndex()) {
    p->save();
    p->setPen(QPen(Qt::black, 1, Qt::DotLine));
    p->setBrush(Qt::NoBrush);
    p->drawRect(o.rect.adjusted(1, 1, -2, -2));
    p->restore();
  }
  PaintComposition(p, option, index);
}

void GridCells::PaintComposition(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (composing_.isEmpty() || !grid_ || index != grid_->currentIndex()) return;
  p->save();
  p->fillRect(option.rect.adjusted(1, 1, -1, -1), Qt::white);
  QFont f = option.font;
  f.setUnderline(true);
  p->setFont(f);
  p->setPen(Qt::black);
  p->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, composing_);
  p->restore();
}

bool GridCells::eventFilter(QObject* object, QEvent* event) {
  if (object == grid_) {
    // Text from an input method on a cell that is not being typed into
    // starts typing there, as a typed letter does; the item view would
    // open the editor and lose the text.
    if (event->type() != QEvent::InputMethod) return false;
    auto* im = static_cast<QInputMethodEvent*>(event);
    const QModelIndex at = grid_->currentIndex();
    const bool editable = at.isValid() && (at.flags() & Qt::ItemIsEditable);
    if (im->commitString().isEmpty()) {
      // A word being composed stays with the grid until it is committed:
      // the editor would take the keyboard, and a focus move makes the
      // input method drop the romaji it holds (the "d" of "denki").
      if (composing_ != im->preeditString()) {
        composing_ = editable ? im->preeditString() : QString();
        grid_->viewport()->update();
      }
      return editable || !im->preeditString().isEmpty();
    }
    composing_.clear();
    grid_->viewport()->update();
    if (!editable) return false;
    grid_->edit(at);
    // The editor just opened has the keyboard.
    QWidget* typed = QApplication::focusWidget();
    if (!typed || !grid_->viewport()->isAncestorOf(typed)) return false;
    QCoreApplication::sendEvent(typed, event);
    return true;
  }
  auto* editor = qobject_cast<QLineEdit*>(object);
  if (editor && grid_ && event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // The item view would take the text only after the key has been
      // handled, and the grid's Enter moves on before that: the cell left
      // would be checked empty, and the late commit would find its editor
      // gone. The text goes into the cell first.
      emit commitData(editor);
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      QKeyEvent forwarded(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
      QCoreApplication::sendEvent(grid_, &forwarded);
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace generators
