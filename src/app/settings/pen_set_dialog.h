#pragma once
// The pen set dialog: one pen set of eight colours (Commands.PenSetMode:
// 0 fixed pens with their widths, 1 brushes, 2 text pens, 3-5 the Block
// Mode extension pens), to change each colour, the fixed pens' widths, and
// to choose a pen.
#include <QDialog>
#include <array>
#include <cstdint>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

class TPenSelectDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TPenSelectDlg(QWidget* parent = nullptr);

  void EditPenColor(int n);
  void SetPenWidthFromEdit(int n);
  void ShowPenRGB(int n, int32_t colour);
  void FormShow();

  std::array<QPushButton*, 9> PenButtons{};  // [1..8]
  std::array<QLabel*, 9> ColorBoxes{};
  std::array<std::array<QLineEdit*, 3>, 9> Rgb{};
  std::array<QLineEdit*, 9> WidthEdits{};

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  std::array<int, 8>& Pens();
  void ReformatWidth(int n);
  int mode_ = 0;
  QButtonGroup* group_ = nullptr;
};

// Width field text for a pen width: the value it stands for and the text the
// field then shows ("" when unchanged). An empty text changes nothing (-1).
int PenWidthFromText(const QString& text, QString* shown);

// Makes pen n the pen of the given set mode (0: the current Free Mode pen,
// or the colour of the selection when elements are selected).
void SelectPen(int n, int mode);

// Sets PenSetMode, runs the dialog modally and releases it.
void RunPenSetDialog(int mode, QWidget* parent = nullptr);

}  // namespace app
