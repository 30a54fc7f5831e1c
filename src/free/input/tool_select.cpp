// Choosing the Free Mode tool: the drawing-tool palette's selectors, the
// end of pending input before another tool takes over, the double-click
// kind conversion and the arrow kind buttons.
#include <cstdlib>

#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "free/edit/element_commit.h"
#include "free/edit/selection_bounds.h"
#include "free/input/free_input.h"
#include "free/block_mode/placement.h"
#include "free/input/input_common.h"
#include "model/fitting_settings.h"
#include "model/generator_state.h"
#include "model/block_state.h"
#include "free/dims/paint_settings.h"
#include "free/paint/region_trace.h"
#include "text/font_settings.h"
#include "undo/undo_snapshot.h"

namespace freeinput {
namespace {

using freeedit::Count;
using freeedit::El;

int Cur() { return sheets::Surfaces.CurrentSurface; }

void PolyCloseTri(int tool) {
  if (!InHooks.SetPolyCloseTriVisible) return;
  switch (tool) {
    case 6: case 7: case 109: case 113: case 157: case 170: InHooks.SetPolyCloseTriVisible(false); break;
    case 8: case 9: case 12: case 158: case 159: case 171: InHooks.SetPolyCloseTriVisible(true); break;
    default: break;
  }
}

}  // namespace

void NotifyToolChanged(int) {
  if (Input.ValueFormOpen && InHooks.RefreshValueInput) InHooks.RefreshValueInput();
  if (InHooks.FocusActiveSheet) InHooks.FocusActiveSheet();
}

// A text box without an open entry has its band toggled off first and InputStep zeroed before the
// general block near the end, which would otherwise toggle the same band a second time.
void FinishPendingInput() {
  const int cur = Cur();
  const bool textTool = FreeToolCode == 50;
  const bool sizeChosen = text::Font.FixedSize != 0;
  if (textTool && sizeChosen && Free.TextEntryOpen && sheets::ValidSurface(cur)) ToggleBandIn(cur);
  // The text tool's box being drawn (or the one-character box following
  // the mouse) leaves the screen with its input, as every other band does.
  if (textTool && !Free.TextEntryOpen && Free.InputStep > 0 && sheets::ValidSurface(cur)) ToggleBandEverywhere();
  if (textTool && sizeChosen && !Free.TextEntryOpen) Free.InputStep = 0;
  // A point-list figure is handed to FinishPolyline with the points it has, with FinishByMenu set
  // beforehand. The surface that holds the figure is taken first, the current one only if that one
  // is not valid.
  if (IsPointListTool(FreeToolCode) && Free.InputStep >= 1) {
    sheets::Ctl.FinishByMenu = true;
    const int w = sheets::ValidSurface(Input.FigureSurface) ? Input.FigureSurface : cur;
    if (sheets::ValidSurface(w)) {
      for (int i = 1; i <= 4; ++i)
        if (SameDrawing(i, w)) ToggleBandIn(i);
      if (freeedit::Edit.ImageClipMode != 0) freeedit::CancelImageProcessing(w, 0);
      FinishPolyline(w);
      block::RepaintSheet(w, sheets::View(w).ClientHeight, sheets::View(w).ClientWidth);
    }
  }
  if (textTool && !Free.TextEntryOpen && Free.InputStep > 0 && sheets::ValidSurface(cur)) {
    freeedit::Edit.SelectionBox.Clear();
    freeedit::SelectionBounds(cur, 0);
    Free.SelectionState = 2;
    Free.InputStep = 0;
  }
  if (textTool && Free.TextEntryOpen) {
    if (!sizeChosen && sheets::ValidSurface(cur)) ToggleBandIn(cur);
    Free.TextEntryOpen = 0;
  }
  for (int i = 1; i <= 4; ++i) HideInPlaceEditors(i);
  if (InHooks.HideDivisionCountEdits) InHooks.HideDivisionCountEdits();
  if (Free.InputStep > 0) {
    if (sheets::ValidSurface(cur)) ToggleBandEverywhere();
    Free.InputStep = 0;
    ClearSheetHint(cur);
  }
  Free.TextEntryOpen = 0;
  block::BlockMode.ZoomInMode = block::BlockMode.ZoomOutMode = false;
  Free.DimensionTool = false;
  FreeModeFlag = 1;
  if (InHooks.EnableSelectAll) InHooks.EnableSelectAll();
}

// Another tool: no palette template is armed any more.
// Choosing a tool also puts down the part picked in the parts box.
static void ClearPaletteFlags() {
  block::EndPartPick();
  generators::Generators.FittingTemplatePlacement = 0;
  generators::Generators.ColumnPaletteActive = 0;
  generators::Fittings.FittingPaletteActive = false;
  generators::Fittings.WallPaletteActive = false;
}

void SelectFreeTool(int code) {
  switch (code) {
    case 0: ResetFreeTool(); break;
    case 2:  // the line button: ordinary lines again
      // SetFreeTool clears the wall palette flag but not WallToolMode, so it is reset here;
      // otherwise code 2 would start with the wall mode still set.
      generators::Fittings.WallToolMode = 0;
      SelectToolLine();
      break;
    case 5: SelectToolPoint(); break;
    case 10: case 11: case 110: SelectCircleTool(code, false); break;
    case 50: SelectTextTool(false); break;
    default: SetFreeTool(code); break;
  }
}

void ConfirmHoleHatching() {
  const int s = sheets::Surfaces.CurrentSurface;
  // The trace must come before the return to the select tool, which zeroes HolePointCount through
  // DropRegionPoints.
  if (sheets::ValidSurface(s)) freepaint::TraceClosedRegion(s);
  BackToSelectTool();
}

void ClearRegionSeeds() {
  Input.RegionPointX.fill(0);
  Input.RegionPointY.fill(0);
  Input.HoleHatchingMode = 0;
  Input.HolePointCount = 0;
}

// Returns at once when no hole point is set, so ordinary tool changes cause no repaint here. The
// count is zeroed before the repaint, which thus runs without the points; the coordinates
// themselves stay in the arrays.
void DropRegionPoints() {
  if (Input.HolePointCount <= 0) return;
  Input.HolePointCount = 0;
  const int w = Input.RegionPointSurface;
  if (sheets::ValidSurface(w) && sheets::Doc(w).FileOpen)
    block::RepaintSheet(w, sheets::View(w).ClientHeight, sheets::View(w).ClientWidth);
}

void SelectRegionTool(bool holes) {
  // DropRegionPoints must come first: ClearRegionSeeds zeroes the count, and the drop would then
  // return without repainting. The mode is set after both because the clear resets it as well.
  DropRegionPoints();
  ClearRegionSeeds();
  Input.HoleHatchingMode = holes ? 1 : 0;
  SetFreeTool(180);
}

void CancelHoleHatching() {
  ClearRegionSeeds();
  BackToSelectTool();
}

void EndOperationForAnotherTool() {
  // Hole points belong to the region tool's trace: another tool gives them up.
  DropRegionPoints();
  if (sheets::ValidSurface(Cur())) CancelFreeModeOperation(Cur());
  else FinishPendingInput();
}

void SetFreeTool(int code) {
  EndOperationForAnotherTool();
  ClearPaletteFlags();
  FreeModeFlag = 1;
  // The code is taken over only if ending the old operation really brought the step to 0.
  // Otherwise the old tool stays, which is why PolyCloseTri gets FreeToolCode and not the
  // requested code.
  if (Free.InputStep == 0) FreeToolCode = code;
  NotifyToolChanged(code);
  PolyCloseTri(FreeToolCode);
}

void SelectToolLine() { SetFreeTool(2); }

void SelectPlainLineTool(int code) {
  if (code != 1 && code != 2) return;
  // With an arrow kind set, lines use the arrow codes: 1 becomes 81 and 2 becomes 82.
  // SelectArrowKind moves between the same pairs, so the offset of 80 must stay equal in both.
  SetFreeTool(Input.ArrowKind != 0 ? code + 80 : code);
}

void ResetFreeTool() {
  EndOperationForAnotherTool();
  ClearPaletteFlags();
  FreeModeFlag = 1;
  FreeToolCode = 0;
  NotifyToolChanged(0);
}

void BackToSelectTool() {
  ResetFreeTool();
  if (InHooks.PressPaletteButton)
    for (const char* b : {"IndicateButton", "IndicateButton2", "IndicateButton3"}) InHooks.PressPaletteButton(b);
  for (int i = 1; i <= 4; ++i) ClearSheetHint(i);
}

void SelectCircleTool(int code, bool concentric) {
  DropRegionPoints();
  if (sheets::ValidSurface(Cur())) CancelFreeModeOperation(Cur());
  ClearPaletteFlags();
  FreeModeFlag = 1;
  if (Free.InputStep == 0) {
    if (concentric) block::SetCanvasBrushStyle(7);
    FreeToolCode = code;
    // Concentric and plain circles share the tool code, so the flag is written together with it; a
    // refused change leaves both as they were.
    Input.ConcentricFlag = concentric ? 1 : 0;
  }
  NotifyToolChanged(code);
}

void SelectTextTool(bool multiLine) {
  DropRegionPoints();
  if (sheets::ValidSurface(Cur())) CancelFreeModeOperation(Cur());
  ClearPaletteFlags();
  FreeModeFlag = 1;
  if (Free.InputStep == 0) {
    FreeToolCode = 50;
    Free.MultiLineText = multiLine;
  }
  NotifyToolChanged(50);
  if (text::Font.FixedSize != 0) {
    // The text frame follows the mouse at once.
    Free.InputStep = 1;
    Free.Feedback = {100000, 100000, 100000, 100000};
  }
}

void SelectToolPoint() {
  if (!FreeModeFlag && InHooks.CancelBlockTools) InHooks.CancelBlockTools();
  if (sheets::ValidSurface(Cur())) CancelFreeModeOperation(Cur());
  // Has to run before the lines below: it would put the step back to 0, and this tool starts one
  // step in, with its feedback parked at -100.
  FinishPendingInput();
  Free.InputStep = 1;
  Free.Feedback = {-100, -100, -100, -100};
  P(1) = {-100, -100};
  SourceSurface() = Cur();
  FreeToolCode = 5;
  NotifyToolChanged(5);
}

void SelectDimensionTool(int code, int option) {
  Input.PreviousToolCode = FreeToolCode;
  FinishPendingInput();
  if (Free.InputStep != 0) return;
  block::SetCanvasBrushStyle(7);
  FreeModeFlag = 1;
  Free.DimensionTool = true;
  FreeToolCode = code;
  if (option == 0 || option == 1) freedims::Dimension.BoxEdgeChoice = option;
}

void ConvertSelectedKind(int from, int to) {
  const int s = Cur();
  if (!sheets::ValidSurface(s) || !freeedit::St().Allocated()) return;
  freeedit::SavedSheetPen pen;
  // From the threshold on, one snapshot before and one after stand for the whole change; below it
  // the elements are recorded one by one. The group number moves on at the end, so later edits
  // fall into another undo group.
  const bool snapshot = Free.SelectedCount >= freeedit::kSnapshotThreshold;
  if (snapshot) undo::PushUndo(s, undo::OpSnapBefore);
  for (int i = 1; i < Count(s); ++i) {
    freedata::FreeDataElement& e = El(s, i);
    // Selected elements (states 1 and 2) only: locked ones stay as they are.
    if (e.Kind != from || (e.State != 1 && e.State != 2)) continue;
    if (!snapshot && undo::ReserveUndo(2)) undo::PushElement(undo::OpElementBefore, s, i);
    // The old figure is dealt with before Kind changes, since Draw takes the element by its index
    // and would find the new kind afterwards.
    if (Free.SelectedCount == 1) {
      freeedit::Draw(s, i, 10, 0);
      freeedit::Draw(s, i, 0, 1);
    } else {
      freeedit::Draw(s, i, 0, 1);
    }
    e.Kind = static_cast<uint8_t>(to);
    switch (to) {
      case 3: case 103: case 153: e.Param1 = e.Param2 = 0; break;
      // A fifth of the width serves both corner values: X1 = 100 and X2 = 600 give 100. Widths
      // below 5 give 0.
      case 4: case 104: case 154: e.Param1 = e.Param2 = std::abs(e.X2 - e.X1) / 5; break;
      case 10: case 20: e.Param1 = e.Param2 = e.Param3 = e.Param4 = 0; break;
      case 15: case 25: {
        // Both points of the arc go on the X2 side, 10 either side of the middle: Y1 = 100 and Y2
        // = 300 give 190 and 210. The sum is 64-bit so that large coordinates cannot overflow.
        const int m = static_cast<int>((static_cast<int64_t>(e.Y1) + e.Y2) / 2);
        e.Param1 = e.X2;
        e.Param2 = m - 10;
        e.Param3 = e.X2;
        e.Param4 = m + 10;
        break;
      }
      default: break;
    }
    if (Free.SelectedCount == 1) {
      freeedit::Draw(s, i, 10, 1);
    } else {
      block::SetSheetPenColor(2);
      freeedit::Draw(s, i, 2, 1);
    }
    sheets::Doc(s).Modified = true;
    if (!snapshot) undo::PushElement(undo::OpElementAfter, s, i);
  }
  if (snapshot) undo::PushUndo(s, undo::OpSnapAfter);
  undo::UndoStore.UndoGroupId += 1;
  if (InHooks.FocusActiveSheet) InHooks.FocusActiveSheet();
}

void SelectArrowKind(int k) {
  if (sheets::ValidSurface(Cur())) CancelFreeModeOperation(Cur());
  FreeModeFlag = 1;
  NotifyToolChanged(2);
  Input.ArrowKind = k;
  // Only the plain and arrow line codes are moved: with tool 2, any kind but 0 gives 82, and kind
  // 0 gives 2 again. Other tools keep their code.
  if (k == 0) {
    if (FreeToolCode == 81) FreeToolCode = 1;
    if (FreeToolCode == 82) FreeToolCode = 2;
  } else {
    if (FreeToolCode == 2) FreeToolCode = 82;
    if (FreeToolCode == 1) FreeToolCode = 81;
  }
}

}  // namespace freeinput
