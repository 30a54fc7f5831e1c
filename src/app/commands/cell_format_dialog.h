#pragma once
// The cell-format layout of TInputForm ("セルの書式設定"): six tabs whose
// controls show what the selected cells have in common and set the working
// record tables::CellFormat with one change flag per attribute; OK writes
// the flagged attributes to every selected cell.
#include "app/commands/input_form.h"

#include <QImage>
#include <QPoint>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QPushButton;

namespace app {

// TInputForm in table mode 10.
class TCellFormatForm : public TInputForm {
 public:
  explicit TCellFormatForm(QWidget* parent = nullptr);

  // Reads the selection into the controls (the show of the layout).
  void FormShow();

  QTabWidget* PageControl1 = nullptr;
  QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;  // OK, "キャンセル"
  // "表示形式"
  QListWidget* ListBox2 = nullptr;
  QSpinBox* SpinEdit5 = nullptr;
  QLabel* Label5 = nullptr;
  // "配置"
  QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr;
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox4 = nullptr, *CheckBox5 = nullptr,
            *CheckBox10 = nullptr;
  QSpinBox *SpinEdit3 = nullptr, *SpinEdit4 = nullptr;
  QLabel *Label14 = nullptr, *Image1 = nullptr;
  QRadioButton *RadioButton23 = nullptr, *RadioButton24 = nullptr;
  // "フォント"
  QListWidget *ListBoxFont = nullptr, *ListBoxStyle = nullptr, *ListBoxSize = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLabel *Image3 = nullptr, *Image5 = nullptr, *Shape1 = nullptr;
  QCheckBox *CheckBox3 = nullptr, *CheckBox6 = nullptr;
  // "罫線・枠線"
  QLabel *Image6 = nullptr, *Image7 = nullptr, *Image9 = nullptr, *Image4 = nullptr, *Shape2 = nullptr, *Shape4 = nullptr;
  QLabel *Label16 = nullptr, *Label24 = nullptr, *Label28 = nullptr, *Label29 = nullptr, *Label43 = nullptr;
  QWidget* Panel2 = nullptr;  // the colour panel
  std::array<QToolButton*, 28> SpeedButton{};  // the tabs' buttons by number
  // "ペイント"
  QRadioButton *RadioButton10 = nullptr, *RadioButton11 = nullptr, *RadioButton12 = nullptr;
  QLabel *Image2 = nullptr, *Image10 = nullptr, *Image11 = nullptr, *Label17 = nullptr;
  QLabel *LabelR = nullptr, *LabelG = nullptr, *LabelB = nullptr, *Label35 = nullptr, *Label36 = nullptr;
  QCheckBox *CheckBox7 = nullptr, *CheckBox8 = nullptr;
  std::array<QRadioButton*, 8> Direction{};  // kinds 1 .. 7
  std::array<QRadioButton*, 3> Start{};      // "白", "黒", "灰"
  // "設定"
  std::array<QRadioButton*, 23> Option{};  // RadioButton1 .. 9 and 20 .. 22 by number
  QComboBox *ComboBox3 = nullptr, *ComboBox4 = nullptr, *ComboBox5 = nullptr;
  QCheckBox* CheckBox9 = nullptr;

  // The pictures' mouse handlers, in the pictures' own pixels.
  void Image6MouseDown(int x, int y);
  void Image7MouseDown(int y);
  void Image9MouseDown(int x, int y);
  void Image3MouseDown(int x, int y);
  void Image4MouseDown(int x, int y);
  void Image2MouseDown(int x, int y);
  void Image11MouseDown(int x, int y);
  void DialMouse(int x, int y, bool press);
  void Preset(int button);
  void SpeedButton8MouseDown();  // "色なし"
  void SpeedButton1Click();

  // What the preview canvas last showed (for the tests and the label).
  const QImage& PreviewImage() const { return preview_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void BuildNumberTab();
  void BuildAlignTab();
  void BuildFontTab();
  void BuildBorderTab();
  void BuildPaintTab();
  void BuildSettingsTab();
  void Flag(int n);
  void DrawFontSample();
  void DrawDial();
  void DrawBorderPreview();
  void DrawStylePicker();
  void DrawShapePicker();
  void DrawPatternPicker();
  void DrawPreview();
  void ShowPaintColorRGB();
  void SetEdge(int position, bool toggleFromPreview);
  void AngleChanged();
  void SizeFieldChanged();
  void PaintTargetChosen(int target);
  void SetTargetColour(uint32_t colour);
  void ShowGradient(int box, int kind);

  QImage preview_;
  QPoint dialPoint_;
  bool dialDrag_ = false;
  bool filling_ = false;  // controls set from the reading, no flags
};

// The cell-format command: the dialog for the selection of the edited
// table (table mode 10 while it is open, 4 afterwards).
void ShowCellFormatDialog();

}  // namespace app
