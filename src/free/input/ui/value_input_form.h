#pragma once
// The numeric input form "数値入力": a figure's geometry typed in
// millimetres and degrees, drawn anew or applied to the selection.
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QToolButton;

namespace freeinput {

class TSuutiForm : public QWidget {
 public:
  explicit TSuutiForm(QWidget* parent = nullptr);
  ~TSuutiForm() override;
  void SetupValueInput();
  void EmptyEdits();
  void SpeedButton1Click();  // "ＯＫ！"

  QLabel* ShuruiLabel = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QToolButton* ModeButton0 = nullptr;
  QToolButton* ModeButton1 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  std::array<QLabel*, 6> RowLabel{};
  std::array<QLineEdit*, 6> Edit{};
  std::array<QLabel*, 6> ModeLabel{};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
};

// The one form of the program: created on first use, released when closed.
TSuutiForm* ValueInputForm();
void ShowValueInputForm();

}  // namespace freeinput
