#include "model/sheet_reset.h"

#include "model/command_state.h"

#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/free_edit_state.h"
#include "model/group_table.h"
#include "model/text_table.h"
#include "model/surface_state.h"
#include "model/table_indexes.h"
#include "model/table_state.h"
#include "model/undo_store.h"

namespace sheets {

void ResetSheetState(int s) {
  if (!ValidSurface(s)) return;
  freedata::Store& st = freedata::FreeDataStore;
  SurfaceDocument& d = Doc(s);
  // Looked up before the elements go, let go of after the edit has ended.
  const std::vector<int> tablesGone = tables::TablesShownOnlyBy(s);

  st.At(s, 1) = freedata::BlankElement();

  // Paper frame at index 0 from the page size and the print ratio.
  freedata::FreeDataElement& frame = st.At(s, 0);
  const int ratio = d.PrintRatio > 0 ? d.PrintRatio : 100;
  const double scale = Surfaces.PrinterScale > 0 ? Surfaces.PrinterScale : 1;
  frame.Kind = 3;
  frame.X1 = 0;
  frame.Y1 = 0;
  frame.X2 = static_cast<int>(static_cast<double>(static_cast<long long>(d.PageWidth * 100 / ratio) * 10000) / scale);
  frame.Y2 = static_cast<int>(static_cast<double>(static_cast<long long>(d.PageHeight * 100 / ratio) * 10000) / scale);

  block::BlockGrid().ClearSurface(s);

  const freedata::FreeDataElement blank = st.Get(s, 1);
  st.FillRows(s, 2, blank);
  st.ElementCount[static_cast<size_t>(s)] = 1;
  st.CurrentElement[static_cast<size_t>(s)] = 1;
  // The picked element names a row of whichever sheet holds the selection,
  // without the sheet: when it was this one's, the row is gone, and the
  // next element stored or picked here must not be taken for it.
  int& picked = freeedit::Edit.LastPickedElement;
  bool elsewhere = false;
  for (int w = 1; w <= 4 && picked >= 1; ++w)
    elsewhere = elsewhere || (w != s && Doc(w).FileOpen && st.ValidIndex(picked) &&
                              picked < st.ElementCount[static_cast<size_t>(w)] && st.Get(w, picked).State >= 1);
  if (!elsewhere) picked = 0;

  for (int slot = 0; slot <= freedata::LastTextSlot; ++slot) {
    freedata::TextTable.Used(slot, s) = 0;
    freedata::TextTable.At(slot, s).clear();
  }
  freedata::TextTable.UsedCount[static_cast<size_t>(s)] = 0;

  for (int g = 1; g <= freedata::GroupLimit; ++g) {
    freedata::TPdata& grp = freedata::GroupTable.At(g, s);
    grp.State = 0;
    grp.Chain.clear();
  }

  d.WriteLayer = 1;
  d.LayerVisible.fill(1);
  d.LayerLocked.fill(0);
  for (int layer : {247, 248}) {
    d.LayerVisible[layer] = 1;
    d.LayerLocked[layer] = 1;
  }

  // Lock indicator, memo, images and OLE objects of the sheet.
  app::Commands.LockActive[static_cast<size_t>(s)] = 0;
  d.Memo.clear();
  for (int slot = 0; slot <= 100; ++slot) {
    d.ImageUsed[slot] = 0;
    d.ImageName[slot].clear();
  }
  d.ImageCount = 0;
  for (int slot = 1; slot <= 5; ++slot) {
    d.OleUsed[slot] = 0;
    d.OleFileName[slot].clear();
  }
  // The windows let go of the sheet before its modified flag is cleared: a
  // memo cleared there marks the document modified.
  if (ResetHook.ClearSheetWindows) ResetHook.ClearSheetWindows(s);

  SheetView& v = View(s);
  v.BlockPixels = 30;
  v.ZoomDivisor = 40;
  v.ScrollColumn = v.ScrollRow = 0;
  v.OriginX = v.OriginY = 0;
  v.OriginFracX = v.OriginFracY = 0;
  v.HScrollPos = v.VScrollPos = 0;

  d.HeaderFooter = HeaderFooterData{};

  if (!Reset.SheetTabOperation) {
    d.SheetChanged = false;
    d.Modified = false;
  }

  undo::History& u = undo::UndoStore;
  if (!Reset.KeepUndoHistory) u.UndoGroupId = u.RedoLimit = u.UndoTop = u.SnapshotGeneration = 1;
  // A table edit on this sheet ends here, which gives back the grid it hid.
  if (!Reset.KeepTable && ResetHook.EndTableEdit) ResetHook.EndTableEdit(s);
  tables::ReleaseTableIndexes(tablesGone);
}

}  // namespace sheets
