// Decorative background shapes of table cells: the frame every shape
// shares (cell rectangle per target, culling, size, pen and brush), then the
// drawer of the target family.
#include "model/free_edit_state.h"
#include "free/render/curve_ticks.h"
#include "free/render/device_scale.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "parts/part_state.h"
#include "platform/c_numbers.h"
#include "platform/printer_info.h"
#include "tables/cell_layers.h"
#include "tables/cell_shape_frame.h"
#include "tables/table_palette.h"
#include "tables/target_primitives.h"

#include <algorithm>
#include <cmath>

namespace tables {

using shapes::kCellShapeSize;

namespace {

// Targets 1 to 4 are sheet windows, 5 the format preview image, 6 the printer, 7 the print preview
// and 10 the metafile. Targets 9 and 11 go to an emitter instead, and a number such as 8 matches
// neither group, so DrawCellShape returns early for it.
bool CanvasShapeTarget(int t) { return (t >= 1 && t <= 7) || t == 10; }

// The metafile's coordinates: metafile units from the selection's corner.
int MetafileUnits(int64_t v, int64_t origin) { return freerender::Narrow(freerender::MetafileUnits(v, origin)); }

}  // namespace

// The shape spans xc extra columns and xr extra rows beyond its own cell. The method picks one
// drawer, converts the rectangle, derives size and orientation, sets pen and brush, and then hands
// over the frame. The drawers depend on that order, since they choose neither colours nor line
// widths themselves.
void DrawCellShape(int surface, int target, int element, int t, int col, int row, int xc, int xr) {
  if (!TableModel.Valid(t) || surface < 1 || surface > 4 || !freedata::FreeDataStore.ValidIndex(element)) return;
  const Table& table = TableModel.At(t);
  if (!table.ValidCell(col, row)) return;
  const THyoData& cell = table.Cell(col, row);
  const bool onCanvas = CanvasShapeTarget(target);
  gdi::Canvas* canvas = onCanvas ? TableCanvas(target) : nullptr;
  DxfTableEmitter* dxf = target == 9 ? Emitters.Dxf : nullptr;
  PdfTableEmitter* pdf = target == 11 ? Emitters.Pdf : nullptr;
  if (!canvas && !dxf && !pdf) return;  // no such target, or nothing installed for it
  // The tens digit selects the inset; the units digit, read further down, is the line weight. A
  // value of 12 gives size digit 1, hence 50 units off each side, and weight 2.
  const int sizeDigit = cell.CellShapeLine % 100 / 10;
  const int inset = sizeDigit == 1 ? 50 : 0;
  const freedata::FreeDataElement& e = freedata::FreeDataStore.At(surface, element);
  // These are the indices of the closing edges: column 2 with one extra column gives 4. The clamp
  // ends a span that runs past the table at the table's last edge.
  const int c2 = std::min<int>(col + 1 + xc, table.ColumnCount), r2 = std::min<int>(row + 1 + xr, table.RowCount);
  const int64_t xL = int64_t{e.X1} + table.ColumnEdges[static_cast<size_t>(col)] + inset;
  const int64_t xR = int64_t{e.X1} + table.ColumnEdges[static_cast<size_t>(c2)] - inset;
  const int64_t yT = int64_t{e.Y1} + table.RowEdges[static_cast<size_t>(row)] + inset;
  const int64_t yB = int64_t{e.Y1} + table.RowEdges[static_cast<size_t>(r2)] - inset;
  const int64_t ratio = std::max(1, sheets::Doc(surface).PrintRatio);
  shapes::ShapeFrame f;
  f.canvas = canvas;
  f.target = target, f.table = t, f.column = col, f.row = row;
  f.code = cell.CellShape;
  f.painted = cell.CellShapeColor != 0;
  int64_t s = 0;
  if (target >= 1 && target <= 4) {
    f.L = static_cast<int>(freerender::WindowX(surface, xL)), f.R = static_cast<int>(freerender::WindowX(surface, xR));
    f.T = static_cast<int>(freerender::WindowY(surface, yT)), f.B = static_cast<int>(freerender::WindowY(surface, yB));
    const sheets::SheetView& v = sheets::View(surface);
    // Both edges must lie beyond the window, so a partly visible cell is still drawn.
    if ((f.L > v.ClientWidth && f.R > v.ClientWidth) || (f.T > v.ClientHeight && f.B > v.ClientHeight)) return;
    s = kCellShapeSize / std::max(1, sheets::View(target).ZoomDivisor);
  } else if (target == 5) {
    // The preview has its own fixed rectangle; the element's position plays no part in it.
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
  } else if (target == 9 || target == 11) {
    f.L = freerender::Narrow(xL), f.R = freerender::Narrow(xR), f.T = freerender::Narrow(yT), f.B = freerender::Narrow(yB);
    // PDF: whole points of the print ratio, halves to the even neighbour.
    s = target == 9 ? kCellShapeSize
                    : static_cast<int64_t>(std::nearbyint(static_cast<double>(ratio) * kCellShapeSize / 100 * plat::kPointsPerSheetUnit));
  } else if (target == 10) {
    const freeinput::MeasureBox& box = freeedit::Edit.SelectionBox;
    f.L = MetafileUnits(xL, box.MinX), f.R = MetafileUnits(xR, box.MinX);
    f.T = MetafileUnits(yT, box.MinY), f.B = MetafileUnits(yB, box.MinY);
    s = int64_t{freerender::MetafileScale} * kCellShapeSize / 1000;
  }
  if ((f.L < 0 && f.R < 0) || (f.T < 0 && f.B < 0)) return;
  // The lower bound matters because ArcsOf divides by 2 * s: a zoom divisor above 200 would
  // otherwise leave s at 0.
  f.s = static_cast<int>(std::clamp<int64_t>(s, 1, 1 << 20));
  f.portrait = (f.R - f.L) < (f.B - f.T);
  // A square cell counts as landscape, since the test above is strict. Halving truncates: a 300 by
  // 25 cell gets a = 12.
  f.a = f.portrait ? (f.R - f.L) / 2 : (f.B - f.T) / 2;
  f.g = cell.GradientCode % 100 / 10;

  if (f.painted) {
    if (canvas) canvas->SetBrushStyle(gdi::BrushStyle::Solid);
    TargetSetBrushColor(target, cell.CellShapeColor);
    ResetBrushCache();
  } else if (canvas) {
    canvas->SetBrushStyle(gdi::BrushStyle::Clear);
  }
  const int weight = cell.CellShapeLine % 10;
  if (!(pdf && f.g > 0)) {
    TargetSetPenColor(target, cell.CellShapeLineColor);
    TargetSetPenWidth(target, weight + 1);
  } else {
    // The gradient pattern's own stream takes the outline's width and colour.
    const PrintedWidths& p = PrintedBorderWidths;
    // Weights above 2 give width 0, which PDF renders as the thinnest line the device can draw.
    const int w = weight == 0 ? p.thin : weight == 1 ? p.medium : weight == 2 ? p.thick : 0;
    const uint32_t c = PaletteColor(cell.CellShapeLineColor);
    pdf->PdfFileStreamWrite(plat::CFormat("%1.2f w\n", w * 0.11 * 2.0));
    // The low byte is red: 0x0000FF is written as 1.000 0.000 0.000 RG.
    pdf->PdfFileStreamWrite(plat::CFormat("%1.3f %1.3f %1.3f RG\n", (c & 0xFF) / 255.0, (c >> 8 & 0xFF) / 255.0,
                                          (c >> 16 & 0xFF) / 255.0));
  }
  // The path has to be open before the drawer runs: with a ramp, Closed and PathOutline record
  // their figures without opening one themselves.
  if (f.g > 0 && canvas) canvas->BeginPath();

  if (canvas) shapes::DrawShapeOnCanvas(f);
  else if (dxf) shapes::DrawShapeDxf(f, *dxf);
  else if (pdf) shapes::DrawShapePdf(f, *pdf);
  // A path opened for a ramp never outlives the shape: an open path would
  // swallow the rest of the table.
  if (canvas && canvas->PathOpen()) canvas->AbortPath();
}

}  // namespace tables
