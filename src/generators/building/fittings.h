#pragma once
// Door, window and column templates of the architectural palette and its
// wall tool. A template is a small figure built from the palette settings
// (millimetres at full size, converted with the current sheet's scale) into
// the paste buffer, whose placement then follows the mouse; the opening
// mask (row 1) covers the wall lines under a fitting.
#include <cstdint>
#include <optional>
#include <vector>

#include "model/fitting_settings.h"

namespace generators {

// One row of a template, every field the store row gets from it.
struct TemplateElement {
  int kind = 0;
  int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int64_t w4 = 0, w5 = 0, w6 = 0, w7 = 0;
  int64_t color = 0;
  int32_t style = 0;
  int width = 0;
  int32_t w10 = 0;
  bool operator==(const TemplateElement&) const = default;
};

struct TemplateFigure {
  std::vector<TemplateElement> rows;  // rows 1..n of the paste buffer
  int64_t catchX = 0, catchY = 0;     // the box's greatest corner less this follows the mouse
};

// The drawing scale and background a template is built with.
struct TemplateScale {
  int numerator = 1, denominator = 100;
  int32_t background = 0xFFFFFF;
};

// The fitting of palette cell 0..31 (cells 26..28 are blank: an empty
// figure). Empty when a value leaves the 32-bit sheet coordinates or the
// scale has a zero denominator.
std::optional<TemplateFigure> BuildFittingTemplate(int cell, const FittingSettings& fs, const TemplateScale& sc);
// The column of type 0 hollow, 1 filled, 2 crossed, 3 with an H.
std::optional<TemplateFigure> BuildColumnTemplate(int type, const FittingSettings& fs, const TemplateScale& sc);

// Writes every field of row `row` of the paste buffer; the layer is the
// current sheet's write layer, the group 0 and the row selected.
void SetTemplateElement(int row, int kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w4, int32_t w5,
                        int32_t w6, int32_t w7, int32_t color, int32_t style, int width, int32_t w10);

// Run the template of a fitting cell or a column type on the current sheet:
// the figure goes into the paste buffer (with the sheet's scale as the
// buffer's scale) and its placement starts. False, with a message where the
// user must know, when nothing was built: a surface other than a sheet
// window, a blank cell, sizes that leave the sheet, no room in the buffer.
bool MakeFitting(int cell);
bool MakeColumn(int type);
// Arms the wall tool: cell 0 outlined walls, cell 1 filled walls; the Free
// Mode tool becomes the line tool.
void StartWallTool(int cell);

}  // namespace generators
