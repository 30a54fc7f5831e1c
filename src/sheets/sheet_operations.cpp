// The sheet windows' operations in the operation keeper: their in-place
// editors, the sheet-name editor of the tab bar, part making, the detail
// panel of a placed part, the pan and the overview's drag.
#include "sheets/sheet_window.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "free/input/free_input.h"
#include "model/free_mode_state.h"
#include "model/operation_keeper.h"
#include "parts/parts_box_state.h"
#include "model/surface_state.h"
#include "model/table_state.h"
#include "sheets/overview.h"
#include "sheets/sheet_tabs.h"
#include "tables/cell_editor.h"
#include "tables/table_edit.h"

namespace sheets {
namespace {

using keeper::Bit;
using keeper::Command;

// What ends what is typed into a sheet window: whatever leaves the window's
// drawing or sheet, a switch to another window (the keys go there), Select
// All (its window overwrites the text box's corners) and the end of the
// program. A menu does not: the command chosen there acts on it.
constexpr uint32_t kTypedEnders = Bit(Command::NewFile) | Bit(Command::OpenFile) | Bit(Command::CloseWindow) |
                                  Bit(Command::SheetTab) | Bit(Command::WindowSwitch) | Bit(Command::SelectAll) |
                                  Bit(Command::Exit);

bool Shown(const QWidget* w) { return w && w->isVisible(); }

// The window's memo serves the table's cell editor while a cell is edited there.
bool MemoIsCellEditor(int w) {
  return tables::Tables.TableMode == 4 && tables::EditingSurface == w && tables::CellEditRunning();
}

}  // namespace

void RegisterOperations() {
  // The one-line editor: the text tool's line (with a fixed character size
  // the one-character box's), a dragged dimension's value, the division
  // count of auxiliary lines. It is stored as Enter stores it; a value that
  // Enter refuses is given up with its drag.
  keeper::Operation line;
  line.Name = "line-editor";
  line.RunsIn = [](int w) {
    TActForm* f = SheetForm(w);
    return f && Shown(f->Edit1);
  };
  line.End = [](Command, int w) {
    TActForm* f = SheetForm(w);
    if (!f) return;
    f->Edit1KeyPress('\r');
    if (Shown(f->Edit1)) freeinput::HideInPlaceEditors(w);
  };
  line.EndedBy = kTypedEnders;
  line.OnlyItsWindow = true;
  line.Order = keeper::Stage::Typed;
  line.TakesKeys = true;
  keeper::Register(line);

  // The multi-line text tool's memo, stored as its "確定" stores it.
  keeper::Operation memo = line;
  memo.Name = "memo-editor";
  memo.RunsIn = [](int w) {
    TActForm* f = SheetForm(w);
    return f && Shown(f->Memo1) && !MemoIsCellEditor(w);
  };
  memo.End = [](Command, int w) {
    if (TActForm* f = SheetForm(w)) f->SpeedButton3Click();
  };
  keeper::Register(memo);

  // A sheet's new name typed on its tab: an unfinished rename ends with
  // the name it had, as every cancel of the Free Mode operation ends it.
  keeper::Operation rename;
  rename.Name = "sheet-rename";
  rename.RunsIn = [](int w) {
    SheetTabBar* b = TabBar(w);
    return b && Shown(b->EditRename);
  };
  rename.End = [](Command, int) { HideRenameEditors(); };
  rename.EndedBy = kTypedEnders | Bit(Command::MenuOpened);
  rename.OnlyItsWindow = true;
  rename.Order = keeper::Stage::Typed;
  keeper::Register(rename);

  // A user part being drawn on its sheet: it ends with its drawing.
  keeper::Operation making;
  making.Name = "part-making";
  making.RunsIn = [](int w) {
    return ValidSurface(w) && (Doc(w).PartMaking || block::PartsBox.PartMakingSurface[static_cast<size_t>(w)]);
  };
  making.End = [](Command, int w) { block::EndPartMaking(w); };
  making.EndedBy = Bit(Command::CloseWindow) | Bit(Command::Exit);
  making.OnlyItsWindow = true;
  making.Order = keeper::Stage::Mode;
  keeper::Register(making);

  // The detail panel of the part just placed, waiting for its OK: the part
  // it labels goes with its sheet, and the panel closes as its "×" closes
  // it (the placed symbol stays, nothing is written).
  keeper::Operation detail;
  detail.Name = "detail-panel";
  detail.RunsIn = [](int w) {
    TActForm* f = SheetForm(w);
    return f && f->Panel11 && !f->Panel11->isHidden() && Doc(w).FileOpen;
  };
  detail.End = [](Command, int w) {
    if (TActForm* f = SheetForm(w)) f->CloseDetailPanel();
  };
  detail.EndedBy = Bit(Command::CloseWindow) | Bit(Command::SheetTab) | Bit(Command::Exit);
  detail.OnlyItsWindow = true;
  keeper::Register(detail);

  // The middle button's pan of a sheet window, and the overview's drag of
  // the view: ended as their button's release ends them.
  keeper::Operation pan;
  pan.Name = "pan";
  pan.On = [] { return Ctl.PanDragging; };
  pan.Window = [] { return Surfaces.CurrentSurface; };
  pan.End = [](Command, int) {
    if (TActForm* f = SheetForm(Surfaces.CurrentSurface)) f->EndPanning();
  };
  pan.EndedBy = keeper::EveryCommand & ~Bit(Command::WindowSwitch) & ~Bit(Command::SelectAll);
  keeper::Register(pan);

  keeper::Operation overview = pan;
  overview.Name = "overview-drag";
  overview.On = [] { return Viewer() && Viewer()->Dragging(); };
  overview.End = [](Command, int) {
    if (TViewer* v = Viewer()) v->FormMouseUp(kButtonLeft, 0, 0);
  };
  keeper::Register(overview);
}

}  // namespace sheets
