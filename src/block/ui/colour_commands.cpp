/*
 * Opens the shared pen colour picker for one of three targets, the main line, the sub line or the
 * block text, and a colour dialog for the text caret. The picker learns which target it serves
 * through app::Commands.PickerMode: 1 main line, 2 sub line, 3 block text. The caret does not go
 * through the picker: a Qt dialog asks for its colour and hands a valid choice to
 * SetBlockTextCaretColor.
 */
#include "block/ui/parts_box.h"

#include "model/command_state.h"
#include "model/live_settings.h"
#include "app/settings/pen_picker.h"
#include "app/window/windows.h"
#include "free/block_mode/block_text.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"

#include <QColorDialog>

namespace block {

namespace {

void OpenLinePicker(bool mainLine) {
  app::TRainbowForm* p = app::CreatePenPicker();
  if (TForm2* box = PartsBoxForm()) p->move(box->x() + box->width() + 20, box->y() + 200);
  p->show();
  app::Commands.PickerMode = 100;
  const sheets::SurfaceDocument& d = sheets::Doc(1);
  if (mainLine) {
    p->ShowWidthList(QStringLiteral("主線幅"), app::Live.MainLineWidth);
    p->setWindowTitle(QStringLiteral("主線の色と線幅"));
    app::SyncPenPickerButtons(d.MainLineColor, 1);
    app::Commands.PickerMode = 1;
  } else {
    p->ShowWidthList(QStringLiteral("副線幅"), app::Live.SubLineWidth);
    p->setWindowTitle(QStringLiteral("副線の色と線幅"));
    // The document holds the sub line colour negated, so the sign is turned here: a stored -255
    // reaches the picker as 255.
    app::SyncPenPickerButtons(-d.SubLineColor, 2);
    app::Commands.PickerMode = 2;
  }
}

}  // namespace

void KBLOCK1Click() { OpenLinePicker(true); }
void KBLOCK2Click() { OpenLinePicker(false); }

void ChooseBlockTextColor() {
  app::TRainbowForm* p = app::PenPicker();
  if (!p) p = app::CreatePenPicker();
  const int s = sheets::CurrentSurface();
  if (sheets::ValidSurface(s))
    if (QWidget* w = app::SheetWindow(s)) p->move(w->x() + 200, w->y() + 200);
  p->setWindowTitle(QStringLiteral("BLOCK文字色の選択"));
  p->show();
  app::SyncPenPickerButtons(sheets::Doc(1).BlockTextColor, 3);
  app::Commands.PickerMode = 3;
}

void ChooseBlockTextCaretColor() {
  const QColor initial = gdi::ToQColor(0xFFFFFFu - (static_cast<uint32_t>(CaretColor()) & 0xFFFFFF));
  const QColor chosen = QColorDialog::getColor(initial);
  if (chosen.isValid()) SetBlockTextCaretColor(gdi::FromQColor(chosen));
}

}  // namespace block
