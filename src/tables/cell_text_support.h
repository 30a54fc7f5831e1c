#pragma once
// What the cell text layout shares with the rotated layout and the marked
// runs: line splitting, the wrap rule, the placement rectangle.
#include "model/font_codes.h"
#include "model/table_model.h"
#include "platform/canvas.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

inline constexpr size_t kMaxCellLines = 100;  // lines of one cell text

// A cell's text as every output measures and writes it: each control
// character (a Tab from an older file, a paste or an import, a CR or LF
// outside a CR LF pair) is a blank, which stands where it stands, inside
// the cell. The CR LF pairs, the line breaks, stay.
std::string DrawnCellText(std::string_view s);
// Lines at CR LF; a final CR LF adds no empty line; at most 100 lines.
std::vector<std::string> SplitAtLineBreaks(std::string_view s);
// The text with its CR LF pairs taken out: a one-line text shows its line
// breaks as nothing.
std::string WithoutLineBreaks(std::string_view s);
// The wrap rule: each line the longest run of whole characters within the
// limit (below it when strictlyLess), at least one; at most 100 lines.
std::vector<std::string> WrapText(std::string_view s, int limit, bool strictlyLess,
                                  const std::function<int(std::string_view)>& length);

// A cell's face on a canvas font: the face of the code, upright, at the
// face's natural width, whatever a turned cell, a character element or a
// part's letter left on the canvas before it.
inline void SetCellFace(gdi::Font& f, int fontCode) {
  f.face = text::FontNameFromCode(fontCode);
  f.escapement = 0;
  f.orientation = 0;
  f.width = 0;
}

// The text rectangle of a cell on its device (window pixels on a sheet
// window, preview pixels on the print view).
struct CellTextPlace {
  int window;
  int L, T, R, B;
  int zoom;                        // 1 off the sheet windows
  const THyoData& cell;
  int H = 0;                       // font height of the rotated font
  int L0 = 0, T0 = 0, R0 = 0, B0 = 0;  // the cell's own edges, no gaps
  int gapY = 50;                        // the table's text gap above and below, sheet units
  double gapDevice = 5;                 // the same gap in device pixels
  int target = 0;                       // output target of the marked runs (0: the window)
};

// The angle class of a rotated line for the marked-run drawing.
int AngleClass(int angle, int threshold);

// Rotated layouts of a one-line text (returns the reference point, window
// pixels) and of a block of lines.
gdi::Point DrawRotatedOneLine(gdi::Canvas& c, const CellTextPlace& p, const std::string& text);
void DrawRotatedBlock(gdi::Canvas& c, const CellTextPlace& p, const std::vector<std::string>& lines);

// A line holding one marked run prefix^codes^run^suffix, drawn with its
// top-left corner at (x, y) on the target; direction is the angle class.
void DrawMarkupTextRun(int target, int surface, int x, int y, int direction, std::string_view line);
// The drawn width of a marked line in the canvas font.
int MarkedWidth(gdi::Canvas& c, std::string_view line);

}  // namespace tables
