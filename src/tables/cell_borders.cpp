// Border lines of table cells: solid, double with joined corners, broken.
#include "free/render/device_scale.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "platform/printer_info.h"
#include "tables/table_draw.h"
#include "tables/target_primitives.h"

#include <algorithm>
#include <cmath>

namespace tables {

namespace {

// Gap between the grid line and each stroke of a double rule, sheet units,
// from the hundreds digit of the drawn table's own word 6.
int DoubleRuleGap(int surface, int element) {
  auto& store = freedata::FreeDataStore;
  int digit = 0;
  // A Param3 of 1234 gives 1234 % 1000 / 100 = 2 and so a gap of 65; an unknown surface or element
  // keeps digit 0 and gets 50.
  if (surface >= 1 && surface <= 4 && store.ValidIndex(element)) digit = store.At(surface, element).Param3 % 1000 / 100;
  switch (digit) {
    case 1: return 38;
    case 2: return 65;
    default: return 50;
  }
}

// The 64-bit result keeps the products with lengths below from overflowing int; an invalid surface
// counts as 100, a ratio under 1 as 1.
int64_t RatioOf(int surface) { return sheets::ValidSurface(surface) ? std::max(1, sheets::Doc(surface).PrintRatio) : 100; }

// Targets 1 to 4 divide by the zoom divisor and drop the remainder: 50 at divisor 20 gives 2, and
// a gap smaller than the divisor gives 0, which lays both strokes on the grid line. Targets 9 and
// 10 take sheet units unchanged.
int GapOnTarget(int target, int surface, int g) {
  if (target >= 1 && target <= 4) return g / std::max(1, sheets::View(target).ZoomDivisor);
  switch (target) {
    case 6: return static_cast<int>(static_cast<double>(RatioOf(surface) * g) * freerender::PrinterScaleX() / 100 / 10000);
    case 9:
    case 10: return g;
    case 11: return static_cast<int>(std::lround(static_cast<double>(RatioOf(surface) * g * 42 / 100) * plat::kPointsPerSheetUnit));
    default: return 1;  // the preview image and the print preview
  }
}

// Style code of the border an arm carries, or false for arms outside.
struct Arms {
  const Table& t;
  int style;
  // The bytes of cell (c, r), when the cell is in the table.
  const THyoData* At(int c, int r) const {
    if (c < 0 || r < 0 || c >= t.ColumnCount || r >= t.RowCount) return nullptr;
    return &t.Cell(c, r);
  }
  // There is one more grid line than rows, so j may equal RowCount. Either neighbour can carry the
  // line, and its style must match exactly, so rules of styles 4 and 5 do not join each other.
  bool Horizontal(int i, int j) const {  // segment (i, j)-(i + 1, j)
    if (i < 0 || i >= t.ColumnCount || j < 0 || j > t.RowCount) return false;
    const THyoData* above = At(i, j - 1);
    const THyoData* below = At(i, j);
    return (above && above->BorderBottom == style) || (below && below->BorderTop == style);
  }
  bool Vertical(int i, int j) const {  // segment (i, j)-(i, j + 1)
    if (j < 0 || j >= t.RowCount || i < 0 || i > t.ColumnCount) return false;
    const THyoData* left = At(i - 1, j);
    const THyoData* right = At(i, j);
    return (left && left->BorderRight == style) || (right && right->BorderLeft == style);
  }
};

// Offset along the segment of a stroke's end at a corner.
int CornerOffset(bool ownSide, bool otherSide, bool straight, int toward, int G) {
  // toward is 1 at the start of a segment and -1 at its end. An arm on the stroke's own side stops
  // it G short, to meet the near stroke of that arm; an arm on the far side with no line straight
  // ahead makes it run G past, closing the outer corner. At a box's top left corner with G = 2,
  // the left edge's west stroke starts at y1 - 2 and its east stroke at y1 + 2.
  if (ownSide) return toward * G;
  if (otherSide && !straight) return -toward * G;
  return 0;
}

void Stroke(int target, int x1, int y1, int x2, int y2) {
  TargetMoveTo(target, x1, y1);
  TargetLineTo(target, x2, y2);
}

void DrawDouble(int target, int surface, int style, const Table& table, int col, int row, int edge, int x1, int y1,
                int x2, int y2, int element) {
  if (edge != 0 && edge != 1 && edge != 2 && edge != 3) return;
  const int G = GapOnTarget(target, surface, DoubleRuleGap(surface, element));
  const Arms a{table, style};
  // Edges 0 and 2 are the left and right sides, 1 and 3 the top and bottom. The signs of the
  // corner offsets need (x1, y1) to be the upper or left end.
  if (edge == 0 || edge == 2) {
    const int i = edge == 0 ? col : col + 1;
    const int jt = row, jb = row + 1;
    // West and east arms at the top and bottom corners.
    const bool tw = a.Horizontal(i - 1, jt), te = a.Horizontal(i, jt), tn = a.Vertical(i, jt - 1);
    const bool bw = a.Horizontal(i - 1, jb), be = a.Horizontal(i, jb), bs = a.Vertical(i, jb);
    auto west = [&] {
      Stroke(target, x1 - G, y1 + CornerOffset(tw, te, tn, 1, G), x2 - G, y2 + CornerOffset(bw, be, bs, -1, G));
    };
    auto east = [&] {
      Stroke(target, x1 + G, y1 + CornerOffset(te, tw, tn, 1, G), x2 + G, y2 + CornerOffset(be, bw, bs, -1, G));
    };
    // The stroke outside the cell comes first and the one inside it last, and the top and bottom
    // edges keep the same order.
    if (edge == 0) west(), east();
    else east(), west();
  } else {
    const int j = edge == 1 ? row : row + 1;
    const int il = col, ir = col + 1;
    const bool ln = a.Vertical(il, j - 1), ls = a.Vertical(il, j), lw = a.Horizontal(il - 1, j);
    const bool rn = a.Vertical(ir, j - 1), rs = a.Vertical(ir, j), re = a.Horizontal(ir, j);
    auto north = [&] {
      Stroke(target, x1 + CornerOffset(ln, ls, lw, 1, G), y1 - G, x2 + CornerOffset(rn, rs, re, -1, G), y2 - G);
    };
    auto south = [&] {
      Stroke(target, x1 + CornerOffset(ls, ln, lw, 1, G), y1 + G, x2 + CornerOffset(rs, rn, re, -1, G), y2 + G);
    };
    if (edge == 1) north(), south();
    else south(), north();
  }
}

// On targets 1 to 4 a length becomes 12 * L over the zoom divisor: a dash of 24 at divisor 20
// gives 288 / 20 = 14. The floor of 1 keeps the dash loop below advancing.
int DeviceLength(int target, int surface, int L) {
  int64_t v;
  if (target == 6) v = freerender::PrinterTenthsOfMm(L, RatioOf(surface));
  else v = static_cast<int64_t>(L) * 120 / 10 / std::max(1, sheets::View(target).ZoomDivisor);
  return static_cast<int>(std::max<int64_t>(1, std::min<int64_t>(v, 1 << 20)));
}

void DrawBrokenOnCanvas(int target, int surface, const BrokenBorder& p, int x1, int y1, int x2, int y2) {
  const int dash = DeviceLength(target, surface, p.dash), gap = DeviceLength(target, surface, p.gap);
  const int dot = DeviceLength(target, surface, p.dot);
  int pieces[6];
  int count = 0;
  pieces[count++] = dash;
  pieces[count++] = gap;
  // A dashKind of 4 gives dash, gap, dot, gap, dot, gap and fills all six slots. Ink sits at even
  // places and gaps at odd ones, so count must stay even for the cycle to hold.
  for (int k = 2; k < p.dashKind; ++k) {
    pieces[count++] = dot;
    pieces[count++] = gap;
  }
  const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  if (len <= 0) return;
  double pos = 0;
  // Both ends of a piece are computed from the start of the line, so rounding does not add up, and
  // the last piece is cut at len. Dash 14 and gap 6 over a length of 30 ink 0 to 14 and 20 to 30.
  for (int k = 0; pos < len; k = (k + 1) % count) {
    const double end = std::min(len, pos + pieces[k]);
    if (k % 2 == 0) {
      TargetMoveTo(target, x1 + static_cast<int>(std::lround(dx * pos / len)),
                   y1 + static_cast<int>(std::lround(dy * pos / len)));
      TargetLineTo(target, x1 + static_cast<int>(std::lround(dx * end / len)),
                   y1 + static_cast<int>(std::lround(dy * end / len)));
    }
    pos = end;
  }
}

}  // namespace

BrokenBorder BrokenBorderOf(int style, int edge) {
  BrokenBorder b;
  b.diagonal = edge == 6 || edge == 7;
  if (style <= 8) {
    b.kind = BrokenKind::Dotted, b.dashKind = 2, b.lineStyle = 500002, b.dash = 5, b.gap = 5;
  } else if (style <= 11) {
    b.kind = BrokenKind::Dashed, b.dashKind = 2, b.lineStyle = 105171, b.dash = 24, b.gap = 10;
  } else if (style == 12) {
    b.kind = BrokenKind::DashDot, b.dashKind = 3, b.lineStyle = 303183, b.dash = 26, b.gap = 8, b.dot = 8;
  } else {
    b.kind = BrokenKind::DashDotDot, b.dashKind = 4, b.lineStyle = 303184, b.dash = 26, b.gap = 8, b.dot = 8;
  }
  return b;
}

void DrawCellBorderLine(int target, int surface, int style, int colour, int t, int col, int row, int edge, int x1,
                        int y1, int x2, int y2, int element) {
  // The colour is set before the style is tested, so a style that draws nothing still changes the
  // pen; colour 0 keeps the present one.
  if (colour != 0) TargetSetPenColor(target, colour);
  if (style <= 0 || style > 13) return;
  if (style <= 3) {
    TargetSetPenWidth(target, style);
    Stroke(target, x1, y1, x2, y2);
    return;
  }
  if (!TableModel.Valid(t) || !TableModel.At(t).ValidCell(col, row)) return;
  if (style <= 5) {
    TargetSetPenWidth(target, style - 3);
    DrawDouble(target, surface, style, TableModel.At(t), col, row, edge, x1, y1, x2, y2, element);
    return;
  }
  // Styles 6 to 8 and 9 to 11 each run through widths 1 to 3: style 10 gives (10 - 6) % 3 + 1 = 2.
  // For styles 12 and 13 the -1 leaves the pen width of targets 9 and 10 untouched.
  int width = style <= 11 ? (style - 6) % 3 + 1 : (target == 7 ? 1 : 2);
  if (style >= 12 && (target == 9 || target == 10)) width = -1;
  if (width >= 0) TargetSetPenWidth(target, width);
  const BrokenBorder b = BrokenBorderOf(style, edge);
  if (target == 7) {
    gdi::Canvas* c = TableCanvas(7);
    if (!c) return;
    c->SetPenStyle(BrokenPen(b.kind));
    Stroke(7, x1, y1, x2, y2);
    c->SetPenStyle(gdi::PenStyle::Solid);
  } else if (target == 9 || target == 10 || target == 11) {
    if (TableEmitter* e = EmitterOf(target)) e->BrokenLine(b, x1, y1, x2, y2);
  } else if ((target >= 1 && target <= 4) || target == 6) {
    DrawBrokenOnCanvas(target, surface, b, x1, y1, x2, y2);
  }
  // The preview image (5, 12) shows no broken borders.
}

}  // namespace tables
