/*
 * Builds and runs a modal dialog with eight pen rows, whose colours are edited in place in the
 * Environment array that belongs to the pen set on show. There is no cancel path: a chosen colour
 * or a typed width is stored at once and passed on to the live settings, the main form or the
 * selected elements, depending on the set. The set is fixed when the dialog is constructed, so
 * Commands.PenSetMode must be set before that. Rows and widget arrays count from 1 and the
 * Environment arrays from 0, hence the many n - 1 indices.
 */
#include "app/settings/pen_set_dialog.h"

#include "model/command_state.h"
#include "app/commands/commands.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "app/window/main_form.h"
#include "app/window/not_available.h"
#include "app/settings/pen_picker.h"
#include "app/window/window_registry.h"
#include "parts/target_pens.h"
#include "platform/canvas.h"
#include "model/surface_state.h"
#include "undo/undo_services.h"
#include "exchange/property_commands.h"
#include "free/text_edit/font_apply.h"
#include "free/select/window_select.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace app {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }

// Pads to four characters, so 60 becomes two spaces and "60"; code that reads a field back has to
// trim it first.
QString Field(int v) { return QString::asprintf("%4d", v); }

// An invalid current surface counts as no selection, so a caller that gets 0 must still check the
// surface before using it.
int SelectedNow() {
  const int w = sheets::Surfaces.CurrentSurface;
  return sheets::ValidSurface(w) ? freeselect::SelectedElementCount(w) : 0;
}

// The pen set the dialog shows: in the extension-pen modes the one of the
// picker's target.
int SetShown(int mode) {
  // The picker's target wins over the requested mode: mode 3 with PickerMode 2 shows set 4. With
  // PickerMode outside 1..3 the mode stays as given.
  if (mode >= 3 && mode <= 5 && Commands.PickerMode >= 1 && Commands.PickerMode <= 3) return Commands.PickerMode + 2;
  return mode;
}

}  // namespace

// Examples: "12" gives 12 and leaves shown empty, "75" gives 60 and shows the padded 60, while
// "0", "-3" and "abc" give 4 and show "4".
int PenWidthFromText(const QString& text, QString* shown) {
  shown->clear();
  if (text.isEmpty()) return -1;
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok || v == 0) {
    *shown = QStringLiteral("4");
    return 4;
  }
  // The width list ends at 60.
  if (v > 60) {
    *shown = Field(60);
    return 60;
  }
  if (v < 0) {
    *shown = QStringLiteral("4");
    return 4;
  }
  return v;
}

// The mode decides which widgets exist: the width column is created for mode 0 only, so WidthEdits
// holds null pointers in the other modes.
TPenSelectDlg::TPenSelectDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PenSelectDlg"));
  setModal(true);
  mode_ = SetShown(Commands.PenSetMode);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(Utf("赤"), this), 0, 2);
  grid->addWidget(new QLabel(Utf("緑"), this), 0, 3);
  grid->addWidget(new QLabel(Utf("青"), this), 0, 4);
  if (mode_ == 0) grid->addWidget(new QLabel(Utf("線幅"), this), 0, 5);
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  for (int n = 1; n <= 8; ++n) {
    QString caption;
    switch (mode_) {
      case 0: caption = Utf("固定PEN") + QString::number(n); break;
      case 1: caption = QStringLiteral("BRUSH%1").arg(n); break;
      case 2: caption = Utf("文字PEN") + QString::number(n); break;
      default: caption = QStringLiteral("PEN%1").arg(n); break;
    }
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QStringLiteral("PenButton%1").arg(n));
    b->setCheckable(true);
    b->setFixedSize(79, 18);
    group_->addButton(b);
    PenButtons[static_cast<size_t>(n)] = b;
    grid->addWidget(b, n, 0);
    connect(b, &QPushButton::clicked, this, [n, this] { SelectPen(n, mode_); });
    auto* box = new QLabel(this);
    box->setObjectName(QStringLiteral("ColorBox%1").arg(n));
    box->setFixedSize(30, 16);
    box->setFrameShape(QFrame::Box);
    // A QLabel has no click signal, so presses on the box are caught in eventFilter; the read-only
    // RGB fields take the same route.
    box->installEventFilter(this);
    ColorBoxes[static_cast<size_t>(n)] = box;
    grid->addWidget(box, n, 1);
    for (int c = 0; c < 3; ++c) {
      auto* e = new QLineEdit(this);
      e->setReadOnly(true);
      e->setFixedWidth(40);
      e->setAlignment(Qt::AlignRight);
      e->installEventFilter(this);
      Rgb[static_cast<size_t>(n)][static_cast<size_t>(c)] = e;
      grid->addWidget(e, n, 2 + c);
    }
    if (mode_ == 0) {
      auto* w = new QLineEdit(this);
      w->setObjectName(QStringLiteral("WidthEdit%1").arg(n));
      w->setFixedWidth(40);
      w->installEventFilter(this);
      WidthEdits[static_cast<size_t>(n)] = w;
      grid->addWidget(w, n, 5);
      // textEdited fires for user input only, so the setText calls made while correcting or
      // padding a width do not come back here.
      connect(w, &QLineEdit::textEdited, this, [this, n] { SetPenWidthFromEdit(n); });
      connect(w, &QLineEdit::editingFinished, this, [this, n] { ReformatWidth(n); });
    }
  }
  auto* close = new QPushButton(Utf("閉じる"), this);
  close->setObjectName(QStringLiteral("CloseButton"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  grid->addWidget(close, 9, mode_ == 0 ? 4 : 3, 1, 2);
  switch (mode_) {
    case 0: setWindowTitle(Utf("ペン色の設定・選択")); break;
    case 1: setWindowTitle(Utf("塗りつぶし色の設定・選択")); break;
    case 2: setWindowTitle(Utf("文字ペン色の設定・選択")); break;
    case 3: setWindowTitle(Utf("主線拡張PEN色の設定・選択")); break;
    case 4: setWindowTitle(Utf("副線拡張PEN色の設定・選択")); break;
    default: setWindowTitle(Utf("文字拡張PEN色の設定・選択")); break;
  }
  // Fills the rows last, because it writes to the fields and boxes of all eight.
  FormShow();
}

// Returns a reference into Environment, so assigning to an element changes the stored pen itself.
std::array<int, 8>& TPenSelectDlg::Pens() {
  switch (mode_) {
    case 1: return Environment.ExBPEN;
    case 2: return Environment.ExMPEN;
    case 3: return Environment.BMPEN;
    case 4: return Environment.BSPEN;
    case 5: return Environment.BMOJI;
    default: return Environment.ExPEN;
  }
}

// Red is the lowest byte: 0x804020 shows 32, 64 and 128.
void TPenSelectDlg::ShowPenRGB(int n, int32_t c) {
  auto& f = Rgb[static_cast<size_t>(n)];
  f[0]->setText(Field(c & 0xFF));
  f[1]->setText(Field((c >> 8) & 0xFF));
  f[2]->setText(Field((c >> 16) & 0xFF));
  QPixmap p(30, 16);
  p.fill(gdi::ToQColor(static_cast<gdi::ColorRef>(c)));
  ColorBoxes[static_cast<size_t>(n)]->setPixmap(p);
}

void TPenSelectDlg::FormShow() {
  for (int n = 1; n <= 8; ++n) {
    ShowPenRGB(n, Pens()[static_cast<size_t>(n - 1)]);
    if (mode_ == 0) WidthEdits[static_cast<size_t>(n)]->setText(Field(Environment.ExPW[static_cast<size_t>(n - 1)]));
  }
  int current = 0;
  switch (mode_) {
    case 0: current = Live.CurrentPenNumber; break;
    case 1: current = Commands.BrushNumber; break;
    case 2: current = Commands.TextPen; break;
    case 3: current = Commands.MainLinePen; break;
    case 4: current = Commands.SubLinePen; break;
    default: current = Commands.BlockTextPen; break;
  }
  // A number outside 1..8 leaves every button unchecked. setChecked does not emit clicked, so
  // showing the dialog does not select a pen.
  if (current >= 1 && current <= 8) PenButtons[static_cast<size_t>(current)]->setChecked(true);
}

void TPenSelectDlg::showEvent(QShowEvent* e) { QDialog::showEvent(e); }

bool TPenSelectDlg::eventFilter(QObject* watched, QEvent* e) {
  for (int n = 1; n <= 8; ++n) {
    const bool colorPart = watched == ColorBoxes[static_cast<size_t>(n)] ||
                           std::find(Rgb[static_cast<size_t>(n)].begin(), Rgb[static_cast<size_t>(n)].end(), watched) !=
                               Rgb[static_cast<size_t>(n)].end();
    if (colorPart && e->type() == QEvent::MouseButtonPress) {
      EditPenColor(n);
      return true;
    }
    // The mode test comes first because outside mode 0 the width fields are null.
    if (mode_ == 0 && watched == WidthEdits[static_cast<size_t>(n)] && e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
        ReformatWidth(n);
        if (n < 8) WidthEdits[static_cast<size_t>(n + 1)]->setFocus();
        // Consuming the key keeps Return from reaching the dialog, where it could press a default
        // button. The field then doesn't handle Return itself, which is why the width is
        // reformatted explicitly above.
        return true;
      }
      if (key == Qt::Key_Up) {
        ReformatWidth(n);
        if (n > 1) WidthEdits[static_cast<size_t>(n - 1)]->setFocus();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, e);
}

void TPenSelectDlg::EditPenColor(int n) {
  // A reference, so the old colour has to be saved to ReplacedColor before the new one is
  // assigned.
  int& pen = Pens()[static_cast<size_t>(n - 1)];
  int32_t chosen = 0;
  if (ChooseColor(pen, &chosen, this)) {
    Commands.ReplacedColor = pen;
    const int32_t old = pen;
    pen = chosen;
    ShowPenRGB(n, chosen);
    const bool selected = SelectedNow() > 0;

    switch (mode_) {
      case 0:
        Live.FixedPenColor[n] = chosen;
        if (selected) exchange::SetSelectionLineColor(static_cast<int>(chosen));
        // Entries 16..23 of the combo box are fixed pens 1..8, so the colour box is repainted only
        // if the edited pen is the entry chosen there.
        if (TMainForm* f = MainForm(); f && f->ComboBoxEx1->currentIndex() == n + 15) f->PaintShape1(static_cast<uint32_t>(chosen));
        break;
      case 1:
        if (selected) exchange::SetSelectionFillColor(chosen);
        break;
      case 2:
        Live.TextColor = chosen;
        if (selected) {
          // The text pen colour goes into the text defaults first.
          text::FontAttributeValues.color = Live.TextColor;
          text::ApplyFontAttributeToSelection(text::FontAttrAnyColor);
        }
        break;
      default: break;
    }
    (void)old;
  }
  // Selecting the checked pen again carries its new colour onward; for brushes this is what
  // updates Live.FillColor, and for modes 3 to 5 what reaches the picker.
  if (PenButtons[static_cast<size_t>(n)]->isChecked()) SelectPen(n, mode_);
}

// Runs on each edit and keeps Environment.ExPW and Live.FixedPenWidth in step.
void TPenSelectDlg::SetPenWidthFromEdit(int n) {
  QLineEdit* e = WidthEdits[static_cast<size_t>(n)];
  QString shown;
  const int w = PenWidthFromText(e->text(), &shown);
  // An emptied field keeps the stored width, so the user can clear it and type a new one.
  if (w < 0) return;
  Environment.ExPW[static_cast<size_t>(n - 1)] = w;
  Live.FixedPenWidth[n] = w;
  if (!shown.isEmpty()) e->setText(shown);
  if (TMainForm* f = MainForm()) {
    const int entry = f->ComboBoxEx1->currentIndex();
    // Width w is at index w - 1 of the width list: with entry 18 current, pen 3 is read from
    // ExPW[2], and a width of 12 selects index 11.
    if (entry >= 16 && entry <= 23) f->ComboBox5->setCurrentIndex(Environment.ExPW[static_cast<size_t>(entry - 16)] - 1);
  }
}

// Changes only the display; empty or non-numeric text is left alone.
void TPenSelectDlg::ReformatWidth(int n) {
  QLineEdit* e = WidthEdits[static_cast<size_t>(n)];
  bool ok = false;
  const int v = e->text().trimmed().toInt(&ok);
  if (ok) e->setText(Field(v));
}

void SelectPen(int n, int mode) {
  if (n < 1 || n > 8) return;
  const int s = sheets::Surfaces.CurrentSurface;
  switch (mode) {
    case 0: {
      // With nothing selected the pen becomes the current one; otherwise only the selection is
      // changed and the current pen number stays.
      if (SelectedNow() == 0) {
        Live.CurrentPenNumber = n;
        const int32_t colour = Environment.ExPEN[static_cast<size_t>(n - 1)];
        if (TMainForm* f = MainForm()) {
          f->PaintShape1(static_cast<uint32_t>(colour));
          f->ComboBoxEx1->setCurrentIndex(n + 15);
        }
        // Pen 3 is stored as 30000003, which is above 0xFFFFFF and so cannot coincide with a
        // 24-bit RGB value.
        Live.CurrentColor = 30000000 + n;
        if (sheets::ValidSurface(s)) parts::SetTargetPenColor(colour, parts::SurfaceTarget(s));
      } else {
        exchange::SetSelectionLineColor(n + 15);
      }
      break;
    }
    case 1:
      Commands.BrushNumber = n;
      Live.FillColor = Environment.ExBPEN[static_cast<size_t>(n - 1)];
      if (SelectedNow() > 0) exchange::SetSelectionFillColor(Environment.ExBPEN[static_cast<size_t>(n - 1)]);
      break;
    case 2:
      Commands.TextPen = n;
      Live.TextColor = Environment.ExMPEN[static_cast<size_t>(n - 1)];
      break;
    default:
      // Modes 3 to 5 act only through the open picker; without one, nothing changes.
      if (TRainbowForm* p = PenPicker()) {
        p->PickPenColor(n);
        if (Commands.PickerOpen) p->PressPen(n);
      }
      break;
  }
}

void RunPenSetDialog(int mode, QWidget* parent) {
  // Must precede the constructor, which reads the mode once and builds its rows from it.
  Commands.PenSetMode = mode;
  TPenSelectDlg dlg(parent);
  dlg.exec();
}

}  // namespace app
