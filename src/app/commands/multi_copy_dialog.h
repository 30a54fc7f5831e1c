#pragma once
// The small modal dialog of several purposes, chosen by
// Commands.MultiCopyDialogMode before it is created: 0 the update notice,
// 1 multi-copy of the Free Mode selection, 3 column width, 4 row height,
// 5 insert table cells, 6 delete table cells. It lays itself out for the
// mode when shown and does the work itself on OK.
#include <QDialog>
#include <QPoint>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace app {

class TMultiCopyDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TMultiCopyDlg(QWidget* parent = nullptr);

  void FormShow();
  void OKBtnClick();
  void CancelBtnClick();
  void Edit1Change();
  void Edit2Change();

  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
  QGroupBox* RadioGroup2;
  std::vector<QRadioButton*> RadioGroup2Items;  // 4 items
  QWidget* Panel1;
  QLabel* Image1;
  QGroupBox* GroupBox1;
  QRadioButton *RadioButton1, *RadioButton2;
  QLineEdit *Edit1, *Edit2;
  QWidget *UpDown1, *UpDown2;
  QPushButton *OKBtn, *CancelBtn;
  QGroupBox* RadioGroup1;
  QRadioButton *RadioButton3, *RadioButton4, *RadioButton5;

 protected:
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void reject() override;

 private:
  int mode_ = 0;
  bool laidOut_ = false;
};

// Where the copies of a multi-copy go, as screen points of the current
// zoom: the selection box, the count and spacing (percent), the direction
// (0 right, 1 down), the view origin and zoom divisor.
std::vector<QPoint> MultiCopyTargets(int minX, int minY, int maxX, int maxY, int count, int spacing, int direction,
                                     int originX, int originY, int zoomDivisor);

// Column widths or row heights: the edges 0..count of a table (edge k is
// the left or top of column or row k) after the ranges (start, end) are set
// to newSize each; returns how much the table shrank in total.
long long ResizeTableRanges(std::vector<int>& edges, const std::vector<std::pair<int, int>>& ranges, int newSize);

// The update notice: what it shows, and what the user chose (1 download and
// quit, 2 open the web site, 3 go on).
int ShowUpdateNotice();

}  // namespace app
