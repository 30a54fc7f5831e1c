#include "free/edit/selection_clear.h"

#include <algorithm>
#include <optional>

#include <QRegion>

#include "free/edit/edit_common.h"
#include "free/edit/edit_hooks.h"
#include "free/edit/element_kinds.h"
#include "free/edit/selection_bounds.h"
#include "free/render/element_render.h"
#include "free/render/walls.h"
#include "model/group_table.h"
#include "model/vertex_chain.h"
#include "parts/part_draw.h"
#include "parts/target_pens.h"

namespace freeedit {

namespace {

// Every wall drawn paints the bands of all the surface's walls over what
// was drawn before it; painted once, at the last wall the clear draws, they
// leave the same picture (as in the element pass), and a selection of
// hundreds of walls is cleared in one walk of them instead of one per wall.
struct WallBands {
  bool on = false;
  WallBands(int w, int count) {
    const freedata::Store& st = St();
    int last = 0;
    // The last element the loop below draws as a wall.
    for (int j = count - 1; j >= 1 && !last; --j) {
      const freedata::FreeDataElement& e = st.At(w, j);
      if (e.State >= 1 && e.State != 10 && !(Edit.TableMovedFlag && IsTable(e)) && freerender::DrawsAsWall(w, j))
        last = j;
    }
    if (!last) return;
    freerender::BeginWallPass(w);
    for (int j = 1; j < Count(w); ++j)
      if (freerender::IsLiveWall(st.At(w, j))) freerender::AddPassWall(j);
    freerender::SetPassBandWall(last);
    on = true;
  }
  ~WallBands() {
    if (on) freerender::EndWallPass();
  }
  WallBands(const WallBands&) = delete;
  WallBands& operator=(const WallBands&) = delete;
};

}  // namespace

void ClearSelection(int s) { ClearSelectionBeforeRepaint(s, 0); }

void ClearSelectionBeforeRepaint(int s, int repainted) {
  if (s > 4) return;
  freedata::Store& st = St();
  if (!st.Allocated()) return;
  SavedSheetPen pen;
  // The groups' corner marks come off first: they are XOR, and a character
  // cleared below is erased by painting its box, which would take the part
  // of a mark it covers, so that the mark's erase then drew that part.
  if (freedata::GroupTable.Allocated()) {
    for (int w = 1; w <= 4; ++w) {
      if (!sheets::Doc(w).FileOpen) continue;
      for (int g = 1; g < freedata::GroupLimit; ++g) {
        freedata::TPdata& p = freedata::GroupTable.At(g, w);
        if (p.State == 1 && w != repainted) DrawBoxCornerMarks(w, p.MinX, p.MinY, p.MaxX, p.MaxY, p.CornerX, p.CornerY);
        p.State = 0;
      }
    }
  }
  for (int w = 1; w <= 4; ++w) {
    if (!sheets::Doc(w).FileOpen) continue;
    const int count = std::min(Count(w), st.MaxFreeData);
    // The window repainted next is only deselected: the repaint draws
    // every element of it in its own colours anyway.
    const bool draw = w != repainted;
    std::optional<WallBands> bands;
    if (draw) bands.emplace(w, count);
    // The boxes of the characters erased below: painting a box takes the
    // grid under it too, so they are drawn again once all is cleared.
    QRegion erased;
    for (int j = 1; j < count; ++j) {
      // Only selected rows are written: the rest are read without being
      // handed out writable, so the spatial index need not look at them again.
      const int state = st.Get(w, j).State;
      if (state == 10 || state <= 0) continue;
      // Clearing writes the state byte alone (see Store::SetState).
      const freedata::FreeDataElement& e = st.Get(w, j);
      if (Edit.TableMovedFlag && IsTable(e)) continue;
      if (e.State >= 1) {
        if ((e.Kind == 50 || e.Kind == 51) && j == Edit.LastPickedElement) {
          if (draw) Draw(w, j, 10, 0);
          st.SetState(w, j, 0);
          Edit.LastPickedElement = 0;
          continue;
        }
        if (j == Edit.LastPickedElement) {
          if (freedata::IsVertexChainKind(e.Kind)) {
            if (draw) {
              Draw(w, j, 10, 1);
              Draw(w, j, 1, 1);
            }
            Edit.LastPickedElement = e.Param1 == e.Param2 ? 0 : j + 1;
          } else {
            if (draw) Draw(w, j, 10, 1);
            Edit.LastPickedElement = 0;
          }
        }
        if (draw) {
          if (e.Kind == 50) {
            EraseCharacterBox(w, j);
            erased += CharacterBox(w, j);
          }
          else if (e.Kind == 51) Draw(w, j, 10, 0);
          Draw(w, j, 1, 1);
        }
        st.SetState(w, j, 0);
      }
      if (e.State > 0) st.SetState(w, j, 0);
    }
    if (!erased.isEmpty() && Hooks.RepaintRegion) Hooks.RepaintRegion(w, erased);
  }
  freeinput::Free.SelectedCount = 0;
  pen.Restore();
  if (Hooks.DisableSelectionCommands) Hooks.DisableSelectionCommands();
}

void ForgetSelection() {
  freeinput::FreeModeState& f = freeinput::Free;
  f.SelectionState = 0;
  f.SelectedCount = 0;
  f.ElementDrag = false;
  Edit.LastPickedElement = 0;
  Edit.CurrentGroup = 0;
  Edit.SelectionBox.Clear();
}

void EraseCharacterBox(int s, int element) {
  if (!WorkSurface(s) || !St().ValidIndex(element)) return;
  const freedata::FreeDataElement& e = El(s, element);
  gdi::Canvas* c = BackgroundCanvas(s, gdi::BrushStyle::Solid);
  if (!c) return;
  c->Rectangle(static_cast<int>(WinX(s, e.X1) - 1), static_cast<int>(WinY(s, e.Y1) - 1),
               static_cast<int>(WinX(s, e.X2) + 1), static_cast<int>(WinY(s, e.Y2) + 1));
}

QRegion CharacterBox(int s, int element) {
  if (!WorkSurface(s) || !St().ValidIndex(element)) return {};
  const freedata::FreeDataElement& e = El(s, element);
  const int l = static_cast<int>(WinX(s, e.X1) - 1), t = static_cast<int>(WinY(s, e.Y1) - 1);
  const int r = static_cast<int>(WinX(s, e.X2) + 1), b = static_cast<int>(WinY(s, e.Y2) + 1);
  return QRegion(QRect(QPoint(std::min(l, r), std::min(t, b)), QPoint(std::max(l, r), std::max(t, b))));
}

}  // namespace freeedit
