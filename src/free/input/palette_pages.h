#pragma once
// The palette pages that act on their own: auxiliary lines typed as
// numbers and the division count typed on the sheet, the arrow settings
// applied to the selection, the dimension style and bundling boxes, the
// fill colours.
#include <array>
#include <string>

namespace freeinput {

// "入力完了" of page "補助線" with the texts of Edit1 .. Edit5 (CP932).
// Returns false when nothing was made (then the boxes keep their text);
// `emptied` says which boxes to empty, `focus` which to focus (0 .. 4).
// A box whose text is no number, or a number beyond 10,000,000, makes
// nothing and is named in *fault.
struct AuxInputFault {
  int box = -1;           // 0 .. 4
  bool tooLarge = false;  // a number, but too large
};
bool ConfirmAuxNumericInput(const std::array<std::string, 5>& texts, std::array<bool, 5>& emptied, int& focus,
                            AuxInputFault* fault = nullptr);
// Enter in a sheet window's division count box. False: not a count (beep).
bool AddDivisionAuxLines(int s, const std::string& text);

// Arrow page: part 0 the kind, 1 the head shape; the values in sheet units / degrees.
void ApplyArrowStyle(int part, int value);
void ApplyArrowLength(int length);
void ApplyArrowAngle(int angle);
void ApplyBalloonRadius(int radius);
// The boxes: each returns the text the box must show (unchanged when empty).
std::string ArrowLengthBox(const std::string& text);
std::string ArrowAngleBox(const std::string& text);
std::string BalloonRadiusBox(const std::string& text);

// Dimension page boxes: which = 6 arrow length, 7 angle, 8 text height,
// 9 text width, 12 decimals, 13 line width. Returns the text to show.
std::string DimensionBox(int which, const std::string& text);
// What such a box shows of the setting it edits (sizes in percent of a block).
std::string DimensionBoxText(int which);
// The dimension page's buttons and lists: terminator 0 open arrow, 1 closed,
// 2 filled, 3 dot; italic 1 or 0; the face name (CP932) of the value text;
// its BasicColor index 0 .. 15; radius 1 ("Ｒ") or diameter 0 ("φ").
void SetDimensionTerminator(int kind);
void SetDimensionItalic(int italic);
void SetDimensionFont(const std::string& cp932);
void SetDimensionTextColour(int index);
void SetRadiusMode(int mode);

}  // namespace freeinput
