// The format dialog's pitch panel: opening and closing it, its print
// picture, and its list and default. The dialog is built in
// format_dialog.cpp.
#include "text/ui/format_dialog.h"
#include "text/ui/format_dialog_internal.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "free/text_edit/format_shapes.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace textui {

// --- Pitch panel ---

void TFproDlg::OpenPitchPanel() {
  const int kind = ComboBox2->currentIndex();
  if (kind <= 0) return;
  PitchPanel->move(0, 40);
  PitchPanel->resize(TabSheet1->width(), std::max(200, TabSheet1->height() - 40));
  PitchPanel->raise();
  PitchPanel->show();
  ComboBox2->setEnabled(false);
  SpeedButton1->setEnabled(false);
  const char* titles[5] = {"", "破線のパターン・ピッチの設定", "点線のパターン・ピッチの設定", "一点鎖線のパターン・ピッチの設定",
                           "二点鎖線のパターン・ピッチの設定"};
  Label24->setText(U(titles[kind]));
  // The sketch: the pattern twice, with red leaders from a dash, a gap and a dot down to their lists.
  QPixmap sketch(Image1->size());
  sketch.fill(Qt::white);
  {
    QPainter g(&sketch);
    const int dash = kind == 2 ? 4 : 36, gap = 12, dot = 4;
    std::vector<int> pattern;  // on, off, on, off ...
    if (kind == 1 || kind == 2) pattern = {dash, gap};
    if (kind == 3) pattern = {dash, gap, dot, gap};
    if (kind == 4) pattern = {dash, gap, dot, gap, dot, gap};
    const int repeats = kind == 2 ? 11 : 2;
    g.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
    int x = 10, dashMid = -1, gapMid = -1, dotMid = -1;
    for (int r = 0; r < repeats; ++r)
      for (size_t k = 0; k < pattern.size(); ++k) {
        const int len = pattern[k];
        if (k % 2 == 0) {
          g.drawLine(x, 8, x + len, 8);
          if (k == 0 && dashMid < 0) dashMid = x + len / 2;
          if (k == 2 && dotMid < 0) dotMid = x + len / 2;
        } else if (gapMid < 0) {
          gapMid = x + len / 2;
        }
        x += len;
      }
    g.setPen(QPen(Qt::red, 1));
    const int listX[3] = {ComboBox12->x() + 20, ComboBox13->x() + 20, ComboBox14->x() + 20};
    g.drawLine(dashMid, 10, listX[0] - PitchPanel->x(), Image1->height() - 1);
    g.drawLine(gapMid, 10, listX[1] - PitchPanel->x(), Image1->height() - 1);
    if (kind >= 3) g.drawLine(dotMid, 10, listX[2] - PitchPanel->x(), Image1->height() - 1);
  }
  Image1->setPixmap(sketch);
  const text::PitchIndexes p = text::PitchPreset(FormatSurface, kind);
  ComboBox12->setCurrentIndex(p.dash);
  ComboBox13->setCurrentIndex(p.gap);
  ComboBox14->setCurrentIndex(p.dot);
  ComboBox14->setEnabled(p.dotEnabled);
  DrawPrintImage();
}

void TFproDlg::ClosePitchPanel() {
  PitchPanel->hide();
  ComboBox2->setEnabled(true);
  SpeedButton1->setEnabled(true);
}

void TFproDlg::DrawPrintImage() {
  QPixmap img(Image2->size());
  img.fill(Qt::white);
  {
    QPainter g(&img);
    g.setPen(QPen(Qt::black, 1));
    const text::PitchIndexes p{ComboBox12->currentIndex(), ComboBox13->currentIndex(), ComboBox14->currentIndex(), true};
    for (auto [a, b] : text::PitchImageRuns(ComboBox2->currentIndex(), p, PixelsPerInch))
      if (b > a) g.drawLine(a, 10, b - 1, 10);
  }
  Image2->setPixmap(img);
}

void TFproDlg::PitchListChange() {
  DrawPrintImage();
  // The pitch and the line kind applied after it are one undo step: the
  // kind's records join the pitch's, and when the kind records nothing the
  // step ends here.
  const int step = undo::UndoStore.UndoGroupId;
  text::WritePitchToSelection(FormatSurface,
                              {ComboBox12->currentIndex(), ComboBox13->currentIndex(), ComboBox14->currentIndex(),
                               ComboBox14->isEnabled()},
                              false);
  LineKindPending = true;
  OkButtonClick();
  if (undo::UndoStore.UndoGroupId == step && !undo::UndoStore.records.empty()) undo::EndUndoGroup();
}

void TFproDlg::PitchSystemDefault() {
  const text::PitchIndexes d = text::PitchDefaults(ComboBox2->currentIndex());
  ComboBox12->setCurrentIndex(d.dash);
  ComboBox13->setCurrentIndex(d.gap);
  ComboBox14->setCurrentIndex(d.dot);
  ComboBox14->setEnabled(d.dotEnabled);
  DrawPrintImage();
  text::RemovePitchFromLastSelected(FormatSurface);
  OkButtonClick();
}

}  // namespace textui
