#pragma once
// The overcurrent protection coordination chart: the log-log grids of the
// two formats, the title block, the settings table, the relay curves and
// their labels. Every part is first built as a list of elements, so that a
// run that does not fit into the sheet's store changes nothing; the list
// is then appended on the surface element by element.
#include <cstdint>
#include <string>
#include <vector>

#include "model/generator_state.h"

namespace generators {

// Delimiter kinds of the chart; no renderer draws them.
inline constexpr int kOcrStdGridStart = 252;
inline constexpr int kOcrJeaGridEnd = 253;
inline constexpr int kOcrCurvesBound = 254;

// Layers the chart's parts go to.
inline constexpr int kOcrCurveLayer = 1;
inline constexpr int kOcrSettingsLayer = 2;
inline constexpr int kOcrFrameLayer = 3;
inline constexpr int kOcrStdGridLayer = 5;
inline constexpr int kOcrJeaGridLayer = 6;

// One element to append: a shape (any kind but 51) or a paragraph text.
struct ChartItem {
  int kind = 1;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t p1 = 0, p2 = 0, p3 = 0, p4 = 0;  // words 4..7
  int32_t color = 0, styleWord = 0, lineStyle = 0;
  int width = 1, layer = 1;
  // Texts: size (stored x 100), font code, angle, line pitch word.
  int32_t size = 0;
  int font = 96;
  int32_t angle = 0;
  int32_t linePitch = 2;
  std::string text;  // CP932
};
using ChartItems = std::vector<ChartItem>;

// Chart coordinates. V, CT and I are stored table values (x 1000), vb the
// base voltage in kV, t a time in ms, code a multiple code (1 = 100 %,
// 2 = 110 %, 9..16 = 150 % .. 1000 %).
int32_t OcrStdCurrentToX(int32_t v, int32_t ct, int32_t i, double vb);
int32_t OcrStdMultipleToX(int32_t v, int32_t ct, int32_t i, int code, double vb);
int32_t OcrStdTimeToY(int32_t t);  // without the sheet offset 1,600
int32_t OcrCurrentToX(int32_t v, int32_t ct, int32_t i, double vb);
int32_t OcrMultipleToX(int32_t v, int32_t ct, int32_t i, int code, double vb);
int32_t OcrTimeToY(int32_t t);
// The multiple of a code in percent (0 for a code without one).
int OcrMultiplePercent(int code);

// The fixed drawing of a new chart, in the order it is appended: the JEA
// grid with its end mark, the standard labels, the start mark, the
// standard frame and grid, the title block and the settings table.
void AddJeaGrid(ChartItems& out, const OcrChartData& c);
void AddStandardGrid(ChartItems& out, const OcrChartData& c);
void AddTitleBlock(ChartItems& out);
void AddSettingsTable(ChartItems& out, const OcrChartData& c);
// The curves of every drawable row and their labels between two
// OcrCurvesBound marks, on the grid of the chart's format.
void AddOcrCurves(ChartItems& out, const OcrChartData& c, bool jea);

// How many elements and texts the items need.
int CountTexts(const ChartItems& items);
// Surface s has room for the items (elements and text slots).
bool HasRoomFor(int s, const ChartItems& items);
// Appends the items on CurrentSurface (= s) with the appenders; false when
// an append failed (the store or the text slots ran out).
bool AppendChartItems(int s, const ChartItems& items);

// The drawing steps of the chart command on surface s, after the table was
// confirmed. A new chart appends the fixed drawing and the curves; a
// re-edit recolours the grid of its format, deletes the curves between the
// first two live OcrCurvesBound marks and draws them again. Both refuse
// (false, nothing changed) when the sheet has no room for what they add.
bool DrawNewOcrChart(int s);
bool RedrawOcrCurves(int s);

// The element range of the grid that a re-edit recolours, or {0, -1}.
struct IndexRange {
  int first = 0, last = -1;
};
IndexRange OcrGridRange(int s, bool jea);

}  // namespace generators
