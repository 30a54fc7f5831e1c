#pragma once
// The pattern dialog "パターン設定" (TPaintPat): pattern, colours, frame,
// spacing, width and rotation of hatched shapes, closed-region fills and
// painted characters, the image fill of a region and its origin, and the
// closing of curves. In palette mode it edits only the defaults of new
// elements; otherwise every change is written at once into the selection.
#include <QDialog>
#include <QImage>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTimer;
class QToolButton;
class QWidget;

namespace freepaint {

class TPaintPat : public QDialog {
 public:
  explicit TPaintPat(QWidget* parent = nullptr);

  // Window services the dialog uses; the program installs them, tests
  // script them. An empty chooser means cancel.
  struct Services {
    std::function<bool(int32_t initial, int32_t* chosen)> ChooseColor;  // the main window's colour dialog
    std::function<QString()> ChooseImageFile;                          // "画像ファイルを開く"
    std::function<void()> FocusSheet;
    std::function<void(const QString& hint)> ShowHint;  // the main window's hint panel
  };
  static Services& Service();

  // The controls under their form names.
  std::array<QToolButton*, 63> SpeedButton{};  // [1 .. 62]
  QWidget *Panel1 = nullptr, *Panel2 = nullptr, *Panel3 = nullptr, *Panel4 = nullptr, *Panel5 = nullptr;
  QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr;
  QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
  QRadioButton *RadioButton3 = nullptr, *RadioButton4 = nullptr, *RadioButton5 = nullptr;
  QLabel* Label6 = nullptr;
  QToolButton *UpBtn = nullptr, *DownBtn = nullptr, *LeftBtn = nullptr, *RightBtn = nullptr;
  QGroupBox* RadioGroup1 = nullptr;
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr;
  QTimer* Timer1 = nullptr;

  void FormShow();
  void Apply();
  void ImageLayout(bool found);
  void LeaveImageLayout();
  void SpeedButton25Click();
  void ComboBox1Change();
  void ComboBox2Change();
  void ComboBox3Change();
  void NudgeDown(int direction);
  void NudgeUp();
  void NudgeClick(int direction);
  void Timer1Timer();
  void CheckBox2Click();
  void CheckBox3Click();

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  void closeEvent(QCloseEvent* e) override;
  // The long hints go to the main window's hint panel: the form has no status line.
  bool event(QEvent* e) override;

 private:
  void FormClose();
  void PressButtons();
  bool closing_ = false;
  bool quiet_ = false;  // while the form sets its own controls
  bool open_ = false;   // shown and not closed since: a second showing keeps what the first saved
};

// The palette's "設定": the dialog in palette mode, modal, released after.
void ShowPatternPalette(QWidget* parent);
// The element-mode openers: modal, created anew and released after.
void ShowPatternDialogModal(QWidget* parent);
// The main window's command: one form, shown modeless.
void ShowPatternDialogModeless(QWidget* parent);
// The palette's 50 x 21 sample of the current pattern settings.
QImage PatternSampleImage();

}  // namespace freepaint
