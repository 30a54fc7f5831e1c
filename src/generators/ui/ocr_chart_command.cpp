// The coordination chart command: the emptiness test, the table dialog,
// paper and layer set-up, the drawing and the finish; the chart panel of
// the sheet windows that brings the table back for a re-edit.
#include "generators/ui/ocr_chart_command.h"

#include "generators/chart/ocr_chart.h"
#include "model/generator_state.h"
#include "generators/ui/grid_dialog.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "platform/ui/window_roles.h"
#include "sheets/long_lived_windows.h"
#include "sheets/main_window_hooks.h"
#include "sheets/overview.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"

#include <QLineEdit>
#include <QPalette>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace generators {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

void NameLayer(int s, int layer, const char* name) {
  if (sheets::MainHook.ToggleLayerLock) sheets::MainHook.ToggleLayerLock(layer);
  sheets::Doc(s).LayerName[layer] = sjis::FromUtf8(name);
}

}  // namespace

bool SheetEmptyForChart(int s) {
  if (!sheets::ValidSurface(s)) return false;
  const freedata::Store& st = freedata::FreeDataStore;
  if (st.Allocated()) {
    const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData);
    for (int i = 1; i < count; ++i)
      if (!st.At(s, i).Deleted()) return false;
  }
  block::Grid& g = block::BlockGrid();
  for (int level = 0; level < block::kLevels; ++level)
    for (int r = 0; r <= block::LastBlockRow; ++r)
      for (int c = 0; c <= block::LastBlockColumn; ++c)
        if (g.Cell(s, level, c, r).Part != 0) return false;
  for (int r = 0; r <= block::LastBlockRow; ++r)
    for (int c = 0; c <= block::LastBlockColumn; ++c)
      for (char ch : g.Text(s, c, r))
        if (ch != ' ') return false;
  return true;
}

void ShowOcrPanel(int s, int mode) {
  sheets::TActForm* f = sheets::SheetWindow(s);
  if (!sheets::ValidSurface(s) || !f || !f->Panel9 || (mode != 0 && mode != 1)) return;
  auto* button = f->Panel9->findChild<QToolButton*>(QStringLiteral("SpeedButton94"));
  auto* setup = f->Panel9->findChild<QToolButton*>(QStringLiteral("SpeedButton114"));
  if (button) {
    button->setText(mode == 0 ? U("保護協調曲線\n数値表再編集") : U("印刷範囲の設定確定"));
    button->setGeometry(4, 21, 134, mode == 0 ? 65 : 32);
    button->setEnabled(true);
    button->show();
  }
  const int left = mode == 0 ? 3 : 50;
  const int top = s == 1 ? (mode == 0 ? 250 : 50) : 5;
  // The print range's panel is the mode's only way on, and the windows that
  // stay on top (the drawing-tool palette starts over window 1's corner)
  // would cover it inside the sheet window: it floats above them, at the
  // same place of the sheet. The chart's panel lies inside the sheet.
  const bool floating = mode == 1;
  if (f->Panel9->isWindow() != floating) {
    f->Panel9->setWindowFlags(floating ? Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint : Qt::Widget);
  }
  // Escape anywhere leaves the mode as the panel's button does.
  plat::SetModePanel(f->Panel9, floating ? std::function<void()>([s] {
    if (sheets::Hook.HandleOcrPanelButton) sheets::Hook.HandleOcrPanelButton(s);
  })
                                         : std::function<void()>());
  if (floating) {
    f->Panel9->setGeometry(QRect(f->mapToGlobal(QPoint(left, top)), QSize(140, 89)));
  } else {
    // At its place of the sheet, or beside the palettes that lie over it.
    f->Panel9->resize(140, 89);
    sheets::PlacePanelInView(f, f->Panel9, QPoint(left, top));
  }
  f->Panel9->setAutoFillBackground(true);
  QPalette pal = f->Panel9->palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Shadow));
  f->Panel9->setPalette(pal);
  f->Panel9->show();
  f->Panel9->raise();
  f->Panel9->setEnabled(true);
  if (!setup) return;
  if (mode == 0) {
    setup->hide();
  } else {
    setup->setText(U("プリンタ・用紙の設定"));
    setup->setGeometry(4, 53, 134, 32);
    setup->setEnabled(true);
    setup->show();
  }
}

void MakeOcrChart() {
  const int w = sheets::CurrentSurface();
  if (!sheets::ValidSurface(w)) return;
  bool anyOpen = false;
  for (int s = 1; s <= sheets::SurfaceCount; ++s) anyOpen = anyOpen || sheets::Doc(s).FileOpen;
  if (!anyOpen || !freedata::FreeDataStore.Allocated()) return;
  OcrChartData& c = Chart(w);
  const bool reedit = c.OcrChartPresent;
  if (!reedit) {
    if (!SheetEmptyForChart(w)) {
      plat::MessageBox(U("OCR保護協調図の新規作成について\n\r\n\r  ◇新規の場合は編集面に図形や文字があると作成できません。\n\r\n\r"
                         "  ◇万一、作成できない場合は新規Sheetを挿入して作成してください。\n\r\n\r"
                         "  ◇OCR保護協調図を作成した後からは自由に図形や文字を描画できます。"),
                       plat::MbButtons::Ok, plat::MbIcon::Information, U("Message by KORVAL2"));
      return;
    }
    Generators.OcrChartInProgress = true;
  }
  {
    TAboutBox box(3, sheets::MainHook.Widget ? sheets::MainHook.Widget() : nullptr);
    box.exec();
  }
  // What the chart adds must fit before anything of the sheet changes.
  ChartItems items;
  if (reedit) {
    AddOcrCurves(items, c, c.OcrJeaFormat == 1);
  } else {
    AddJeaGrid(items, c);
    AddStandardGrid(items, c);
    AddTitleBlock(items);
    AddSettingsTable(items, c);
    AddOcrCurves(items, c, c.OcrJeaFormat == 1);
  }
  if (!HasRoomFor(w, items)) {
    Generators.OcrChartInProgress = false;
    plat::MessageBox(U("図形または文字の数が上限に達するため、保護協調図を作成できません。\r\n"
                       "不要な図形を削除するか、新規Sheetに作成してください。"),
                     plat::MbButtons::Ok, plat::MbIcon::Warning);
    return;
  }
  ShowOcrPanel(w, 0);
  sheets::SurfaceDocument& d = sheets::Doc(w);
  const bool jea = c.OcrJeaFormat == 1;
  d.Orientation = jea ? 1 : 2;
  for (int layer : {2, 3, 5}) d.LayerVisible[layer] = jea ? 0 : 1;
  d.LayerVisible[6] = jea ? 1 : 0;
  d.PaperCode = 9;
  d.PrintRatio = 49;
  if (sheets::MainHook.ShowPrintRatio) sheets::MainHook.ShowPrintRatio(d.PrintRatio);
  if (reedit) {
    RedrawOcrCurves(w);
  } else {
    if (!jea) std::swap(d.PageWidth, d.PageHeight);
    sheets::CurrentSurface() = w;
    NameLayer(w, 2, "設定表");
    NameLayer(w, 3, "外枠");
    NameLayer(w, 5, "対数G");
    NameLayer(w, 6, "対数G 日電協準拠");
    AppendChartItems(w, items);
  }
  // The chart is not undone step by step: the history starts afresh.
  undo::UndoStore.UndoTop = 1;
  undo::UndoStore.RedoLimit = 1;
  undo::SetUndoControls(false);
  undo::SetRedoControls(false);
  Generators.OcrChartInProgress = false;
  c.OcrChartPresent = false;
  d.Modified = true;
  sheets::CurrentSurface() = w;
  if (sheets::MainHook.RefreshLayerForm) sheets::MainHook.RefreshLayerForm();
  if (sheets::MainHook.ShowZoomedLineWidthOn) sheets::MainHook.ShowZoomedLineWidthOn();
  sheets::CurrentSurface() = w;
  if (sheets::MainHook.RepaintSurface) sheets::MainHook.RepaintSurface(w);
  sheets::RedrawOverview();
}

void HandleOcrPanelButton(int s) {
  if (!sheets::ValidSurface(s)) return;
  Chart(s).OcrChartPresent = true;
  Chart(s).OcrTableConfirmed = 1;
  sheets::CurrentSurface() = s;
  MakeOcrChart();
}

void InstallCoordinationChartHooks() {
  sheets::Hook.HandleOcrPanelButton = HandleOcrPanelButton;
}

}  // namespace generators
