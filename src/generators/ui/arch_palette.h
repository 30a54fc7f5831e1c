#pragma once
// The architectural palette "建築図の作成": a small floating window whose
// pictures arm the door, window and column templates and the wall tool,
// with the sizes, line width, colours and drawing scale they use, the two
// hatch buttons and the grid-line wizard button. Created by the first
// command, hidden (never destroyed) when closed.
#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QToolButton;

namespace generators {

class TTateguForm1 : public QWidget {
 public:
  TTateguForm1();

  QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox4 = nullptr, *ComboBox5 = nullptr;
  QComboBox *ComboBox6 = nullptr, *ComboBox7 = nullptr, *ComboBox8 = nullptr, *ComboBox9 = nullptr;
  QComboBox *ComboBox10 = nullptr, *ComboBox11 = nullptr;
  QFrame *Shape1 = nullptr, *Shape2 = nullptr;  // wall colour, line colour
  QWidget *Image1 = nullptr, *Image15 = nullptr, *Image23 = nullptr;  // the three pictures
  QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;

  // The colour dialog: the chosen colour, or nothing when cancelled.
  std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)> ChooseColor;

  void FormShow();
  void Shape1MouseDown();
  void Shape2MouseDown();
  void SpeedButton1Click();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void SizeChanged(QComboBox* box);
  void ScaleChanged(QComboBox* box, bool numerator);
  void PaintSwatches();
};

// The palette, created on first use.
TTateguForm1* TateguForm1();
// The menu item and tool button "建築図の作成": shows the palette, not modal.
void ShowArchPalette();
// After a palette template was dropped: the flip menu where the drop met a
// line, then the same fitting or column again for the next copy.
void AfterTemplateDrop(int surface, int x, int y, bool snapped);

}  // namespace generators
