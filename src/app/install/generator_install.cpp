/*
 * Runs the generator commands and gives the focus back to the current sheet after those that draw
 * or erase. The grounding run and its eraser share Live.GroundingWiresDrawn, which decides whether
 * the main window's draw item is enabled. The installer fills the grounding code's block-column
 * entry and installs its routers.
 */
#include "app/install/generator_install.h"

#include "app/window/main_form.h"
#include "app/document/sheet_file_windows.h"
#include "app/window/window_registry.h"
#include "free/block_mode/placement.h"
#include "generators/grounding/grounding.h"
#include "generators/templates/cubicle_pole.h"
#include "generators/templates/title_blocks.h"
#include "generators/ui/grid_dialog.h"
#include "model/circuit_schedule.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"

#include <QAction>
#include <QApplication>

namespace app {

namespace {

void FocusCurrentSheet() {
  const int s = sheets::CurrentSurface();
  // A missing, hidden or disabled sheet window is passed over, and the focus then stays where it
  // is.
  if (sheets::TActForm* w = SheetWindow(s); w && w->isVisible() && w->isEnabled()) sheets::FocusSheetWindow(s);
}

}  // namespace

void ShowGroundingCommands() {
  if (TMainForm* f = MainForm())
    if (f->N149) f->N149->setEnabled(!Live.GroundingWiresDrawn);
  files::ShowGroundingWireButton();
}

void DrawGroundingWiresCommand() {
  generators::DrawGroundingWires();
  Live.GroundingWiresDrawn = true;
  // Reads the flag set just above; called before that, it would leave N149 as it was before the
  // run.
  ShowGroundingCommands();
  FocusCurrentSheet();
}

void EraseGroundingWiresCommand() {
  // A surface number above the sheet count leaves the wires, the flag and the focus as they are.
  if (sheets::CurrentSurface() > sheets::SurfaceCount) return;
  generators::EraseGroundingWires();
  Live.GroundingWiresDrawn = false;
  ShowGroundingCommands();
  FocusCurrentSheet();
}

void TitleBlockCommand(int pattern) {
  generators::MakeTitleBlock(pattern);
  FocusCurrentSheet();
}

void CubicleCommand(int panels) {
  generators::MakeCubicleOutline(panels);
  FocusCurrentSheet();
}

void ServicePoleCommand() {
  generators::MakeServicePole();
  FocusCurrentSheet();
}

void VersionBoxCommand() {
  generators::Schedule.AboutBoxMode = 0;
  generators::ShowGridDialogModal(0, nullptr);
}

void InstallGeneratorHooks() {
  generators::GroundingWindows.InsertBlockColumn = sheets::InsertBlockColumn;
  generators::InstallGroundingRouters();
}

}  // namespace app
