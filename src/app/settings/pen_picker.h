#pragma once
// The pen colour picker: a small tool window that stays on top and chooses
// the colour (and for some targets the width) of one target, given by
// Commands.PickerMode. At most one exists; every opener releases the open
// one first. Each choice takes effect at once.
#include <QWidget>
#include <array>
#include <cstdint>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace app {

class TRainbowForm : public QWidget {
  Q_OBJECT
 public:
  TRainbowForm();
  ~TRainbowForm() override;

  void PickBasicColor(int32_t c);
  void PickPenColor(int n);    // 1..8
  void ComboBox1Change(int i);  // width entry i = LineWidthIndex i + 1
  void SettingsClick();         // "設定": the pen set dialog
  // Shows the width list with its label, preset to the width.
  void ShowWidthList(const QString& label, int width);
  void PaintCurrentColor(int32_t c);
  // Presses the button of basic colour c (1 counts as black); false when c is none.
  bool PressBasicColor(int32_t c);
  void PressPen(int n);
  void ReleaseAllChoices();

  std::array<QToolButton*, 16> ColorButtons{};  // row 1 then row 2
  std::array<QToolButton*, 9> PenButtons{};     // P1..P8 at [1..8] (SpeedButton18..25)
  QToolButton* SettingButton = nullptr;         // "設定"
  QLabel* Shape1 = nullptr;                     // current colour box
  QLabel* Label1 = nullptr;                     // width list label
  QComboBox* ComboBox1 = nullptr;               // width list
  QLineEdit* FocusEdit = nullptr;               // off-screen focus target

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QButtonGroup* choices_ = nullptr;
};

// The colours of the 16 colour buttons, in button order.
extern const std::array<int32_t, 16> kPickerColors;
// The name of a basic colour ("黒", "青" ...), or "" when c is none.
QString BasicColorName(int32_t c);
// The BasicColor index 0..15 of a colour, or -1.
int BasicColorIndex(int32_t c);
int32_t BasicColorRgb(int index);

// The open picker, or null.
TRainbowForm* PenPicker();
// Releases an open picker and creates a new one (not shown yet).
TRainbowForm* CreatePenPicker();
void ReleasePenPicker();

// Presses, in the open picker, the pen buttons of the pen set whose pen
// equals the colour (the last match stays), then the colour's basic button
// if it is one; paints the current-colour box. Pen sets: 1 BMPEN, 2 BSPEN,
// 3 BMOJI, 4 ExMPEN, 5 ExPEN.
void SyncPenPickerButtons(int32_t colour, int penSet);

// Repaints every open sheet and the parts box, keeping the current surface
// and the part line colours.
void RedrawAllWindows();
// Elements of the current sheet on layer 248 get the auxiliary line colour;
// grounding wires (line style 100, 110, 120, 130) the grounding colour.
void RecolorAuxiliaryLines();
void RecolorGroundingWires();

// The grounding-wire colour and width, in the picker next to sheet window 1.
void ShowGroundingWireColorDialog();
// The colour of auxiliary lines (layer 248), in a picker at a screen point:
// a colour chosen there recolours the auxiliary lines of the current sheet.
void ShowAuxLineColorDialog(const QPoint& at);
// The parts box's colour commands: mode 1 the main line with its width,
// 2 the sub line with its width, 3 the block text colour. They change the
// current colours only; the settings dialog's values stay.
void OpenPartLinePicker(int mode, const QPoint& at);

}  // namespace app
