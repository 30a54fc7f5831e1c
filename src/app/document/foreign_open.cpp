/*
 * Opens a DXF, JWW or DWG drawing on the first free work surface as a one-sheet document. The
 * three entry points share one path: choose a surface, prepare its window, reset the reading
 * state, read the objects, then finish or drop the document. A DWG is first converted to DXF and
 * then read as one. The readers work on shared state, above all the element store and the next
 * text slot, which BeginReading sets to 1 and each caller puts back after reading. The element
 * count is one past the last row, so a count of 1 means an empty drawing.
 */
#include "app/document/foreign_open.h"

#include <QApplication>
#include <QFileInfo>
#include <QToolButton>

#include <algorithm>

#include "app/document/close_document.h"
#include "app/commands/commands.h"
#include "app/document/document_io.h"
#include "app/settings/layer_window.h"
#include "app/window/main_form.h"
#include "app/window/window_registry.h"
#include "free/sheet/sheet_repaint.h"
#include "exchange/dwg/dwg_convert.h"
#include "exchange/import_state.h"
#include "exchange/jww/jww_reader.h"
#include "platform/file_format.h"
#include "model/file_state.h"
#include "files/foreign_drawing.h"
#include "files/sheet_file.h"
#include "model/free_edit_state.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/sheet_reset.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "sheets/overview.h"
#include "sheets/sheet_tabs.h"
#include "sheets/sheet_window.h"
#include "free/text_edit/text_search.h"
#include "text/ui/dot_form.h"
#include "undo/undo_services.h"

namespace files {

void PlaceSheetWindow1();  // new_document.cpp
void PlaceSheetWindow(int s);

namespace {

enum class Kind { Dxf, Jww, Dwg };

QString Q(const std::string& cp932) { return sjis::ToUnicode(cp932); }

// Qt keeps override cursors on a stack, so each one set needs one restore; the destructor gives it
// even when a reader throws.
struct BusyCursor {
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// Steps 1 to 4 of every import: the first free surface, not open elsewhere,
// the file there. 0 when nothing is to be opened.
int ChooseSurface(Kind kind, const std::string& name) {
  // Surfaces count from 1, which leaves 0 free to mean that none was found.
  int s = 0;
  for (int k = 1; k <= sheets::SurfaceCount && s == 0; ++k)
    if (!sheets::Doc(k).FileOpen) s = k;
  if (s == 0) {
    plat::MessageBox(kind == Kind::Dxf ? QStringLiteral("ＯＰＥＮできるファイルは４ファイルまでです。")
                                       : QStringLiteral("ＯＰＥＮできるファイルは４枚までです。"));
    return 0;
  }
  sheets::SurfaceDocument& d = sheets::Doc(s);
  // CheckAlreadyOpen gets only the surface number, so the name has to be stored first. Each
  // refusal after this clears it again, as the surface stays free.
  d.FileName = name;
  if (CheckAlreadyOpen(s)) {
    d.FileName.clear();
    if (kind != Kind::Dwg) ResetSurfaceFont(sheets::Surfaces.CurrentSurface);
    freeedit::Edit.ImportInProgress = 0;
    return 0;
  }
  // A folder of that name is refused too, since isFile is true for files alone.
  if (!QFileInfo(Q(name)).isFile()) {
    plat::MessageBox(Q(name) + QStringLiteral("が見つかりません"));
    Files.HistoryOpenRequest = false;
    d.FileName.clear();
    return 0;
  }
  return s;
}

// The window of surface s becomes a new one-sheet document named after the file.
void PrepareWindow(int s, const std::string& name, bool dwg) {
  // The reset comes before the fields are filled, and the name is stored once more after it.
  sheets::ResetSheetState(s);
  sheets::SurfaceDocument& d = sheets::Doc(s);
  sheets::SheetView& v = sheets::View(s);
  d.FileName = name;
  // Only the last extension is dropped: "plan.v2.dxf" gives the title "plan.v2".
  d.Title = [&] {
    std::string t;
    sjis::FromUnicode(QFileInfo(Q(name)).completeBaseName(), t);
    return t;
  }();
  d.FileOpen = true;
  // The document counts as one in the program's container format, not in the format it was read
  // from.
  Files.SaveFormatState[static_cast<size_t>(s)] = kFormatContainer;
  // The two view numbers trade places: 40 and 30 for a DWG, 30 and 40 for the other kinds.
  v.BlockPixels = dwg ? 40 : 30;
  v.ZoomDivisor = dwg ? 30 : 40;
  v.ScrollColumn = v.ScrollRow = 0;
  v.HScrollPos = v.VScrollPos = 0;
  v.ClientWidth = v.ClientHeight = v.OverviewWidth = v.OverviewHeight = 10;
  // All 240 layers start visible, unlocked and without a name, so nothing of an earlier document
  // on this surface shows through.
  for (int layer = 1; layer <= 240; ++layer) {
    d.LayerVisible[layer] = 1;
    d.LayerLocked[layer] = 0;
    d.LayerName[layer].clear();
  }
  if (sheets::TActForm* w = app::SheetWindow(s)) {
    w->setWindowTitle(Q(d.Title));
    // Surfaces other than 1 are placed before they are shown; surface 1 is shown, lowered behind
    // the others and then placed.
    if (s != 1) PlaceSheetWindow(s);
    w->show();
    if (s == 1) {
      w->lower();
      PlaceSheetWindow1();
    }
  }
  sheets::Surfaces.CurrentSurface = s;
  d.Modified = false;
  d.Memo.clear();
  d.DeletedSheetImageList.clear();
}

// Steps 2 to 4 of reading: the folder remembered, the slot tables cleared,
// the text slots handed out from 1.
uint16_t BeginReading(int s, const std::string& name) {
  // Both the open and the save dialog start from this drawing's folder next time.
  app::App.OpenDlgDir = app::App.SaveDlgDir = [&] {
    std::string t;
    sjis::FromUnicode(QFileInfo(Q(name)).absolutePath(), t);
    return t;
  }();
  sheets::SurfaceDocument& d = sheets::Doc(s);
  freedata::Texts& tt = freedata::TextTable;
  // The table may still be empty, and then there is nothing to clear. The count is held within the
  // slot range before it is used as an index.
  if (!tt.used.empty()) {
    const int top = std::clamp(tt.UsedCount[static_cast<size_t>(s)], 0, freedata::LastTextSlot);
    for (int k = 0; k <= top; ++k) tt.Used(k, s) = 0;
  }
  tt.UsedCount[static_cast<size_t>(s)] = 0;
  for (int n = 0; n <= 100; ++n) d.ImageUsed[n] = 0;
  d.ImageCount = 0;
  // The caller must put the returned value back once reading is over, on the refused path as well.
  const uint16_t saved = exchange::Import.NextTextSlot;
  exchange::Import.NextTextSlot = 1;
  exchange::Import.SkipFinalRepaint = false;
  // Rows are used from 1, so this is the count of an empty store.
  freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] = 1;
  return saved;
}

// Step 8: what every import ends with.
void FinishReading(int s) {
  sheets::Doc(s).Modified = false;
  undo::RememberOverviewSurface(s);
  const int count = freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)];
  // The copy commands need something to copy: a count of 2 is one element. An empty drawing leaves
  // their state as it was.
  if (count > 1 && app::MainForm()) {
    app::TMainForm* f = app::MainForm();
    for (QToolButton* b : {f->CopyOneToolButton, f->ContCopyToolButton})
      if (b) b->setEnabled(true);
    for (QAction* a : {f->Fukusha1, f->ContinueCopy})
      if (a) a->setEnabled(true);
  }
  ResetSurfaceFont(s);
  freeedit::Edit.ImportInProgress = 0;
  app::RefreshLayerForm();
  app::SheetControlsChanged(s);
  if (sheets::TActForm* w = app::SheetWindow(s)) {
    if (w->TabControl1) w->TabControl1->TabsChanged();
    w->show();
    w->raise();
    w->setFocus();
  }
}

// A drawing that gave nothing at all (a read error on its first line)
// leaves no empty window behind.
bool RefuseIfEmpty(int s, bool failed) {
  if (!failed || freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] > 1) return false;
  freeedit::Edit.ImportInProgress = 0;
  // Cleared before the close, so that the document is not taken for one with unsaved changes.
  sheets::Doc(s).Modified = false;
  app::CloseDocument(s);
  return true;
}

}  // namespace

// One pass in which j is the next front row. Kinds 5, 107, 3, 108 become 107, 5, 3, 108 and then
// 107, 108, 3, 5: the solids keep their order, the other elements may not. count is one past the
// last row.
void MoveSolidsToFront(int s, int count) {
  freedata::Store& st = freedata::FreeDataStore;
  int j = 1;
  for (int i = 1; i < count; ++i) {
    const uint8_t k = st.At(s, i).Kind;
    if (k != 107 && k != 108) continue;
    // A local record in the exchange: the row past the last is the store's own.
    std::swap(st.At(s, i), st.At(s, j));
    ++j;
  }
}

void DxfOpenIntoSheet(const std::string& name) {
  const int s = ChooseSurface(Kind::Dxf, name);
  if (s == 0) return;
  PrepareWindow(s, name, false);
  const uint16_t saved = BeginReading(s, name);
  freeedit::Edit.ImportInProgress = 1;
  dxf::DxfReadResult r;
  {
    BusyCursor busy;
    r = DxfReadFile(Q(name), 1, 2);
  }
  // Put back before the empty check, so that both ways out leave the slot counter as it was.
  exchange::Import.NextTextSlot = saved;
  if (RefuseIfEmpty(s, r.readError)) return;
  FinishReading(s);
}

void JwwOpenIntoSheet(const std::string& name) {
  // Cleared first, so that a flag left by an earlier import is not reported for this file.
  exchange::Import.DxfTooManyFlag = 0;
  const int s = ChooseSurface(Kind::Jww, name);
  if (s == 0) return;
  Files.HistoryOpenRequest = false;
  // A refused header (no JWW drawing, or a version this reader does not
  // know) is said before any window is touched, and nothing opens: an
  // empty window named after the file would pass for an empty drawing.
  if (!jww::ReadJwwHeader(Q(name))) {
    sheets::Doc(s).FileName.clear();
    plat::MessageBox(QStringLiteral("ファイルを開くことができません"));
    return;
  }
  PrepareWindow(s, name, false);
  const uint16_t saved = BeginReading(s, name);
  int count = 1;
  {
    BusyCursor busy;
    count = jww::ReadJwwObjects(Q(name), 1, 2, 1);
    // The JWW reader returns its count, and it has to be stored here before the later steps read
    // it from the store.
    freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] = count;
    ++freedata::TextTable.UsedCount[static_cast<size_t>(s)];
  }
  exchange::Import.NextTextSlot = saved;
  // These messages do not exclude each other, and none of them ends the import: the elements read
  // so far are kept.
  if (jww::LastJwwRead.readError) plat::MessageBox(QStringLiteral("ファイルを開くことができません"));
  if (jww::LastJwwRead.truncated) ShowFileEndedEarly();
  if (jww::LastJwwRead.textsDropped) ShowTextSlotsExhausted();
  if (exchange::Import.DxfTooManyFlag) {
    ShowElementCapacityReached();
    exchange::Import.DxfTooManyFlag = 0;
  }
  // The order is changed before the model is stored as sheet 1 and before the repaint, so both see
  // the solids in front.
  MoveSolidsToFront(s, count);
  StoreModelAsSheet1(s);
  if (RefuseIfEmpty(s, jww::LastJwwRead.readError)) return;
  const sheets::SheetView& v = sheets::View(s);
  block::RepaintSheet(s, v.ClientHeight, v.ClientWidth);
  sheets::RedrawOverview();
  block::DrawPaperOutline(s, 1);
  FinishReading(s);
}

void DwgOpenIntoSheet(const std::string& name) {
  // The converter is looked up before a surface is chosen, so a missing one ends the command with
  // no surface touched.
  const dwg::ConverterSetting setting = dwg::ReadConverterSetting();
  dwg::ConverterCommand cmd;
  if (!dwg::ResolveConverter(setting, cmd)) {
    plat::MessageBox(dwg::NotFoundMessage());
    return;
  }
  const int s = ChooseSurface(Kind::Dwg, name);
  if (s == 0) return;
  Files.HistoryOpenRequest = false;
  // Lives to the end of the function, because the path of the converted file is taken from it for
  // reading.
  dwg::Conversion conversion;
  dwg::Outcome outcome;
  {
    // The progress view takes the only input: its abort button.
    textui::TDotForm* d = textui::CreateDotForm();
    d->BeginProgress(QStringLiteral("DWGファイルの読込"), QStringLiteral("DWGファイルをDXFに変換中です"), true);
    // The function handed over lets the conversion ask whether the abort button was pressed.
    outcome = conversion.Run(Q(name), setting, [] { return text::AbortRequested != 0; });
    d->EndProgress();
  }
  if (outcome != dwg::Outcome::Converted) {
    // No window has been prepared yet, so clearing the name is enough to give the surface back.
    sheets::Doc(s).FileName.clear();
    plat::MessageBox(outcome == dwg::Outcome::NotFound     ? dwg::NotFoundMessage()
                     : outcome == dwg::Outcome::NotStarted ? dwg::NotStartedMessage()
                                                           : dwg::FailedMessage(conversion.Reason()));
    return;
  }
  // Prepared under the DWG's own name, so the title does not come from the converted file.
  PrepareWindow(s, name, true);
  const uint16_t saved = BeginReading(s, name);
  freeedit::Edit.ImportInProgress = 1;
  dxf::DxfReadResult r;
  {
    BusyCursor busy;
    r = DxfReadFile(conversion.OutputPath(), 1, 2);
  }
  exchange::Import.NextTextSlot = saved;
  if (RefuseIfEmpty(s, r.readError)) return;
  FinishReading(s);
}

}  // namespace files
