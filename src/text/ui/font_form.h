#pragma once
// The font dialog "Font" (TFontForm0): the settings of typed characters,
// each change applied at once to the selected characters and texts of the
// current sheet. Shown without blocking; closing only hides it.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace textui {

class TFontForm0 : public QWidget {
  Q_OBJECT
 public:
  TFontForm0();

  // Shows it at screen (x, y), kept on the screen as the sheet menu places it.
  void ShowAt(int x, int y);
  void SizeComboBox1Click();
  void ComboBox2Click();
  void SetTextColorIndex(int index);
  void RepaintFontSample();
  // Every showing lists the installed faces in FontComboBox1.
  void FillInstalledFonts();

  QComboBox *FontComboBox1 = nullptr, *SizeComboBox1 = nullptr, *ComboBox2 = nullptr;
  QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton14 = nullptr;
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr;
  QToolButton* SpeedButton[25] = {};  // SpeedButton1 .. SpeedButton24
  QLineEdit* Edit1 = nullptr;
  QSpinBox* UpDown1 = nullptr;
  QRadioButton *RadioButton11 = nullptr, *RadioButton12 = nullptr, *RadioButton13 = nullptr;
  QImage Sample() const { return sample_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;

 private:
  QImage sample_;
};

TFontForm0* FontForm0();
TFontForm0* CreateFontForm0();

}  // namespace textui
