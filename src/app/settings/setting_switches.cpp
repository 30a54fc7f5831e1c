/*
 * Changes the program-wide switches and keeps the check marks and captions that show them in step.
 * A Set function typically stores the value in Live or another global, repaints where the drawing
 * depends on it, and calls ShowMark. The Show functions for the snap mode, the block separators
 * and the coordinate scale update only the display, for callers that have changed the value
 * themselves. The value is stored before the repaint, since the sheets are to be drawn with the
 * new one.
 */
#include "app/settings/setting_switches.h"

#include "model/command_state.h"
#include "model/live_settings.h"
#include "app/window/main_form.h"
#include "app/window/window_registry.h"
#include "free/geometry/snap_state.h"
#include "print/figures/figure_library.h"
#include "print/ui/figure_library_window.h"
#include "sheets/sheet_controller.h"
#include "model/surface_state.h"
#include "sheets/sheet_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QPointer>
#include <vector>

namespace app {
namespace {

// A function-local static is built on first use, so items can register at any time. QPointer turns
// null when its action is destroyed, so a closed palette leaves no dangling entry.
std::vector<QPointer<QAction>>& CoordinateToggleItems() {
  static std::vector<QPointer<QAction>> items;
  return items;
}

}  // namespace

void RegisterCoordinateToggleItem(QAction* item) {
  if (item) CoordinateToggleItems().push_back(item);
}

void SelectSnapMode(int mode) {
  // When ApplySnapMode refuses the mode, the marks stay on the old one.
  if (!freegeom::ApplySnapMode(mode)) return;
  ShowSnapMode(mode);
}

void ShowSnapMode(int mode) {
  if (mode < 0 || mode > 6) return;
  ShowMark(Mark::SnapMode, mode);
  // The figure library, open for loading, ticks "格子点スナップ" exactly for grid snap.
  if (printui::TFigureLibraryForm* lib = printui::FigureLibrary();
      lib && lib->isVisible() && !printfig::Library.registerMode && lib->GridSnapCheck)
    lib->GridSnapCheck->setChecked(mode == 1);
}

// The caption is the number followed by fixed text, so 4 gives "4分割スナップ". The main window, a sheet
// window or the item itself may not exist, hence the check at each step.
void ShowDivideCount(int n) {
  const QString caption = QString::number(n) + QStringLiteral("分割スナップ");
  if (MainForm())
    if (QAction* a = MainForm()->Item(QStringLiteral("N113"))) a->setText(caption);
  for (int s = 1; s <= sheets::SurfaceCount; ++s)
    if (sheets::TActForm* w = SheetWindow(s))
      if (QAction* a = w->Item(QStringLiteral("N62"))) a->setText(caption);
}

void SetSnapTolerance(int pixels) {
  freegeom::Snap.SnapRadius = pixels;
  ShowMark(Mark::SnapTolerance, pixels);
}

void SetMoveAmountDisplay(int on) {
  Live.ShowMoveAmount = on != 0;
  ShowMark(Mark::MoveAmount, on != 0 ? 1 : 0);
}

void SetBlockSeparatorStyle(int style) {
  // Choosing the current style again ends here and saves repainting every sheet. A caller that has
  // already written Live.BlockSeparatorStyle must use ShowBlockSeparatorMark, as this would return
  // without marking anything.
  if (Live.BlockSeparatorStyle == style) return;
  Live.BlockSeparatorStyle = style;
  ShowBlockSeparatorMark(style);
  RepaintAllSurfaces();
}

void ShowBlockSeparatorMark(int style) { ShowMark(Mark::BlockSeparator, style); }

void ShowCoordinateScale(bool on) {
  ShowMark(Mark::CoordinateScale, on ? 1 : 0);
  // The caption names the next action, not the present state: while the scale is on, it offers to
  // hide it.
  const QString caption = on ? QStringLiteral("座標を非表示") : QStringLiteral("座標を表示");
  for (const QPointer<QAction>& a : CoordinateToggleItems())
    if (a) a->setText(caption);
}

// Leaves each sheet's origin where it was, unlike ToggleCoordinateScale, which moves it to 0,0
// when turning the scale on.
void SetCoordinateScaleAll(bool on) {
  const int current = sheets::Surfaces.CurrentSurface;
  if (sheets::ValidSurface(current)) sheets::Doc(current).CoordOriginShown = on;
  for (int s = 1; s <= sheets::SurfaceCount; ++s) {
    sheets::Doc(s).CoordOriginShown = on;
    RepaintSurface(s);
  }
  ShowCoordinateScale(on);
}

void ToggleCoordinateScale() {
  const int w = sheets::Surfaces.CurrentSurface;
  if (!sheets::ValidSurface(w)) return;
  sheets::SurfaceDocument& d = sheets::Doc(w);
  if (d.CoordOriginShown) {
    d.CoordOriginShown = false;
    RepaintSurface(w);
    ShowCoordinateScale(false);
  } else {
    d.CoordOriginShown = true;
    // The origin is reset before the repaint so that the scale is drawn from 0,0 at once.
    d.CoordOriginX = 0;
    d.CoordOriginY = 0;
    RepaintSurface(w);
    ShowCoordinateScale(true);
  }
}

void SetOriginPickKind(int kind) {
  // Only kind 1 allows any point; every other number counts as 0, for the value and the mark
  // alike.
  Live.CoordOriginAnyPoint = kind == 1;
  ShowMark(Mark::OriginPick, kind == 1 ? 1 : 0);
}

namespace {
void SetZoomedLineWidth(bool on) {
  Live.ZoomedLineWidth = on;
  RepaintOpenSurfaces();
  ShowMark(Mark::ZoomedLineWidth, on ? 1 : 0);
}
}  // namespace

void ShowZoomedLineWidthOn() { SetZoomedLineWidth(true); }
void ShowZoomedLineWidthOff() { SetZoomedLineWidth(false); }

void SetPrintWidthRatio(int on) {
  Live.PrintWidthFollowsRatio = on != 0;
  ShowMark(Mark::PrintWidthRatio, on != 0 ? 1 : 0);
}

void SetDrawingAidOn() {
  Live.DrawingAid = true;
  ShowMark(Mark::DrawingAid, 1);
}

void SetDrawingAidOff() {
  Live.DrawingAid = false;
  ShowMark(Mark::DrawingAid, 0);
}

void ShowSelectedPartOn() {
  Live.ShowSelectedPart = true;
  ShowMark(Mark::SelectedPart, 1);
}

void ShowSelectedPartOff() {
  Live.ShowSelectedPart = false;
  ShowMark(Mark::SelectedPart, 0);
}

void SetProportionalTransform(int on) {
  Live.KeepRatio = on != 0;
  ShowMark(Mark::ProportionalTransform, on != 0 ? 1 : 0);
}

void SetGroupedTextScale(int on) {
  // Normalised to 0 or 1 because the stored number is passed on as the mark's value: an argument
  // of 5 marks item 1.
  Commands.ScaleGroupedText = on != 0 ? 1 : 0;
  ShowMark(Mark::GroupedTextScale, Commands.ScaleGroupedText);
}

}  // namespace app
