/*
 * Turns pixels of the three palette pictures into cell numbers, and cell numbers into a running
 * template or wall tool. The three picks share one order: reset the tool, set the picture flags,
 * remember the cell, start it. Those flags and remembered cells, kept in the shared Fittings and
 * Generators state, let a size change store its value and then repeat the pick that is still
 * armed. Recolouring walls is separate and works directly on the element store of the current
 * sheet.
 */
#include "generators/building/palette_actions.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "free/edit/edit_common.h"
#include "free/edit/edit_hooks.h"
#include "model/free_edit_state.h"
#include "free/input/free_input.h"
#include "free/input/input_hooks.h"
#include "free/select/describe.h"
#include "generators/building/fittings.h"
#include "model/fitting_settings.h"
#include "model/generator_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "text/property_change.h"

namespace generators {

int FittingCellAt(int x, int y) {
  // Doors: three rows of four; openings and windows: five rows of four.
  if (y < 90) {
    const int row = y < 30 ? 0 : (y > 30 && y < 60) ? 1 : (y > 60) ? 2 : -1;
    const int col = x < 30 ? 0 : (x > 30 && x < 80) ? 1 : (x > 80 && x < 129) ? 2 : (x > 129 && x < 159) ? 3 : -1;
    if (row < 0 || col < 0) return -1;
    // Cells count down the columns: (100, 45) is row 1, column 2, so 2 * 3 + 1 = 7. The fourth
    // column jumps to 29..31 because 9..28 belong to the lower block.
    return col == 3 ? 29 + row : col * 3 + row;
  }
  if (y <= 90 || y >= 160) return -1;
  // Rows repeat every 14 pixels and each multiple of 14 is a border line. For (50, 120), 30 / 14
  // gives row 2 in column 1, hence cell 9 + 5 + 2 = 16.
  const int row = (y - 90) % 14 == 0 ? -1 : (y - 90) / 14;
  const int col = x < 41 ? 0 : (x > 41 && x < 80) ? 1 : (x > 80 && x < 120) ? 2 : (x > 120 && x < 159) ? 3 : -1;
  if (row < 0 || row > 4 || col < 0) return -1;
  return 9 + col * 5 + row;
}

int ColumnCellAt(int x, int y) {
  // The borders are x = 32, 64 and 96; x = 0 still counts as cell 0.
  if (y >= 32 || (x % 32 == 0 && x > 0) || x >= 128) return -1;
  return x < 32 ? 0 : x / 32;
}

int WallCellAt(int x, int y) {
  if (y >= 15 || x == 32 || x >= 64) return -1;
  return x < 32 ? 0 : 1;
}

namespace {

// The select tool with the select buttons of the drawing-tool palette down.
void Prelude() {
  freeinput::ResetFreeTool();
  if (freeinput::InHooks.PressPaletteButton)
    for (const char* b : {"IndicateButton", "IndicateButton2", "IndicateButton3"}) freeinput::InHooks.PressPaletteButton(b);
}

// At most one picture is armed, since each flag is rewritten on every call.
void Arm(int picture) {
  Fittings.FittingPaletteActive = picture == 0;
  Generators.ColumnPaletteActive = picture == 1 ? 1 : 0;
  Fittings.WallPaletteActive = picture == 2;
}

}  // namespace

void PickFittingCell(int cell) {
  Prelude();
  // Armed before the range check, so a click on a border still switches pictures but keeps the
  // remembered cell.
  Arm(0);
  if (cell < 0 || cell > 31) return;
  Fittings.LastFittingCell = cell;
  // The blank cells 26..28 are remembered but run no template.
  if (cell < 26 || cell > 28) MakeFitting(cell);
}

void PickColumnCell(int cell) {
  Prelude();
  Arm(1);
  if (cell < 0 || cell > 3) return;
  Fittings.LastColumnCell = cell;
  MakeColumn(cell);
}

void PickWallCell(int cell) {
  Prelude();
  Arm(2);
  if (cell < 0 || cell > 1) return;
  Fittings.LastWallCell = cell;
  StartWallTool(cell);
}

int SizeFieldValue(const QString& text, int fallback, bool refuseZero, QString* shown) {
  if (shown) shown->clear();
  const QString t = text.trimmed();
  if (t.isEmpty()) {
    if (shown) *shown = QString::number(fallback);
    return fallback;
  }
  bool ok = false;
  const int v = t.toInt(&ok, 10);
  // Text that is no integer, or overflows int, stores the fallback but leaves `shown` empty, so
  // "abc" stays visible in the field.
  if (!ok) return fallback;
  if (v == 0 && refuseZero) {
    if (shown) *shown = QString::number(fallback);
    return fallback;
  }
  return v;
}

std::vector<FieldEcho> ChangeSizeField(const char* field, const QString& text) {
  struct Field {
    const char* name;
    int32_t FittingSettings::*setting;
    int fallback;
    bool refuseZero;
  };
  static const Field kFields[] = {
      {"ComboBox1", &FittingSettings::OpeningWidth, 900, true},
      {"ComboBox2", &FittingSettings::FrameDepth, 70, true},
      {"ComboBox4", &FittingSettings::CenterOffset, 0, false},
      {"ComboBox6", &FittingSettings::ColumnWidthX, 120, true},
      {"ComboBox11", &FittingSettings::ColumnWidthY, 120, true},
      {"ComboBox7", &FittingSettings::WallThickness, 100, true},
      // An emptied field and its setting end with the same value, 100.
      {"ComboBox8", &FittingSettings::FitWallThickness, 100, false},
  };
  std::vector<FieldEcho> echo;
  const Field* f = nullptr;
  for (const Field& k : kFields)
    if (std::strcmp(k.name, field) == 0) f = &k;
  if (!f) return echo;
  QString shown;
  Fittings.*(f->setting) = SizeFieldValue(text, f->fallback, f->refuseZero, &shown);
  // The echo holds the table's own name, a literal that outlives the caller's `field` pointer.
  if (!shown.isEmpty()) echo.push_back({f->name, shown});
  const QString now = shown.isEmpty() ? text : shown;
  const std::string name = field;
  if (name == "ComboBox6") {
    echo.push_back({"ComboBox11", now});
    // Both widths must agree before the column is picked again below, as that run follows the
    // stored settings.
    Fittings.ColumnWidthY = Fittings.ColumnWidthX;
  }
  if (name == "ComboBox7") {
    Fittings.FitWallThickness = Fittings.WallThickness;
    // Echoes the stored number, not the typed text: "abc" in ComboBox7 puts 100 in ComboBox8.
    echo.push_back({"ComboBox8", QString::number(Fittings.FitWallThickness)});
  }
  if (name == "ComboBox6" || name == "ComboBox11") {
    if (Generators.ColumnPaletteActive) PickColumnCell(Fittings.LastColumnCell);
  } else if (name == "ComboBox7") {
    if (Fittings.WallPaletteActive) PickWallCell(Fittings.LastWallCell);
  } else if (Fittings.FittingPaletteActive) {
    PickFittingCell(Fittings.LastFittingCell);
  }
  return echo;
}

void ApplyWallColor(int32_t c) {
  const int s = sheets::CurrentSurface();
  // Only a sheet window has walls to recolour.
  if (s < 1 || s > 4 || !freedata::FreeDataStore.Allocated()) return;
  freedata::Store& st = freedata::FreeDataStore;
  {
    text::PropertyChange change(s, -1, false);
    const int end = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
    for (int i = 1; i < end; ++i) {
      freedata::FreeDataElement& e = st.At(s, i);
      // Skips everything but kind 2 elements with Param1 of at least 1 and a State that is
      // positive and not 10.
      if (e.Kind != 2 || e.Param1 < 1 || e.State < 1 || e.State == 10) continue;
      change.Before(i);
      // This draw must come before the fields change, while the element still has its old colour;
      // the second follows with the new one.
      freeedit::Draw(s, i, 0, 1);
      // Colour 0 gives Param1 1 and any other colour 2, so a recoloured wall still passes the
      // filter above next time.
      e.Param1 = c == 0 ? 1 : 2;
      e.Param3 = c;
      freeedit::Draw(s, i, 1, 1);
      change.After(i);
    }
  }
  // One step, whether or not a wall changed.
  undo::EndUndoGroup();
  if (freeinput::Free.SelectedCount == 1)
    freeselect::DescribeElement(freeedit::Edit.LastPickedElement, s);
  if (freeinput::InHooks.FocusActiveSheet) freeinput::InHooks.FocusActiveSheet();
}

}  // namespace generators
