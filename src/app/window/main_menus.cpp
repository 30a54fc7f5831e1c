// The main window's menus, tool bars and shortcut keys, and where each
// command goes.
#include "model/app_state.h"
#include "model/command_state.h"
#include "app/document/excel_import_command.h"
#include "app/commands/commands.h"
#include "app/window/help_menu.h"
#include "app/commands/input_form.h"
#include "app/install/exchange_install.h"
#include "app/install/generator_install.h"
#include "exchange/metafile_copy.h"
#include "exchange/paste_buffer.h"
#include "free/transform/draw_order.h"
#include "free/transform/scale.h"
#include "model/live_settings.h"
#include "app/window/main_window.h"
#include "free/paint/ui/paint_pat.h"
#include "app/window/not_available.h"
#include "free/text_edit/text_search.h"
#include "text/ui/dot_form.h"
#include "app/document/ole_link.h"
#include "app/install/select_install.h"
#include "app/settings/setting_switches.h"
#include "app/window/window_registry.h"
#include "app/install/free_input_install.h"
#include "app/install/print_install.h"
#include "print/job/print_sheets.h"
#include "free/input/free_input.h"
#include "model/fitting_settings.h"
#include "generators/ui/arch_palette.h"
#include "free/input/input_hooks.h"
#include "free/input/input_state.h"
#include "free/input/ui/value_input_form.h"
#include "model/free_edit_state.h"
#include "model/free_mode_state.h"
#include "sheets/sheet_hooks.h"
#include "model/block_state.h"
#include "free/block_mode/block_tools.h"
#include "block/ui/parts_box.h"
#include "sheets/sheet_window.h"
#include "generators/ui/grid_dialog.h"
#include "generators/ui/ocr_chart_command.h"
#include "app/document/document_io.h"
#include "free/arrange/align.h"
#include "free/arrange/corners.h"
#include "free/edit/groups.h"
#include "free/lineproc/envelope/envelope.h"
#include "free/lineproc/line_ends.h"
#include "free/geometry/line_width.h"
#include "model/selection_state.h"
#include "model/surface_state.h"
#include "app/document/dxf_export.h"
#include "app/document/pdf_export.h"
#include "exchange/pdf/pdf_settings.h"
#include "free/edit/undo_replay.h"
#include "sheets/rotation_palette.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace app {
namespace {

// Indexed by bar number; entry 0 is blank because the bars count from 1. BuildBars uses these as
// the bars' titles.
const char* const kToolBarCaptions[14] = {
    "",           "ファイル TOOL", "UNDO TOOL", "グループ TOOL", "ロック TOOL",    "編集１ TOOL", "作図・描画 TOOL",
    "編集２ TOOL", "ToolBar8",     "BF変換",    "FILTER TOOL",  "座標 TOOL",     "メニュー",    "ToolBar13"};

// The sixteen basic colours, then the fixed pens, "任意色" and a blank.
const char* const kColourItems[26] = {"黒色", "青色", "赤色", "赤紫",     "黄緑",     "水色", "黄色", "白色", "灰色",
                                      "銀色", "茶色", "オリーブ", "緑色", "青緑", "紺色", "紫色", "PEN1", "PEN2",
                                      "PEN3", "PEN4", "PEN5", "PEN6",     "PEN7",     "PEN8", "任意色", " "};

// Indexed by menu number 1 to 8, the same index as PopupMenu and MenuButton. The order on screen
// differs and is set in BuildBars.
const char* const kMenuCaptions[9] = {"",          "ファイル(&F)", "編集(&E)",  "B図形編集(&B)", "F図形編集(&Z)",
                                      "F作図(&D)", "表示(&V)",     "設定(&C)",  "ヘルプ(&H)"};

// Captions hold Japanese text and must go through UTF-8. Object names and key strings are plain
// ASCII, which is why fromLatin1 is enough for those.
QString Utf(const char* s) { return QString::fromUtf8(s); }
// Read at the moment a command runs. The closures below call it in their bodies, so a menu item
// built once acts on whichever sheet is current when it is chosen.
int W() { return sheets::Surfaces.CurrentSurface; }

// Grouping and ungrouping the selection of the current sheet window; the
// keyboard goes back to that window.
std::function<void()> GroupCommand(bool group) {
  // Only the choice between grouping and ungrouping is fixed here; the sheet is looked up on each
  // run. The same closure serves the menu, the tool button and the shortcut.
  return [group] {
    if (group) freeedit::GroupSelection(W());
    else freeedit::UngroupSelection(W());
    FocusActiveSheet();
  };
}

// An arrange command on the current sheet window (the tool buttons then
// give the keyboard back to that window).
std::function<void()> ArrangeCommand(void (*command)(int)) {
  // The command is a plain function taking the sheet number. Unlike GroupCommand, nothing here
  // moves the keyboard, so a menu or shortcut that uses this leaves the focus to the command
  // itself.
  return [command] { command(W()); };
}

// The drawing tool of a Draw menu item (or shortcut): the palette's selector
// of its code, then the palette button that belongs to it is pressed.
struct DrawToolItem {
  // Object name of the menu item; DrawTool searches the table by it.
  const char* name;
  // Mostly the number handed to SetFreeTool. A negative code is a variant of the positive one and
  // is translated in RunDrawTool, so it must have its own case there.
  int code;
  // Name passed to the palette hook after the tool is selected. Code 0 ignores this field, because
  // three buttons are pressed for it.
  const char* button;
};
// The names have to match those in BuildDrawMenu and in the DrawTool calls of BuildShortcuts. A
// name missing here still gets a menu item, but choosing it reports that the function is not
// available.
const DrawToolItem kDrawTools[] = {
    {"N46", 0, "IndicateButton"},        {"N34", 1, "FreeLinehvSpeedButton"}, {"L1", 2, "FreeLineSpeedButton"},
    {"N35", 3, "FreeRectSpeedButton"},   {"N36", 4, "SpeedButton2"},          {"N37", 10, "CircleSpeedButton"},
    {"N40", -10, "SpeedButton14"},       {"N38", 20, "EllipseSpeedButton"},   {"N39", 15, "EncoSpeedButton"},
    {"N42", 17, "SpeedButton5"},         {"N41", 18, "SpeedButton8"},         {"N50", 51, "SpeedButton4"},
    {"N48", 50, "FreeMojiSpeedButton"},  {"N49", -50, "SpeedButton23"},       {"N154", 7, "SpeedButton15"},
    {"N155", 6, "SpeedButton46"},        {"S6", 8, "SplineButton"},           {"N156", 9, "SpeedButton19"},
    {"N162", 12, "SpeedButton26"},       {"N67", 103, "SpeedButton7"},        {"N68", 104, "SpeedButton9"},
    {"N69", 110, "SpeedButton6"},        {"N70", 121, "SpeedButton1"},        {"N22", 113, "SpeedButton17"},
    {"N23", 109, "SpeedButton45"},       {"N107", -8, "SpeedButton44"},       {"N108", -9, "SpeedButton34"},
    {"N158", 180, "SpeedButton41"},      {"N159", -180, "SpeedButton38"},     {"N44", 153, "SpeedButton35"},
    {"N72", 154, "SpeedButton36"},       {"N76", 155, "SpeedButton37"},       {"N77", 152, "SpeedButton39"},
    {"N78", 157, "SpeedButton32"},       {"N79", 170, "SpeedButton47"},       {"N80", 158, "SpeedButton31"},
    {"N81", 159, "SpeedButton33"},       {"N163", 171, "SpeedButton39"},      {"Y1", 45, "SpeedButton61"},
    {"B1", 54, "SpeedButton59"},         {"T1", 42, "SpeedButton57"},         {"N26", 43, "SpeedButton18"},
    {"N54", 47, "SpeedButton54"},        {"N60", 44, "SpeedButton58"},
};

// Selects the tool first and then presses the matching palette button, so menu, shortcut and
// palette show the same tool. Codes that need a flag or a selector of their own have a case; the
// rest fall through to SetFreeTool.
void RunDrawTool(const DrawToolItem& t) {
  using namespace freeinput;
  switch (t.code) {
    case 0: ResetFreeTool(); break;
    case 1: SelectPlainLineTool(1); break;
    // The plain line clears the wall mode before the tool is selected; otherwise a mode set
    // earlier would still be in force for a line chosen from the menu.
    case 2: generators::Fittings.WallToolMode = 0; SelectPlainLineTool(2); break;
    case 10: case 110: SelectCircleTool(t.code, false); break;
    // The sign is dropped here: -10 becomes circle tool 10 with its second argument true, while
    // plain 10 and 110 pass false.
    case -10: SelectCircleTool(10, true); break;
    case 50: SelectTextTool(false); break;
    case -50: SelectTextTool(true); break;
    // Returns instead of breaking, so no palette button is pressed from here for this tool.
    case 51: BeginFreeTextTool(); return;
    // Codes 8 and -8 both end in tool 8, and 9 and -9 in tool 9. The pressed flag is what tells
    // them apart, so it is written in both directions; leaving it alone for the positive code
    // would keep the filled variant on after N107 or N108.
    case 8: Free.SplineFillPressed = false; SetFreeTool(8); break;
    case 9: Free.CloudFillPressed = false; SetFreeTool(9); break;
    case -8: Free.SplineFillPressed = true; SetFreeTool(8); break;
    case -9: Free.CloudFillPressed = true; SetFreeTool(9); break;
    // One selector serves both: 180 passes false and -180 passes true.
    case 180: case -180: SelectRegionTool(t.code < 0); break;
    // While a part is being made, tool 108 takes the place of 113; the palette button pressed
    // below is the same in both cases.
    case 113: SetFreeTool(Input.PartMakingFlag ? 108 : 113); break;
    default: SetFreeTool(t.code); break;
  }
  // The hook may not be installed; the tool is selected all the same and just the button press is
  // left out.
  if (sheets::Hook.PressPaletteButton) {
    if (t.code == 0)
      for (const char* b : {"IndicateButton", "IndicateButton2", "IndicateButton3"}) sheets::Hook.PressPaletteButton(b);
    else sheets::Hook.PressPaletteButton(t.button);
  }
}

std::function<void()> DrawTool(const char* name, const char* caption) {
  // The closure refers to a table entry, not to a copy. That is sound because kDrawTools is static
  // and lives as long as the program; the loop variable is itself a reference to the entry. The
  // comparison goes through string_view because comparing two char pointers would compare
  // addresses.
  for (const DrawToolItem& t : kDrawTools)
    if (std::string_view(t.name) == name) return [&t] { RunDrawTool(t); };
  // The caption is copied into a QString now, so the closure does not depend on the caller's
  // buffer when the item is chosen later.
  return [c = QString::fromUtf8(caption)] { NotAvailable(c); };
}

// A point shape of the point submenu: the point tool with that shape.
std::function<void()> PointItem(int shape) {
  // Shapes are 0 to 11; -1 stands for the settings item, which opens the palette and keeps the
  // present shape. For example 6 sets PointShape to 6 and checks ShapeButton[6], while -1 checks
  // the button of whatever shape was in use.
  return [shape] {
    if (sheets::Hook.PressPaletteButton) sheets::Hook.PressPaletteButton("SpeedButton48");
    // "点の設定" opens the point palette beside the drawing-tool palette.
    if (shape < 0 && freeinput::InHooks.ShowPointPalette) freeinput::InHooks.ShowPointPalette();
    freeinput::SelectToolPoint();
    // Written before the palette's button is checked below, since that step reads PointShape. A
    // negative value must not be stored, or the current shape would be lost.
    if (shape >= 0) text::PointShape = shape;
    // The point palette shows the shape now in use.
    if (textui::TDotForm* d = textui::CreateDotForm())
      if (text::PointShape >= 0 && text::PointShape <= 11 && d->ShapeButton[text::PointShape])
        d->ShapeButton[text::PointShape]->setChecked(true);
  };
}

// The numeric input form; with one element selected it shows that element.
void ShowValueInput() {
  // With no element or several selected, ValueInputElement is left as it was and the form is shown
  // all the same.
  if (freeinput::Free.SelectedCount == 1) freeselect::Selection.ValueInputElement = freeedit::Edit.LastPickedElement;
  freeinput::ShowValueInputForm();
}

// The PDF commands run once the sheet converter (and, for one file per
// sheet, the print view's folder chooser) is installed; until then they say
// they are not available rather than write pages without the drawing.
std::function<void()> PdfCommand(const char* caption, bool needsFolderChooser, std::function<void()> run) {
  // Availability is tested when the command is chosen, not when the menu is built, so a converter
  // installed after the menus were made is still found. The caption is kept for the message, and
  // the command itself is moved into the closure.
  return [c = QString::fromUtf8(caption), needsFolderChooser, run = std::move(run)] {
    // The folder chooser matters only to commands that ask for it. The merged PDF passes false and
    // runs with the converter alone; one file per sheet passes true and needs both.
    if (PdfExportAvailable() && (!needsFolderChooser || pdf::ChooseExportFolder)) run();
    else NotAvailable(c);
  };
}

// Save and Save As from a menu, a button or a key: a cancelled or failed
// save only leaves the document as it is.
void SaveCommand(bool as) {
  // Both kinds of save share the reset below, so a save started here never leaves SaveFailed set
  // or CloseAllowed cleared behind it, whatever its outcome.
  if (as) files::SaveDocumentAs();
  else files::SaveDocument();
  App.SaveFailed = false;
  App.CloseAllowed = true;
}

// F5 and F6: the magnify or the reduce tool, the other one's buttons released.
void SelectZoomMode(bool magnify) {
  // The two flags are written together and are each other's opposite after this call, so choosing
  // one zoom tool ends the other.
  block::BlockMode.ZoomOutMode = !magnify;
  block::BlockMode.ZoomInMode = magnify;
  if (block::TForm2* box = block::PartsBoxForm()) {
    // The button to release is that of the tool not chosen: magnifying releases BlockReduce,
    // reducing releases BlockMagnify. setChecked does not emit clicked, so a click handler on that
    // button is not run by this.
    QToolButton* other = magnify ? box->BlockReduce : box->BlockMagnify;
    if (other) other->setChecked(false);
  }
  // The drawing-tool palette's button of the other zoom goes up too.
  if (Windows.Form4)
    if (auto* other = Windows.Form4->findChild<QToolButton*>(magnify ? QStringLiteral("ReduceButton")
                                                                     : QStringLiteral("MagnifyButton")))
      other->setChecked(false);
}

// A command that needs an open document does nothing without one.
std::function<void()> Guarded(std::function<void()> run) {
  // The test is made on each run, so an item stays usable in the menu and starts to work as soon
  // as a document is open. When wrapped around PdfCommand it is asked first: without a document
  // nothing happens, not even the message about availability.
  return [run = std::move(run)] {
    if (AnyDocumentOpen()) run();
  };
}

// The picture of a line style for the line style box.
QPixmap LineStylePicture(int style) {
  // 60 by 2 pixels, the same size that BuildPropertyBar sets as the icon size of the line style
  // box; change both together or the picture is scaled.
  QPixmap p(60, 2);
  p.fill(Qt::white);
  QPainter g(&p);
  QPen pen(Qt::black);
  // Styles 0 and 5 are both solid lines. The width of 2 is what sets 5 apart in the picture.
  pen.setWidth(style == 5 ? 2 : 1);
  static const Qt::PenStyle kStyles[6] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine,
                                          Qt::SolidLine};
  // A style outside 0 to 5 is brought to the nearest end, so 7 draws like 5 and -1 like 0, and the
  // table is not read past its ends.
  pen.setStyle(kStyles[std::clamp(style, 0, 5)]);
  g.setPen(pen);
  g.drawLine(0, 0, 60, 0);
  return p;
}

}  // namespace

// Adds one command to a menu and files it under its name for Item(). The key is display text only
// and starts nothing by itself: the working key belongs to an action made by AddShortcut. Giving
// both actions the same real shortcut would make the key ambiguous to Qt, and neither would run.
// An empty run connects nothing, which suits items whose caller connects them afterwards.
QAction* TForm1::AddItem(QMenu* menu, const char* name, const char* caption, const char* key, std::function<void()> run) {
  QString text = Utf(caption);
  // QMenu shows what follows the tab in the key column, so "Ctrl+N" lines up at the right of the
  // caption. HelpMenu cuts this part off again.
  if (key && *key) text += QStringLiteral("\t") + QString::fromLatin1(key);
  QAction* a = menu->addAction(text);
  a->setObjectName(QString::fromLatin1(name));
  if (key && *key) a->setProperty("displayKey", QString::fromLatin1(key));
  // The wrapper drops the checked flag that triggered carries, since the command takes no
  // argument. With this as the context object, the connection ends when the window is destroyed.
  if (run) connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
  // The map holds one action per name. A second item with the same name would replace the first in
  // the lookup while both stayed in their menus, so names must be unique across all menus and
  // shortcuts.
  items_[a->objectName()] = a;
  return a;
}

// Separators are filed by name like commands, so they can be found through Item() too.
void TForm1::AddSeparator(QMenu* menu, const char* name) {
  QAction* a = menu->addSeparator();
  a->setObjectName(QString::fromLatin1(name));
  items_[a->objectName()] = a;
}

// The name is given to the menu and to the action that stands for it in the parent. The map gets
// the action, so Item() on a submenu's name returns something that can be hidden, disabled or
// marked as a whole.
QMenu* TForm1::AddSubMenu(QMenu* menu, const char* name, const char* caption) {
  QMenu* sub = menu->addMenu(Utf(caption));
  sub->setObjectName(QString::fromLatin1(name));
  sub->menuAction()->setObjectName(QString::fromLatin1(name));
  items_[sub->objectName()] = sub->menuAction();
  return sub;
}

// Builds a button and connects its command. A hint may have two parts divided by a bar, as in
// "short|long"; ShowHint displays the part after the bar.
QToolButton* TForm1::AddTool(int bar, const char* name, const char* hint, std::function<void()> run, bool focus) {
  QToolButton* b = AddToolButton(bar, name, Utf(hint));
  if (run)
    connect(b, &QToolButton::clicked, this, [run = std::move(run), focus] {
      // The command comes first and the focus afterwards, so the sheet has the keyboard even if
      // the command showed a window. Pass false for focus where the command decides about the
      // keyboard itself.
      run();
      if (focus) FocusActiveSheet();
    });
  return b;
}

// Makes the action that really answers a key. Its name goes into the same map as the menu items,
// which is why the twin of SelectAll1 is called SelectAll2.
void TForm1::AddShortcut(const char* name, const char* caption, const char* key, std::function<void()> run) {
  QAction* a = MenuForShortCut->addAction(QString::fromLatin1(caption));
  a->setObjectName(QString::fromLatin1(name));
  a->setShortcut(QKeySequence(QString::fromLatin1(key)));
  // The keys work whichever window of the program is active, unless a
  // focused text editor uses the key itself (it takes the override first).
  a->setShortcutContext(Qt::ApplicationShortcut);
  // Holding the key down runs the command once instead of repeating it, which matters for commands
  // such as pasting or opening a document.
  a->setAutoRepeat(false);
  if (run) connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
  // The menu that holds this action is hidden, and Qt does not take keys through a menu whose own
  // action is invisible. Adding the action to the window as well gives the key a place from which
  // it works.
  addAction(a);
  items_[a->objectName()] = a;
}

// Builds the window's controls in an order the steps rely on: bars and popup menus first, then the
// hidden shortcut menu, then the builders that fill them. BuildViewMenu reads ToolBar entries, the
// menu builders read PopupMenu, and BuildShortcuts needs MenuForShortCut; moving one of them up
// would meet a null pointer.
void TForm1::BuildBars() {
  // Counts from 1, so ToolBar[0] stays null and the index equals the number in the object name.
  for (int t = 1; t <= 13; ++t) {
    auto* tb = new QToolBar(Utf(kToolBarCaptions[t]), this);
    tb->setObjectName(QStringLiteral("ToolBar%1").arg(t));
    tb->setIconSize(QSize(16, 16));
    ToolBar[static_cast<size_t>(t)] = tb;
  }
  // Bar 12 carries the menu buttons in place of an ordinary menu bar. It is fixed in place and in
  // height, unlike the others, which keep Qt's defaults here.
  QToolBar* menuBar = ToolBar[12];
  menuBar->setMovable(false);
  menuBar->setFloatable(false);
  menuBar->setFixedHeight(23);
  // Button order from the left: file, B edit, F edit, edit, F draw, view, settings, help.
  const int order[8] = {1, 3, 4, 2, 5, 6, 7, 8};
  // Indexed by menu number, not by place on the bar: menu 2 has ToolButton34 and yet stands
  // fourth, because the order array lists 1, 3, 4, 2 first.
  const char* buttonNames[9] = {"", "ToolButton33", "ToolButton34", "ToolButton35", "ToolButton36",
                                "ToolButton37", "ToolButton38", "ToolButton39", "ToolButton40"};
  for (int m = 1; m <= 8; ++m) {
    QMenu* menu = m == 8 ? new HelpMenu(Utf(kMenuCaptions[m]), this) : new QMenu(Utf(kMenuCaptions[m]), this);
    menu->setObjectName(QStringLiteral("PopupMenu%1").arg(m));
    // Cleared at each opening and set by triggered. The deferred call below reads it to tell a
    // menu from which a command was chosen from one that was just closed.
    connect(menu, &QMenu::aboutToShow, this, [this] { menuCommandChosen_ = false; });
    connect(menu, &QMenu::triggered, this, [this] { menuCommandChosen_ = true; });
    connect(menu, &QMenu::aboutToHide, this, [this] {
      menuClosed_ = true;
      // The chosen command runs after the menu has gone (a dialog it opens
      // runs its own loop). An in-place editor left open on a sheet gets
      // the keyboard back, unless the command gave it to another window
      // (a tool window, a sheet) itself.
      QTimer::singleShot(0, this, [this] {
        // With a dialog or another popup open, for instance after moving from one menu to the
        // next, the keyboard belongs there and is left alone.
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
        const QWidget* focus = QApplication::focusWidget();
        // A menu closed without a choice gives the keyboard back in any case. After a command it
        // does so only if nothing has the focus or the focus is still in this window; a tool
        // window that the command opened keeps it.
        if (!menuCommandChosen_ || !focus || focus->window() == this) KeyboardBackAfterMenu();
      });
    });
    PopupMenu[static_cast<size_t>(m)] = menu;
  }
  for (int k = 0; k < 8; ++k) {
    const int m = order[k];
    auto* b = new QToolButton(menuBar);
    b->setObjectName(QString::fromLatin1(buttonNames[m]));
    b->setText(Utf(kMenuCaptions[m]));
    // The menus were all made in the loop above, so a button can pick its menu by number whatever
    // its place in the row.
    b->setMenu(PopupMenu[static_cast<size_t>(m)]);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    // With tracking on, the window's event filter sees mouse moves over the button even while no
    // mouse button is held down.
    b->setMouseTracking(true);
    b->installEventFilter(this);
    menuBar->addWidget(b);
    // Stored by menu number, not by place, so MenuButton[m] and PopupMenu[m] belong together.
    MenuButton[static_cast<size_t>(m)] = b;
    buttons_[b->objectName()] = b;
  }
  // The file button's menu also opens with the right button.
  MenuButton[1]->setContextMenuPolicy(Qt::CustomContextMenu);
  // The requested point is relative to the button, while popup expects screen coordinates, hence
  // the mapping.
  connect(MenuButton[1], &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu[1]->popup(MenuButton[1]->mapToGlobal(p)); });
  // A menu is brought up to date before it drops down.
  connect(PopupMenu[1], &QMenu::aboutToShow, this, &TForm1::ToolButton33MouseMove);
  connect(PopupMenu[2], &QMenu::aboutToShow, this, &TForm1::ToolButton34MouseMove);
  connect(PopupMenu[4], &QMenu::aboutToShow, this, &TForm1::ToolButton36MouseMove);
  connect(PopupMenu[6], &QMenu::aboutToShow, this, &TForm1::ToolButton38MouseMove);

  LayOutToolBars();

  MenuForShortCut = new QMenu(QStringLiteral("ShortCut"), this);
  MenuForShortCut->setObjectName(QStringLiteral("ShortCut_Menu"));
  // The menu holds the shortcut actions and is not meant to be seen; AddShortcut attaches each
  // action to the window as well, so the keys do not depend on this menu being visible.
  MenuForShortCut->menuAction()->setVisible(false);

  BuildFileMenu();
  BuildEditMenus();
  BuildDrawMenu();
  BuildViewMenu();
  BuildSettingsMenu();
  BuildHelpMenu();
  BuildToolBars();
  BuildPropertyBar();
  BuildShortcuts();

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->setMouseTracking(true);
  StatusBar1->installEventFilter(this);
  const int widths[3] = {180, 120, 50};
  // The third panel has stretch 1 and takes the width left over by the first two. That is the
  // panel ShowHint writes to, and hints are the longest texts.
  for (int p = 0; p < 3; ++p) {
    auto* l = new QLabel(StatusBar1);
    l->setMinimumWidth(widths[p]);
    StatusPanel[static_cast<size_t>(p)] = l;
    StatusBar1->addWidget(l, p == 2 ? 1 : 0);
  }
  setStatusBar(StatusBar1);

  // A main window needs a central widget, but the sheets do not lie in it. It is held to a height
  // of 1 pixel so that the bars take up the window.
  auto* central = new QWidget(this);
  auto* lay = new QHBoxLayout(central);
  lay->setContentsMargins(0, 0, 0, 0);
  Edit3 = new QLineEdit(central);
  Edit3->setObjectName(QStringLiteral("Edit3"));
  Edit3->setFixedSize(1, 1);  // a harmless focus target only
  lay->addWidget(Edit3);
  lay->addStretch();
  central->setFixedHeight(1);
  setCentralWidget(central);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // Ticks twice a second once started. It is created and connected here but not started.
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

// Commands that need an open document are wrapped in Guarded, those that convert to PDF in
// PdfCommand. The others run as they are and have to cope with an absent document themselves.
void TForm1::BuildFileMenu() {
  QMenu* m = PopupMenu[1];
  AddItem(m, "NewItem", "新規作成(&N)", "Ctrl+N", [] { files::NewDocument(); });
  AddItem(m, "OpenItem", "ファイルを開く(&O)", "Ctrl+O", [] { files::OpenDocument(0); });
  AddItem(m, "SaveItem", "ファイルの上書き保存(&S)", "Ctrl+S", [] { SaveCommand(false); });
  AddItem(m, "ASaveItem", "ファイルに名前を付けて保存(&F)", "Ctrl+F",
          [] { SaveCommand(true); });
  AddSeparator(m, "N84");
  QMenu* util = AddSubMenu(m, "N117", "ファイルユーティリティ");
  // The argument picks the purpose of the shared command: 1 here for merging files into one, 0 for
  // the continuous printing item K10 further down.
  AddItem(util, "KORVAL22", "KORVAL2ファイルを統合化して保存", nullptr, [this] { ContinuousPrintClick(1); });
  AddItem(util, "PDF1", "全SHEETを 統合PDFファイル に変換して保存", nullptr,
          PdfCommand("全SHEETを 統合PDFファイル に変換して保存", false,
                     [] { PdfExportAllSheets(sheets::Surfaces.CurrentSurface, true); }));
  // The last argument of PdfExportAllSheets tells the two PDF items apart: true above for one
  // merged file, false here for a file per sheet. Only this one passes true for the folder
  // chooser.
  AddItem(util, "SHEETPDF1", "全SHEETを 個別PDFファイル に変換して保存", nullptr,
          PdfCommand("全SHEETを 個別PDFファイル に変換して保存", true,
                     [] { PdfExportAllSheets(sheets::Surfaces.CurrentSurface, false); }));
  AddItem(util, "DXF1", "全SHEETを 個別DXFファイルに変換して保存", nullptr,
          [] { DxfExportAllSheets(sheets::Surfaces.CurrentSurface); });
  AddItem(m, "ExcelSheet1", "ExcelSheetを読み込む", nullptr, [] { ImportExcelSheet(); });
  AddItem(m, "N157", "ヘッダー・フッターの編集", nullptr, [] { HeaderFooterEditorClick(); });
  AddSeparator(m, "N116");
  AddItem(m, "PrinterItem", "プリンタ・用紙の設定(&B)", nullptr, [] { PrinterItemClick(); });
  AddItem(m, "Parea", "印刷範囲の設定", nullptr, [] { PareaClick(); });
  // False from the menu, while the tool bar's preview button passes true.
  AddItem(m, "PrintPreView", "印刷プレビュー(&V)", nullptr, Guarded([] { PrintPreviewClick(false); }));
  AddItem(m, "PrintItem", "印刷(&P)", "Ctrl+P", Guarded([] { printjob::PrintItemClick(); }));
  AddSeparator(m, "N63");
  QAction* k36 = AddItem(m, "K36", "環境・その他の設定", nullptr, [this] { K36Click(); });
  k36->setStatusTip(Utf("ＦＲＥＥ　ＤＡＴＡの使用可能数の確認・変更を行います。"));
  AddItem(m, "K10", "旧バージョン用連続印刷サポート", nullptr, [this] { ContinuousPrintClick(0); });
  AddSeparator(m, "N11");
  // Makes FileH1 to FileH5 with the captions "&1" to "&5", so the digit works as the mnemonic. The
  // name and caption strings live for one round only; that is enough because AddItem copies them
  // into QStrings.
  for (int k = 1; k <= 5; ++k) {
    const std::string name = "FileH" + std::to_string(k);
    const std::string caption = "&" + std::to_string(k);
    // The number is captured by value, so each item opens its own entry. FileH is indexed from 1
    // and its entry 0 stays null.
    FileH[static_cast<size_t>(k)] = AddItem(m, name.c_str(), caption.c_str(), nullptr, [this, k] { OpenHistoryFile(k); });
  }
  AddSeparator(m, "N13");
  AddItem(m, "DelH", "履歴削除", nullptr, [this] { DelHClick(); });
  AddSeparator(m, "N12");
  ExitItem = AddItem(m, "ExitItem", "終了(&X)", nullptr, [this] { ExitItemClick(); });
}

// Fills three menus: general editing, block figures and free figures. Several actions are kept in
// members as well as in the name map, so that other code can reach them without a lookup.
void TForm1::BuildEditMenus() {
  QMenu* m = PopupMenu[2];
  UndoinMenu = AddItem(m, "UndoinMenu", "元に戻す(&U)", "Ctrl+Z", [] { undo::UndoStep(); });
  RedoinMenu = AddItem(m, "RedoinMenu", "やり直し(&R)", "Ctrl+Shift+Z", [] { undo::RedoStep(); });
  AddSeparator(m, "N120");
  AddItem(m, "N30", "書き直し<清書>(&Q)", "Ctrl+Q", [] { app::RepaintSheetsAndFocus(); });
  AddItem(m, "SelectAll1", "すべて選択(&T)", "Ctrl+T", [] { SelectAllClick(); });
  AddSeparator(m, "N121");
  // The function is passed without a lambda; Guarded wraps it, and the same function backs the
  // Ctrl+B shortcut and ToolButton26.
  AddItem(m, "BlockToFreeF2", "Block To Free(&B)", "Ctrl+B", Guarded(block::StartBlockToFree));
  AddSeparator(m, "N105");
  AddItem(m, "N21", "メモ帳の表示", nullptr, [this] { ShowMemoPad(); });
  AddSeparator(m, "N106");
  OleInsert = AddItem(m, "OleInsert", "オブジェクトのリンク", nullptr, [] { LinkOleObject(); });
  AddSeparator(m, "N165");
  AddItem(m, "N166", "文字列検索", nullptr, Guarded([] {
            if (textui::DotForm()) textui::DotForm()->OpenSearchPalette();
          }));
  AddItem(m, "N167", "文字列置換", nullptr, Guarded([] {
            if (textui::DotForm()) textui::DotForm()->OpenReplacePalette();
          }));

  QMenu* b = PopupMenu[3];
  AddItem(b, "N96", "ブロック移動(&M)", nullptr, [] { block::StartBlockMove(); });
  AddItem(b, "N97", "ブロック複写(&C)", nullptr, [] { block::StartBlockCopy(); });
  AddItem(b, "N98", "ブロック削除(&E)", nullptr, [] { block::StartBlockErase(); });

  QMenu* f = PopupMenu[4];
  AddItem(f, "K6", "グループ化設定(&G)", "Ctrl+G", GroupCommand(true));
  AddItem(f, "K9", "グループ化解除(&C)", "Ctrl+Shift+G", GroupCommand(false));
  AddSeparator(f, "N59");
  QAction* on4 = AddItem(f, "ON4", "等比変形 ON", nullptr, [] { SetProportionalTransform(1); });
  QAction* k7 = AddItem(f, "K7", "等比変形 OＦＦ", nullptr, [] { SetProportionalTransform(0); });
  k7->setStatusTip(Utf("+Shiftで等比変形ＯＮ"));
  // Each mark pairs an item with the value it stands for, here 1 for ON and 0 for OFF. New
  // settings with several choices should register every item in this way, so that the check can
  // follow the value.
  RegisterMark(Mark::ProportionalTransform, 1, on4);
  RegisterMark(Mark::ProportionalTransform, 0, k7);
  // OFF is shown as chosen from the start.
  k7->setChecked(true);
  QMenu* scale = AddSubMenu(f, "N124", "定数変形");
  scale->menuAction()->setStatusTip(Utf("位置・大きさをすべてＮ倍する"));
  struct ScaleItem {
    const char* name;
    const char* caption;
    int numerator, denominator;
  };
  // The factor is kept as two whole numbers, so a third is exactly 1 over 3 and needs no rounded
  // decimal. Enlarging uses denominator 1, reducing uses numerator 1.
  const ScaleItem scales[] = {{"N125", "×２", 2, 1},    {"N310", "×３", 3, 1},    {"N126", "×４", 4, 1},
                              {"N510", "×５", 5, 1},    {"N127", "×１０", 10, 1}, {"N129", "×１/２", 1, 2},
                              {"N130", "×１/３", 1, 3}, {"N131", "×１/４", 1, 4}, {"N132", "×１/５", 1, 5},
                              {"N133", "×１/１０", 1, 10}};
  for (const ScaleItem& s : scales) {
    // Puts the separator ahead of the first reducing factor. The test is by name, so the table can
    // grow on either side, but N129 has to stay the first of the reductions.
    if (std::string(s.name) == "N129") AddSeparator(scale, "N128");
    // The two numbers are copied into the closure because the table is local to this function and
    // is gone by the time an item is chosen.
    AddItem(scale, s.name, s.caption, nullptr, [n = s.numerator, d = s.denominator] {
      freetransform::ScaleSelection(n, d);
      FocusActiveSheet();
    });
  }
  QMenu* gm = AddSubMenu(f, "N62", "グループ化された文字列の拡大・縮小");
  QAction* gmOn = AddItem(gm, "GMMon", "ON", nullptr, [] { SetGroupedTextScale(1); });
  gmOn->setStatusTip(Utf("X軸の拡大率に連動します"));
  QAction* gmOff = AddItem(gm, "GMMoff", "OFF", nullptr, [] { SetGroupedTextScale(0); });
  RegisterMark(Mark::GroupedTextScale, 1, gmOn);
  RegisterMark(Mark::GroupedTextScale, 0, gmOff);
  gmOff->setChecked(true);
  AddSeparator(f, "N123");
  QMenu* arrange = AddSubMenu(f, "N147", "整列");
  AddItem(arrange, "N24", "右へ整列(&R)", "Ctrl+R", ArrangeCommand(freearrange::ArrangeSameKindRight));
  AddItem(arrange, "N25", "下へ整列(&U)", "Ctrl+U", ArrangeCommand(freearrange::ArrangeSameKindDown));
  AddItem(arrange, "N27", "右へ均等整列", "Ctrl+Shift+R", ArrangeCommand(freearrange::DistributeSameKindRight));
  AddItem(arrange, "N28", "下へ均等整列", "Ctrl+Shift+U", ArrangeCommand(freearrange::DistributeSameKindDown));
  AddSeparator(f, "N100");
  AddItem(f, "N52", "選択図形のロック(&L)", "Ctrl+Shift+L", [] { LockSelection(W()); });
  AddItem(f, "N53", "ロックをすべて解除(&K)", "Ctrl+Shift+K", [] { UnlockSelection(W()); });
  AddSeparator(f, "N103");
  Cut1 = AddItem(f, "Cut1", "切り取り(&X)", "Ctrl+X", exchange::CutSelection);
  CutCopy1 = AddItem(f, "CutCopy1", "コピー(&C)", "Ctrl+C", exchange::CopySelection);
  // The menu item calls PasteAtMouse, whereas the Ctrl+V shortcut made in BuildShortcuts calls
  // BeginPasteBuffer. A change to pasting has to consider both ways in.
  Paste1 = AddItem(f, "Paste1", "貼り付け(&V)", "Ctrl+V", exchange::PasteAtMouse);
  AddSeparator(f, "N101");
  ClipCopy = AddItem(f, "ClipCopy", "クリップボードへセレクト図形をコピー", nullptr,
                     [] { exchange::SelectionToMetafile(0); });
  // The three area commands differ by number: 2 copies the area to the clipboard, 1 copies it as a
  // bitmap, and 0, further down, saves it as a bitmap file.
  AddItem(f, "N161", "クリップボードへ対角指定してコピー", nullptr, [] { ArmAreaCommand(2); });
  AddItem(f, "BMP1", "クリップボードへ対角指定してBMPでコピー", nullptr, [] { ArmAreaCommand(1); });
  ClipPaste = AddItem(f, "ClipPaste", "クリップボードから貼り付け", nullptr, [] { exchange::PasteClipboardPicture(); });
  // Starts disabled; the action is kept in ClipPaste so that it can be switched on later.
  ClipPaste->setEnabled(false);
  AddSeparator(f, "N122");
  AddItem(f, "N43", "対角指定してBMPファイルとして保存", nullptr, [] { ArmAreaCommand(0); });
  QMenu* image = AddSubMenu(f, "N57", "画像処理");
  // 1 cuts a piece from the picture, 2 cuts a part out of it; the mode is entered here and the
  // rest follows on the sheet.
  AddItem(image, "N58", "画像から切取り", nullptr, [] { EnterImageClipMode(1); });
  AddItem(image, "N87", "画像の一部を切抜く", nullptr, [] { EnterImageClipMode(2); });
  AddSeparator(f, "N102");
  Delete1 = AddItem(f, "Delete1", "削除(&E)", "Ctrl+E", [] { freeinput::DeleteSelection(W(), 0); });
  // False stands for a single copy and true, in the next item, for continuous copying. The two
  // buttons on tool bar 7 make the same calls.
  Fukusha1 = AddItem(f, "Fukusha1", "複写", nullptr, [this] { CopyModeClick(false); });
  ContinueCopy = AddItem(f, "ContinueCopy", "連続複写", nullptr, [this] { CopyModeClick(true); });
}

// Fills the drawing menu from tables first, then adds the generators, libraries, tables and images
// one by one. The tools get their commands by name through DrawTool, so this table holds only
// captions and keys, and the codes stay in kDrawTools.
void TForm1::BuildDrawMenu() {
  QMenu* m = PopupMenu[5];
  struct Tool {
    const char* sub;  // sub-menu that starts with this item (name, caption), or null
    const char* subCaption;
    const char* name;
    const char* caption;
    const char* key;
  };
  // Every drawing tool belongs to the drawing-tool palette.
  const Tool tools[] = {
      {nullptr, nullptr, "N46", "セレクトマーク(&I)", "F1"},
      {nullptr, nullptr, "N34", "直交線(&I)", "Ctrl+L"},
      {nullptr, nullptr, "L1", "直線(&L)", "Ctrl+Alt+L"},
      {nullptr, nullptr, "N35", "長方形(&R)", nullptr},
      {nullptr, nullptr, "N36", "角丸長方形", nullptr},
      {nullptr, nullptr, "N37", "円(&C)", nullptr},
      {nullptr, nullptr, "N40", "同心円", nullptr},
      {nullptr, nullptr, "N38", "楕円(&E)", nullptr},
      {nullptr, nullptr, "N39", "円弧(&A)", nullptr},
      {nullptr, nullptr, "N42", "1/4円弧(Q)", nullptr},
      {nullptr, nullptr, "N41", "1/2円弧(&H)", nullptr},
      {nullptr, nullptr, "N50", "文章(&S)", nullptr},
      {nullptr, nullptr, "N48", "文字(&M)", "Ctrl+M"},
      {nullptr, nullptr, "N49", "文字（マルチ行）", nullptr},
      {"N61", "連続線", "N154", "連続線", nullptr},
      {nullptr, nullptr, "N155", "連続直交線", nullptr},
      {nullptr, nullptr, "S6", "スプライン曲線(&S)", nullptr},
      {nullptr, nullptr, "N156", "雲形曲線", nullptr},
      {nullptr, nullptr, "N162", "３次ベジェ曲線", nullptr},
      {"N65", "ベタ塗り", "N67", "長方形", nullptr},
      {nullptr, nullptr, "N68", "角丸長方形", nullptr},
      {nullptr, nullptr, "N69", "円", nullptr},
      {nullptr, nullptr, "N70", "楕円", nullptr},
      {nullptr, nullptr, "N22", "連続線", nullptr},
      {nullptr, nullptr, "N23", "直交連続線", nullptr},
      {nullptr, nullptr, "N107", "スプライン曲線", nullptr},
      {nullptr, nullptr, "N108", "雲形曲線", nullptr},
      {"N66", "ハッチング・ペイント", "N158", "任意閉領域", nullptr},
      {nullptr, nullptr, "N159", "任意閉領域＆中抜き", nullptr},
      {nullptr, nullptr, "N44", "長方形", nullptr},
      {nullptr, nullptr, "N72", "角丸長方形", nullptr},
      {nullptr, nullptr, "N76", "円", nullptr},
      {nullptr, nullptr, "N77", "楕円", nullptr},
      {nullptr, nullptr, "N78", "連続線", nullptr},
      {nullptr, nullptr, "N79", "直交連続線", nullptr},
      {nullptr, nullptr, "N80", "スプライン曲線", nullptr},
      {nullptr, nullptr, "N81", "雲形曲線", nullptr},
      {nullptr, nullptr, "N163", "３次ベジェ曲線", nullptr},
      {"N83", "その他の図形", "Y1", "矢印(&Y)", nullptr},
      {nullptr, nullptr, "B1", "直方体(&B)", nullptr},
      {nullptr, nullptr, "T1", "円柱(&T)", nullptr},
      {nullptr, nullptr, "N26", "三角形", nullptr},
      {nullptr, nullptr, "N54", "ひし形", nullptr},
      {nullptr, nullptr, "N60", "平行４辺形", nullptr},
  };
  // Items go straight into the menu until an entry names a submenu. From then on they all go into
  // that submenu until the next one starts, so the order of the table decides where an item lands:
  // one appended at the end falls into N83.
  QMenu* target = m;
  for (const Tool& t : tools) {
    // The submenu is opened before its first item is added, because the entry that names it is
    // also that first item. N154, for example, is the first item inside N61.
    if (t.sub) target = AddSubMenu(m, t.sub, t.subCaption);
    AddItem(target, t.name, t.caption, t.key, DrawTool(t.name, t.caption));
  }
  QMenu* points = AddSubMenu(m, "N71", "点");
  const struct {
    const char* name;
    const char* caption;
    int shape;
  } pointItems[] = {{"N89", "塗り丸", 6},  {"N90", "塗り四角", 7}, {"N91", "塗り三角", 8}, {"N92", "塗り菱形", 9},
                    {"N110", "塗り星", 10}, {"N73", "白丸", 0},    {"N74", "白四角", 1},   {"N75", "白三角", 2},
                    {"N47", "白菱形", 3},   {"N109", "白星", 4},   {"N88", "十字", 5},     {"N93", "バツ", 11},
                    {"N112", "点の設定", -1}};
  // Shape numbers follow the point tool, not the order shown: the filled circle comes first in the
  // menu with 6, the plain circle later with 0. The last entry passes -1 and opens the palette.
  for (const auto& t : pointItems) AddItem(points, t.name, t.caption, nullptr, PointItem(t.shape));

  // Generators, libraries, tables and images.
  AddItem(m, "OCR1", "過電流保護協調図作成", nullptr, [] { generators::MakeOcrChart(); });
  QMenu* ground = AddSubMenu(m, "N148", "機器接地線の自動作図");
  // Kept in a member because other parts of the program use this action directly; the two items
  // after it are reached by name only.
  N149 = AddItem(ground, "N149", "作図する", nullptr, DrawGroundingWiresCommand);
  AddItem(ground, "N150", "消去", nullptr, EraseGroundingWiresCommand);
  AddItem(ground, "N6", "色と線幅", nullptr, [this] { ShowGroundingWireColorDialog(); });
  QMenu* groundLayer = AddSubMenu(ground, "N168", "作図するレイヤー");
  QMenu* title = AddSubMenu(m, "N151", "タイトルの作成");
  struct Pattern {
    const char* name;
    const char* caption;
    // The tens digit is the pattern and the units digit its version, so pattern 2-1 has 21. The
    // two forms for the managing engineer use 91 and 92.
    int code;
  };
  const Pattern patterns[] = {{"N1110", "パターン1-1", 11}, {"N1111", "パターン1-2", 12},
                              {"N1112", "パターン2-1", 21}, {"N1113", "パターン2-2", 22},
                              {"N1114", "パターン3-1", 31}, {"N1115", "パターン3-2", 32},
                              {"N15", "管理技術者用１", 91}, {"N86", "管理技術者用２", 92}};
  for (const Pattern& p : patterns)
    AddItem(title, p.name, p.caption, nullptr, [code = p.code] { TitleBlockCommand(code); });
  QMenu* titleLayer = AddSubMenu(title, "N171", "作図するレイヤー");
  // Layer radio groups: the chosen item checks itself.
  auto layerItems = [this](QMenu* menu, const char* first, const char* last, int* layer) {
    // Gathers the sixteen actions so that each one can clear the others. The handlers are
    // connected in a second loop because they copy this vector: a copy taken during the first loop
    // would lack the items not yet made.
    std::vector<QAction*> all;
    for (int k = 1; k <= 16; ++k) {
      // The first and last items have names of their own and the rest are numbered after the
      // first. For the grounding layer that gives N169, N169_2 to N169_15, and then N1610.
      std::string name = k == 1 ? first : k == 16 ? last : std::string(first) + "_" + std::to_string(k);
      // Called without a command; the handler connected below takes its place.
      QAction* a = AddItem(menu, name.c_str(), std::to_string(k).c_str());
      a->setCheckable(true);
      a->setChecked(k == 1);
      all.push_back(a);
    }
    for (int k = 1; k <= 16; ++k)
      connect(all[static_cast<size_t>(k - 1)], &QAction::triggered, this, [all, k, layer] {
        *layer = k;
        // A checkable action flips its own check when chosen, so picking the layer already in use
        // would clear it. Setting all sixteen again leaves exactly the chosen one checked.
        for (int j = 1; j <= 16; ++j) all[static_cast<size_t>(j - 1)]->setChecked(j == k);
      });
  };
  // The handlers keep this pointer and write through it whenever a layer is chosen, so it must
  // point to something that outlives the menu. Both calls give a field of App.
  layerItems(groundLayer, "N169", "N1610", &App.GroundingLayer);
  layerItems(titleLayer, "N172", "N1611", &App.TitleBlockLayer);
  QMenu* cubicle = AddSubMenu(m, "N135", "キュービクル・高圧引込柱");
  const char* const panels[10] = {"１面", "２面", "３面", "４面", "５面", "６面", "７面", "８面", "９面", "１０面"};
  for (int k = 0; k < 10; ++k) {
    // Gives the names N137 to N146 for 1 to 10 panels, and the command receives the panel count,
    // not the index: k = 0 passes 1.
    const std::string name = "N" + std::to_string(137 + k);
    AddItem(cubicle, name.c_str(), panels[k], nullptr, [n = k + 1] { CubicleCommand(n); });
  }
  // The suffix keeps this separator apart from N136, which is the figure loading item further
  // down; the same name would overwrite one of them in the map.
  AddSeparator(cubicle, "N136a");
  AddItem(cubicle, "N45", "高圧引込柱", nullptr, ServicePoleCommand);
  AddItem(m, "N114", "建築図の作成", nullptr, [] { generators::ShowArchPalette(); });
  AddItem(m, "N152", "図形登録", nullptr, [] { FigureRegisterClick(); });
  AddItem(m, "N136", "図形読込", nullptr, [] { FigureLoadClick(); });
  AddItem(m, "N173", "表の作成", nullptr, [] {
    // The drawing tool is given up before the dialog opens, so a tool chosen earlier does not stay
    // active when the table is placed. The tool bar's table button does the same.
    freeinput::BackToSelectTool();
    NewTableDialog();
  });
  AddItem(m, "BMPJPEG1", "BMP・他形式の読込", nullptr, ImportImageCommand);
}

// Items that show a tool window test the window's pointer when they are chosen, not while the menu
// is built. A window that does not exist at that moment leads to a message instead of a null
// access.
void TForm1::BuildViewMenu() {
  QMenu* m = PopupMenu[6];
  AddItem(m, "N17", "パーツボックス(&P)", "Ctrl+Alt+P", [this] {
    if (Windows.Form2) ToolButton11Click();
    else NotAvailable(Utf("パーツボックス"));
  });
  AddItem(m, "N18", "作図ツール(&T)", "Ctrl+Alt+T", [this] {
    if (Windows.Form4) ToolButton12Click();
    else NotAvailable(Utf("作図ツール"));
  });
  QAction* n104 = AddItem(m, "N104", "機器名で部品選択", "Ctrl+Alt+N", [] {
    if (Windows.SelectTerm) {
      // show() alone does not bring a window forward if it is already visible behind others;
      // raise() does.
      Windows.SelectTerm->show();
      Windows.SelectTerm->raise();
    } else {
      NotAvailable(Utf("機器名で部品選択"));
    }
  });
  // The hidden shortcut menu has no item for this key: the menu item's own
  // key works in every window of the program, as the others do.
  n104->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+N")));
  // Same reach as the keys made by AddShortcut: the key answers in whichever window of the program
  // is active.
  n104->setShortcutContext(Qt::ApplicationShortcut);
  addAction(n104);
  AddItem(m, "N19", "ビュー（鳥瞰図）(&V)", "Ctrl+Alt+V", [this] { N19Click(); });
  AddSeparator(m, "N2121");
  AddItem(m, "N32", "回転(&R)", "Ctrl+Alt+R", [] { sheets::ShowRotationPalette(); });
  AddItem(m, "N55", "フィルター(&F)", "Ctrl+Alt+F", [this] { ShowSelectFilter(); });
  AddItem(m, "N56", "数値入力作図(&X)", "Ctrl+Alt+X", [] { ShowValueInput(); });
  AddSeparator(m, "N33");
  QMenu* hints = AddSubMenu(m, "N95", "ヒントの表示");
  ON5 = AddItem(hints, "ON5", "ON", nullptr, [this] { SetHintDisplay(1); });
  // The hint items are made checkable by hand and are not registered as marks, so the code that
  // switches hints has to keep ON5 and OFF4 opposite to each other. ON is checked at the start.
  ON5->setCheckable(true);
  ON5->setChecked(true);
  OFF4 = AddItem(hints, "OFF4", "OFF", nullptr, [this] { SetHintDisplay(0); });
  OFF4->setCheckable(true);
  QMenu* bars = AddSubMenu(m, "N115", "ツールバー");
  struct Switch {
    const char* name;
    const char* caption;
    // Index into ToolBar. The entries are in menu order, not in bar order; bars 12, which holds
    // the menus, and 13 have no switch, so they cannot be hidden from here.
    int bar;
  };
  const Switch switches[] = {{"FileToolBar", "ファイル", 1},      {"DrawToolBar", "作図ツール", 6},
                             {"PropertyToolBar", "プロパティー", 8}, {"UndoToolBar", "アンドゥ", 2},
                             {"SeiretsuToolBar", "整列ツール", 5},   {"CopyToolBar", "削除・複写", 7},
                             {"GroopToolBar", "グループ化", 3},     {"LockToolBar", "ロック", 4},
                             {"ZahyouToolBar", "座標表示", 11},     {"FilterToolBar", "フィルター", 10},
                             {"BFconvertToolBar", "ＢＦ変換", 9}};
  for (const Switch& s : switches) {
    QAction* a = AddItem(bars, s.name, s.caption);
    a->setCheckable(true);
    a->setChecked(true);
    // Records the bar's number on the action, so code that has just the action can find the bar it
    // switches.
    a->setProperty("toolBar", s.bar);
    QToolBar* tb = ToolBar[static_cast<size_t>(s.bar)];
    // Qt flips the check before triggered is sent, so isChecked() is already the new state. The
    // bars are laid out again after the visibility changes, since the layout depends on which bars
    // are shown.
    connect(a, &QAction::triggered, this, [this, a, tb] {
      tb->setVisible(a->isChecked());
      LayOutToolBars();
      ControlBar1Resize();
    });
  }
  AddSeparator(m, "N134");
  QAction* full = AddItem(m, "N164", "全画面表示", nullptr, [this] { N164Click(); });
  full->setCheckable(true);
  AddItem(m, "Windows1", "Windowsの整列", nullptr, [this] { Windows1Click(); });
}

// Most items here choose a value of a setting, and the registered marks show which one is in
// force. The value given to RegisterMark is the same as the one given to the command; if the two
// differed, the check would appear on the wrong item.
void TForm1::BuildSettingsMenu() {
  QMenu* m = PopupMenu[7];
  AddItem(m, "K19", "レイヤ設定(&L)", nullptr, [this] { ShowLayerWindow(); });
  AddSeparator(m, "N20");
  QMenu* snap = AddSubMenu(m, "N85", "スナップ");
  // Adds an item and registers it as a snap mode in one step. The closure captures by reference,
  // which is fine because it is used only while this function runs; the command itself is moved
  // into the item.
  auto snapItem = [&](QMenu* menu, const char* name, const char* caption, int mode, std::function<void()> run) {
    QAction* a = AddItem(menu, name, caption, nullptr, std::move(run));
    RegisterMark(Mark::SnapMode, mode, a);
    return a;
  };
  // Grid snap goes through S1Click, while modes 2 to 5 and OFF call SelectSnapMode directly.
  snapItem(snap, "S1", "格子点スナップ", 1, [this] { S1Click(); });
  snapItem(snap, "S2", "端点スナップ", 2, [] { SelectSnapMode(2); });
  snapItem(snap, "S3", "交点スナップ", 3, [] { SelectSnapMode(3); });
  snapItem(snap, "S4", "中心点スナップ", 4, [] { SelectSnapMode(4); });
  QMenu* divide = AddSubMenu(snap, "N113", "N分割スナップ");
  // Snap mode 6 has no single item, so the mark goes on the submenu's own action and shows in the
  // parent menu whichever division was chosen.
  RegisterMark(Mark::SnapMode, 6, divide->menuAction());
  const char* const divideNames[10] = {"N210", "N211", "N212", "N213", "N214", "N215", "N216", "N217", "N218", "N1010"};
  const char* const divideCaptions[10] = {" 2分割", " 3分割", " 4分割", " 5分割", " 6分割",
                                          " 7分割", " 8分割", " 9分割", "10分割", "10分割以上"};
  // The index is shifted by 2 to give the number of parts: the first item passes 2, the item for
  // ten passes 10, and the last one, for ten or more, passes 11.
  for (int k = 0; k < 10; ++k) AddItem(divide, divideNames[k], divideCaptions[k], nullptr, [k] { SetDivideSnap(k + 2); });
  snapItem(snap, "S5", "線上スナップ", 5, [] { SelectSnapMode(5); });
  snapItem(snap, "S0", "スナップOFF", 0, [] { SelectSnapMode(0); })->setChecked(true);
  QMenu* tolerance = AddSubMenu(snap, "K29", "端点・交点・線上スナップの寛容度");
  const struct {
    const char* name;
    const char* caption;
    int pixels;
  } tolerances[] = {{"K30DOT1", "（大）30pixelの 近傍", 30},
                    {"K30DOT2", "（中）20pixelの 近傍", 20},
                    {"K30DOT3", "（小）10pixelの 近傍", 10},
                    {"K10DOT1", "（小）  5pixelの 近傍", 5}};
  // The tolerance in pixels serves both as the command's argument and as the mark's value, so
  // choosing 20 can check exactly the 20-pixel item. 10 is checked at the start.
  for (const auto& t : tolerances) {
    QAction* a = AddItem(tolerance, t.name, t.caption, nullptr, [p = t.pixels] { SetSnapTolerance(p); });
    RegisterMark(Mark::SnapTolerance, t.pixels, a);
    a->setChecked(t.pixels == 10);
  }
  QMenu* move = AddSubMenu(m, "Kon1", "描画中の移動量の数値");
  RegisterMark(Mark::MoveAmount, 1, AddItem(move, "ON1", "ON", nullptr, [] { SetMoveAmountDisplay(1); }));
  QAction* off1 = AddItem(move, "OFF1", "OFF", nullptr, [] { SetMoveAmountDisplay(0); });
  RegisterMark(Mark::MoveAmount, 0, off1);
  off1->setChecked(true);
  QMenu* sep = AddSubMenu(m, "K1", "ブロックの区切り");
  const struct {
    const char* name;
    const char* caption;
    int style;
  } separators[] = {{"K3", "メッシュ（縦横線）", 2},
                    {"K4", "ドット（１BLOCKの四隅）", 1},
                    {"K37", "ドット（四隅のDOTと格子点）", 5},
                    {"K32", "メッシュ＋ドット（格子点）", 3},
                    {"K5", "なし", 0}};
  // The style numbers are the ones used by the five buttons on tool bar 11, so both ways in set
  // the same value. Style 1, the dots at the four corners, is checked at the start.
  for (const auto& s : separators) {
    QAction* a = AddItem(sep, s.name, s.caption, nullptr, [st = s.style] { SetBlockSeparatorStyle(st); });
    RegisterMark(Mark::BlockSeparator, s.style, a);
    a->setChecked(s.style == 1);
  }
  AddSeparator(m, "N51");
  QMenu* coords = AddSubMenu(m, "K34", "座標目盛りの表示");
  RegisterMark(Mark::CoordinateScale, 1, AddItem(coords, "ON3", "ON", nullptr, [] { SetCoordinateScaleAll(true); }));
  QAction* off3 = AddItem(coords, "OFF3", "OFF", nullptr, [] { SetCoordinateScaleAll(false); });
  RegisterMark(Mark::CoordinateScale, 0, off3);
  off3->setChecked(true);
  // This only arms the mode; the origin itself is not moved here. ToolButton32 sets the same
  // value.
  AddItem(m, "K33", "座標原点の移動", nullptr, [] { Commands.OriginMoveMode = 1; });
  QMenu* pick = AddSubMenu(m, "N31", "座標原点の移動点");
  // 1 means any point and 0 a grid point, so here 1 is not a plain ON. The free point is checked
  // at the start.
  QAction* n118 = AddItem(pick, "N118", "任意点", nullptr, [] { SetOriginPickKind(1); });
  RegisterMark(Mark::OriginPick, 1, n118);
  n118->setChecked(true);
  RegisterMark(Mark::OriginPick, 0, AddItem(pick, "N119", "格子点", nullptr, [] { SetOriginPickKind(0); }));
  AddSeparator(m, "N64");
  AddItem(m, "K38", "選択図形の移動・変形中の色", nullptr, [this] { K38Click(); });
  QMenu* zoomed = AddSubMenu(m, "K39", "図形拡大時の線幅を反映した表示");
  RegisterMark(Mark::ZoomedLineWidth, 1, AddItem(zoomed, "OK1", "ON", nullptr, [] { ShowZoomedLineWidthOn(); }));
  QAction* no1 = AddItem(zoomed, "NO1", "OFF", nullptr, [] { ShowZoomedLineWidthOff(); });
  RegisterMark(Mark::ZoomedLineWidth, 0, no1);
  no1->setChecked(true);
  QMenu* printWidth = AddSubMenu(m, "N99", "印刷時の線幅を印刷比率に反映させる");
  RegisterMark(Mark::PrintWidthRatio, 1, AddItem(printWidth, "ON2", "ON", nullptr, [] { SetPrintWidthRatio(1); }));
  QAction* off2 = AddItem(printWidth, "OFF2", "OFF", nullptr, [] { SetPrintWidthRatio(0); });
  RegisterMark(Mark::PrintWidthRatio, 0, off2);
  off2->setChecked(true);
}

// HelpMenu paints rows by object name, so the names here are part of its drawing: KH2 gets the
// picture and a fill that starts further right. Renaming it would turn it into an ordinary row.
void TForm1::BuildHelpMenu() {
  QMenu* m = PopupMenu[8];
  AddItem(m, "KH2", "目次・キーワード検索(&C)", nullptr, [] { OpenHelpFile(); });
  AddSeparator(m, "N7");
  AddItem(m, "KORVAL21", "KORVAL2ホームページ", nullptr, [] { OpenHomePage(); });
  // Disabled, so it cannot be chosen, and HelpMenu leaves its row blank because of this name.
  AddItem(m, "KORVAL2UpDateDownLoad1", "KORVAL2 UpDate版DownLoad", nullptr, [] { DownloadLatestVersion(); })
      ->setEnabled(false);
  AddSeparator(m, "N94");
  AddItem(m, "K35", "バージョン情報(&A)", nullptr, VersionBoxCommand);
}

// Fills the bars that BuildBars created. Most buttons repeat a menu command; where they do, both
// should call the same function with the same arguments, as the separator, grouping and arrange
// buttons do. Buttons that other code enables, marks or relabels are stored in members.
void TForm1::BuildToolBars() {
  // File tool bar.
  AddTool(1, "NewFileButton", "新規作成", [] { files::NewDocument(); });
  AddTool(1, "OpenButton", "ファイルを開く", [] { files::OpenDocument(0); });
  AddTool(1, "SaveButton", "上書き保存", [] { SaveCommand(false); });
  // Two conditions in turn: Guarded lets nothing happen without a document, then PdfCommand says
  // so if the converter is not installed.
  AddTool(1, "PDFhozon", "現在編集中のSHEETをPDF出力",
          Guarded(PdfCommand("現在編集中のSHEETをPDF出力", false, [] { PdfSaveCurrentSheet(); })));
  AddTool(1, "DXFhozon", "現在編集中のSHEETをDXF出力", Guarded([] { DxfSaveCurrentSheet(); }));
  AddTool(1, "PrintToolButton", "現在のSHEETを印刷", Guarded([] { printjob::PrintToolButtonClick(); }));
  AddTool(1, "PrnPreViewToolButton", "印刷プレビュー", Guarded([] { PrintPreviewClick(true); }));
  // A tool bar takes single widgets, so label, edit box and up-down are put in one panel and move
  // together.
  auto* panel = new QWidget(ToolBar[1]);
  panel->setObjectName(QStringLiteral("PanelPrn"));
  panel->setToolTip(Utf("印刷比率"));
  panel->setStatusTip(Utf("図面・図形を拡大・縮小して印刷する比率の設定をします。画面上では用紙の大きさが変化します。"));
  auto* pl = new QHBoxLayout(panel);
  pl->setContentsMargins(2, 0, 2, 0);
  pl->addWidget(new QLabel(Utf(" 印刷比率"), panel));
  PrnRateEdit1 = new QLineEdit(QStringLiteral("100"), panel);
  PrnRateEdit1->setObjectName(QStringLiteral("PrnRateEdit1"));
  PrnRateEdit1->setFixedWidth(40);
  pl->addWidget(PrnRateEdit1);
  // Built around the edit box, so the box has to exist before this call.
  PrnRateUpDown1 = BuildPrintRatioUpDown(panel, PrnRateEdit1);
  pl->addWidget(PrnRateUpDown1);
  // Its own width only: a tool bar stretched to the end of its row must not
  // carry the up-down under the overview.
  panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  ToolBar[1]->addWidget(panel);

  // Undo tool bar.
  UndoToolButton = AddTool(2, "UndoToolButton", "元へ戻す(UNDO)", [] { undo::UndoStep(); });
  RedoToolButton = AddTool(2, "RedoToolButton", "やり直し(REDO)", [] { undo::RedoStep(); });
  // No focus step afterwards; the command is left to settle where the keyboard goes.
  AddTool(2, "CopyfairToolButton", "書き直し", [] { app::RepaintSheetsAndFocus(); }, false);
  AddTool(2, "ToolButton27", "", {})->setVisible(false);

  // Group and lock tool bars.
  AddTool(3, "ToolButton1", "グループ設定|セレクトされている図形やグループをグループ化します。", GroupCommand(true));
  // The text before the bar is the short hint, the rest the long one. ShowHint takes everything
  // after the first bar, so another bar in the long text would do no harm.
  AddTool(3, "ToolButton2", "グループ解除|グループがネストされていれば、ひとつ前の段階のグループ化に戻します。", GroupCommand(false));
  // Kept in a member because the button doubles as the lock indicator and its picture is switched
  // by BlinkPhase.
  ToolButton3 = AddTool(4, "ToolButton3", "図形のロック|FreeModeのセレクトされている図形をロックします（一時的にロックしたい場合に使います）",
                        [] { LockSelection(W()); });
  AddTool(4, "ToolButton4", "ロック解除|ロックされた図形をすべて解除します", [] { UnlockSelection(W()); });

  // Edit tool bar 1.
  AddTool(5, "ToolButton6", "右へ整列|セレクトされている一番左側の図形の大きさでかつ、二番目との間隔で以下の同一種類の図形を整列させます。",
          ArrangeCommand(freearrange::ArrangeSameKindRight));
  AddTool(5, "ToolButton7", "下へ整列|セレクトされている一番上側の図形の大きさでかつ、二番目との間隔で以下の同一種類の図形を整列させます。",
          ArrangeCommand(freearrange::ArrangeSameKindDown));
  AddTool(5, "ToolButton9", "右へ均等整列|セレクトされている一番左側の図形の大きさでかつ、一番右側の同一図形の右端の位置との間に同一図形を均等に整列させます。",
          ArrangeCommand(freearrange::DistributeSameKindRight));
  AddTool(5, "ToolButton10", "下へ均等整列|セレクトされている一番上側の図形の大きさでかつ、一番下側の同一図形の下端の位置との間に同一図形を均等に整列させます。",
          ArrangeCommand(freearrange::DistributeSameKindDown));
  AddTool(5, "ToolButton50", "直線の端点処理|縦直線と横直線の端や、矩形と直線の端を揃えます", [] {
    // Both line commands take the sheet that is current at the click and then give the keyboard
    // back to it.
    lineproc::ProcessLineEnds(W());
    FocusActiveSheet();
  });
  AddTool(5, "ToolButton17", "包絡処理全般|選択をかけた範囲の部分を包絡します", [] {
    lineproc::EnvelopeLines(W());
    FocusActiveSheet();
  });
  AddTool(5, "ToolButton25", "角を丸くする（非直交線も可）|セレクトされた二直線の交点を指定半径（右の数値）で丸くしたり、変更します。",
          ArrangeCommand(freearrange::RoundCorners));
  ComboBox1 = new QComboBox(ToolBar[5]);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(true);
  for (const char* v : {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "200", "300", "400", "500", "1000"})
    ComboBox1->addItem(QString::fromLatin1(v));
  // The starting text is set before the change handlers are connected further down. 100 stands for
  // a radius of one block width.
  ComboBox1->setEditText(QStringLiteral("100"));
  ComboBox1->setToolTip(Utf("角丸の半径、100で1ブロック幅の半径"));
  ComboBox1->setStatusTip(Utf("角丸４角計にも有効（セレクトしておいて数値をクリック！）"));
  ComboBox1->setMinimumContentsLength(5);
  ToolBar[5]->addWidget(ComboBox1);
  // Typed or chosen by the user; a text set by the program is no change.
  connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) { ComboBox1Change(); });
  // Covers a choice from the list, while textEdited above covers typing. Both are needed, since
  // choosing an item does not send textEdited.
  connect(ComboBox1, &QComboBox::textActivated, this, [this](const QString&) { ComboBox1Change(); });
  AddTool(5, "ToolButton28", "回転", [] { sheets::ShowRotationPalette(); });
  AddTool(5, "ToolButton29", "描画順序変更|セレクトされている図形（20個以下）の描画の順序を入れ替えます。１番上面が１番背面になります。", [] { freetransform::SwapDrawOrder(W()); });

  // Drawing tool bar.
  ToolButton11 = AddTool(6, "ToolButton11", "パーツボックスを開く|Block Modeの部品", [this] {
    // Form2 is tested at each click, as in the view menu, so the button can be built before the
    // parts box exists.
    if (Windows.Form2) ToolButton11Click();
    else NotAvailable(Utf("パーツボックス"));
  });
  ToolButton12 = AddTool(6, "ToolButton12", "作図ツールを開く|Free Modeの作図", [this] {
    if (Windows.Form4) ToolButton12Click();
    else NotAvailable(Utf("作図ツール"));
  });
  ToolButton21 = AddTool(6, "ToolButton21", "ビュー（鳥瞰図）", [this] { N19Click(); });
  AddTool(6, "ToolButton52", "機器名で部品選択|機器名で部品を選択するリストを出します。", [] {
    if (Windows.SelectTerm) {
      Windows.SelectTerm->show();
      Windows.SelectTerm->raise();
    } else {
      NotAvailable(Utf("機器名で部品選択"));
    }
  });
  AddTool(6, "ToolButton19", "建築図の作成", [] { generators::ShowArchPalette(); });
  AddTool(6, "ToolButton20", "表の作成", [] {
    freeinput::BackToSelectTool();
    NewTableDialog();
  });
  AddTool(6, "ToolButton57", "レイヤ・Bレイヤーの一覧表示", Guarded([] { LayerOverviewClick(true); }));
  AddTool(6, "ToolButton13", "文字・文章の作成", [] { BeginFreeTextTool(); });
  AddTool(6, "ToolButton16", "BMP・JPEG・GIF・PNG・他の読み込み", ImportImageCommand);
  AddTool(6, "ToolButton49", "レイヤー設定", [this] { ShowLayerWindow(); });

  // Edit tool bar 2.
  FreeEraseToolButton = AddTool(7, "FreeEraseToolButton", "削除", [] { freeinput::DeleteSelection(W(), 0); });
  CopyOneToolButton = AddTool(7, "CopyOneToolButton", "複写", [this] { CopyModeClick(false); });
  ContCopyToolButton = AddTool(7, "ContCopyToolButton", "連続複写", [this] { CopyModeClick(true); });
  AddTool(7, "CopyMultiToolButton", "マルチ複写", [this] { CopyMultiToolButtonClick(); }, false);

  // Block to Free and the coordination chart.
  AddTool(9, "ToolButton26", "Block To Free|Block Modeの部品・文字をFree Modeの図形・文字に解放（変換）します。",
          Guarded(block::StartBlockToFree));
  AddTool(9, "ToolButton54", "過電流保護協調図の作成", [] { generators::MakeOcrChart(); });

  // Filter tool bar.
  AddTool(10, "ToolButton30", "選択フィルター|特定の条件をもった図形を選択します", Guarded([this] { ShowSelectFilter(); }));
  AddTool(10, "ToolButton31",
          "数値入力で描画、変換|図形の位置や大きさを数値で入力したり、選択されている図形の位置や大きさを数値で変換します。",
          Guarded([] { ShowValueInput(); }));
  AddTool(10, "ToolButton55", "Ｂモード部品の作成・登録",
          [] { block::StartPartMaking(); });

  // Coordinate tool bar.
  const struct {
    const char* name;
    const char* hint;
    int style;
  } separators[] = {{"ToolButton41", "線の区切り|ブロックを縦横線で区切ります。", 2},
                    {"ToolButton58", "線の区切りとスナップ格子点|ブロックを線で区切り、格子点を入れます", 3},
                    {"ToolButton42", "四隅の点で区切り|ブロックを四隅の点で区切ります", 1},
                    {"ToolButton43", "格子スナップ点|ブロックを格子スナップ点で区切ります。", 5},
                    {"ToolButton44", "区切り解除|ブロックの区切りを解除します。", 0}};
  // One loop gives five buttons, each with its own copy of the style number; the table is local
  // and would be gone when a button is clicked.
  for (const auto& s : separators) AddTool(11, s.name, s.hint, [st = s.style] { SetBlockSeparatorStyle(st); });
  ToolButton18 = AddTool(11, "ToolButton18", "座標を表示", [] { ToggleCoordinateScale(); });
  ToolButton32 = AddTool(11, "ToolButton32", "座標軸の移動", [] { Commands.OriginMoveMode = 1; });
  // Starts disabled to agree with the coordinate scale, whose OFF item is checked in
  // BuildSettingsMenu.
  ToolButton32->setEnabled(false);
  // This form of RegisterMark takes a function instead of an action, because three things depend
  // on the value: whether the origin button can be used, and the text and tips of the display
  // button. The origin button is usable only while the scale is shown.
  RegisterMark(Mark::CoordinateScale, this, [this](int on) {
    ToolButton32->setEnabled(on != 0);
    // The wording names what a click would do, not the present state: while the scale is shown it
    // offers to hide it.
    const QString hint = on ? Utf("座標を非表示") : Utf("座標を表示");
    ToolButton18->setText(hint);
    ToolButton18->setToolTip(hint);
    ToolButton18->setStatusTip(hint);
  });
  ComboBox8 = new QComboBox(ToolBar[11]);
  ComboBox8->setObjectName(QStringLiteral("ComboBox8"));
  ComboBox8->setEditable(true);
  for (const char* v : {"1", "2", "5", "10"}) ComboBox8->addItem(QString::fromLatin1(v));
  // Numerator 1 here and denominator 100 in ComboBox9 give a starting scale of 1/100. Both texts
  // are set before the handlers are connected.
  ComboBox8->setEditText(QStringLiteral("1"));
  ComboBox8->setMinimumContentsLength(4);
  ToolBar[11]->addWidget(ComboBox8);
  auto* slash = new QLabel(QStringLiteral("/"), ToolBar[11]);
  ToolBar[11]->addWidget(slash);
  ComboBox9 = new QComboBox(ToolBar[11]);
  ComboBox9->setObjectName(QStringLiteral("ComboBox9"));
  ComboBox9->setEditable(true);
  for (const char* v : {"1", "2", "3", "5", "10", "20", "30", "50", "100", "150", "200", "250", "300", "500", "1000", "1500",
                        "2000", "3000", "5000", "10000"})
    ComboBox9->addItem(QString::fromLatin1(v));
  ComboBox9->setEditText(QStringLiteral("100"));
  ComboBox9->setMinimumContentsLength(6);
  ToolBar[11]->addWidget(ComboBox9);
  // A text the program shows for another sheet converts nothing; only the
  // user's typing or choice changes the scale.
  connect(ComboBox8->lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) { ComboBox8Change(); });
  // List choices arrive here and typing through the connection above, for numerator and
  // denominator alike; each box has its own handler.
  connect(ComboBox8, &QComboBox::textActivated, this, [this](const QString&) { ComboBox8Change(); });
  connect(ComboBox9->lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) { ComboBox9Change(); });
  connect(ComboBox9, &QComboBox::textActivated, this, [this](const QString&) { ComboBox9Change(); });

  // Figure library.
  AddTool(13, "ToolButton46", "図形読込", [] { FigureLoadClick(); });
  AddTool(13, "ToolButton47", "図形登録", [] { FigureRegisterClick(); });
}

// Fills bar 8 with the pen swatch and the boxes for colour, line style and width. The boxes are
// connected through activated, which Qt sends for the user's choice and not when the program sets
// an index, so showing another pen does not run the handlers.
void TForm1::BuildPropertyBar() {
  Shape1 = new QLabel(ToolBar[8]);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setFixedSize(18, 18);
  Shape1->setToolTip(Utf("現在のPEN色"));
  Shape1->setStatusTip(Shape1->toolTip());
  Shape1->setFrameShape(QFrame::Box);
  ToolBar[8]->addWidget(Shape1);
  // The keyboard is not handed to the sheet after this command, so what it opens can keep it.
  AddTool(8, "ToolButton56", "基本16色以外のPEN1～8色の設定・選択", [this] { ToolButton56Click(); }, false);
  ComboBoxEx1 = new QComboBox(ToolBar[8]);
  ComboBoxEx1->setObjectName(QStringLiteral("ComboBoxEx1"));
  ComboBoxEx1->setToolTip(Utf("線色"));
  ComboBoxEx1->setStatusTip(ComboBoxEx1->toolTip());
  // Colours are written as 0xBBGGRR with red in the low byte. The second entry, 0xFF0000, is
  // therefore blue, with red 0, green 0 and blue 255, and matches the second caption.
  static const uint32_t kBasic[16] = {0x000000, 0xFF0000, 0x0000FF, 0xFF00FF, 0x00FF00, 0xFFFF00, 0x00FFFF, 0xFFFFFF,
                                      0x808080, 0xC0C0C0, 0x000080, 0x008080, 0x008000, 0x808040, 0x800000, 0x800080};
  for (int k = 0; k < 26; ++k) {
    // The sixteen basic colours get a swatch. Items 16 to 25, the pens, the free colour and the
    // blank, have text only, since kBasic has no entry for them.
    if (k < 16) {
      QPixmap swatch(12, 12);
      swatch.fill(QColor(static_cast<int>(kBasic[k] & 0xFF), static_cast<int>((kBasic[k] >> 8) & 0xFF),
                         static_cast<int>((kBasic[k] >> 16) & 0xFF)));
      ComboBoxEx1->addItem(QIcon(swatch), Utf(kColourItems[k]));
    } else {
      ComboBoxEx1->addItem(Utf(kColourItems[k]));
    }
  }
  ComboBoxEx1->setMaxVisibleItems(16);
  ToolBar[8]->addWidget(ComboBoxEx1);
  connect(ComboBoxEx1, &QComboBox::activated, this, &TForm1::ComboBoxEx1Change);
  ComboBox4 = new QComboBox(ToolBar[8]);
  ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
  ComboBox4->setToolTip(Utf("線種"));
  ComboBox4->setStatusTip(ComboBox4->toolTip());
  ComboBox4->setMaxVisibleItems(6);
  // Matches the pictures drawn by LineStylePicture. The box is left empty here; AddLineStyleItems
  // is what puts the styles in.
  ComboBox4->setIconSize(QSize(60, 2));
  ToolBar[8]->addWidget(ComboBox4);
  connect(ComboBox4, &QComboBox::activated, this, &TForm1::ComboBox4Change);
  ComboBox5 = new QComboBox(ToolBar[8]);
  ComboBox5->setObjectName(QStringLiteral("ComboBox5"));
  ComboBox5->setToolTip(Utf("線幅"));
  ComboBox5->setStatusTip(ComboBox5->toolTip());
  // Widths count from 1 but items from 0, so width 1 is item 0 and width 60 is item 59.
  for (int n = 1; n <= 60; ++n) ComboBox5->addItem(freedata::LineWidthCaption(n));
  ComboBox5->setMaxVisibleItems(16);
  ToolBar[8]->addWidget(ComboBox5);
  connect(ComboBox5, &QComboBox::activated, this, &TForm1::ComboBox5Change);
}

// The line style items carry the pictures of the six styles.
void AddLineStyleItems(QComboBox* box) {
  // Items are added in style order, so an item's index is its style number, and its text is that
  // same number. Calling this twice on one box would add the six styles again.
  for (int i = 0; i <= 5; ++i) box->addItem(QIcon(LineStylePicture(i)), QString::number(i));
}

// Makes the actions that answer the keys; the keys shown in the menus are just text. A key changed
// here has to be changed in the matching AddItem too, or the menu will show the wrong one.
// Ctrl+Alt+N is missing because its menu item N104 carries the key itself.
void TForm1::BuildShortcuts() {
  AddShortcut("ShortCut_NewFile", "NewFile", "Ctrl+N", [] { files::NewDocument(); });
  AddShortcut("ShortCut_OpenFile", "OpenFile", "Ctrl+O", [] { files::OpenDocument(0); });
  AddShortcut("ShortCut_SaveFile", "SaveFile", "Ctrl+S", [] { SaveCommand(false); });
  AddShortcut("ShortCut_SaveFileName", "SaveFileName", "Ctrl+F",
              [] { SaveCommand(true); });
  AddShortcut("ShortCut_Printing", "Printing", "Ctrl+P", Guarded([] { printjob::PrintItemClick(); }));
  // These separators get object names but are not put into the item map, so Item() does not find
  // them.
  MenuForShortCut->addSeparator()->setObjectName(QStringLiteral("N9"));
  AddShortcut("ShortCut_Undo", "Undo", "Ctrl+Z", [] { undo::UndoStep(); });
  AddShortcut("ShortCut_Redo", "Redo", "Ctrl+Shift+Z", [] { undo::RedoStep(); });
  AddShortcut("BlockToFree1", "BlockToFree", "Ctrl+B", Guarded(block::StartBlockToFree));
  AddShortcut("Seisho1", "Seisho", "Ctrl+Q", [] { app::RepaintSheetsAndFocus(); });
  AddShortcut("SelectAll2", "SelectAll", "Ctrl+T", [] { SelectAllClick(); });
  MenuForShortCut->addSeparator()->setObjectName(QStringLiteral("N10"));
  AddShortcut("Magnify1", "Magnify", "F5", [] { SelectZoomMode(true); });
  AddShortcut("Reduce1", "Reduce", "F6", [] { SelectZoomMode(false); });
  // The first name is built differently from the other four. Lookups go by the exact name, so it
  // has to be used as written.
  const char* const layerNames[5] = {"Sheet1ShortCut_", "ShortCut_Sheet2", "ShortCut_Sheet3", "ShortCut_Sheet4",
                                     "ShortCut_Sheet5"};
  for (int k = 0; k < 5; ++k) {
    const std::string caption = "Sheet" + std::to_string(k + 1);
    // Keys count from 1 and layers from 0: Ctrl+1 selects block layer 0 and Ctrl+5 layer 4.
    const std::string key = "Ctrl+" + std::to_string(k + 1);
    AddShortcut(layerNames[k], caption.c_str(), key.c_str(),
                [k] { block::SelectBlockLayer(k); });
  }
  MenuForShortCut->addSeparator()->setObjectName(QStringLiteral("N14"));
  AddShortcut("ShortCut_Group", "Group", "Ctrl+G", GroupCommand(true));
  AddShortcut("ShortCut_GroopOff", "GroopOff", "Ctrl+Shift+G", GroupCommand(false));
  AddShortcut("ShortCut_LineUpRight", "LineUpRight", "Ctrl+R", ArrangeCommand(freearrange::ArrangeSameKindRight));
  AddShortcut("ShortCut_LineUpDown", "LineUpDown", "Ctrl+U", ArrangeCommand(freearrange::ArrangeSameKindDown));
  AddShortcut("ShortCut_KintouRight", "KintouRight", "Ctrl+Shift+R", ArrangeCommand(freearrange::DistributeSameKindRight));
  AddShortcut("ShortCut_KintouUnder", "KintouUnder", "Ctrl+Shift+U", ArrangeCommand(freearrange::DistributeSameKindDown));
  AddShortcut("ShortCut_LockOn", "LockOn", "Ctrl+Shift+L", [] { LockSelection(W()); });
  AddShortcut("ShortCut_LockOff", "LockOff", "Ctrl+Shift+K", [] { UnlockSelection(W()); });
  MenuForShortCut->addSeparator()->setObjectName(QStringLiteral("N16"));
  AddShortcut("ShortCut_Cut", "Cut", "Ctrl+X", exchange::CutSelection);
  AddShortcut("ShortCut_Copy", "Copy", "Ctrl+C", exchange::CopySelection);
  // Starts the paste through BeginPasteBuffer, not through PasteAtMouse as the menu item does.
  AddShortcut("ShortCut_Paste", "Paste", "Ctrl+V", exchange::BeginPasteBuffer);
  AddShortcut("ShortCut_Delete", "Delete", "Ctrl+E", [] { freeinput::DeleteSelection(W(), 0); });
  MenuForShortCut->addSeparator()->setObjectName(QStringLiteral("N8"));
  // Looked up by the menu item's name, so key and menu run the same table entry. The caption is
  // used only if the name is not in the table.
  AddShortcut("ShortCut_Select", "Select", "F1", DrawTool("N46", "セレクトマーク"));
  AddShortcut("ShortCut_Line", "Line", "Ctrl+L", DrawTool("N34", "直交線"));
  AddShortcut("ShortCut_Line1", "Line1", "Ctrl+Alt+L", DrawTool("L1", "直線"));
  AddShortcut("ShortCut_Moji", "Moji", "Ctrl+M", DrawTool("N48", "文字"));
  // Tests the window at the key press, since the key also works before the parts box exists.
  AddShortcut("ShortCut_PartsBox", "PartsBox", "Ctrl+Alt+P", [this] {
    if (Windows.Form2) ToolButton11Click();
    else NotAvailable(Utf("パーツボックス"));
  });
  AddShortcut("ShortCut_FreeDrawTool", "FreeDrawTool", "Ctrl+Alt+T", [this] {
    if (Windows.Form4) ToolButton12Click();
    else NotAvailable(Utf("作図ツール"));
  });
  AddShortcut("ShortCut_View", "View", "Ctrl+Alt+V", [this] { N19Click(); });
  AddShortcut("ShortCut_LineProperty", "LineProperty", "Ctrl+Alt+K", {});
  AddShortcut("ShortCut_PaintProperty", "PaintProperty", "Ctrl+Alt+H", [this] { freepaint::ShowPatternDialogModeless(this); });
  AddShortcut("ShortCut_MojiProperty", "MojiProperty", "Ctrl+Alt+M", [] { ShowFontPalette(); });
  AddShortcut("ShortCut_Rotation", "Rotation", "Ctrl+Alt+R", [] { sheets::ShowRotationPalette(); });
  AddShortcut("ShortCut_Filter", "Filter", "Ctrl+Alt+F", [this] { ShowSelectFilter(); });
  AddShortcut("ShortCut_ValueInput", "ValueInput", "Ctrl+Alt+X", [] { ShowValueInput(); });
}

}  // namespace app
