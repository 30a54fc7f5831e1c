#pragma once
// The selection filter: selects in one step every Free Mode element of the
// current sheet that passes five criteria at once (layer, kind, line colour,
// line width, line type).
#include <QDialog>
#include <array>
#include <cstdint>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QToolButton;

namespace freedata {
struct FreeDataElement;
}
namespace sheets {
struct SurfaceDocument;
}

namespace app {

// Pass tables (1 = passes), alive for the whole run.
struct FilterPassTables {
  std::array<uint8_t, 256> Layer{};
  std::array<uint8_t, 256> Kind{};
  std::array<uint8_t, 25> Color{};
  std::array<uint8_t, 256> Width{};
  std::array<uint8_t, 256> LineType{};
  FilterPassTables();
};

inline FilterPassTables FilterTables;

struct FilterOptions {
  bool ExcludeGrouped = false;
  bool AnyColor = true;    // the colour PASS button is pressed
  bool SolidOrAny = true;  // the line-type PASS or solid button is pressed
};

// The colour class of a colour word: 0..15 a basic colour, 16..23 the
// colour of fixed pen 1..8, 24 any other value. penColors[1..8].
int FilterColorClass(int32_t colorWord, const std::array<int32_t, 9>& penColors);

// Whether one element passes the filter on a surface.
bool FilterPasses(const FilterPassTables& t, const FilterOptions& o, const freedata::FreeDataElement& e,
                  const sheets::SurfaceDocument& surface, const std::array<int32_t, 9>& penColors);

// The kinds a kind button stands for: Z1 .. Z32.
const std::vector<int>& FilterKindsOfButton(int button);

// Selects the passing elements of a surface (the dialog's "Check"); returns
// how many elements are selected afterwards.
int RunSelectionFilter(int surface, const FilterOptions& options);

class TSelectFilterDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TSelectFilterDlg(QWidget* parent = nullptr);

  void FormShow();
  void SpeedButton3Click();  // "Check"
  // A criterion button of a column was clicked (column 0 layer, 1 kind,
  // 2 colour, 3 width, 4 line type).
  void CriterionClick(int column, QAbstractButton* clicked);
  void PassClick(int column);
  void GroupClick(int group);

  int LayerGroup = 1;
  std::array<QToolButton*, 5> Pass{};            // ly0, Z0, CL00, w0, t00
  std::array<std::vector<QToolButton*>, 5> Buttons;  // ly1..16, Z1..32, CL0..23, w1..24, t0..4
  std::vector<QToolButton*> GroupButtons;        // LG1 .. LG16
  QCheckBox* CheckBox1 = nullptr;
  QLabel* Label10 = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Rebuild(int column);
  bool ColumnEmpty(int column) const;
  void SetPassEntries(int column);
  FilterOptions Options() const;
};

}  // namespace app
