#include "app/window/windows.h"
#include "app/commands/commands.h"

#include "app/install/free_edit_install.h"
#include "app/install/free_input_install.h"
#include "app/install/operations_install.h"
#include "app/install/free_render_install.h"
#include "app/install/paint_install.h"
#include "app/install/print_install.h"
#include "free/input/ui/tool_palette.h"
#include "app/install/exchange_install.h"
#include "app/install/generator_install.h"
#include "app/settings/layer_window.h"
#include "app/window/main_window.h"
#include "block/ui/device_chooser.h"
#include "block/ui/parts_box.h"
#include "generators/ui/ocr_chart_command.h"
#include "app/document/merge_window.h"
#include "app/window/window_places.h"
#include "sheets/overview.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "text/ui/dot_form.h"
#include "text/ui/font_form.h"
#include "text/ui/free_text_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QWidget>

#include "app/install/free_transform_install.h"
#include "app/settings/setting_switches.h"
#include "app/install/table_install.h"
#include "app/commands/table_editor_window.h"

namespace app {

bool CreateLongLivedWindows() {
  // The engines' window services, before any window builds its commands.
  InstallFreeEditHooks();
  InstallFreeRenderHooks();
  textui::InstallTextHooks();
  InstallFreeInputHooks();
  InstallFreeTransformHooks();
  InstallPaintHooks();
  // The chart panel first: the print-range confirmation wraps its button.
  generators::InstallCoordinationChartHooks();
  sheets::Hook.PrinterItemClick = [] { PrinterItemClick(); };
  InstallPrintHooks();
  InstallExchangeHooks();
  InstallTableHooks();
  InstallGeneratorHooks();
  RegisterOperations();
  // 1. The main window; its creation is the start-up.
  Windows.Form1 = new TForm1;
  if (!Windows.Form1->FormCreate()) return false;
  KeepWindowsOnScreen(Windows.Form1);
  // 2. The parts box.
  Windows.Form2 = new block::TForm2;
  // 3. The drawing-tool palette.
  Windows.Form4 = new freeinput::TForm4;
  // Its menu item "座標を表示" follows the coordinate display like the main window's.
  RegisterCoordinateToggleItem(Windows.Form4->findChild<QAction*>(QStringLiteral("K3")));
  // 4.-7. The four sheet windows.
  for (int s = 1; s <= 4; ++s) Windows.ActForm[static_cast<size_t>(s)] = new sheets::TActForm(s);
  // Window 1's lock button on its floating panel blinks with the tool bar's.
  RegisterLockIndicator(Windows.ActForm[1]->findChild<QAbstractButton*>(QStringLiteral("SpeedButton66")), {}, {});
  // 8. The text editor.
  Windows.FreeTextForm = textui::CreateFreeTextForm();
  // 9. The layer dialog.
  Windows.Layer = new TLayer;
  // 10. The overview window.
  Windows.Viewer = new sheets::TViewer;
  // Its place is at the right end of the main window's bar.
  Windows.Viewer->setProperty(kOverBarProperty, true);
  // 11. The font dialog, hidden.
  Windows.FontForm0 = textui::CreateFontForm0();
  // 12. The continuous-printing window, hidden.
  Windows.ConPrnForm = files::CreateMergeWindow();
  // 13. The header and footer editor comes with its subsystem.
  // 14. The point-settings palette, hidden.
  Windows.DotForm = textui::CreateDotForm();
  // 15. The device-name part chooser, hidden.
  Windows.SelectTerm = new block::TSelectTerm;
  // 16. Print view comes with its subsystem.
  // 17. The table editor window, hidden until a table is edited.
  Windows.HyoEditForm = CreateTableEditorWindow();
  return true;
}

}  // namespace app
