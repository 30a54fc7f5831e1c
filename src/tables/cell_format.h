#pragma once
// The working record of the cell-format dialog: what the selected cells of
// the table being edited have in common (read when the dialog opens), the
// values its controls hold, and one change flag per attribute, so that OK
// writes back only what the user changed.
#include <array>
#include <cstdint>

namespace tables {

// Marker colours and bytes of a mixed reading.
constexpr int kMixedColour = 20000000;

struct CellFormatState {
  // Flag numbers: 0 horizontal alignment, 1 vertical, 2 size, 3 spaces of
  // distributed text, 5 vertical writing, 7 angle, 8 font, 9 font colour,
  // 10 underline, 11 strike-out, 12 style, 13 indent, 19 no borders, 20-23
  // outer edges, 24-25 inner lines, 26-27 diagonals, 28 paint, 29 merge,
  // 30-32 pen widths, 33 frame shape, 34 frame paint, 35 frame outline,
  // 36 frame weight, 37 pattern, 38 pattern colour, 40 cell gradient,
  // 41 frame gradient, 42 gradient start, 43 frame size, 44 tilt, 45 wrap,
  // 46 shrink, 47 display format, 48 decimals.
  std::array<bool, 51> ChangeFlags{};
  int FontSize = 255;  // 255 mixed
  int FontCode = 999;  // 999 mixed
  int FontColor = 0;
  int Underline = 0, Strikeout = 0, Bold = 0, Italic = 0;
  int BorderColor = 0, BorderStyle = 1;
  // Positions 0 left, 1 top, 2 right, 3 bottom, 4 inner vertical, 5 inner
  // horizontal, 6 diagonal from the top left, 7 from the bottom left; 255 mixed.
  std::array<int, 8> EdgeColors{}, EdgeStyles{};
  int32_t PaintColor = 0;
  int FrameShape = 0, FrameOutlineColor = 0;
  int32_t FramePaintColor = 0;
  int FrameWeight = 0, FrameSize = 0;
  int PaletteTarget = 0;  // 0 border colour, 1 frame outline colour
  int PaintTarget = 0;    // 0 cell paint, 1 frame paint, 2 pattern colour
  int PatternKind = 0;
  int32_t PatternColor = 0;
  int PatternPitch = 0, PatternWeight = 0;
  int CellGradient = 1, FrameGradient = 1, GradientStart = 0;
  int TiltBorders = 0;  // 0 or 100
  int MergeState = 0;
  int ShapePage = 0;
  bool SingleColumn = true, SingleRow = true;
  bool Showing = false, FullRepaint = false;
  std::array<int, 12> PresetToggles{};
  int DisplayFormat = 0, Decimals = 0;
  double DialAngle = 0;

  // What the controls hold for OK (-1: no item chosen; tri-states 0
  // unticked, 1 ticked, 2 grey).
  int HAlignCode = -1;  // 0 standard, 1 centre, 2 right, 3 distributed, 4 left
  int VAlignItem = -1;  // 0 bottom, 1 centre, 2 top, 3 distributed
  int DisplayItem = -1;
  int Spaces = 0;        // "前後にスペースを入れる"
  bool SpacesEnabled = false;
  int Vertical = 0, Wrap = 0, Shrink = 0, Merge = 0, UnderlineBox = 0, StrikeoutBox = 0;
  int CellGradientBox = 0, FrameGradientBox = 0;
  int Angle = 0;
  bool AngleMixed = false, IndentMixed = false;
  int Indent = 0;
  int StyleItem = -1;  // 0 "標準" .. 3 "太字　斜体"
  bool GridShown = true;
  int ThinItem = 0, MediumItem = 2, ThickItem = 3;  // pen width list items
  int MoveOption = 0, DoubleGap = 0, SideGap = 0, TopBottomGap = 0;  // digits of word 6
};

inline CellFormatState CellFormat;
// The tab shown last (1 .. 6); it outlives the dialog.
inline int CellFormatLastTab = 2;

// The dialog's fresh record (what its creation sets).
void ResetCellFormatState(CellFormatState& st);
// Fills the record from the selection of the current table on `surface`
// and its element; every flag cleared at the end.
void ReadSelectionFormat(int surface, CellFormatState& st);
// OK: every flagged attribute to every selected cell, merges, row heights,
// the element's pen widths and grid option; then the redraw, the modified
// mark and a table undo snapshot.
void ApplyCellFormat(int surface, const CellFormatState& st);
// The writing part of OK alone: cells, merges, rows and the element words.
void WriteCellFormat(int surface, const CellFormatState& st);
// The "設定" tab's buttons write word 6 of the table element at once (and
// the text gaps): `place` 0 units (moving option), 2 hundreds (double-line
// gap), 3 thousands (side gap), 4 ten-thousands (top and bottom gap).
void SetTableOptionDigit(int surface, int place, int value, CellFormatState& st);
// Lines of a cell text wrapped into its column at the window's zoom.
int WrappedLineCount(int surface, int column, const std::string& text, int fontCode, int fontSize, bool spaced);

}  // namespace tables
