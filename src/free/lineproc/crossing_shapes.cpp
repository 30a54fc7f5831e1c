#include "free/lineproc/crossing_shapes.h"

#include <algorithm>

#include "free/sheet/sheet_repaint.h"
#include "free/edit/edit_common.h"
#include "free/edit/element_commit.h"
#include "free/edit/element_kinds.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/selection_clear.h"
#include "free/lineproc/line_common.h"
#include "model/selection_state.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "undo/undo_snapshot.h"

namespace lineproc {
namespace {

using freedata::FreeDataElement;
using freeedit::Count;
using freeedit::El;

constexpr int kFilledCircle = 110;
constexpr int kPoint = 5;
constexpr int kArc = 15;

bool Skipped(const FreeDataElement& e) { return e.State == 10 || e.State < 0; }

// A recorded index that names a live, exactly vertical (or horizontal)
// straight line of surface s. Row 0 is the print range and never counts.
bool UsableLine(int s, int i, bool vertical) {
  if (i < 1 || i >= Count(s) || i >= freedata::FreeDataStore.MaxFreeData) return false;
  const FreeDataElement& e = El(s, i);
  if (Skipped(e)) return false;
  if (e.Kind != 1 && e.Kind != 81 && !(e.Kind == 2 && !freeedit::IsWall(e))) return false;
  return vertical ? e.X1 == e.X2 : e.Y1 == e.Y2;
}

// Joins the second piece of a line cut earlier into the first one (or the
// first into the second), as the pieces lie; returns the line that stays.
int JoinVertical(int s, int first, int second) {
  FreeDataElement& a = El(s, first);
  FreeDataElement& b = El(s, second);
  int kept = first;
  if (a.Y2 < b.Y1) {
    a.Y2 = b.Y2;
    b.State = -1;
    kept = first;
  }
  if (b.State >= 0 && b.Y2 < a.Y2) {
    b.Y2 = a.Y2;
    a.State = -1;
    kept = second;
  }
  return kept;
}

int JoinHorizontal(int s, int first, int second) {
  FreeDataElement& a = El(s, first);
  FreeDataElement& b = El(s, second);
  int kept = first;
  if (a.X2 < b.X1) {
    a.X2 = b.X2;
    b.State = -1;
    kept = first;
  }
  if (b.State >= 0 && b.X2 < a.X2) {
    b.X2 = a.X2;
    a.State = -1;
    kept = second;
  }
  return kept;
}

bool JoinableKind(const FreeDataElement& e) { return e.Kind == 1 || e.Kind == 2; }

// The far piece of a cut line: the line it continues, with its colour,
// style, width, layer and end words, from (x1, y1) to (x2, y2).
void AppendContinuation(int s, const FreeDataElement& line, int x1, int y1, int x2, int y2) {
  TakeAttributesOf(line);
  const int kind = line.Kind == 2 ? 1 : line.Kind;
  if (CommitInStep(s, kind, x1, y1, x2, y2, line.Param1, line.Param2, line.Param3, line.Param4))
    RestyleLastCommitted(s, line, true);
}

}  // namespace

void SetCrossingShape(int s, int shape) {
  // 1. Guards: a work surface with room for the two elements a shape adds.
  if (!CommandSurface(s)) return;
  if (shape < 0 || shape > 6) shape = kCrossPlain;
  if (!freeedit::RoomFor(s, 2)) return;
  freeselect::SelectionResult& rec = freeselect::Selection;
  const int firstV = rec.FirstVertical, secondV = rec.SecondVertical;
  const int firstH = rec.FirstHorizontal, secondH = rec.SecondHorizontal;
  // The crossing needs a recorded vertical and horizontal line of this
  // surface; the recorded indexes carry no surface, so they are checked here
  // before anything is cut or deleted.
  if (!UsableLine(s, firstV, true) || !UsableLine(s, firstH, false)) return;
  if (!undo::ReserveUndo(4)) return;

  SavedDrawingAttributes saved;
  const int undoTop = undo::UndoStore.UndoTop;
  undo::PushUndo(s, undo::OpSnapBefore);
  int v = firstV, h = firstH;

  // 3. Old crossing shapes go; the pieces of a line cut earlier are joined.
  const bool joinV = UsableLine(s, secondV, true) && secondV != firstV && JoinableKind(El(s, firstV)) &&
                     JoinableKind(El(s, secondV)) && El(s, firstV).X1 == El(s, secondV).X1;
  const bool joinH = UsableLine(s, secondH, false) && secondH != firstH && JoinableKind(El(s, firstH)) &&
                     JoinableKind(El(s, secondH)) && El(s, firstH).Y1 == El(s, secondH).Y2;
  const int last = std::min(Count(s) - 1, freedata::FreeDataStore.MaxFreeData - 1);
  for (int j = 1; j <= last; ++j) {
    FreeDataElement& e = El(s, j);
    if (Skipped(e)) continue;
    if (e.State == 1 && (e.Kind == kFilledCircle || e.Kind == kPoint || e.Kind == kArc)) {
      freeedit::Draw(s, j, 0, 1);  // off the screen too, wherever it lies
      e.State = -1;
      continue;
    }
    if (j == firstV && joinV) v = JoinVertical(s, firstV, secondV);
    if (j == firstH && joinH) h = JoinHorizontal(s, firstH, secondH);
  }

  const FreeDataElement V = El(s, v);
  const FreeDataElement H = El(s, h);
  const int vx = V.X1, hy = H.Y1;
  // A jump or a break needs the lines to cross inside both spans, with room
  // for the gap in the line that is cut.
  const bool crossing = std::min(H.X1, H.X2) < vx && vx < std::max(H.X1, H.X2) &&
                        std::min(V.Y1, V.Y2) < hy && hy < std::max(V.Y1, V.Y2);
  const bool cutH = shape == kCrossJumpHorizontal || shape == kCrossBreakHorizontal;
  const bool cutV = shape == kCrossJumpVertical || shape == kCrossBreakVertical;
  const bool roomH = H.X1 < vx - kCrossHalfGap && vx + kCrossHalfGap < H.X2;
  const bool roomV = V.Y1 < hy - kCrossHalfGap && hy + kCrossHalfGap < V.Y2;
  const bool cut = (cutH && crossing && roomH) || (cutV && crossing && roomV);

  // 4.-5. The new element and the cut.
  const int r = kCrossDotRadius, g = kCrossHalfGap;
  if (shape == kCrossDot || shape == kCrossHollowDot) {
    app::Live.CurrentColor = V.Color;
    block::SheetPens.SheetPenStyleCode = 0;
    app::Live.CurrentWidth = shape == kCrossDot ? 4 : V.WidthIndex;
    app::Live.FillColor = shape == kCrossDot ? V.Color : freeedit::kWhite;
    CommitInStep(s, kFilledCircle, vx - r, hy - r, vx + r, hy + r, 0, 0, 0, 0);
  } else if (cut && cutH) {
    AppendContinuation(s, H, vx + g, hy, std::max(H.X1, H.X2), hy);
    El(s, h).X2 = vx - g;
    freeedit::Draw(s, h, 1, 1);
  } else if (cut && cutV) {
    AppendContinuation(s, V, vx, hy + g, vx, std::max(V.Y1, V.Y2));
    El(s, v).Y2 = hy - g;
    freeedit::Draw(s, v, 1, 1);
  }

  // 6. The other windows of the drawing get the changed lines.
  for (int j : SurfacesSharingFile(s)) {
    if (j == s) continue;
    El(j, h) = El(s, h);
    El(j, v) = El(s, v);
  }

  // 7. The jump arc.
  if (cut && (shape == kCrossJumpHorizontal || shape == kCrossJumpVertical)) {
    const FreeDataElement& from = shape == kCrossJumpHorizontal ? H : V;
    TakeAttributesOf(from);
    const bool added =
        shape == kCrossJumpHorizontal
            ? CommitInStep(s, kArc, vx - g, hy - g, vx + g, hy + g, vx + g, hy, vx - g, hy)
            : CommitInStep(s, kArc, vx - g, hy - g, vx + g, hy + g, vx, hy + g, vx, hy - g);
    if (added) RestyleLastCommitted(s, from, false);
  }

  // 8. The undo step.
  undo::PushUndo(s, undo::OpSnapAfter);
  if (undo::UndoStore.UndoTop != undoTop) {
    undo::EndUndoGroup();
    undo::EnableUndoUi();
  }
  sheets::Doc(s).Modified = true;
  freeedit::ClearSelection(s);

  // 9. The crossing is painted over and everything drawn again on it, so
  // the gap shows and a removed dot or jump vanishes.
  freeedit::FillWindowRect(s, static_cast<int>(freeedit::WinX(s, vx - g)), static_cast<int>(freeedit::WinY(s, hy - g)),
                           static_cast<int>(freeedit::WinX(s, vx + g)), static_cast<int>(freeedit::WinY(s, hy + g)));
  const sheets::SheetView& view = sheets::View(s);
  block::RedrawSheet(s, view.ClientHeight, view.ClientWidth);
  FollowInOverview();
}

}  // namespace lineproc
