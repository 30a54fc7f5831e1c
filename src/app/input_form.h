#pragma once
// The shared one-number input form. Its behaviour follows the dialog mode
// it is opened in; mode 99 asks for the N of the N-division snap.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

class TInputForm : public QDialog {
 public:
  explicit TInputForm(QWidget* parent = nullptr);

  // Mode 99: "分割数設定" with the current N; OK takes the number typed.
  void SetupDivideCount();
  int Value() const { return value_; }

  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // "キャンセル"

 private:
  void Edit1Change();
  void Button1Click();
  int value_ = 0;
};

}  // namespace app
