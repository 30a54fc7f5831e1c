#pragma once
// The drawing-tool palette "作図ツール": seven pages of tool buttons that
// choose the Free Mode tool, the double-line choice, the zoom click modes,
// the auxiliary-line, arrow and dimension pages.
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;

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

  QTabWidget* PageControl1 = nullptr;
  QComboBox* ComboBox11 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  std::array<QLabel*, 5> AuxLabel{};
  std::array<QLineEdit*, 5> AuxEdit{};
  std::array<QComboBox*, 3> ArrowBox{};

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
  int next_ = 0;
};

}  // namespace freeinput
