// Decorative background shapes of table cells on the canvas targets.
#include "free/render/device_scale.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "parts/part_state.h"
#include "tables/cell_layers.h"
#include "tables/gradient.h"
#include "tables/target_primitives.h"

#include <algorithm>
#include <array>

namespace tables {

namespace {

constexpr int kCellShapeSize = 200;  // notch, point and arc depth in sheet units

struct ShapeFrame {
  gdi::Canvas* canvas;
  int target, table, column, row;
  int L, T, R, B, s, a;
  bool portrait;
  int g;
  bool painted;
};

// Closed-outline figures: the polygon fills and strokes; with a ramp the
// open path records it, the ramp fills it, and it is stroked again.
void ClosedPolygon(const ShapeFrame& f, std::span<const gdi::Point> pts, int bl, int bt, int br, int bb) {
  f.canvas->Polygon(pts);
  if (f.g > 0) {
    FillCellGradient(f.g, f.target, f.table, f.column, f.row, bl, bt, br, bb);
    f.canvas->Polygon(pts);
  }
}

void Shape1And2(const ShapeFrame& f, int code) {
  const int L = f.L, T = f.T, R = f.R, B = f.B, s = f.s, a = f.a;
  std::array<gdi::Point, 5> p;
  if (code == 1) {
    if (!f.portrait) p = {{{L + s, T}, {R, T}, {R, B}, {L + s, B}, {L, T + a}}};
    else p = {{{L, T + s}, {L, B}, {R, B}, {R, T + s}, {L + a, T}}};
  } else {
    if (!f.portrait) p = {{{L, T}, {R - s, T}, {R, T + a}, {R - s, B}, {L, B}}};
    else p = {{{L, T}, {L, B - s}, {R - a, B}, {R, B - s}, {R, T}}};
  }
  ClosedPolygon(f, p, L, T, R, B);
}

void Shape3And4(const ShapeFrame& f, int code) {
  int L = f.L, R = f.R;
  const int T = f.T, B = f.B, s = f.s, a = f.a;
  if (f.target == 5) {
    if (code == 3) L += s;
    else R -= s;
  }
  std::array<gdi::Point, 6> p;
  int bl = L, bt = T, br = R, bb = B;
  if (code == 3) {
    if (!f.portrait) p = {{{L, T}, {R, T}, {R - s, T + a}, {R, B}, {L, B}, {L - s, T + a}}}, bl = L - s;
    else p = {{{L, T}, {L, B}, {L + a, B - s}, {R, B}, {R, T}, {L + a, T - s}}}, bt = T - s;
  } else {
    if (!f.portrait) p = {{{L, T}, {R, T}, {R + s, T + a}, {R, B}, {L, B}, {L + s, T + a}}}, br = R + s;
    else p = {{{L, T}, {L, B}, {L + a, B + s}, {R, B}, {R, T}, {L + a, T + s}}}, bb = B + s;
  }
  ClosedPolygon(f, p, bl, bt, br, bb);
}

void Shape5Outline(const ShapeFrame& f) {
  gdi::Canvas& c = *f.canvas;
  const int L = f.L, T = f.T, R = f.R, B = f.B, s = f.s, a = f.a;
  const int64_t d = (static_cast<int64_t>(a) * a - static_cast<int64_t>(s) * s) / (2 * s);
  const int r = static_cast<int>(d + s);
  if (!f.portrait) {
    c.Arc(L - 1, T + a - r - 1, L + 2 * r + 1, T + a + r + 1, L + s, T, L + s, B);
    c.MoveTo(L + s, B);
    c.LineTo(R, B);
    c.LineTo(R, T);
    c.LineTo(L + s, T);
  } else {
    c.Arc(L + a - r - 1, T - 1, L + a + r + 1, T + 2 * r + 1, R, T + s, L, T + s);
    c.MoveTo(L, T + s);
    c.LineTo(L, B);
    c.LineTo(R, B);
    c.LineTo(R, T + s);
  }
}

using Outline = void (*)(const ShapeFrame&);

// Path-outline figures: filled through a path, then stroked.
void PathOutline(const ShapeFrame& f, Outline fill, Outline stroke, int bl, int bt) {
  if (f.painted) {
    if (f.g > 0) {
      fill(f);
      FillCellGradient(f.g, f.target, f.table, f.column, f.row, bl, bt, f.R, f.B);
    } else {
      f.canvas->BeginPath();
      fill(f);
      f.canvas->EndPath();
      f.canvas->FillPath();
    }
  } else if (f.canvas->PathOpen()) {
    // A ramp without a paint colour outlines only; the path is dropped.
    f.canvas->AbortPath();
  }
  stroke(f);
}

struct Arcs {
  int d, r;
};
Arcs ArcValues(const ShapeFrame& f) {
  const int64_t d = (static_cast<int64_t>(f.a) * f.a - static_cast<int64_t>(f.s) * f.s) / (2 * f.s);
  return {static_cast<int>(d), static_cast<int>(d + f.s)};
}

void Shape6Outline(const ShapeFrame& f) {
  gdi::Canvas& c = *f.canvas;
  const int L = f.L, T = f.T, R = f.R, B = f.B, s = f.s, a = f.a;
  const int r = ArcValues(f).r;
  if (!f.portrait) {
    c.Arc(R - 2 * r - 1, T + a - r - 1, R + 1, T + a + r + 1, R - s, B, R - s, T);
    c.MoveTo(R - s, T);
    c.LineTo(L, T);
    c.LineTo(L, B);
    c.LineTo(R - s, B);
  } else {
    c.Arc(L + a - r - 1, B - 2 * r - 1, L + a + r + 1, B + 1, L, B - s, R, B - s);
    c.MoveTo(R, B - s);
    c.LineTo(R, T);
    c.LineTo(L, T);
    c.LineTo(L, B - s);
  }
}

// Shape 7 on the preview image moves L right by s (after a, d and r).
int Shape7Left(const ShapeFrame& f) { return f.target == 5 ? f.L + f.s : f.L; }

void Shape7Fill(const ShapeFrame& f) {
  gdi::Canvas& c = *f.canvas;
  const int L = Shape7Left(f), T = f.T, R = f.R, B = f.B, s = f.s, a = f.a;
  const auto [d, r] = ArcValues(f);
  if (!f.portrait) {
    c.Arc(R - s - 1, T + a - r - 1, R + 2 * d + s + 1, T + a + r + 1, R, T, R, B);
    c.MoveTo(R, B);
    c.LineTo(L, B);
    c.LineTo(L, T);
    c.LineTo(R, T);
    c.MoveTo(L, T);
    c.Arc(L - s - 1, T + a - r - 1, L + 2 * d + s + 1, T + a + r + 1, L, T, L, B);
    c.MoveTo(L, B);
    c.LineTo(L, T);
  } else {
    c.Arc(L + a - r - 1, B - s - 1, L + a + r + 1, B + 2 * d + s + 1, R, B, L, B);
    c.MoveTo(L, B);
    c.LineTo(L, T);
    c.LineTo(R, T);
    c.LineTo(R, B);
    c.MoveTo(R, T);
    c.Arc(L + a - r - 1, T - s - 1, L + a + r + 1, T + 2 * d + s + 1, R, T, L, T);
    c.MoveTo(L, T);
    c.LineTo(R, T);
  }
}

void Shape7Stroke(const ShapeFrame& f) {
  gdi::Canvas& c = *f.canvas;
  const int L = Shape7Left(f), T = f.T, R = f.R, B = f.B, s = f.s, a = f.a;
  const auto [d, r] = ArcValues(f);
  const int w = f.target == 5 ? 0 : 1;  // the preview image keeps its boxes' left and top edges
  if (!f.portrait) {
    c.Arc(R - s - w, T + a - r - w, R + 2 * d + s + 1, T + a + r + 1, R, T, R, B);
    c.MoveTo(R, B);
    c.LineTo(L, B);
    c.MoveTo(R, T);
    c.LineTo(L, T);
    c.Arc(L - s - w, T + a - r - w, L + 2 * d + s + 1, T + a + r + 1, L, T, L, B);
  } else {
    c.Arc(L + a - r - w, B - s - w, L + a + r + 1, B + 2 * d + s + 1, R, B, L, B);
    c.MoveTo(L, B);
    c.LineTo(L, T);
    c.MoveTo(R, T);
    c.LineTo(R, B);
    c.Arc(L + a - r - w, T - s - w, L + a + r + 1, T + 2 * d + s + 1, R, T, L, T);
  }
}

}  // namespace

void DrawCellShape(int surface, int target, int element, int t, int col, int row, int xc, int xr) {
  if (!TableModel.Valid(t) || surface < 1 || surface > 4 || !freedata::FreeDataStore.ValidIndex(element)) return;
  const Table& table = TableModel.At(t);
  if (!table.ValidCell(col, row)) return;
  const THyoData& cell = table.Cell(col, row);
  // Canvas targets only; the DXF, PDF and metafile writers draw shapes
  // through their own emitters when they land.
  if (target < 1 || target > 7) return;
  gdi::Canvas* canvas = TableCanvas(target);
  if (!canvas) return;
  const int sizeDigit = cell.CellShapeLine % 100 / 10;
  const int inset = sizeDigit == 1 ? 50 : 0;
  const freedata::FreeDataElement& e = freedata::FreeDataStore.At(surface, element);
  const int c2 = std::min<int>(col + 1 + xc, table.ColumnCount), r2 = std::min<int>(row + 1 + xr, table.RowCount);
  const int64_t xL = int64_t{e.X1} + table.ColumnEdges[static_cast<size_t>(col)] + inset;
  const int64_t xR = int64_t{e.X1} + table.ColumnEdges[static_cast<size_t>(c2)] - inset;
  const int64_t yT = int64_t{e.Y1} + table.RowEdges[static_cast<size_t>(row)] + inset;
  const int64_t yB = int64_t{e.Y1} + table.RowEdges[static_cast<size_t>(r2)] - inset;
  const int64_t ratio = std::max(1, sheets::Doc(surface).PrintRatio);
  ShapeFrame f{canvas, target, t, col, row, 0, 0, 0, 0, 0, 0, false, 0, cell.CellShapeColor != 0};
  int64_t s = 0;
  if (target >= 1 && target <= 4) {
    f.L = static_cast<int>(freerender::WindowX(surface, xL)), f.R = static_cast<int>(freerender::WindowX(surface, xR));
    f.T = static_cast<int>(freerender::WindowY(surface, yT)), f.B = static_cast<int>(freerender::WindowY(surface, yB));
    const sheets::SheetView& v = sheets::View(surface);
    if ((f.L > v.ClientWidth && f.R > v.ClientWidth) || (f.T > v.ClientHeight && f.B > v.ClientHeight)) return;
    s = kCellShapeSize / std::max(1, sheets::View(target).ZoomDivisor);
  } else if (target == 5) {
    if (sizeDigit == 0) f.L = 0, f.T = 0, f.R = 80, f.B = 26;
    else if (sizeDigit == 1) f.L = 5, f.T = 2, f.R = 75, f.B = 24;
    s = 10;
  } else if (target == 6) {
    f.L = freerender::WorldToPrinterX(surface, static_cast<int32_t>(xL));
    f.R = freerender::WorldToPrinterX(surface, static_cast<int32_t>(xR));
    f.T = freerender::WorldToPrinterY(surface, static_cast<int32_t>(yT));
    f.B = freerender::WorldToPrinterY(surface, static_cast<int32_t>(yB));
    s = ratio * kCellShapeSize * freerender::PrinterScaleX() / 100 / 10000;
  } else if (target == 7) {
    f.L = freerender::WorldToPreviewX(surface, static_cast<int32_t>(xL));
    f.R = freerender::WorldToPreviewX(surface, static_cast<int32_t>(xR));
    f.T = freerender::WorldToPreviewY(surface, static_cast<int32_t>(yT));
    f.B = freerender::WorldToPreviewY(surface, static_cast<int32_t>(yB));
    s = ratio * kCellShapeSize * 10 * parts::PrintMapping.PreviewFactorX / 10000 / 10000;
  }
  if ((f.L < 0 && f.R < 0) || (f.T < 0 && f.B < 0)) return;
  f.s = static_cast<int>(std::max<int64_t>(1, s));
  f.portrait = (f.R - f.L) < (f.B - f.T);
  f.a = f.portrait ? (f.R - f.L) / 2 : (f.B - f.T) / 2;
  f.g = cell.GradientCode % 100 / 10;

  if (f.painted) {
    canvas->SetBrushStyle(gdi::BrushStyle::Solid);
    TargetSetBrushColor(target, cell.CellShapeColor);
    ResetBrushCache();
  } else {
    canvas->SetBrushStyle(gdi::BrushStyle::Clear);
  }
  TargetSetPenColor(target, cell.CellShapeLineColor);
  TargetSetPenWidth(target, cell.CellShapeLine % 10 + 1);
  if (f.g > 0) canvas->BeginPath();

  switch (cell.CellShape) {
    case 1:
    case 2: Shape1And2(f, cell.CellShape); break;
    case 3:
    case 4: Shape3And4(f, cell.CellShape); break;
    case 5: PathOutline(f, Shape5Outline, Shape5Outline, f.L, f.T); break;
    case 6: PathOutline(f, Shape6Outline, Shape6Outline, f.L, f.T); break;
    case 7:
      PathOutline(f, Shape7Fill, Shape7Stroke, f.portrait ? f.L : f.L - f.s, f.portrait ? f.T - f.s : f.T);
      break;
    default: break;  // shapes not drawn by this build
  }
  // A path opened for a ramp never outlives the shape: an open path would
  // swallow the rest of the table.
  if (canvas->PathOpen()) canvas->AbortPath();
}

}  // namespace tables
