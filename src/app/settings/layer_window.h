#pragma once
// The layer settings window: the write layer of the current document,
// display and lock of its layers, their names and the names of the layer
// groups, and moving the selection to a layer. It shows one group of 16
// layers at a time. Every change applies to the current surface and is
// copied to every surface that shows the same drawing file.
#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace app {

class TLayer : public QWidget {
  Q_OBJECT
 public:
  TLayer();

  void RefreshLayerForm();
  void WriteBoxPressed(int row);    // 1..16
  void DisplayBoxPressed(int row);
  void LockBoxPressed(int row);
  void NameChanged(int row);
  void GroupNameChanged();
  void GroupButtonClick(int group);  // 1..15
  void MoveButtonClick(int row);

  std::array<QToolButton*, 17> MoveButtons{};   // SpeedButton1..16 at [1..16]
  std::array<QCheckBox*, 17> WriteBoxes{};      // CheckBox1..16
  std::array<QCheckBox*, 17> DisplayBoxes{};    // CheckBox17..32
  std::array<QCheckBox*, 17> LockBoxes{};       // CheckBox33..48
  std::array<QLineEdit*, 17> NameEdits{};       // Edit1..16
  std::array<QToolButton*, 17> GroupButtons{};  // SpeedButton18..33 at [1..16]
  QLineEdit* Edit17 = nullptr;                  // group name
  QPushButton* CloseButton = nullptr;           // "閉じる": hides the window

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ResetRows();
};

// The window shown by the layer commands, or null before it exists.
TLayer* LayerWindow();
// Refreshes the window's rows for the current surface (no window: nothing).
void RefreshLayerForm();
// Flip one layer of the current surface and of the surfaces with its file:
// display (repaints them) and lock (marks the document modified).
void ToggleLayerDisplay(int layer);
void ToggleLayerLock(int layer);
// The surfaces showing the same drawing file as s, s included.
std::vector<int> SameFileSurfaces(int s);

}  // namespace app
