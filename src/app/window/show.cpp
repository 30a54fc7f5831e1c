// First showing of the main window: layout, settings, command line.
#include "model/app_state.h"
#include "model/environment.h"
#include "app/settings/environment_apply.h"
#include "app/document/document_io.h"
#include "app/window/main_window.h"
#include "app/settings/registry_state.h"
#include "app/window/window_places.h"
#include "app/window/window_registry.h"
#include "block/ui/device_chooser.h"
#include "block/ui/parts_box.h"
#include "parts/parts_box_state.h"
#include "sheets/sheet_window.h"
#include "platform/printer_info.h"
#include "platform/sjis.h"
#include "model/surface_state.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>

namespace app {
namespace {

QRect ScreenRect(QWidget* w) {
  QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  return s ? s->geometry() : QRect(0, 0, 1920, 1080);
}

// Puts a window back at its stored place (a frame position, as it was
// recorded), moved onto the available screen area when it lies outside.
void KeepOnScreen(QWidget* w, const WindowPlace& p) {
  const QRect frame(QPoint(p.left, p.top), w->frameGeometry().size());
  MoveFrame(w, InsideArea(frame, AvailableArea(w)).topLeft());
  w->setVisible(p.visible);
}

// The position is the frame's, the size the client's, as they are
// recorded at shut-down: a restart restores exactly what was stored.
void PlaceOverview(TForm1* f, int left, int width, int height, int top, int toolBarsEnd = 0) {
  QWidget* v = Windows.Viewer;
  if (!v) return;
  OverviewPlacement(ScreenRect(f).width(), left, width, toolBarsEnd);
  v->resize(width, height);
  const QMargins m = FrameMargins(v);
  const QRect frame(left, top, v->width() + m.left() + m.right(), v->height() + m.top() + m.bottom());
  MoveFrame(v, InsideArea(frame, AvailableArea(v)).topLeft());
}

}  // namespace

// The parts box and the drawing-tool palette stand below the main window
// at the left edge, the palette under the box (beside it on a short screen).
void TForm1::PlacePalettes() {
  const QRect area = AvailableArea(this);
  const int top = std::max(area.top(), frameGeometry().bottom() + 1);
  if (QWidget* pb = Windows.Form2) {
    MoveFrame(pb, QPoint(area.left(), top));
    pb->setVisible(true);
    if (QWidget* tp = Windows.Form4) {
      // Under the box when the palette fits there whole; on a short screen
      // beside it, since a palette pulled up over the box would hide its parts.
      const QRect box = pb->frameGeometry();
      const QMargins m = FrameMargins(tp);
      const int tall = tp->height() + m.top() + m.bottom();
      MoveFrame(tp, box.bottom() + tall <= area.bottom() ? QPoint(area.left(), box.bottom() + 1)
                                                         : QPoint(box.right() + 1, box.top()));
      tp->setVisible(true);
    }
  } else if (QWidget* tp = Windows.Form4) {
    MoveFrame(tp, QPoint(area.left(), top));
    tp->setVisible(true);
  }
}

void TForm1::FormShow(const QStringList& arguments) {
  shownOnce_ = true;  // run once, whether the show event or a caller ran it first
  // 1.-3.
  PlacePalettes();
  PlaceOverview(this, 850, 170, height(), 0, ToolBarWrapWidth());
  if (Windows.Viewer) Windows.Viewer->setVisible(true);
  App.HintShown = true;
  // 4.-7.
  ReadLayoutAndSettings();
  // The parts box shows the category and page of last time.
  if (Layout.PartsCategory >= 1 && Layout.PartsCategory <= 10) block::PartsBox.PartsCategory = Layout.PartsCategory;
  if (Layout.PartsPage >= 1 && Layout.PartsPage <= 10) block::PartsBox.PartsPage = Layout.PartsPage;
  PlacePalettes();
  if (Layout.OverviewRead) {
    PlaceOverview(this, Layout.Overview.left, Layout.Overview.width, Layout.Overview.height, Layout.Overview.top);
    if (Windows.Viewer) Windows.Viewer->setVisible(true);  // shown whatever was stored
  }
  if (Layout.ToolBarPlacesRead) {
    std::array<QPoint, 12> places{};
    for (int t = 1; t <= 11; ++t)
      places[static_cast<size_t>(t)] = QPoint(Layout.ToolBars[static_cast<size_t>(t)].left, Layout.ToolBars[static_cast<size_t>(t)].top);
    PlaceToolBars(places);
  }
  if (Layout.ToolBarsRead) {
    for (int t = 1; t <= 11; ++t) ToolBar[static_cast<size_t>(t)]->setVisible(Layout.ToolBars[static_cast<size_t>(t)].visible);
  }
  if (Layout.PartChooserRead && Windows.SelectTerm) KeepOnScreen(Windows.SelectTerm, Layout.PartChooser);
  if (Layout.LayerWindowRead && Windows.Layer) KeepOnScreen(Windows.Layer, Layout.LayerWindow);
  // 8.
  if (App.MigratedThisStart) {
    sjis::FromUnicode(App.DataFolder, Environment.BAF = {});
    sjis::FromUnicode(App.PartsFolder, Environment.KAS[1] = {});
  }
  if (Environment.BAF.empty()) sjis::FromUnicode(App.PartsFolder, Environment.BAF);
  if (Environment.KAS[1].empty()) sjis::FromUnicode(App.PartsFolder, Environment.KAS[1]);
  // 9.
  const std::vector<int> papers = plat::GetPaperNumbers();
  App.PaperListPosition = 0;
  if (auto it = std::find(papers.begin(), papers.end(), Environment.KPS); it != papers.end())
    App.PaperListPosition = static_cast<int>(it - papers.begin());
  // 10.
  ApplyEnvironmentAtStart(this);
  // 11.
  SetHintDisplay(App.HintShown ? 1 : 0);
  // 12.
  block::SetPartsCategoryButton(block::PartsBox.PartsCategory);
  block::SetPartsPageButton(block::PartsBox.PartsPage);
  if (block::TForm2* pb = block::PartsBoxForm(); pb && pb->isVisible()) pb->FormPaint();  // shown before the page was known
  // 13.
  if (Windows.Form2) Windows.Form2->show();
  if (Windows.Form4) Windows.Form4->show();
  if (Windows.Viewer) Windows.Viewer->show();
  // The part chooser was made before its page was read.
  if (auto* st = dynamic_cast<block::TSelectTerm*>(Windows.SelectTerm); st && st->PageControl1) {
    const int page = App.PartChooserPage;
    if (page >= 0 && page < st->PageControl1->count()) st->PageControl1->setCurrentIndex(page);
    if (st->isVisible()) st->raise();
  }
  // 14.
  App.CommandLinePath = CommandLinePath(arguments, QString());
  if (!App.CommandLinePath.empty()) {
    App.CommandLineFlag = true;
    files::OpenDocument(1);
  }
  // 15.
  for (int s = 1; s <= 4; ++s)
    if (sheets::TActForm* w = SheetWindow(s); w && w->Memo2) w->Memo2->clear();
  // 16.-17.
  sheets::Surfaces.CurrentSurface = 1;
  setWindowTitle(QStringLiteral("KORVAL3.00"));
}

}  // namespace app
