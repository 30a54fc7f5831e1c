#pragma once
// The parts box (caption "PARTS BOX"): one page of 80 parts at a time by
// category and page button, the preview corner, the block tool buttons,
// the B-layer buttons, the PAS and pin-count panels, and its pop-up menu.
// Its picture is drawn into a backing canvas (targets 0 and 5).
#include "free/block_mode/block_tool_commands.h"
#include "free/block_mode/block_tool_hooks.h"
#include "model/element_store.h"
#include "parts/parts_box_state.h"
#include "platform/canvas.h"

#include <QWidget>
#include <array>
#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace block {

class TForm2 : public QWidget {
  Q_OBJECT
 public:
  TForm2();
  ~TForm2() override;

  gdi::ImageCanvas& Canvas() { return *canvas_; }

  // Window operations.
  void FormPaint();
  void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void FormMouseMove(Qt::KeyboardModifiers shift, int x, int y);
  void FormMouseWheel(bool down);
  void FormKeyDown(int key, Qt::KeyboardModifiers shift);
  void FormKeyUp();
  void FormKeyPress(char ch);
  void UpdatePasPanel();  // panel controls to the PAS state
  void PasOkClick(Qt::KeyboardModifiers shift);     // SpeedButton107
  void PinCountOkClick(Qt::KeyboardModifiers shift);  // SpeedButton25
  void PinRadioClick();
  void ShowStatus(const std::string& cp932);

  // Components.
  std::array<QToolButton*, 11> CategoryButton{};  // SpeedButton1..10 at [1..10]
  std::array<QToolButton*, 11> PageButton{};      // SpeedButton11..20 at [1..10]
  std::array<QToolButton*, 4> BcellButton{};      // Bcell0Button..Bcell3Button
  QToolButton* RotButton = nullptr;
  QToolButton* MirrorButton = nullptr;
  QToolButton* LShiftButton = nullptr;
  QToolButton* RShiftButton = nullptr;
  QToolButton* UShiftButton = nullptr;
  QToolButton* DShiftButton = nullptr;
  QToolButton* BlockCopyButton = nullptr;
  QToolButton* BlockTransButton = nullptr;
  QToolButton* BlockEraseButton = nullptr;
  QToolButton* BlockColorButton = nullptr;
  QToolButton* BlockWidthButton = nullptr;
  std::array<QToolButton*, 5> RowColumnButton{};  // SpeedButton21..24 at [1..4]
  QToolButton* MojiButton = nullptr;
  QToolButton* BlockMagnify = nullptr;
  QToolButton* BlockReduce = nullptr;
  QToolButton* BlockToolReset = nullptr;
  QToolButton* BCellLockButton = nullptr;
  QToolButton* BcellOpenButton = nullptr;
  QWidget* Panel4 = nullptr;  // rearrangement notice
  QLabel* Label2 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QPushButton* BitBtn3 = nullptr;
  QLabel* StatusBar1 = nullptr;
  QWidget* Panel5 = nullptr;  // free-placement notice
  QLabel* Label4 = nullptr;
  QWidget* Panel6 = nullptr;  // pin count of the free-pin IC
  std::array<QRadioButton*, 7> PinRadio{};  // 40, 48, 60, 80, 100, 144, any
  QLineEdit* Edit1 = nullptr;
  QToolButton* SpeedButton25 = nullptr;
  QWidget* Panel10 = nullptr;  // PAS options
  QRadioButton* RBZCT1 = nullptr;
  QRadioButton* RBZCT2 = nullptr;
  QCheckBox* CBZPD = nullptr;
  QCheckBox* CBLA = nullptr;
  QCheckBox* CBVT = nullptr;
  QRadioButton* RBDGR = nullptr;
  QRadioButton* RBHGR = nullptr;
  std::array<QRadioButton*, 4> RBJIS{};  // [1..3]
  QCheckBox* CheckBox1 = nullptr;
  QToolButton* SpeedButton107 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QMenu* PopupMenu2 = nullptr;  // region colour choices
  QMenu* PopupMenu3 = nullptr;  // region width choices
  QAction* KBLOCK1 = nullptr;
  QAction* KBLOCK2 = nullptr;
  QAction* KBLOCK3 = nullptr;
  QAction* N38 = nullptr;
  QAction* N39 = nullptr;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void BuildControls();
  void BuildMenus();
  std::unique_ptr<gdi::ImageCanvas> canvas_;
};

// The parts box window, or null before it is created.
TForm2* PartsBoxForm();

// ----- operations of the parts box
void SelectPartsCategory(int category);
void SelectPartsPage(int page);
void SetPartsCategoryButton(int category);
void SetPartsPageButton(int page);
void DrawPartsPage();
void DrawPartsPageSymbols();
void FramePartsCell(int category, int page, int slot, int mode);  // 1 red, 2 blue, 0 erase
void RedrawPartsCell(int category, int page, int slot);
void DrawPartPreview();
void ShowSelectedPart();
void ComputePasPartNumber();
// The slot under a point of the page grid, 0 outside the 8 x 10 cells.
int SlotAt(int x, int y);
// Anchor slot of a symbol drawn across several cells of a page.
int RemapPickedPart(int n);
// Parts that are always placed as Free Mode elements.
bool AlwaysPlacedFreely(int part);
// The part turned into Free Mode elements and handed to the paste machinery.
void PlacePartFreely(bool fromPageClick, int x, int y);
// After a freely placed part was dropped: the page click that armed it is
// made again on the same cell, so the next click places another copy.
void RepeatFreePartPick();
// Caption of the main and sub line colour commands of the pop-up menu.
QString LineColorCommandCaption(bool mainLine);
// The pin count typed for the free-pin IC: 0 when refused.
int ValidPinCount(const QString& text);

// ----- the block tool buttons (tool_buttons.cpp): what the Block Mode
// tool commands (free/block_mode/block_tool_commands.h) show of the tools.
void ShowToolButtons(ToolButtons what, int which);

// ----- rearrangement (rearrangement.cpp): the user's own order of the
// parts box slots.
void StartRearrangement();
// Ends the rearrangement; eraseFrame also erases the blue frame of the
// first slot picked.
void EndRearrangement(bool eraseFrame);
// The box turned to the page of part (a slot 1..2400), framed as chosen.
void ShowPartInBox(int part);

// ----- the part pages the device-name chooser (device_chooser.h) turns to
// Turns the parts box to the category and page that hold part n (1..2400).
void ShowPartPage(int n);
// Shows the device-name part chooser window.
void ShowDeviceChooser();

}  // namespace block
