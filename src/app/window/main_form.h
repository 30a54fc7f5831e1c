#pragma once
// The main window's form as the dialogs, the switches and the installers
// reach it: its bars' widgets, its items by name, the pen swatch and the
// status hint. The main window (app/window/main_window.h) builds them; this
// unit includes no dialog, so every window may include it.
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <map>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace app {

class TForm1;

class TMainForm : public QMainWindow {
 public:
  // Items by their names (menus, shortcut items, tool bar switches).
  QAction* Item(const QString& name) const;
  QToolButton* Button(const QString& name) const;

  void ShowHint(const QString& hint);
  void PaintShape1(uint32_t colorref);

  // Components other parts of the program use.
  std::array<QToolBar*, 14> ToolBar{};  // [1..13]
  std::array<QToolButton*, 9> MenuButton{};  // the eight drop-down buttons, [1..8]
  std::array<QMenu*, 9> PopupMenu{};     // PopupMenu1 .. PopupMenu8
  QMenu* MenuForShortCut = nullptr;      // the invisible menu of the shortcut items
  QStatusBar* StatusBar1 = nullptr;
  std::array<QLabel*, 3> StatusPanel{};
  QLineEdit* Edit3 = nullptr;
  QTimer* Timer1 = nullptr;
  QLabel* Shape1 = nullptr;            // current pen colour swatch
  QComboBox* ComboBoxEx1 = nullptr;    // colour box
  QComboBox* ComboBox4 = nullptr;      // line style box
  QComboBox* ComboBox5 = nullptr;      // line width box
  QComboBox* ComboBox1 = nullptr;      // corner radius
  QComboBox* ComboBox8 = nullptr;      // scale numerator
  QComboBox* ComboBox9 = nullptr;      // scale denominator
  QLineEdit* PrnRateEdit1 = nullptr;   // print ratio
  QWidget* PrnRateUpDown1 = nullptr;   // its up-down (buttons PrnRateUp, PrnRateDown)
  QToolButton* UndoToolButton = nullptr;
  QToolButton* RedoToolButton = nullptr;
  QToolButton* FreeEraseToolButton = nullptr;
  QToolButton* CopyOneToolButton = nullptr;
  QToolButton* ContCopyToolButton = nullptr;
  QToolButton* ToolButton3 = nullptr;   // lock indicator
  QToolButton* ToolButton11 = nullptr;
  QToolButton* ToolButton12 = nullptr;
  QToolButton* ToolButton21 = nullptr;
  QToolButton* ToolButton18 = nullptr;  // coordinate display of the current sheet
  QToolButton* ToolButton32 = nullptr;  // move the coordinate origin
  QAction* UndoinMenu = nullptr;
  QAction* RedoinMenu = nullptr;
  QAction* Cut1 = nullptr;
  QAction* CutCopy1 = nullptr;
  QAction* ClipCopy = nullptr;
  QAction* ClipPaste = nullptr;
  QAction* Paste1 = nullptr;
  QAction* Delete1 = nullptr;
  QAction* Fukusha1 = nullptr;
  QAction* ContinueCopy = nullptr;
  QAction* ExitItem = nullptr;
  QAction* ON5 = nullptr;   // hint display on
  QAction* OFF4 = nullptr;  // hint display off
  QAction* OleInsert = nullptr;
  QAction* N149 = nullptr;  // draw the grounding wires
  std::array<QAction*, 6> FileH{};  // history items [1..5]

  int BlinkPhase = 0;        // ToolButton3's tag: 0 normal image, 1 the other
 protected:
  std::map<QString, QAction*> items_;
  std::map<QString, QToolButton*> buttons_;
};

// The main window of the registry (Windows.Form1) as its form; null while
// there is none.
TMainForm* MainForm();
// The main window enters and leaves the lookup MainForm reads.
void RegisterMainForm(const TForm1* window, TMainForm* form);
void UnregisterMainForm(const TForm1* window);

}  // namespace app
