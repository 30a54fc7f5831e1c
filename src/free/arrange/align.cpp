// Align the selection on the left, right, top or bottom edge of its
// reference element.
#include "free/arrange/align.h"

#include <vector>

#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "free/arrange/arrange_common.h"
#include "free/edit/element_drag.h"
#include "free/edit/wall_joins.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/message_box.h"
#include "undo/undo_snapshot.h"

namespace freearrange {

const char* const kTooManyToArrange = "整列できる同一図形の数は100個までです。";
const char* const kAllInOnePlace = "図形を１カ所に重ねて集中させる選択ですので中止します";

namespace {

enum class Edge { Left, Right, Top, Bottom };

bool TwoPointKind(int k) {
  switch (k) {
    case 15: case 19: case 22: case 23: case 25: case 26: case 32: case 119: case 124: case 125: case 151:
    case 160: case 166: case 168:
      return true;
    default:
      return false;
  }
}
bool OnePointKind(int k) { return k == 24 || k == 28 || k == 29 || k == 167 || k == 169; }

int32_t EdgeOf(const FreeDataElement& e, Edge c) {
  switch (c) {
    case Edge::Left: return e.X1;
    case Edge::Right: return e.X2;
    case Edge::Top: return e.Y1;
    case Edge::Bottom: return e.Y2;
  }
  return 0;
}

// Moves a member by d along the axis of the edge, further points included.
void Shift(FreeDataElement& e, Edge c, int64_t d) {
  const bool horizontal = c == Edge::Left || c == Edge::Right;
  if (horizontal) {
    AddTo(e.X1, d), AddTo(e.X2, d);
    if (TwoPointKind(e.Kind)) AddTo(e.Param1, d), AddTo(e.Param3, d);
    else if (OnePointKind(e.Kind)) AddTo(e.Param3, d);
  } else {
    AddTo(e.Y1, d), AddTo(e.Y2, d);
    if (TwoPointKind(e.Kind)) AddTo(e.Param2, d), AddTo(e.Param4, d);
    else if (OnePointKind(e.Kind)) AddTo(e.Param4, d);
  }
}

bool Candidate(const FreeDataElement& e) { return e.State == 1 && e.GroupNo <= 0; }

void Align(int s, Edge c) {
  if (!CommandSurface(s)) return;
  freeedit::SavedSheetPen pens;
  const int undoTop = undo::UndoStore.UndoTop;
  const int n = ScanEnd(s);
  const bool smaller = c == Edge::Left || c == Edge::Top;
  // The reference: the best edge among the selected ungrouped elements,
  // the lowest index on a tie. Without one there is nothing to align to.
  int ref = 0;
  int64_t best = smaller ? 100000000 : 0;
  for (int i = 1; i < n; ++i) {
    const FreeDataElement& e = El(s, i);
    if (!Candidate(e)) continue;
    const int64_t v = EdgeOf(e, c);
    if (smaller ? v < best : v > best) best = v, ref = i;
  }
  if (ref == 0) return;
  const int kind = El(s, ref).Kind;
  int members = 0;
  for (int i = 1; i < n; ++i) members += Candidate(El(s, i)) && El(s, i).Kind == kind;
  if (members < 2) return;
  if (members > 100) {
    plat::MessageBox(QString::fromUtf8(kTooManyToArrange), plat::MbButtons::Ok, plat::MbIcon::Warning);
    return;
  }
  if (!undo::ReserveUndo(2) || !undo::PushUndo(s, undo::OpSnapBefore)) return;
  const int64_t E = EdgeOf(El(s, ref), c);
  const std::vector<int> sharing = SurfacesSharingFile(s);
  std::vector<int> moved;
  for (int i = 1; i < n; ++i) {
    FreeDataElement& e = El(s, i);
    if (i == ref || !Candidate(e) || e.Kind != kind) continue;
    moved.push_back(i);
    for (int m : sharing) {
      if (e.Kind == 50) freeedit::EraseElementBox(m, i, 1);
      else freeedit::Draw(m, i, 0, 1);
    }
    const int64_t v = EdgeOf(e, c);
    Shift(e, c, E - v);
  }
  block::SetSheetPenColor(2);
  for (int i : moved) freeedit::Draw(s, i, El(s, i).Kind == 50 ? 10 : 2, 1);
  if (kind == 51) {
    const sheets::SheetView& v = sheets::View(s);
    block::RepaintSheet(s, v.ClientHeight, v.ClientWidth);
  }
  undo::PushUndo(s, undo::OpSnapAfter);
  if (undo::UndoStore.UndoTop != undoTop) {
    undo::EndUndoGroup();
    undo::EnableUndoUi();
  }
  MarkModified(s);
  // Walls brought into line meet the walls they now come near.
  freeedit::JoinWallsAndRepaint(s);
}

}  // namespace

void AlignSelectionLeft(int s) { Align(s, Edge::Left); }
void AlignSelectionRight(int s) { Align(s, Edge::Right); }
void AlignSelectionTop(int s) { Align(s, Edge::Top); }
void AlignSelectionBottom(int s) { Align(s, Edge::Bottom); }

}  // namespace freearrange
