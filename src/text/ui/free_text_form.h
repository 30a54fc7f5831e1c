#pragma once
// The text editor window "文字・文章の作成・編集" (TFreeTextForm): one
// paragraph text written and formatted, every change written at once to
// the text element and drawn on the sheet. Created at start-up and kept.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class QToolButton;
class QPushButton;
class QButtonGroup;

namespace textui {

class TFreeTextForm : public QDialog {
  Q_OBJECT
 public:
  explicit TFreeTextForm(QWidget* parent = nullptr);

  // Shows the window modally for the text the edit state names, at screen (x, y).
  int ShowForText(int x, int y);
  // Hands out and takes back the memo text (CP932), for the sheet windows' repaint.
  std::string MemoText() const;
  void SetMemoText(const std::string& cp932);

  // Operations the other windows call.
  void ApplyTextFormToElement();
  void CommitTextEditor(bool continuous);
  void SetTextColorFromButton(int index);
  void SelectTextPen(int pen);
  void SplitIntoCharacters();  // SpeedButton19

  QPlainTextEdit* Memo1 = nullptr;
  QToolButton *CutButton = nullptr, *CopyButton = nullptr, *PasteButton = nullptr, *SpeedButton19 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QComboBox *FontComboBox = nullptr, *SizeComboBox = nullptr, *GPitchComboBox = nullptr, *MPitchComboBox = nullptr,
            *ComboBoxEx1 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
  QToolButton* ColorButton[16] = {};  // SpeedButton1 .. SpeedButton16
  QToolButton* PenButton[8] = {};     // P1 .. P8
  QToolButton *SpeedButton24 = nullptr, *SpeedButton23 = nullptr;
  QLabel* Shape1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QSpinBox* UpDown1 = nullptr;
  QRadioButton *RadioButton3 = nullptr, *RadioButton4 = nullptr, *RadioButton5 = nullptr;
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr;
  QPushButton *SpeedButton18 = nullptr, *SpeedButton29 = nullptr, *kakuteiButton = nullptr;
  QToolButton *SpeedButton30 = nullptr, *SpeedButton31 = nullptr;
  QStatusBar* StatusBar1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void done(int r) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void WriteHeaderFooterFont();
  void Build();
  void FillForText();
  void FillForHeaderFooter();
  void ShowElementAgain();
  void SetBoxText(QComboBox* box, const QString& t);
  void ShowColour(int32_t colour);
  void PressMatchingButtons(int32_t colour);
  void SetPitchControlsEnabled(bool on);
  void FontChanged();
  void NumberBoxChanged(QComboBox* box, int which);
  void RatioChanged(int item);
  void StyleChanged();
  void Decoration(int part);
  void ChooseAnyColour();
  void FocusMemo();
  void RunCloseSteps();
  void DropEmptyText();
  bool filling_ = false;
  bool closing_ = false;
  QButtonGroup* colourGroup_ = nullptr;
  QSize lastSize_{392, 185};
};

// The one editor of the program (created by CreateFreeTextForm at start-up).
TFreeTextForm* FreeTextForm();
TFreeTextForm* CreateFreeTextForm();

// Fills the text hooks of the other subsystems and the font code hooks.
void InstallTextHooks();

}  // namespace textui
