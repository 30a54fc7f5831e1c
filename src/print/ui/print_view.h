#pragma once
// The print view window: the print result of the current sheet, or the
// overview of its layers, drawn into the window's own image when it is
// shown or zoomed; a repaint only copies that image.
#include <QDialog>
#include <memory>

#include "platform/canvas.h"

class QLabel;
class QListWidget;
class QRadioButton;
class QToolButton;

namespace printui {

class TPrnViewForm : public QDialog {
 public:
  explicit TPrnViewForm(QWidget* parent = nullptr);
  ~TPrnViewForm() override;

  // Measures the printer and draws the current use into the image.
  void Redraw();
  const QImage& Picture() const;

  QToolButton* SpeedButton1 = nullptr;  // 閉じる
  QToolButton* SpeedButton2 = nullptr;  // 印刷
  QToolButton* SpeedButton3 = nullptr;  // zoom in
  QToolButton* SpeedButton4 = nullptr;  // zoom out
  QToolButton* SpeedButton5 = nullptr;  // 16 layers
  QToolButton* SpeedButton6 = nullptr;  // 4 layers, next
  QRadioButton* RadioButton1 = nullptr;  // Free Mode layers
  QRadioButton* RadioButton2 = nullptr;  // B-layers
  QLabel* Label1 = nullptr;              // レイヤーグループn
  QLabel* Label2 = nullptr;              // group name
  QListWidget* ListBox1 = nullptr;       // group list

 protected:
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void LayoutForUse();
  void Zoom(bool in);
  void Choose(int what);
  void ShowGroupLabels();
  std::unique_ptr<gdi::ImageCanvas> image_;
};

// The one print view (made on first use).
TPrnViewForm* PrintView();
// Shows the view modally for its current use (print result or overview),
// again while it asks to be shown again; restores the page offset after.
void ShowPrintViewLoop();

}  // namespace printui
