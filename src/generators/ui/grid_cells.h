#pragma once
// The cells of the grid dialog's tables. Enter in a cell being typed into
// puts the text into the cell at once and then reaches the grid as the
// grid's own Enter, so the dialog moves on and checks the cell it left
// with the text the user typed. The tables of the circuit schedule and of
// the coordination chart paint every cell white (the fixed ones in their
// own colour), the current one framed by a dotted line.
#include <QString>
#include <QStyledItemDelegate>

class QTableWidget;

namespace generators {

class GridCells : public QStyledItemDelegate {
 public:
  // basePainting: white cells with the framed current one; without it the
  // cells are painted as the item view paints them (or by a subclass).
  GridCells(QTableWidget* grid, bool basePainting);

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override;
  // The word an input method is composing on a cell not yet typed into,
  // drawn over the current cell.
  void PaintComposition(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const;

 private:
  QTableWidget* grid_;
  bool basePainting_;
  QString composing_;
};

}  // namespace generators
