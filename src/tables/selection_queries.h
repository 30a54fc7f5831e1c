#pragma once
// Readings of the selected cells of the table being edited: one field
// common to every selected cell, or a "mixed" marker when two differ. The
// cells are visited range by range, row by row, column by column; with no
// range the reading is its default.

#include <array>

namespace tables {

inline constexpr int kMixedMarkColour = 20000000;

// The font code of the selected cells; 999 mixed, 0 with no range.
int GetSelectionFontCode();
// The font size of the selected cells; 255 mixed, 12 with no range.
int GetSelectionFontSize();

// The other readings of the cell-format dialog: each the field common to
// the selection or its mixed marker (255 bytes, 127 the angle, 200 packed
// digits, 20000000 colours), the default with no range.
int GetSelectionDisplayFormat();  // 255 mixed
int GetSelectionDecimals();       // 255
int GetSelectionHAlign();         // 255
int GetSelectionVAlign();         // 255
int GetSelectionFontColor();      // 255
int GetSelectionAngle();          // 127
int GetSelectionUnderline();      // 10 or 0; 200
int GetSelectionStrikeout();      // 100 or 0; 255
int GetSelectionFontStyle();      // 0 .. 3; 200
int GetSelectionIndent();         // 200
int GetSelectionTiltBorders();    // 0 or 1; 200
int GetSelectionPaintColor();     // 20000000
int GetSelectionFrameShape();     // 255
int GetSelectionFrameColor();     // 20000000
int GetSelectionFrameOutline();   // 255
int GetSelectionFrameWeight();    // 200
int GetSelectionFrameInset();     // 200
int GetSelectionPatternKind();    // 200
int GetSelectionPatternWeight();  // 200
int GetSelectionPatternPitch();   // 200
int GetSelectionPatternColor();   // 20000000
int GetSelectionCellGradient();   // 200
int GetSelectionFrameGradient();  // 200
int GetSelectionGradientStart();  // 200
// The text-control byte by class (wrap 2/12, shrink 3/13, vertical 10..12):
// the first cell's byte, 255 when a cell's class differs; 10 with no range.
int GetSelectionWrap();
int GetSelectionShrink();
int GetSelectionVertical();
// 3 or 9 for distributed cells (254 both occur), 255 when a cell is not.
int GetSelectionDistributed();
// Border positions 0 left, 1 top, 2 right, 3 bottom (the range's outer
// cells), 4 inner vertical, 5 inner horizontal, 6 and 7 the diagonals;
// 255 mixed. `mergeState` is GetSelectionMergeState's (inner lines 0 when 3).
int GetSelectionBorderStyle(int position, int mergeState);
int GetSelectionBorderColor(int position, int mergeState);
// Positions 4 and 5 of both at once: vertical style, vertical colour,
// horizontal style, horizontal colour.
std::array<int, 4> GetSelectionInnerBorders(int mergeState);
// 0 nothing to merge, 1 an unmerged multi-cell range, 2 partly merged, 3 merged.
int GetSelectionMergeState();
// Every range one column wide / one row high (both with no range).
void GetSelectionSpan(bool& singleColumn, bool& singleRow);

// Every reading above that visits all selected cells, taken in one walk
// (the dialog's opening reads them all). `value` in the order of Field.
struct SelectionReadings {
  enum Field {
    DisplayFormat, Decimals, HAlign, VAlign, FontSize, FontCode, FontColor, Angle, Underline, Strikeout,
    FontStyle, Indent, TiltBorders, PaintColor, FrameShape, FrameColor, FrameOutline, FrameWeight, FrameInset,
    PatternKind, PatternWeight, PatternPitch, PatternColor, CellGradient, FrameGradient, GradientStart,
    DiagonalStyle, AntiDiagonalStyle, DiagonalColour, AntiDiagonalColour, kFields
  };
  // The defaults with no range.
  std::array<int, kFields> value = {0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  int wrap = 10, shrink = 10, vertical = 10, distributed = 255;
  int mergeState = 0;  // GetSelectionMergeState's

  int operator[](Field f) const { return value[static_cast<size_t>(f)]; }
};
SelectionReadings ReadSelection();

// Hands the active cell and the font readings of the selection to the
// table editor window (through Hook), after the selection changed.
void ShowSelectionInEditor(int surface);
// The end of a command that changed cells: the window repainted and the
// editor window showing the active cell as it now is.
void RepaintTableAndEditor(int surface);

}  // namespace tables
