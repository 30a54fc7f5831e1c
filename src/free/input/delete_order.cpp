// Deleting the selection and changing the drawing order of the picked
// element, and the screen routines they share.
#include <algorithm>
#include <cmath>
#include <vector>

#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "free/edit/element_kinds.h"
#include "free/edit/groups.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/selection_clear.h"
#include "free/feedback/feedback_state.h"
#include "free/input/free_input.h"
#include "free/input/input_common.h"
#include "model/live_settings.h"
#include "platform/message_box.h"
#include "undo/undo_snapshot.h"
#include "model/vertex_chain.h"

namespace freeinput {
namespace {

using freeedit::Count;
using freeedit::El;

void Repaint(int w) { block::RepaintSheet(w, sheets::View(w).ClientHeight, sheets::View(w).ClientWidth); }
void Redraw(int w) { block::RedrawSheet(w, sheets::View(w).ClientHeight, sheets::View(w).ClientWidth); }

// The row stays in the list and only its state changes, so Count and the row numbers of the other
// elements hold while a loop is deleting.
void SetDeleted(freedata::FreeDataElement& e) { e.State = -1; }

// The record is written only when ReserveUndo finds room for it; the callers mark the element
// deleted either way.
void PushDeleted(int w, int i) {
  if (undo::ReserveUndo(1)) undo::PushElement(undo::OpElementDeleted, w, i);
}

bool AskTableDelete() {
  // A nonzero KA[24] counts as a Yes, and the box is not shown.
  if (app::Environment.KA[24] != 0) return true;
  return plat::MessageBox(QString::fromUtf8("表が削除されますがよろしいですか\n\r万一誤って削除されてもundo操作で復活できます\n\r"
                                            "(このメッセージは<環境設定><Ｆモード>の中の設定でOFFにできます)"),
                          plat::MbButtons::YesNo, plat::MbIcon::Warning) == plat::MbAnswer::Yes;
}

// The run an element belongs to for the drawing order: its chain, the
// region fill's run, or the element alone; clamped to the stored rows.
void RunOf(int w, int e, int& first, int& length) {
  const freedata::FreeDataElement& el = El(w, e);
  first = e;
  length = 1;
  if (freedata::IsVertexChainKind(el.Kind)) {
    // Param1 is the vertex's place in its chain, counted from 1: row 12 with Param1 3 gives first
    // row 10. The clamp keeps first between row 1 and the element itself whatever Param1 holds.
    first = std::clamp(e - el.Param1 + 1, 1, e);
    length = std::max(1, freedata::ChainRunLength(w, first, Count(w)));
  } else if (el.Kind == 180) {
    // The run starts at the element and takes Param5 rows, cut at the last stored row, Count - 1:
    // with Count 20, row 18 and Param5 5 the length is 2. The upper bound is at least 1 only
    // because the callers have checked e < Count.
    length = std::clamp(el.Param5, 1, Count(w) - e);
  }
}

}  // namespace

void EraseElementArea(int w, int e) {
  if (w < 1 || w > 4 || e <= 0 || e >= Count(w)) return;
  freeedit::Draw(w, e, 10, 0);
  const freedata::FreeDataElement& el = El(w, e);
  const int64_t x1 = freeedit::WinX(w, el.X1), y1 = freeedit::WinY(w, el.Y1);
  const int64_t x2 = freeedit::WinX(w, el.X2), y2 = freeedit::WinY(w, el.Y2);
  // LineStyle is read here as an angle in degrees, and the box is turned about its first corner.
  // At 90 degrees a box from (100, 100) to (140, 120) has its far corner at (120, 60). The filled
  // area spans 100 to 140 by 60 to 120, because the stored second corner is counted along with the
  // turned ones.
  const double a = el.LineStyle * M_PI / 180.0, dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
  const int64_t xs[5] = {x1, x2, x1 + Round(dx * std::cos(a)) + Round(dy * std::sin(a)), x1 + Round(dx * std::cos(a)),
                         x1 + Round(dy * std::sin(a))};
  const int64_t ys[5] = {y1, y2, y1 + Round(dy * std::cos(a)) - Round(dx * std::sin(a)), y1 - Round(dx * std::sin(a)),
                         y1 + Round(dy * std::cos(a))};
  const int64_t minX = *std::min_element(xs, xs + 5), maxX = *std::max_element(xs, xs + 5);
  const int64_t minY = *std::min_element(ys, ys + 5), maxY = *std::max_element(ys, ys + 5);
  freeedit::FillWindowRect(w, Narrow(minX), Narrow(minY), Narrow(maxX), Narrow(maxY));
  block::SetCanvasBrushStyle(7);
}

// The pen is XOR, so a second call with the same corners takes the frame off again;
// CancelFreeModeOperation does this with the corners kept in Free.Feedback. The box goes into
// FigureBox even when the window has no canvas.
void DrawSelectFrameXor(int w, int xa, int ya, int xb, int yb) {
  if (w < 1 || w > 4) return;
  gdi::Canvas* c = block::SheetCanvas(w);
  const int64_t x1 = freeedit::WinX(w, xb), y1 = freeedit::WinY(w, yb);
  const int64_t x2 = freeedit::WinX(w, xa), y2 = freeedit::WinY(w, ya);
  freefeedback::Fb.FigureBox = {x1, y1, x2, y2};
  if (!c) return;
  const gdi::Pen saved = c->GetPen();
  c->SetPen(gdi::Pen{0xFFFFFF, 1, gdi::PenStyle::Dot, gdi::PenMode::Xor});
  c->SetBrushStyle(gdi::BrushStyle::Clear);
  c->RoundRect(Narrow(x1), Narrow(y1), Narrow(x2), Narrow(y2), 1, 1);
  c->SetPen(saved);
  block::SetCanvasBrushStyle(7);
}

// Only the first selected chain is treated: the rows are searched upwards, the run is drawn from
// the first selected vertex found, and that vertex becomes the picked element.
void HighlightSelectedChain(int w) {
  if (w < 1 || w > 4) return;
  for (int i = 1; i < Count(w); ++i) {
    const freedata::FreeDataElement& e = El(w, i);
    if (e.State != 1 || !freedata::IsVertexChainKind(e.Kind)) continue;
    const int n = std::max(1, freedata::ChainRunLength(w, i, Count(w)));
    for (int k = 0; k < n; ++k) freeedit::Draw(w, i + k, 10, 1);
    freeedit::Edit.LastPickedElement = i;
    return;
  }
}

void RefreshSelectedElements(int w) {
  if (w < 1 || w > 4) return;
  HighlightSelectedChain(w);
  // A chain counts as one selected element however many vertices it has, so a later
  // DeleteSelection takes its single-element branch and removes the whole run.
  Free.SelectedCount = 1;
  Free.GhostErased = true;
  Input.ChainMoveFlag = 0;
  Input.RubberBandState = {0, 0};
}

void DeleteSelection(int w, int withoutUndo) {
  if (w < 1 || w > 4 || Free.SelectedCount == 0 || !freeedit::St().Allocated()) return;
  // Taken before the drag is ended and the groups are dissolved. The single-element branch
  // therefore checks again that this row is still selected.
  int picked = freeedit::Edit.LastPickedElement;
  if (picked > freeedit::St().MaxFreeData - 1 || undo::UndoStore.UndoTop < 1) return;
  // What is being dragged goes: the drag ends first, its ghost taken off.
  EndDragOfSelection(w);
  freeedit::SavedSheetPen pen;
  const int savedSurface = sheets::Surfaces.CurrentSurface;
  // No selected element stays in a group; the ungrouping stops when no
  // selected group is left.
  freeedit::UngroupAllSelected(w);
  bool fullRepaint = false, deleted = false;
  if (Free.SelectedCount == 1) {
    // The picked element, or the one selected element when none is picked.
    if (picked <= 0 || picked >= Count(w) || El(w, picked).State != 1) {
      // With no selected row at all, picked stays 0 and nothing is deleted, but the clean-up at
      // the end still runs.
      picked = 0;
      for (int i = 1; i < Count(w); ++i)
        if (El(w, i).State == 1) {
          picked = i;
          break;
        }
    }
    const int e = picked;
    if (e > 0 && e < Count(w)) {
      freedata::FreeDataElement& el = El(w, e);
      if (el.Param3 == 16 || el.Param3 == 17) fullRepaint = true;
      if (freedata::IsVertexChainKind(el.Kind)) {
        // The picked vertex may be anywhere in the chain, so the deletion starts from the chain's
        // first row, found as in RunOf.
        const int first = std::clamp(e - el.Param1 + 1, 1, e);
        const int n = std::max(1, freedata::ChainRunLength(w, first, Count(w)));
        for (int i = first; i < first + n; ++i) {
          freeedit::Draw(w, i, 10, 0);
          freeedit::Draw(w, i, 0, 1);
          SetDeleted(El(w, i));
          if (!withoutUndo) PushDeleted(w, i);
        }
        freeedit::Edit.LastPickedElement = 0;
        // Raised once after the last vertex, so the chain's records share one undo step.
        undo::UndoStore.UndoGroupId += 1;
        deleted = true;
      } else if (el.Kind == 180) {
        SetDeleted(el);
        if (!withoutUndo) PushDeleted(w, e);
        freeedit::Edit.LastPickedElement = 0;
        undo::UndoStore.UndoGroupId += 1;
        freeedit::FillWindowRect(w, el.X2, el.Y2, el.Param1, el.Param2);
        Redraw(w);
        deleted = true;
      } else if (el.State == 1) {
        if (freeedit::IsTable(el)) {
          if (!AskTableDelete()) return;
          freeedit::Edit.SelectionBox = {el.X1, el.X2, el.Y1, el.Y2};
          freeedit::EraseSelectionBox(w);
          fullRepaint = true;
        }
        // Param4 is the index into ImageUsed, and the range test keeps any other value away from
        // the array. The OLE slots below work the same way with 1 to 5.
        if (el.Kind == 99 && el.Param4 >= 0 && el.Param4 <= 100) {
          sheets::Doc(w).ImageUsed[el.Param4] = 0;
          freeedit::FillWindowRectOfBox(w, el.X1, el.Y1, el.X2, el.Y2, 10);
        }
        if (el.Kind == 85 && el.Param4 >= 1 && el.Param4 <= 5) sheets::Doc(w).OleUsed[el.Param4] = 0;
        // These kinds can be turned by their LineStyle angle, so the area they cover is filled
        // instead of the element being drawn again.
        if (el.Kind == 50 || el.Kind == 51) {
          EraseElementArea(w, e);
        } else {
          if (!Free.EnvelopeRunning) freeedit::Draw(w, e, 10, 0);
          freeedit::Draw(w, e, 0, 1);
        }
        SetDeleted(el);
        if (!withoutUndo) {
          PushDeleted(w, e);
          undo::UndoStore.UndoGroupId += 1;
        }
        freeedit::Edit.LastPickedElement = 0;
        deleted = true;
      }
    }
  }
  const bool snapshot = FreeModeFlag && Free.SelectedCount >= freeedit::kSnapshotThreshold;
  // One snapshot stands in for the records of a large selection. It must come before the loop,
  // which changes the states; the loop then writes no record per element.
  if (snapshot) undo::PushSnapshot(undo::OpSnapDeletion, w, undo::kSnapIndexes, 1, nullptr);
  if (Free.SelectedCount > 1) {
    for (int i = 1; i < Count(w); ++i) {
      freedata::FreeDataElement& el = El(w, i);
      if (el.State != 1) continue;
      if (el.Param3 == 16 || el.Param3 == 17) fullRepaint = true;
      if (freeedit::IsTable(el)) {
        if (!AskTableDelete()) {
          // A No spares this table alone: it leaves the selection and the loop goes on with the
          // other elements.
          el.State = 0;
          continue;
        }
        freeedit::Edit.SelectionBox = {el.X1, el.X2, el.Y1, el.Y2};
        freeedit::EraseSelectionBox(w);
        fullRepaint = true;
      }
      el.State = 0;
      if (el.Kind == 50 || el.Kind == 51) EraseElementArea(w, i);
      else freeedit::Draw(w, i, 0, 1);
      if (!snapshot && !withoutUndo) PushDeleted(w, i);
      SetDeleted(el);
      deleted = true;
      if (el.Kind == 85 && el.Param4 >= 1 && el.Param4 <= 5) sheets::Doc(w).OleUsed[el.Param4] = 0;
      if (el.Kind == 99) {
        if (el.Param4 >= 0 && el.Param4 <= 100) sheets::Doc(w).ImageUsed[el.Param4] = 0;
        fullRepaint = true;
      }
      if (el.Kind == 180) {
        // The rows of the run follow their head: head row 30 with Param5 4 takes rows 31 to 33
        // along. Once marked -1 they fail the State test when the outer loop reaches them.
        const int end = std::min(Count(w), i + std::max(1, el.Param5));
        for (int k = i + 1; k < end; ++k) SetDeleted(El(w, k));
      }
    }
    undo::UndoStore.UndoGroupId += 1;
  }
  undo::EnableUndoUi();
  // When nothing was deleted, as when the only selected tables were refused, the document is not
  // marked as changed.
  if (deleted) {
    sheets::Doc(w).Modified = true;
    sheets::Doc(w).SheetChanged = true;
    Free.DragMode = 0;
  }
  if (freeedit::Hooks.RedrawOverview) freeedit::Hooks.RedrawOverview();
  pen.Restore();
  Free.SelectedCount = 0;
  sheets::Surfaces.CurrentSurface = savedSurface;
  if (InHooks.DisableDeleteCommands) InHooks.DisableDeleteCommands();
  if (fullRepaint) Repaint(w);
  else Redraw(w);
}

// The run is moved to row 1 and the rows before it shift up by its length, so Count stays the
// same. With first 4 and length 2, rows 1 to 3 become 3 to 5 and the run takes rows 1 and 2.
void SendToBack(int w) {
  if (w < 1 || w > 4) return;
  const int e = freeedit::Edit.LastPickedElement;
  if (e <= 0 || e >= Count(w)) return;
  int first = 0, d = 0;
  RunOf(w, e, first, d);
  undo::PushSnapshot(undo::OpSnapOrderBefore, w, undo::kSnapOrder, 1, nullptr);
  for (int i = 1; i <= 4; ++i) {
    // The run was measured in window w; a window showing the same drawing is passed over if its
    // list is too short to hold those rows.
    if (!SameDrawing(i, w) || first + d > Count(i)) continue;
    std::vector<freedata::FreeDataElement> run;
    for (int k = 0; k < d; ++k) run.push_back(El(i, first + k));
    // Goes from the top down, since the ranges overlap: upwards, a row would be overwritten before
    // it was moved. The run's own rows are overwritten too, hence the copy in run.
    for (int k = first - 1; k >= 1; --k) El(i, k + d) = El(i, k);
    for (int k = 0; k < d; ++k) El(i, 1 + k) = run[static_cast<size_t>(k)];
    Repaint(i);
  }
  freeedit::ClearSelection(w);
  undo::PushSnapshot(undo::OpSnapOrderAfter, w, undo::kSnapOrder, 1, nullptr);
  undo::UndoStore.UndoGroupId += 1;
}

// Unlike SendToBack this lengthens the list: the run is copied to the end and its old rows are
// marked deleted. With Count 10, first 4 and length 2, the copies go to rows 10 and 11 and Count
// becomes 12. Room is checked in every window of the drawing before the first change, so a refusal
// leaves them all alike.
bool BringToFront(int w) {
  if (w < 1 || w > 4) return false;
  const int e = freeedit::Edit.LastPickedElement;
  if (e <= 0 || e >= Count(w)) return false;
  int first = 0, d = 0;
  RunOf(w, e, first, d);
  for (int i = 1; i <= 4; ++i)
    if (SameDrawing(i, w) && !freeedit::RoomFor(i, d)) return false;  // the copies do not fit: nothing changes
  undo::PushSnapshot(undo::OpSnapOrderBefore, w, undo::kSnapOrder, 1, nullptr);
  for (int i = 1; i <= 4; ++i) {
    if (!SameDrawing(i, w) || first + d > Count(i)) continue;
    for (int k = 0; k < d; ++k) {
      // Count is one past the last stored row, so this is the next free one. The copy must come
      // before SetDeleted, or it would carry the deleted state with it.
      El(i, Count(i)) = El(i, first + k);
      Count(i) += 1;
      SetDeleted(El(i, first + k));
    }
    freeedit::ClearSelection(w);
    Repaint(i);
  }
  // Pairs with the snapshot taken before the move; the group number rises only after both, which
  // keeps them in one undo step.
  undo::PushSnapshot(undo::OpSnapOrderAfter, w, undo::kSnapOrder, 1, nullptr);
  undo::UndoStore.UndoGroupId += 1;
  return true;
}

}  // namespace freeinput
