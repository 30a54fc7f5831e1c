#pragma once
// The grid dialog: mode 1 a transformer's secondary-circuit table, mode 2
// a drawn table edited again (both edit generators::Schedule; OK or the
// close box stores the grid into it), mode 3 the table of the overcurrent
// coordination chart (it has no cancel: Escape does nothing and the close
// box confirms the table as OK does), mode 4 the grid-line wizard.
#include <QDialog>
#include <QPoint>

#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QKeyEvent;

namespace generators {

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  TAboutBox(int mode, QWidget* parent = nullptr);
  ~TAboutBox() override;

  QPushButton* OKButton = nullptr;
  QFrame* Panel1 = nullptr;  // mode 0: the version texts
  QLabel* ProductName = nullptr;
  QTableWidget* StringGrid1 = nullptr;
  QButtonGroup* RadioGroup1 = nullptr;  // MCCB / ELB
  QButtonGroup* RadioGroup2 = nullptr;  // 縦書き / 横書き
  QButtonGroup* RadioGroup3 = nullptr;  // セル入力後
  QComboBox *ComboBoxF = nullptr, *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr;
  QComboBox *ComboBoxP = nullptr, *ComboBoxW = nullptr, *ComboBoxH = nullptr;
  QListWidget* ListBox1 = nullptr;
  QToolButton *SpeedButton6 = nullptr, *SpeedButton7 = nullptr;
  QMenu *PopupMenu1 = nullptr, *PopupMenu2 = nullptr, *PopupMenu3 = nullptr;
  int PopupRow = 1, PopupCol = 1;  // grid row and column of the last press
  int PopupClickX = 0;

  // The row and column commands of the pop-up menus, on PopupRow/PopupCol.
  void DeleteRow();
  void InsertRow();
  void DeleteColumn();
  void InsertColumn();
  QString TableText() const;
  QString ColumnText(int column) const;

  // Mode 3, the coordination table (grid_dialog_ocr.cpp).
  QComboBox *ComboBoxV = nullptr, *ComboBoxC = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
  QLabel* Image1 = nullptr;
  // Mode 4, the grid-line wizard (grid_dialog_wizard.cpp).
  QToolButton *SpeedButton4 = nullptr, *SpeedButton5 = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
  QComboBox* WizardFontBox = nullptr;  // ComboBoxF as the wizard's font box

 protected:
  void done(int result) override;
  void reject() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildCoordinationTable();
  // Sizes the coordination table and what stands around it to our fonts.
  void FitCoordinationTable();
  bool CoordinationTableEvent(QObject* watched, QEvent* event);
  bool CommitOcrCell(int column, int row);
  void OcrCellLeft(int row, int column, int previousRow, int previousColumn);
  void OcrOkButtonClick();
  void OcrEnter();
  void ShowOcrWidthList(int row);
  void ShowOcrColorList(int row, int x, int y, int32_t colour);
  void OcrColorChosen(int index);
  void DrawLogGraphSample();
  void MoveOcrRow(int from, int to);
  int ocrComboRow_ = 0, ocrColorTarget_ = 0, ocrWidthTarget_ = 0;
  int lastCellCol_ = 1, lastCellRow_ = 1, ocrDragRow_ = 0;
  bool ocrBusy_ = false;

  void BuildGridLineWizard();
  bool GridLineWizardEvent(QObject* watched, QEvent* event);
  void RefreshWizardValues();
  void ApplyWizardChoice(int index);
  void OpenWizardChoice(int row, QPoint at);
  void WizardOkClick();
  int wizardListTarget_ = -1, wizardFontTarget_ = 0;

  void FillCircuitLists();
  void Relabel();
  void SettleMovedSections(Qt::Orientation o);
  int columnWidthTarget_ = -1;  // the column "列の幅" edits
  void Store();
  void LayOutVersionBox();  // mode 0
  int mode_;
  int page_ = 0;  // the pick list's page 0..3
  bool stored_ = false;
};

// Opens the dialog modally in mode 1 to 4 over parent.
void ShowGridDialogModal(int mode, QWidget* parent);

// "KORVAL2 Version 3.00": the version box's product line.
QString ProgramVersionText();

}  // namespace generators
