#pragma once
// The drawing-tool palette "作図ツール": seven pages of tool buttons that
// choose the Free Mode tool, the double-line choice, the zoom click modes,
// the auxiliary-line, arrow and dimension pages.
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QMenu;

class QTabWidget;
class QToolButton;
class QButtonGroup;
class QComboBox;
class QRadioButton;

namespace freeinput {

class TForm4 : public QWidget {
 public:
  explicit TForm4(QWidget* parent = nullptr);
  // Presses a button by its name without running its click.
  void PressButton(const QString& name);
  QToolButton* Button(const QString& name) const;
  void RaiseZoomButtons();
  // The fill colour swatches of pages 2 and 3.
  void PaintFillSwatches();
  // Repaints Image1, the sample of the current pattern settings.
  void RefreshPatternSample();
  void EndImageProcessing();
  // "画像の処理を中止": ends the image clip mode, from the button or the
  // Escape key of a sheet window.
  void SpeedButton121Click();
  // The image clip mode (1 "画像から切取り", 2 "画像の一部を切抜く"): only
  // the first page, without the tools that cannot draw a clip outline,
  // and the button that stops it.
  void BeginImageProcessing(int mode);
  // Part making on (off): the tools whose figures a user part cannot hold
  // are disabled (enabled again), and the polygon fill button draws the
  // part's quadrilateral.
  void SetPartMaking(bool on);

  QTabWidget* PageControl1 = nullptr;
  QComboBox* ComboBox11 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  std::array<QLabel*, 5> AuxLabel{};
  std::array<QLineEdit*, 5> AuxEdit{};
  std::array<QComboBox*, 3> ArrowBox{};
  QLabel *Shape1 = nullptr, *Shape2 = nullptr;
  QLabel* Image1 = nullptr;         // "現在のパターン"
  QMenu* PopupMenu1 = nullptr;      // of the two text buttons
  QComboBox* ComboBox10 = nullptr;  // the font of dimension texts
  QComboBox* ComboBox14 = nullptr;  // their colour

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  // The long part of the hint under the mouse goes to the main window's
  // hint panel, as every hint of the program does.
  bool event(QEvent* e) override;

 private:
  QToolButton* Add(QWidget* page, QButtonGroup* group, const char* name, const char* caption, const char* hint,
                   std::function<void()> click, std::function<void()> dblClick = {});
  void BuildFigures1(QWidget* page);
  void BuildFigures2(QWidget* page);
  void BuildPaint(QWidget* page);
  void BuildAux(QWidget* page);
  void BuildArrows(QWidget* page);
  void BuildDimensions(QWidget* page);
  void BuildBundling(QWidget* page);
  void PageChanged(int index);
  void FitWidth(QWidget* const* pages);
  // Enables each figure button that neither part making nor the double
  // line mode keeps off.
  void RefreshToolAvailability();
  int next_ = 0;
};

}  // namespace freeinput
