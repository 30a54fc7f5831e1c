#include "app/document/sheet_file_windows.h"

#include "app/commands/commands.h"
#include "app/settings/layer_window.h"
#include "app/settings/setting_switches.h"
#include "app/window/window_registry.h"
#include "model/file_state.h"
#include "model/generator_state.h"
#include "generators/ui/ocr_chart_command.h"
#include "model/live_settings.h"
#include "sheets/overview.h"
#include "sheets/sheet_tabs.h"
#include "sheets/sheet_window.h"

#include <QToolButton>

namespace files {

void ShowReadSheet(int s) {
  if (!Files.SkipSheetRefresh) sheets::RedrawOverview();
  app::RefreshLayerForm();
  if (generators::Chart(s).OcrChartPresent) {
    generators::ShowOcrPanel(s, 0);
    app::ShowZoomedLineWidthOn();
  }
  app::SheetControlsChanged(s);
  ShowGroundingWireButton();
  // The tab strip paints the drawing's sheets, which were just read.
  if (sheets::TActForm* w = app::SheetWindow(s); w && w->TabControl1) w->TabControl1->TabsChanged();
}

void ShowGroundingWireButton() {
  // Window 1's button of the grounding-wire drawing follows the sheet's
  // grounding-wire state; a command this build lacks stays disabled.
  sheets::TActForm* w = app::SheetWindow(1);
  QToolButton* b = w ? w->Button(QStringLiteral("SpeedButton80")) : nullptr;
  if (!b || b->property("missingCommand").toBool()) return;
  b->setEnabled(!app::Live.GroundingWiresDrawn);
}

}  // namespace files
