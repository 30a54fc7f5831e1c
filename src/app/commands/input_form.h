#pragma once
// The shared one-number input form. Its behaviour follows the dialog mode
// it is opened in; mode 99 asks for the N of the N-division snap.
#include <QDialog>
#include <QPoint>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace app {

class TInputForm : public QDialog {
 public:
  explicit TInputForm(QWidget* parent = nullptr);

  // Mode 99: "分割数設定" with the current N; OK takes the number typed.
  void SetupDivideCount();
  int Value() const { return value_; }
  // The column width of the circuit schedule: "列の幅" with the width at
  // the screen point `at`; OK leaves the integer typed (the width itself
  // when the text is none) held to 2..500 in Value(), and a text above 500
  // turns into "500" as it is typed.
  void SetupColumnWidth(int width, QPoint at);
  // Table mode 1: "表の新規作成", rows and columns starting at the defaults;
  // OK stores them and leaves rows x 100000 + columns in the table mode.
  void SetupNewTable();

  QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;  // rows
  QSpinBox* SpinEdit2 = nullptr;  // columns

  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // "キャンセル"

 private:
  void Edit1Change();
  void Button1Click();
  int value_ = 0;
  bool newTable_ = false;
  bool columnWidth_ = false;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// The new-table command: asks for the size, then the empty table follows
// the mouse in the window that was current until a click places it.
void NewTableDialog();

// N-division snap with n parts (the menus give 2..10); above 10 the input
// form asks for N (1..100), and cancelling keeps the previous N.
void SetDivideSnap(int n);

}  // namespace app
