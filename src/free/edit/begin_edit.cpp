// The press that picks one element for a drag.
#include <algorithm>

#include "free/edit/edit_common.h"
#include "free/edit/element_drag.h"
#include "free/edit/move_offset.h"
#include "free/feedback/handle_preview.h"
#include "platform/message_box.h"

namespace freeedit {
namespace {

// Gives a writable reference into the shared figure points, so an assignment through it changes
// the input state itself.
freeinput::Point64& P(int k) { return freeinput::Free.FigurePoints[static_cast<size_t>(k)]; }

// Further points of a body move and their grab offsets.
void BodyPoints(const freedata::FreeDataElement& e, int64_t px, int64_t py) {
  // An offset is the press minus the point, so the pointer minus the offset gives the point back:
  // a press at 500 on a point at 300 stores 200. BeginElementEdit fills slots 0 to 3 for the two
  // main points; slots 4 to 7 belong to the further points here.
  std::array<int32_t, 8>& g = Edit.GrabOffsets;
  switch (e.Kind) {
    case 15: case 19: case 22: case 23: case 25: case 26: case 32: case 37: case 38: case 107: case 108: case 119:
    case 124: case 125: case 151: case 160: case 166: case 168:
      P(3) = {e.Param1, e.Param2};
      P(4) = {e.Param3, e.Param4};
      g[4] = Word32(px - e.Param1);
      g[5] = Word32(py - e.Param2);
      g[6] = Word32(px - e.Param3);
      g[7] = Word32(py - e.Param4);
      break;
    case 42: case 43: case 44: case 45: case 49: case 53: case 60: case 65: case 68: case 69: case 70: case 73:
    case 76:
      P(3) = {e.Param1, e.Param2};
      g[4] = Word32(px - e.Param1);
      g[5] = Word32(py - e.Param2);
      break;
    case 46: case 66:
      P(3) = {e.Param1, e.Param2};
      // Only y gets an offset for these kinds; slot 4 keeps its earlier content.
      g[5] = Word32(py - e.Param2);
      break;
    case 79:
      P(3) = {e.Param1, e.Param2};
      // Param3 is a lone x here, so neither P(4).y nor slot 7 is written.
      P(4).x = e.Param3;
      g[4] = Word32(px - e.Param1);
      g[5] = Word32(py - e.Param2);
      g[6] = Word32(px - e.Param3);
      break;
    case 54: case 61:
      P(3).y = e.Param2;
      g[5] = Word32(py - e.Param2);
      break;
    default:
      break;
  }
}

bool IsHandleBox(int k) {
  switch (k) {
    case 3: case 4: case 33: case 36: case 50: case 59: case 85: case 99: case 103: case 104: case 105: case 106:
    case 153: case 154:
      return true;
    default:
      return false;
  }
}

// The coordinates the handle does not move.
void KeptPoints(int w, const freedata::FreeDataElement& e, int hit) {
  const int k = e.Kind;
  // Two-ended kinds: handle 2 drags the first end, so the second is kept, and handle 3 the
  // reverse.
  if (k == 1 || k == 2 || k == 81 || k == 82) {
    if (hit == 2) P(2) = {e.X2, e.Y2};
    else if (hit == 3) P(1) = {e.X1, e.Y1};
    return;
  }
  if (IsHandleBox(k)) {
    // What is missing from a case is what the handle drags. Case 4 keeps X1 and Y2, so X2 and Y1
    // follow the pointer; case 6 keeps all but Y1. Handles 2 to 5 thus move corners, 6 to 9 a
    // single side.
    switch (hit) {
      case 2: P(2) = {e.X2, e.Y2}; break;
      case 3: P(1) = {e.X1, e.Y1}; break;
      case 4: P(1).x = e.X1; P(2).y = e.Y2; break;
      case 5: P(2).x = e.X2; P(1).y = e.Y1; break;
      case 6: P(1).x = e.X1; P(2) = {e.X2, e.Y2}; break;
      case 7: P(1) = {e.X1, e.Y1}; P(2).y = e.Y2; break;
      case 8: P(1) = {e.X1, e.Y1}; P(2).x = e.X2; break;
      case 9: P(2) = {e.X2, e.Y2}; P(1).y = e.Y1; break;
      case 10:
        // Handle 10 leaves the corners alone and loads the corner rounding in window pixels:
        // Param1 300 at zoom 10 gives 30.
        freeinput::Free.RoundingSizeX = e.Param1 / Zoom(w);
        freeinput::Free.RoundingSizeY = e.Param2 / Zoom(w);
        break;
      default: break;
    }
    return;
  }
  if (k == 107 || k == 108) {
    const freeinput::Point64 p1{e.X1, e.Y1}, p2{e.X2, e.Y2}, p3{e.Param1, e.Param2}, p4{e.Param3, e.Param4};
    // Handle h drags point h - 1; the other three are kept.
    if (hit >= 2 && hit <= 5) {
      if (hit != 2) P(1) = p1;
      if (hit != 3) P(2) = p2;
      if (hit != 4) P(3) = p3;
      if (hit != 5) P(4) = p4;
    }
  }
}

}  // namespace

// Starts a drag of the current element: hit 1 moves the body, and a hit from 2 up drags one
// handle. The drag state is set only after the checks pass, so a refused press leaves it alone.
void BeginElementEdit(int w, int x, int y, int hit) {
  if (!WorkSurface(w) || Edit.ModalBusy || !St().Allocated()) return;
  const int e = Current(w);
  // The working copies live just past the counted elements and never in
  // the store's spare row.
  const int scratch = Count(w);
  // Element 0, the print range, is picked only while the print range is set.
  const int lowest = app::Commands.PrintRangeEdit ? 0 : 1;
  // A handle drag needs two scratch rows, a body move one. With MaxFreeData 1000 and 999 counted
  // rows, a body move may still use row 999, while a handle drag would reach row 1000 and is
  // refused.
  if (!St().ValidIndex(e) || e < lowest || scratch + (hit >= 2 ? 1 : 0) >= SpareRow()) {
    plat::Beep();
    return;
  }
  // Its destructor puts the sheet pen back on every return below.
  SavedSheetPen pen;
  freeinput::Free.SelectedCount = 1;
  freeinput::Free.ElementDrag = true;
  Edit.TextCulling = 1;
  freeinput::Free.GhostErased = true;
  app::Commands.CopyCount = 0;
  // Taken by value, so the points and offsets below come from the element as it was at the press.
  const freedata::FreeDataElement el = El(w, e);
  if (hit == 1) {
    const int64_t px = WorldX(w, x), py = WorldY(w, y);
    Edit.DragPressX = Word32(px);
    Edit.DragPressY = Word32(py);
    El(w, scratch) = el;
    P(1) = {el.X1, el.Y1};
    P(2) = {el.X2, el.Y2};
    Edit.GrabOffsets[0] = Word32(px - el.X1);
    Edit.GrabOffsets[1] = Word32(py - el.Y1);
    Edit.GrabOffsets[2] = Word32(px - el.X2);
    Edit.GrabOffsets[3] = Word32(py - el.Y2);
    BodyPoints(el, px, py);
    freeinput::Free.LastGhostX = x;
    freeinput::Free.LastGhostY = y;
    Draw(w, e, 1, 1);
    if (el.Kind == 50 || el.Kind == 51) Draw(w, e, 10, 0);
  }
  if ((el.Kind == 50 || el.Kind == 51) && CopyModeOn()) Draw(w, e, 1, 1);
  if (hit <= 1) return;
  El(w, scratch) = el;
  El(w, scratch + 1) = El(w, e + 1);
  if (el.Kind == 51) {
    Edit.EditedTextSlot = el.Param1;
    Edit.EditedTextElement = e;
    Edit.ContinuousTextCreation = 0;
    if (Hooks.ShowTextEditorModal) {
      // While the modal editor runs, the flag makes the check at the top of this function turn
      // away further presses.
      Edit.ModalBusy = 1;
      Hooks.ShowTextEditorModal(w, x, y);
      Edit.ModalBusy = 0;
    }
    freeinput::Free.InputStep = 0;
  } else {
    // Must run before the preview below, as it loads the coordinates that stay fixed.
    KeptPoints(w, el, hit);
  }
  freeinput::Free.LastGhostX = x;
  freeinput::Free.LastGhostY = y;
  freefeedback::DrawHandleDragPreview(w, x, y);
}

}  // namespace freeedit
