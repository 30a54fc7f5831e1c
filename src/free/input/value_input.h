#pragma once
// The numeric input of a figure: the rows of the numeric input form for
// the current tool or selection, and what its OK does with the typed
// millimetres and degrees (a new element in draw mode, the selected
// elements changed in convert mode).
#include <array>
#include <optional>
#include <string>

namespace freeinput {

enum class ValueLayout { None, Points, PointsCorners, Circle, CircleAngles, Ellipse, EllipseAngles };

struct ValueRow {
  bool enabled = false;
  std::string label;  // UTF-8
  std::string unit;
};

// What SetupValueInput shows.
struct ValueSetup {
  int mode = 0;  // 0 draw, 1 convert
  int kind = 0;
  std::string kindName, availability;  // UTF-8
  ValueLayout layout = ValueLayout::None;
  std::array<ValueRow, 6> rows;
  // The box texts: filled from the one selected element, emptied with
  // several, kept (nullopt) with none; all emptied in layout None.
  std::array<std::optional<std::string>, 6> values;
};

ValueSetup SetupValueInput();

// OK. texts: the six rows as typed (CP932 bytes). Returns 0 when the
// rows passed the checks, else the row (1 .. 6) refused; tooLong says why.
// Draw or convert mode then runs. Angle rows reduced beyond 360 are
// written back into texts.
int ValueInputOk(std::array<std::string, 6>& texts, bool& tooLong);

// Conversions at the current surface's scale and coordinate origin.
double PositionMm(int s, int64_t v, bool yAxis);
double LengthMm(int s, int64_t v);
std::optional<int32_t> PositionUnits(int s, double mm, bool yAxis);
std::optional<int32_t> LengthUnits(int s, double mm);

}  // namespace freeinput
