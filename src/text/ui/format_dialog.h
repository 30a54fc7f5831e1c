#pragma once
// The format dialog "図形・文章・文字の書式設定" (TFproDlg): the format of the
// selected Free Mode elements of one sheet, each change of a control
// applied to the selection at once. Shown modally, made per use.
#include <QDialog>
#include <QFrame>

#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace textui {

// A colour swatch that opens the colour dialog when pressed.
class Swatch : public QFrame {
  Q_OBJECT
 public:
  explicit Swatch(QWidget* parent);
  void SetColour(int32_t bgr);
  int32_t Colour() const { return colour_; }
 signals:
  void pressed();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  int32_t colour_ = 0xFFFFFF;
};

class TFproDlg : public QDialog {
  Q_OBJECT
 public:
  TFproDlg();

  // Fills every control from the selection; applies nothing.
  void FormShow();
  // Carries out the flagged changes in their fixed order and redraws the sheet.
  void OkButtonClick();
  void ComboBox10Change();
  void SetCircumferenceMode(bool on);
  bool CircumferenceMode() const;
  void OpenPitchPanel();
  void ClosePitchPanel();
  void PitchListChange();
  void PitchSystemDefault();
  void DrawPrintImage();
  void CheckBox7Click();
  void CheckBox8Click();
  void CentreListChange();
  void ComboBox20Click(int entry);

  // The colour dialog; tests answer it. False: closed without a choice.
  static inline std::function<bool(int32_t& colour)> ChooseColour;
  // Screen pixels per inch of the true-size print image.
  static inline int PixelsPerInch = 96;

  int FormatSurface = 1;
  bool ApplySuppressed = true;
  std::array<bool, 20> ChangeFlags{};
  int FillModeValue = 0, ShadowOn = 0, ShadowReverse = 0;
  bool LineKindPending = false;
  // Line options.
  bool CentreLineMode = false;
  int CentreLineTarget = 0, CentreLineLength = 50, CentreLineKind = 0, CentreLineWidth = 2;
  int LineOptionMode = 0;
  // Common colours found when the dialog opened (-1 none).
  int32_t CommonLineColour = -1, CommonFillColour = -1, CommonTextColour = -1;

  QTabWidget* PageControl1 = nullptr;
  QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr;
  QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr, *ComboBox4 = nullptr,
            *ComboBox5 = nullptr, *ComboBox6 = nullptr, *ComboBox7 = nullptr, *ComboBox8 = nullptr,
            *ComboBox9 = nullptr, *ComboBox10 = nullptr, *ComboBox11 = nullptr, *ComboBox12 = nullptr,
            *ComboBox13 = nullptr, *ComboBox14 = nullptr, *ComboBox15 = nullptr, *ComboBox16 = nullptr,
            *ComboBox17 = nullptr, *ComboBox18 = nullptr, *ComboBox19 = nullptr, *ComboBox20 = nullptr;
  Swatch *Shape1 = nullptr, *Shape2 = nullptr, *Shape3 = nullptr;
  QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
              *SpeedButton6 = nullptr, *SpeedButton7 = nullptr;
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
            *CheckBox5 = nullptr, *CheckBox6 = nullptr, *CheckBox7 = nullptr, *CheckBox8 = nullptr,
            *KuromaruCheck = nullptr;
  QSlider *TrackBar1 = nullptr, *TrackBar2 = nullptr, *TrackBar3 = nullptr, *TrackBar4 = nullptr;
  QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr, *UpDown1 = nullptr;
  QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
  QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;
  QLabel *Label16 = nullptr, *Label17 = nullptr, *Label24 = nullptr, *Image1 = nullptr, *Image2 = nullptr;
  QLabel *LabelFill = nullptr, *LabelFillColour = nullptr, *LabelLength = nullptr, *LabelAngle = nullptr,
         *LabelRadius = nullptr, *LabelHeight = nullptr, *LabelCount = nullptr, *LabelTextColour = nullptr,
         *LabelFont = nullptr, *LabelLinePitch = nullptr, *LabelCharPitch = nullptr, *Label1 = nullptr,
         *Label31 = nullptr, *Label32 = nullptr;
  // "影の設定を" and the captions of the four shadow bars: greyed with the shadow controls.
  std::array<QLabel*, 5> ShadowLabels{};
  QFrame* PitchPanel = nullptr;
  QPushButton *CancelButton = nullptr, *OkButton = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Build();
  void Flag(int n, bool resetSurface = true);
  void SetLineColourEntry(int entry);
  void SetTextColourEntry(int entry);
  void LineColourSwatch();
  void FillColourSwatch();
  void TextColourSwatch();
  void ArrowListChange(int which);
  void EnableArrowLists(bool on);
  void ShowLineOptions();
  void RefreshRotation();
  void FillArrowKinds(bool circumference);
};

// Makes the dialog for the current surface, shows it modally, releases it.
void ShowFormatDialog();
// The dialog while it is shown (tests drive it), else null.
TFproDlg* FormatDialog();

// The colour of a basic colour entry 0 .. 15 as the swatch shows it.
int32_t BasicSwatchColour(int entry);

}  // namespace textui
