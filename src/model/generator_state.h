#pragma once
// Data of the overcurrent protection coordination chart (per work surface)
// and the settings of the grid-line wizard (one set for the program). The
// sheet file carries both (the chart's table texts, base voltage, colours,
// widths and format; every wizard setting); their meaning belongs to the
// generators.
#include <array>
#include <cstdint>
#include <string>

namespace generators {

inline constexpr int kOcrRows = 15;     // relay rows 1..15
inline constexpr int kOcrColumns = 16;  // table columns 1..16

struct OcrChartData {
  // Saved with the sheet.
  double OcrBaseVoltage = 6.6;         // kV
  int32_t OcrGraphColor = 0x808080;    // log-graph lines
  int32_t OcrDecadeColor = 0xFF0000;   // decade lines (blue)
  int OcrGraphWidth = 2;               // LineWidthIndex of the log graph
  std::array<int, kOcrRows> OcrRowWidth{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};  // [row - 1]
  std::array<int32_t, kOcrRows> OcrRowColor{};                                      // [row - 1]
  // The cell texts as typed, CP932: [row - 1][column - 1].
  std::array<std::array<std::string, kOcrColumns>, kOcrRows> OcrCellTexts;
  int OcrJeaFormat = 0;  // 1 the JEA format, 0 the standard format

  // Taken from the table when it is confirmed; not saved.
  // [column 3..16][row 1..15]: the typed number x 1000, 0 for an empty cell.
  std::array<std::array<int32_t, kOcrRows + 1>, kOcrColumns + 1> OcrValues{};
  std::array<std::string, kOcrRows + 1> OcrCircuitName, OcrRelayType;  // [row 1..15]

  // The next chart command on this surface edits the drawn chart again.
  bool OcrChartPresent = false;
  uint8_t OcrTableConfirmed = 0;  // the table was confirmed with OK

  int32_t& Value(int column, int row) { return OcrValues.at(static_cast<size_t>(column)).at(static_cast<size_t>(row)); }
  int32_t Value(int column, int row) const {
    return OcrValues.at(static_cast<size_t>(column)).at(static_cast<size_t>(row));
  }
  std::string& CellText(int column, int row) {
    return OcrCellTexts.at(static_cast<size_t>(row - 1)).at(static_cast<size_t>(column - 1));
  }
};

inline constexpr int kGridTableRows = 50;

struct GridLineWizard {
  // The table: positions and symbols of up to 50 lines an axis (texts as typed).
  std::array<std::string, kGridTableRows> GridPosX, GridPosY, GridSymX, GridSymY;
  int32_t GridLineColor = 0xFF0000;  // blue
  int GridLineWidth = 1;
  int GridLineKind = 3;  // dash-dot
  int GridLayer = 17;    // (GridLayerGroup - 1) x 16 + GridLayerSub
  int GridLayerGroup = 2, GridLayerSub = 1;
  int GridSymbolSize = 1000;  // circle diameter: 800, 1000, 1200
  int GridSymbolPosX = 0, GridSymbolPosY = 0;  // 0 top/left, 1 bottom/right, 2 both, 3 none
  int GridDimPosX = 0, GridDimPosY = 0;
  int GridSymbolFont = 96, GridDimFont = 96;
  int GridDimSize = 5;    // 4, 5, 6
  int GridDimItalic = 0;  // 100 italic
  int32_t GridSymbolColor = 0, GridDimColor = 0;
  std::string GridSpacingX, GridSpacingY, GridCountX, GridCountY;
  bool GridLayerLock = true;
};

struct GeneratorState {
  std::array<OcrChartData, 5> Chart;  // [surface 1..4]
  GridLineWizard GridLines;
  // Set before the table of a new chart is asked for, cleared when a
  // generation ends (the New command words its message by it).
  bool OcrChartInProgress = false;
  // A template of the building palette follows the mouse to be placed, and
  // it is a column; the object snap then looks for the crossing of the
  // line under the pointer. Cleared when the template is dropped or
  // cancelled and when the Free Mode tool changes.
  uint8_t FittingTemplatePlacement = 0, ColumnPaletteActive = 0;
};

inline GeneratorState Generators;

inline OcrChartData& Chart(int surface) { return Generators.Chart.at(static_cast<size_t>(surface)); }

// Set while the next drop of the paste buffer writes the service pole's
// texts; cleared by that drop and when the placing is cancelled.
inline uint8_t ServicePoleAnnotationPending = 0;

}  // namespace generators
