#pragma once
// The table editor window "表編集": it floats above the other windows while
// a table is edited in a sheet window. Its toolbar applies fonts, styles,
// alignment, indent, colours and ruled lines to the selected cells, its
// formula bar shows and takes the active cell's text or formula, its menus
// hold cut, copy, paste, hidden rows and columns, the cell-format dialog and
// the column and row sizes, and its settings panel holds the format of new
// tables. Created once at start-up, shown and hidden by table editing.
#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QAction;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;

namespace app {

class THyoEditForm : public QWidget {
 public:
  explicit THyoEditForm(QWidget* parent = nullptr);

  // The formula bar loaded with the active cell (window and bar sized to
  // its lines); the style buttons follow that cell.
  void ShowActiveCellInFormulaBar(int surface);
  void SetUndoButtons(bool undo, bool redo);
  // mode 0 locks the toolbar and menus for formula entry, 1 releases them.
  void LockTableToolbar(int mode);
  bool SettingsOpen() const { return settingsOpen_; }

  // The handlers, public so that the window is driven as the user drives it.
  void ComboBox3Click();
  void ComboBox4Click();
  void StyleButtonClick(int which);  // 0 bold, 1 italic, 2 underline
  void Memo1Change();
  bool Memo1KeyDown(int key, Qt::KeyboardModifiers shift);
  void Memo1Click();
  void SpeedButton15Click();  // formula entry
  void SpeedButton25Click();  // "OK"
  void SpeedButton26Click();  // "中止"
  void N1Click();             // "設定"
  void SpeedButton1Click();   // "設定して閉じる"
  void SpeedButton2Click();   // "キャンセル"
  void Image1MouseDown();
  void ZoomButtonClick(bool magnify);

  QMenuBar* MainMenu = nullptr;
  QMenu* Edit1 = nullptr;   // "編集"
  QAction* N1 = nullptr;    // "設定"
  QMenu* N5 = nullptr;      // "書式"
  QAction *Cut1 = nullptr, *Copy1 = nullptr, *Paste1 = nullptr, *N3 = nullptr, *N4 = nullptr;
  QAction *N6 = nullptr, *N7 = nullptr, *N8 = nullptr;
  QWidget* Panel2 = nullptr;  // the toolbar
  QWidget* Panel1 = nullptr;  // the fill colour strip
  QLabel* Image1 = nullptr;   // the ruled-line button
  QComboBox* ComboBox3 = nullptr;  // font
  QComboBox* ComboBox4 = nullptr;  // size
  QToolButton *HyoToolEnd = nullptr, *HyoUndoBtn = nullptr, *HyoRedoBtn = nullptr;
  QToolButton *MagnifyButton = nullptr, *ReduceButton = nullptr;
  std::array<QToolButton*, 40> SpeedButton{};  // by their numbers
  QPlainTextEdit* Memo1 = nullptr;
  QLineEdit* Edit2 = nullptr;  // takes the focus after a choice
  // The settings panel.
  QWidget* SettingsPanel = nullptr;
  QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr;
  QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox5 = nullptr, *ComboBox6 = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;  // Escape cancels the settings panel
  void moveEvent(QMoveEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void BuildToolbar();
  void BuildSettingsPanel();
  void DrawBorderButton(bool sunken);
  void EndFormulaEntry(bool moveDown);
  void SetBarHeight(int lines);
  void ApplyStyleButtons();
  int Surface() const;
  void CopyCells(int cut);

  bool loading_ = false;       // the bar is being loaded by the program
  bool closeLocked_ = false;   // formula entry by the button: no closing
  bool settingsOpen_ = false;
  bool savedUndo_ = false, savedRedo_ = false, savedPaste_ = false;
};

// Creates the window (hidden) and installs the table editing hooks that
// reach it.
QWidget* CreateTableEditorWindow();

}  // namespace app
