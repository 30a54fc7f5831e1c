#pragma once
// The one multi-purpose grid dialog, laid out for its mode when made:
// 0 the version box, 1 a transformer's secondary-circuit table (new),
// 2 the same table edited again, 3 the coordination table, 4 the
// grid-line wizard. In modes 1 and 2 it edits generators::Schedule and OK
// (or the close box) stores the grid into it. Every close leaves
// Schedule.AboutBoxMode at 99.
#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;
class QButtonGroup;
class QGroupBox;

namespace generators {

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  TAboutBox(int mode, QWidget* parent = nullptr);
  ~TAboutBox() override;

  QPushButton* OKButton = nullptr;
  QFrame* Panel1 = nullptr;       // the version texts (mode 0)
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

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOutVersionBox();
  void LayOutCircuitTable();
  // Modes 3 and 4: the coordination table and the grid-line wizard
  // (grid_dialog_modes.cpp).
  void LayOutCoordinationTable();
  void LayOutGridLineWizard();
  void FillCircuitLists();
  void Relabel();
  void Store();
  int mode_;
  int page_ = 0;  // the pick list's page 0..3
  bool stored_ = false;
};

// Opens the dialog modally in its mode over parent and releases it.
void ShowGridDialogModal(int mode, QWidget* parent);

// "KORVAL2 Version 3.00": the version box's product line.
QString ProgramVersionText();

}  // namespace generators
