#pragma once
// The rotation palette: six buttons that rotate the selection of the
// current sheet by fixed steps. Created by the first rotation command,
// released when the user closes it.
#include <QWidget>

class QToolButton;

namespace sheets {

class TRotForm : public QWidget {
  Q_OBJECT
 public:
  TRotForm();
  ~TRotForm() override;
  QToolButton* Button(int n) const;  // Button1 .. Button6
  void FormShow();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
};

// Creates the palette on first use and shows it.
void ShowRotationPalette();
// The palette, or null while none exists.
TRotForm* RotForm();

}  // namespace sheets
