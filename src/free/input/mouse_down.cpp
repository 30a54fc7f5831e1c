// The Free Mode mouse down: the claim order of a left click, the drawing
// tools' click sequences by input step, and the right button's cancel
// chain and menus.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "free/dims/dimension_tool.h"
#include "free/edit/element_drag.h"
#include "free/edit/element_kinds.h"
#include "free/edit/group_resize.h"
#include "free/edit/groups.h"
#include "free/edit/paste_drop.h"
#include "model/table_state.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/wall_joins.h"
#include "free/edit/selection_clear.h"
#include "free/edit/selection_move.h"
#include "model/free_edit_state.h"
#include "free/geometry/geometry_helpers.h"
#include "free/geometry/snap_search.h"
#include "free/geometry/snap_state.h"
#include "free/block_mode/load_list.h"
#include "model/circuit_schedule.h"
#include "model/generator_state.h"
#include "free/edit/service_pole_texts.h"
#include "free/ghost/group_ghost.h"
#include "free/ghost/move_ghost.h"
#include "free/input/free_input.h"
#include "free/input/input_common.h"
#include "free/input/tool_clicks.h"
#include "free/select/describe.h"
#include "free/select/hit_test.h"
#include "free/select/window_select.h"
#include "model/block_state.h"
#include "model/command_state.h"
#include "model/group_table.h"
#include "platform/message_box.h"
#include "text/font_settings.h"
#include "model/vertex_chain.h"

namespace freeinput {
namespace {
void EditLoadList(int w);

using freeedit::Count;
using freeedit::Current;
using freeedit::El;

bool ZoomArmed() { return block::BlockMode.ZoomInMode || block::BlockMode.ZoomOutMode; }

// Snaps window pixels to the grid when grid snap is on.
void GridSnap(int w, int& x, int& y) {
  if (!freegeom::Snap.GridSnapOn) return;
  x = SnapGridX(x, w);
  y = SnapGridY(y, w);
}

// The top group of a group number: the group whose chain text is the last
// three characters of the chain of g.
int TopGroupOf(int s, int g) {
  if (!freedata::GroupTable.Allocated() || g <= 0 || g >= freedata::GroupLimit) return 0;
  const std::string& chain = freedata::GroupTable.At(g, s).Chain;
  if (chain.size() < 3) return g;
  const std::string top = chain.substr(chain.size() - 3);
  for (int k = 1; k < freedata::GroupLimit; ++k)
    if (freedata::GroupTable.At(k, s).Chain == top) return k;
  return g;
}

// Every element of the groups whose chain ends with g's number.
template <typename F>
void ForGroupMembers(int s, int g, F f) {
  const std::string& own = freedata::GroupTable.At(g, s).Chain;
  if (own.size() < 3) return;
  const std::string number = own.substr(0, 3);
  for (int k = 1; k < freedata::GroupLimit; ++k) {
    const std::string& c = freedata::GroupTable.At(k, s).Chain;
    if (c.size() < 3 || c.compare(c.size() - 3, 3, number) != 0) continue;
    for (int i = 1; i < Count(s); ++i)
      if (El(s, i).GroupNo == k && !El(s, i).Deleted()) f(i);
  }
}

void StartWindowSelection(int w, int x, int y) {
  Free.SelectionState = 1;
  Input.WindowSelectStage = 1;
  Free.WindowSelectDrag = true;
  P(1) = {freeedit::WorldX(w, x), freeedit::WorldY(w, y)};
  Free.Feedback = {Narrow(P(1).x), Narrow(P(1).y), Narrow(P(1).x), Narrow(P(1).y)};
  SourceSurface() = w;
  Input.GhostSurface = w;
}

// A handle drag begins with its first preview drawn at the press: the
// first mouse move erases it there, and so does a cancel before any move
// (both points are the press, not what an earlier drag left in them).
void BeginEdit(int w, int x, int y, int hit) {
  // The element is picked in this window and its drag drops from here; a
  // paste or a part placement given up before may have left the paste
  // buffer's slot as the move's source.
  Free.MoveVector.SourceSurface = w;
  freeedit::BeginElementEdit(w, x, y, hit);
  if (hit > 1 && Free.ElementDrag) {
    Free.Feedback[0] = Free.Feedback[2] = Free.LastGhostX;
    Free.Feedback[1] = Free.Feedback[3] = Free.LastGhostY;
    // The press shows the outline: a repaint before it is no reason for the
    // first move not to erase it.
    if (w >= 0 && static_cast<size_t>(w) < Free.RepaintedUnderGhost.size()) Free.RepaintedUnderGhost[static_cast<size_t>(w)] = false;
  } else if (hit == 1 && Free.ElementDrag) {
    // The unmoved ghost stands at the press: the first move keeps this
    // point as the row and column that Shift holds the drag to.
    Free.Feedback[2] = x;
    Free.Feedback[3] = y;
  }
}

void StartSelectionMove(int w, int x, int y, bool bounds) {
  if (bounds) freeedit::SelectionBounds(w, freeedit::Edit.CurrentGroup);
  GridSnap(w, x, y);
  const int64_t wx = freeedit::WorldX(w, x), wy = freeedit::WorldY(w, y);
  const freeinput::MeasureBox& b = freeedit::Edit.SelectionBox;
  Input.ConstructionScratch[1] = wx - b.MinX;
  Input.ConstructionScratch[2] = wy - b.MinY;
  Input.ConstructionScratch[3] = wx - b.MaxX;
  Input.ConstructionScratch[4] = wy - b.MaxY;
  Free.Feedback[2] = Free.Feedback[3] = 100000000;
  Input.MoveGhostDrawn = 0;
  Free.MoveVector.FromX = Narrow(wx);
  Free.MoveVector.FromY = Narrow(wy);
  Free.MoveVector.SourceSurface = w;
  Free.SelectionState = 3;
}

void Redraw(int w) { block::RedrawSheet(w, sheets::View(w).ClientHeight, sheets::View(w).ClientWidth); }
void Repaint(int w) { block::RepaintSheet(w, sheets::View(w).ClientHeight, sheets::View(w).ClientWidth); }

bool AreaCommandArmed() { return Input.ClipAreaMode > 0 || Input.BitmapAreaMode > 0; }

// The picked element becomes an ordinary member once a second element joins
// the selection: its handle or corner marks (drawn while it was the only
// one) are taken off and it is drawn as the members are.
void DemotePickedElement(int w) {
  const int p = freeedit::Edit.LastPickedElement;
  freeedit::Edit.LastPickedElement = 0;
  if (p < 1 || p >= Count(w) || El(w, p).State != 1) return;
  const int kind = El(w, p).Kind;
  if (kind == 50 || kind == 51) {
    // The marks are those of a single selection: drawn again as one they
    // vanish, then the member's frame is drawn.
    const int count = Free.SelectedCount;
    Free.SelectedCount = 1;
    freeedit::Draw(w, p, 10, 0);
    Free.SelectedCount = count;
    freeedit::Draw(w, p, 10, 0);
    return;
  }
  const bool chain = freedata::IsVertexChainKind(kind);
  const int n = chain ? std::max(1, freedata::ChainRunLength(w, p, Count(w))) : 1;
  for (int i = p; i < p + n && i < Count(w); ++i) {
    freeedit::Draw(w, i, 10, 1);
    block::SetSheetPenColor(2);
    freeedit::Draw(w, i, 2, 1);
  }
}

// The second corner of the window selection begun in w: the elements in
// the band are selected, or an area command takes the rectangle.
void EndWindowSelection(int w, int x, int y, bool shift) {
  Free.SelectionState = 2;
  Input.WindowSelectStage = 2;
  Free.WindowSelectDrag = false;
  P(2) = {freeedit::WorldX(w, x), freeedit::WorldY(w, y)};
  DrawSelectFrameXor(w, Free.Feedback[0], Free.Feedback[1], Free.Feedback[2], Free.Feedback[3]);
  // The bitmap capture takes the rectangle instead of a selection.
  if (Input.BitmapAreaMode > 0) {
    Input.BitmapAreaMode = 0;
    Free.SelectionState = 0;
    Input.WindowSelectStage = 0;
    if (InHooks.CaptureAreaBitmap)
      InHooks.CaptureAreaBitmap(w, static_cast<int>(freeedit::WinX(w, P(1).x)), static_cast<int>(freeedit::WinY(w, P(1).y)),
                                x, y);
    return;
  }
  if (!shift) ClearSelectionOf(w);
  freeedit::Edit.SelectionBox.Clear();
  freeselect::WindowSelect(w, 1);
  if (Free.SelectedCount > 1 && freeedit::Edit.LastPickedElement) DemotePickedElement(w);
  if (Free.SelectedCount < 2) Free.SelectionState = 0;
  Input.ChainMoveFlag = 0;
  Input.WindowSelectStage = 0;
  if (Input.ClipAreaMode > 0) {
    Input.ClipAreaMode = 0;
    if (InHooks.CopyAreaToClipboard) InHooks.CopyAreaToClipboard(w);
  }
}

// Select tool, left click (the claim items after the pending operations).
void SelectClick(int w, int x, int y) {
  const bool shift = Free.ShiftAtFreeClick;
  // 1. Dropping the moved selection.
  if (Free.SelectionState == 3) {
    Free.MoveVector.TargetSurface = w;
    GridSnap(w, x, y);
    freeghost::DrawMoveGhost(w, x, y);
    if (sheets::Ctl.CtrlHeld) app::Commands.CopyMode = 1;
    freeedit::MoveCopySelection(w, x, y);
    // Walls moved or copied meet the walls they now come near.
    const bool joined = freeedit::JoinWallsAfterEdit(w);
    sheets::Ctl.CtrlHeld = false;
    Free.ShiftHeld = Free.ShiftCtrlHeld = false;
    if (app::Commands.RepeatCopyMode) {
      if (joined) Repaint(w);
      freeghost::DrawMoveGhost(w, x, y);
      Input.WindowSelectStage = 0;
      return;
    }
    freeedit::Edit.SelectionBox.Clear();
    Free.Feedback[2] = Free.Feedback[3] = 100000000;
    freeedit::SelectionBounds(w, freeedit::Edit.CurrentGroup);
    Free.SelectionState = 2;
    Input.WindowSelectStage = 0;
    Free.WindowSelectDrag = false;
    Free.GhostErased = true;
    if (joined) Repaint(w);
    else Redraw(w);
    return;
  }
  // 2. The second corner of a window selection.
  if (Free.SelectionState == 1) {
    if (w != SourceSurface()) return;
    EndWindowSelection(w, x, y, shift);
    return;
  }
  // 3. The first corner of an area command's rectangle: a corner, also on
  // an element.
  if (AreaCommandArmed()) {
    StartWindowSelection(w, x, y);
    return;
  }
  // 4. A group corner; -1: the box of a load list, which opens its editor.
  const int g = freeedit::GroupHitTest(w, x, y);
  if (g == -1) {
    EditLoadList(w);
    return;
  }
  if (g > 0) {
    Free.DragMode = g;
    Input.GroupMovePending = 1;
    Free.GhostErased = true;
    return;
  }
  // 5. A handle of the single selection.
  if (Free.SelectedCount == 1) {
    int t = 0;
    for (int i = 1; i < Count(w); ++i)
      if (El(w, i).State == 1) {
        t = i;
        break;
      }
    if (t > 0) {
      const bool chain = freedata::IsVertexChainKind(El(w, t).Kind);
      const int last = chain ? std::min(Count(w) - 1, t + std::max(0, freedata::ChainRunLength(w, t, Count(w)) - 1)) : t;
      const int hit = freeselect::HitTestElements(w, x, y, t, last);
      if ((chain && hit > 1) || (!chain && hit > 0)) {
        Free.DragMode = hit;
        Input.DragStartX = x;
        Input.DragStartY = y;
        if (!chain) SourceSurface() = w;
        BeginEdit(w, x, y, hit);
        Input.GhostSurface = w;
        return;
      }
    }
  }
  // 6. The hit test.
  Free.DragMode = freeselect::HitTestElements(w, x, y, 1, Count(w) - 1);
  if (Free.DragMode <= 0) {
    StartWindowSelection(w, x, y);
    return;
  }
  const int h = Current(w);
  // Row 0, the print range, is the element hit while the range is set.
  if (h < (app::Commands.PrintRangeEdit ? 0 : 1) || h >= Count(w)) return;
  freedata::FreeDataElement& he = El(w, h);
  if (he.Kind == 51) SetHint("右クリック、または四隅のハンドルマークを左クリックすれば編集モードになります");
  freeedit::Edit.CurrentGroup = 0;
  // 8. A group member selects its whole top group.
  if (he.GroupNo > 0 && freedata::GroupTable.Allocated()) {
    const int top = TopGroupOf(w, he.GroupNo);
    freedata::TPdata& tg = freedata::GroupTable.At(top, w);
    if (tg.State != 1) {
      if (!shift) ClearSelectionOf(w);
      tg.State = 1;
      freeedit::Edit.CurrentGroup = top;
      Free.SelectionState = 2;
      // The members in the selection's colour, which the drawing as a
      // member takes from the pen set here (whatever drew last set it else);
      // then the group's XOR corner marks over them, as a repaint draws them.
      ForGroupMembers(w, top, [&](int i) {
        block::SetSheetPenColor(2);
        freeedit::Draw(w, i, 2, 1);
        El(w, i).State = 2;
        Free.SelectedCount += 1;
      });
      freeedit::DrawBoxCornerMarks(w, tg.MinX, tg.MinY, tg.MaxX, tg.MaxY, tg.CornerX, tg.CornerY);
      if (Free.SelectedCount > 1) DemotePickedElement(w);
      freeedit::Edit.SelectionBox.Clear();
      return;
    }
    freeedit::Edit.CurrentGroup = top;
  }
  const bool chain = freedata::IsVertexChainKind(he.Kind);
  // 9. A selected element or group: move the selection or edit.
  if (he.State == 1 || freeedit::Edit.CurrentGroup > 0) {
    if (Free.SelectionState == 2) {
      if (chain && Free.DragMode > 1) {
        BeginEdit(w, x, y, Free.DragMode);
        return;
      }
      StartSelectionMove(w, x, y, true);
      return;
    }
    SourceSurface() = w;
    if (chain && Free.DragMode == 1) {
      Free.ElementDrag = false;
      StartSelectionMove(w, x, y, false);
      Input.ChainMoveFlag = 1;
    } else {
      Input.DragStartX = x;
      Input.DragStartY = y;
      BeginEdit(w, x, y, Free.DragMode);
    }
    Input.GhostSurface = w;
    return;
  }
  // 10. An element not selected.
  if (!shift) ClearSelectionOf(w);
  const int first = chain ? std::max(1, h - El(w, h).Param1 + 1) : h;
  const int n = chain ? std::max(1, freedata::ChainRunLength(w, first, Count(w))) : 1;
  if (shift) {
    Free.SelectionState = 2;
    SourceSurface() = w;
    Free.SelectedCount += 1;
    for (int i = first; i < first + n && i < Count(w); ++i) {
      El(w, i).State = 1;
      block::SetSheetPenColor(2);
      freeedit::Draw(w, i, he.Kind == 50 || he.Kind == 51 ? 10 : 2, 1);
    }
    DemotePickedElement(w);
    freeedit::SelectionBounds(w, freeedit::Edit.CurrentGroup);
    return;
  }
  SourceSurface() = w;
  freeedit::Edit.LastPickedElement = first;
  Free.SelectedCount = 1;
  for (int i = first; i < first + n && i < Count(w); ++i) {
    El(w, i).State = 1;
    freeedit::Draw(w, i, 10, 1);
  }
  if (InHooks.EnablePickCommands) InHooks.EnablePickCommands();
  Free.SelectionState = 0;
  freeedit::Edit.SelectionBox.Clear();
}

// The load list of the selection in its grid dialog, read from the drawing
// as it is now.
void EditLoadList(int w) {
  generators::Schedule.LoadListJustDrawn = false;
  sheets::CurrentSurface() = w;
  block::EditTrLoadList(1);
}

// Shift and the right button: selection editing with the selection tool.
void ShiftRightClick(int w, int x, int y) {
  if (FreeToolCode != 0 || Free.ElementDrag) return;
  Free.ShiftAtFreeClick = true;
  if (Input.WindowSelectStage == 1) {
    Free.SelectionState = 2;
    Input.WindowSelectStage = 2;
    Free.WindowSelectDrag = false;
    P(2) = {freeedit::WorldX(w, x), freeedit::WorldY(w, y)};
    DrawSelectFrameXor(w, Free.Feedback[0], Free.Feedback[1], Free.Feedback[2], Free.Feedback[3]);
    if (Input.FrameByLeftClick == 0) freeselect::WindowSelect(w, 0);
    int one = 0, count = 0;
    for (int i = 1; i < Count(w); ++i)
      if (El(w, i).State == 1) {
        ++count;
        one = i;
      }
    if (count == 1) {
      freeedit::Edit.LastPickedElement = one;
      Current(w) = one;
      Free.SelectionState = 0;
      Free.SelectedCount = 1;
      freeedit::Draw(w, one, 10, 1);
    }
    Input.WindowSelectStage = 0;
    Free.GhostErased = true;
    Input.RubberBandState = {0, 0};
    Input.FrameByLeftClick = 0;
    freeedit::SelectionBounds(w, freeedit::Edit.CurrentGroup);
    return;
  }
  Free.DragMode = freeselect::HitTestElements(w, x, y, 1, Count(w) - 1);
  if (Free.DragMode <= 0) {
    StartWindowSelection(w, x, y);
    Input.FrameByLeftClick = 0;
    Free.GhostErased = true;
    Input.RubberBandState = {0, 0};
    return;
  }
  const int h = Current(w);
  if (h <= 0 || h >= Count(w)) return;
  freedata::FreeDataElement& he = El(w, h);
  if (he.GroupNo > 0 && freedata::GroupTable.Allocated()) {
    const int top = TopGroupOf(w, he.GroupNo);
    freedata::TPdata& tg = freedata::GroupTable.At(top, w);
    if (tg.State == 1) {
      tg.State = 0;
      freeedit::DrawBoxCornerMarks(w, tg.MinX, tg.MinY, tg.MaxX, tg.MaxY, tg.CornerX, tg.CornerY);
      freeedit::Edit.CurrentGroup = top;
      Free.SelectionState = 2;
      ForGroupMembers(w, top, [&](int i) {
        freeedit::Draw(w, i, 1, 1);
        El(w, i).State = 0;
        Free.SelectedCount = std::max(0, Free.SelectedCount - 1);
      });
      freeedit::Edit.SelectionBox.Clear();
      return;
    }
  }
  if (he.State != 1) return;
  const bool chain = freedata::IsVertexChainKind(he.Kind);
  const int first = chain ? std::max(1, h - he.Param1 + 1) : h;
  const int n = chain ? std::max(1, freedata::ChainRunLength(w, first, Count(w))) : 1;
  for (int i = first; i < first + n && i < Count(w); ++i) {
    freeedit::Draw(w, i, he.Kind == 50 || he.Kind == 51 ? 10 : 1, 1);
    El(w, i).State = 0;
  }
  Free.SelectedCount = std::max(0, Free.SelectedCount - 1);
  freeedit::Edit.SelectionBox.Clear();
  freeedit::SelectionBounds(w, freeedit::Edit.CurrentGroup);
  if (Free.SelectedCount == 1) {
    for (int i = 1; i < Count(w); ++i)
      if (El(w, i).State == 1) {
        freeedit::Edit.LastPickedElement = i;
        break;
      }
    Free.SelectionState = 0;
    if (freeedit::Edit.LastPickedElement) freeedit::Draw(w, freeedit::Edit.LastPickedElement, 10, 1);
  }
  Free.GhostErased = true;
  Input.RubberBandState = {0, 0};
}

// The menu of a plain right click that cancelled nothing.
void ChoosePopup(int w, int x, int y) {
  auto show = [&](int menu, int px, int py) {
    if (InHooks.ShowSheetPopup) InHooks.ShowSheetPopup(w, menu, px, py);
  };
  const int picked = freeedit::Edit.LastPickedElement;
  const bool pickedChain = picked > 0 && picked < Count(w) && freedata::IsVertexChainKind(El(w, picked).Kind);
  if (FreeToolCode == 180 && Input.HoleHatchingMode && Input.HolePointCount > 0) show(20, x + 20, y + 20);
  else if (FreeToolCode == 50 && !Free.TextEntryOpen) show(4, x, y);
  // A figure still open comes first: the point tool and the concentric
  // circles keep their input going after each stored element, which the
  // commit leaves selected, and only the drawing menu ends that input.
  else if (Free.InputStep != 0) show(5, x, y);
  else if (Free.SelectedCount > 0 && !pickedChain) {
    // A selected load list goes back to its grid dialog.
    for (int i = 1; i < Count(w); ++i) {
      const freedata::FreeDataElement& e = El(w, i);
      if (e.Kind == 255 && e.GroupNo > 0 && e.State >= 1 && e.State < 10) {
        EditLoadList(w);
        if (Input.LoadListEditedByRightClick) return;
        Input.LoadListEditedByRightClick = 1;
        break;
      }
    }
    show(picked > 0 && picked < Count(w) && El(w, picked).Kind == 99 ? 23 : 6, x, y);
  }
  else if (pickedChain) show(6, x, y);
  else show(1, x, y);
  block::ResetSheetCanvases();
}

void RightButton(int w, int x, int y) {
  const uint8_t shiftState = sheets::Ctl.MouseShift;
  if (sheets::Ctl.MouseButton == sheets::kButtonRight && (shiftState & 1)) {
    ShiftRightClick(w, x, y);
    return;
  }
  if (sheets::Ctl.MouseButton != sheets::kButtonRight) return;
  Input.ClipAreaMode = Input.BitmapAreaMode = 0;
  const int picked = freeedit::Edit.LastPickedElement;
  const bool pickedValid = picked > 0 && picked < Count(w);
  // A paragraph text or a table picked alone opens its editor.
  if (Free.SelectedCount == 1 && pickedValid && !Free.ElementDrag && !ZoomArmed()) {
    const freedata::FreeDataElement& e = El(w, picked);
    if (e.Kind == 51 && freeedit::Hooks.ShowTextEditorModal) {
      freeedit::Edit.EditedTextSlot = e.Param1;
      freeedit::Edit.EditedTextElement = picked;
      freeedit::Hooks.ShowTextEditorModal(w, x, y);
      return;
    }
    if (freeedit::IsTable(e) && InHooks.BeginTableEdit) {
      tables::Tables.TableMode = 4;
      tables::Tables.CurrentTable = e.Param2;
      tables::Tables.CurrentTableElement = picked;
      freeedit::ClearSelection(w);
      El(w, picked).State = 0;
      Free.ElementDrag = false;
      InHooks.BeginTableEdit(w, static_cast<int>(freeedit::WinX(w, e.X1)), static_cast<int>(freeedit::WinY(w, e.Y1)));
      Repaint(w);
      return;
    }
  }
  if (Input.ValueFormOpen && InHooks.RefreshValueInput) InHooks.RefreshValueInput();
  Free.ShiftHeld = Free.ShiftCtrlHeld = false;
  // The cancel chain.
  if (Free.DimensionTool) {
    if (ZoomArmed()) {
      block::BlockMode.ZoomInMode = block::BlockMode.ZoomOutMode = false;
      if (InHooks.RaiseZoomButtons) InHooks.RaiseZoomButtons();
      if (InHooks.SetAllSheetCursors) InHooks.SetAllSheetCursors(10);
    } else {
      // The band comes off the windows it is drawn in, whichever window
      // the right click or Escape comes from.
      ToggleBandEverywhere();
      FreeToolCode = Input.PreviousToolCode;
      Free.DimensionTool = false;
      Free.InputStep = 0;
    }
    return;
  }
  if (ZoomArmed()) {
    block::BlockMode.ZoomInMode = block::BlockMode.ZoomOutMode = false;
    if (InHooks.RaiseZoomButtons) InHooks.RaiseZoomButtons();
    if (InHooks.SetAllSheetCursors) InHooks.SetAllSheetCursors(0);
    if (Input.GroupMovePending) Free.GhostErased = true;
    if (Free.PasteDrag) freeghost::DrawMoveGhost(w, Free.Feedback[2], Free.Feedback[3]);
    return;
  }
  if (Free.PasteDrag) {
    freeghost::EraseMoveGhost(w);
    // A part of the parts box being placed is given up with it.
    freeedit::EndFreePlacement();
    Repaint(w);
    Free.PasteDrag = false;
    tables::PasteEndedWithoutDrop();
    Free.GhostErased = true;
    return;
  }
  if (Input.GroupMovePending) {
    freeghost::DrawGroupGhost(w, Free.Feedback[0], Free.Feedback[1]);
    Input.GroupMovePending = 0;
    Free.GhostErased = true;
    return;
  }
  if (app::Commands.CopyMode || app::Commands.RepeatCopyMode) {
    CancelFreeModeOperation(w);
    Repaint(w);
    return;
  }
  if (Free.SelectionState == 3) {
    freeghost::EraseMoveGhost(w);
    Free.SelectionState = 2;
    Free.GhostErased = true;
    Input.RubberBandState = {0, 0};
    Repaint(w);
    return;
  }
  if (Input.WindowSelectStage == 1) return;
  // Text tool with a chosen character size.
  if (FreeToolCode == 50) {
    const int size = text::Font.FixedSize;
    if (size != 0 && Free.TextEntryOpen) {
      ToggleBandIn(w);
      HideInPlaceEditors(w);
      ToggleBandIn(w);
      Free.TextEntryOpen = 0;
      Free.InputStep = 1;
      return;
    }
    if (size != 0) {
      ToggleBandIn(w);
      HideInPlaceEditors(w);
      Free.InputStep = 0;
    } else if (Free.TextEntryOpen) {
      HideInPlaceEditors(w);
      ToggleBandIn(w);
      Free.TextEntryOpen = 0;
      Free.InputStep = 0;
      return;
    }
  }
  if (FreeToolCode == 51) {
    FreeToolCode = Input.ToolBeforeText;
    ResetFreeTool();
    if (InHooks.PressPaletteButton) InHooks.PressPaletteButton("IndicateButton");
    return;
  }
  if (FreeToolCode == 88 && Free.InputStep == 2) {
    ToggleBandEverywhere();
    HideInPlaceEditors(w);
    if (InHooks.HideDivisionCountEdits) InHooks.HideDivisionCountEdits();
    Free.InputStep = 1;
    ToggleBandEverywhere();
    return;
  }
  if (Free.InputStep >= 1 && sheets::Ctl.FinishByMenu) {
    FinishPolyline(w);
    return;
  }
  if (Free.ElementDrag) {
    CancelFreeModeOperation(w);
    return;
  }
  ChoosePopup(w, x, y);
}

}  // namespace

void FreeModeMouseDown(int w, int x, int y) {
  SetHint("");
  if (w < 1 || w > 4) return;
  if (sheets::Ctl.MouseButton != sheets::kButtonLeft) {
    RightButton(w, x, y);
    return;
  }
  freeedit::SavedSheetPen pen;
  if (gdi::Canvas* c = block::SheetCanvas(w)) c->SetPenWidth(1);
  Input.FrameByLeftClick = 1;
  Free.ShiftAtFreeClick = (sheets::Ctl.MouseShift & 1) != 0;
  Input.MouseDownX = x;
  Input.MouseDownY = y;
  // The claim order.
  if (block::BlockMode.ZoomInMode) {
    if (InHooks.ZoomSheetAt) InHooks.ZoomSheetAt(w, x, y, 1);
    return;
  }
  if (block::BlockMode.ZoomOutMode) {
    if (InHooks.ZoomSheetAt) InHooks.ZoomSheetAt(w, x, y, 2);
    return;
  }
  if (Input.GroupMovePending) {
    freeghost::DrawGroupGhost(w, Free.Feedback[0], Free.Feedback[1]);
    // The members at their old size are painted over first: the redraw
    // after the resize draws over the sheet without clearing it.
    freeedit::SelectionBounds(w, 0);
    freeinput::MeasureBox& b = freeedit::Edit.SelectionBox;
    if (b.MinX <= b.MaxX) {
      b.MinX -= 100, b.MinY -= 100, b.MaxX += 100, b.MaxY += 100;
      freeedit::EraseSelectionBox(w);
    }
    freeedit::ApplyGroupResize(w, x, y);
    Redraw(w);
    Input.GroupMovePending = 0;
    Free.GhostErased = true;
    return;
  }
  if (Free.PasteDrag) {
    GridSnap(w, x, y);
    // A palette template, or a part of the parts box placed as elements,
    // lands on the nearest point of a line: for this one click grid snap is
    // off and the object snap looks for a point on a line.
    const bool fitting = generators::Generators.FittingTemplatePlacement != 0;
    const bool part = !fitting && freeedit::Edit.FreePlacement != 0;
    const bool placing = fitting || part;
    const freegeom::SnapState kept = freegeom::Snap;
    if (placing) freegeom::ApplySnapMode(5);
    // The ghost follows the mouse; the drop goes to the snap point.
    const int rawX = x, rawY = y;
    if (freegeom::Snap.ObjectSnapOn) {
      freegeom::Snap.SnapFound = 0;
      freegeom::FindSnapPoint(w, x, y);
      if (freegeom::Snap.SnapFound) {
        x = freegeom::WorldToWindowX(w, freegeom::Snap.SnapPointX);
        y = freegeom::WorldToWindowY(w, freegeom::Snap.SnapPointY);
      }
    }
    freeghost::DrawMoveGhost(w, rawX, rawY);
    freeedit::DropPasteBuffer(w, x, y);
    const bool joined = freeedit::JoinWallsAfterEdit(w);
    if (generators::ServicePoleAnnotationPending) {
      const sheets::SheetView& v = sheets::View(w);
      generators::AnnotateServicePole(Narrow(int64_t{v.ZoomDivisor} * x + v.OriginX),
                                      Narrow(int64_t{v.ZoomDivisor} * y + v.OriginY));
      generators::ServicePoleAnnotationPending = 0;
    }
    const bool snapped = freegeom::Snap.SnapFound != 0;
    if (placing) {
      freegeom::Snap.SnapMode = kept.SnapMode;
      freegeom::Snap.GridSnapOn = kept.GridSnapOn;
      freegeom::Snap.ObjectSnapOn = kept.ObjectSnapOn;
    }
    SourceSurface() = 1;
    Free.PasteDrag = false;
    if (joined) Repaint(w);
    else Redraw(w);
    if (fitting) {
      // Placed: the next copy is armed anew by the palette, a plain paste is plain.
      generators::Generators.FittingTemplatePlacement = 0;
      if (InHooks.TemplateDropped) InHooks.TemplateDropped(w, x, y, snapped);
    }
    // A dropped new table is edited at once.
    if (tables::Tables.TableMode == 4 && InHooks.BeginTableEdit) InHooks.BeginTableEdit(w, x, y);
    // A part of the parts box is placed again and again until the
    // placement is given up.
    if (part && InHooks.FreePartDropped) InHooks.FreePartDropped();
    return;
  }
  if (Free.ElementDrag) {
    if (x == Input.DragStartX && y == Input.DragStartY) return;
    // With Shift the ghost was held to the row or column of the press; the
    // element lands where the ghost stands, not at the pointer.
    if (Free.DragMode == 1 && (Free.ShiftHeld || Free.ShiftCtrlHeld) && !Free.GhostErased) {
      x = Free.Feedback[2];
      y = Free.Feedback[3];
    }
    Free.MoveVector.TargetSurface = w;
    GridSnap(w, x, y);
    if (sheets::Ctl.CtrlHeld) app::Commands.CopyMode = 1;
    freeedit::ApplyElementDrag(w, x, y);
    // A wall moved, copied or reshaped meets the walls it now comes near.
    freeedit::JoinWallsAfterEdit(w);
    // The element was erased at its old place in the paper colour, also
    // where it crossed the paper outline or the grid's dots and lines: the
    // window is painted afresh.
    if (block::BlockMode.PrintRangeShown)
      for (int i = 1; i <= 4; ++i)
        if (i != w && SameDrawing(i, w)) block::DrawPaperOutline(i, 1);
    Repaint(w);
    sheets::Ctl.CtrlHeld = false;
    Free.ShiftHeld = Free.ShiftCtrlHeld = false;
    if (!app::Commands.RepeatCopyMode) Free.ElementDrag = false;
    ClearSheetHint(w);
    app::Commands.CopyMode = 0;
    return;
  }
  if (FreeToolCode == 0) {
    SelectClick(w, x, y);
    return;
  }
  pen.Restore();
  block::SetCanvasBrushStyle(7);
  if (FreeToolCode < 0) return;
  if (Free.DimensionTool) {
    freedims::DimensionTool(w, x, y);
    return;
  }
  GridSnap(w, x, y);
  if (FreeToolCode == 50 && Free.TextEntryOpen == 1) return;
  // A point-list figure belongs to the window it was begun in; so does the
  // text tool's box dragged from its first corner, whose band only that
  // window shows (a box of a chosen size has no first corner).
  if (Free.InputStep >= 1 && IsPointListTool(FreeToolCode) && Input.FigureSurface != 0 && Input.FigureSurface != w)
    return;
  if (Free.InputStep >= 1 && FreeToolCode == 50 && text::Font.FixedSize == 0 && sheets::ValidSurface(SourceSurface()) &&
      SourceSurface() != w)
    return;
  const bool tail = RunToolClick(w, x, y);
  if (!tail) return;
  if (sheets::Doc(w).PartMaking && Free.InputStep == 0) Repaint(w);
  ClearSheetHint(w);
  if (Count(w) > 1) freeselect::DescribeElement(Count(w) - 1, w);
}

void FreeModeMouseUp(int w, int x, int y) {
  if (w < 1 || w > 4 || sheets::Ctl.MouseButton != sheets::kButtonLeft || FreeToolCode != 0) return;
  // An area command's band dragged open from its first corner ends where
  // the button is let go, as a second click there would end it. A press
  // that leaves no area (3 pixels or less either way) is the first click
  // of two: the band waits for the second.
  if (!AreaCommandArmed() || Free.SelectionState != 1 || Input.WindowSelectStage != 1 || w != SourceSurface()) return;
  if (std::abs(x - Input.MouseDownX) <= 3 || std::abs(y - Input.MouseDownY) <= 3) return;
  EndWindowSelection(w, x, y, Free.ShiftAtFreeClick);
}

}  // namespace freeinput
