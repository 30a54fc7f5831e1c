#pragma once
// The main window: a bar across the top of the screen with the menu
// buttons, the docking tool bars, the pen controls and the status bar.
#include <QMainWindow>
#include <array>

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

class TForm1 : public QMainWindow {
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
  void ShowHint(const QString& hint);

  // Height that just holds the bars.
  int BarHeight() const;
  void ControlBar1Resize();

  // Components other parts of the program use.
  std::array<QToolBar*, 14> ToolBar{};  // [1..13]
  std::array<QToolButton*, 9> MenuButton{};  // the eight drop-down buttons, [1..8]
  std::array<QMenu*, 9> PopupMenu{};     // PopupMenu1 .. PopupMenu8
  QWidget* MenuForShortCut = nullptr;    // holds the invisible shortcut items
  QStatusBar* StatusBar1 = nullptr;
  std::array<QLabel*, 3> StatusPanel{};
  QLineEdit* Edit3 = nullptr;
  QTimer* Timer1 = nullptr;
  QLabel* Shape1 = nullptr;            // current pen colour swatch
  QComboBox* ComboBoxEx1 = nullptr;    // colour box
  QComboBox* ComboBox4 = nullptr;      // line style box
  QComboBox* ComboBox5 = nullptr;      // line width box
  QToolButton* UndoToolButton = nullptr;
  QToolButton* RedoToolButton = nullptr;
  QToolButton* FreeEraseToolButton = nullptr;
  QToolButton* CopyOneToolButton = nullptr;
  QToolButton* ContCopyToolButton = nullptr;
  QToolButton* ToolButton3 = nullptr;   // lock indicator
  QToolButton* ToolButton11 = nullptr;
  QToolButton* ToolButton12 = nullptr;
  QToolButton* ToolButton21 = nullptr;
  QAction* UndoinMenu = nullptr;
  QAction* RedoinMenu = nullptr;
  QAction* Cut1 = nullptr;
  QAction* CutCopy1 = nullptr;
  QAction* ClipCopy = nullptr;
  QAction* Paste1 = nullptr;
  QAction* Delete1 = nullptr;
  QAction* Fukusha1 = nullptr;
  QAction* ContinueCopy = nullptr;
  QAction* ExitItem = nullptr;
  QAction* ON5 = nullptr;   // hint display on
  QAction* OFF4 = nullptr;  // hint display off

  int RecordedHeight = 0;  // bar height recorded at creation
  // Stored frame for maximising.
  int FrameWidth = 0, FrameHeight = 0, FrameLeft = 0, FrameTop = 0;
  int CanvasColorGuard = 0;  // 1 while start-up sets the colour box

  void PaintShape1(uint32_t colorref);
  QToolButton* AddToolButton(int bar, const char* name, const QString& hint);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void BuildBars();
  bool shownOnce_ = false;
  bool closing_ = false;
};

// Geometry of the maximised main window: the stored frame kept inside the
// monitor's work area. Positions are relative to the monitor.
struct MaxInfo {
  int width, height, left, top;
};
MaxInfo MaximisedGeometry(int storedWidth, int storedHeight, int storedLeft, int storedTop, const QRect& workArea,
                          const QRect& monitor);

// Where the overview window goes: width, and left by the right-edge rule.
void OverviewPlacement(int screenWidth, int& left, int& width);

// Splits the command line as the main window's show does: one argument is
// the path; several (an unquoted path with blanks) are joined back.
std::string CommandLinePath(const QStringList& arguments, const QString& rawCommandLine);

}  // namespace app
