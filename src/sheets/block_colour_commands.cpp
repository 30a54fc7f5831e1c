/*
 * Menu commands for the Block Mode colours: the line and text commands go through hooks of the
 * main window and do nothing where a hook is unset, while the caret command runs its own dialog.
 */
#include "sheets/block_colour_commands.h"

#include "model/command_state.h"
#include "model/live_settings.h"
#include "sheets/main_window_hooks.h"
#include "free/block_mode/block_text.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "platform/canvas.h"

#include <QColorDialog>

namespace block {

namespace {

void OpenLinePicker(bool mainLine) {
  if (sheets::MainHook.OpenLinePicker) sheets::MainHook.OpenLinePicker(mainLine);
}

}  // namespace

void KBLOCK1Click() { OpenLinePicker(true); }
void KBLOCK2Click() { OpenLinePicker(false); }

void ChooseBlockTextColor() {
  if (sheets::MainHook.ChooseBlockTextColor) sheets::MainHook.ChooseBlockTextColor();
}

void ChooseBlockTextCaretColor() {
  // Starts on the complement of CaretColor(): 0x000000 gives 0xFFFFFF. The mask keeps the
  // subtraction within 24 bits.
  const QColor initial = gdi::ToQColor(0xFFFFFFu - (static_cast<uint32_t>(CaretColor()) & 0xFFFFFF));
  const QColor chosen = QColorDialog::getColor(initial);
  // A cancelled dialog gives an invalid colour, and the caret keeps its own.
  if (chosen.isValid()) SetBlockTextCaretColor(gdi::FromQColor(chosen));
}

}  // namespace block
