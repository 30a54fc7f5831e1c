/*
 * Paints header bands, selection frames and the fill handle over the table being edited. The
 * functions that draw or measure build a Geo through Open, which turns table edges in sheet units
 * into window pixels, and give up when Open fails. DrawHeaderBands must run before
 * DrawTableSelection: it decides whether each band is pinned to the window's edge or lies beside
 * the table, and leaves that in Edit and HeaderBands, from which the selection takes its
 * positions. The helpers share one canvas, so pen, brush and font stay as the last one set them.
 */
#include "tables/table_overlay.h"

#include "block/sheet_pens.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "platform/canvas.h"
#include "platform/sjis.h"
#include "tables/table_cells.h"
#include "tables/table_draw.h"
#include "tables/table_edit.h"
#include "tables/target_primitives.h"

#include <algorithm>

namespace tables {

namespace {

constexpr gdi::ColorRef kBlack = 0, kBlue = 0xFF0000, kSilver = 0xC0C0C0, kWhite = 0xFFFFFF;

// The mapping of the edited table on one window.
struct Geo {
  gdi::Canvas* c = nullptr;
  const Table* t = nullptr;
  const freedata::FreeDataElement* e = nullptr;
  int64_t ex = 0, fy = 0;  // table corner minus origin, sheet units
  int z = 1;
  int hscroll = 0;
  // Offset and edge are added before the one division, so two cells that share an edge get the
  // same pixel for it. With ex 1000, an edge at 2400 and z 10, X gives 340.
  int X(int j) const { return static_cast<int>((ex + t->ColumnEdges[static_cast<size_t>(j)]) / z); }
  int Y(int k) const { return static_cast<int>((fy + t->RowEdges[static_cast<size_t>(k)]) / z); }
  int L(int64_t v) const { return static_cast<int>(v / z); }
};

bool Open(int s, Geo& g) {
  const Table* t = EditedTable(s);
  gdi::Canvas* c = TableCanvas(s);
  if (!t || !c) return false;
  const freedata::FreeDataElement* e = EditedElement(s);
  const sheets::SheetView& v = sheets::View(s);
  g.c = c;
  g.t = t;
  g.e = e;
  g.ex = static_cast<int64_t>(e->X1) - v.OriginX;
  g.fy = static_cast<int64_t>(e->Y1) - v.OriginY;
  g.z = std::max(1, v.ZoomDivisor);
  g.hscroll = v.HScrollPos;
  return true;
}

// Row numbers are left out while the window is scrolled fully left and the
// table starts within 1000 units of the sheet's left edge.
bool RowLabelsHidden(const Geo& g) { return g.hscroll == 0 && g.e->X1 < 1000; }

void Rect(gdi::Canvas& c, int l, int t, int r, int b) { c.Rectangle(l, t, r + 1, b + 1); }

void Line(gdi::Canvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

void HeaderFont(const Geo& g, bool bold, gdi::ColorRef colour) {
  gdi::Font f;
  f.face = sjis::FromUtf8("ＭＳ ゴシック");
  f.height = std::max(1, 480 / g.z);
  f.weight = bold ? 700 : 400;
  g.c->SetFont(f);
  g.c->SetTextColor(colour);
  g.c->SetBkMode(gdi::BkMode::Transparent);
}

// A pinned band starts at pixel 0 and is as wide as RowHeaderWidth; otherwise it ends at the
// table's left edge. The pin flags and the width are those of the last DrawHeaderBands.
int RowBandLeft(const Geo& g) { return Edit.RowBandPinned ? 0 : g.L(g.ex - Edit.RowHeaderWidth); }
int RowBandRight(const Geo& g) { return Edit.RowBandPinned ? g.L(Edit.RowHeaderWidth) : g.L(g.ex); }
int ColumnBandTop(const Geo& g) { return Edit.ColumnBandPinned ? 0 : g.L(g.fy - Edit.ColumnHeaderHeight); }
int ColumnBandBottom(const Geo& g) { return Edit.ColumnBandPinned ? g.L(Edit.ColumnHeaderHeight) : g.L(g.fy); }

// Half the column's pixel width chooses the place. At z 10 a half below 12 gets no label, 12 to 23
// starts it at the column's left edge, and from 24 on it starts 10 pixels left of the middle, or
// 20 for a two-letter label.
void ColumnLabelAt(const Geo& g, int j) {
  int half = (g.X(j + 1) - g.X(j)) / 2;
  if (half < 120 / g.z) return;
  int shift = 100;
  if (half < (480 / g.z) / 2) shift = 0, half = 0;
  const std::string label = ColumnLabel(j);
  const int64_t left = g.ex + g.t->ColumnEdges[static_cast<size_t>(j)] - (label.size() > 1 ? 2 * shift : shift);
  const int top = Edit.ColumnBandPinned ? 100 / g.z : g.L(g.fy - 500);
  g.c->TextOut(g.L(left) + half, top, label);
}

void RowLabelAt(const Geo& g, int k, bool testBand) {
  if (g.Y(k + 1) - g.Y(k) < 400 / g.z) return;
  const int y = g.L(g.fy + g.t->RowEdges[static_cast<size_t>(k) + 1] - 470);
  // A number that would land in the top ColumnHeaderHeight of the window is left out, as the
  // column letters may be pinned there.
  if (testBand && y < Edit.ColumnHeaderHeight / g.z) return;
  const int64_t e = Edit.RowBandPinned ? Edit.RowHeaderWidth : g.ex;
  const int n = k + 1;
  // More digits start further left of the band's right edge, so the numbers line up on the right:
  // row index 9 shows 10 and starts 725 units back.
  const int back = n < 10 ? 600 : n < 100 ? 725 : 850;
  g.c->TextOut(g.L(e - back), y, std::to_string(n));
}

// One header cell (kind 0 column, 1 row) in the caller's pen, brush and font.
void HeaderCell(const Geo& g, int kind, int index) {
  if (Edit.HeadersHidden) return;
  gdi::Canvas& c = *g.c;
  if (kind == 0) {
    // One pixel less at the bottom leaves the table's own edge line uncovered by the filled cell.
    const int top = ColumnBandTop(g), bottom = ColumnBandBottom(g) - 1;
    Rect(c, g.X(index), top, g.X(index + 1), bottom);
    ColumnLabelAt(g, index);
  } else {
    if (RowLabelsHidden(g)) return;
    Rect(c, RowBandLeft(g), g.Y(index), RowBandRight(g) - 1, g.Y(index + 1));
    RowLabelAt(g, index, false);
  }
}

void SelectedHeaderStyle(const Geo& g) {
  HeaderFont(g, true, kBlack);
  g.c->SetPenMode(gdi::PenMode::Copy);
  g.c->SetPenColor(kSilver);
  g.c->SetPenWidth(1);
  g.c->SetBrushColor(Edit.SelectedHeaderColor);
  g.c->SetBrushStyle(gdi::BrushStyle::Solid);
}

void PressedHeaderStyle(const Geo& g) {
  HeaderFont(g, true, kWhite);
  g.c->SetPenMode(gdi::PenMode::Copy);
  g.c->SetPenColor(kBlack);
  g.c->SetPenWidth(1);
  g.c->SetBrushColor(kBlack);
  g.c->SetBrushStyle(gdi::BrushStyle::Solid);
}

// The first index is clamped before the last because it is the last one's lower bound. In a table
// of 5 columns 3..9 becomes 3..4 and 4..2 becomes 4..4. The table needs at least one column and
// one row.
CellRange Clamped(const Geo& g, CellRange r) {
  r.FirstColumn = std::clamp(r.FirstColumn, 0, g.t->ColumnCount - 1);
  r.LastColumn = std::clamp(r.LastColumn, r.FirstColumn, g.t->ColumnCount - 1);
  r.FirstRow = std::clamp(r.FirstRow, 0, g.t->RowCount - 1);
  r.LastRow = std::clamp(r.LastRow, r.FirstRow, g.t->RowCount - 1);
  return r;
}

int RangeCount() { return std::clamp(Tables.RangeCount, 1, kMaxCellRanges); }

void HandleSquare(const Geo& g, int l, int t, int r, int b) {
  gdi::Canvas& c = *g.c;
  c.SetPenWidth(2);
  c.SetPenColor(block::PaperColor());
  c.SetBrushColor(kBlack);
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  Rect(c, l, t, r, b);
  // The brush is left clear so that a frame drawn next does not fill its inside.
  c.SetBrushStyle(gdi::BrushStyle::Clear);
}

}  // namespace

std::string ColumnLabel(int column) { return ColumnLetters(column); }

void DrawHeaderBands(int element, int s) {
  (void)element;
  Geo g;
  if (!Open(s, g)) return;
  gdi::Canvas& c = *g.c;
  Edit.RowHeaderWidth = (g.hscroll == 0 && g.e->X1 < 1000) ? 400 : 1000;
  // While the row band has room left of the table it ends at the table's edge (cw = ex). Once its
  // left side falls outside the window it is pinned to pixel 0 and may cover part of the table.
  // With z 10 and width 1000, ex 500 gives m = -50, so the band covers pixels 0 to 100.
  int m = g.L(g.ex - Edit.RowHeaderWidth);
  int64_t cw = Edit.RowHeaderWidth;
  if (m < 0) {
    Edit.RowBandPinned = true;
    m = 0;
  } else {
    Edit.RowBandPinned = false;
    cw = g.ex;
  }
  int u = g.L(g.fy - Edit.ColumnHeaderHeight);
  int64_t tt = g.fy;
  if (u < 0) {
    Edit.ColumnBandPinned = true;
    u = 0;
    tt = Edit.ColumnHeaderHeight;
  } else {
    Edit.ColumnBandPinned = false;
  }
  c.SetPenMode(gdi::PenMode::Copy);
  c.SetPenWidth(1);
  c.SetPenStyle(gdi::PenStyle::Solid);
  c.SetBrushColor(Edit.HeaderBandColor);
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  c.SetPenColor(kSilver);
  const int w = g.L(cw);
  const int A = g.L(static_cast<int64_t>(g.e->Y2) - sheets::View(s).OriginY);
  const int Cx = g.L(static_cast<int64_t>(g.e->X2) - sheets::View(s).OriginX);
  // A far corner left of or above the window means that nothing of the table shows. HeadersHidden
  // then also stops HeaderCell, and HeaderBands keeps its earlier values.
  if (A < 0 || Cx < 0) {
    Edit.HeadersHidden = true;
    return;
  }
  Edit.HeadersHidden = false;
  Rect(c, m, u, w, A);
  Rect(c, m, u, Cx, g.L(tt));
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  for (int j = 0; j <= g.t->ColumnCount; ++j) Line(c, g.X(j), u, g.X(j), g.L(tt));
  for (int k = 0; k <= g.t->RowCount; ++k) Line(c, m, g.Y(k), g.L(cw), g.Y(k));
  Line(c, m, u, m, g.L(tt));
  Line(c, m, u, g.L(cw), u);
  HeaderBands = {m, u, w, g.L(tt), Cx, A};
  HeaderFont(g, false, kBlack);
  for (int j = 0; j < g.t->ColumnCount; ++j) ColumnLabelAt(g, j);
  if (!RowLabelsHidden(g))
    for (int k = 0; k < g.t->RowCount; ++k) RowLabelAt(g, k, true);
}

void DrawTableSelection(int s) {
  Geo g;
  if (!Open(s, g)) return;
  gdi::Canvas& c = *g.c;
  const int n = RangeCount();
  const int kind = Tables.CellSelectionKind;
  const gdi::ColorRef frame = n == 1 ? kBlack : kBlue;
  // Lit or pressed header cells first, then the frames over the table.
  if (kind == 0) SelectedHeaderStyle(g);
  else PressedHeaderStyle(g);
  // The header cells of all ranges come before the first frame, as their solid fill would cover
  // frames that run through the bands.
  for (int i = 0; i < n; ++i) {
    const CellRange r = Clamped(g, Tables.Ranges[static_cast<size_t>(i)]);
    if (kind == 0 || kind == 1 || kind == 3)
      for (int j = r.FirstColumn; j <= r.LastColumn; ++j) HeaderCell(g, 0, j);
    if (kind == 0 || kind == 2 || kind == 3)
      for (int k = r.FirstRow; k <= r.LastRow; ++k) HeaderCell(g, 1, k);
  }
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  c.SetPenColor(frame);
  c.SetPenWidth(3);
  for (int i = 0; i < n; ++i) {
    const CellRange r = Clamped(g, Tables.Ranges[static_cast<size_t>(i)]);
    int l = g.X(r.FirstColumn), t = g.Y(r.FirstRow), rr = g.X(r.LastColumn + 1), b = g.Y(r.LastRow + 1);
    if (kind == 1) t = ColumnBandTop(g), b = HeaderBands.tableBottom;
    if (kind == 2 || kind == 3) l = RowBandLeft(g), rr = HeaderBands.tableRight;
    Rect(c, l, t, rr, b);
  }
  int l, t, r, b;
  if (FillHandleRect(s, l, t, r, b)) HandleSquare(g, l, t, r, b);
  if (Edit.FrameShown) {
    // The frame of a block being moved or filled.
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    c.SetPenColor(kBlue);
    c.SetPenWidth(3);
    Rect(c, Edit.FrameLeft, Edit.FrameTop, Edit.FrameRight, Edit.FrameBottom);
  }
  c.SetPenWidth(1);
  c.SetPenColor(kBlack);
}

// The square reaches 150 units into the selection and 3 pixels beyond it, so it stays visible when
// zoomed far out. With z 10 and a right edge at 4000 it spans pixels 385 to 403. Whole columns
// carry it at the top right, whole rows at the bottom left. Kind 3 has none, and the outputs are
// then left unset.
bool FillHandleRect(int s, int& l, int& t, int& r, int& b) {
  Geo g;
  if (!Open(s, g) || RangeCount() != 1) return false;
  const CellRange q = Clamped(g, Tables.Ranges[0]);
  const int kind = Tables.CellSelectionKind;
  const int64_t right = g.ex + g.t->ColumnEdges[static_cast<size_t>(q.LastColumn) + 1];
  const int64_t bottom = g.fy + g.t->RowEdges[static_cast<size_t>(q.LastRow) + 1];
  if (kind == 0) {
    l = g.L(right - 150), r = g.L(right) + 3, t = g.L(bottom - 150), b = g.L(bottom) + 3;
  } else if (kind == 1) {
    const int64_t f = Edit.ColumnBandPinned ? Edit.ColumnHeaderHeight : g.fy;
    l = g.L(right - 150), r = g.L(right) + 3, t = g.L(f), b = g.L(f + 150) + 3;
  } else if (kind == 2) {
    const int64_t e = Edit.RowBandPinned ? Edit.RowHeaderWidth : g.ex;
    l = g.L(e), r = g.L(e + 150) + 3, t = g.L(bottom - 150), b = g.L(bottom) + 3;
  } else {
    return false;
  }
  return true;
}

void RedrawTableWithSelection(int element, int s) {
  DrawTableElement(element, s);
  if (Tables.TableMode != 4 || NoCurrentTable() || element != Tables.CurrentTableElement || !EditedElement(s)) return;
  DrawHeaderBands(element, s);
  DrawTableSelection(s);
}

}  // namespace tables
