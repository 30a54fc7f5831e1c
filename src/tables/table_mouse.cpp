/*
 * Runs a press, drag and release as a state machine kept in Tables.TableMouseState. A press picks
 * the drag state by where it lands, moves feed that drag, and the release settles it into a
 * resting state (20 into 21, 3 into 4, 10 into 11, 99 into 30) that decides which handles and
 * popup the next press finds. Edit.DragRange holds the rectangle being dragged; without Ctrl it is
 * also written to range 0 at once, with Ctrl it is added to Tables.Ranges on release. Screen
 * geometry is worked out afresh from the view for each event.
 */
#include "tables/table_mouse.h"

#include "tables/selection_queries.h"

#include "model/element_store.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "tables/block_drop.h"
#include "tables/cell_editor.h"
#include "tables/table_cells.h"
#include "tables/table_autoscroll.h"
#include "tables/table_edit.h"
#include "tables/table_objects.h"
#include "tables/table_overlay.h"
#include "tables/table_sizes.h"
#include "tables/table_undo.h"

#include <algorithm>
#include <cstdlib>

namespace tables {

namespace {

constexpr int kShift = 1, kCtrl = 4;

// The edited table's place in the view for one event, filled by Open. It goes stale as soon as the
// view scrolls, so it is not kept between events.
struct Hit {
  const freedata::FreeDataElement* e = nullptr;
  Table* t = nullptr;
  int z = 1;
  int64_t L = 0, T = 0, R = 0, B = 0;  // sheet units from the view origin
  // Sheet units to pixels. Callers add offsets before dividing, so rounding does not pile up from
  // column to column; with z 15, 1500 units are 100 pixels.
  int px(int64_t v) const { return static_cast<int>(v / z); }
  // Edge i is the left side of column i and edge ColumnCount the right side of the last one, so
  // column j lies between edges j and j + 1.
  int ColumnEdgeX(int i) const { return px(L + t->ColumnEdges[static_cast<size_t>(i)]); }
  int RowEdgeY(int i) const { return px(T + t->RowEdges[static_cast<size_t>(i)]); }
  bool InColumnBand(int x, int y, bool inclusive = false) const {
    (void)x;
    // A pinned band occupies the top of the view, from 0 to its height; otherwise it sits directly
    // above the table and scrolls with it.
    const int64_t top = Edit.ColumnBandPinned ? Edit.ColumnHeaderHeight : T;
    const int a = px(top - Edit.ColumnHeaderHeight), b = px(top);
    return inclusive ? (a <= y && y <= b) : (a < y && y < b);
  }
  bool InRowBand(int x, int y) const {
    (void)y;
    const int64_t left = Edit.RowBandPinned ? Edit.RowHeaderWidth : L;
    return px(left - Edit.RowHeaderWidth) < x && x < px(left);
  }
  bool InCorner(int x, int y) const {
    return px(T - Edit.ColumnHeaderHeight) < y && y < px(T) && px(L - Edit.RowHeaderWidth) < x && x < px(L);
  }
  // Edge 1..count within tolerance of p, 0 when none.
  int ColumnEdgeAt(int x) const {
    // Edge 0 is left out, since no column lies before it to resize; that also frees 0 to mean no
    // hit. A column at least 10 pixels wide gives its right edge 3 pixels of reach on both sides
    // (edge 200 takes 197 to 203). A narrower one needs the exact pixel, which leaves part of its
    // header free to be pressed for selection.
    for (int i = 1; i <= t->ColumnCount; ++i) {
      const int e = ColumnEdgeX(i);
      const bool wide = px(t->ColumnEdges[static_cast<size_t>(i)] - t->ColumnEdges[static_cast<size_t>(i) - 1]) >= 10;
      if (wide ? std::abs(x - e) < 4 : x == e) return i;
    }
    return 0;
  }
  int RowEdgeAt(int y) const {
    // Same reach as for columns, measured on row heights.
    for (int i = 1; i <= t->RowCount; ++i) {
      const int e = RowEdgeY(i);
      const bool wide = px(t->RowEdges[static_cast<size_t>(i)] - t->RowEdges[static_cast<size_t>(i) - 1]) >= 10;
      if (wide ? std::abs(y - e) < 4 : y == e) return i;
    }
    return 0;
  }
};

// Fills h, or returns false when the surface has no table in editing, in which case h must not be
// used.
bool Open(int s, Hit& h) {
  h.e = EditedElement(s);
  h.t = EditedTable(s);
  if (!h.e || !h.t) return false;
  const sheets::SheetView& v = sheets::View(s);
  // At least 1, because px divides by it.
  h.z = std::max(1, v.ZoomDivisor);
  // Widened before subtracting so that far coordinates cannot overflow 32 bits.
  h.L = static_cast<int64_t>(h.e->X1) - v.OriginX;
  h.T = static_cast<int64_t>(h.e->Y1) - v.OriginY;
  h.R = static_cast<int64_t>(h.e->X2) - v.OriginX;
  h.B = static_cast<int64_t>(h.e->Y2) - v.OriginY;
  return true;
}

// The modifier bits alone. Shift with Ctrl gives 5, which counts as Ctrl and not as ShiftOnly, so
// the two behaviours never mix.
int Shift() { return sheets::Ctl.MouseShift & (1 | 2 | 4); }
bool Ctrl() { return (Shift() & kCtrl) != 0; }
bool ShiftOnly() { return Shift() == kShift; }

void Cursor(int s, int shape) {
  if (Hook.SetTableCursor) Hook.SetTableCursor(s, shape);
}

// The smallest rectangle holding `r` that cuts no merged area.
CellRange CoverMerges(const Table& t, CellRange r) {
  // Growing to take in one area may bring the border across another, so passes repeat until one
  // changes nothing. The range only grows, so this ends. With an area over columns 2 to 4, a range
  // of columns 1 to 2 becomes 1 to 4.
  bool grown = true;
  while (grown) {
    grown = false;
    for (int c = r.FirstColumn; c <= r.LastColumn; ++c)
      for (int w = r.FirstRow; w <= r.LastRow; ++w) {
        // A rectangular area that sticks out of the range has to cross its border, so inner cells
        // need no look.
        if (c != r.FirstColumn && c != r.LastColumn && w != r.FirstRow && w != r.LastRow) continue;
        const uint16_t key = t.Cell(c, w).MergeKey;
        if (key == 0) continue;
        const int fc = FindFirstColumnWithMergeKey(t, w, key), lc = FindLastColumnWithMergeKey(t, w, key);
        const int fr = FindFirstRowWithMergeKey(t, c, key), lr = FindLastRowWithMergeKey(t, c, key);
        if (fc < r.FirstColumn) r.FirstColumn = fc, grown = true;
        if (lc > r.LastColumn) r.LastColumn = lc, grown = true;
        if (fr < r.FirstRow && fr != kNoMergeRow) r.FirstRow = fr, grown = true;
        if (lr > r.LastRow) r.LastRow = lr, grown = true;
      }
  }
  return r;
}

// Arguments go column, row, column, row, but the range lists both columns first: Between(3, 1, 2,
// 5) gives columns 2 to 3 and rows 1 to 5.
CellRange Between(int c0, int r0, int c1, int r1) {
  return {std::min(c0, c1), std::max(c0, c1), std::min(r0, r1), std::max(r0, r1)};
}

// A completed range: range 0 or, with Ctrl, one more (at most 99).
bool Complete(const CellRange& r, const char* refusal) {
  // Ctrl is read at release, not at press. A refused range leaves the list as it was, and the
  // callers go on to the resting state either way.
  if (Ctrl()) {
    if (Tables.RangeCount < 99) {
      Tables.Ranges[static_cast<size_t>(Tables.RangeCount)] = r;
      ++Tables.RangeCount;
      return true;
    }
    plat::MessageBox(QString::fromUtf8(refusal), plat::MbButtons::Ok, plat::MbIcon::Information);
    return false;
  }
  Tables.Ranges[0] = r;
  Tables.RangeCount = 1;
  Edit.DropSourceRange = r;
  return true;
}

// kind is 0 for a column edge and 1 for a row edge; p is the pressed pixel on that axis.
void StartBorderDrag(int s, const Hit& h, int kind, int edge, int p) {
  const int e = kind == 0 ? h.ColumnEdgeX(edge) : h.RowEdgeY(edge);
  Edit.ResizeGrabOffset = p - e;
  Edit.ResizeEdge = edge;
  // Tracking starts from the edge, not from the pressed pixel, so the first move brings the edge
  // right under the pointer: edge 200, pressed at 202, moved to 205 gives a step of 5.
  Edit.ResizeTrack = e;
  Edit.GuideLine = e;
  Edit.TableResizeDelta = 0;
  // The release puts this state back, so resizing does not lose the resting state of the
  // selection.
  Tables.SavedTableMouseState = Tables.TableMouseState;
  Tables.TableMouseState = kind == 0 ? 1 : 2;
  Cursor(s, kind == 0 ? 1 : 2);
  // Has to run before the first resize step, while the edges still have their old places.
  RecordObjectsWindow(s, kind, edge);
}

void CommitPendingEdit(int s) {
  // Applies only to a resting cell selection. BlockRelease leaves 22 in the saved state after a
  // block move, which keeps the next press from flushing here.
  if (Edit.CellEditJustOpened || !Edit.PendingCellEdit || Tables.TableMouseState != 21 ||
      Tables.SavedTableMouseState == 22)
    return;
  const CellRange kept = Tables.Ranges[0];
  const int count = Tables.RangeCount;
  FlushCellEdit(s);
  // With Ctrl, range 0 and the count return to their values from before the flush, so the new
  // range joins the selection the user saw.
  if (Ctrl()) {
    Tables.Ranges[0] = kept;
    Tables.RangeCount = count;
  }
  Edit.PendingCellEdit = false;
  Edit.ShiftKeyDown = false;
}

// Starts a cell selection. CommitPendingEdit comes first because it tests for state 21, which is
// replaced by 20 further down.
void CellPress(int s, const Hit& h, int x, int y) {
  CommitPendingEdit(s);
  // The press that comes with the double click which opened the editor
  // leaves it taking text: what is typed next goes into the cell's edit.
  if (!Edit.CellEditJustOpened) {
    if (!Edit.TableNavigationMode) FlushCellEdit(s);
    Edit.TableNavigationMode = true;
  }
  const int c = ColumnAtScreenX(x, s), r = RowAtScreenY(y, s);
  if (c < 0 || r < 0) return;
  Edit.CellEditJustOpened = false;
  // Going from columns, rows or the whole table to cells discards the old ranges. With Ctrl the
  // count becomes 0, so the release appends at index 0; without Ctrl range 0 is overwritten
  // anyway.
  if (Tables.CellSelectionKind != 0) Tables.RangeCount = Ctrl() ? 0 : 1;
  Edit.DragColumn = c, Edit.DragRow = r;
  Tables.CellSelectionKind = 0;
  Tables.TableMouseState = 20;
  Tables.SavedTableMouseState = 20;
  CellRange& r0 = Tables.Ranges[0];
  // Shift moves the near side when the cell is at or before the first column or row, and the far
  // side otherwise. With columns 2 to 6, pressing 1 gives 1 to 6, while pressing 4 gives 2 to 4.
  if (ShiftOnly()) {
    if (c <= r0.FirstColumn) r0.FirstColumn = c;
    else r0.LastColumn = c;
    if (r <= r0.FirstRow) r0.FirstRow = r;
    else r0.LastRow = r;
    Edit.DragRange = CoverMerges(*h.t, r0);
    Edit.AnchorColumn = Edit.DragRange.FirstColumn;
    Edit.AnchorRow = Edit.DragRange.FirstRow;
  } else {
    Edit.DragRange = CoverMerges(*h.t, Between(c, r, c, r));
    Edit.AnchorColumn = c, Edit.AnchorRow = r;
    // With Ctrl, range 0 must stay untouched, as it belongs to the selection being added to; the
    // new cell lives in DragRange until release.
    if (!Ctrl()) {
      r0 = Edit.DragRange;
      Tables.RangeCount = 1;
      Edit.PreviousRange = Edit.DragRange;
      // On a merged area the anchor becomes the area's top-left cell rather than the pressed one.
      Edit.AnchorColumn = Edit.DragRange.FirstColumn;
      Edit.AnchorRow = Edit.DragRange.FirstRow;
    }
  }
  // Lets CellDrag ignore moves that stay inside the pressed cell.
  Edit.PrevDragColumn = c, Edit.PrevDragRow = r;
  Cursor(s, 26);
  RepaintTableWindow(s);
}

// Selects whole columns (kind 0) or rows (kind 1), and enters drag state 3 or 10 for HeaderDrag to
// extend.
void HeaderPress(int s, int kind, int x, int y) {
  if (!Edit.TableNavigationMode) FlushCellEdit(s);
  Edit.TableNavigationMode = true;
  const int index = kind == 0 ? ColumnAtScreenX(x, s) : RowAtScreenY(y, s);
  if (index < 0) return;
  const int selKind = kind == 0 ? 1 : 2;
  // As in CellPress, a change of selection kind empties the list so that Ctrl starts a new one.
  if (Tables.CellSelectionKind != selKind) Tables.RangeCount = Ctrl() ? 0 : 1;
  Tables.CellSelectionKind = selKind;
  Tables.TableMouseState = kind == 0 ? 3 : 10;
  CellRange& d = Edit.DragRange;
  const Table& t = TableModel.At(Tables.CurrentTable);
  if (kind == 0) {
    int first = index, last = index;
    // Shift only widens here: with columns 2 to 4, pressing 6 gives 2 to 6 and pressing 3 keeps 2
    // to 4. The anchor is still the pressed column, so a drag that follows spans from there.
    if (ShiftOnly()) first = std::min(Tables.Ranges[0].FirstColumn, index), last = std::max(Tables.Ranges[0].LastColumn, index);
    d = {first, last, 0, t.RowCount - 1};
    Edit.AnchorColumn = index;
    Edit.PrevDragColumn = index;
  } else {
    int first = index, last = index;
    if (ShiftOnly()) first = std::min(Tables.Ranges[0].FirstRow, index), last = std::max(Tables.Ranges[0].LastRow, index);
    d = {0, t.ColumnCount - 1, first, last};
    Edit.AnchorRow = index;
    Edit.PrevDragRow = index;
  }
  if (!Ctrl()) {
    Tables.Ranges[0] = d;
    Tables.RangeCount = 1;
  }
  RecordObjectsWindow(s, kind, index);
  Cursor(s, 26);
  RepaintTableWindow(s);
}

// Ctrl has no effect here: the whole table replaces all ranges at once, and the release turns 99
// into 30.
void WholeTablePress(int s, const Hit& h) {
  if (!Edit.TableNavigationMode) FlushCellEdit(s);
  Edit.TableNavigationMode = true;
  Tables.CellSelectionKind = 3;
  Tables.TableMouseState = 99;
  Tables.RangeCount = 1;
  Tables.Ranges[0] = {0, h.t->ColumnCount - 1, 0, h.t->RowCount - 1};
  Edit.DragRange = Tables.Ranges[0];
  RepaintTableWindow(s);
}

void RightPress(int s, int x, int y) {
  // In a zoom mode the right button only ends the mode; no popup opens.
  if (Edit.MagnifyClickMode || Edit.ReduceClickMode) {
    Edit.MagnifyClickMode = Edit.ReduceClickMode = false;
    return;
  }
  Cursor(s, 0);
  if (!Hook.ShowTablePopup) return;
  // The resting state picks the popup: 4 for columns, 11 for rows, 21 for cells, 30 for the whole
  // table. During a drag or without a selection nothing opens.
  switch (Tables.TableMouseState) {
    case 4: Hook.ShowTablePopup(s, 22, x + 20, y + 20, 3); break;
    case 11: Hook.ShowTablePopup(s, 22, x + 20, y + 20, 4); break;
    case 21: Hook.ShowTablePopup(s, 21, x + 20, y + 20, 0); break;
    case 30: Hook.ShowTablePopup(s, 22, x + 20, y + 20, 30); break;
    default: break;
  }
}

// Only the dragged axis changes; HeaderPress already set the other to the table's full extent.
// Anchor 5 with the pointer on 2 gives 2 to 5.
void HeaderDrag(int s, int kind, int x, int y) {
  const int index = kind == 0 ? ColumnAtScreenX(x, s) : RowAtScreenY(y, s);
  if (index < 0) return;
  const int anchor = kind == 0 ? Edit.AnchorColumn : Edit.AnchorRow;
  CellRange& d = Edit.DragRange;
  if (kind == 0) d.FirstColumn = std::min(anchor, index), d.LastColumn = std::max(anchor, index);
  else d.FirstRow = std::min(anchor, index), d.LastRow = std::max(anchor, index);
  if (!Ctrl()) Tables.Ranges[0] = d;
  RepaintTableWindow(s);
}

// Clamped so that a position past the last column, such as last + 1 from a caller, resolves to the
// table's outer edge instead of reading beyond the edge list.
int XE(const Hit& h, int j) { return h.ColumnEdgeX(std::clamp(j, 0, static_cast<int>(h.t->ColumnCount))); }
int YE(const Hit& h, int k) { return h.RowEdgeY(std::clamp(k, 0, static_cast<int>(h.t->RowCount))); }
int64_t PinnedT(const Hit& h) { return Edit.ColumnBandPinned ? Edit.ColumnHeaderHeight : h.T; }
int64_t PinnedL(const Hit& h) { return Edit.RowBandPinned ? Edit.RowHeaderWidth : h.L; }

void Frame(int l, int t, int r, int b) {
  Edit.FrameShown = true;
  Edit.FrameLeft = l, Edit.FrameTop = t, Edit.FrameRight = r, Edit.FrameBottom = b;
}

// The press zones of the fill handles and move borders of range 0 (states
// 21, 4 and 11); true when a move or fill started.
bool BlockPress(int s, const Hit& h, int x, int y) {
  const int state = Tables.TableMouseState;
  if (state != 21 && state != 4 && state != 11) return false;
  const CellRange q = Tables.Ranges[0];
  // The edges after the last column and row are read next, so a range that no longer fits the
  // table must stop here.
  if (q.FirstColumn < 0 || q.FirstRow < 0 || q.LastColumn >= h.t->ColumnCount || q.LastRow >= h.t->RowCount) return false;
  const int64_t Ec = h.t->ColumnEdges[static_cast<size_t>(q.LastColumn) + 1];
  const int64_t Er = h.t->RowEdges[static_cast<size_t>(q.LastRow) + 1];
  const int x0 = XE(h, q.FirstColumn), x1 = XE(h, q.LastColumn + 1), y0 = YE(h, q.FirstRow), y1 = YE(h, q.LastRow + 1);
  bool fill = false, move = false;
  // For cells the fill handle is the 150-unit square inside the bottom-right corner, and the move
  // zone is 3 pixels either side of the outline. They overlap at the corner, where fill wins
  // because it is tested first below.
  if (state == 21) {
    fill = h.px(h.L + Ec - 150) < x && x < h.px(h.L + Ec) && h.px(h.T + Er - 150) < y && y < h.px(h.T + Er);
    move = ((std::abs(y - y0) <= 3 || std::abs(y - y1) <= 3) && x0 < x && x < x1) ||
           ((std::abs(x - x0) <= 3 || std::abs(x - x1) <= 3) && y0 < y && y < y1);
  } else if (state == 4) {
    // The column handle straddles the right edge by 75 units and hangs from the table's top, or
    // from the pinned band when there is one, so it stays reachable after scrolling.
    const int64_t T = PinnedT(h);
    fill = h.px(h.L + Ec - 75) < x && x < h.px(h.L + Ec + 75) && h.px(T) < y && y < h.px(T + 150);
    move = h.px(T - Edit.ColumnHeaderHeight) < y && y < h.px(h.B) && (std::abs(x - x0) <= 3 || std::abs(x - x1) <= 3);
  } else {
    const int64_t L = PinnedL(h);
    fill = h.px(L) < x && x < h.px(L + 150) && h.px(h.T + Er - 75) < y && y < h.px(h.T + Er + 75);
    move = h.px(L - Edit.RowHeaderWidth) < x && x < h.px(h.R) && (std::abs(y - y0) <= 3 || std::abs(y - y1) <= 3);
  }
  if (fill && Tables.RangeCount > 1) return true;  // handles are inactive with several ranges
  // Unlike the handle, a border under several ranges does not swallow the press: it goes on to
  // CellPress as an ordinary cell press.
  if (Tables.RangeCount > 1) return false;
  Edit.DragDownX = x, Edit.DragDownY = y;
  Edit.DropSourceRange = q;
  if (fill) {
    // The drop starts on the block's own last cell, so a release without movement finds nothing
    // beyond it to fill.
    Edit.DropColumn = q.LastColumn, Edit.DropRow = q.LastRow;
    Edit.DragStartColumn = Edit.DropColumn, Edit.DragStartRow = Edit.DropRow;
    Tables.TableMouseState = state == 21 ? 23 : state == 4 ? 6 : 13;
    if (state == 21) Frame(x0, y0, x1, y1);
    else if (state == 4) Frame(x0, h.px(h.T), x1, h.px(h.B));
    else Frame(h.px(h.L), y0, h.px(h.R), y1);
    RepaintTableWindow(s);
    return true;
  }
  if (!move) return false;
  // The border zone reaches 3 pixels outside the block, where the pointer is over a neighbour.
  // Stepping back inward names the block's own cell: for columns 2 to 4, a press just right of the
  // edge hits 5 and becomes 4.
  int c = ColumnAtScreenX(x, s), r = RowAtScreenY(y, s);
  if (x <= x0) c = ColumnAtScreenX(x, s) + 1;
  else if (x >= x1) c = ColumnAtScreenX(x, s) - 1;
  if (y <= y0) r = RowAtScreenY(y, s) + 1;
  else if (y >= y1) r = RowAtScreenY(y, s) - 1;
  if (x >= x1 && ColumnAtScreenX(x, s) < 0) c = q.LastColumn;  // the block's last column at the table's edge
  if (y >= y1 && RowAtScreenY(y, s) < 0) r = q.LastRow;
  if (state == 4) r = q.FirstRow;
  if (state == 11) c = q.FirstColumn;
  c = std::clamp(c, q.FirstColumn, q.LastColumn);
  r = std::clamp(r, q.FirstRow, q.LastRow);
  Edit.DropColumn = c, Edit.DropRow = r;
  Edit.DragStartColumn = c, Edit.DragStartRow = r;
  // GrabLeft and GrabTop count the grabbed cell itself, GrabRight and GrabBottom do not. For
  // columns 2 to 4 held at 3 they are 2 and 1, so a drop on column 6 covers 6 - 2 + 1 = 5 to 6 + 1
  // = 7.
  Edit.GrabLeft = c - q.FirstColumn + 1, Edit.GrabRight = q.LastColumn - c;
  Edit.GrabTop = r - q.FirstRow + 1, Edit.GrabBottom = q.LastRow - r;
  Tables.TableMouseState = state == 21 ? 22 : state == 4 ? 5 : 12;
  if (state == 21) Frame(x0, y0, x1, y1);
  else if (state == 4) Frame(x0, h.px(h.T - Edit.ColumnHeaderHeight), x1, h.px(h.B));
  else Frame(h.px(h.L - Edit.RowHeaderWidth), y0, h.px(h.R), y1);
  RepaintTableWindow(s);
  return true;
}

// Updates the drop place and the frame only; cells and range 0 stay as they are until
// BlockRelease.
void BlockTrack(int s, const Hit& h, int x, int y) {
  const int state = Tables.TableMouseState;
  const CellRange& q = Tables.Ranges[0];
  const int C = h.t->ColumnCount, R = h.t->RowCount;
  const int c = ColumnAtScreenX(x, s), r = RowAtScreenY(y, s);
  if (state == 22 || state == 5 || state == 12) {
    // Right of or below the table the drop stays where it was; over no
    // cell, or with the block running out of the table, there is none (a
    // release then leaves the table as it is).
    if ((state != 12 && x > h.px(h.R)) || (state != 5 && y > h.px(h.B))) return;
    int dc = state == 12 ? q.FirstColumn : c, dr = state == 5 ? q.FirstRow : r;
    // The whole block has to fit, not just the held cell: with 10 columns and GrabRight 1, column
    // 9 would need column 10 and gives no drop.
    if (state != 12 && dc >= 0 && (dc + Edit.GrabRight >= C || dc - Edit.GrabLeft + 1 < 0)) dc = -1;
    if (state != 5 && dr >= 0 && (dr + Edit.GrabBottom >= R || dr - Edit.GrabTop + 1 < 0)) dr = -1;
    if (dc < 0 || dr < 0) {
      // The frame stays at its last valid place while the negative value tells BlockRelease to do
      // nothing.
      if (state != 12) Edit.DropColumn = dc;
      if (state != 5) Edit.DropRow = dr;
      return;
    }
    Edit.DropColumn = dc, Edit.DropRow = dr;
    const int fc = dc - Edit.GrabLeft + 1, lc = dc + Edit.GrabRight, fr = dr - Edit.GrabTop + 1, lr = dr + Edit.GrabBottom;
    if (state == 22) Frame(XE(h, fc), YE(h, fr), XE(h, lc + 1), YE(h, lr + 1));
    else if (state == 5) Frame(XE(h, fc), h.px(h.T - Edit.ColumnHeaderHeight), XE(h, lc + 1), h.px(h.B));
    else Frame(h.px(h.L - Edit.RowHeaderWidth), YE(h, fr), h.px(h.R), YE(h, lr + 1));
  } else {
    // A fill keeps its last place while the pointer is right of or below
    // the table; left of it (above it) there is no column (row) to fill
    // to, and a release there fills nothing.
    if (x > h.px(h.R) || y > h.px(h.B)) return;
    if (state == 6) {
      Edit.DropColumn = c;
      if (c < 0) return;
      // The frame never gets smaller than the source block, even with the pointer left of its last
      // column.
      Frame(XE(h, q.FirstColumn), h.px(h.T), XE(h, std::max(c, q.FirstColumn) + 1), h.px(h.B));
    } else if (state == 13) {
      Edit.DropRow = r;
      if (r < 0) return;
      Frame(h.px(h.L), YE(h, q.FirstRow), h.px(h.R), YE(h, std::max(r, q.FirstRow) + 1));
    } else if (state == 23) {
      // The other component keeps the place the frame shows.
      if (c < 0) Edit.DropColumn = -1;
      if (r < 0) Edit.DropRow = -1;
      if (c < 0 || r < 0) return;
      // The fill runs along one axis, the one on which the pointer is further from the block's
      // last cell; a tie goes across the columns. The other component returns to the block's end.
      const int dcol = c - q.LastColumn, drow = r - q.LastRow;
      if (std::abs(dcol) >= std::abs(drow)) {
        Edit.DropColumn = c, Edit.DropRow = q.LastRow, Edit.FillDirection = 0;
        Frame(XE(h, q.FirstColumn), YE(h, q.FirstRow), XE(h, std::max(c, q.FirstColumn) + 1), YE(h, q.LastRow + 1));
      } else {
        Edit.DropColumn = q.LastColumn, Edit.DropRow = r, Edit.FillDirection = 1;
        Frame(XE(h, q.FirstColumn), YE(h, q.FirstRow), XE(h, q.LastColumn + 1), YE(h, std::max(r, q.FirstRow) + 1));
      }
    }
  }
  RepaintTableWindow(s);
}

// Ends a move (22, 5, 12) or a fill (23, 6, 13). Range 0 takes the new place only after
// DropCellBlock has succeeded.
void BlockRelease(int s, int x, int y) {
  const int state = Tables.TableMouseState;
  CellRange& q = Tables.Ranges[0];
  Edit.FrameShown = false;
  const bool ctrl = Ctrl();
  const int idle = state == 22 || state == 23 ? 21 : state == 5 || state == 6 ? 4 : 11;
  // Back to the resting state before anything can be refused, so the drag is over whatever the
  // outcome.
  Tables.TableMouseState = idle;
  if (state == 22 || state == 23) Tables.SavedTableMouseState = state;
  bool dropped = false;
  if (state == 22 || state == 5 || state == 12) {
    // Columns or rows released on the pixel where they were grabbed count as a click, not a move.
    const bool still = (state == 5 && x == Edit.DragDownX) || (state == 12 && y == Edit.DragDownY);
    const bool none = (state != 12 && Edit.DropColumn < 0) || (state != 5 && Edit.DropRow < 0);
    if (!still && !none) {
      const int fc = state == 12 ? q.FirstColumn : Edit.DropColumn - Edit.GrabLeft + 1;
      const int lc = state == 12 ? q.LastColumn : Edit.DropColumn + Edit.GrabRight;
      const int fr = state == 5 ? q.FirstRow : Edit.DropRow - Edit.GrabTop + 1;
      const int lr = state == 5 ? q.LastRow : Edit.DropRow + Edit.GrabBottom;
      if (state == 22 && MergedAreaCut(s, fc, lc, fr, lr)) {
        plat::MessageBox(QString::fromUtf8("結合されたセルの一部を変更することはできません。"), plat::MbButtons::Ok,
                         plat::MbIcon::Warning);
      } else if (DropCellBlock(s, ctrl ? 1 : 0, fc, lc, fr, lr)) {
        q = {fc, lc, fr, lr};
        dropped = true;
      }
    }
  } else {
    const bool along = state == 6 || (state == 23 && Edit.FillDirection == 0);
    const bool moved = along ? x != Edit.DragDownX : y != Edit.DragDownY;
    // Only growth past the block's end fills, and only the added part is the target: columns 2 to
    // 4 dropped on 7 fill 5 to 7, after which range 0 is 2 to 7.
    if (moved && along && Edit.DropColumn > q.LastColumn) {
      // Ctrl swaps the two modes, and the corner handle has them the other way round from the
      // column handle: plain is 3 for cells and 2 for columns. Rows below follow the same pattern
      // with 5 and 4.
      const int mode = state == 23 ? (ctrl ? 2 : 3) : (ctrl ? 3 : 2);
      if (DropCellBlock(s, mode, q.LastColumn + 1, Edit.DropColumn, q.FirstRow, q.LastRow)) {
        q.LastColumn = Edit.DropColumn;
        dropped = true;
      }
    } else if (moved && !along && Edit.DropRow > q.LastRow) {
      const int mode = state == 23 ? (ctrl ? 4 : 5) : (ctrl ? 5 : 4);
      if (DropCellBlock(s, mode, q.FirstColumn, q.LastColumn, q.LastRow + 1, Edit.DropRow)) {
        q.LastRow = Edit.DropRow;
        dropped = true;
      }
    }
  }
  // A drag that changed nothing leaves no undo snapshot.
  if (!dropped) return RepaintTableWindow(s);
  RepaintTableAndEditor(s);
  Edit.PreviousRange = q;
  Edit.DropSourceRange = q;
  Edit.DragRange = q;
  // Taken last, once the cells and the ranges both show the result.
  SaveTableUndoSnapshot(s);
}

void CellDrag(int s, const Hit& h, int x, int y) {
  const int c = ColumnAtScreenX(x, s), r = RowAtScreenY(y, s);
  if (c < 0 || r < 0) return;
  if (c == Edit.PrevDragColumn && r == Edit.PrevDragRow) return;
  Edit.DragColumn = c, Edit.DragRow = r;
  // Built anew from the anchor each time, so a range that grew over a merged area shrinks again
  // when the pointer comes back.
  Edit.DragRange = CoverMerges(*h.t, Between(Edit.AnchorColumn, Edit.AnchorRow, c, r));
  if (!Ctrl()) Tables.Ranges[0] = Edit.DragRange;
  Edit.PrevDragColumn = c, Edit.PrevDragRow = r;
  RepaintTableWindow(s);
}

}  // namespace

// The order of the tests matters: header borders lie inside the header bands and must be tried
// before them, and the block's handles lie over cells and must be tried before CellPress.
void TableMouseDown(int s, int x, int y) {
  Hit h;
  if (!Open(s, h)) return;
  sheets::Surfaces.CurrentSurface = s;
  if (sheets::Ctl.MouseButton != sheets::kButtonLeft) return RightPress(s, x, y);
  // The mode stays on after the click, so several clicks zoom repeatedly; a right press ends it.
  if (Edit.MagnifyClickMode || Edit.ReduceClickMode) {
    if (!Edit.TableNavigationMode) FlushCellEdit(s);
    if (ZoomSheetAtHook) ZoomSheetAtHook(s, x, y, Edit.MagnifyClickMode ? 1 : 2);
    return;
  }
  if (Tables.FormulaEntryActive) {
    // The pressed cell is named at the caret; a release on another cell
    // adds ":" and its name (a range).
    Tables.TableMouseState = 100;
    int c = ColumnAtScreenX(x, s), r = RowAtScreenY(y, s);
    if (c < 0 || r < 0 || !h.t->ValidCell(c, r)) return;
    Edit.DragColumn = Edit.PrevDragColumn = c;
    Edit.DragRow = Edit.PrevDragRow = r;
    // A merged area is named by its top-left cell.
    const int key = h.t->Cell(c, r).MergeKey;
    if (key != 0) {
      while (r > 0 && h.t->Cell(c, r - 1).MergeKey == key) --r;
      while (c > 0 && h.t->Cell(c - 1, r).MergeKey == key) --c;
    }
    // Kept for the release, which compares its own cell with this one to tell a single cell from a
    // range.
    Edit.DragRange.FirstColumn = c;
    Edit.DragRange.FirstRow = r;
    if (Hook.InsertIntoFormulaBar) Hook.InsertIntoFormulaBar(ColumnLabel(c) + std::to_string(r + 1));
    return;
  }
  if (h.InCorner(x, y)) return WholeTablePress(s, h);
  if (h.InColumnBand(x, y))
    if (const int edge = h.ColumnEdgeAt(x)) return StartBorderDrag(s, h, 0, edge, x);
  if (h.InRowBand(x, y))
    if (const int edge = h.RowEdgeAt(y)) return StartBorderDrag(s, h, 1, edge, y);
  if (h.InColumnBand(x, y)) return HeaderPress(s, 0, x, y);
  if (h.InRowBand(x, y)) return HeaderPress(s, 1, x, y);
  if (BlockPress(s, h, x, y)) return;
  CellPress(s, h, x, y);
}

void TableMouseMove(int s, int x, int y) {
  Hit h;
  if (Edit.MagnifyClickMode || Edit.ReduceClickMode || !Open(s, h)) return;
  const int state = Tables.TableMouseState;
  if (state == 1 || state == 2) {
    const int kind = state == 1 ? 0 : 1;
    const int p = kind == 0 ? x : y;
    Cursor(s, kind == 0 ? 1 : 2);
    // Passes the step since the last move, turned into sheet units: 3 pixels at z 15 are 45 units.
    ResizeByHeaderDrag(s, kind, Edit.ResizeEdge, (p - Edit.ResizeTrack) * h.z);
    Edit.ResizeTrack = p;
    Edit.GuideLine = p;
    RepaintTableWindow(s);
    return;
  }
  if (state == 3 || state == 10) {
    HeaderDrag(s, state == 3 ? 0 : 1, x, y);
    if (state == 10) FollowPointerForAutoScroll(s, x, y);
    return;
  }
  if (state == 20) {
    Cursor(s, 26);
    CellDrag(s, h, x, y);
    return FollowPointerForAutoScroll(s, x, y);
  }
  if (state == 22) {
    FollowPointerForAutoScroll(s, x, y);
    if (!Open(s, h)) return;  // the view may have moved
    return BlockTrack(s, h, x, y);
  }
  if (state == 5 || state == 6 || state == 12 || state == 13 || state == 23) return BlockTrack(s, h, x, y);
  // The pointer shape over borders, the table and elsewhere.
  if ((h.InColumnBand(x, y, true) && h.ColumnEdgeAt(x)) ) return Cursor(s, 1);
  if (h.InRowBand(x, y) && h.RowEdgeAt(y)) return Cursor(s, 2);
  const bool over = h.px(h.L - Edit.RowHeaderWidth) < x && x < h.px(h.R) && h.px(h.T - Edit.ColumnHeaderHeight) < y &&
                    y < h.px(h.B);
  Cursor(s, over ? 26 : 0);
}

void TableMouseUp(int s, int x, int y) {
  // Comes before Open so that scrolling stops even if the table is no longer being edited.
  StopTableAutoScroll();
  Hit h;
  if (!Open(s, h)) return;
  switch (Tables.TableMouseState) {
    case 1:
    case 2: {
      const int direction = Tables.TableMouseState == 1 ? 0 : 1;
      Tables.TableMouseState = Tables.SavedTableMouseState;
      Edit.ResizeEdge = 0;
      Cursor(s, 0);
      // Objects follow before the snapshot, so one undo step holds both the new sizes and the
      // moved objects.
      if (ObjectsMoveWithTable(s, Tables.CurrentTableElement))
        MoveObjectsWithTable(s, Tables.CurrentTableElement, direction);
      RepaintTableWindow(s);
      SaveTableUndoSnapshot(s);
      break;
    }
    case 3:
    case 10: {
      const bool columns = Tables.TableMouseState == 3;
      Complete(Edit.DragRange, columns ? "これ以上の列は複数選択できません。" : "これ以上の行は複数選択できません。");
      Tables.TableMouseState = columns ? 4 : 11;
      RepaintTableWindow(s);
      ShowSelectionInEditor(s);
      break;
    }
    case 20:
      Complete(Edit.DragRange, "これ以上のセルは複数選択できません。");
      Tables.TableMouseState = 21;
      // Replaces a 22 left by an earlier block move, so CommitPendingEdit works again at the next
      // press.
      Tables.SavedTableMouseState = 20;
      Tables.CellSelectionKind = 0;
      RepaintTableWindow(s);
      ShowSelectionInEditor(s);
      break;
    case 5:
    case 6:
    case 12:
    case 13:
    case 22:
    case 23:
      BlockRelease(s, x, y);
      break;
    case 100: {
      int c = ColumnAtScreenX(x, s), r = RowAtScreenY(y, s);
      if (c < 0 || r < 0 || !h.t->ValidCell(c, r)) break;  // outside the cells: nothing, still held
      const int key = h.t->Cell(c, r).MergeKey;
      if (key != 0) {
        while (c > 0 && h.t->Cell(c - 1, r).MergeKey == key) --c;
        while (r > 0 && h.t->Cell(c, r - 1).MergeKey == key) --r;
      }
      // A release in the same cell or merged area adds nothing, leaving the single name already
      // inserted.
      if ((c != Edit.DragRange.FirstColumn || r != Edit.DragRange.FirstRow) && Hook.InsertIntoFormulaBar)
        Hook.InsertIntoFormulaBar(":" + ColumnLabel(c) + std::to_string(r + 1));
      Tables.TableMouseState = 0;
      break;
    }
    case 99:
      Tables.Ranges[0] = {0, h.t->ColumnCount - 1, 0, h.t->RowCount - 1};
      Tables.RangeCount = 1;
      Tables.TableMouseState = 30;
      RepaintTableWindow(s);
      ShowSelectionInEditor(s);
      break;
    default: break;
  }
}

}  // namespace tables
