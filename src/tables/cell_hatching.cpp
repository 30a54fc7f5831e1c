// Hatch patterns of table cells, cut arithmetically to the cell rectangle.
#include "free/render/device_scale.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "parts/part_state.h"
#include "tables/cell_layers.h"
#include "tables/target_primitives.h"

#include <algorithm>

namespace tables {

namespace {

// Strokes go to the canvas when there is one, else to the target's emitter. Line carries no
// colour, so the pen must be set before the first stroke.
struct HatchOut {
  int target;
  gdi::Canvas* canvas;
  uint32_t color;
  void Line(int x1, int y1, int x2, int y2) const {
    if (canvas) {
      canvas->MoveTo(x1, y1);
      canvas->LineTo(x2, y2);
    } else if (TableEmitter* e = EmitterOf(target)) {
      e->MoveTo(x1, y1);
      e->LineTo(x2, y2);
    }
  }
  // Without a canvas a dot becomes a short horizontal stroke in the current pen, 30 units long on
  // target 10 and 1 unit on 9 and 11.
  void Dot(int x, int y) const {
    if (canvas) canvas->SetPixel(x, y, color);
    else if (target == 9) Line(x, y, x + 1, y);
    else if (target == 10) Line(x, y, x + 30, y);
    else if (target == 11) Line(x, y, x + 1, y);  // the PDF writer draws a tenth of a point
  }
};

// Lines run at 45 degrees down to the right, their ends computed so that they stay inside the
// rectangle. From (0,0) with W = 10, H = 4 and s = 3, the top edge gives (0,0)-(4,4), (3,0)-(7,4),
// (6,0)-(10,4) and, cut at the right, (9,0)-(10,1); the left edge adds (0,3)-(1,4). A step of zero
// would loop forever.
void Falling(const HatchOut& o, int64_t L, int64_t T, int64_t R, int64_t B, int64_t s) {
  const int64_t W = R - L, H = B - T;
  auto line = [&](int64_t a, int64_t b, int64_t c, int64_t d) {
    o.Line(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
  };
  if (W >= H) {
    for (int64_t x = L; x <= R; x += s) {
      if (x + H <= R) line(x, T, x + H, B);
      else line(x, T, R, T + R - x);
    }
    // Starts one step below the corner, since the line through (L, T) is already drawn.
    for (int64_t y = T + s; y <= B; y += s) line(L, y, L + B - y, B);
  } else {
    for (int64_t y = T; y <= B; y += s) {
      if (y + W <= B) line(L, y, R, y + W);
      else line(L, y, L + B - y, B);
    }
    for (int64_t x = L + s; x <= R; x += s) line(x, T, R, T + R - x);
  }
}

// Lines run down to the left. One index walks the top edge and on to R + H, so lines entering at
// the right edge need no second loop. With W = 10, H = 4 and s = 3 from (0,0), x = 3 gives
// (3,0)-(0,3), x = 6 the full (6,0)-(2,4), and x = 12 the cut (10,2)-(8,4).
void Rising(const HatchOut& o, int64_t L, int64_t T, int64_t R, int64_t B, int64_t s) {
  const int64_t W = R - L, H = B - T;
  auto line = [&](int64_t a, int64_t b, int64_t c, int64_t d) {
    o.Line(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
  };
  if (W >= H) {
    for (int64_t i = 0, x = L; x <= R + H; ++i, x = L + i * s) {
      if (i * s <= H) line(x, T, L, T + i * s);
      else if (x <= R) line(x, T, x - H, B);
      else line(R, T + x - R, x - H, B);
    }
  } else {
    // In a tall rectangle the walk follows the left edge instead, continued below B by W.
    for (int64_t i = 0, y = T; y <= B + W; ++i, y = T + i * s) {
      if (i * s <= W) line(L, y, L + i * s, T);
      else if (y <= B) line(L, y, R, y - W);
      else line(L + y - B, B, R, y - W);
    }
  }
}

}  // namespace

void DrawCellHatching(int surface, int target, int element, int t, int col, int row, int xc, int xr) {
  if (!TableModel.Valid(t) || surface < 1 || surface > 4 || !freedata::FreeDataStore.ValidIndex(element)) return;
  const Table& table = TableModel.At(t);
  if (!table.ValidCell(col, row)) return;
  const THyoData& cell = table.Cell(col, row);
  const int byte = cell.HatchCode;
  // One code packs three choices: 47 gives kind 7, weight 1 (pen width 2) and pitch 1 (spacing
  // 100).
  const int kind = byte % 10, weight = byte % 30 / 10, pitch = byte / 30;
  const int spacing = pitch == 0 ? 150 : pitch == 1 ? 100 : pitch == 2 ? 200 : 0;
  const freedata::FreeDataElement& e = freedata::FreeDataStore.At(surface, element);
  // The far edge is one past the last covered column or row; the clamp stops an oversized merge at
  // the table's end.
  const int c2 = std::min<int>(col + 1 + xc, table.ColumnCount), r2 = std::min<int>(row + 1 + xr, table.RowCount);
  const int64_t left = static_cast<int64_t>(e.X1) + table.ColumnEdges[static_cast<size_t>(col)];
  const int64_t right = static_cast<int64_t>(e.X1) + table.ColumnEdges[static_cast<size_t>(c2)];
  const int64_t top = static_cast<int64_t>(e.Y1) + table.RowEdges[static_cast<size_t>(row)];
  const int64_t bottom = static_cast<int64_t>(e.Y1) + table.RowEdges[static_cast<size_t>(r2)];
  const int64_t ratio = sheets::ValidSurface(surface) ? std::max(1, sheets::Doc(surface).PrintRatio) : 100;
  int64_t L, T, R, B, s;
  if (target >= 1 && target <= 4) {
    L = freerender::WindowX(surface, left), R = freerender::WindowX(surface, right);
    T = freerender::WindowY(surface, top), B = freerender::WindowY(surface, bottom);
    s = spacing / std::max(1, sheets::View(target).ZoomDivisor);
    const sheets::SheetView& v = sheets::View(surface);
    // Skipped only when both edges lie beyond the same side; a cell partly in view is drawn whole.
    if ((L > v.ClientWidth && R > v.ClientWidth) || (T > v.ClientHeight && B > v.ClientHeight)) return;
  } else if (target == 6) {
    L = freerender::WorldToPrinterX(surface, static_cast<int32_t>(left));
    R = freerender::WorldToPrinterX(surface, static_cast<int32_t>(right));
    T = freerender::WorldToPrinterY(surface, static_cast<int32_t>(top));
    B = freerender::WorldToPrinterY(surface, static_cast<int32_t>(bottom));
    // Multiplied before dividing, to lose less to rounding: ratio 100, spacing 150 and scale 10000
    // give 150.
    s = ratio * spacing * freerender::PrinterScaleX() / 100 / 10000;
  } else if (target == 7) {
    L = freerender::WorldToPreviewX(surface, static_cast<int32_t>(left));
    R = freerender::WorldToPreviewX(surface, static_cast<int32_t>(right));
    T = freerender::WorldToPreviewY(surface, static_cast<int32_t>(top));
    B = freerender::WorldToPreviewY(surface, static_cast<int32_t>(bottom));
    // The preview steps by 200 units whatever the pitch.
    s = ratio * 200 * 10 * parts::PrintMapping.PreviewFactorX / 10000 / 10000;
  } else if (target == 9 || target == 10 || target == 11) {
    L = left, R = right, T = top, B = bottom, s = spacing;
  } else if (target == 12) {
    // Target 12 ignores the cell's position and size and fills a fixed rectangle with steps of its
    // own.
    L = 0, T = 0, R = 80, B = 26;
    s = pitch == 0 ? 5 : pitch == 1 ? 3 : pitch == 2 ? 8 : 0;
  } else {
    return;
  }
  if ((L < 0 && R < 0) || (T < 0 && B < 0)) return;
  // Kind 2 halves the step below, so a floor of 2 leaves at least 1 and the loops still advance,
  // even for a pitch above 2, whose spacing is 0.
  s = std::max<int64_t>(s, 2);
  TargetSetPenRgbColor(target, cell.HatchColor);
  TargetSetPenWidth(target, weight + 1);
  if (kind == 0 || kind == 9) return;
  if (kind == 2) s /= 2;
  gdi::Canvas* canvas = (target >= 1 && target <= 4) || target == 6 || target == 7 || target == 12 ? TableCanvas(target)
                                                                                                  : nullptr;
  if (!canvas && !EmitterOf(target)) return;
  const HatchOut o{target, canvas, static_cast<uint32_t>(cell.HatchColor) & 0xFFFFFF};
  switch (kind) {
    case 1:
    case 2:
      for (int64_t y = T; y <= B; y += s)
        for (int64_t x = L; x <= R; x += s) o.Dot(static_cast<int>(x), static_cast<int>(y));
      break;
    case 3:
    // Kind 5 draws the horizontals here, then falls through to the verticals of kind 4, giving a
    // grid.
    case 5:
      for (int64_t y = T; y <= B; y += s) o.Line(static_cast<int>(L), static_cast<int>(y), static_cast<int>(R), static_cast<int>(y));
      if (kind == 3) break;
      [[fallthrough]];
    case 4:
      for (int64_t x = L; x <= R; x += s) o.Line(static_cast<int>(x), static_cast<int>(T), static_cast<int>(x), static_cast<int>(B));
      break;
    case 6: Falling(o, L, T, R, B, s); break;
    case 7: Rising(o, L, T, R, B, s); break;
    case 8:
      Falling(o, L, T, R, B, s);
      Rising(o, L, T, R, B, s);
      break;
    default: break;
  }
}

}  // namespace tables
