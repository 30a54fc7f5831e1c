#pragma once
// Data of the overcurrent protection coordination chart (per work surface)
// and the settings of the grid-line wizard (one set for the program). The
// sheet file carries both; their meaning belongs to the generators.
#include <array>
#include <string>

namespace generators {

struct OcrChartData {
  double Scale = 6.6;
  int Value1 = 8421504, Value2 = 16711680, Value3 = 2;
  std::array<int, 15> Row1{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
  std::array<int, 15> Row2{};
  std::array<std::array<std::string, 16>, 15> Table;  // [column 0..14][item 0..15]
  int ExtraValue = 0;  // the value kept with the merge-key counter
  bool Present = false;  // the sheet holds a chart (an element of kind 254)
};

struct GridLineWizard {
  std::array<std::array<std::string, 50>, 4> Lists;
  std::array<int, 11> Values{16711680, 1, 3, 17, 2, 1, 1000, 0, 0, 0, 0};
  std::array<int, 6> MoreValues{96, 96, 5, 0, 0, 0};
  std::array<std::string, 4> Texts;
  bool Flag = true;
};

struct GeneratorState {
  std::array<OcrChartData, 5> Chart;  // [surface 1..4]
  GridLineWizard GridLines;
  bool OcrChartRequest = false;  // the chart generator waits for a free surface
  // A template of the building palette follows the mouse to be placed, and
  // it is a column; the object snap then looks for the crossing of the
  // line under the pointer. Cleared when the template is dropped or
  // cancelled and when the Free Mode tool changes.
  uint8_t FittingTemplatePlacement = 0, ColumnPaletteActive = 0;
};

inline GeneratorState Generators;

inline OcrChartData& Chart(int surface) { return Generators.Chart.at(static_cast<size_t>(surface)); }

}  // namespace generators
