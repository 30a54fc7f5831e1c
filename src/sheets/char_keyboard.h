#pragma once
// The on-screen character keyboard: 56 buttons that type into the Block
// Mode text of the current sheet window. Keys of the real keyboard typed
// while it is active go the same way.
#include <QWidget>

#include <array>

class QToolButton;

namespace sheets {

class TMojiKeyBoard : public QWidget {
  Q_OBJECT
 public:
  TMojiKeyBoard();
  ~TMojiKeyBoard() override;
  QToolButton* Key(int n) const;  // SpeedButton1 .. SpeedButton56
  void ShowShiftedKeys();
  void ShowUnshiftedKeys();
  void SpeedButtonClick(int n);
  void FormKeyPress(char c);
  void FormKeyDown(int key, uint8_t shift);
  void FormKeyUp();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  std::array<QToolButton*, 57> keys_{};
};

// The common typing step of the buttons and the real keyboard.
void KeyboardType(int surface, char c);
// Creates the keyboard on first use (unshifted) and shows it.
void ShowCharacterKeyboard();
// Releases the keyboard when it exists.
void CloseCharacterKeyboard();
TMojiKeyBoard* MojiKeyBoard();

}  // namespace sheets
