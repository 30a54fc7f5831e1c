#pragma once
// The main window: a bar across the top of the screen with the menu
// buttons, the docking tool bars, the pen controls and the status bar.
// Every command of its menus, tool bars and shortcut keys acts on
// CurrentSurface and calls the part of the program that does the work.
#include "app/window/main_form.h"

#include <QMainWindow>
#include <QPoint>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QSpinBox;

namespace app {

// The width of the overview's place at the right end of the main window.
// Its first place is the right edge less its width (170), three caption
// buttons and the sizing frame.
inline constexpr int kOverviewBand = 230;

// A tool bar in the layout: the stored top that puts bars in one row, its
// width and whether it is shown.
struct ToolBarSlot {
  int bar = 0;
  int rowKey = 0;
  int width = 0;
  bool visible = true;
};
// The row of each bar: a new row where the key changes and where a shown
// bar would run past the wrap width (a bar wider than the width keeps a
// row of its own).
std::vector<int> ToolBarRows(const std::vector<ToolBarSlot>& bars, int wrapWidth);
// Rows that hold at least one shown bar.
int VisibleRowCount(const std::vector<ToolBarSlot>& bars, const std::vector<int>& rows);

class TForm1 : public TMainForm {
  Q_OBJECT
 public:
  TForm1();
  ~TForm1() override;

  // Start-up: runs once while the main window is created. False when the
  // program must stop (the window is then not shown).
  bool FormCreate();
  // First showing: restores the layout and settings, opens the command-line file.
  void FormShow(const QStringList& arguments);
  // Close query and close handler of the shut-down.
  bool FormCloseQuery();
  void FormClose();

  void ToolButton11Click();
  void ToolButton12Click();
  void ToolButton21Click();
  void ExitItemClick();
  void SetHintDisplay(int mode);

  // Height that just holds the bars.
  int BarHeight() const;
  void ControlBar1Resize();
  // Tool bars 1 to 11 in rows from their stored places (left, top at
  // [1..11]): one row per top, ordered by left, below the menu row.
  void PlaceToolBars(const std::array<QPoint, 12>& places);
  // Lays the tool bars out in their order, a bar that would run past the
  // wrap width starting a further row.
  void LayOutToolBars();
  int ToolBarWrapWidth() const;
  std::vector<ToolBarSlot> ToolBarSlots() const;
  // The parts box and the drawing-tool palette below the main window.
  void PlacePalettes();

  // Menu refreshes before a menu drops down.
  void ToolButton33MouseMove();  // file menu: document items and the history
  void ToolButton34MouseMove();  // edit menu: the OLE link item
  void ToolButton36MouseMove();  // F edit menu: paste from the clipboard
  void ToolButton38MouseMove();  // view menu: switches of hidden tool bars

  // File menu.
  void OpenHistoryFile(int k);  // 1..5
  void DelHClick();
  void ContinuousPrintClick(int mode);  // 0 old-version continuous printing, 1 merge
  void K36Click();                      // environment settings

  // Edit commands.
  void RepaintSheetsAndFocus();
  void CopyModeClick(bool continuous);
  void CopyMultiToolButtonClick();
  void ComboBox1Change();
  void ShowMemoPad();

  // Temporary locks.
  void Timer1Timer();

  // Free Mode drawing menu: layers of generated grounding wires and title blocks.
  void ShowGroundingWireColorDialog();

  // View menu.
  void N19Click();       // overview window
  void N164Click();      // full screen
  void Windows1Click();  // arrange the windows
  void ShowSelectFilter();
  void ShowLayerWindow();

  // Settings menu.
  void S1Click();   // grid snap, aligning the view to whole blocks
  void K38Click();  // colour of a selection being moved

  // Property tool bar.
  void ComboBoxEx1Change(int k);
  void ComboBox4Change(int s);
  void ComboBox5Change(int index);
  void ToolButton56Click();

  // Drawing scale boxes.
  void ComboBox8Change();
  void ComboBox9Change();

  // Help menu.
  void KH2Click();

  void FormActivate();
  void StatusBar1MouseMove();

  int RecordedHeight = 0;  // bar height recorded at creation
  // Tool bars in layout order with the stored top that groups them in rows.
  std::vector<std::pair<int, int>> barOrder_ = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0},
                                                {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {13, 0}};
  // Stored frame for maximising.
  int FrameWidth = 0, FrameHeight = 0, FrameLeft = 0, FrameTop = 0;
  int CanvasColorGuard = 0;  // 1 while start-up sets the colour box
  bool SuppressNextColorChange = false;  // set when a selection's properties are shown in the bar

  QToolButton* AddToolButton(int bar, const char* name, const QString& hint);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void BuildBars();
  void BuildFileMenu();
  void BuildEditMenus();
  void BuildDrawMenu();
  void BuildViewMenu();
  void BuildSettingsMenu();
  void BuildHelpMenu();
  void BuildToolBars();
  void BuildShortcuts();
  void BuildPropertyBar();

  QAction* AddItem(QMenu* menu, const char* name, const char* caption, const char* key = nullptr,
                   std::function<void()> run = {});
  void AddSeparator(QMenu* menu, const char* name);
  QMenu* AddSubMenu(QMenu* menu, const char* name, const char* caption);
  // A tool-bar button; its handler ends by giving the focus back to the sheet.
  QToolButton* AddTool(int bar, const char* name, const char* hint, std::function<void()> run, bool focus = true);
  void AddShortcut(const char* name, const char* caption, const char* key, std::function<void()> run);

  bool shownOnce_ = false;
  bool closing_ = false;
  // One of the window's menus closed since it was last active: the
  // activation it may get back then (without a window manager) is no
  // turning to the window, and ends nothing the chosen command started.
  bool menuClosed_ = false;
  // A command was chosen in the menu shown last.
  bool menuCommandChosen_ = false;
  // A menu closed, with or without a command, that left the keyboard in
  // this window: it goes back to what takes typed keys on a sheet (an open
  // in-place editor).
  void KeyboardBackAfterMenu();
  // A press on the window while another window was active: the window
  // system's activation for it may come only after the click has run its
  // command (under X it is delivered on its own). The activation's work was
  // done at the press, before the command, and the late activation ends nothing.
  bool activatedByPress_ = false;
};

// Geometry of the maximised main window: the stored frame kept inside the
// monitor's work area. Positions are relative to the monitor.
struct MaxInfo {
  int width, height, left, top;
};
MaxInfo MaximisedGeometry(int storedWidth, int storedHeight, int storedLeft, int storedTop, const QRect& workArea,
                          const QRect& monitor);

// Where the overview window goes: width, and left by the right-edge rule.
// The overview moves to the right end of the screen when its place would
// run past the screen or cover the tool bars' buttons (which end at
// toolBarsEnd).
void OverviewPlacement(int screenWidth, int& left, int& width, int toolBarsEnd = 0);

// Splits the command line as the main window's show does: one argument is
// the path; several (an unquoted path with blanks) are joined back.
std::string CommandLinePath(const QStringList& arguments, const QString& rawCommandLine);

// The file history shown in the menu: the path without its extension,
// leading folders replaced by "..." until it fits the width in pixels of
// the font; the file name always stays.
QString HistoryDisplayForm(const QString& path, const QFont& font, int width);

// Fills the line style box with its six items and their pictures.
void AddLineStyleItems(QComboBox* box);

// Window arrangement: the frame of the k-th of n open sheet windows in
// `region`: one fills it, two share it side by side, three give the first
// the left half and stack the others on the right, four make two columns.
QRect ArrangedSheetPlace(int k, int n, const QRect& region);

}  // namespace app
