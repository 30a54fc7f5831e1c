#include "print/job/print_sheets.h"

#include "block/part_bridge.h"
#include "free/render/device_scale.h"
#include "free/render/text_element.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/part_state.h"
#include "parts/target_pens.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/print_job.h"
#include "platform/sjis.h"
#include "print/job/print_hooks.h"
#include "print/job/print_state.h"
#include "print/job/printer_setup.h"
#include "print/printer_frame.h"
#include "print/view/header_footer.h"

#include <algorithm>
#include <exception>

namespace printjob {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }

void ResetCanvas(gdi::Canvas& c) {
  c.SetPenWidth(1);
  c.SetPenColor(0);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  c.SetPenStyle(gdi::PenStyle::Solid);
}

void ElementSetUp() {
  sheets::CurrentSurface() = 6;
  sheets::View(6).ZoomDivisor = 1;
  parts::SetTargetPenStyle(0, parts::OutputTarget::Printer);
}

// Free Mode elements in store order: not deleted, not auxiliary lines
// (layer 248), on a layer the window shows. An element the renderer cannot
// draw is skipped and the page goes on.
void ElementLoop(int s) {
  if (!Hook.DrawFreeElementPrinter) return;
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return;
  const int count = st.ElementCount[static_cast<size_t>(s)];
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  for (int i = 1; i < count; ++i) {
    const freedata::FreeDataElement& e = st.At(s, i);
    if (e.Deleted() || e.Kind == 0 || e.Layer == 248 || d.LayerVisible[e.Layer] == 0) continue;
    try {
      Hook.DrawFreeElementPrinter(i, s);
    } catch (const std::exception&) {
    }
  }
}

void BlockCells(int s) {
  block::FindUsedBlockExtent(s);
  const block::BlockExtent ext = block::UsedExtent(s);
  const int lastLevel = std::min(ext.Level, 3);
  const int lastRow = std::clamp(ext.Row, 0, block::LastBlockRow);
  const int lastCol = std::clamp(ext.Column, 0, block::LastBlockColumn);
  block::Grid& g = block::BlockGrid();
  parts::TransformRecord& t = parts::Parts.PrinterPartTransform;
  for (int level = 0; level <= lastLevel; ++level)
    for (int row = 0; row <= lastRow; ++row)
      for (int col = 0; col <= lastCol; ++col) {
        const block::BlockCell& cell = g.Cell(s, level, col, row);
        if (cell.Part == 0) continue;
        t.ResetTurn();
        t.SetOrientation(cell.OrientationCode <= 7 ? cell.OrientationCode : 0);
        t.SetOffset(cell.OffsetCode <= 24 ? cell.OffsetCode : 0);
        t.OriginX = col * block::BlockPitch;
        t.OriginY = row * block::BlockPitch;
        block::DrawCellPartOn(s, col, row, cell.Part, 6);
      }
}


}  // namespace

CopyPlan PlanCopies(int copies, bool collate) {
  if (copies < 2) return {1, 1};
  if (collate) return {copies, 1};
  return {1, copies};
}

std::vector<int> SheetOrder(int count, bool reverse, const std::vector<bool>& chosen, bool selectionOnly) {
  std::vector<int> order;
  for (int k = 0; k < count; ++k) {
    const int i = reverse ? count - 1 - k : k;
    if (selectionOnly && !(i < static_cast<int>(chosen.size()) && chosen[static_cast<size_t>(i)])) continue;
    order.push_back(i);
  }
  return order;
}

bool SheetIsEmpty(int s) {
  const freedata::Store& st = freedata::FreeDataStore;
  if (st.Allocated() && st.ElementCount[static_cast<size_t>(s)] > 1) return false;
  block::FindUsedBlockExtent(s);
  const block::BlockExtent ext = block::UsedExtent(s);
  if (ext.Column != 0 || ext.Row != 0) return false;
  // The extent cannot tell an empty sheet from one whose only content is in
  // the first cell: look at that cell.
  block::Grid& g = block::BlockGrid();
  for (int level = 0; level < block::PartLevelCount; ++level)
    if (g.Cell(s, level, 0, 0).Part != 0) return false;
  for (char c : g.Text(s, 0, 0))
    if (c != ' ' && c != 0) return false;
  return true;
}

void DrawBlockTextPrinter(int s) {
  gdi::Canvas* c = parts::TargetCanvases.Printer;
  if (!c || !sheets::ValidSurface(s)) return;
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  const int64_t ratio = d.PrintRatio;
  const double psx = parts::PrintMapping.PrinterFactorX, psy = parts::PrintMapping.PrinterFactorY;
  const int W = static_cast<int>(ratio * 24 * psx * 10 / 100 / 10000);
  const int H = static_cast<int>(ratio * 40 * psy * 10 / 100 / 10000);
  const int32_t colour = (app::Environment.BMPCM == 0 && Job.DeviceColourMode == 2) ? d.BlockTextColor : 0;
  const int font = d.BlockTextFontCode;
  block::FindUsedBlockExtent(s);
  const block::BlockExtent ext = block::UsedExtent(s);
  const int lastRow = std::clamp(ext.Row, 0, block::LastBlockRow);
  const int lastCol = std::clamp(ext.Column, 0, block::LastBlockColumn);
  block::Grid& g = block::BlockGrid();
  for (int row = 0; row <= lastRow; ++row)
    for (int line = 1; line <= 3; ++line) {
      int h = 0, v = 0;
      for (int col = 0; col <= lastCol; ++col) {
        const block::CellText& t = g.Text(s, col, row);
        for (int j = 0; j < 5; ++j) {
          const int k = 5 * (line - 1) + j;
          const char ch = t[static_cast<size_t>(k)];
          if (j == 0 && col > 0 && g.Text(s, col - 1, row)[static_cast<size_t>(5 * (line - 1) + 4)] == ' ') h = v = 0;
          if (ch == ' ' || ch == '@' || ch == '\\' || ch == '$' || ch == '&' || ch == 0) {
            h = v = 0;
            if (ch == '@') h = 12;
            else if (ch == '\\') h = -12;
            else if (ch == '$') v = 20;
            else if (ch == '&') h = 12, v = 20;
            continue;
          }
          int sx = (col * 120 + j * 24 + h) * 10;
          const int sy = (row * 120 + (line - 1) * 40 + v) * 10;
          int lead = 0, trail = static_cast<unsigned char>(ch), kind = 1, w = W;
          if (sjis::IsLeadByte(static_cast<unsigned char>(ch))) {
            // A two-byte character is written whole over its two boxes, as
            // the sheet window shows it; a first half in the last box has
            // no second half and is left out.
            if (j == 4) continue;
            lead = static_cast<unsigned char>(ch);
            trail = static_cast<unsigned char>(t[static_cast<size_t>(k + 1)]);
            kind = 2;
            w = 2 * W;
            ++j;
          } else if (ch == '!' || ch == '"' || ch == '?') {
            lead = 0x83;
            trail = ch == '!' ? 0xD3 : ch == '"' ? 0xCA : 0xB6;
            kind = 2;
            w = W * 2 / 3;
            if (ch == '!') sx -= 30;
          }
          freerender::DrawTextElement(6, kind, freerender::WorldToPrinterX(s, sx), freerender::WorldToPrinterY(s, sy), w,
                                      H, 0, 0, 20000000, font, colour, lead, trail);
        }
      }
    }
}

void DrawPrintedPage(int s, int pageWidth, int pageHeight) {
  gdi::Canvas* c = parts::TargetCanvases.Printer;
  if (!c || !sheets::ValidSurface(s)) return;
  const bool freeFirst = app::Environment.KFB != 0;
  freedata::FreeDataStore.ReceivingSurface = s;
  ResetCanvas(*c);
  if (app::Environment.KSP != 0 && sheets::Doc(s).CoordOriginShown && Hook.DrawRulersPrinter) Hook.DrawRulersPrinter(s);
  ElementSetUp();
  printrender::BeginPrinterPage(s);
  if (freeFirst) ElementLoop(s);
  ResetCanvas(*c);
  BlockCells(s);
  DrawBlockTextPrinter(s);
  sheets::CurrentSurface() = s;
  printview::DrawHeaderFooter(6, s, pageWidth, pageHeight);
  if (!freeFirst) {
    ElementSetUp();
    ElementLoop(s);
  }
  sheets::CurrentSurface() = s;
}

void PrintSheets() {
  const int s = sheets::CurrentSurface();
  if (!sheets::ValidSurface(s) || !sheets::Doc(s).FileOpen || Job.Running) return;
  sheets::SurfaceDocument& d = sheets::Doc(s);
  const bool currentOnly = Job.PrintCurrentSheetOnly;

  // Everything the run changes comes back on every way out: cancel, error,
  // a sheet that cannot be loaded.
  struct Restore {
    int s;
    bool hidden = false, progress = false, reload = false;
    int editedTab = 0;
    ~Restore() {
      if (hidden && Hook.HideSheetWindows) Hook.HideSheetWindows(false);
      sheets::CurrentSurface() = s;
      if (reload && Hook.LoadSheet) {
        const bool back = Hook.LoadSheetBack ? Hook.LoadSheetBack(s, editedTab) : Hook.LoadSheet(s, editedTab);
        if (back && Hook.SelectTab) Hook.SelectTab(s, editedTab);
        sheets::Doc(s).SheetTabIndex = editedTab;
      }
      if (progress && Hook.ShowProgress) Hook.ShowProgress(false);
      parts::Parts.PrintingInProgress = false;
      parts::TargetCanvases.Printer = nullptr;
      Job.Running = false;
      if (reload && Hook.RepaintSheet) Hook.RepaintSheet(s);
    }
  } restore{s};
  Job.Running = true;
  parts::Parts.PrintingInProgress = true;

  plat::PrintJob job;
  job.Configure(JobSettingsOf(s));

  bool selection = currentOnly;
  const bool showDialog = !currentOnly || app::Environment.KA[13] != 0;
  if (showDialog) {
    if (!Hook.PrintDialog) return;
    if (Hook.HideSheetWindows) Hook.HideSheetWindows(true);
    const PrintDialogResult r = Hook.PrintDialog(job, currentOnly);
    if (Hook.HideSheetWindows) Hook.HideSheetWindows(false);
    if (!r.accepted) return;
    selection = r.selection;
  }
  const int tabs = static_cast<int>(d.SheetTabs.size());
  std::vector<bool> chosen(static_cast<size_t>(std::max(0, tabs)), false);
  if (!currentOnly) {
    int n = 0;
    for (int i = 0; i < tabs; ++i) {
      chosen[static_cast<size_t>(i)] = Hook.PrintTabChosen && Hook.PrintTabChosen(s, i);
      n += chosen[static_cast<size_t>(i)] ? 1 : 0;
    }
    if (n == 0 && selection) {
      plat::MessageBox(Utf("選択されたシートがありません。\r\n\r\nタブの上で右クリックしたリストで印刷するシートを選択してください。"),
                       plat::MbButtons::Ok, plat::MbIcon::Warning);
      return;
    }
  }
  const plat::JobSettings after = job.Settings();
  StoreJobSettings(s, after);
  // The sheet in memory alone and empty: no page, and no file to name.
  if (currentOnly && SheetIsEmpty(s)) {
    plat::MessageBox(Utf("印刷するページがありません。空のシートは印刷されません。"), plat::MbButtons::Ok,
                     plat::MbIcon::Information);
    return;
  }
  // Without a printer the run goes into a PDF file the user names.
  if (job.PrintsToFile() && job.OutputFile().isEmpty()) {
    const QString file = Hook.AskPdfFile ? Hook.AskPdfFile() : QString();
    if (file.isEmpty()) return;
    job.SetOutputFile(file);
  }

  const bool multi = !currentOnly;
  if (multi) {
    restore.editedTab = d.SheetTabIndex;
    if (!Hook.StoreSheet || !Hook.StoreSheet(s, d.SheetTabIndex)) return;  // told by the store; nothing loaded
    if (Hook.BeginSheetPass) Hook.BeginSheetPass(s);
    restore.reload = true;
    if (Hook.ShowProgress) Hook.ShowProgress(true);
    restore.progress = true;
  }
  const CopyPlan plan = PlanCopies(after.copies, after.collate);
  job.ResetCopies();

  const bool reverse = app::Environment.KA[12] != 0;
  const std::vector<int> order =
      currentOnly ? std::vector<int>{d.SheetTabIndex} : SheetOrder(tabs, reverse, chosen, selection);
  try {
    for (int pass = 0; pass < plan.passes; ++pass) {
      bool measured = false;
      for (int index : order) {
        Job.OutputSheetIndex = index;
        if (multi) {
          // The bar counts the tabs passed, the ones not chosen included.
          const int passed = reverse ? tabs - index : index + 1;
          if (Hook.UpdateProgress)
            Hook.UpdateProgress(tabs, passed, index < tabs ? d.SheetTabs[static_cast<size_t>(index)] : std::string());
          if (!Hook.LoadSheet || !Hook.LoadSheet(s, index)) return;  // told by the load; the edited sheet comes back
        }
        for (int copy = 0; copy < plan.copiesPerSheet; ++copy) {
          if (SheetIsEmpty(s)) continue;
          // The sheet loaded last brought its own paper and orientation.
          job.SetPaper(d.PaperCode, d.Orientation);
          if (!job.BeginDoc()) {
            plat::MessageBox(Utf("印刷を開始できません。プリンタの設定を確かめてください。"), plat::MbButtons::Ok,
                             plat::MbIcon::Warning);
            return;
          }
          if (!measured) {
            MeasurePrinter(job.DpiX(), job.DpiY());
            measured = true;
          }
          parts::TargetCanvases.Printer = job.Canvas();
          const int pw = d.PageWidth > 0 ? d.PageWidth : job.PageWidth();
          const int ph = d.PageHeight > 0 ? d.PageHeight : job.PageHeight();
          DrawPrintedPage(s, pw, ph);
          parts::TargetCanvases.Printer = nullptr;
          job.EndDoc();
        }
      }
    }
  } catch (const std::exception& e) {
    parts::TargetCanvases.Printer = nullptr;
    job.Abort();
    Job.PrintCurrentSheetOnly = false;
    plat::ShowError(Utf("印刷を中止しました。\r\n") + QString::fromLocal8Bit(e.what()));
    return;
  }
  // Empty sheets make no page: a run that made none says so rather than
  // ending as if it had printed.
  const bool nothing = job.DocumentsPrinted() == 0;
  const bool toFile = job.PrintsToFile();
  if (!job.Finish()) {
    plat::MessageBox(Utf("PDFファイルを書き込めません。\r\n") + job.OutputFile(), plat::MbButtons::Ok, plat::MbIcon::Warning);
  } else if (nothing) {
    plat::MessageBox(Utf("印刷するページがありません。空のシートは印刷されません。") +
                         (toFile ? Utf("\r\nPDFファイルは作成されていません。") : QString()),
                     plat::MbButtons::Ok, plat::MbIcon::Information);
  }
}

void PrintItemClick() {
  if (Hook.EnableContinuousPrint) Hook.EnableContinuousPrint(false);
  Job.PrintCurrentSheetOnly = false;
  PrintSheets();
  if (Hook.EnableContinuousPrint) Hook.EnableContinuousPrint(true);
}

void PrintToolButtonClick() {
  if (Hook.EnableContinuousPrint) Hook.EnableContinuousPrint(false);
  Job.PrintCurrentSheetOnly = true;
  PrintSheets();
  Job.PrintCurrentSheetOnly = false;
  if (Hook.EnableContinuousPrint) Hook.EnableContinuousPrint(true);
}

}  // namespace printjob
