/*
 * Puts the shared model state back to its start values: tables, element counts, undo counters,
 * views, documents and pens. The element, group and undo stores must be allocated first, since
 * rows are written and the capacity is read here. The default printer's page size goes into each
 * document, and the paper frames are worked out from it last.
 */
#include "app/window/start_state.h"

#include "model/app_state.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "model/block_grid.h"
#include "parts/parts_box_state.h"
#include "free/edit/selection_clear.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/text_table.h"
#include "platform/printer_info.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "model/table_state.h"

#include <QGuiApplication>
#include <QScreen>

namespace app {

void InitialPaperFrame(int s) {
  using freedata::FreeDataStore;
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  freedata::FreeDataElement& e = FreeDataStore.At(s, 0);
  e = freedata::FreeDataElement{};
  e.Kind = 3;
  e.X1 = 0;
  e.Y1 = 0;
  // A ratio of zero or less counts as 100, so the divisions below never divide by zero.
  const int ratio = d.PrintRatio > 0 ? d.PrintRatio : 100;
  // At ratio 50 a page width of 2970 becomes 5940, then 59400: half the ratio doubles the frame.
  e.X2 = d.PageWidth * 100 / ratio * 10000 / 1000;
  e.Y2 = d.PageHeight * 100 / ratio * 10000 / 1000;
  e.LineStyle = 0;
  e.Color = 255;
  e.WidthIndex = 1;
  e.GroupNo = 0;
  e.State = 0;
  e.Layer = 249;
}

void InitialModelState() {
  tables::Tables = tables::TableState{};

  block::InitBlockGrids();
  freedata::InitTextTable();
  // Row 0 serves as the blank pattern for the other groups.
  for (int g = 1; g <= freedata::GroupLimit; ++g)
    for (int s = 1; s <= 4; ++s) freedata::GroupTable.At(g, s) = freedata::GroupTable.At(0, s);

  freedata::Store& st = freedata::FreeDataStore;
  // Counting starts at 1 because row 0 is already taken, on a surface by its paper frame.
  for (int slot = 1; slot <= freedata::kSlotCount; ++slot) st.ElementCount[static_cast<size_t>(slot)] = 1;
  st.ElementCount[0] = st.MaxFreeData;
  for (int slot = 5; slot <= 6; ++slot) {
    st.At(slot, 0).State = 0;
    st.At(slot, 0).Layer = 1;
  }

  undo::History& u = undo::UndoStore;
  u.UndoTop = u.RedoLimit = u.UndoGroupId = u.SnapshotGeneration = 1;
  u.UndoTrimCapacity = 4000;
  u.SnapshotThreshold = 10;
  
  sheets::Surfaces.CurrentSurface = 1;
  freeedit::ForgetSelection();

  // Per-surface arrays.
  const plat::PrinterDescription& printer = plat::DefaultPrinter();
  for (int s = 0; s <= sheets::kLastViewSurface; ++s) {
    sheets::SheetView& v = sheets::View(s);
    v = sheets::SheetView{};
    if (s >= 5) {
      v.ZoomDivisor = 1;
      v.BlockPixels = 1200;
    }
  }
  for (int s = 0; s <= sheets::SurfaceCount; ++s) {
    sheets::SurfaceDocument& d = sheets::Doc(s);
    d = sheets::SurfaceDocument{};
    d.LayerVisible.fill(1);
    d.LayerLocked.fill(0);
    d.PageWidth = printer.pageWidth;
    d.PageHeight = printer.pageHeight;
  }
  // The coarser direction decides: 600 by 300 dpi uses 300.
  sheets::Surfaces.PrinterScale = plat::PrinterScaleOf(std::min(printer.dpiX, printer.dpiY));

  // Pens shared by all surfaces.
  Live = LiveSettings{};
  for (int p = 1; p <= 8; ++p) {
    Live.FixedPenColor[p] = 0;
    Live.FixedPenWidth[p] = 4;
  }
  Environment.FPPC.fill(0);

  App.GroundingLayer = 1;
  App.TitleBlockLayer = 1;
  App.PrintViewWidth = 500;
  App.PrintViewHeight = 363;
  App.PrintViewTop = 120;
  // On a screen 1920 wide this gives 1415, so a view 500 wide ends 5 pixels before the right edge.
  App.PrintViewLeft = (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().width() : 1920) - 505;

  for (int s = 1; s <= sheets::SurfaceCount; ++s) InitialPaperFrame(s);
}

}  // namespace app
