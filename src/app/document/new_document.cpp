// The New command, the empty-sheet template and the file history.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "app/settings/layer_window.h"
#include "model/command_state.h"
#include "app/commands/commands.h"
#include "model/app_state.h"
#include "model/environment.h"
#include "app/settings/environment_dialog.h"
#include "model/live_settings.h"
#include "app/window/main_form.h"
#include "app/window/window_places.h"
#include "app/window/window_registry.h"
#include "app/document/document_io.h"
#include "free/sheet/sheet_repaint.h"
#include "model/block_state.h"
#include "model/file_state.h"
#include "model/operation_keeper.h"
#include "files/sheet_names.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/text_table.h"
#include "model/generator_state.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/sjis.h"
#include "platform/text_file.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_tabs.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"

namespace files {
namespace {

// The empty sheet every new sheet starts from (151 lines).
std::string EmptySheetTemplate(std::string_view name) {
  // The result is 67 lines before the printer's name, the name itself and 83 lines after it.
  // Changing a loop count or a list entry moves every line below it to another position in the
  // sheet text.
  textfile::LineWriter w;
  w.Line(name);
  for (const char* l : {"0", "0", "30", "40", "1"}) w.Line(l);
  for (int k = 0; k < 16; ++k) w.Line("sp");
  for (int k = 0; k < 15; ++k) w.Line("%113");
  w.Line("MojiEnd");
  w.Line("96");
  w.Line("DrawEnd");
  w.Line("GroupEnd");
  // This one line holds 35 numbers: a 4, then 31 twos (one from the opening text, 30 from the
  // loop), then the three closing values.
  std::string pens = "4 2";
  for (int k = 0; k < 30; ++k) pens += " 2";
  pens += " 0 -32768 16711680";
  w.Line(pens);
  w.Line("PenWidthEnd");
  w.Line("1");
  w.Line(std::string(255, '1'));
  std::string locked(255, '0');
  // Indexes count from 0, so the 247th and 248th of the 255 characters are the ones set to '1'.
  locked[246] = locked[247] = '1';
  w.Line(locked);
  w.Line(std::string(15, '~'));
  for (int k = 0; k < 15; ++k) w.Line(std::string(16, '~'));
  w.Line("LayerEnd");
  for (const char* l : {"100", "1", "100", "TextEnd"}) w.Line(l);
  // The printer line holds the system's default printer.
  std::string printer;
  const plat::PrinterDescription& p = plat::DefaultPrinter();
  if (!p.isVirtual) sjis::FromUnicode(p.name, printer);
  // The line is written even when no real printer exists and the name is empty; without it, every
  // later line would move up by one. Longer names are cut to 31 bytes.
  w.Line(printer.substr(0, 31));
  for (const char* l : {"1", "9", "100", "1967", "1967", "1", "100", "0", "0", "0", "0", "0", "480", "15", "480",
                        "240", "96", "1", "0", "0", "0", "Aux1End", "Aux2End", "Aux3End", "6.6", "8421504",
                        "16711680", "2", "4 4 4 4 4 4 4 4 4 4 4 4 4 4 4", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"})
    w.Line(l);
  for (int k = 0; k < 15; ++k) w.Line(std::string(15, '~'));
  for (int k = 0; k < 4; ++k) w.Line(std::string(50, '~'));
  for (const char* l : {"16711680", "1", "3", "17", "2", "1", "1000", "0", "0", "0", "0", "96", "96", "5", "0",
                        "0", "0", "", "", "", "", "1", "Aux4End", "0", "0", "Aux5End", "Aux6End", "Aux7End",
                        "Aux8End", "Aux9End", "Aux10End", "Aux11End", "Aux12End", "EOF"})
    w.Line(l);
  return w.Bytes();
}

int DefaultSheetCount() {
  // Zero counts as "not set" and gives 3 sheets. Other values are forced into 1 to 255, so -2
  // gives 1 and 300 gives 255, and a new drawing has at least one sheet.
  int n = app::Environment.KA[9];
  if (n == 0) n = 3;
  return std::clamp(n, 1, 255);
}

}  // namespace

// Gives code outside this unnamed namespace the same text that NewSheetFile writes to disk.
std::string EmptySheetText(std::string_view name) { return EmptySheetTemplate(name); }

bool NewSheetFile(int s, const std::string& name, QString* error) {
  // An invalid surface number counts as success: nothing is written and error stays untouched.
  // False therefore means that the write itself failed.
  if (!sheets::ValidSurface(s)) return true;
  return textfile::WriteAll(SheetFilePath(s, name), EmptySheetTemplate(name), error);
}

void NewSheetSet(int s) {
  if (!sheets::ValidSurface(s)) return;
  sheets::SurfaceDocument& d = sheets::Doc(s);
  // The count is read once, so SheetCount and the number of names the loop sets out to create
  // agree even if the setting changes later.
  const int n = DefaultSheetCount();
  d.SheetCount = n;
  d.SheetTabs.clear();
  d.SheetTabIndex = 0;
  for (int k = 1; k <= n; ++k) {
    const std::string name = "Sheet" + std::to_string(k);
    d.SheetTabs.push_back(name);
    QString error;
    if (!NewSheetFile(s, name, &error)) {
      plat::ShowError(error);
      return;
    }
  }
}

// Window 1 sits below the main window, right of the parts box, reaching the
// available area's right and bottom edges; windows 2 to 4 open cascaded in
// the same region. Sizes are the windows' frames, title bar included.
void PlaceSheetWindow1() {
  sheets::TActForm* w = app::SheetWindow(1);
  if (!w) return;
  // Without a main form an empty rectangle goes to the placement code, so the window is still
  // placed.
  const QRect mainFrame = app::MainForm() ? app::MainForm()->frameGeometry() : QRect();
  app::PlaceFrame(w, app::SheetWindow1Frame(app::AvailableArea(w), mainFrame, app::App.FullScreen));
  w->ShowDocumentPanels();
  // Pending events are handled here, so other handlers can run before this function returns.
  // Callers must have their state ready for that.
  QApplication::processEvents();
}

void PlaceSheetWindow(int s) {
  // Window 1 has its own region and its document panels, so it never takes the cascaded placement
  // below.
  if (s == 1) return PlaceSheetWindow1();
  sheets::TActForm* w = app::SheetWindow(s);
  if (!w) return;
  const QRect mainFrame = app::MainForm() ? app::MainForm()->frameGeometry() : QRect();
  app::PlaceFrame(w, app::SheetWindowFrame(s, app::AvailableArea(w), mainFrame, app::App.FullScreen, QSize(900, 640)));
}

void NewDocument() {
  // The lowest-numbered closed drawing is taken: with 1 and 3 open, s becomes 2. Zero stays only
  // when all of them are open, and the function then leaves before it has ended any running
  // operation or changed any drawing.
  int s = 0;
  for (int k = 1; k <= sheets::SurfaceCount; ++k)
    if (!sheets::Doc(k).FileOpen) {
      s = k;
      break;
    }
  if (s == 0) {
    if (generators::Generators.OcrChartInProgress) {
      plat::MessageBox(QStringLiteral(
          "OCR保護協調曲線を作成するためには作業面が少なくとも１つ必要です。\r\n現在、４面のすべてを作図に使用されていますので、何れか１面を閉じた後、\r\n再度、OCR保護協調曲線作製を指示してください。"));
      // Clearing the flag ends the chart request, so a later New that finds no room shows the
      // ordinary message.
      generators::Generators.OcrChartInProgress = false;
    } else {
      plat::MessageBox(QStringLiteral("ＯＰＥＮできるファイルは４ファイルまでです。"));
    }
    return;
  }
  // A new document ends what runs in the other drawings: what is typed
  // there is stored, what follows the pointer given up, and the print-range
  // setting confirmed, which gives the disabled windows back.
  keeper::End(keeper::Command::NewFile);
  app::Commands.PrintRangeEdit = 0;
  sheets::SurfaceDocument& d = sheets::Doc(s);
  sheets::SheetView& v = sheets::View(s);
  v.ZoomDivisor = 30;
  v.BlockPixels = 40;
  v.ScrollColumn = v.ScrollRow = 0;
  v.ClientWidth = v.ClientHeight = v.OverviewWidth = v.OverviewHeight = 10;
  d.PrintRatio = 100;
  d.ScaleNumerator = app::Environment.KSN;
  d.ScaleDenominator = app::Environment.KSD;

  // The surface number keeps unnamed drawings apart, as in "nonamed2" for surface 2. LinkOleObject
  // copies a link to open drawings with an equal FileName, so two new drawings must not share one.
  d.FileName = "nonamed" + std::to_string(s);
  d.Title = d.FileName;
  Files.SaveFormatState[static_cast<size_t>(s)] = kFormatContainer;
  // With SkipDefaultSheets set, no sheet files are written here and SheetCount, SheetTabs and
  // SheetTabIndex keep their values.
  if (!Files.SkipDefaultSheets) NewSheetSet(s);

  if (sheets::TActForm* w = app::SheetWindow(s)) {
    w->setWindowTitle(sjis::ToUnicode(d.Title));
    if (s != 1) PlaceSheetWindow(s);
    w->show();
    // Window 1 is shown first, then lowered and placed. The placement handles pending events while
    // FileOpen is not yet set by this function, so handlers running then still see the drawing as
    // closed.
    if (s == 1) {
      w->lower();
      PlaceSheetWindow1();
    }
  }
  sheets::Surfaces.CurrentSurface = s;
  Files.FileVersion = kCurrentVersion;
  ResetSurfaceFont(s);

  d.FileOpen = true;
  d.SheetChanged = false;
  d.Modified = false;
  d.Memo.clear();
  d.DeletedSheetImageList.clear();
  // Elements are numbered from 1 and the count is one past the last, so 1 means an empty drawing.
  if (freedata::FreeDataStore.Allocated()) freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] = 1;
  freedata::Texts& tt = freedata::TextTable;
  if (!tt.used.empty()) {
    // The old count must be read before it is reset below, since it tells how far slots may be in
    // use. A count of 12 clears slots 0 to 12; the clamp keeps a bad count inside the table.
    const int top = std::clamp(tt.UsedCount[static_cast<size_t>(s)], 0, freedata::LastTextSlot);
    for (int k = 0; k <= top; ++k) tt.Used(k, s) = 0;
  }
  tt.UsedCount[static_cast<size_t>(s)] = 0;
  freedata::GroupTable.HighestGroupNumber[static_cast<size_t>(s)] = 0;
  // Only layers 1 to 240 are reset; entries above 240 are not touched by this loop.
  for (int layer = 1; layer <= 240; ++layer) {
    d.LayerVisible[layer] = 1;
    d.LayerLocked[layer] = 0;
    d.LayerName[layer].clear();
  }
  app::RefreshLayerForm();
  for (int n = 0; n <= 100; ++n) d.ImageUsed[n] = 0;
  d.ImageCount = 0;
  v.ScrollColumn = v.ScrollRow = 0;
  v.HScrollPos = v.VScrollPos = 0;
  app::SheetControlsChanged(s);

  const plat::PrinterDescription& p = plat::DefaultPrinter();
  if (!p.isVirtual) {
    // The coarser direction decides: a 600 by 300 dpi printer is scaled from 300. With a virtual
    // printer this block is skipped and both values stay as they were.
    const double scale = plat::PrinterScaleOf(std::min(p.dpiX, p.dpiY));
    sheets::Surfaces.PrinterScale = scale;
    sheets::Surfaces.PrinterFactor = scale / 1180.0;
  }
  app::ApplyPaperToPrinter(app::ChosenPaperIndex(), app::OrientationToApply);
  // The paper outline is shown from now on, the virtual printer's page
  // standing in when no printer is installed.
  block::BlockMode.PrintRangeShown = true;
  block::DrawPaperOutline(s, 1);
  // The tab strip shows the new sheets now that the document is open.
  if (sheets::TActForm* w = app::SheetWindow(s); w && w->TabControl1) w->TabControl1->TabsChanged();
}

}  // namespace files
